// Another value of a plot setting, for tests that hold an interface to the table of settings.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qtz/programs/QTZ_PlotSettings.h"

// Whether Name is the text of Setting's empty name in other letters ("classic" of "Classic").
inline bool SaysEmpty(const qtz::TPlotSetting& Setting, const std::string& Name) {
    const std::string_view Empty = Setting.EmptyName ? Setting.EmptyName : "";
    return std::equal(Name.begin(), Name.end(), Empty.begin(), Empty.end(), [](char A, char B) {
        return std::tolower(static_cast<unsigned char>(A)) ==
               std::tolower(static_cast<unsigned char>(B));
    });
}

// A value of Setting other than Current, inside its range, that the widget and the panel
// show exactly.
inline qtz::TSettingValue OtherValue(const qtz::TPlotSetting& Setting,
                                     const qtz::TSettingValue& Current) {
    switch (Setting.Kind()) {
        case qtz::TSettingKind::Bool:
            return !std::get<bool>(Current);
        case qtz::TSettingKind::Int: {
            const int Up = std::get<int>(Current) + 1;
            return Up <= Setting.High ? Up : std::get<int>(Current) - 1;
        }
        case qtz::TSettingKind::Double: {
            if (!std::isfinite(std::get<double>(Current))) return 0.5;
            const double Up = std::get<double>(Current) + 0.5;
            return Up <= Setting.High ? Up : std::get<double>(Current) - 0.5;
        }
        case qtz::TSettingKind::Color:
            return std::get<int>(Current) == 0x123456 ? 0x654321 : 0x123456;
        case qtz::TSettingKind::Choice:
            for (size_t I = 0; I < Setting.Choices.size(); ++I)
                if (Setting.Choices[I].Value == std::get<int>(Current))
                    return Setting.Choices[(I + 1) % Setting.Choices.size()].Value;
            return Setting.Choices.front().Value;
        case qtz::TSettingKind::Name: {
            // The next of the empty name and the plot's names, but the one that says what the
            // empty name does ("classic"), which draws as it does.
            std::vector<std::string> Names{std::string()};
            for (const std::string& Name : qtz::NameChoices(Setting))
                if (!SaysEmpty(Setting, Name)) Names.push_back(Name);
            for (size_t I = 0; I < Names.size(); ++I)
                if (Names[I] == std::get<std::string>(Current))
                    return Names[(I + 1) % Names.size()];
            return Names.front();
        }
        case qtz::TSettingKind::Text:
            // Colour stops are a text too.
            return std::get<std::string>(Current).empty() ? std::string("#000000,#FFFFFF")
                                                          : std::string();
        case qtz::TSettingKind::Range:
            break;
    }
    return Current;
}
