// The viewer's window: files opened through its one entry point, drops, the status bar, the
// colour bar, reloads, the file watcher, a cancelled read, bad input and the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>

#include "HostTestSupport.h"
#include "qtz/platform/qt/QtConvert.h"
#include "view/ExportDialog.h"
#include "view/ViewerWindow.h"

using namespace qtz;
using namespace qtz::view;

namespace {

// Generous, for a loaded machine; the waits end as soon as their condition holds.
constexpr int Patience = 30000;

// The macro must expand to a string literal, since the slash is joined to it by literal
// concatenation before QStringLiteral sees it.
QString Example(const char* Name) {
    return QStringLiteral(QTZ_EXAMPLE_DATA "/") + Name;
}

// Counts the events of one type that reach Watched.
class TEventCounter : public QObject {
public:
    // Filters the events of Watched for as long as this object lives; Qt drops the filter when
    // either of the two is destroyed. Count belongs to the caller, starts from whatever value it
    // has there and must outlive the counter.
    TEventCounter(QObject* Watched, QEvent::Type Type, int& Count) : FType(Type), FCount(Count) {
        Watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* Event) override {
        // Returning false passes the event on, so counting does not change what Watched does with
        // it.
        if (Event->type() == FType) ++FCount;
        return false;
    }

private:
    QEvent::Type FType;
    // A reference, so a test reads the running total from its own variable without asking the
    // counter.
    int& FCount;
};

// The fixture gives each test a fresh folder, settings kept in that folder and one window on them.
// The helpers drive the window as a user would and wait in the event loop for what follows,
// because files are read in the background and signals arrive only while events are processed.
class Viewer : public testing::Test {
protected:
    // The window is made here and not in its declaration, so that an unusable temporary folder
    // ends the test before a window is built on settings that would live in it.
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Window = std::make_unique<TViewerWindow>(Settings);
    }

    // Writes in place: an existing file of that name is emptied first and then filled, so a second
    // call with the same name plays a program that rewrites its output. The file is closed on
    // return, when File goes out of scope, so a reader started afterwards finds all the bytes.
    QString Write(const QString& Name, const QByteArray& Bytes) {
        const QString Path = Folder.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Bytes);
        return Path;
    }

    // Opens Path through the window's entry point and waits for the outcome.
    bool Open(const QString& Path) {
        // Both flags are captured by reference in the two connections, which is why these must be
        // cut before the function returns; a later signal would otherwise write to variables that
        // are gone.
        bool Shown = false, Failed = false;
        const auto A = QObject::connect(Window.get(), &TViewerWindow::fileShown,
                                        [&](const QString&) { Shown = true; });
        const auto B = QObject::connect(Window.get(), &TViewerWindow::openFailed,
                                        [&](const QString&, const QString&) { Failed = true; });
        // A true result says only that a read was begun. The window returns false while another
        // read is running, as the test of the cancelled read shows.
        EXPECT_TRUE(Window->openFile(Path)) << Path.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown || Failed; }, Patience));
        QObject::disconnect(A);
        QObject::disconnect(B);
        // False stands for a failure and for a wait that ran out; the second has also failed the
        // expectation above.
        return Shown;
    }

    // An ASSERT in a helper returns from the helper alone, so the calling test runs on after a
    // failure here, which is recorded all the same.
    void ShowWindow() {
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // Waits until the plot has painted Grid's picture, so that hit tests find its cells.
    void WaitForPicture() {
        // The matrix of screen positions gets its size from the painted grid, so it tells when a
        // picture of at least the grid's size has been made. With a grid of 21 by 21 the wait ends
        // once it has 21 columns and 21 rows.
        TPlot3D* Plot = Window->plot()->Plot();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Plot->VertexScreenX()->NrOfColumns() >= Window->grid()->Columns &&
                       Plot->VertexScreenX()->NrOfRows() >= Window->grid()->Rows;
            },
            Patience));
        QApplication::processEvents();
    }

    // Sends the move straight to the plot widget, with no button down so that it is no drag. Pos
    // is in the widget's own coordinates, the same that the plot uses for its hit tests.
    void Hover(QPoint Pos) {
        SendMouse(Window->plot(), QEvent::MouseMove, Pos, Qt::NoButton, Qt::NoButton);
    }

    // A std::string, because gtest prints that readably and a failed ASSERT can stream it.
    std::string MessageText() const { return Window->messageBox()->text().toStdString(); }

    // The order of these three members matters: Settings needs the folder's path and the window
    // needs Settings. They are destroyed in reverse, so the window goes while its settings and
    // their folder still exist.
    QTemporaryDir Folder;
    QSettings Settings{Folder.filePath("settings.ini"), QSettings::IniFormat};
    std::unique_ptr<TViewerWindow> Window;
};

// All the files are opened in turn in one window, so each case also checks that the grid, the
// ranges and the current file of the case before it were replaced.
TEST_F(Viewer, OpensEachFormatThroughTheOneEntryPoint) {
    const struct {
        const char* Name;
        QString Path;
        int Columns, Rows;
        // The coordinates of the first and last column and row. A file without headers counts from
        // 1: "1;2;3" over "4;5;6" gives x from 1 to 3 and y from 1 to 2, and the 48 by 32 array
        // gives 1 to 48 and 1 to 32.
        double X1, XLast, Y1, YLast;
        double First;  // the height of column 1, row 1
    } Cases[] = {
        {"CSV with headers", Example("ripple.csv"), 36, 28, -6, 6, -4.5, 4.5, 0},
        {"TSV with headers", Example("saddle.tsv"), 21, 21, 0, 2, -1, 1, 0},
        {"semicolons", Write("s.txt", "1;2;3\n4;5;6\n"), 3, 2, 1, 3, 1, 2, 1},
        {"blanks", Write("b.dat", "# heights\n 7  8\t9\n10 11 12\n"), 3, 2, 1, 3, 1, 2, 7},
        {".npy", Example("peaks.npy"), 48, 32, 1, 48, 1, 32, 0},
    };
    for (const auto& C : Cases) {
        ASSERT_TRUE(Open(C.Path)) << C.Name << ": " << MessageText();
        const TGridData& Grid = *Window->grid();
        const TPlot3D& Plot = *Window->plot()->Plot();
        EXPECT_EQ(Window->currentFile(), C.Path) << C.Name;
        EXPECT_EQ(Grid.Columns, C.Columns) << C.Name;
        EXPECT_EQ(Grid.Rows, C.Rows) << C.Name;
        EXPECT_EQ(Plot.DataGrid()->NrOfColumns(), C.Columns) << C.Name;
        EXPECT_EQ(Plot.DataGrid()->NrOfRows(), C.Rows) << C.Name;
        EXPECT_EQ(Plot.RangeXLow(), C.X1) << C.Name;
        EXPECT_EQ(Plot.RangeXHigh(), C.XLast) << C.Name;
        if (C.Y1 != C.YLast) {
            EXPECT_EQ(Plot.RangeYLow(), C.Y1) << C.Name;
            EXPECT_EQ(Plot.RangeYHigh(), C.YLast) << C.Name;
        }
        // A zero in the table means that the height is not checked for that file, so the blanks
        // case is compared with 7 and the ripple is not compared.
        if (C.First != 0) {
            EXPECT_EQ(Plot.DataGrid()->Element(1, 1), C.First) << C.Name;
        }
        // The list is kept newest first and holds absolute paths, hence the conversion before
        // comparing.
        EXPECT_EQ(Window->recentFiles()->files().front(), QFileInfo(C.Path).absoluteFilePath())
            << C.Name;
    }
}

TEST_F(Viewer, ADropOpensOneDataFileAndRefusesAnythingElse) {
    const QString Data = Write("d.csv", "1,2\n3,4\n");
    // Named first in the drop of two files: had the window opened the first of them, its current
    // file would have changed from Data to this one.
    const QString Other = Write("d2.csv", "5,6\n7,8\n");
    const QString Picture = Write("p.png", "not a grid");
    // Both events are handled inside sendEvent, so Mime may live on the stack; nothing refers to
    // it once the lambda returns. A read started by the drop goes on afterwards, and the caller
    // has to wait for it.
    const auto Drop = [&](const QList<QUrl>& Urls) {
        QMimeData Mime;
        Mime.setUrls(Urls);
        // Qt takes a drop only where the drag entered and was accepted.
        QDragEnterEvent Enter(QPoint(100, 100), Qt::CopyAction, &Mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &Enter);
        QDropEvent Event(QPointF(100, 100), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &Event);
    };
    bool Shown = false;
    QObject::connect(Window.get(), &TViewerWindow::fileShown,
                     [&](const QString&) { Shown = true; });
    Drop({QUrl::fromLocalFile(Data)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown; }, Patience)) << MessageText();
    EXPECT_EQ(Window->currentFile(), Data);

    const struct {
        const char* Name;
        QList<QUrl> Urls;
        QString Message;
    } Refused[] = {
        {"two files",
         {QUrl::fromLocalFile(Other), QUrl::fromLocalFile(Data)},
         "Drop one data file at a time"},
        {"a picture",
         {QUrl::fromLocalFile(Picture)},
         "p.png is not a data file: the viewer reads .csv, .tsv, .txt, .dat, .ssv, .npy and .npz "
         "files"},
        {"a web address",
         {QUrl("https://example.org/d.csv")},
         "https://example.org/d.csv is not a local file"},
    };
    // The address of the grid is compared later, not its contents, so even a reread of the same
    // file would be noticed.
    const TGridData* Before = Window->grid();
    for (const auto& C : Refused) {
        Drop(C.Urls);
        // Gives work that the drop may have queued the chance to run, so that the checks below do
        // not pass merely because nothing has happened yet.
        QApplication::processEvents();
        EXPECT_FALSE(Window->loader()->busy()) << C.Name;
        EXPECT_EQ(Window->messageBox()->text(), C.Message) << C.Name;
        EXPECT_EQ(Window->grid(), Before) << C.Name;
        EXPECT_EQ(Window->currentFile(), Data) << C.Name;
    }
}

