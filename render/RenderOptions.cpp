/*
 * Turns the command line into a TRenderOptions through CLI11, adding an option for each plot
 * setting that the settings table offers for them. ParseCommandLine registers the options first;
 * their callbacks write by reference into the result under construction, so whatever they refer to
 * must live until App.parse returns. Where a value needs parsing, a validator tests the text and
 * the callback then parses it again. Flags, the colour coding and the picture size depend on the
 * finished parse and are settled after it.
 */
#include "render/RenderOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "qtz/Version.h"
#include "qtz/programs/QTZ_ReadOptions.h"

namespace qtz::render {

namespace {

// Takes the whole text as one finite number, or fails. from_chars refuses a leading plus, so one
// is dropped first. It also stops at the first character it can't use, hence the test of End
// ("1.5x" fails), and accepts "inf" and "nan", which isfinite turns away.
bool ParseNumber(std::string_view Text, double& Value) {
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return Error == std::errc{} && End == Text.data() + Text.size() && std::isfinite(Value);
}

// CLI11 validator and converter of LOW:HIGH into a range.
std::optional<TRangeValue> ParseRange(const std::string& Text) {
    // For "-1.5:2" the colon is at 4, giving Low -1.5 and High 2. A second colon falls into the
    // High part, where ParseNumber refuses it.
    const size_t Colon = Text.find(':', 1);  // the first character may be a minus sign
    TRangeValue Range;
    if (Colon == std::string::npos ||
        !ParseNumber(std::string_view(Text).substr(0, Colon), Range.Low) ||
        !ParseNumber(std::string_view(Text).substr(Colon + 1), Range.High))
        return std::nullopt;
    return Range;
}

// Parses WxH into Width and Height within the bitmap's limit; gives the reason when not.
std::string ParseSize(const std::string& Text, int& Width, int& Height) {
    // An empty result means success, and Width and Height are written only then, so a refused size
    // leaves them as they were. "800x600" splits at 3 into 800 and 600; in "800x600x2" the second
    // part is "600x2", which Whole refuses.
    const size_t X = Text.find_first_of("xX");
    long long W = 0, H = 0;
    auto Whole = [](std::string_view Part, long long& Value) {
        const auto [End, Error] = std::from_chars(Part.data(), Part.data() + Part.size(), Value);
        return !Part.empty() && Error == std::errc{} && End == Part.data() + Part.size();
    };
    if (X == std::string::npos || !Whole(std::string_view(Text).substr(0, X), W) ||
        !Whole(std::string_view(Text).substr(X + 1), H))
        return "expected WIDTHxHEIGHT in pixels, such as 800x600";
    if (W < 1 || H < 1) return "the width and the height must be at least 1 pixel";
    const auto Limit = static_cast<long long>(TBitmap::MaxPixelCount);
    // Each side is compared alone first, so W * H is worked out only for sides within Limit and
    // can't exceed Limit squared.
    if (W > Limit || H > Limit || W * H > Limit)
        return "more than the " + std::to_string(Limit) + " pixels a bitmap holds";
    Width = static_cast<int>(W);
    Height = static_cast<int>(H);
    return {};
}

// An option that takes one of the names of Choices and sets Value to its value.
template <typename T>
void AddChoice(CLI::App& App, const std::string& Name, T& Value,
               const std::vector<std::pair<std::string, T>>& Choices, const std::string& Help) {
    std::vector<std::string> Names;
    std::string Default;
    for (const auto& [ChoiceName, ChoiceValue] : Choices) {
        Names.push_back(ChoiceName);
        if (ChoiceValue == Value) Default = ChoiceName;
    }
    // The callback runs during App.parse, after this function has returned, so it holds a copy of
    // Choices, while Value must still exist then. IsMember has already accepted the text.
    // option_text replaces CLI11's own type and default in the help, which is why the help string
    // names the default.
    App.add_option_function<std::string>(
           Name,
           [&Value, Choices](const std::string& Text) {
               for (const auto& [ChoiceName, ChoiceValue] : Choices)
                   if (ChoiceName == Text) Value = ChoiceValue;
           },
           Help + " (default " + Default + ")")
        ->check(CLI::IsMember(Names))
        ->option_text(CLI::detail::join(Names, "|"));
}

// Missing as --missing takes it, the empty cell written "".
std::string MissingWordsText(const std::vector<std::string>& Missing) {
    std::string Words;
    // An empty word adds two quotes, so Words is no longer empty and the next word gets its comma:
    // an empty word and NA give "",NA.
    for (const std::string& Word : Missing)
        Words += (Words.empty() ? "" : ",") + (Word.empty() ? std::string("\"\"") : Word);
    return Words;
}

// The bool options, which CLI11 gives a place of their own to set, and what they set when
// given.
struct TFlags {
    // A deque keeps its elements in place when emplace_back adds more, and both CLI11 and
    // TFlag::Value refer to them. A vector<bool> has no bool objects to point at.
    std::deque<bool> Values;
    struct TFlag {
        CLI::Option* Option;
        const TPlotSetting* Setting;
        const bool* Value;
    };
    std::vector<TFlag> Flags;

