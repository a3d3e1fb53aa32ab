// The viewer's main window: the plot of one data file with its colour bar, the side panel of
// the view, the cell under the pointer in the status bar, and the menus.
#pragma once

#include <QDockWidget>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/programs/QTZ_PlotOptions.h"
#include "qtz/widgets/Plot3DWidget.h"
#include "view/CellCursor.h"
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
    // Why the last automatic reload kept the previous data; hidden once a read succeeds.
    QLabel* reloadProblem() const { return FReloadProblem; }
    QMessageBox* messageBox() const { return FMessage; }
    TGridLoader* loader() { return &FLoader; }
    TRecentFiles* recentFiles() { return &FRecent; }
    QAction* autoReloadAction() const { return FAutoReload; }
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

private slots:
    void openDialog();
    void openRecent();
    void showGrid(const QString& Path, std::shared_ptr<const qtz::TGridData> Grid);
    void showFailure(const QString& Path, const QString& Message);
    void showCancelled(const QString& Path);
    void showProgress(int Percent);
    void showCell(bool OverPlot, int Column, int Row);
    void fileChangedOnDisk();
    void exportPicture();
    void copyImage();
    void rebuildRecentMenu();
    void showKeyboardHelp();
    void showAbout();

private:
    void createMenus();
    void restoreSettings();
    void endProgress();
    void showMessage(const QString& Title, const QString& Text);
    void showReloadProblem(const QString& Text);
    // Gives the plot Grid's heights, ranges and colour scale.
    void applyGrid(const TGridData& Grid);
    void watchFile();
    void exportTo(const QString& FileName, int Width, int Height, double Scale);

    QSettings& FSettings;
    TPlot3DWidget* FPlot;
    // Goes before the plot does, taking its handler off the plot.
    TCellCursor FCursor;
    TViewPanel* FPanel;
    QDockWidget* FDock;
    QLabel* FCellLabel;
    QLabel* FReloadProblem;
    QMessageBox* FMessage;
    QMenu* FRecentMenu = nullptr;
    QAction* FAutoReload = nullptr;
    QPointer<QProgressDialog> FProgress;
    TGridLoader FLoader;
    TRecentFiles FRecent;
    QFileSystemWatcher FWatcher;
    // A rewrite comes as several changes; the reload waits for them to settle.
    QTimer FReloadDelay;
    // Whether the read under way follows a change on disk: its failure, likely a file still
    // being written, is noted without a message box.
    bool FWatchedRead = false;
    // The reader's notes on the read under way.
    QStringList FNotes;
    QString FPath;
    QString FLastFolder;
    std::shared_ptr<const TGridData> FGrid;
};

}  // namespace qtz::view