TEST_F(Viewer, StatusBarNamesTheCellUnderThePointerInTheAxesFormat) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    WaitForPicture();
    const TPlot3D* Plot = Window->plot()->Plot();
    // Column 3 and row 2 of the saddle (x - 1)^2 - y^2 lie at x 0.2 and y -0.9; each axis
    // spans 2, which its labels show with two decimals.
    Hover(NearVertex(Plot, 3, 2));
    // The height follows from the formula: (0.2 - 1)^2 - (-0.9)^2 is 0.64 - 0.81, which is -0.17.
    EXPECT_EQ(Window->cellLabel()->text().toStdString(),
              "Column 3, row 2   X 0.20   Y -0.90   Z -0.17");
    // Not hidden behind the message that the file was read.
    EXPECT_TRUE(Window->cellLabel()->isVisible());
    // Two pixels from the corner of the widget lies off the surface, so there is no cell to name
    // and the text must go.
    Hover(QPoint(2, 2));
    EXPECT_TRUE(Window->cellLabel()->text().isEmpty());
}

TEST_F(Viewer, StatusBarReadsEveryValueOfAFileAtItsGridPoint) {
    ShowWindow();
    // Whole coordinates, the indices or a header's, read as whole numbers.
    const struct {
        const char* Name;
        QByteArray Text;
        // The expected coordinates by column and by row. They are ints so that the text built from
        // them has no decimals, as the status bar should have none for whole coordinates.
        int X[3], Y[2];
    } Files[] = {
        {"no headers", "1.5,2.5,3.5\n4.5,5.5,6.5\n", {1, 2, 3}, {1, 2}},
        {"whole headers",
         "y\\x,10,20,30\n2000,1.5,2.5,3.5\n2010,4.5,5.5,6.5\n",
         {10, 20, 30},
         {2000, 2010}},
    };
    for (const auto& F : Files) {
        // Both texts go through the same path, so the second is read as a new state of the file
        // already shown. Its header row and column must then take the place of the indices.
        ASSERT_TRUE(Open(Write("six.csv", F.Text))) << F.Name << ": " << MessageText();
        WaitForPicture();
        const TPlot3D* Plot = Window->plot()->Plot();
        for (int Column = 1; Column <= 3; ++Column)
            for (int Row = 1; Row <= 2; ++Row) {
                Hover(NearVertex(Plot, Column, Row));
                // The values in the files run in reading order from 1.5 to 6.5, so 3 * Row +
                // Column - 3 gives the whole part: column 1 of row 1 gives 1, column 3 of row 2
                // gives 6, and the format adds the ".5".
                EXPECT_EQ(Window->cellLabel()->text().toStdString(),
                          QStringLiteral("Column %1, row %2   X %3   Y %4   Z %5.5")
                              .arg(Column)
                              .arg(Row)
                              .arg(F.X[Column - 1])
                              .arg(F.Y[Row - 1])
                              .arg(3 * Row + Column - 3)
                              .toStdString())
                    << F.Name;
            }
        // The mouse moves are made up and the real pointer is elsewhere, so no leave event would
        // come by itself.
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(Window->plot(), &Leave);
        EXPECT_TRUE(Window->cellLabel()->text().isEmpty()) << F.Name << ": the pointer left";
    }
}

// Uses two angles of 0 to look straight down, where mixing up the direction of the rows would show
// as a picture turned upside down.
TEST_F(Viewer, AViewFromAboveShowsRowOneAtTheBottomAndTheReadoutNamesIt) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    WaitForPicture();
    TPlot3D* Plot = Window->plot()->Plot();
    Plot->SetViewAngleX(0);
    Plot->SetViewAngleZ(0);
    // Screen y grows downwards, so the larger y of row 1 means that it is drawn below row 20.
    EXPECT_GT(CellMiddle(Plot, 10, 1).y(), CellMiddle(Plot, 10, 20).y());
    Hover(NearVertex(Plot, 10, 1));
    EXPECT_TRUE(Window->cellLabel()->text().startsWith("Column 10, row 1 "))
        << Window->cellLabel()->text().toStdString();
}

TEST_F(Viewer, CellCursorPaintsTheCellUnderThePointer) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    // Cells 3 and 4 of row 2 drawn wide enough that most of their pixels are their fill's.
    Window->plot()->Plot()->SetOrientation("classic");
    WaitForPicture();
    const QColor Mark(255, 0, 255);  // a colour the saddle's coding does not reach
    // Sets the button's colour and then sends the signal by hand, in place of a user who picks the
    // colour in a dialog.
    Window->panel()->cursorColor()->setColor(Mark);
    emit Window->panel()->cursorColor()->colorPicked(Mark);
    Window->panel()->cellCursor()->setChecked(true);
    TPlot3D* Plot = Window->plot()->Plot();
    // The pixels cell (I, J) painted, and how many of all the plot's pixels show the mark.
    struct TCount {
        int Cell = 0, CellMarked = 0, Marked = 0;
    };
    // Grabs the widget and asks the plot for the cell under every pixel, so the drawn mark is
    // measured against the plot's own hit test. The image's coordinates go to CellAt unchanged,
    // which needs one image pixel for each widget pixel. Called without arguments it counts for
    // cell (3, 2).
    const auto Count = [&](int I = 3, int J = 2) {
        const QImage Picture = Window->plot()->grab().toImage();
        TCount N;
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X) {
                int Column = 0, Row = 0;
                const bool InCell = Plot->CellAt(X, Y, Column, Row) && Column == I && Row == J;
                const bool Marked = Picture.pixelColor(X, Y) == Mark;
                // A bool adds 1 or 0, so Cell counts the pixels of the cell, CellMarked those of
                // them in the mark's colour and Marked the mark's pixels anywhere. Marked equal to
                // CellMarked therefore means that no other cell is painted.
                N.Cell += InCell;
                N.CellMarked += InCell && Marked;
                N.Marked += Marked;
            }
        return N;
    };
    // Connected after the set-up, so the paints that opening, orientation and the cursor's
    // settings caused are not counted. A cursor that made the plot paint again would raise this
    // number.
    int Paints = 0;
    QObject::connect(Window->plot(), &TPlot3DWidget::rendered, [&] { ++Paints; });

    Hover(CellMiddle(Plot, 3, 2));
    const TCount Over = Count();
    // The cell needs some pixels, or the comparison with half of them would say little.
    ASSERT_GT(Over.Cell, 10);
    // The mesh lines round the cell keep their colour.
    EXPECT_GT(Over.CellMarked, Over.Cell / 2);
    EXPECT_EQ(Over.Marked, Over.CellMarked) << "only that cell is marked";
    // The status bar names the cell's corner nearest the pointer.
    int Column = 0, Row = 0;
    // CellAt finds the cell and PointAt the nearest grid point, which are different things: within
    // cell (3, 2) the point may be column 3 or 4 and row 2 or 3. The expected text is therefore
    // asked of the plot and not written out.
    ASSERT_TRUE(Plot->PointAt(CellMiddle(Plot, 3, 2).x(), CellMiddle(Plot, 3, 2).y(), Column, Row));
    const QString Point = QStringLiteral("Column %1, row %2 ").arg(Column).arg(Row);
    EXPECT_TRUE(Window->cellLabel()->text().startsWith(Point));
    // Drawn over the picture the plot keeps, which is not painted again.
    EXPECT_EQ(Paints, 0);
    Hover(CellMiddle(Plot, 4, 2));
    // Two grabs after one move: the first looks at the cell that was left, the second at the one
    // entered, since a mark could be drawn anew without the old one being wiped.
    const TCount Left = Count(3, 2), Next = Count(4, 2);
    EXPECT_EQ(Left.CellMarked, 0) << "the cell left shows as painted";
    EXPECT_GT(Next.CellMarked, Next.Cell / 2);
    EXPECT_EQ(Next.Marked, Next.CellMarked) << "only the new cell is marked";
    EXPECT_EQ(Paints, 0);
    // A picture painted anew shows the cell marked still.
    Hover(CellMiddle(Plot, 3, 2));
    // Paints the plot directly, without a mouse event, so the mark can only come back if the
    // widget puts it over every new picture by itself.
    Plot->Paint();
    EXPECT_EQ(Paints, 1);
    EXPECT_EQ(Count().CellMarked, Over.CellMarked) << "after a paint";

    Hover(QPoint(2, 2));
    EXPECT_EQ(Count().Marked, 0) << "off the surface";
    Hover(CellMiddle(Plot, 3, 2));
    // The mark must be back before it is switched off, otherwise the zero that follows would prove
    // nothing.
    ASSERT_GT(Count().Marked, 0);
    Window->panel()->cellCursor()->setChecked(false);
    EXPECT_EQ(Count().Marked, 0) << "switched off";
    // Switching the mark off leaves the readout alone; the two share the pointer's position but
    // not the switch.
    EXPECT_TRUE(Window->cellLabel()->text().startsWith(Point));
}