    // Called after the parse. Only flags that were on the command line are copied, so a setting
    // left alone isn't recorded as given; ChooseMeshLines relies on this for MeshVisible.
    void Give(TPlotOptions& Plot) const {
        for (const TFlag& F : Flags)
            if (F.Option->count() > 0) Plot.Settings[F.Setting->Name] = *F.Value;
    }
};

// The help of Setting's option: its line for users, or what the option that turns it off does.
std::string Help(const TPlotSetting& Setting) {
    if (Setting.OptionDoc) return Setting.OptionDoc;
    if (!IsNegatingFlag(Setting)) return Setting.Doc;
    std::string Doc = Setting.Doc;
    Doc[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(Doc[0])));
    return "Don't " + Doc;
}

// The value Setting starts from: the renderer's own where Plot gives one, else the table's.
TSettingValue Start(const TPlotOptions& Plot, const TPlotSetting& Setting) {
    const auto Given = Plot.Settings.find(Setting.Name);
    return Given != Plot.Settings.end() ? Given->second : Setting.Default;
}

// A check of Setting's numbers where the plot would clamp them.
template <typename T>
void CheckRange(CLI::Option* Option, const TPlotSetting& Setting) {
    // With a check, a number out of range is refused as bad usage instead of being clamped. An
    // infinite bound gets none, since it couldn't be cast to int.
    if (!Setting.Wraps && std::isfinite(Setting.Low) && std::isfinite(Setting.High))
        Option->check(CLI::Range(static_cast<T>(Setting.Low), static_cast<T>(Setting.High)));
}

// The option of one setting, which writes Plot.Settings when given.
void AddSetting(CLI::App& App, const TPlotSetting& S, TPlotOptions& Plot, TFlags& Flags) {
    const std::string Name = OptionName(S);
    const TSettingValue From = Start(Plot, S);
    // Each callback keeps its own copy of Give, but Plot and S are held by reference, so both the
    // options and the table's entry must outlive the parse.
    auto Give = [&Plot, &S](TSettingValue Value) { Plot.Settings[S.Name] = Value; };
    switch (S.Kind()) {
        case TSettingKind::Bool: {
            // Starts at the setting's present value and is changed by CLI11 directly; TFlags::Give
            // carries it into Plot after the parse.
            bool& Value = Flags.Values.emplace_back(std::get<bool>(From));
            // The leading "!" makes CLI11 store false when the flag is given, so --no-mesh-lines
            // turns the lines off and --no-mesh-lines=false turns them on.
            CLI::Option* Option =
                App.add_flag((IsNegatingFlag(S) ? "!" : "") + Name, Value, Help(S));
            Flags.Flags.push_back({Option, &S, &Value});
            break;
        }
        case TSettingKind::Int: {
            // default_str is only text for the help. The callback runs when the option is given,
            // so the start isn't written to Plot.Settings here.
            CLI::Option* Option = App.add_option_function<int>(
                                         Name, [Give](int Value) { Give(Value); }, Help(S))
                                      ->default_str(CLI::detail::to_string(std::get<int>(From)));
            CheckRange<int>(Option, S);
            break;
        }
        case TSettingKind::Double: {
            CLI::Option* Option = App.add_option_function<double>(
                                         Name, [Give](double Value) { Give(Value); }, Help(S))
                                      ->default_str(CLI::detail::to_string(std::get<double>(From)));
            CheckRange<double>(Option, S);
            break;
        }
        case TSettingKind::Color:
            // The validator has accepted the same text before the callback runs, so the optional
            // holds a colour when it is dereferenced. An empty string from a validator means
            // accepted. Ranges below work the same way.
            App.add_option_function<std::string>(
                   Name, [Give](const std::string& Text) { Give(*ParseColor(Text)); },
                   Help(S) + " (a name such as clYellow, #RRGGBB or $00BBGGRR)")
                ->check(CLI::Validator(
                    [](std::string& Text) {
                        return ParseColor(Text) ? std::string() : "not a colour: " + Text;
                    },
                    "COLOR"))
                ->option_text("COLOR");
            break;
        case TSettingKind::Choice: {
            std::vector<std::string> Names;
            std::string Default;
            // The command line takes the choices' option names, but Plot.Settings holds their int
            // values, so the callback maps the name back.
            for (const TSettingChoice& Choice : S.Choices) {
                Names.push_back(OptionName(Choice));
                if (Choice.Value == std::get<int>(From)) Default = Names.back();
            }
            App.add_option_function<std::string>(
                   Name,
                   [Give, &S](const std::string& Text) {
                       for (const TSettingChoice& Choice : S.Choices)
                           if (OptionName(Choice) == Text) Give(Choice.Value);
                   },
                   Help(S) + " (default " + Default + ")")
                ->check(CLI::IsMember(Names))
                ->option_text(CLI::detail::join(Names, "|"));
            break;
        }
        case TSettingKind::Range:
            App.add_option_function<std::string>(
                   Name, [Give](const std::string& Text) { Give(*ParseRange(Text)); }, Help(S))
                ->check(CLI::Validator(
                    [](std::string& Text) {
                        return ParseRange(Text)
                                   ? std::string()
                                   : "expected LOW:HIGH with two finite numbers, found " + Text;
                    },
                    "LOW:HIGH"))
                ->option_text("LOW:HIGH");
            break;
        case TSettingKind::Name: {
            // The empty name is the plot's own way, which "none" gives.
            std::vector<std::string> Names = NameChoices(S);
            Names.push_back("none");
            // "none" exists only on the command line: the callback stores it as the empty name,
            // and an empty default is shown as "none".
            const std::string Default = std::get<std::string>(From);
            App.add_option_function<std::string>(
                   Name, [Give](const std::string& Text) { Give(Text == "none" ? "" : Text); },
                   Help(S) + " (one of " + CLI::detail::join(Names, ", ") + "; default " +
                       (Default.empty() ? "none" : Default) + ")")
                // The plot's setter may take more than its list, as an aspect's ratios.
                ->check(CLI::Validator(
                    [&S, Names](std::string& Text) {
                        // An empty text is refused although it is the stored form of "none"; other
                        // texts pass when CheckSettingValue returns no complaint. Names serves
                        // only the message.
                        return Text == "none" ||
                                       (!Text.empty() && CheckSettingValue(S, Text).empty())
                                   ? std::string()
                                   : Text + " not in {" + CLI::detail::join(Names, ",") + "}";
                    },
                    "NAME"))
                ->option_text(CLI::detail::join(Names, "|"));
            break;
        }
        case TSettingKind::Text:
            App.add_option_function<std::string>(
                   Name, [Give](const std::string& Text) { Give(Text); }, Help(S))
                ->option_text("TEXT");
            break;
    }
}

// A colour coding asked for on the command line is drawn: without --color-map, the start's
// colour map gives way to it.
void KeepAskedCoding(const CLI::App& App, TPlotOptions& Plot) {
    // The names passed must be in the settings table and have an option, since get_option throws
    // for one that was never added.
    const auto Given = [&App](const char* Setting) {
        return App.get_option(OptionName(*FindPlotSetting(Setting)))->count() > 0;
    };
    // The option's count is asked because Plot holds a ColorMap from the start either way. With
    // --color-low alone, viridis is erased; with --color-map as well, the map stays.
    if (Given("ColorMap")) return;
    for (const char* Coding : {"ColorCodingMode", "ColorLow", "ColorMid", "ColorHigh"})
        if (Given(Coding)) Plot.Settings.erase("ColorMap");
}

}  // namespace

