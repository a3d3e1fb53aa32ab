// The table of the plot's settings held to the component: each row's getter and setter, its
// default, its range and its choices; and the names it gives each interface.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "qtz/programs/QTZ_PlotSettings.h"

namespace {

using namespace qtz;

// The plot every setting's default refers to.
struct TResetPlot {
    // The plot is fully built before this body runs, as members are constructed first. It has
    // neither owner nor parent and goes away with the struct.
    TResetPlot() { Plot.Reset(); }
    TPlot3D Plot{nullptr};
};

// A value of Setting other than its default, inside its range.
TSettingValue OtherValue(const TPlotSetting& Setting) {
    // The tests rely on the result differing from the default, as a write of the same value would
    // prove nothing. A new kind of setting needs a case here.
    const TSettingValue& Default = Setting.Default;
    switch (Setting.Kind()) {
        case TSettingKind::Bool:
            return !std::get<bool>(Default);
        // Steps up by one, or down where that would leave the range: with a range of -2 to 12, a
        // default of 0 gives 1 and a default of 12 gives 11.
        case TSettingKind::Int: {
            const int Up = std::get<int>(Default) + 1;
            return Up <= Setting.High ? Up : std::get<int>(Default) - 1;
        }
        case TSettingKind::Double: {
            // Adding to an infinity gives the same infinity, and a NaN is not even equal to
            // itself, so a default that is not finite gets a fixed number instead.
            if (!std::isfinite(std::get<double>(Default))) return 0.5;
            const double Up = std::get<double>(Default) + 0.5;
            return Up <= Setting.High ? Up : std::get<double>(Default) - 0.5;
        }
        case TSettingKind::Color:
            // The second colour is for a setting whose default is the first.
            return std::get<int>(Default) == 0x123456 ? 0x654321 : 0x123456;
        // The remainder leads from the last choice back to the first: with five choices and the
        // default at index 4, (4 + 1) % 5 is 0. A setting with a single choice would get its
        // default back, which the caller's assertion reports.
        case TSettingKind::Choice: {
            // The next choice after the default's.
            for (size_t I = 0; I < Setting.Choices.size(); ++I)
                if (Setting.Choices[I].Value == std::get<int>(Default))
                    return Setting.Choices[(I + 1) % Setting.Choices.size()].Value;
            // Reached when the default is not among the choices, so the first of them differs from
            // it.
            return Setting.Choices.front().Value;
        }
        case TSettingKind::Range: {
            // The ends move by different amounts, so a setter that swaps them or ignores one is
            // noticed, and the range grows by 1, which keeps Low below High.
            const TRangeValue Range = std::get<TRangeValue>(Default);
            return TRangeValue{Range.Low + 2, Range.High + 3};
        }
        case TSettingKind::Name: {
            // A named one for the empty default, else the empty name.
            const std::vector<std::string> Names = NameChoices(Setting);
            return std::get<std::string>(Default).empty() && !Names.empty() ? Names.front()
                                                                            : std::string();
        }
        // Two stops are used because ColorMapStops refuses text that its setter cannot use, while
        // to a title they are text like any other.
        case TSettingKind::Text:
            // Colour stops are a text too.
            return std::get<std::string>(Default).empty() ? std::string("#000000,#FFFFFF")
                                                          : std::string();
    }
    // Satisfies the compiler for a kind without a case. Returning the default makes the assertion
    // in the read-back test fail for it.
    return Default;
}

// Whether End is one end of the range setting Range: its getter is one of Range's.
bool IsEndOf(const TPlotSetting& End, const TPlotSetting& Range) {
    // get_if gives null when a row's access is of another type, so a pair that is not a range and
    // a number is simply no match. Getters are compared as pointers to members, which finds the
    // relation from the table alone, without a list of names to keep up.
    const auto* Ends = std::get_if<TPlotRangeMember>(&Range.Access);
    const auto* Member = std::get_if<TPlotMember<double>>(&End.Access);
    return Ends && Member && (Member->Get == Ends->GetLow || Member->Get == Ends->GetHigh);
}

// Holds in both directions: writing a range moves its ends, and writing one end changes the range
// that is read back.
bool Linked(const TPlotSetting& A, const TPlotSetting& B) {
    return IsEndOf(A, B) || IsEndOf(B, A);
}

// Widget names and option names are kept in separate sets, and only from rows offered in that
// interface, so one word may serve in both without counting as a duplicate.
TEST(PlotSettingsTest, EachNameIsTakenOnceInEveryInterface) {
    std::set<std::string> Names, Widgets, Options;
    for (const TPlotSetting& S : PlotSettings()) {
        SCOPED_TRACE(S.Name);
        EXPECT_TRUE(Names.insert(S.Name).second) << "a second row";
        // Compares addresses: the lookup has to return the table's own row, not a copy and not
        // another row of the same name.
        EXPECT_EQ(FindPlotSetting(S.Name), &S);
        if (S.In.Contains(siWidget)) {
            EXPECT_TRUE(Widgets.insert(WidgetName(S)).second);
        }
        if (S.In.Contains(siOptions)) {
            EXPECT_TRUE(Options.insert(OptionName(S)).second);
        }
        // Fails for a null pointer as well as for an empty text.
        EXPECT_TRUE(S.Doc && *S.Doc) << "no line for users";
        EXPECT_FALSE(S.In.IsEmpty()) << "offered nowhere";
    }
    EXPECT_EQ(FindPlotSetting("NoSuchSetting"), nullptr);
}

TEST(PlotSettingsTest, ChoicesBelongToEnumerationsAndTheDefaultIsAValueUsersMayGive) {
    for (const TPlotSetting& S : PlotSettings()) {
        SCOPED_TRACE(S.Name);
        // Comparing the two conditions tests both directions: a Choice setting without choices
        // fails, and so does a setting of another kind that has some.
        EXPECT_EQ(S.Kind() == TSettingKind::Choice, !S.Choices.empty());
        std::set<int> Values;
        // New sets for each setting, since texts have to differ only within one: BoundBoxStyle and
        // FrameStyle both have a choice labelled None.
        std::set<std::string> Options, Labels;
        for (const TSettingChoice& C : S.Choices) {
            EXPECT_TRUE(Values.insert(C.Value).second) << C.Name;
            EXPECT_TRUE(Options.insert(OptionName(C)).second) << C.Name;
            EXPECT_TRUE(Labels.insert(PanelLabel(C)).second) << C.Name;
            EXPECT_EQ(FindChoice(S, C.Value), &C);
        }
        EXPECT_LE(S.Low, S.High);
        // An empty result means the value is acceptable, so this requires each default to pass the
        // check that users' values go through.
        EXPECT_EQ(CheckSettingValue(S, S.Default), "");
    }
}

// Guards against the table and the component drifting apart: a default changed in one of them has
// to be changed in the other. One plot serves for all rows, as it is only read.
TEST(PlotSettingsTest, EachDefaultIsANewPlotsAfterReset) {
    const TResetPlot New;
    for (const TPlotSetting& S : PlotSettings())
        EXPECT_EQ(GetSetting(New.Plot, S), S.Default)
            << S.Name << " is " << SettingValueText(S, GetSetting(New.Plot, S)) << " on the plot";
}

TEST(PlotSettingsTest, EachSettingReadsBackWhatItWritesAndChangesNoOther) {
    for (const TPlotSetting& S : PlotSettings()) {
        SCOPED_TRACE(S.Name);
        // A new plot for each setting, so that nothing written for an earlier one can hide or
        // cause a change.
        TResetPlot Changed;
        const TSettingValue Value = OtherValue(S);
        // With a value equal to the default, a setter that does nothing would pass the check
        // below.
        ASSERT_NE(Value, S.Default);
        SetSetting(Changed.Plot, S, Value);
        EXPECT_EQ(GetSetting(Changed.Plot, S), Value);
        // Reads back all the other rows after one write, which catches a row wired to a
        // neighbour's setter, such as Y's in the row for X. Only a range and its own ends are let
        // off.
        for (const TPlotSetting& Other : PlotSettings()) {
            if (&Other == &S || Linked(S, Other)) continue;
            EXPECT_EQ(GetSetting(Changed.Plot, Other), Other.Default)
                << Other.Name << " changed too";
        }
    }
}

// A range's ends are the plot's own: it clamps a value outside, or wraps it where the row
// says so.
TEST(PlotSettingsTest, TheRangesAreThoseThePlotKeeps) {
    // Counts the settings actually tested, so the test cannot pass by skipping them all.
    int Bounded = 0;
    for (const TPlotSetting& S : PlotSettings()) {
        // Settings open at both ends have nothing to clamp to. One with a single finite end gets
        // past this line and fails the assertion below.
        if (!std::isfinite(S.Low) && !std::isfinite(S.High)) continue;
        SCOPED_TRACE(S.Name);
        ASSERT_TRUE(std::isfinite(S.Low) && std::isfinite(S.High)) << "a range open at one end";
        ++Bounded;
        const double Span = S.High - S.Low, Step = Span / 4;
        // The given values lie a quarter of the span outside each end, and on the ends themselves.
        // For a range of 0 to 360 the step is 90: -90 clamps to 0 or wraps to 270, and 450 clamps
        // to 360 or wraps to 90. A value exactly on High stays there in either case and does not
        // wrap to Low.
        const struct {
            double Given, Clamped, Wrapped;
        } Cases[] = {
            {S.Low - Step, S.Low, S.High - Step},
            {S.High + Step, S.High, S.Low + Step},
            {S.Low, S.Low, S.Low},
            {S.High, S.High, S.High},
        };
        for (const auto& C : Cases) {
            TResetPlot P;
            const bool Whole = S.Kind() == TSettingKind::Int;
            // A whole-number setting refuses a double, so the value has to be rounded and passed
            // as an int. The expected value goes through the same conversion, because values
            // holding different types do not compare equal.
            const auto Value = [&](double V) {
                return Whole ? TSettingValue(static_cast<int>(std::round(V))) : TSettingValue(V);
            };
            // SetSetting does not refuse a number outside the range; it leaves the limit to the
            // plot. Refusing is the part of CheckSettingValue, tested below, which accepts a value
            // outside only where the setting wraps.
            SetSetting(P.Plot, S, Value(C.Given));
            EXPECT_EQ(GetSetting(P.Plot, S), Value(S.Wraps ? C.Wrapped : C.Clamped)) << C.Given;
            EXPECT_EQ(CheckSettingValue(S, Value(C.Given)).empty(),
                      S.Wraps || (C.Given >= S.Low && C.Given <= S.High))
                << C.Given;
        }
    }
    EXPECT_GT(Bounded, 0);
}

// By the rules a widget name lowers the first letter, an option splits the words with hyphens, and
// a panel label splits them with spaces and keeps single letters such as X as capitals. Rows with
// a text of their own depart from this, as ColorBakGnd does with --background.
TEST(PlotSettingsTest, NamesFollowEachInterfacesRuleUnlessTheRowSaysOtherwise) {
    const struct {
        const char* Setting;
        const char* Widget;
        const char* Option;
        const char* Panel;
    } Cases[] = {
        // By the rules.
        {"ColorBakGnd", "colorBakGnd", "--background", "Background"},
        {"ColorLow", "colorLow", "--color-low", "Low"},
        {"Magnification", "magnification", "--magnification", "Magnification"},
        {"ColorXCoords", "colorXCoords", "--color-x-coords", "Color X coords"},
        {"MinTickZ", "minTickZ", "--min-tick-z", "Min tick Z"},
        {"ColorCodeAvg", "colorCodeAvg", "--color-average", "Color code avg"},
        // A bool that is on by default is turned off on the command line.
        {"VisibleXCoords", "visibleXCoords", "--no-visible-x-coords", "shown"},
        {"MeshVisible", "meshVisible", "--no-mesh-lines", "Mesh lines"},
        {"KeyboardNavigation", "keyboardNavigation", "--keyboard-navigation",
         "Keyboard navigation"},
    };
    for (const auto& C : Cases) {
        const TPlotSetting* S = FindPlotSetting(C.Setting);
        // Stops the test before the pointer is used, which would otherwise crash it on a misspelt
        // name.
        ASSERT_NE(S, nullptr) << C.Setting;
        EXPECT_EQ(WidgetName(*S), C.Widget);
        EXPECT_EQ(OptionName(*S), C.Option);
        EXPECT_EQ(PanelLabel(*S), C.Panel);
    }
    // Choices drop the enumerator's prefix for users: mkGrid is grid on the command line and Grid
    // on the panel. A run of capitals stays together, so csBWG becomes bwg, while maDragCrossH
    // splits into drag-cross-h. A row can give its own words here too, as for mkWaterfallHorz on
    // the panel.
    const struct {
        const char* Setting;
        int Value;
        const char* Option;
        const char* Panel;
    } Choices[] = {
        {"MeshKind", mkWaterfallHorz, "waterfall-horz", "Waterfall across"},
        {"MeshKind", mkGrid, "grid", "Grid"},
        {"ColorCodingMode", ccmTwoColors, "two", "Two colours"},
        {"MouseAction", maRotAndZoom, "rot-and-zoom", "Rot and zoom"},
        {"MouseAction", maDragCrossH, "drag-cross-h", "Drag cross H"},
        {"ColorScheme", csBWG, "bwg", "BWG"},
        {"FrameStyle", fsEngraved, "engraved", "Engraved"},
    };
    for (const auto& C : Choices) {
        const TSettingChoice* Choice = FindChoice(*FindPlotSetting(C.Setting), C.Value);
        ASSERT_NE(Choice, nullptr) << C.Setting << " " << C.Value;
        EXPECT_EQ(OptionName(*Choice), C.Option);
        EXPECT_EQ(PanelLabel(*Choice), C.Panel);
        // Widgets use the enumerator's full name, prefix included.
        EXPECT_EQ(WidgetName(*Choice), Choice->Name);
    }
}

// What plot3d-render users type, which the table must keep as it is.
TEST(PlotSettingsTest, TheCommandLineKeepsItsOptions) {
    // Built in the table's order, and the comparison below is ordered as well. A row that is
    // added, moved or newly offered on the command line therefore has to be entered at the same
    // place in the expected list.
    std::vector<std::string> Options;
    for (const TPlotSetting& S : PlotSettings())
        if (S.In.Contains(siOptions)) Options.push_back(OptionName(S));
    const std::vector<std::string> Expected = {
        "--view-x",
        "--view-z",
        "--magnification",
        "--x-range",
        "--y-range",
        "--z-range",
        "--color-range",
        "--background",
        "--color-low",
        "--color-mid",
        "--color-high",
        "--mesh-color",
        "--frame-color",
        "--color-mode",
        "--color-map",
        "--color-map-reverse",
        "--color-map-stops",
        "--color-map-center",
        "--color-under",
        "--color-over",
        "--color-bar",
        "--color-bar-length",
        "--color-bar-title",
        "--title",
        "--x-title",
        "--y-title",
        "--z-title",
        "--color-average",
        "--mesh",
        "--no-mesh-lines",
        "--box",
        "--frame",
        "--decimals-x",
        "--decimals-y",
        "--decimals-z",
        "--orientation",
        "--aspect",
        "--shading",
        "--light",
        "--overlapping-labels",
        "--front-edges",
        "--contours",
        "--contours-on",
        "--contour-color",
        "--min-tick-z",
    };
    EXPECT_EQ(Options, Expected);
    // The choices are ordered too, so swapping two of them in the table fails here even when each
    // keeps its text.
    const struct {
        const char* Setting;
        std::vector<std::string> Choices;
    } Cases[] = {
        {"ColorCodingMode", {"two", "three"}},
        {"MeshKind", {"mesh", "waterfall-horz", "waterfall-vert", "waterfall-diag", "grid"}},
        {"BoundBoxStyle", {"none", "frame", "faces"}},
        {"FrameStyle", {"none", "simple", "lowered", "raised", "embossed", "engraved"}},
    };
    for (const auto& C : Cases) {
        std::vector<std::string> Names;
        for (const TSettingChoice& Choice : FindPlotSetting(C.Setting)->Choices)
            Names.push_back(OptionName(Choice));
        EXPECT_EQ(Names, C.Choices) << C.Setting;
    }
    // A name's option takes the names the plot lists, which users type as the plot has them.
    EXPECT_EQ(NameChoices(*FindPlotSetting("ColorMap")), ColorMapNames());
}

// What plot3d-view's panel shows, which the table must keep as it is.
TEST(PlotSettingsTest, ThePanelKeepsItsTexts) {
    // The setting's name goes before the label because labels repeat: three settings read decimals
    // and three read shown, and without the name a mix-up between the axes would go unseen.
    std::vector<std::string> Labels;
    for (const TPlotSetting& S : PlotSettings())
        if (S.In.Contains(siPanel)) Labels.push_back(std::string(S.Name) + ": " + PanelLabel(S));
    const std::vector<std::string> Expected = {
        "ViewAngleX: Elevation",
        "ViewAngleZ: Rotation",
        "Magnification: Magnification",
        "ColorBakGnd: Background",
        "ColorLow: Low",
        "ColorMid: Middle",
        "ColorHigh: High",
        "ColorMesh: Mesh",
        "ColorCodingMode: Coding",
        "ColorMap: Map",
        "ColorMapReversed: Reversed",
        "ColorMapStops: Stops",
        "ColorBar: Colour bar",
        "ColorBarLength: Bar length",
        "ColorBarTitle: Bar title",
        "Title: Title",
        "TitleX: X title",
        "TitleY: Y title",
        "TitleZ: Z title",
        "MeshKind: Kind",
        "MeshVisible: Mesh lines",
        "BoundBoxStyle: Bounding box",
        "FrameStyle: Frame",
        "DecPlaceX: decimals",
        "DecPlaceY: decimals",
        "DecPlaceZ: decimals",
        "Orientation: Orientation",
        "Aspect: Aspect",
        "Shading: Shading",
        "LightAzimuth: Light azimuth",
        "LightElevation: Light elevation",
        "OverlappingLabels: Overlapping labels",
        "FrontEdges: Front edges",
        "VisibleXCoords: shown",
        "VisibleYCoords: shown",
        "VisibleZCoords: shown",
    };
    EXPECT_EQ(Labels, Expected);
    const struct {
        const char* Setting;
        std::vector<std::string> Choices;
    } Cases[] = {
        {"ColorCodingMode", {"Two colours", "Three colours"}},
        {"MeshKind", {"Mesh", "Waterfall across", "Waterfall along", "Waterfall diagonal", "Grid"}},
        {"BoundBoxStyle", {"None", "Frame", "Faces"}},
        {"FrameStyle", {"None", "Simple", "Lowered", "Raised", "Embossed", "Engraved"}},
    };
    // The same settings as for the command line, with the words the panel uses; a change to a
    // choice in the table may need both tests updated.
    for (const auto& C : Cases) {
        std::vector<std::string> Names;
        for (const TSettingChoice& Choice : FindPlotSetting(C.Setting)->Choices)
            Names.push_back(PanelLabel(Choice));
        EXPECT_EQ(Names, C.Choices) << C.Setting;
    }
    // Compares the characters; EXPECT_EQ on C strings would compare their addresses.
    EXPECT_STREQ(FindPlotSetting("ColorMap")->EmptyName, "By coding");
}

// A setting of a name takes the empty one and each the plot lists, and refuses any other
// before the plot sees it.
TEST(PlotSettingsTest, ANameIsEmptyOrOneThePlotLists) {
    int Named = 0;
    for (const TPlotSetting& S : PlotSettings()) {
        const std::vector<std::string> Names = NameChoices(S);
        // Again both directions: a Name setting has to list something, and a setting of any other
        // kind must list nothing.
        EXPECT_EQ(S.Kind() == TSettingKind::Name, !Names.empty()) << S.Name;
        if (S.Kind() != TSettingKind::Name) continue;
        ++Named;
        SCOPED_TRACE(S.Name);
        EXPECT_TRUE(S.EmptyName && *S.EmptyName) << "no text for the empty name";
        EXPECT_EQ(S.Default, TSettingValue(std::string()));
        std::vector<std::string> Taken = Names;
        // Adds the empty name to the listed ones, so the loop below covers it as well.
        Taken.emplace_back();
        for (const std::string& Name : Taken) {
            TResetPlot P;
            SetSetting(P.Plot, S, Name);
            EXPECT_EQ(GetSetting(P.Plot, S), TSettingValue(Name)) << Name;
            EXPECT_EQ(CheckSettingValue(S, Name), "") << Name;
        }
        TResetPlot P;
        // Writes a listed name first. The default is the empty name, so without this the last
        // check could not tell a name that was kept from one that was reset.
        SetSetting(P.Plot, S, Names.front());
        // Built from a listed name, so it also shows that a name which merely begins like a known
        // one is refused.
        const std::string Unknown = Names.front() + "-none";
        EXPECT_EQ(CheckSettingValue(S, Unknown), '"' + Unknown + "\" is none of its names");
        try {
            SetSetting(P.Plot, S, Unknown);
            ADD_FAILURE() << "taken";
        } catch (const EQTZError& E) {
            // The message has to carry both the setting and the refused name, whatever the words
            // around them.
            EXPECT_NE(E.Message().find(S.Name), std::string::npos) << E.Message();
            EXPECT_NE(E.Message().find(Unknown), std::string::npos) << E.Message();
        }
        EXPECT_EQ(GetSetting(P.Plot, S), TSettingValue(Names.front())) << "the name changed";
    }
    EXPECT_GT(Named, 0);
}

// A setting of a text takes any text; one its setter refuses is refused naming the setting,
// and the plot keeps the one it had.
TEST(PlotSettingsTest, ATextIsAnyTextItsSetterTakes) {
    TResetPlot P;
    int Texts = 0;
    for (const TPlotSetting& S : PlotSettings()) {
        if (S.Kind() != TSettingKind::Text) continue;
        ++Texts;
        EXPECT_TRUE(NameChoices(S).empty()) << S.Name;
        // For a text the check looks at the type alone, so even ColorMapStops passes here with
        // words that are no stops. Whether the text can be used is decided by the setter when it
        // is written.
        EXPECT_EQ(CheckSettingValue(S, std::string("any text at all")), "") << S.Name;
        EXPECT_EQ(CheckSettingValue(S, 3), "expected a text") << S.Name;
    }
    // A lower bound, so further text settings can be added without touching this test.
    EXPECT_GE(Texts, 6);
    const TPlotSetting& Stops = *FindPlotSetting("ColorMapStops");
    // A valid value goes in first, so that the refused write below has something it could have
    // damaged.
    SetSetting(P.Plot, Stops, std::string("#000000,#FFFFFF"));
    try {
        // A single colour has the right type and passes the type check, but the setter refuses it.
        // SetSetting must turn that into an EQTZError that names the setting.
        SetSetting(P.Plot, Stops, std::string("#000000"));
        ADD_FAILURE() << "taken";
    } catch (const EQTZError& E) {
        // rfind with position 0 can match only at the very start, so this tests the beginning of
        // the message and leaves the setter's own words after it open.
        EXPECT_EQ(E.Message().rfind("plot setting ColorMapStops: ", 0), 0u) << E.Message();
    }
    EXPECT_EQ(GetSetting(P.Plot, Stops), TSettingValue(std::string("#000000,#FFFFFF")));
    SetSetting(P.Plot, *FindPlotSetting("TitleX"), std::string("Depth (m)"));
    // Read through the component's getter and not through the table, which shows that the text
    // reached the plot itself.
    EXPECT_EQ(P.Plot.TitleX(), "Depth (m)");
}

// One conversion is allowed, an int for a number. A bool is not taken for a number, an int not for
// a bool, and a double not for an int even when it is whole, as 2.0 is. A choice takes its int
// value and not its text, so whoever reads the word grid has to look up the choice first.
TEST(PlotSettingsTest, AValueOfAnotherTypeIsRefusedAndNamesTheSetting) {
    const struct {
        const char* Setting;
        TSettingValue Value;
        bool Taken;
    } Cases[] = {
        {"Magnification", 2, true},  // an int for a number
        {"Magnification", true, false},
        {"ColorBakGnd", 1.5, false},
        {"MeshVisible", 1, false},
        {"DecPlaceX", 2.0, false},
        {"RangeX", 1.0, false},
        {"MeshKind", TRangeValue{1, 2}, false},
        {"ColorMap", 1, false},
        {"MeshKind", std::string("grid"), false},
        {"ColorMap", std::string("gray"), true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Setting);
        const TPlotSetting& S = *FindPlotSetting(C.Setting);
        TResetPlot P;
        if (C.Taken) {
            SetSetting(P.Plot, S, C.Value);
            EXPECT_EQ(CheckSettingValue(S, C.Value), "");
            // Compared with the default and not with the given value: the int 2 is read back as a
            // double, and values holding different types are unequal.
            EXPECT_NE(GetSetting(P.Plot, S), S.Default);
            continue;
        }
        EXPECT_NE(CheckSettingValue(S, C.Value), "");
        try {
            SetSetting(P.Plot, S, C.Value);
            ADD_FAILURE() << "taken";
        } catch (const EQTZError& E) {
            EXPECT_NE(E.Message().find(C.Setting), std::string::npos) << E.Message();
        }
        // The plot is new, so any setting that was written in spite of the refusal would show as a
        // departure from its default.
        EXPECT_EQ(GetSetting(P.Plot, S), S.Default);
    }
}

// The texts do not name the setting; callers put that in front, as in "plot setting Magnification:
// 500 is outside 0.001..100". An empty text means there is no problem. Names are matched by case,
// so Gray is refused although gray is listed. Aspect takes proportions such as 2:1:0.5 besides its
// names, but not with a zero, while Orientation takes no proportions. ViewAngleX takes 450 because
// it wraps.
TEST(PlotSettingsTest, AValueUsersMayNotGiveIsToldWhy) {
    const struct {
        const char* Setting;
        TSettingValue Value;
        const char* Problem;
    } Cases[] = {
        {"Magnification", 200.0, "200 is outside 0.001..100"},
        {"Magnification", 0.0005, "0.0005 is outside 0.001..100"},
        {"DecPlaceX", -3, "-3 is outside -2..12"},
        {"MeshKind", 9, "9 is none of its choices"},
        {"ColorBakGnd", true, "expected a colour"},
        {"RangeX", 1.0, "expected a range"},
        {"ColorMap", 0, "expected a name"},
        {"ColorMap", std::string("Gray"), "\"Gray\" is none of its names"},
        {"ColorMap", std::string(), ""},
        {"Aspect", std::string("2:1:0.5"), ""},
        {"Aspect", std::string("0:1:1"), "\"0:1:1\" is none of its names"},
        {"Orientation", std::string("classic"), ""},
        {"Orientation", std::string("2:1:0.5"), "\"2:1:0.5\" is none of its names"},
        {"ViewAngleX", 450.0, ""},
        {"ColorCodingMode", int{ccmThreeColors}, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(CheckSettingValue(*FindPlotSetting(C.Setting), C.Value), C.Problem) << C.Setting;
}

// A colour with a known constant is written by its name, another as $ and eight hexadecimal
// digits, so 0x404040 becomes $00404040. A choice appears as its enumerator, not as the word used
// on the command line. A range joins its ends with a colon, and the empty name is written as two
// quotes so that it stays visible within a message.
TEST(PlotSettingsTest, ValuesAreWrittenAsUsersReadThem) {
    const struct {
        const char* Setting;
        TSettingValue Value;
        const char* Text;
    } Cases[] = {
        {"ColorBakGnd", clWhite, "clWhite"},
        {"ColorCubeFrame", 0x404040, "$00404040"},
        {"MeshKind", int{mkGrid}, "mkGrid"},
        {"Magnification", 0.5, "0.5"},
        {"DecPlaceZ", -2, "-2"},
        {"RangeX", TRangeValue{1, 2.5}, "1:2.5"},
        {"MeshVisible", false, "false"},
        {"ColorMap", std::string("gray"), "gray"},
        {"ColorMap", std::string(), "\"\""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SettingValueText(*FindPlotSetting(C.Setting), C.Value), C.Text) << C.Setting;
}

}  // namespace
