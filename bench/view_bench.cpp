// plot3d-view opening a 1000 x 1000 float64 .npy: the read off the GUI thread, the plot's
// data and ranges, and the first frame drawn, as a user waits for it after File > Open; and
// the repaint of that grid as the cell cursor follows the pointer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>

#include "view/ViewerWindow.h"

using namespace qtz;

namespace {

constexpr int Size = 1000;

// A .npy file of Size x Size float64 heights, a few hills.
void WriteNpy(const QString& Path) {
    QByteArray Header = "{'descr': '<f8', 'fortran_order': False, 'shape': (1000, 1000), }";
    while ((10 + Header.size() + 1) % 64 != 0) Header += ' ';
    Header += '\n';
    QByteArray Bytes("\x93NUMPY\x01\x00", 8);
    const auto Length = static_cast<uint16_t>(Header.size());
    Bytes.append(static_cast<char>(Length & 0xff)).append(static_cast<char>(Length >> 8));
    Bytes += Header;
    for (int R = 0; R < Size; ++R)
        for (int C = 0; C < Size; ++C) {
            const double V = std::sin(C * 0.013) * std::cos(R * 0.021) + 0.001 * C;
            char Raw[sizeof V];
            std::memcpy(Raw, &V, sizeof V);
            Bytes.append(Raw, sizeof V);
        }
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly)) File.write(Bytes);
}

void BM_ViewerOpensNpyToFirstFrame(benchmark::State& State) {
    QTemporaryDir Folder;
    const QString Files[] = {Folder.filePath("a.npy"), Folder.filePath("b.npy")};
    for (const QString& F : Files) WriteNpy(F);
    QSettings Settings(Folder.filePath("settings.ini"), QSettings::IniFormat);
    view::TViewerWindow Window(Settings);
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window)) {
        State.SkipWithError("the window was not shown");
        return;
    }
    bool Drawn = false;
    QObject::connect(Window.plot(), &TPlot3DWidget::rendered, [&] { Drawn = true; });
    int Next = 0;
    for (auto _ : State) {
        // Another file each time, so that every open is a new file, not a reload.
        Drawn = false;
        Window.openFile(Files[Next++ % 2]);
        if (!QTest::qWaitFor([&] { return Drawn && !Window.loader()->busy(); }, 60000)) {
            State.SkipWithError("no frame within a minute");
            return;
        }
    }
    State.counters["Columns"] = Window.grid()->Columns;
}
BENCHMARK(BM_ViewerOpensNpyToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The repaint as the pointer moves to another cell of that grid with the cell cursor on (1),
// against a repaint of the grid without the cursor (0).
void BM_CellCursorFollowsThePointer(benchmark::State& State) {
    QTemporaryDir Folder;
    const QString File = Folder.filePath("a.npy");
    WriteNpy(File);
    QSettings Settings(Folder.filePath("settings.ini"), QSettings::IniFormat);
    view::TViewerWindow Window(Settings);
    Window.show();
    bool Shown = false;
    QObject::connect(&Window, &view::TViewerWindow::fileShown, [&] { Shown = true; });
    if (!QTest::qWaitForWindowExposed(&Window) || !Window.openFile(File) ||
        !QTest::qWaitFor([&] { return Shown; }, 60000)) {
        State.SkipWithError("the file was not shown");
        return;
    }
    const bool Cursor = State.range(0) == 1;
    Window.cellCursor()->setOn(Cursor);
    int Cell = 0;
    for (auto _ : State) {
        ++Cell;
        if (Cursor)
            Window.cellCursor()->hover(true, 1 + Cell % Size, 1 + Cell / Size % Size);
        else
            Window.plot()->Plot()->Paint();
    }
}
BENCHMARK(BM_CellCursorFollowsThePointer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgName("cursor")
    ->Arg(0)
    ->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
