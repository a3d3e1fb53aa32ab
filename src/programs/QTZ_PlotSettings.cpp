// The plot settings' names in each interface, their values on a plot, and the checks of a
// value a user gives.
#include "qtz/programs/QTZ_PlotSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <type_traits>
#include <vector>

#include "qtz/platform/Colors.h"

namespace qtz {

namespace {

// Joins lambdas into one visitor whose call operators all take part in overload resolution. Where
// a plain lambda and a generic one match equally well, the plain one wins, so a visitor can name
// special alternatives and leave the rest to a template.
template <class... T>
struct TOverloaded : T... {
    using T::operator()...;
};
// Deduces the bases from the lambdas in the braces, so no caller has to name their types.
template <class... T>
TOverloaded(T...) -> TOverloaded<T...>;

bool IsUpper(char C) {
    // The cast matters where char is signed: a byte above 127 would reach isupper as a negative
    // number, which is undefined behaviour.
    return std::isupper(static_cast<unsigned char>(C)) != 0;
}
bool IsLower(char C) {
    return std::islower(static_cast<unsigned char>(C)) != 0;
}

// The words of a name: a capital starts one after a small letter or a digit, and so does the
// last of a run of capitals that a small letter follows ("XCoords": X, Coords).
std::vector<std::string> Words(std::string_view Name) {
    std::vector<std::string> Result;
    for (size_t I = 0; I < Name.size(); ++I) {
        // I == 0 comes first for two reasons: it keeps Name[I - 1] in range, and it makes sure
        // Result has a word before back() is used. In "XCoords" the C follows a capital but
        // precedes a small o, so it starts a word; in "RangeXY" the Y has nothing after it and
        // stays with the X.
        const bool Starts =
            I == 0 || (IsUpper(Name[I]) &&
                       (!IsUpper(Name[I - 1]) || (I + 1 < Name.size() && IsLower(Name[I + 1]))));
        if (Starts) Result.emplace_back();
        Result.back() += Name[I];
    }
    return Result;
}

// A choice's name without its lower-case prefix ("mkGrid": "Grid").
std::string_view WithoutPrefix(std::string_view Name) {
    // "ccmTwoColors" gives "TwoColors". A name of small letters only is returned whole rather than
    // empty. The result is a view into the caller's characters and lives no longer than they do.
    size_t Start = 0;
    while (Start < Name.size() && IsLower(Name[Start])) ++Start;
    return Start < Name.size() ? Name.substr(Start) : Name;
}

std::string Lower(std::string Text) {
    for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Text;
}

// A digit counts as no capital, so Sentence writes a later word "X2" as "x2" but leaves "XY"
// alone.
bool AllCapitals(const std::string& Word) {
    for (char C : Word)
        if (!IsUpper(C)) return false;
    return true;
}

// The words in lower case joined by "-": the command line's.
std::string Dashed(std::string_view Name) {
    // "RangeX" becomes "range-x" and "XCoords" becomes "x-coords".
    std::string Result;
    for (const std::string& Word : Words(Name)) {
        if (!Result.empty()) Result += '-';
        Result += Lower(Word);
    }
    return Result;
}

// The words with the first capitalised, the others in lower case unless all capitals: the
// panel's.
std::string Sentence(std::string_view Name) {
    std::string Result;
    for (const std::string& Word : Words(Name)) {
        // Words never yields an empty word, so an empty Result marks the first one. "ColorScale"
        // becomes "Color scale", while "RangeX" keeps its capital X.
        if (Result.empty()) {
            Result = Word;
            Result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Result[0])));
        } else {
            Result += ' ';
            Result += AllCapitals(Word) ? Word : Lower(Word);
        }
    }
    return Result;
}

std::string NumberText(double Value) {
    char Buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with a point whatever the locale. It adds no terminating null, hence the string built from
    // Buffer to End.
    const auto [End, Error] =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general);
    return Error == std::errc{} ? std::string(Buffer, End) : std::string("?");
}