// AddSetting reads starts with std::get, which throws when the variant holds another type, so
// enumerators are made int and names std::string. A MeshVisible entry here would stop
// ChooseMeshLines from deciding.
TPlotOptions RendererDefaults() {
    return {{{"FrameStyle", int{fsNone}},
             {"DecPlaceX", -2},
             {"DecPlaceY", -2},
             {"DecPlaceZ", -2},
             {"Orientation", std::string("peers")},
             {"OverlappingLabels", std::string("left-out")},
             {"FrontEdges", std::string("behind")},
             {"ColorMap", std::string("viridis")},
             {"ColorBar", std::string("right")},
             {"ColorCodeAvg", true},
             {"ColorBakGnd", int{clWhite}}}};
}

// Needs both the parsed options and the grid, so it runs after reading. A MeshVisible entry, true
// or false, is left alone. Width and Height are those at scale 1, so --scale doesn't change the
// outcome.
void ChooseMeshLines(TPlotOptions& Plot, const TGridData& Grid, const TPictureOptions& Picture) {
    if (!Plot.Settings.contains("MeshVisible") &&
        !CellsTakeMeshLines(Grid, Picture.Width, Picture.Height))
        Plot.Settings["MeshVisible"] = false;
}

std::optional<TColor> ParseColor(const std::string& Text) {
    TColor Color;
    if (StringToColor(Text, Color)) return Color;
    if (Text.size() == 7 && Text[0] == '#') {
        uint32_t RGB = 0;
        const auto [End, Error] = std::from_chars(Text.data() + 1, Text.data() + 7, RGB, 16);
        if (Error != std::errc{} || End != Text.data() + 7) return std::nullopt;
        // TColor keeps blue in the high byte and red in the low one, so the outer bytes swap:
        // #FF8000 is read as 0xFF8000 and becomes 0x0080FF.
        return static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
    }
    return std::nullopt;
}