// Counts the plot's rendered signal over three opens without resetting it, so the expected totals
// are 1, 2 and 3. An open that painted once for the data and again for a range or layout change
// would push the total too high.
TEST_F(Viewer, AFileOpenedOrReloadedIsDrawnOnce) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("ripple.csv")));
    // Connected after the first file, so neither showing the window nor the first picture counts.
    int Pictures = 0;
    QObject::connect(Window->plot(), &TPlot3DWidget::rendered, [&] { ++Pictures; });
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    EXPECT_EQ(Pictures, 1) << "new file";
    // The same path as the current file, which the window treats as a reload.
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    EXPECT_EQ(Pictures, 2) << "reload";
    // Its labels widen the colour bar, which narrows the plot.
    ASSERT_TRUE(Open(Write("offset.csv", "-123456.25,-123456.5\n-123456.75,-123456.0\n")));
    EXPECT_EQ(Pictures, 3) << "a file with longer labels";
}

TEST_F(Viewer, CopyImagePutsThePlotOnTheClipboard) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("peaks.npy")));
    // Emptied first, so that an image found afterwards can only come from the action.
    QApplication::clipboard()->clear();
    QAction* Copy = nullptr;
    // Finds the action by its label, mnemonic sign included, so a changed label must be changed
    // here as well; the check for null below reports that clearly.
    for (QAction* A : Window->findChildren<QAction*>())
        if (A->text() == "&Copy Image") Copy = A;
    ASSERT_NE(Copy, nullptr);
    Copy->trigger();
    const QImage Image = QApplication::clipboard()->image();
    const QImage Plot = Window->plot()->grab().toImage();
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.size(), Plot.size());
    // QImage's comparison takes the pixel format into account, and a clipboard may hand back
    // another format than the grab has. Converting both leaves only the colours to compare.
    EXPECT_EQ(Image.convertToFormat(QImage::Format_RGB32),
              Plot.convertToFormat(QImage::Format_RGB32));
}

// Runs the dialog through its whole life: accepted for pixel and vector pictures, cancelled,
// refused for a bad name and then accepted after the name is mended. The cell cursor stays on
// throughout to show that it does not get into the exported picture.
TEST_F(Viewer, TheExportDialogsValuesMakeThePicture) {
    ShowWindow();
    // The dialog proposes the data's folder, here the test's own.
    QFile::copy(Example("saddle.tsv"), Folder.filePath("saddle.tsv"));
    ASSERT_TRUE(Open(Folder.filePath("saddle.tsv")));
    QAction* Export = nullptr;
    for (QAction* A : Window->findChildren<QAction*>())
        if (A->text() == "&Export...") Export = A;
    ASSERT_NE(Export, nullptr);
    // Fills the dialog the action opens and presses OK, or Cancel.
    const auto Run = [&](const QString& File, int Width, int Height, double Scale, bool Ok,
                         bool Closes = true) {
        Export->trigger();
        auto* Dialog = Window->findChild<TExportDialog*>();
        // This returns from the lambda alone, which is why the lambda gives no result; the failure
        // still counts for the test.
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->fileName(), QDir(Folder.path()).filePath("saddle.png"))
            << "proposed beside the data";
        // The fields are found by their object names, so these strings must agree with the names
        // the dialog gives them. A renamed field would make findChild return null here.
        Dialog->findChild<QLineEdit*>("fileName")->setText(File);
        Dialog->findChild<QSpinBox*>("width")->setValue(Width);
        Dialog->findChild<QSpinBox*>("height")->setValue(Height);
        Dialog->findChild<QDoubleSpinBox*>("scale")->setValue(Scale);
        Dialog->findChild<QDialogButtonBox*>()
            ->button(Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
        // An export that is expected to fail passes false for Closes, since its dialog then stays
        // open and waiting for it to go would run out.
        if (Closes) {
            // Waits until the dialog is no longer a child of the window, not just hidden.
            // Otherwise the next run could find the old dialog in place of the new one.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->findChild<TExportDialog*>(); }));
        }
    };
    // The cell cursor shows on the screen only.
    const QColor Mark(255, 0, 255);
    Window->cellCursor()->setColor(Mark);
    Window->cellCursor()->setOn(true);
    WaitForPicture();
    Hover(CellMiddle(Window->plot()->Plot(), 3, 2));
    const auto Marked = [&](const QImage& Picture) {
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X)
                if (Picture.pixelColor(X, Y) == Mark) return true;
        return false;
    };
    // First makes sure that the mark is on the screen; without that, its absence from the exported
    // file would mean nothing.
    ASSERT_TRUE(Marked(Window->plot()->grab().toImage()));
    const struct {
        const char* Name;
        int Width, Height;
        double Scale;
        // Width and height times the scale: 300 by 200 at 1.5 gives 450 by 300, and 120 by 90 at 2
        // gives 240 by 180.
        QSize Pixels;
    } Pictures[] = {
        {"p.png", 300, 200, 1.5, {450, 300}},
        {"p.jpg", 120, 90, 2, {240, 180}},
    };
    for (const auto& P : Pictures) {
        const QString File = Folder.filePath(P.Name);
        Run(File, P.Width, P.Height, P.Scale, true);
        EXPECT_EQ(QImage(File).size(), P.Pixels) << P.Name;
    }
    // Looked for in the PNG, which is stored without loss; a JPEG might change the mark's exact
    // colour and hide it from an exact comparison.
    EXPECT_FALSE(Marked(QImage(Folder.filePath("p.png"))));
    EXPECT_TRUE(Marked(Window->plot()->grab().toImage())) << "still on the screen";
    Run(Folder.filePath("v.svg"), 320, 240, 2, true);
    QFile Svg(Folder.filePath("v.svg"));
    ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
    // A vector picture carries its size as text: 320 by 240 at scale 2 is 640 by 480.
    EXPECT_TRUE(Svg.readAll().contains(R"(width="640px" height="480px")"));

    Run(Folder.filePath("not.png"), 300, 200, 1, false);
    EXPECT_FALSE(QFile::exists(Folder.filePath("not.png"))) << "cancelled";
    // The ending names no picture format, so the export fails, and the last argument keeps the
    // lambda from waiting for the dialog to close.
    Run(Folder.filePath("p.xyz"), 310, 210, 1.5, true, false);
    EXPECT_TRUE(MessageText().find("p.xyz") != std::string::npos) << MessageText();
    EXPECT_FALSE(QFile::exists(Folder.filePath("p.xyz")));
    // The dialog stays with the values given, for the user to mend.
    QApplication::processEvents();
    auto* Failed = Window->findChild<TExportDialog*>();
    ASSERT_NE(Failed, nullptr);
    EXPECT_TRUE(Failed->isVisible());
    EXPECT_EQ(Failed->fileName(), Folder.filePath("p.xyz"));
    // The values differ from those of the earlier runs, so they cannot be left over from one of
    // these.
    EXPECT_EQ(Failed->pictureWidth(), 310);
    EXPECT_EQ(Failed->pictureHeight(), 210);
    EXPECT_EQ(Failed->scale(), 1.5);
    Window->messageBox()->close();
    Failed->findChild<QLineEdit*>("fileName")->setText(Folder.filePath("mended.png"));
    Failed->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->findChild<TExportDialog*>(); }));
    // Only the name was changed, so the size still comes from the values kept in the dialog: 310
    // times 1.5 is 465 and 210 times 1.5 is 315.
    EXPECT_EQ(QImage(Folder.filePath("mended.png")).size(), QSize(465, 315));
}

