// plot3d-view [options] [FILE]: a window that shows the height grid of a data file as a surface.
#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <cstdio>
#include <optional>

#include "qtz/Version.h"
#include "qtz/programs/QTZ_ReadOptions.h"
#include "view/ViewerWindow.h"

namespace {

using namespace qtz;

// The value of the choice Parser's Option names, into Value; false, after saying why, for a
// name Choices do not hold.
template <typename T>
bool TakeChoice(const QCommandLineParser& Parser, const QString& Option,
                const std::vector<std::pair<std::string, T>>& Choices, T& Value) {
    // An option not given leaves Value at the default the caller put in.
    if (!Parser.isSet(Option)) return true;
    const std::string Given = Parser.value(Option).toStdString();
    std::string Names;
    for (const auto& [Name, ChoiceValue] : Choices) {
        // The name must match exactly, in upper and lower case too.
        if (Name == Given) {
            Value = ChoiceValue;
            return true;
        }
        // Collects the names passed over, so a failed search has the full list for its message:
        // choices a, b and c give a|b|c.
        Names += (Names.empty() ? "" : "|") + Name;
    }
    std::fprintf(stderr, "plot3d-view: --%s: expected %s, found %s\n", Option.toStdString().c_str(),
                 Names.c_str(), Given.c_str());
    return false;
}

// The reading options of the command line, as plot3d-render takes them; nothing, after saying
// why, for a value they do not take.
std::optional<std::pair<TGridTextOptions, std::uint64_t>> ReadOptions(
    const QCommandLineParser& Parser) {
    // Starts from the defaults of the type; the options below overwrite only what they name, apart
    // from the array name, which is empty if not given.
    TGridTextOptions Text;
    std::uint64_t MaxInput = DefaultGridMaxInput();
    // The first bad value ends the chain, so one message is printed even if several options are
    // wrong.
    if (!TakeChoice(Parser, QStringLiteral("headers"), HeaderChoices(), Text.Headers) ||
        !TakeChoice(Parser, QStringLiteral("delimiter"), DelimiterChoices(), Text.Delimiter) ||
        !TakeChoice(Parser, QStringLiteral("decimal"), DecimalChoices(), Text.Decimal))
        return std::nullopt;
    if (Parser.isSet(QStringLiteral("missing")))
        Text.Missing = ParseMissingWords(Parser.value(QStringLiteral("missing")).toStdString());
    Text.ArrayName = Parser.value(QStringLiteral("array")).toStdString();
    if (Parser.isSet(QStringLiteral("max-input"))) {
        const std::string Given = Parser.value(QStringLiteral("max-input")).toStdString();
        // No value means that the text is not a size; the run then ends instead of going on with
        // the default limit.
        const std::optional<std::uint64_t> Size = ParseByteSize(Given);
        if (!Size) {
            std::fprintf(stderr,
                         "plot3d-view: --max-input: expected a size such as 100M or 2G, found %s\n",
                         Given.c_str());
            return std::nullopt;
        }
        MaxInput = *Size;
    }
    return std::pair{Text, MaxInput};
}

}  // namespace

// The order counts: application names, options, settings, window, and the first file last.
int main(int argc, char** argv) {
    QApplication App(argc, argv);
    // QSettings, made below without arguments, finds its store by these two names, so they must be
    // set before it.
    QApplication::setOrganizationName(QStringLiteral("qtz"));
    QApplication::setApplicationName(QStringLiteral("plot3d-view"));
    QApplication::setApplicationVersion(QString::fromUtf8(qtz::Version()));

    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QObject::tr("Shows the height grid of a data file as a 3D surface.") +
        QStringLiteral("\n\n") + QString::fromUtf8(ReadingRules()));
    Parser.addHelpOption();
    Parser.addVersionOption();
    // The choices are spelled out here for the help text, while TakeChoice goes by
    // HeaderChoices(), DelimiterChoices() and DecimalChoices(); a new choice has to be added in
    // both places.
    Parser.addOptions({
        {QStringLiteral("headers"),
         QObject::tr("Coordinate headers of a text file: auto, none, row, column or both."),
         QStringLiteral("auto|none|row|column|both")},
        {QStringLiteral("delimiter"),
         QObject::tr("The cell separator of a text file: auto, comma, semicolon, tab or blank."),
         QStringLiteral("auto|comma|semicolon|tab|blank")},
        {QStringLiteral("decimal"),
         QObject::tr("The decimal separator of a text file's numbers: auto, comma or point."),
         QStringLiteral("auto|comma|point")},
        {QStringLiteral("missing"),
         QObject::tr("The cells of a text file that are holes, separated by commas, \"\" for an "
                     "empty cell."),
         QStringLiteral("WORDS")},
        {QStringLiteral("array"), QObject::tr("The array of an .npz file to read."),
         QStringLiteral("NAME")},
        {QStringLiteral("max-input"),
         QObject::tr("The largest input read, in bytes or with K, M, G or T (default %1).")
             .arg(QString::fromStdString(ByteSizeText(DefaultGridMaxInput()))),
         QStringLiteral("SIZE")},
    });
    Parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QObject::tr("A .csv, .tsv, text, .npy or .npz file to open."));
    // Ends the program itself for the help and version options and for an unknown option, so the
    // code below sees only options that are declared above.
    Parser.process(App);
    const auto Read = ReadOptions(Parser);
    // ReadOptions has printed the reason; the program ends before a window is made or a setting
    // read.
    if (!Read) return 2;

    // Declared before the window, which keeps a reference to it and so must be destroyed first.
    QSettings Settings;
    qtz::view::TViewerWindow Window(Settings);
    // Every file the window opens is read by these rules: File > Open, a drop and a reload.
    Window.loader()->setReadOptions(Read->first, Read->second);
    Window.show();
    // Only the first file is opened; further ones are ignored. The call merely starts the read,
    // and the window is already in view to show progress or a failure.
    if (!Parser.positionalArguments().isEmpty())
        Window.openFile(Parser.positionalArguments().front());
    return App.exec();
}
