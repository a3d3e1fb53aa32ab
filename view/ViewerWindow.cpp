/*
 * Moves a data file from a request to the plot and keeps the window around it. The open dialog,
 * the recent menu, a drop, a reload and the file watch go through openFile, which starts the
 * loader; the loader answers by signals, and showGrid, showFailure or showCancelled ends the read.
 * Only showGrid replaces FPath and FGrid, so a failed or cancelled read leaves the old plot
 * standing. FWatchedRead tells that ending whether the watch caused the read, and FReadAgain holds
 * a change seen during a read until then.
 */
#include "view/ViewerWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <cmath>
#include <utility>

#include "qtz/Version.h"
#include "view/CellReadout.h"
#include "view/ExportDialog.h"

namespace qtz::view {

namespace {

// restoreSettings and saveSettings share these keys; a renamed key leaves the value stored under
// the old one unread.
const char* const GeometryKey = "geometry";
const char* const StateKey = "windowState";
const char* const FolderKey = "lastFolder";
const char* const AutoReloadKey = "autoReload";

// The suffixes of the files a drop takes; the readers themselves go by the contents.
const QStringList DataSuffixes = {"csv", "tsv", "txt", "dat", "ssv", "npy", "npz"};

// Two semicolons part the filters. The suffixes repeat those of DataSuffixes, and droppedFile's
// refusal names them once more, so a new suffix has to go into all three places.
QString OpenFilters() {
    return QObject::tr(
        "Data files (*.csv *.tsv *.txt *.dat *.ssv *.npy *.npz);;Text tables (*.csv "
        "*.tsv *.txt *.dat *.ssv);;NumPy arrays (*.npy *.npz);;All files (*)");
}

// The viewer's own look, the same in every desktop theme: heights from dark violet through
// teal to yellow, whose lightness rises with the height, on white.
void UseViewerColors(TPlot3DWidget& Plot) {
    Plot.setColorCodingMode(TPlot3DWidget::ccmThreeColors);
    Plot.setColorLow(QColor(0x44, 0x01, 0x54));
    Plot.setColorMid(QColor(0x21, 0x91, 0x8c));
    Plot.setColorHigh(QColor(0xfd, 0xe7, 0x25));
    Plot.setColorMesh(QColor(0x30, 0x30, 0x30));
    Plot.setColorBakGnd(QColor(0xff, 0xff, 0xff));
    Plot.setColorCubeFaceLow(QColor(0xf2, 0xf3, 0xf6));
    Plot.setColorCubeFaceHigh(QColor(0xdc, 0xdf, 0xe6));
    Plot.setColorFrame(QColor(0x60, 0x60, 0x60));
    Plot.setColorXCoords(QColor(0xa8, 0x32, 0x28));
    Plot.setColorYCoords(QColor(0x1f, 0x5a, 0xa6));
    Plot.setColorZCoords(QColor(0x20, 0x20, 0x20));
}

// Stops at the first finite value; NaN and infinities do not count, and a grid without values
// gives false.
bool HasFiniteValue(const TGridData& Grid) {
    for (double V : Grid.Values)
        if (std::isfinite(V)) return true;
    return false;
}

}  // namespace

// Members are initialised in the order the class declares them, so FPlot must stay declared before
// FCursor, FPanel and FOpenHint, which are built from it. FCursor is destroyed as a member, before
// the base class deletes the child widgets and the plot with them.
TViewerWindow::TViewerWindow(QSettings& Settings, QWidget* Parent)
    : QMainWindow(Parent),
      FSettings(Settings),
      FPlot(new TPlot3DWidget),
      FCursor(FPlot),
      FPanel(new TViewPanel(FPlot, &FCursor)),
      FDock(new QDockWidget(tr("View"), this)),
      FCellLabel(new QLabel),
      FReloadProblem(new QLabel),
      FOpenHint(new QLabel(tr("Open a data file with File > Open, or drop one here"), FPlot)),
      FMessage(new QMessageBox(this)) {
    setWindowTitle(QStringLiteral("plot3d-view"));
    setAcceptDrops(true);
    // The size of a first start; the settings hold the user's since.
    resize(1100, 750);
    FPlot->setFitToWidget(true);
    FPlot->setKeyboardNavigation(true);
    UseViewerColors(*FPlot);
    // Label decimals from each axis's span, as the renderer's.
    FPlot->setDecPlaceX(-2);
    FPlot->setDecPlaceY(-2);
    FPlot->setDecPlaceZ(-2);
    // Made for data, as the renderer: viridis, the plot's own colour bar, which its exports
    // show too, and each cell by the mean of its corners; row 1 at the front, as other
    // plotting programs draw a matrix; labels that would overlap left out, and the box's front
    // edges behind the surface.
    FPlot->setColorMap(QStringLiteral("viridis"));
    FPlot->setColorBar(QStringLiteral("right"));
    FPlot->setColorCodeAvg(true);
    FPlot->Plot()->SetOrientation("peers");
    FPlot->Plot()->SetOverlappingLabels("left-out");
    FPlot->Plot()->SetFrontEdges("behind");

    // The plot and the panel are made without a parent; this layout and the scroll area below take
    // them into the window, which then owns them.
    auto* Centre = new QWidget;
    auto* Layout = new QHBoxLayout(Centre);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(FPlot, 1);
    setCentralWidget(Centre);
    // Over the empty plot, which it leaves the pointer to.
    FOpenHint->setAlignment(Qt::AlignCenter);
    FOpenHint->setWordWrap(true);
    FOpenHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    FOpenHint->setStyleSheet(QStringLiteral("color: #606060; background: transparent"));
    // The hint lies in no layout, so eventFilter has to fit it to the plot's size; the same filter
    // catches the Home key.
    FPlot->installEventFilter(this);

    auto* Scroll = new QScrollArea;
    Scroll->setWidget(FPanel);
    Scroll->setWidgetResizable(true);
    // saveState and restoreState know a dock by its object name; without one its place would not
    // be kept.
    FDock->setObjectName(QStringLiteral("viewDock"));
    FDock->setWidget(Scroll);
    addDockWidget(Qt::RightDockWidgetArea, FDock);
    // Lets eventFilter tell a width the user drags from one the window's layout imposes.
    FDock->installEventFilter(this);

    statusBar()->addWidget(FCellLabel, 1);
    // A long message must not widen the window.
    FReloadProblem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FReloadProblem->setMinimumWidth(200);
    // A message may hold characters that look like markup; they are shown as they stand.
    FReloadProblem->setTextFormat(Qt::PlainText);
    FReloadProblem->hide();
    // A permanent widget stays in sight while a passing message covers the ordinary ones, such as
    // FCellLabel.
    statusBar()->addPermanentWidget(FReloadProblem, 1);
    FMessage->setIcon(QMessageBox::Warning);
    FMessage->setWindowModality(Qt::WindowModal);

    connect(FPlot, &TPlot3DWidget::pointHovered, this, &TViewerWindow::showPoint);
    connect(&FLoader, &TGridLoader::loaded, this, &TViewerWindow::showGrid);
    connect(&FLoader, &TGridLoader::failed, this, &TViewerWindow::showFailure);
    connect(&FLoader, &TGridLoader::cancelled, this, &TViewerWindow::showCancelled);
    connect(&FLoader, &TGridLoader::progressed, this, &TViewerWindow::showProgress);
    // Notes gather during the read, and showGrid joins them into one status message.
    connect(&FLoader, &TGridLoader::noted, this, [this](const QString& Note) { FNotes << Note; });
    connect(&FRecent, &TRecentFiles::changed, this, &TViewerWindow::rebuildRecentMenu);
    connect(&FWatch, &TFileWatch::due, this, &TViewerWindow::fileChangedOnDisk);

    // The menus come first: restoreSettings checks FAutoReload, which createMenus makes, and a
    // change of the recent list rebuilds FRecentMenu. The fit to the screen comes after the
    // restored geometry, which may stem from a larger screen.
    createMenus();
    restoreSettings();
    fitIntoScreen();
    FPlot->setFocus();
}

// Acts only if the window is wider or higher than the free area, and then limits each dimension by
// itself: with 1920 x 1080 free, a window of 3000 x 800 becomes 1728 x 800.
void TViewerWindow::fitIntoScreen() {
    const QRect Room = screen()->availableGeometry();
    if (width() <= Room.width() && height() <= Room.height()) return;
    // A little less, for the frame a window manager adds.
    resize(size().boundedTo(Room.size() * 0.9));
    // rect() has the new size by now, so the window's middle lands on the middle of the free area.
    move(Room.center() - rect().center());
}

TViewerWindow::~TViewerWindow() = default;

void TViewerWindow::createMenus() {
    QMenu* File = menuBar()->addMenu(tr("&File"));
    File->addAction(tr("&Open..."), QKeySequence::Open, this, &TViewerWindow::openDialog);
    FRecentMenu = File->addMenu(tr("Open &Recent"));
    File->addAction(tr("&Export..."), QKeySequence(tr("Ctrl+E")), this,
                    &TViewerWindow::exportPicture);
    File->addSeparator();
    File->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* Edit = menuBar()->addMenu(tr("&Edit"));
    Edit->addAction(tr("&Copy Image"), QKeySequence::Copy, this, &TViewerWindow::copyImage);

    QMenu* View = menuBar()->addMenu(tr("&View"));
    View->addAction(tr("&Reload"), QKeySequence::Refresh, this, &TViewerWindow::reload);
    FAutoReload = View->addAction(tr("Reload &Automatically"));
    FAutoReload->setCheckable(true);
    // Connected before the settings are restored, so a stored check mark takes the same way as a
    // click.
    connect(FAutoReload, &QAction::toggled, this, &TViewerWindow::setAutoReload);
    View->addAction(FDock->toggleViewAction());

    QMenu* Help = menuBar()->addMenu(tr("&Help"));
    Help->addAction(tr("&Keyboard and Mouse"), this, &TViewerWindow::showKeyboardHelp);
    Help->addAction(tr("&About"), this, &TViewerWindow::showAbout);
    // Sets the submenu's first state, disabled while no recent file is known.
    rebuildRecentMenu();
}

// On a first start the stored values are empty; restoreGeometry and restoreState then change
// nothing, and the constructor's size and dock area stand.
void TViewerWindow::restoreSettings() {
    restoreGeometry(FSettings.value(GeometryKey).toByteArray());
    restoreState(FSettings.value(StateKey).toByteArray());
    FLastFolder = FSettings.value(FolderKey).toString();
    FRecent.load(FSettings);
    FAutoReload->setChecked(FSettings.value(AutoReloadKey, false).toBool());
    FPanel->restoreSettings(FSettings);
}

void TViewerWindow::saveSettings() {
    FSettings.setValue(GeometryKey, saveGeometry());
    FSettings.setValue(StateKey, saveState());
    FSettings.setValue(FolderKey, FLastFolder);
    FSettings.setValue(AutoReloadKey, FAutoReload->isChecked());
    FRecent.save(FSettings);
    FPanel->saveSettings(FSettings);
    // Writes the values out now instead of at some later turn of the event loop.
    FSettings.sync();
}

// True means that the read has begun, not that the file is shown; fileShown or openFailed may tell
// the rest later. A refused call returns before it touches the progress dialog, the flags or the
// notes of the read under way.
bool TViewerWindow::openFile(const QString& Path) {
    if (!FLoader.load(Path)) {
        statusBar()->showMessage(tr("Still reading a file; %1 is not opened").arg(Path), 5000);
        return false;
    }
    // The range from 0 to 0 shows a busy bar, until showProgress knows a percentage and sets the
    // maximum to 100.
    FProgress = new QProgressDialog(tr("Reading %1").arg(QFileInfo(Path).fileName()), tr("Cancel"),
                                    0, 0, this);
    // Not modal: the previous plot stays live while the file is read.
    FProgress->setWindowModality(Qt::NonModal);
    // In milliseconds: a read that is over sooner shows no dialog.
    FProgress->setMinimumDuration(500);
    // Otherwise the dialog would reset and hide itself on reaching 100, before the loader has
    // reported its end.
    FProgress->setAutoReset(false);
    connect(FProgress, &QProgressDialog::canceled, &FLoader, &TGridLoader::cancel);
    // Taken as the user's read by default; fileChangedOnDisk sets the flag again after this call
    // returns.
    FWatchedRead = false;
    FNotes.clear();
    return true;
}

// Being the user's own request, its failure opens a message box, unlike that of an automatic
// reload.
void TViewerWindow::reload() {
    if (!FPath.isEmpty()) openFile(FPath);
}

// Serves callers as well as the action's toggled signal. For a caller with a new value, setChecked
// comes back here through the signal with the states equal, so the call does not go round in
// circles.
void TViewerWindow::setAutoReload(bool On) {
    if (FAutoReload->isChecked() != On) FAutoReload->setChecked(On);
    watchFile();
}

void TViewerWindow::watchFile() {
    // Followed on: changes seen during a read are not forgotten.
    const QString Followed = FAutoReload->isChecked() ? FPath : QString();
    if (Followed != FWatch.path()) FWatch.follow(Followed);
}

void TViewerWindow::fileChangedOnDisk() {
    if (FLoader.busy()) {
        // The loader takes one file at a time; readMissedChanges comes back to this change when
        // the read has ended.
        FReadAgain = true;
        return;
    }
    // A path that names no file for now is read once it does again.
    if (!QFileInfo(FPath).isFile()) return;
    FWatch.reading();
    // Set after openFile, which clears the flag, and only if the read was accepted.
    if (openFile(FPath)) FWatchedRead = true;
}

void TViewerWindow::readMissedChanges() {
    // The flag is cleared before the call, because fileChangedOnDisk may set it anew; clearing it
    // afterwards would lose that change.
    if (std::exchange(FReadAgain, false)) fileChangedOnDisk();
}

// Only an automatic reload over a shown grid can be held back, and only until the file settles.
// With 100 columns and 80 rows shown, a read of 100 by 52 from an unsettled file is put off, while
// 100 by 80 with other values is shown at once.
bool TViewerWindow::looksHalfWritten(const TGridData& Grid) const {
    return FWatchedRead && FGrid && !FWatch.settled() &&
           (Grid.Columns != FGrid->Columns || Grid.Rows != FGrid->Rows);
}

void TViewerWindow::endProgress() {
    // Deleted from the event loop, since the call may stem from a signal of the dialog itself.
    if (FProgress) FProgress->deleteLater();
    // The pointer would clear itself only at the deletion; cleared now, it makes showProgress
    // ignore late reports.
    FProgress = nullptr;
}

void TViewerWindow::showProgress(int Percent) {
    if (!FProgress) return;
    FProgress->setMaximum(100);
    FProgress->setValue(Percent);
}

void TViewerWindow::showGrid(const QString& Path, std::shared_ptr<const TGridData> Grid) {
    endProgress();
    // Leaves before anything is replaced: the old grid, title and messages stay, and neither
    // fileShown nor openFailed is emitted.
    if (Path == FPath && looksHalfWritten(*Grid)) {
        // Read again once the writer is done.
        FWatch.readOnceSettled();
        readMissedChanges();
        return;
    }
    // Asked before FPath is overwritten. A new file starts from the default view, while a reload
    // of the same one keeps the user's view and mesh setting.
    const bool NewFile = Path != FPath;
    FGrid = std::move(Grid);
    FPath = Path;
    // One picture for the lot: a paint of a large grid takes a while.
    TPlot3D& Plot = *FPlot->Plot();
    Plot.SuppressPaint(true);
    if (NewFile) Plot.Reset();
    FCursor.forget();
    applyGrid(*FGrid);
    if (NewFile) {
        FPlot->setFitToWidget(true);
        // Mesh lines on cells smaller than a few pixels would turn the surface their colour.
        FPlot->setMeshVisible(CellsTakeMeshLines(*FGrid, FPlot->width(), FPlot->height()));
    }
    Plot.SuppressPaint(false);

    FOpenHint->hide();
    const QFileInfo Info(Path);
    FLastFolder = Info.absolutePath();
    FRecent.add(Info.absoluteFilePath());
    setWindowFilePath(Path);
    setWindowTitle(QStringLiteral("%1 - plot3d-view").arg(Info.fileName()));
    // The text belongs to a cell of the previous grid.
    FCellLabel->clear();
    FReloadProblem->hide();
    FReloadProblem->clear();
    // Without a time limit this message and the one with notes stay until another replaces them or
    // showPoint clears them; the plain size goes after five seconds.
    if (!HasFiniteValue(*FGrid))
        statusBar()->showMessage(tr("%1 holds no finite value to draw").arg(Info.fileName()));
    else if (!FNotes.isEmpty())
        // Until the pointer shows a cell: a note says how to read the file otherwise.
        statusBar()->showMessage(tr("%1: %2 columns, %3 rows; %4")
                                     .arg(Info.fileName())
                                     .arg(FGrid->Columns)
                                     .arg(FGrid->Rows)
                                     .arg(FNotes.join(QStringLiteral("; "))));
    else
        statusBar()->showMessage(
            tr("%1: %2 columns, %3 rows").arg(Info.fileName()).arg(FGrid->Columns).arg(FGrid->Rows),
            5000);
    // FPath is the new file by now, so the watch moves over to it.
    watchFile();
    // Listeners hear of this file before a missed change can start the next read.
    emit fileShown(Path);
    readMissedChanges();
}

void TViewerWindow::applyGrid(const TGridData& Grid) {
    // A free function, not the slot showGrid, whose name differs only in case.
    ShowGrid(*FPlot->Plot(), Grid);
}

void TViewerWindow::showFailure(const QString& Path, const QString& Message) {
    endProgress();
    // A file under automatic reload may fail again and again while it is written, so that case
    // gets the status bar's label.
    if (FWatchedRead)
        showReloadProblem(Message);
    else
        showMessage(tr("Cannot open %1").arg(QFileInfo(Path).fileName()), Message);
    emit openFailed(Path, Message);
    readMissedChanges();
}

void TViewerWindow::showCancelled(const QString& Path) {
    endProgress();
    statusBar()->showMessage(tr("Reading %1 cancelled").arg(Path), 5000);
    // Listeners learn of a cancelled read as of a failed one.
    emit openFailed(Path, tr("Reading %1 cancelled").arg(Path));
    readMissedChanges();
}

// One box serves for all messages: a second one replaces the first one's text instead of piling
// up. open() returns at once, so callers go on while it is shown.
void TViewerWindow::showMessage(const QString& Title, const QString& Text) {
    FMessage->setWindowTitle(Title);
    FMessage->setText(Text);
    FMessage->open();
}

void TViewerWindow::showReloadProblem(const QString& Text) {
    // The same failure again shows nothing new: a label, not one more message box.
    const QString Shown = tr("Not reloaded: %1").arg(Text);
    FReloadProblem->setText(Shown);
    // The label may be narrower than its text, so the tool tip holds the whole of it.
    FReloadProblem->setToolTip(Shown);
    FReloadProblem->show();
}

void TViewerWindow::showPoint(bool OverPlot, int Column, int Row) {
    // The counts themselves are still valid: in a grid of 10 columns, column 10 is shown and 11
    // clears the label.
    if (!OverPlot || !FGrid || Column > FGrid->Columns || Row > FGrid->Rows) {
        FCellLabel->clear();
        return;
    }
    // A passing message would hide the cell.
    statusBar()->clearMessage();
    FCellLabel->setText(PointText(*FPlot->Plot(), *FGrid, Column, Row));
}

void TViewerWindow::openDialog() {
    const QString Path =
        QFileDialog::getOpenFileName(this, tr("Open data file"), FLastFolder, OpenFilters());
    if (!Path.isEmpty()) openFile(Path);
}

void TViewerWindow::openRecent() {
    // sender() is the chosen action only when a signal calls this slot; on a direct call it is
    // null and nothing opens.
    if (const auto* Action = qobject_cast<QAction*>(sender())) openFile(Action->data().toString());
}

void TViewerWindow::rebuildRecentMenu() {
    FRecentMenu->clear();
    for (const QString& Path : FRecent.files()) {
        QAction* Action =
            FRecentMenu->addAction(QFileInfo(Path).fileName(), this, &TViewerWindow::openRecent);
        // The entry shows the bare file name; openRecent needs the full path kept here.
        Action->setData(Path);
        Action->setToolTip(Path);
    }
    FRecentMenu->setEnabled(!FRecent.files().isEmpty());
}

// Each empty result comes with Refusal filled in, which dropEvent shows as it is.
QString TViewerWindow::droppedFile(const QMimeData& Data, QString& Refusal) {
    const QList<QUrl> Urls = Data.urls();
    if (Urls.size() != 1) {
        Refusal = tr("Drop one data file at a time");
        return {};
    }
    if (!Urls.front().isLocalFile()) {
        Refusal = tr("%1 is not a local file").arg(Urls.front().toString());
        return {};
    }
    const QString Path = Urls.front().toLocalFile();
    // The suffix is what follows the last dot, in lower case: DATA.CSV passes as csv, data.csv.gz
    // is refused as gz.
    if (!DataSuffixes.contains(QFileInfo(Path).suffix().toLower())) {
        Refusal = tr("%1 is not a data file: the viewer reads .csv, .tsv, .txt, .dat, .ssv, "
                     ".npy and .npz files")
                      .arg(QFileInfo(Path).fileName());
        return {};
    }
    return Path;
}

void TViewerWindow::dragEnterEvent(QDragEnterEvent* Event) {
    // Takes anything with URLs, so that an unfit file gets a reason when dropped and not just a
    // refusing pointer.
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TViewerWindow::dropEvent(QDropEvent* Event) {
    QString Refusal;
    const QString Path = droppedFile(*Event->mimeData(), Refusal);
    if (Path.isEmpty()) {
        showMessage(tr("Not opened"), Refusal);
        return;
    }
    Event->acceptProposedAction();
    openFile(Path);
}

void TViewerWindow::closeEvent(QCloseEvent* Event) {
    FLoader.cancel();
    saveSettings();
    QMainWindow::closeEvent(Event);
}

void TViewerWindow::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    update();
    // Recorded only here, so while the window's width is changing, eventFilter finds width()
    // unequal to it and leaves FDockWidth alone.
    FSeenWindowWidth = width();
    // Zero means that no width is known yet.
    if (FDockWidth == 0) FDockWidth = FDock->width();
    // Given back in full only, once there is room: a part would count as the user's choice.
    const int Room = width() - centralWidget()->minimumSizeHint().width();
    if (!FDock->isFloating() && FDock->isVisible() && FDock->width() < FDockWidth &&
        Room >= FDockWidth)
        resizeDocks({FDock}, {FDockWidth}, Qt::Horizontal);
}

bool TViewerWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FPlot && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Home &&
        static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier &&
        FPlot->keyboardNavigation()) {
        showHomeView();
        // The key ends here and does not reach the plot's own handling; Home with a modifier
        // passes on.
        return true;
    }
    // No return here: the plot still needs its resize event.
    if (Watched == FPlot && Event->type() == QEvent::Resize) FOpenHint->resize(FPlot->size());
    // The window's layout resizes the dock as the window's width changes: that is lent, not
    // chosen. A resize with the window's width as the dock last saw it is the user's.
    if (Watched == FDock && Event->type() == QEvent::Resize && width() == FSeenWindowWidth &&
        !FDock->isFloating())
        FDockWidth = FDock->width();
    return QMainWindow::eventFilter(Watched, Event);
}