// Whether Picture holds a pixel within 12 of Want in every channel in its columns From..To.
bool HoldsNear(const QImage& Picture, int From, int To, const QColor& Want) {
    // To itself is left out, so passing the picture's width as To is right. The search ends at the
    // first match, and an empty range of columns gives false.
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = From; X < To; ++X) {
            const QColor Got = Picture.pixelColor(X, Y);
            // Each channel has its own tolerance: for (0, 200, 0) the pixel (12, 188, 5) is near
            // enough and (13, 200, 0) is not. The room is needed because a bar drawn in steps or
            // smoothed seldom holds the exact colour.
            if (std::abs(Got.red() - Want.red()) <= 12 &&
                std::abs(Got.green() - Want.green()) <= 12 &&
                std::abs(Got.blue() - Want.blue()) <= 12)
                return true;
        }
    return false;
}

// The viewer shows the plot's own colour bar, whose colours follow the plot's colouring, on
// the screen and in an export alike.
TEST_F(Viewer, TheColourBarIsThePlotsOnScreenAndInTheExport) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("peaks.npy")));
    TPlot3DWidget* Widget = Window->plot();
    EXPECT_EQ(Widget->colorBar(), QString("right"));
    EXPECT_EQ(Widget->colorMap(), QString("viridis"));
    const struct {
        const char* Name;
        // Run just before the case is checked. The first case does nothing and so tests the
        // colouring that the window starts with, which the two checks above pin down.
        std::function<void()> Colour;
    } Codings[] = {
        {"viridis", [] {}},
        {"three colours",
         [&] {
             // The named map is dropped before the mode and its three colours are set, so that
             // these decide the colouring.
             Widget->setColorMap(QString());
             Widget->setColorCodingMode(TPlot3DWidget::ccmThreeColors);
             Widget->setColorLow(QColor(0, 0, 255));
             Widget->setColorMid(QColor(0, 200, 0));
             Widget->setColorHigh(QColor(255, 0, 0));
         }},
    };
    for (const auto& C : Codings) {
        SCOPED_TRACE(C.Name);
        C.Colour();
        QApplication::processEvents();
        const TPlot3D& Plot = *Widget->Plot();
        // Read after the colouring was changed, so that the colours wanted below are worked out
        // from the scale now in force.
        const double Low = Plot.ColorScaleLow(), High = Plot.ColorScaleHigh();
        const QString File = Folder.filePath(QString(C.Name) + ".png");
        // Through File > Export, as users export.
        for (QAction* A : Window->findChildren<QAction*>())
            if (A->text() == "&Export...") A->trigger();
        auto* Dialog = Window->findChild<TExportDialog*>();
        ASSERT_NE(Dialog, nullptr);
        Dialog->findChild<QLineEdit*>("fileName")->setText(File);
        Dialog->findChild<QSpinBox*>("width")->setValue(640);
        Dialog->findChild<QSpinBox*>("height")->setValue(480);
        Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->findChild<TExportDialog*>(); }));
        // The screen and the file are taken from the same state of the plot, so one set of wanted
        // colours serves for both.
        const QImage Screen = Widget->grab().toImage(), Exported(File);
        ASSERT_FALSE(Exported.isNull());
        for (const QImage* Picture : {&Screen, &Exported})
            for (double Share : {0.02, 0.5, 0.98}) {
                // The shares run from just above the low end to just below the high end, which
                // keeps clear of the bar's frame. On a scale from 0 to 100 they stand for the
                // values 2, 50 and 98.
                const QColor Want = ToQColor(Plot.ValueToColor(Low + Share * (High - Low)));
                // At the right, beside the chart.
                const int W = Picture->width();
                // Only the right quarter is searched, so that the surface's own colours in the
                // middle do not count for the bar; in a picture 640 wide these are the columns 480
                // to 639.
                EXPECT_TRUE(HoldsNear(*Picture, W - W / 4, W, Want)) << Share;
            }
    }
}

// The chart keeps clear of the colour bar: the cube is fitted to the part the bar leaves.
TEST_F(Viewer, TheCubeFitsBesideTheColourBar) {
    ShowWindow();
    // Narrow, so that the width sets the fit.
    Window->dock()->hide();
    Window->resize(600, 900);
    ASSERT_TRUE(Open(Example("ripple.csv")));
    TPlot3DWidget* Widget = Window->plot();
    const TPlot3D& Plot = *Widget->Plot();
    Widget->setColorBar(QString());
    // The fit without a bar is the yardstick for the bars at the sides.
    const double Without = Widget->magnification();
    // With no bar the chart has the whole client area; with one it must have less, as the loop
    // checks.
    EXPECT_EQ(Plot.ChartArea(), Plot.ClientRect());
    for (const char* Side : {"right", "left", "bottom"}) {
        SCOPED_TRACE(Side);
        Widget->setColorBar(Side);
        QApplication::processEvents();
        const TRect Area = Plot.ChartArea();
        EXPECT_NE(Area, Plot.ClientRect());
        // A bar at the side takes width, which sets the fit in this tall window, so the cube must
        // shrink. A bar at the bottom takes height, of which there is plenty, so nothing is asked
        // of the magnification there.
        if (std::string(Side) != "bottom") {
            EXPECT_LT(Widget->magnification(), Without);
        }
        // The cube has eight corners, numbered 0 to 7, and if all of them project into the area
        // the whole cube does. Right and Bottom are the first positions outside, hence the strict
        // comparisons there.
        for (int Corner = 0; Corner < 8; ++Corner) {
            const TPoint P = Plot.ProjectCorner(Corner);
            EXPECT_TRUE(P.X >= Area.Left && P.X < Area.Right && P.Y >= Area.Top &&
                        P.Y < Area.Bottom)
                << Corner;
        }
    }
}

// Mesh lines stay on cells of a few pixels and more, and go on finer ones.
TEST_F(Viewer, ANewFileHasMeshLinesWhereItsCellsAreWideEnough) {
    ShowWindow();
    std::string Fine;
    // Builds 300 lines of 300 ones. The comma goes before every value but the first of a line, so
    // no line ends in an empty field.
    for (int Row = 0; Row < 300; ++Row) {
        for (int Column = 0; Column < 300; ++Column) Fine += Column ? ",1" : "1";
        Fine += "\n";
    }
    ASSERT_TRUE(Open(Write("fine.csv", QByteArray::fromStdString(Fine))));
    EXPECT_FALSE(Window->plot()->meshVisible());
    // The same window then gets 3 by 3 values, which shows that the mesh is decided anew for a new
    // file and does not stay off.
    ASSERT_TRUE(Open(Write("coarse.csv", "1,2,3\n4,5,6\n7,8,9\n")));
    EXPECT_TRUE(Window->plot()->meshVisible());
}

// The changes are applied one after another to the same window, so each starts from what the one
// before left. The order is part of the test: the dock is hidden when it already stands on the
// left.
TEST_F(Viewer, ThePlotFillsTheWindowWhateverTheWindowAndDockDo) {
    ASSERT_TRUE(Open(Example("ripple.csv")));
    ShowWindow();
    const struct {
        const char* Name;
        std::function<void(TViewerWindow&)> Change;
    } Cases[] = {
        {"at start", [](TViewerWindow&) {}},
        {"wider window", [](TViewerWindow& W) { W.resize(1600, 900); }},
        {"narrower window", [](TViewerWindow& W) { W.resize(820, 560); }},
        {"wider dock", [](TViewerWindow& W) { W.resizeDocks({W.dock()}, {450}, Qt::Horizontal); }},
        {"narrower dock",
         [](TViewerWindow& W) { W.resizeDocks({W.dock()}, {260}, Qt::Horizontal); }},
        {"dock on the left",
         [](TViewerWindow& W) { W.addDockWidget(Qt::LeftDockWidgetArea, W.dock()); }},
        {"dock closed", [](TViewerWindow& W) { W.dock()->hide(); }},
    };
    TPlot3DWidget* Widget = Window->plot();
    const TPlot3D& Plot = *Widget->Plot();
    for (const auto& C : Cases) {
        C.Change(*Window);
        // Resizes and dock changes take effect through layout events, which must have run before
        // the sizes are read.
        QApplication::processEvents();
        const QWidget* Central = Window->centralWidget();
        const QRect Area = Widget->geometry();
        // The position is checked with the size: the plot starts at the central widget's corner
        // and leaves no margin on any side.
        EXPECT_EQ(Area, QRect(0, 0, Central->width(), Central->height())) << C.Name;
        // The plot itself follows, draws at that size and keeps its surface in the middle.
        EXPECT_EQ(Plot.Width(), Area.width()) << C.Name;
        EXPECT_EQ(Plot.Height(), Area.height()) << C.Name;
        const TBitmap& Surface = *Plot.Surface();
        // The surface is measured in device pixels, and dividing by its scale gives widget units:
        // 1200 pixels at scale 2 are 600 units. Rounding takes up the fractions that an uneven
        // scale leaves.
        EXPECT_EQ(qRound(Surface.Width() / Surface.Scale()), Area.width()) << C.Name;
        EXPECT_EQ(qRound(Surface.Height() / Surface.Scale()), Area.height()) << C.Name;
        // Integer division, as for the plot's own centre: a width of 601 gives 300.
        EXPECT_EQ(Plot.CentX(), Area.width() / 2) << C.Name;
        EXPECT_EQ(Plot.CentY(), Area.height() / 2) << C.Name;
    }
}

