/*
 * Declares the command line as CLI11 options bound by reference to the fields of one
 * TRenderOptions, so parsing writes straight into the result. Options with a syntax of their own
 * (colours, ranges, named choices) pass a validator first, which words the usage error, and then a
 * callback that stores the value. The optional fields stay empty when their option is absent,
 * which lets the caller fall back on the data or the plot. The picture size is split and checked
 * only after the parse, because it fills two fields and its limits depend on the scale. Each usage
 * error ends in the same handler, which settles the exit code.
 */
#include "render/RenderOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "qtz/Version.h"

namespace qtz::render {

namespace {

// Succeeds only when the whole text is one finite number: "1.5x" fails because End stops at the x,
// and "inf" and "nan", which from_chars accepts, fail the isfinite test. The plus sign is removed
// by hand since from_chars takes only a minus. The process's locale plays no part, so the decimal
// mark is a point.
bool ParseNumber(std::string_view Text, double& Value) {
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return Error == std::errc{} && End == Text.data() + Text.size() && std::isfinite(Value);
}

// CLI11 validator and converter of LOW:HIGH into a range.
std::optional<TRange> ParseRange(const std::string& Text) {
    // For "-5:3" the colon is found at 2, giving -5 and 3. Searching from 1 also makes ":5" fail
    // for want of a colon, and in "1:2:3" the second part "2:3" is not a number. Low and High are
    // not compared with each other.
    const size_t Colon = Text.find(':', 1);  // the first character may be a minus sign
    TRange Range;
    if (Colon == std::string::npos ||
        !ParseNumber(std::string_view(Text).substr(0, Colon), Range.Low) ||
        !ParseNumber(std::string_view(Text).substr(Colon + 1), Range.High))
        return std::nullopt;
    return Range;
}

// Parses WxH into Width and Height within the bitmap's limit; gives the reason when not.
std::string ParseSize(const std::string& Text, int& Width, int& Height) {
    // Width and Height are written only once every test has passed, so a refused text leaves both
    // as they were.
    const size_t X = Text.find_first_of("xX");
    long long W = 0, H = 0;
    // The part must be digits from end to end, with at most a leading minus. Blanks and a plus
    // sign are refused, and so is the empty part of "x600". A negative number does parse and gets
    // the message about at least 1 pixel instead.
    auto Whole = [](std::string_view Part, long long& Value) {
        const auto [End, Error] = std::from_chars(Part.data(), Part.data() + Part.size(), Value);
        return !Part.empty() && Error == std::errc{} && End == Part.data() + Part.size();
    };
    if (X == std::string::npos || !Whole(std::string_view(Text).substr(0, X), W) ||
        !Whole(std::string_view(Text).substr(X + 1), H))
        return "expected WIDTHxHEIGHT in pixels, such as 800x600";
    if (W < 1 || H < 1) return "the width and the height must be at least 1 pixel";
    const auto Limit = static_cast<long long>(TBitmap::MaxPixelCount);
    // Each side is compared before the product is formed, so a side above the limit never reaches
    // the multiplication: 5000000000 x 5000000000 would be 2.5e19, more than 64 bits hold.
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
    // Call this before parsing, while Value still holds its default: the loop looks up the
    // default's name for the help text by comparing values.
    std::vector<std::string> Names;
    std::string Default;
    for (const auto& [ChoiceName, ChoiceValue] : Choices) {
        Names.push_back(ChoiceName);
        if (ChoiceValue == Value) Default = ChoiceName;
    }
    App.add_option_function<std::string>(
           Name,
           [&Value, Choices](const std::string& Text) {
               // IsMember runs before this callback and refuses unknown names, so a match is found
               // here. Choices is captured by copy because the callback runs during the parse,
               // after the caller's braced list is gone; Value is captured by reference and must
               // still exist then.
               for (const auto& [ChoiceName, ChoiceValue] : Choices)
                   if (ChoiceName == Text) Value = ChoiceValue;
           },
           Help + " (default " + Default + ")")
        ->check(CLI::IsMember(Names))
        ->option_text(CLI::detail::join(Names, "|"));
}

// ParseColor runs twice for a given option: in the validator for the error text, where an empty
// string means success, and in the callback for the value. Text that fails never reaches the
// callback, so Value is empty only when the option was not given.
void AddColor(CLI::App& App, const std::string& Name, std::optional<TColor>& Value,
              const std::string& Help) {
    App.add_option_function<std::string>(
           Name, [&Value](const std::string& Text) { Value = ParseColor(Text); },
           Help + " (a name such as clYellow, #RRGGBB or $00BBGGRR)")
        ->check(CLI::Validator(
            [](std::string& Text) {
                return ParseColor(Text) ? std::string() : "not a colour: " + Text;
            },
            "COLOR"))
        ->option_text("COLOR");
}

// Works like AddColor, with ParseRange in both roles: the validator stops a malformed range before
// the callback could store an empty one.
void AddRange(CLI::App& App, const std::string& Name, std::optional<TRange>& Value,
              const std::string& Help) {
    App.add_option_function<std::string>(
           Name, [&Value](const std::string& Text) { Value = ParseRange(Text); }, Help)
        ->check(CLI::Validator(
            [](std::string& Text) {
                return ParseRange(Text)
                           ? std::string()
                           : "expected LOW:HIGH with two finite numbers, found " + Text;
            },
            "LOW:HIGH"))
        ->option_text("LOW:HIGH");
}

// Both ends of the range count, so -2 and 12 are accepted. Without the option Value stays empty
// rather than becoming a number.
void AddDecimals(CLI::App& App, const std::string& Name, std::optional<int>& Value,
                 const std::string& Axis) {
    App.add_option(Name, Value,
                   "Decimals of the " + Axis +
                       " axis labels: 0..12, -1 exponent form, -2 automatic (default: the axis "
                       "range decides)")
        ->check(CLI::Range(-2, 12));
}

}  // namespace

std::optional<TColor> ParseColor(const std::string& Text) {
    TColor Color;
    // Names and the $ form are left to StringToColor; only text it refuses is tried as #RRGGBB.
    if (StringToColor(Text, Color)) return Color;
    if (Text.size() == 7 && Text[0] == '#') {
        uint32_t RGB = 0;
        // Exactly six hex digits must be consumed. In "#12G456" the conversion stops at the G, so
        // End falls short and the text is refused.
        const auto [End, Error] = std::from_chars(Text.data() + 1, Text.data() + 7, RGB, 16);
        if (Error != std::errc{} || End != Text.data() + 7) return std::nullopt;
        // TColor keeps red in the lowest byte, so red and blue trade places and green stays:
        // #FF8000 becomes $000080FF.
        return static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
    }
    return std::nullopt;
}

TParseResult ParseCommandLine(int argc, char** argv) {
    TParseResult Result;
    // The options below hold references into Result, so it has to outlive the parse. The values
    // the fields have now are the defaults that capture_default_str and AddChoice put in the help.
    TRenderOptions& O = Result.Options;
    CLI::App App(
        "Renders a grid of heights from a data file as a 3D surface plot picture.\n\n"
        "INPUT is CSV, TSV, semicolon- or blank-separated text, one row per line (an\n"
        "empty first cell marks a header row of X and a header column of Y\n"
        "coordinates), a NumPy .npy file (float32, float64, int32, int64; 1-D or 2-D),\n"
        "or - for standard input. Empty cells and NaN are holes. The picture's format\n"
        "follows OUTPUT's extension: .png, .jpg or .jpeg, or .svg and .pdf, where cells,\n"
        "lines and labels stay shapes and text at any zoom.\n\n"
        "Exit status: 0 success, 1 bad input or a failed write, 2 bad usage.",
        "plot3d-render");
    App.failure_message([](const CLI::App*, const CLI::Error& E) {
        return std::string("plot3d-render: ") + E.what() +
               "\nRun with --help for more information.\n";
    });
    App.set_version_flag("--version", std::string("plot3d-render ") + Version());
    App.add_option("INPUT", O.Input, "The data file, or - for standard input")->required();
    App.add_option("-o,--output", O.Output, "The picture to write (.png, .jpg, .jpeg, .svg, .pdf)")
        ->required()
        ->check(CLI::Validator(
            [](std::string& Text) {
                // The format itself is dropped here; the call only matters for its exception,
                // whose message becomes the usage error. An unsuitable extension is thus reported
                // before the input is read.
                try {
                    ImageFormatOf(Text);
                    return std::string();
                } catch (const Exception& E) {
                    return E.Message();
                }
            },
            "FILE"))
        ->option_text("FILE");
    // default_str only feeds the help text. When --size is absent this string stays empty and the
    // initial Width and Height of TRenderOptions remain.
    std::string Size;
    App.add_option("--size", Size, "The picture's size in pixels at scale 1, WIDTHxHEIGHT")
        ->default_str("800x600");
    App.add_option("--scale", O.Scale,
                   "Device pixels per pixel of --size, " +
                       CLI::detail::to_string(TBitmap::MinScale) + ".." +
                       CLI::detail::to_string(TBitmap::MaxScale) +
                       ": the same picture with round(WIDTH x SCALE) x round(HEIGHT x SCALE) "
                       "pixels, lines and text as much thicker (2 for a HiDPI screen, 3 or 4 "
                       "for print); an SVG or PDF grows likewise")
        ->check(CLI::Range(TBitmap::MinScale, TBitmap::MaxScale))
        ->capture_default_str();
    App.add_option("--quality", O.JpegQuality, "JPEG quality, 1..100")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();

    AddChoice(App, "--headers", O.Text.Headers,
              {{"auto", TGridHeaders::Auto},
               {"none", TGridHeaders::None},
               {"row", TGridHeaders::Row},
               {"column", TGridHeaders::Column},
               {"both", TGridHeaders::Both}},
              "Coordinate headers of a text file: a row of X, a column of Y, both or none");
    AddChoice(
        App, "--delimiter", O.Text.Delimiter,
        {{"auto", char{0}}, {"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}, {"blank", ' '}},
        "The cell separator of a text file");

    App.add_option("--view-x", O.ViewAngleX,
                   "Rotation about the X axis in degrees: 0 looks from above, 90 from the front")
        ->capture_default_str();
    App.add_option("--view-z", O.ViewAngleZ, "Rotation about the vertical axis in degrees")
        ->capture_default_str();
    App.add_option("--magnification", O.Magnification,
                   "Zoom factor, 0.001..100; 1 fits the plot to the picture's size")
        ->check(CLI::Range(0.001, 100.0))
        ->capture_default_str();
    AddRange(App, "--x-range", O.RangeX,
             "X axis labels (default: the header row's first and last, else 1:columns)");
    AddRange(App, "--y-range", O.RangeY,
             "Y axis labels (default: the header column's first and last, else 1:rows)");
    AddRange(App, "--z-range", O.RangeZ, "Heights mapped onto the cube (default: the data's)");
    AddRange(App, "--color-range", O.ColorScale,
             "Heights that take the low and the high colour (default: the Z range)");

    AddColor(App, "--background", O.Background, "Background colour");
    AddColor(App, "--color-low", O.ColorLow, "Colour of the lowest heights");
    AddColor(App, "--color-mid", O.ColorMid, "Middle colour of --color-mode three");
    AddColor(App, "--color-high", O.ColorHigh, "Colour of the highest heights");
    AddColor(App, "--mesh-color", O.ColorMesh, "Colour of the mesh lines");
    AddColor(App, "--frame-color", O.ColorFrame, "Colour of --frame simple");
    AddChoice(App, "--color-mode", O.ColorMode, {{"two", ccmTwoColors}, {"three", ccmThreeColors}},
              "Colour coding from low to high, or through the middle colour");
    App.add_flag("--color-average", O.ColorAverage,
                 "Colour a cell by the mean of its corners instead of their maximum");
    AddChoice(App, "--mesh", O.MeshKind,
              {{"mesh", mkMesh},
               {"waterfall-horz", mkWaterfallHorz},
               {"waterfall-vert", mkWaterfallVert},
               {"waterfall-diag", mkWaterfallDiag},
               {"grid", mkGrid}},
              "How cells are drawn");
    // The leading ! makes this a negated flag: giving it stores false in MeshVisible, which is
    // true otherwise.
    App.add_flag("!--no-mesh-lines", O.MeshVisible,
                 "Outline mesh cells in their own colour instead of the mesh colour");
    AddChoice(App, "--box", O.Box, {{"none", bbNone}, {"frame", bbFrame}, {"faces", bbFaces}},
              "The bounding cube");
    AddChoice(App, "--frame", O.Frame,
              {{"none", fsNone},
               {"simple", fsSimple},
               {"lowered", fsLowered},
               {"raised", fsRaised},
               {"embossed", fsEmbossed},
               {"engraved", fsEngraved}},
              "The frame round the picture");
    AddDecimals(App, "--decimals-x", O.DecimalsX, "X");
    AddDecimals(App, "--decimals-y", O.DecimalsY, "Y");
    AddDecimals(App, "--decimals-z", O.DecimalsZ, "Z");

    try {
        // Throws a ParseError for --help and --version too, so these leave through the handler
        // below like an error, but with code 0.
        App.parse(argc, argv);
        if (!Size.empty()) {
            const std::string Reason = ParseSize(Size, O.Width, O.Height);
            // ValidationError is a ParseError, so a bad size is printed and turned into an exit
            // code just as CLI11's own errors are.
            if (!Reason.empty()) throw CLI::ValidationError("--size", Size + ": " + Reason);
        }
        // This has to follow ParseSize, since it judges the final width and height together with
        // the scale and the output name. Its exception is converted because the outer handler
        // catches only ParseError.
        try {
            CheckPictureSize(O.Output, O.Width, O.Height, O.Scale);
        } catch (const Exception& E) {
            throw CLI::ValidationError("--size and --scale", E.Message());
        }
    } catch (const CLI::ParseError& E) {
        // exit prints the help, the version or the failure message and returns CLI11's code. Its
        // various nonzero codes are folded into the single status 2.
        const int Code = App.exit(E);
        Result.ExitCode = Code == 0 ? 0 : 2;
        return Result;
    }
    // Reached only when every check has passed; the handler returns with Run still false.
    Result.Run = true;
    return Result;
}

}  // namespace qtz::render
