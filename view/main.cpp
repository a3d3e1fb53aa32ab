// plot3d-view [FILE]: a window that shows the height grid of a data file as a surface.
#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#include "qtz/Version.h"
#include "view/ViewerWindow.h"

// Names the application, parses the command line, then shows one window and returns the event
// loop's exit code.
int main(int argc, char** argv) {
    QApplication App(argc, argv);
    // Must be set before the default-constructed QSettings below, which picks its storage location
    // from these two names.
    QApplication::setOrganizationName(QStringLiteral("qtz"));
    QApplication::setApplicationName(QStringLiteral("plot3d-view"));
    QApplication::setApplicationVersion(QString::fromUtf8(qtz::Version()));

    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QObject::tr("Shows the height grid of a data file as a 3D surface."));
    Parser.addHelpOption();
    Parser.addVersionOption();
    Parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QObject::tr("A .csv, .tsv, text or .npy file to open."));
    // Ends the process here for --help, --version or an unknown option, so no window is created.
    Parser.process(App);

    QSettings Settings;
    // Declared after Settings, so it is destroyed first and its reference stays valid.
    qtz::view::TViewerWindow Window(Settings);
    Window.show();
    // Further file arguments are ignored.
    if (!Parser.positionalArguments().isEmpty())
        Window.openFile(Parser.positionalArguments().front());
    return App.exec();
}
