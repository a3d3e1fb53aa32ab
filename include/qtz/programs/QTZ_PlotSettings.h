/// @file
/// The table of the plot's settings that the programs and the plot's widget offer: for each,
/// the name it goes by in every interface, its type, range, default and one line for users,
/// and how it is read and written on a TPlot3D.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

/// The type of a plot setting's value.
enum class TSettingKind : uint8_t {
    Bool,    ///< Off or on.
    Int,     ///< A whole number.
    Double,  ///< A number.
    Color,   ///< A TColor.
    Choice,  ///< One of the named values of an enumeration, TPlotSetting::Choices.
    Range,   ///< The two ends of a span, set as one.
    Name,    ///< One of the names the plot lists, TPlotNameMember::Names, or the empty name.
    Text     ///< Any text: a TPlotNameMember without a list of names.
};

/// The two ends of a TSettingKind::Range setting.
struct TRangeValue {
    double Low = 0;   ///< The low end.
    double High = 0;  ///< The high end.
    /// Equal when both ends are.
    bool operator==(const TRangeValue&) const = default;
};

/// The value of a plot setting: bool for TSettingKind::Bool; int for Int, for Color (the
/// TColor) and for Choice (the enumeration's value); double for Double; TRangeValue for Range;
/// std::string for Name and Text.
using TSettingValue = std::variant<bool, int, double, TRangeValue, std::string>;

/// A getter and a setter of TPlot3D for a value of type T.
template <class T>
struct TPlotMember {
    T (TPlot3D::*Get)() const;  ///< Reads the setting.
    void (TPlot3D::*Set)(T);    ///< Writes the setting.
};
/// Takes T from the member pointers, as in `TPlotMember{&TPlot3D::MeshKind,
/// &TPlot3D::SetMeshKind}`.
template <class T>
TPlotMember(T (TPlot3D::*)() const, void (TPlot3D::*)(T)) -> TPlotMember<T>;

/// The getter and setter of a colour setting; a TColor is an int, so colours have a type of
/// their own here.
struct TPlotColorMember {
    TColor (TPlot3D::*Get)() const;  ///< Reads the colour.
    void (TPlot3D::*Set)(TColor);    ///< Writes the colour.
};

/// The getters of a range setting's two ends and the setter of both at once.
struct TPlotRangeMember {
    double (TPlot3D::*GetLow)() const;              ///< Reads the low end.
    double (TPlot3D::*GetHigh)() const;             ///< Reads the high end.
    void (TPlot3D::*Set)(double Low, double High);  ///< Writes both ends.
};

/// The getter and setter of a setting that takes one of the names the plot lists, and the
/// function that lists them; the empty name stands for none of them, the plot's own way.
/// Without the function it is a TSettingKind::Text setting, which takes any text.
struct TPlotNameMember {
    const std::string& (TPlot3D::*Get)() const;  ///< Reads the name.
    void (TPlot3D::*Set)(const std::string&);    ///< Writes the name.
    /// The names users pick from besides ""; null for any text. The setter may take others of
    /// a form its documentation gives, such as TPlot3D::SetAspect's ratios.
    std::vector<std::string> (*Names)() = nullptr;
};

/// How a setting is read and written on a TPlot3D; the alternative tells its kind: a
/// TPlotMember of an enumeration is a TSettingKind::Choice.
using TPlotAccess =
    std::variant<TPlotMember<bool>, TPlotMember<int>, TPlotMember<double>, TPlotColorMember,
                 TPlotMember<TBoundingBox>, TPlotMember<TColorCodingMode>,
                 TPlotMember<TColorScheme>, TPlotMember<TFrameStyle>, TPlotMember<TMeshKind>,
                 TPlotMember<TMouseActMode>, TPlotRangeMember, TPlotNameMember>;

/// An interface that offers plot settings.
enum TSettingInterface : uint8_t {
    siWidget,   ///< TPlot3DWidget, as a Q_PROPERTY each.
    siOptions,  ///< plot3d-render, as a command-line option each.
    siPanel     ///< plot3d-view's View panel, as an editor each.
};
/// The interfaces that offer a setting.
using TSettingInterfaces = TSet<TSettingInterface>;

/// The names that a setting or a choice goes by where they do not follow an interface's rule;
/// null where they do. The rules split a name into its words at each capital that starts one
/// ("ColorBakGnd": Color, Bak, Gnd; "ColorXCoords": Color, X, Coords); a choice's name loses
/// its lower-case prefix first ("mkWaterfallHorz": Waterfall, Horz).
struct TSettingNames {
    /// The widget's property: a setting's name with its first letter in lower case
    /// ("colorBakGnd"), a choice's name as it is ("mkWaterfallHorz").
    const char* Widget = nullptr;
    /// The command line's: a setting's words in lower case after "--" and joined by "-"
    /// ("--color-low"), after "--no-" for a bool that is on by default, which the option turns
    /// off; a choice's words in lower case joined by "-" ("waterfall-horz").
    const char* Option = nullptr;
    /// The panel's, the text by its editor: the words with the first capitalised and the others
    /// in lower case unless all capitals ("Magnification", "Waterfall horz").
    const char* Panel = nullptr;
};