// What a value of the kind is called in a message.
const char* KindName(TSettingKind Kind) {
    switch (Kind) {
        case TSettingKind::Bool:
            return "true or false";
        case TSettingKind::Int:
            return "a whole number";
        case TSettingKind::Double:
            return "a number";
        case TSettingKind::Color:
            return "a colour";
        case TSettingKind::Choice:
            return "one of its choices";
        case TSettingKind::Range:
            return "a range";
        case TSettingKind::Name:
            return "a name";
        case TSettingKind::Text:
            return "a text";
    }
    return "a value";
}

// Whether Value is of the alternative Kind stores, an int standing for a double too.
bool FitsKind(TSettingKind Kind, const TSettingValue& Value) {
    // Colours and choices travel as plain ints, so this test cannot tell them from whole numbers.
    // The widening goes one way: 3 fits a Double setting, but 3.0 does not fit an Int one.
    switch (Kind) {
        case TSettingKind::Bool:
            return std::holds_alternative<bool>(Value);
        case TSettingKind::Int:
        case TSettingKind::Color:
        case TSettingKind::Choice:
            return std::holds_alternative<int>(Value);
        case TSettingKind::Double:
            return std::holds_alternative<double>(Value) || std::holds_alternative<int>(Value);
        case TSettingKind::Range:
            return std::holds_alternative<TRangeValue>(Value);
        case TSettingKind::Name:
        case TSettingKind::Text:
            return std::holds_alternative<std::string>(Value);
    }
    return false;
}

// Value must have passed FitsKind for Int or Double; with any other alternative std::get throws.
double AsDouble(const TSettingValue& Value) {
    return std::holds_alternative<int>(Value) ? std::get<int>(Value) : std::get<double>(Value);
}

// Whether Name is one a Name setting takes: the empty name, one of its list, or one its setter
// takes on a plot made to ask, such as the ratios of an aspect, which no list holds.
bool TakesName(const TPlotSetting& Setting, const std::string& Name) {
    const std::vector<std::string> Names = NameChoices(Setting);
    // The list is searched first, so a plot is built only for a name it does not hold.
    if (Name.empty() || std::find(Names.begin(), Names.end(), Name) != Names.end()) return true;
    const auto* Member = std::get_if<TPlotNameMember>(&Setting.Access);
    if (!Member) return false;
    // A scratch plot without an owner, destroyed on return, so that trying the name leaves the
    // caller's plot unchanged. Only an EQTZError counts as a refusal; any other exception passes
    // through.
    TPlot3D Asked(nullptr);
    Asked.SuppressPaint(true);
    try {
        (Asked.*Member->Set)(Name);
        return true;
    } catch (const EQTZError&) {
        return false;
    }
}

std::string Quoted(const std::string& Text) {
    return '"' + Text + '"';
}

}  // namespace

TSettingKind TPlotSetting::Kind() const {
    // The kind is not stored but follows from the alternative Access holds, so the two cannot
    // disagree. The generic lambda at the end catches the members of enumeration type, since bool,
    // int and double have overloads of their own.
    return std::visit(TOverloaded{[](const TPlotMember<bool>&) { return TSettingKind::Bool; },
                                  [](const TPlotMember<int>&) { return TSettingKind::Int; },
                                  [](const TPlotMember<double>&) { return TSettingKind::Double; },
                                  [](const TPlotColorMember&) { return TSettingKind::Color; },
                                  [](const TPlotRangeMember&) { return TSettingKind::Range; },
                                  [](const TPlotNameMember& M) {
                                      // A name without a list function is free text:
                                      // CheckSettingValue accepts any string for it, and only the
                                      // setter can still refuse one.
                                      return M.Names ? TSettingKind::Name : TSettingKind::Text;
                                  },
                                  [](const auto&) { return TSettingKind::Choice; }},
                      Access);
}

// The match is exact and case-sensitive. Null means that no setting has the name, and
// CheckSettings turns that into an error.
const TPlotSetting* FindPlotSetting(std::string_view Name) {
    for (const TPlotSetting& Setting : PlotSettings())
        if (Name == Setting.Name) return &Setting;
    return nullptr;
}