TEST_F(Viewer, ReloadKeepsTheViewAndAnotherFileStartsFresh) {
    const QString Path = Write("r.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Path));
    TPlot3DWidget* Plot = Window->plot();
    Window->panel()->viewAngleX()->setValue(30);
    Window->panel()->viewAngleZ()->setValue(200);
    Window->panel()->magnification()->setValue(0.5);
    // Chosen by the stored value and not by position, so the order of the entries in the list may
    // change.
    Window->panel()->meshKind()->setCurrentIndex(
        Window->panel()->meshKind()->findData(TPlot3DWidget::mkGrid));
    // Shows that the panel's value has reached the plot; without it, the check after the reload
    // might compare with a view that was never set.
    ASSERT_EQ(Plot->viewAngleX(), 30);
    // One more row and column and a greater maximum than before, so a reload can be told from the
    // old data by the column count and by the top of the height range.
    Write("r.csv", "1,2,3\n4,5,6\n7,8,9\n");
    bool Shown = false;
    QObject::connect(Window.get(), &TViewerWindow::fileShown,
                     [&](const QString&) { Shown = true; });
    Window->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown; }, Patience));
    EXPECT_EQ(Window->grid()->Columns, 3);
    // The data's range follows the new file although the view stays: only what the user set is
    // kept.
    EXPECT_EQ(Plot->Plot()->RangeZHigh(), 9);
    EXPECT_EQ(Plot->viewAngleX(), 30);
    EXPECT_EQ(Plot->viewAngleZ(), 200);
    EXPECT_EQ(Plot->magnification(), 0.5);
    EXPECT_EQ(Plot->meshKind(), TPlot3DWidget::mkGrid);

    // A different path starts with the default angles 66 and 135, and the panel has to show them
    // too, not just the plot.
    ASSERT_TRUE(Open(Write("other.csv", "1,2\n3,4\n")));
    EXPECT_EQ(Plot->viewAngleX(), 66);
    EXPECT_EQ(Plot->viewAngleZ(), 135);
    EXPECT_EQ(Window->panel()->viewAngleX()->value(), 66);
}

TEST_F(Viewer, AutomaticReloadFollowsRewritesOfTheFile) {
    const QString Path = Write("w.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Path));
    Window->setAutoReload(true);
    ASSERT_TRUE(Window->autoReloadAction()->isChecked());
    int Shown = 0;
    QObject::connect(Window.get(), &TViewerWindow::fileShown, [&](const QString&) { ++Shown; });

    // A writer that replaces the file by a rename, then one that writes it in place.
    QSaveFile Replaced(Path);
    ASSERT_TRUE(Replaced.open(QIODevice::WriteOnly));
    Replaced.write("1,2,3\n4,5,6\n");
    ASSERT_TRUE(Replaced.commit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->grid()->Columns == 3; }, Patience));
    // Written in place right after the rename, so this reload comes only if the new file is being
    // watched.
    Write("w.csv", "1,2,3,4\n5,6,7,8\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->grid()->Columns == 4; }, Patience));
    // At least two and not exactly two, because writing in place first empties the file and may be
    // noticed in more than one step.
    EXPECT_GE(Shown, 2);
    EXPECT_EQ(Window->plot()->Plot()->DataGrid()->NrOfColumns(), 4);
}

TEST_F(Viewer, AHalfWrittenFileIsNotedOnceAndTheNextGoodRewriteLoads) {
    const QString Path = Write("h.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Path));
    Window->setAutoReload(true);
    const TGridData* Before = Window->grid();
    int Failures = 0;
    QObject::connect(Window.get(), &TViewerWindow::openFailed,
                     [&](const QString&, const QString&) { ++Failures; });
    int Boxes = 0;
    // Counts how often the message box appears. Its text would not tell, since a box may be filled
    // without being shown and may be shown twice with the same text.
    TEventCounter Shows(Window->messageBox(), QEvent::Show, Boxes);
    // In place and by a rename, as writers do; each rewrite waits for its reload.
    const auto Rewrite = [&](const QByteArray& Bytes, bool Rename) {
        if (Rename) {
            QSaveFile File(Path);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write(Bytes);
            ASSERT_TRUE(File.commit());
        } else {
            Write("h.csv", Bytes);
        }
    };
    // A rewrite may be seen in several steps, each a failed reload.
    const auto WaitForFailure = [&] {
        // Taken when the wait begins and not when the file is written. Nothing runs the event loop
        // between the two, so a failure caused by the rewrite is delivered inside the wait and is
        // counted.
        const int Seen = Failures;
        return QTest::qWaitFor([&] { return Failures > Seen; }, Patience);
    };
    for (int I = 1; I <= 3; ++I) {
        // The second row stops after its first comma, as if the writer were still at work. The
        // second round goes by a rename and the other two in place, so both ways of writing meet
        // the failure.
        Rewrite("1,2,3\n4,", I == 2);
        ASSERT_TRUE(WaitForFailure()) << I;
    }
    // A reload that nobody asked for must not interrupt with a box; the note in the window carries
    // the message and the last good data stay.
    EXPECT_EQ(Boxes, 0);
    EXPECT_FALSE(Window->reloadProblem()->isHidden());
    const QString Problem = Window->reloadProblem()->text();
    EXPECT_TRUE(Problem.contains(Path)) << Problem.toStdString();
    EXPECT_EQ(Window->grid(), Before);
    EXPECT_EQ(Window->plot()->Plot()->DataGrid()->NrOfColumns(), 2);

    // Another failure replaces the note.
    Rewrite("1,2,3\n4,x", false);
    ASSERT_TRUE(WaitForFailure());
    EXPECT_NE(Window->reloadProblem()->text(), Problem);
    // The note must give the reason of the latest failure: now it is the text "x" where a number
    // belongs, not the row that broke off.
    EXPECT_TRUE(Window->reloadProblem()->text().contains("\"x\""));

    Rewrite("1,2,3\n4,5,6\n", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->grid()->Columns == 3; }, Patience));
    // A good read clears the note, so it never speaks of a state that is over.
    EXPECT_TRUE(Window->reloadProblem()->isHidden());
    EXPECT_EQ(Boxes, 0);
    // A read the user asks for still says why it failed.
    Write("h.csv", "1,2,3\n4,x");
    EXPECT_FALSE(Open(Path));
    EXPECT_EQ(Boxes, 1);
}

// Holds a read open after it has taken the old contents and changes the file meanwhile. If the
// window dropped changes that arrive while it is busy, it would stay on the old two columns for
// good.
TEST_F(Viewer, AChangeDuringAReadIsReadAfterIt) {
    const QString Path = Write("c.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Path));
    Window->setAutoReload(true);
    // The next read takes the file as it is and then waits until it has changed.
    std::atomic<bool> Release = false;
    bool First = true;
    Window->loader()->setReader([&](const std::string& File, const TGridTextOptions& Options) {
        // The file is read before the wait, so the held read is sure to return the old two
        // columns. Waiting first would let it pick up the change by itself and the test would
        // prove nothing.
        TGridData Grid = ReadGridFile(File, Options);
        // Only the first call waits; exchange returns the old value and sets false in one step.
        // The wait also ends on a stop request, so closing the window does not hang on a read that
        // was never released.
        if (std::exchange(First, false))
            while (!Release && !Options.Stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Grid;
    });
    Window->reload();
    ASSERT_TRUE(Window->loader()->busy());
    // A second watcher on the same file, independent of the window's. Its signal shows that the
    // system has reported the change while the read is still held.
    QFileSystemWatcher Seen({Path});
    bool Changed = false;
    QObject::connect(&Seen, &QFileSystemWatcher::fileChanged, [&] { Changed = true; });
    Write("c.csv", "1,2,3\n4,5,6\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changed; }, Patience));
    // The window's own short settling delay runs out while the read is held; were it later on
    // a loaded machine, the change would still be read, only by the ordinary path.
    QTest::qWait(400);
    Release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->grid()->Columns == 3; }, Patience));
}