// Resets as showGrid does for a new file, in one paint, but leaves the mesh setting alone.
void TViewerWindow::showHomeView() {
    TPlot3D& Plot = *FPlot->Plot();
    Plot.SuppressPaint(true);
    Plot.Reset();
    FPlot->setFitToWidget(true);
    Plot.SuppressPaint(false);
}

void TViewerWindow::exportPicture() {
    // Only the last suffix goes: run.v2.csv suggests run.v2.png, and without a file the name is
    // plot.png.
    const QString Base =
        FPath.isEmpty() ? QStringLiteral("plot") : QFileInfo(FPath).completeBaseName();
    // Opened rather than run in a loop of its own, so the window goes on as it waits.
    auto* Dialog =
        new TExportDialog(QDir(FLastFolder).filePath(Base + ".png"), FPlot->size(), this);
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog closes only after a successful export; with an empty name or a failure it stays
    // open, its entries kept for another try.
    connect(Dialog, &TExportDialog::exportRequested, this, [this, Dialog] {
        if (!Dialog->fileName().isEmpty() && exportTo(Dialog->fileName(), Dialog->pictureWidth(),
                                                      Dialog->pictureHeight(), Dialog->scale()))
            Dialog->accept();
    });
    Dialog->open();
}

// Only a qtz::Exception becomes a message; other exceptions pass on to the caller.
bool TViewerWindow::exportTo(const QString& FileName, int Width, int Height, double Scale) {
    try {
        WritePicture(*FPlot->Plot(), {FileName.toStdString(), Width, Height, Scale});
        statusBar()->showMessage(tr("Exported %1").arg(FileName), 5000);
        return true;
    } catch (const qtz::Exception& E) {
        showMessage(tr("Export failed"), QString::fromStdString(E.what()));
        return false;
    }
}