// If two choices share a value, the first in the table is the one found.
const TSettingChoice* FindChoice(const TPlotSetting& Setting, int Value) {
    for (const TSettingChoice& Choice : Setting.Choices)
        if (Choice.Value == Value) return &Choice;
    return nullptr;
}

std::vector<std::string> NameChoices(const TPlotSetting& Setting) {
    // Empty both for settings that are not names and for free texts.
    const auto* Member = std::get_if<TPlotNameMember>(&Setting.Access);
    return Member && Member->Names ? Member->Names() : std::vector<std::string>{};
}

std::string WidgetName(const TPlotSetting& Setting) {
    // A name given in the table wins over the derived one. Otherwise only the first letter
    // changes: "RangeX" becomes "rangeX".
    if (Setting.Names.Widget) return Setting.Names.Widget;
    std::string Name = Setting.Name;
    Name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(Name[0])));
    return Name;
}

std::string OptionName(const TPlotSetting& Setting) {
    // A name from the table is returned as it stands, so it must bring its own dashes. A derived
    // one gets them here: a flag named FastDraw would be "--fast-draw" if off by default and
    // "--no-fast-draw" if on.
    if (Setting.Names.Option) return Setting.Names.Option;
    return (IsNegatingFlag(Setting) ? "--no-" : "--") + Dashed(Setting.Name);
}

std::string PanelLabel(const TPlotSetting& Setting) {
    return Setting.Names.Panel ? Setting.Names.Panel : Sentence(Setting.Name);
}

std::string WidgetName(const TSettingChoice& Choice) {
    return Choice.Names.Widget ? Choice.Names.Widget : Choice.Name;
}

std::string OptionName(const TSettingChoice& Choice) {
    // Unlike a setting's option, a choice is a bare word after it: "mkWaterfallHorz" gives
    // "waterfall-horz".
    return Choice.Names.Option ? Choice.Names.Option : Dashed(WithoutPrefix(Choice.Name));
}

std::string PanelLabel(const TSettingChoice& Choice) {
    return Choice.Names.Panel ? Choice.Names.Panel : Sentence(WithoutPrefix(Choice.Name));
}

bool IsNegatingFlag(const TPlotSetting& Setting) {
    // The kind is tested first because std::get<bool> throws when Default holds another type.
    return Setting.Kind() == TSettingKind::Bool && std::get<bool>(Setting.Default);
}

TSettingValue GetSetting(const TPlot3D& Plot, const TPlotSetting& Setting) {
    // Each lambda states TSettingValue as its result because std::visit needs one return type for
    // all alternatives.
    return std::visit(
        TOverloaded{[&](const TPlotColorMember& M) -> TSettingValue { return (Plot.*M.Get)(); },
                    [&](const TPlotRangeMember& M) -> TSettingValue {
                        return TRangeValue{(Plot.*M.GetLow)(), (Plot.*M.GetHigh)()};
                    },
                    [&](const TPlotNameMember& M) -> TSettingValue { return (Plot.*M.Get)(); },
                    [&]<class T>(const TPlotMember<T>& M) -> TSettingValue {
                        // Enumerations are handed out as int, the form FitsKind expects of a
                        // Choice, so a value read here can be given back to SetSetting.
                        if constexpr (std::is_enum_v<T>)
                            return static_cast<int>((Plot.*M.Get)());
                        else
                            return (Plot.*M.Get)();
                    }},
        Setting.Access);
}

