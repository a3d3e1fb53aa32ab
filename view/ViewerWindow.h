// The viewer's main window: the plot of one data file with its colour bar, the side panel of
// the view, the grid point nearest the pointer in the status bar, and the menus.
#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <memory>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/programs/QTZ_PlotOptions.h"
#include "qtz/widgets/Plot3DWidget.h"
#include "view/CellCursor.h"
#include "view/FileWatch.h"
#include "view/GridLoader.h"
#include "view/RecentFiles.h"
#include "view/ViewPanel.h"

class QMimeData;

namespace qtz::view {

class TViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    // Geometry, dock state, last folder, recent files and auto-reload come from Settings and
    // go back there as the window closes.
    explicit TViewerWindow(QSettings& Settings, QWidget* Parent = nullptr);
    ~TViewerWindow() override;

    // Reads Path off the GUI thread and shows it, keeping the view when it is the file shown:
    // the way of the command line, File > Open, Open Recent, a drop and a reload. False while
    // another file is being read.
    bool openFile(const QString& Path);
    // The path of a single data file in Data, else empty with the reason in Refusal.
    static QString droppedFile(const QMimeData& Data, QString& Refusal);

    const QString& currentFile() const { return FPath; }
    const TGridData* grid() const { return FGrid.get(); }
    TPlot3DWidget* plot() const { return FPlot; }
    TCellCursor* cellCursor() { return &FCursor; }
    TViewPanel* panel() const { return FPanel; }
    QDockWidget* dock() const { return FDock; }
    QLabel* cellLabel() const { return FCellLabel; }
    // Says how to open a file while none is shown.
    QLabel* openHint() const { return FOpenHint; }
    // Why the last automatic reload kept the previous data; hidden once a read succeeds.
    QLabel* reloadProblem() const { return FReloadProblem; }
    QMessageBox* messageBox() const { return FMessage; }
    TGridLoader* loader() { return &FLoader; }
    TRecentFiles* recentFiles() { return &FRecent; }
    QAction* autoReloadAction() const { return FAutoReload; }
    TFileWatch* fileWatch() { return &FWatch; }
    const QString& lastFolder() const { return FLastFolder; }

    void saveSettings();

public slots:
    void reload();
    void setAutoReload(bool On);

signals:
    // Path is read and shown.
    void fileShown(const QString& Path);
    // Path was not shown, for the reason Message; the previous data stays.
    void openFailed(const QString& Path, const QString& Message);

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // Gives the dock back the width the window took from it.
    void resizeEvent(QResizeEvent* Event) override;
    // Home on the plot, the hint's size, the dock's width the user chose.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private slots:
    void openDialog();
    void openRecent();
    void showGrid(const QString& Path, std::shared_ptr<const qtz::TGridData> Grid);
    void showFailure(const QString& Path, const QString& Message);
    void showCancelled(const QString& Path);
    void showProgress(int Percent);
    // The grid point nearest the pointer, with its coordinates and height.
    void showPoint(bool OverPlot, int Column, int Row);
    void fileChangedOnDisk();
    void exportPicture();
    void copyImage();
    void rebuildRecentMenu();
    void showKeyboardHelp();
    void showAbout();

private:
    void createMenus();
    void restoreSettings();
    // Within the screen's free area, however large the window was made or kept.
    void fitIntoScreen();
    void endProgress();
    void showMessage(const QString& Title, const QString& Text);
    void showReloadProblem(const QString& Text);
    // Gives the plot Grid's heights, ranges and colour scale.
    void applyGrid(const TGridData& Grid);
    void watchFile();
    // The default view, at the magnification that fits the window, as a file opens with.
    void showHomeView();
    // A read that followed a change is done; the changes it missed are read now.
    void readMissedChanges();
    // Whether Grid, read while the file was still changing, is likely a part of it: its shape
    // is not the one shown.
    bool looksHalfWritten(const TGridData& Grid) const;
    // Writes the picture, or says why it cannot: false.
    bool exportTo(const QString& FileName, int Width, int Height, double Scale);

    QSettings& FSettings;
    TPlot3DWidget* FPlot;
    // Draws on the plot's surface: made after the plot, gone before it.
    TCellCursor FCursor;
    TViewPanel* FPanel;
    QDockWidget* FDock;
    QLabel* FCellLabel;
    QLabel* FReloadProblem;
    QLabel* FOpenHint;
    QMessageBox* FMessage;
    QMenu* FRecentMenu = nullptr;
    QAction* FAutoReload = nullptr;
    QPointer<QProgressDialog> FProgress;
    TGridLoader FLoader;
    TRecentFiles FRecent;
    TFileWatch FWatch;
    // Whether the read under way follows a change on disk: its failure, likely a file still
    // being written, is noted without a message box.
    bool FWatchedRead = false;
    // The file changed again while it was being read.
    bool FReadAgain = false;
    // The reader's notes on the read under way.
    QStringList FNotes;
    QString FPath;
    QString FLastFolder;
    std::shared_ptr<const TGridData> FGrid;
    // The dock's width as the user last had it, which a narrow window only lends; and the
    // window's width the dock last saw.
    int FDockWidth = 0;
    int FSeenWindowWidth = 0;
};

}  // namespace qtz::view