// Rewrites Path in two parts every Period until stopped; Part(N) gives the parts of the N-th
// rewrite and the time between them. Writes in place, as a program that writes as it goes
// does.
class TWriter {
public:
    // What one rewrite consists of: First is written and flushed, Gap passes, then Second
    // completes the file.
    struct TRewrite {
        QByteArray First, Second;
        std::chrono::milliseconds Gap;
    };
    // The thread starts as soon as its member is built. Path, Part and Period are captured by
    // copy, because the constructor's parameters are gone long before the thread ends, while the
    // two flags are reached through this.
    TWriter(QString Path, std::function<TRewrite(int)> Part, std::chrono::milliseconds Period)
        : FThread([=, this] {
              for (int N = 1; !FStop; ++N) {
                  const auto Start = std::chrono::steady_clock::now();
                  const auto [First, Second, Gap] = Part(N);
                  QFile File(Path);
                  // A file that cannot be opened ends the thread for good; written() then stays at
                  // the last complete rewrite.
                  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
                  File.write(First);
                  // Pushes the first part out of the buffer, so that a reader really finds the
                  // half-written file during the gap.
                  File.flush();
                  std::this_thread::sleep_for(Gap);
                  File.write(Second);
                  File.close();
                  // Set after the file is closed, so written() names a rewrite that is complete on
                  // disk. The file may already be in the next one.
                  FWritten = N;
                  // The period counts from the start of the rewrite and includes the gap: with 30
                  // ms of gap in 100 ms about 70 ms of rest remain. A rewrite that takes longer
                  // than the period is followed by the next one at once.
                  std::this_thread::sleep_until(Start + Period);
              }
          }) {}
    // A std::thread destroyed while it can still be joined ends the program, so the writer is
    // stopped here if the test has not done so.
    ~TWriter() { stop(); }
    // The flag is looked at between rewrites only, so the thread finishes the one under way and
    // the file is left whole. After the return nothing writes any more. A second call does no
    // harm, as joinable() is false by then.
    void stop() {
        FStop = true;
        if (FThread.joinable()) FThread.join();
    }
    int written() const { return FWritten; }

private:
    std::atomic<bool> FStop = false;
    std::atomic<int> FWritten = 0;
    // Declared last, so that the two atomics above are initialised before the thread that uses
    // them starts.
    std::thread FThread;
};

TEST_F(Viewer, AFileRewrittenWithoutRestIsStillReloadedEverySoOften) {
    using namespace std::chrono_literals;
    const QString Path = Write("busy.csv", "0,0\n0,0\n");
    ASSERT_TRUE(Open(Path));
    Window->fileWatch()->setTimes(100ms, 400ms);
    Window->setAutoReload(true);
    // Shorter rests than the settle time: a reload that waited for rest would never come.
    std::vector<double> Shown;
    // Keeps the first value of each grid shown. The writer puts the number of the rewrite there,
    // so the list tells which rewrites the window has shown and in which order.
    QObject::connect(Window.get(), &TViewerWindow::fileShown,
                     [&](const QString&) { Shown.push_back(Window->grid()->At(1, 1)); });
    TWriter Writer(
        Path,
        [](int N) {
            // The seventh rewrite, for example, writes "7,1" and "2," at first and "7" after the
            // gap, so that its number stands at the start and at the end of the file.
            return TWriter::TRewrite{QByteArray::number(N) + ",1\n2,", QByteArray::number(N) + "\n",
                                     30ms};
        },
        100ms);
    QTest::qWait(1500);
    // Copied before the writer stops, so that the reload which comes when the file is at rest is
    // not counted as one made during the writing.
    const std::vector<double> WhileWriting = Shown;
    const int Written = Writer.written();
    Writer.stop();
    ASSERT_GE(WhileWriting.size(), 2u) << "after " << Written << " rewrites";
    // Sorted values mean that no reload went back to an older rewrite; the same one may be shown
    // twice.
    EXPECT_TRUE(std::is_sorted(WhileWriting.begin(), WhileWriting.end()));
    // The file opened at first holds 0 and the rewrites count from 1, so a value above 0 comes
    // from the writer.
    EXPECT_GT(WhileWriting.front(), 0);
    // At rest, the last rewrite shows.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Window->grid()->At(1, 1) == Writer.written(); }, Patience));
}

TEST_F(Viewer, AFileWrittenInPartsShowsAPartOnlyOnceItRests) {
    using namespace std::chrono_literals;
    // The first part ends at a line break, which makes a grid of its own: 3 rows of 6.
    const QByteArray Half = "1,2\n3,4\n5,6\n", Rest = "7,8\n9,10\n11,12\n";
    const QString Path = Write("parts.csv", Half + Rest);
    ASSERT_TRUE(Open(Path));
    // The first time, 200 ms, is longer than the longest gap of 80 ms used below, so a half
    // standing in a gap does not count as a file at rest.
    Window->fileWatch()->setTimes(200ms, 250ms);
    Window->setAutoReload(true);
    std::vector<int> Rows;
    // Records the rows of every grid shown: 6 for the whole file, 3 if a half got through.
    QObject::connect(Window.get(), &TViewerWindow::fileShown,
                     [&](const QString&) { Rows.push_back(Window->grid()->Rows); });
    {
        // The half stands for 10 to 80 ms, so that reads find it now and then.
        TWriter Writer(
            Path,
            [&](int N) {
                // Spreads the gaps without chance, so that a run can be repeated: N of 1, 2 and 3
                // gives 47, 13 and 50 ms. The remainder lies between 0 and 70, which makes 10 to
                // 80 ms in all.
                return TWriter::TRewrite{Half, Rest, std::chrono::milliseconds(10 + N * 37 % 71)};
            },
            100ms);
        // The writer lives in this block alone; its destructor joins the thread, so the file is no
        // longer touched when the checks below run.
        QTest::qWait(2000);
    }
    // Needed beside the next check, which an empty list would pass with 0 equal to 0.
    EXPECT_FALSE(Rows.empty()) << "reloaded while written";
    // Every recorded count has to be 6. The signed size is used because std::count returns a
    // signed number.
    EXPECT_EQ(std::count(Rows.begin(), Rows.end(), 6), std::ssize(Rows)) << "no half shown";
    // A writer that stops half-way leaves the half, which shows once the file rests.
    Write("parts.csv", Half);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->grid()->Rows == 3; }, Patience));
}

TEST_F(Viewer, AFileDeletedRenamedOverOrReplacedByAFolderIsFollowedOnceItIsBack) {
    using namespace std::chrono_literals;
    const QString Path = Write("back.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Path));
    Window->fileWatch()->setTimes(50ms, 200ms);
    Window->setAutoReload(true);
    // A file of Columns columns, written in place.
    int Columns = 2;
    // Gives two equal lines with one column more than the last text and counts Columns up to
    // match: the first call returns "1,2,3" twice and leaves Columns at 3. A new width each time
    // tells the latest contents from all the earlier ones.
    const auto Next = [&] {
        QByteArray Line = "1";
        for (int C = 2; C <= Columns + 1; ++C) Line += "," + QByteArray::number(C);
        ++Columns;
        return Line + "\n" + Line + "\n";
    };
    const auto Shows = [&] {
        // The number of columns last written; the window must come to show just that, so Shows
        // belongs after a call of Next.
        const int Want = Columns;
        return QTest::qWaitFor([&] { return Window->grid()->Columns == Want; }, Patience);
    };
    const struct {
        const char* Name;
        std::function<void()> Replace;
    } Cases[] = {
        {"deleted and written again",
         [&] {
             ASSERT_TRUE(QFile::remove(Path));
             // Waits well beyond the 50 ms set above while running the event loop, so the window
             // can notice that the file is missing before it comes back.
             QTest::qWait(150);
             Write("back.csv", Next());
         }},
        {"renamed over",
         [&] {
             // Written in the same folder, because a rename replaces a file in one step only
             // within one file system.
             const QString Other = Write("other.tmp", Next());
             ASSERT_EQ(std::rename(Other.toLocal8Bit().constData(), Path.toLocal8Bit().constData()),
                       0);
         }},
        {"a folder for a while",
         [&] {
             ASSERT_TRUE(QFile::remove(Path));
             // A folder now stands under the file's name, so the path exists but cannot be read as
             // a grid. It is left empty, as rmdir needs.
             ASSERT_TRUE(QDir().mkdir(Path));
             QTest::qWait(150);
             ASSERT_TRUE(QDir().rmdir(Path));
             Write("back.csv", Next());
         }},
    };
    for (const auto& C : Cases) {
        C.Replace();
        EXPECT_TRUE(Shows()) << C.Name;
        // And the file itself is watched again.
        Write("back.csv", Next());
        EXPECT_TRUE(Shows()) << C.Name << ", then written in place";
    }
    // The failures on the way may have been noted, but the good reads after them must have cleared
    // the note.
    EXPECT_TRUE(Window->reloadProblem()->isHidden());
}

TEST_F(Viewer, CancellingASlowReadKeepsThePreviousDataAndTheWindowLive) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    WaitForPicture();
    const TGridData* Before = Window->grid();
    // A read that reports a little progress and then waits to be stopped.
    Window->loader()->setReader([](const std::string& Path, const TGridTextOptions& Options) {
        // Reports a tenth done, as a real read would before it slows down.
        Options.OnProgress(0.1);
        // A limit of two minutes, so that a stop request that never comes fails the test rather
        // than hanging it.
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!Options.Stop.stop_requested() && std::chrono::steady_clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        throw EGridReadCancelled(Path);
        // Not reached after the throw, but it gives the lambda the return type TGridData; with the
        // throw alone the type would be void and the lambda would not fit the loader.
        return TGridData{};
    });
    QString Failure;
    QObject::connect(Window.get(), &TViewerWindow::openFailed,
                     [&](const QString&, const QString& Message) { Failure = Message; });
    // The contents do not matter, since the replaced reader does not look at the file.
    ASSERT_TRUE(Window->openFile(Write("slow.csv", "1,2\n")));
    // One read at a time: a second file is refused while the first is being read, and its name
    // must not turn up as the current file later.
    EXPECT_FALSE(Window->openFile(Example("ripple.csv")));

    QProgressDialog* Progress = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up again at each try, because the dialog need not exist yet when the read
            // begins.
            Progress = Window->findChild<QProgressDialog*>();
            return Progress && Progress->isVisible();
        },
        Patience));
    // The previous plot still answers the pointer.
    Hover(NearVertex(Window->plot()->Plot(), 3, 2));
    EXPECT_TRUE(Window->cellLabel()->text().startsWith("Column 3, row 2"));

    QPushButton* Cancel = Progress->findChild<QPushButton*>();
    ASSERT_NE(Cancel, nullptr);
    Cancel->click();
    // The cancellation reaches the window as a failed open, so it is awaited through the same
    // signal as any other failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Failure.isEmpty(); }, Patience));
    EXPECT_EQ(Failure, "Reading " + Folder.filePath("slow.csv") + " cancelled");
    EXPECT_EQ(Window->grid(), Before);
    EXPECT_EQ(Window->currentFile(), Example("saddle.tsv"));
    EXPECT_EQ(Window->plot()->Plot()->DataGrid()->NrOfColumns(), 21);
    // The dialog has to be gone and not just hidden, so that a later read does not find a stale
    // one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->findChild<QProgressDialog*>(); }, Patience));
}