void SetSetting(TPlot3D& Plot, const TPlotSetting& Setting, const TSettingValue& Value) {
    const TSettingKind Kind = Setting.Kind();
    // This check keeps the std::get calls below from throwing. Number limits and choice values are
    // not tested here; CheckSettings does that through CheckSettingValue before Apply comes to
    // this function.
    if (!FitsKind(Kind, Value))
        throw EQTZError(std::string("plot setting ") + Setting.Name + ": expected " +
                        KindName(Kind));
    // Refused here rather than by the setter, so that the message names the setting.
    if (Kind == TSettingKind::Name && !TakesName(Setting, std::get<std::string>(Value)))
        throw EQTZError(std::string("plot setting ") + Setting.Name + ": " +
                        CheckSettingValue(Setting, Value));
    std::visit(TOverloaded{[&](const TPlotColorMember& M) { (Plot.*M.Set)(std::get<int>(Value)); },
                           [&](const TPlotRangeMember& M) {
                               const TRangeValue& Range = std::get<TRangeValue>(Value);
                               (Plot.*M.Set)(Range.Low, Range.High);
                           },
                           [&](const TPlotNameMember& M) {
                               // Free texts skip the test above, so a refusal by the setter is
                               // caught and thrown again with the setting's name in front.
                               try {
                                   (Plot.*M.Set)(std::get<std::string>(Value));
                               } catch (const EQTZError& E) {
                                   throw EQTZError(std::string("plot setting ") + Setting.Name +
                                                   ": " + E.Message());
                               }
                           },
                           [&]<class T>(const TPlotMember<T>& M) {
                               // A double member may be given an int, which std::get<double> would
                               // reject, so it goes through AsDouble.
                               if constexpr (std::is_same_v<T, double>)
                                   (Plot.*M.Set)(AsDouble(Value));
                               else if constexpr (std::is_enum_v<T>)
                                   (Plot.*M.Set)(static_cast<T>(std::get<int>(Value)));
                               else
                                   (Plot.*M.Set)(std::get<T>(Value));
                           }},
               Setting.Access);
}

// Returns the problem without the setting's name, which callers put in front; an empty string
// means the value is accepted. The kind comes first, as the later tests read the value by its
// type.
std::string CheckSettingValue(const TPlotSetting& Setting, const TSettingValue& Value) {
    const TSettingKind Kind = Setting.Kind();
    if (!FitsKind(Kind, Value)) return std::string("expected ") + KindName(Kind);
    // A setting that wraps takes numbers beyond Low and High. For the others both limits are
    // themselves allowed: with 0 and 10, the value 10 passes and 12.5 gives "12.5 is outside
    // 0..10".
    if ((Kind == TSettingKind::Int || Kind == TSettingKind::Double) && !Setting.Wraps) {
        const double Number = AsDouble(Value);
        if (Number < Setting.Low || Number > Setting.High)
            return NumberText(Number) + " is outside " + NumberText(Setting.Low) + ".." +
                   NumberText(Setting.High);
    }
    if (Kind == TSettingKind::Choice && !FindChoice(Setting, std::get<int>(Value)))
        return std::to_string(std::get<int>(Value)) + " is none of its choices";
    if (Kind == TSettingKind::Name && !TakesName(Setting, std::get<std::string>(Value)))
        return Quoted(std::get<std::string>(Value)) + " is none of its names";
    return {};
}

std::string SettingValueText(const TPlotSetting& Setting, const TSettingValue& Value) {
    // Handles the kinds whose text differs from the plain value. A value of the wrong type, or an
    // int that is none of the choices, breaks out to the visit below and is still printed instead
    // of throwing.
    switch (Setting.Kind()) {
        case TSettingKind::Color:
            if (std::holds_alternative<int>(Value)) return ColorToString(std::get<int>(Value));
            break;
        case TSettingKind::Choice:
            if (std::holds_alternative<int>(Value))
                if (const TSettingChoice* Choice = FindChoice(Setting, std::get<int>(Value)))
                    return Choice->Name;
            break;
        case TSettingKind::Name:
        case TSettingKind::Text:
            // An empty name is shown as two quotes, since it would otherwise be invisible in the
            // output.
            if (const auto* Name = std::get_if<std::string>(&Value); Name && Name->empty())
                return Quoted(*Name);
            break;
        default:
            break;
    }
    // The text follows the type the value holds, not the setting's kind; a range from 0 to 2.5
    // reads "0:2.5".
    return std::visit(
        TOverloaded{
            [](bool B) -> std::string { return B ? "true" : "false"; },
            [](int I) { return std::to_string(I); }, [](double D) { return NumberText(D); },
            [](const TRangeValue& R) { return NumberText(R.Low) + ":" + NumberText(R.High); },
            [](const std::string& Name) { return Name; }},
        Value);
}

}  // namespace qtz