/// One named value of an enumeration setting.
struct TSettingChoice {
    int Value;              ///< The enumeration's value.
    const char* Name;       ///< The component's name of the value, such as "mkWaterfallHorz".
    TSettingNames Names{};  ///< The names that do not follow the rules.
};

/// One plot setting: what it is called, what it holds and how a TPlot3D keeps it.
struct TPlotSetting {
    /// The component's name of the property, such as "ColorBakGnd".
    const char* Name;
    /// How it is read and written on a TPlot3D.
    TPlotAccess Access;
    /// Its value on a new TPlot3D after TPlot3D::Reset, the view the programs and the widget
    /// start from; the programs take a range they are not given from the grid (ShowGrid).
    TSettingValue Default;
    /// One line that tells users what it does.
    const char* Doc;
    /// The interfaces that offer it.
    TSettingInterfaces In;
    /// The least and the greatest value of an Int or Double setting; the plot brings a value
    /// outside to the nearer end, or into the span by whole turns where Wraps. Infinite where
    /// the plot sets no fixed bound (CentX's and CentY's follow the plot's size).
    double Low = -std::numeric_limits<double>::infinity();
    /// See Low.
    double High = std::numeric_limits<double>::infinity();
    /// Whether the plot wraps values outside Low..High into it instead of clamping them; the
    /// command line then takes any value.
    bool Wraps = false;
    /// The named values of a TSettingKind::Choice setting, in the order users see them.
    std::span<const TSettingChoice> Choices = {};
    /// The names that do not follow the rules.
    TSettingNames Names = {};
    /// The command line's help where it is not Doc: for an option that turns a setting off,
    /// or one that tells what the plot does without it in the command line's terms.
    const char* OptionDoc = nullptr;
    /// The panel's text for the empty name of a TSettingKind::Name setting: what the plot does
    /// without one of the names.
    const char* EmptyName = nullptr;

    /// The type of its value, from Access.
    TSettingKind Kind() const;
};

/// Every plot setting, in the order the programs list them.
std::span<const TPlotSetting> PlotSettings();
/// The setting of the component's name Name; null when there is none.
const TPlotSetting* FindPlotSetting(std::string_view Name);
/// The choice of Setting whose enumeration value is Value; null when there is none.
const TSettingChoice* FindChoice(const TPlotSetting& Setting, int Value);
/// The names a TSettingKind::Name setting takes besides the empty one, in the order the plot
/// lists them; none for a setting of another kind.
std::vector<std::string> NameChoices(const TPlotSetting& Setting);

/// The widget's property of Setting, by the rule of TSettingNames::Widget unless it says
/// otherwise.
std::string WidgetName(const TPlotSetting& Setting);
/// The command-line option of Setting with its dashes, by the rule of TSettingNames::Option
/// unless it says otherwise.
std::string OptionName(const TPlotSetting& Setting);
/// The panel's text for Setting, by the rule of TSettingNames::Panel unless it says otherwise.
std::string PanelLabel(const TPlotSetting& Setting);
/// The widget's enumerator of Choice: its name unless it says otherwise.
std::string WidgetName(const TSettingChoice& Choice);
/// The command line's name of Choice, by the rule of TSettingNames::Option unless it says
/// otherwise.
std::string OptionName(const TSettingChoice& Choice);
/// The panel's text for Choice, by the rule of TSettingNames::Panel unless it says otherwise.
std::string PanelLabel(const TSettingChoice& Choice);
/// Whether the command-line option of Setting is a flag that turns it off: a bool that is on
/// by default.
bool IsNegatingFlag(const TPlotSetting& Setting);

/// Setting's value on Plot.
TSettingValue GetSetting(const TPlot3D& Plot, const TPlotSetting& Setting);
/// Writes Value to Plot through Setting's setter, which applies the plot's own rules (clamping,
/// wrapping, ignoring what it does not take) and repaints as it does. An int is taken for a
/// Double setting.
/// @throws qtz::EQTZError naming the setting for a value of another type, for a name that is
/// none CheckSettingValue takes, or for a text its setter refuses; the plot stays as it was.
void SetSetting(TPlot3D& Plot, const TPlotSetting& Setting, const TSettingValue& Value);
/// Why Value is no value a user may give Setting: of another type (an int is taken for a
/// Double), outside Low..High of a setting that does not wrap, none of its choices, or a name
/// that is neither empty, nor one of NameChoices, nor one the plot's setter takes. Empty when
/// it is one.
std::string CheckSettingValue(const TPlotSetting& Setting, const TSettingValue& Value);
/// Value as users read it: "true" or "false", a number, a colour's name or "$00BBGGRR", a
/// choice's name, "LOW:HIGH", or a name or a text as it is, `""` for the empty one.
std::string SettingValueText(const TPlotSetting& Setting, const TSettingValue& Value);

}  // namespace qtz