void TViewerWindow::copyImage() {
    // Takes the widget at its present size, whereas an export draws at the size and scale asked
    // for.
    QApplication::clipboard()->setImage(FPlot->grab().toImage());
}

void TViewerWindow::showKeyboardHelp() {
    // The table is written by hand, so a key changed in createMenus or eventFilter has to be
    // changed here too. The call returns once the box is closed.
    QMessageBox::information(
        this, tr("Keyboard and mouse"),
        tr("<table>"
           "<tr><td>Drag</td><td>turn the surface</td></tr>"
           "<tr><td>Wheel, + and -</td><td>zoom</td></tr>"
           "<tr><td>Arrow keys</td><td>turn the surface</td></tr>"
           "<tr><td>Home</td><td>the default view</td></tr>"
           "<tr><td>Pointer over the surface</td><td>the nearest grid point in the status "
           "bar</td></tr>"
           "<tr><td>F5</td><td>read the file again, keeping the view</td></tr>"
           "<tr><td>Drop a file</td><td>open it</td></tr>"
           "</table>"
           "<p>Click the plot first to give it the keyboard and the wheel.</p>"));
}

void TViewerWindow::showAbout() {
    QMessageBox::about(this, tr("About plot3d-view"),
                       tr("<p><b>plot3d-view</b> %1</p><p>Shows the height grid of a data file "
                          "(CSV, TSV, semicolon or blank separated text, .npy, .npz) as a 3D "
                          "surface.</p>")
                           .arg(QString::fromUtf8(qtz::Version())));
}

}  // namespace qtz::view