TEST_F(Viewer, BadInputKeepsThePreviousDataWithTheRenderersMessage) {
    const QString Good = Write("good.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Good));
    // Remembered so that each failure can be checked against the same object: a failed read must
    // not replace the grid, not even with an equal one.
    const TGridData* Before = Window->grid();
    // The fault is in the second line, where "abc" starts at the third character after "3,", hence
    // the ":2:3:" in the message.
    const QString Malformed = Write("bad.csv", "1,2\n3,abc\n");
    const QString Empty = Write("empty.csv", "");
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. The eight bytes are the signature and version of a .npy file, which then breaks off
    // before its header.
    const QString Short = Write("short.npy", QByteArray("\x93NUMPY\x01\x00", 8));
    const QString Gone = Folder.filePath("gone.csv");
    const QString Locked = Write("locked.csv", "1,2\n");
    // Takes away every permission, the owner's too, so that opening fails although the file
    // exists.
    QFile::setPermissions(Locked, QFileDevice::Permissions());
    struct TCase {
        const char* Name;
        QString Path;
        QString Message;  // empty where the reader's own words are not spelled out here
    };
    std::vector<TCase> Cases = {
        {"malformed", Malformed, Malformed + ":2:3: expected a number, found \"abc\""},
        {"empty", Empty, Empty + ": expected a grid of numbers, found an empty file"},
        {"cut short", Short, ""},
        {"vanished", Gone, "Cannot open \"" + Gone + "\": No such file or directory"},
        {"a directory", Folder.path(), "Cannot read \"" + Folder.path() + "\": it is a directory"},
    };
    // Whoever may read everything reads the locked file too.
    if (::geteuid() != 0)
        Cases.push_back(
            {"unreadable", Locked, "Cannot open \"" + Locked + "\": Permission denied"});
    for (const TCase& C : Cases) {
        EXPECT_FALSE(Open(C.Path)) << C.Name;
        const QString Shown = Window->messageBox()->text();
        if (!C.Message.isEmpty()) {
            EXPECT_EQ(Shown, C.Message) << C.Name;
        }
        // Checked for all the cases, so that the one without a spelled-out message still has to
        // name its file.
        EXPECT_TRUE(Shown.contains(C.Path)) << C.Name << ": " << Shown.toStdString();
        EXPECT_EQ(Window->grid(), Before) << C.Name;
        EXPECT_EQ(Window->currentFile(), Good) << C.Name;
        EXPECT_EQ(Window->plot()->Plot()->DataGrid()->NrOfColumns(), 2) << C.Name;
#ifdef QTZ_RENDER_PROGRAM
        QProcess Render;
        // Gives the same path to the command-line program, whose complaint must be the viewer's
        // text with the program's name in front and a line break behind. Built only where the
        // build names that program.
        Render.start(QTZ_RENDER_PROGRAM, {C.Path, "-o", Folder.filePath("out.png")});
        ASSERT_TRUE(Render.waitForFinished(Patience)) << C.Name;
        EXPECT_EQ(QString::fromUtf8(Render.readAllStandardError()),
                  "plot3d-render: " + Shown + "\n")
            << C.Name;
#endif
    }
}

// The options of the command line, as main gives them to the loader, and the reader's notes.
TEST_F(Viewer, ReadingOptionsReachEveryReadAndTheReadersNotesShow) {
    // The first row, 0 1 2, could be column numbers or data. Without an option it is taken as
    // data, which gives 3 rows and a note in the status bar.
    const QString Numbers = Write("numbers.csv", "0,1,2\n5,6,7\n8,9,1\n");
    ASSERT_TRUE(Open(Numbers)) << MessageText();
    EXPECT_EQ(Window->grid()->Rows, 3);
    EXPECT_EQ(Window->statusBar()->currentMessage(),
              "numbers.csv: 3 columns, 3 rows; " + Numbers +
                  ":1: the first row holds the column numbers 0 to 2 and is read as data; "
                  "--headers row reads it as X coordinates");
    const QString Archive = QStringLiteral(QTZ_IO_DATA "/two.npz");
    // An archive with more than one array is refused rather than read by a guess; the message
    // lists the names to choose from.
    EXPECT_FALSE(Open(Archive));
    EXPECT_EQ(MessageText(),
              Archive.toStdString() +
                  ": expected one array, found 2: x, y; --array NAME reads one of them");

    TGridTextOptions Text;
    Text.Headers = TGridHeaders::Row;
    Text.ArrayName = "y";
    // Set once on the loader and then in force for the reads that follow, for text and archives
    // alike. The second argument is the limit in bytes.
    Window->loader()->setReadOptions(Text, 1024);
    ASSERT_TRUE(Open(Numbers)) << MessageText();
    // With the first row as headers one row fewer is left, its numbers become the x coordinates,
    // and the note is gone because nothing is in doubt.
    EXPECT_EQ(Window->grid()->Rows, 2);
    EXPECT_EQ(Window->grid()->X, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(Window->statusBar()->currentMessage(), "numbers.csv: 3 columns, 2 rows");
    ASSERT_TRUE(Open(Archive)) << MessageText();
    EXPECT_EQ(Window->grid()->At(3, 2), -6);

    // The line of 1020 digits, ",2" with its line break and the second line of four bytes make
    // 1020 + 3 + 4 = 1027 bytes, three more than the limit of 1024.
    const QString Long = Write("long.csv", QByteArray(1020, '1') + ",2\n3,4\n");
    EXPECT_FALSE(Open(Long));
    const QString Refusal =
        Long + ": expected at most 1 KiB of input, found 1027 bytes; --max-input SIZE reads more";
    EXPECT_EQ(Window->messageBox()->text(), Refusal);
#ifdef QTZ_RENDER_PROGRAM
    QProcess Render;
    // The same limit as above, written as the program's option takes it: 1K is 1024 bytes.
    Render.start(QTZ_RENDER_PROGRAM, {Long, "--max-input", "1K", "-o", Folder.filePath("o.png")});
    ASSERT_TRUE(Render.waitForFinished(Patience));
    EXPECT_EQ(QString::fromUtf8(Render.readAllStandardError()), "plot3d-render: " + Refusal + "\n");
#endif

    QMimeData Mime;
    // The file is not created, so droppedFile has to judge by the name alone, and it must know the
    // ending in capitals as well.
    Mime.setUrls({QUrl::fromLocalFile(Folder.filePath("arrays.NPZ"))});
    QString Refused;
    EXPECT_EQ(TViewerWindow::droppedFile(Mime, Refused), Folder.filePath("arrays.NPZ"))
        << Refused.toStdString();
}

TEST_F(Viewer, DegenerateGridsGiveAPictureOrAMessage) {
    ShowWindow();
    // A grid that would draw nothing is refused with the reader's message; one with a finite
    // cell among infinities is drawn.
    const struct {
        const char* Name;
        QByteArray Text;
        const char* Refusal;  // after the path; empty for a grid that is drawn
    } Cases[] = {
        {"one row", "1,2,3,4\n",
         ": expected at least 2 columns and 2 rows to draw a surface, found 4 columns and 1 row"},
        {"one column", "1\n2\n3\n",
         ": expected at least 2 columns and 2 rows to draw a surface, found 1 column and 3 rows"},
        {"one value", "5\n",
         ": expected at least 2 columns and 2 rows to draw a surface, found 1 column and 1 row"},
        {"all NaN", "nan,nan\nnan,nan\n",
         ": expected a finite value to draw, found 2 columns and 2 rows of holes and infinities "
         "only"},
        {"infinities", "1,inf\n-inf,2\n", ""},
    };
    int Index = 0;
    for (const auto& C : Cases) {
        const QString Path = Write(QStringLiteral("g%1.csv").arg(Index++), C.Text);
        // Looks at the first character: an empty text marks the grid that is drawn, and the others
        // go on to the next case after their message was checked.
        if (*C.Refusal) {
            EXPECT_FALSE(Open(Path)) << C.Name;
            EXPECT_EQ(MessageText(), Path.toStdString() + C.Refusal) << C.Name;
            continue;
        }
        ASSERT_TRUE(Open(Path)) << C.Name << ": " << MessageText();
        const TPlot3D& Plot = *Window->plot()->Plot();
        EXPECT_FALSE(Window->grab().isNull()) << C.Name;
        // Moves the pointer in twenty steps down the diagonal, over the surface and beside it, so
        // that the readout meets the cells with infinite corners as well.
        for (int Step = 0; Step < 20; ++Step)
            Hover(
                QPoint(Window->plot()->width() * Step / 20, Window->plot()->height() * Step / 20));
        // The grid holds 1, 2 and two infinities. The ranges must come from the finite values,
        // since an infinite limit would leave nothing to scale by.
        EXPECT_TRUE(std::isfinite(Plot.RangeZLow()) && std::isfinite(Plot.RangeZHigh())) << C.Name;
        // The scale must have some width, because placing a value on it divides by the difference.
        EXPECT_LT(Plot.ColorScaleLow(), Plot.ColorScaleHigh()) << C.Name;
        EXPECT_FALSE(Window->statusBar()->currentMessage().contains("holds no finite value"))
            << C.Name;
    }
}

TEST_F(Viewer, SettingsComeBackInTheNextWindow) {
    const QString Path = Write("s.csv", "1,2\n3,4\n");
    ASSERT_TRUE(Open(Path));
    ShowWindow();
    // Within the test screen, which the window keeps to.
    Window->resize(760, 560);
    Window->addDockWidget(Qt::LeftDockWidgetArea, Window->dock());
    Window->setAutoReload(true);
    Window->panel()->meshKind()->setCurrentIndex(
        Window->panel()->meshKind()->findData(TPlot3DWidget::mkGrid));
    // Lets the resize and the move of the dock settle, so that the size remembered here is the one
    // the window saves.
    QApplication::processEvents();
    const QSize Size = Window->size();
    Window->close();
    // The old window is destroyed before the next is built, so whatever the next one knows has
    // come through Settings.
    Window.reset();

    TViewerWindow Next(Settings);
    Next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Next));
    EXPECT_EQ(Next.size(), Size);
    EXPECT_EQ(Next.dockWidgetArea(Next.dock()), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(Next.autoReloadAction()->isChecked());
    EXPECT_EQ(Next.plot()->meshKind(), TPlot3DWidget::mkGrid) << "the panel's";
    EXPECT_EQ(Next.lastFolder(), QFileInfo(Path).absolutePath());
    // Compared with the whole list, which also shows that the file is in it once and nothing else
    // is.
    EXPECT_EQ(Next.recentFiles()->files(), QStringList{QFileInfo(Path).absoluteFilePath()});
}

TEST_F(Viewer, HomeGivesTheViewTheFileOpenedWith) {
    ShowWindow();
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    TPlot3DWidget* Plot = Window->plot();
    const double Opened = Plot->magnification();
    // If the fitted magnification were 1, a Home key that went to a plain default could not be
    // told from one that returns to the fit.
    ASSERT_NE(Opened, 1) << "fitted to the window";
    // Moves both the magnification and an angle away from their first values, so the key has
    // something to undo.
    Window->panel()->magnification()->setValue(0.5);
    Window->panel()->viewAngleX()->setValue(30);
    QTest::keyClick(Plot, Qt::Key_Home);
    EXPECT_EQ(Plot->magnification(), Opened);
    EXPECT_EQ(Plot->viewAngleX(), 66);
    EXPECT_EQ(Plot->viewAngleZ(), 135);
    // The panel follows a little later than the plot and shows three decimals: 0.73456 on the plot
    // is 0.735 in the box. The expected value is rounded the same way before it is compared.
    EXPECT_TRUE(ProcessUntil([&] {
        return Window->panel()->magnification()->value() == std::round(Opened * 1000) / 1000;
    }));
}

TEST_F(Viewer, TheDockGetsItsWidthBackOnceTheWindowIsWideAgain) {
    ShowWindow();
    Window->resize(1100, 750);
    QApplication::processEvents();
    // As the user drags the dock's edge.
    Window->resizeDocks({Window->dock()}, {420}, Qt::Horizontal);
    QApplication::processEvents();
    // Takes the width that the layout really gave, which need not be exactly the 420 asked for,
    // and comes back to it at the end.
    const int Width = Window->dock()->width();
    ASSERT_GT(Width, 400);
    // The first size is too narrow for the dock, which squeezes it; the last is the size the
    // window had when the dock was set. The step between them checks that a half-way width is not
    // kept as the user's choice.
    for (const QSize Size : {QSize(300, 200), QSize(700, 500), QSize(1100, 750)}) {
        Window->resize(Size);
        QApplication::processEvents();
    }
    EXPECT_EQ(Window->dock()->width(), Width);
}

TEST_F(Viewer, TheWindowOpensWithinTheScreen) {
    Window->resize(4000, 3000);
    // Saved by hand, as the window has not been shown or closed, so that Settings holds a size
    // larger than the test's screen.
    Window->saveSettings();
    Window.reset();
    // A file that does not exist yet, so the window starts without any stored values.
    QSettings None(Folder.filePath("none.ini"), QSettings::IniFormat);
    const struct {
        const char* Name;
        QSettings* From;
    } Cases[] = {{"first start", &None}, {"a size kept from a larger screen", &Settings}};
    for (const auto& C : Cases) {
        TViewerWindow Opened(*C.From);
        Opened.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Opened));
        // Uses the frame's geometry and not the contents', so that the title bar and the borders
        // must be on the screen too, and the available area, which leaves out panels of the
        // desktop.
        EXPECT_TRUE(Opened.screen()->availableGeometry().contains(Opened.frameGeometry()))
            << C.Name;
    }
}