TParseResult ParseCommandLine(int argc, char** argv) {
    TParseResult Result;
    TRenderOptions& O = Result.Options;
    CLI::App App(
        std::string("Renders a grid of heights from a data file as a 3D surface plot picture.\n\n"
                    "INPUT is CSV, TSV, semicolon- or blank-separated text, a NumPy .npy or\n"
                    ".npz file, or - for standard input. The picture's format follows OUTPUT's\n"
                    "extension: .png, .jpg or .jpeg, or .svg and .pdf, where cells, lines and\n"
                    "labels stay shapes and text at any zoom.\n\n"
                    "Made for data, it starts from the viridis colour map,\n"
                    "a colour bar at the right, cells coloured by the mean of their corners,\n"
                    "a white background, and no mesh lines where cells come out smaller than\n"
                    "4 pixels; --color-map none, --color-bar none, --color-average=false and\n"
                    "--no-mesh-lines=false give the component's own look back; --color-mode,\n"
                    "--color-low, --color-mid or --color-high alone draw that coding instead\n"
                    "of the map.\n\n") +
            ReadingRules() +
            "\nNotes on how a file was read go to standard error.\n\n"
            "Exit status: 0 success, 1 bad input or a failed write, 2 bad usage.",
        "plot3d-render");
    App.failure_message([](const CLI::App*, const CLI::Error& E) {
        return std::string("plot3d-render: ") + E.what() +
               "\nRun with --help for more information.\n";
    });
    App.set_version_flag("--version", std::string("plot3d-render ") + Version());
    App.add_option("INPUT", O.Input, "The data file, or - for standard input")->required();
    // ImageFormatOf is called for its exception alone: an extension it refuses becomes a usage
    // error before any input is read.
    App.add_option("-o,--output", O.Picture.FileName,
                   "The picture to write (.png, .jpg, .jpeg, .svg, .pdf)")
        ->required()
        ->check(CLI::Validator(
            [](std::string& Text) {
                try {
                    ImageFormatOf(Text);
                    return std::string();
                } catch (const Exception& E) {
                    return E.Message();
                }
            },
            "FILE"))
        ->option_text("FILE");
    // Stays text until after the parse. Without --size it is empty and O.Picture keeps its own
    // width and height, so the 800x600 shown in the help has to agree with those.
    std::string Size;
    App.add_option("--size", Size, "The picture's size in pixels at scale 1, WIDTHxHEIGHT")
        ->default_str("800x600");
    App.add_option("--scale", O.Picture.Scale,
                   "Device pixels per pixel of --size, " +
                       CLI::detail::to_string(TBitmap::MinScale) + ".." +
                       CLI::detail::to_string(TBitmap::MaxScale) +
                       ": the same picture with round(WIDTH x SCALE) x round(HEIGHT x SCALE) "
                       "pixels, lines and text as much thicker (2 for a HiDPI screen, 3 or 4 "
                       "for print); an SVG or PDF grows likewise")
        ->check(CLI::Range(TBitmap::MinScale, TBitmap::MaxScale))
        ->capture_default_str();
    App.add_option("--quality", O.Picture.JpegQuality, "JPEG quality, 1..100")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();

    // How the file is read, besides the plot's settings.
    AddChoice(App, "--headers", O.Text.Headers, HeaderChoices(),
              "Coordinate headers of a text file: a row of X, a column of Y, both or none");
    AddChoice(App, "--delimiter", O.Text.Delimiter, DelimiterChoices(),
              "The cell separator of a text file");
    AddChoice(App, "--decimal", O.Text.Decimal, DecimalChoices(),
              "The decimal separator of a text file's numbers");
    // The words given replace the whole default list rather than add to it. The help text is built
    // before parsing, so it shows the defaults.
    App.add_option_function<std::string>(
           "--missing",
           [&O](const std::string& Words) { O.Text.Missing = ParseMissingWords(Words); },
           "The cells of a text file that are holes, separated by commas, \"\" for an empty "
           "cell (default " +
               MissingWordsText(O.Text.Missing) + ")")
        ->option_text("WORDS");
    App.add_option("--array", O.Text.ArrayName, "The array of an .npz file to read")
        ->option_text("NAME");
    App.add_option_function<std::string>(
           "--max-input", [&O](const std::string& Text) { O.MaxInput = *ParseByteSize(Text); },
           "The largest input read, in bytes or with K, M, G or T (default: a quarter of the "
           "memory, at most 4G; here " +
               ByteSizeText(O.MaxInput) + ")")
        ->check(CLI::Validator(
            [](std::string& Text) {
                return ParseByteSize(Text) ? std::string()
                                           : "expected a size such as 100M or 2G, found " + Text;
            },
            "SIZE"))
        ->option_text("SIZE");

    TFlags Flags;
    for (const TPlotSetting& Setting : PlotSettings())
        if (Setting.In.Contains(siOptions)) AddSetting(App, Setting, O.Plot, Flags);

    try {
        App.parse(argc, argv);
        Flags.Give(O.Plot);
        KeepAskedCoding(App, O.Plot);
        if (!Size.empty()) {
            const std::string Reason = ParseSize(Size, O.Picture.Width, O.Picture.Height);
            if (!Reason.empty()) throw CLI::ValidationError("--size", Size + ": " + Reason);
        }
        // Width, height and scale come from options in any order, so their combined limit is
        // tested only now. The pack's exception is turned into CLI11's so that the handler below
        // reports it as bad usage.
        try {
            CheckPictureSize(O.Picture.FileName, O.Picture.Width, O.Picture.Height,
                             O.Picture.Scale);
        } catch (const Exception& E) {
            throw CLI::ValidationError("--size and --scale", E.Message());
        }
    } catch (const CLI::ParseError& E) {
        // Help and version requests also arrive here as exceptions. App.exit prints the text and
        // returns 0 for them, otherwise a code that depends on the kind of error, which is folded
        // into 2.
        const int Code = App.exit(E);
        Result.ExitCode = Code == 0 ? 0 : 2;
        return Result;
    }
    Result.Run = true;
    return Result;
}

}  // namespace qtz::render