TEST_F(Viewer, TheEmptyWindowSaysHowToOpenAFile) {
    ShowWindow();
    EXPECT_TRUE(Window->openHint()->isVisible());
    EXPECT_TRUE(Window->openHint()->text().contains("File > Open"));
    // The hint covers the whole plot and not just a part of it, which is why it has to go once a
    // file is shown.
    EXPECT_EQ(Window->openHint()->size(), Window->plot()->size());
    ASSERT_TRUE(Open(Example("saddle.tsv")));
    EXPECT_FALSE(Window->openHint()->isVisible());
}

TEST(RecentFiles, KeepsTheLastTenNewestFirstOnceEach) {
    TRecentFiles Recent;
    // Twelve names go in and ten stay, so f1 and f2 drop off and the list runs from f12 down to
    // f3.
    for (int I = 1; I <= 12; ++I) Recent.add(QStringLiteral("f%1.csv").arg(I));
    // A name already in the list moves to the front and is not entered twice, so the list keeps
    // its ten names and none drops off at the end.
    Recent.add("f5.csv");
    const QStringList Want = {"f5.csv", "f12.csv", "f11.csv", "f10.csv", "f9.csv",
                              "f8.csv", "f7.csv",  "f6.csv",  "f4.csv",  "f3.csv"};
    EXPECT_EQ(Recent.files(), Want);
    Recent.remove("f12.csv");
    // Removing leaves a gap that is not refilled: names dropped earlier, such as f2, do not come
    // back.
    EXPECT_EQ(Recent.files().size(), 9);
    EXPECT_FALSE(Recent.files().contains("f12.csv"));
}

}  // namespace
