// The plot on the sample window's settings with the sample surface resampled to N x N: one full
// paint, with and without a per-cell handler (one that recolours a column and a row of cells,
// as the window's cell cursor does); a paint with and without its pick record; the recording
// without drawing; the geometric hit test and the pick lookup alone; one rotating drag step
// (drag, repaint and the cell under the pointer); a grid handed to the plot element by
// element and all at once; a paint with its cells shaded by a light beside a plain one; a
// paint of a figure, with a colour bar and titles, against the plain one on the same map; and a
// paint with ten contour levels on the surface, or on it and the floor, beside a plain one. The
// counters report heap allocations per iteration and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/io/QTZ_GridFile.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

std::atomic<long> Allocations{0};

struct SamplePlot {
    TPlot3D Plot{nullptr};
    SamplePlot(int N, bool WithCellHandler) {
        ApplySampleSettings(Plot);
        FillSampleSurface(Plot, N);
        if (WithCellHandler)
            Plot.OnBeforeRenderPolygon = [N](TObject*, TCanvas*&, bool&, int CellX, int CellY,
                                             TQuad, TColor& Color) {
                if (CellX == N / 2 || CellY == N / 3) Color = clBlue;
            };
        Plot.Paint();
    }
};

// Makes the plot's surface look like measured data: noise of up to 5% of its height span either
// way on every height, the Z range and the colour scale fitted to the heights as plot3d-render
// and plot3d-view fit them.
void MakeRealLooking(TPlot3D& Plot) {
    TMatrix& Heights = *Plot.DataGrid();
    TGridData Grid;
    Grid.Columns = Heights.NrOfColumns();
    Grid.Rows = Heights.NrOfRows();
    for (int R = 1; R <= Grid.Rows; ++R)
        for (int C = 1; C <= Grid.Columns; ++C) Grid.Values.push_back(Heights.Element(C, R));
    const TGridRange Smooth = HeightRange(Grid);
    const double Noise = 0.05 * (Smooth.High - Smooth.Low);
    std::mt19937_64 Random(20270104);
    std::uniform_real_distribution<double> Share(-1, 1);
    for (double& Value : Grid.Values) Value += Noise * Share(Random);
    FillMatrix(Grid, Heights);
    const TGridRange Z = HeightRange(Grid);
    Plot.SetRangeZ(Z.Low, Z.High);
    Plot.SetColorScale(Z.Low, Z.High);
}

void Report(benchmark::State& State, long AllocationsBefore) {
    State.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(Allocations - AllocationsBefore), benchmark::Counter::kAvgIterations);
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    State.counters["peak_MB"] = static_cast<double>(Usage.ru_maxrss) / 1024;
}

// Arguments: the grid size, and 1 for a per-cell handler.
void BM_Paint(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), State.range(1) != 0);
    const long Before = Allocations;
    for (auto _ : State) Sample.Plot.Paint();
    Report(State, Before);
}

// Arguments: the grid size, and 1 for cells shaded by a light. Run the two in turn, several
// times over, to compare them.
void BM_PaintShading(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    Sample.Plot.SetShading(State.range(1) != 0);
    const long Before = Allocations;
    for (auto _ : State) Sample.Plot.Paint();
    Report(State, Before);
}

// Arguments: the grid size, and 1 for the real-looking surface, 0 for the smooth one.
void BM_PaintData(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    if (State.range(1) != 0) MakeRealLooking(Sample.Plot);
    Sample.Plot.Paint();
    const long Before = Allocations;
    for (auto _ : State) Sample.Plot.Paint();
    Report(State, Before);
}

// Arguments: the grid size, and 1 for a colour bar and the four titles, all on viridis.
void BM_PaintFigure(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    TPlot3D& Plot = Sample.Plot;
    Plot.SetColorMap("viridis");
    if (State.range(1) != 0) {
        Plot.SetColorBar("right");
        Plot.SetColorBarTitle("Height (m)");
        Plot.SetTitle("A surface of a million cells");
        Plot.SetTitleX("East (km)");
        Plot.SetTitleY("North (km)");
        Plot.SetTitleZ("Height (m)");
    }
    const long Before = Allocations;
    for (auto _ : State) Plot.Paint();
    Report(State, Before);
}

// Arguments: the grid size, and where ten contour levels go: 0 nowhere, 1 on the surface, 2 on
// the surface and the floor. Run them in turn, several times over, to compare them.
void BM_PaintContours(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    TPlot3D& Plot = Sample.Plot;
    if (State.range(1) != 0) {
        Plot.SetContours("10");
        Plot.SetContoursOn(State.range(1) == 2 ? "both" : "surface");
    }
    const long Before = Allocations;
    for (auto _ : State) Plot.Paint();
    Report(State, Before);
}

// An N x N grid handed to a plot whose painting is held back, as a program fills it from a
// file: element by element, each SetElement telling the plot, or with SetElements at once.
void BM_FillDataGrid(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    std::vector<double> Values(size_t(N) * size_t(N));
    for (size_t I = 0; I < Values.size(); ++I) Values[I] = double(I % 977) / 97;
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    TMatrix& Grid = *Plot.DataGrid();
    const long Before = Allocations;
    for (auto _ : State) {
        if (State.range(1) != 0) {
            Grid.SetElements(N, N, Values);
            continue;
        }
        Grid.Resize(N, N);
        const double* Value = Values.data();
        for (int C = 1; C <= N; ++C)
            for (int R = 1; R <= N; ++R) Grid.SetElement(C, R, *Value++);
    }
    Report(State, Before);
}

// The surface's bookkeeping alone: a rendering without a canvas projects and records every
// vertex, numbers the draw order and colours every cell, but draws nothing.
void BM_RecordSurface(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), State.range(1) != 0);
    const long Before = Allocations;
    for (auto _ : State) Sample.Plot.RenderChart(nullptr);
    Report(State, Before);
}

// A paint with its pick record (1), as Paint does it, or without one (0): the plot drawn into
// the off-screen bitmap with no pick buffer attached, then presented. The difference is the
// cost of recording which cell painted each pixel.
void BM_PaintPick(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    TBitmap* Bitmap = Sample.Plot.OffscreenBitmap();
    const bool Pick = State.range(1) != 0;
    const long Before = Allocations;
    for (auto _ : State) {
        if (Pick) {
            Sample.Plot.Paint();
        } else {
            Bitmap->Device()->SetPickBuffer(nullptr);
            Sample.Plot.DrawPlot(Bitmap->Canvas());
            Sample.Plot.PresentSurface();
        }
    }
    Report(State, Before);
}

// The cell under the pointer, looked up in the last paint's record, at points over the surface
// and beside it.
void BM_CellAt(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    int CellX = 0, CellY = 0, Step = 0;
    const long Before = Allocations;
    for (auto _ : State) {
        benchmark::DoNotOptimize(
            Sample.Plot.CellAt(300 + Step % 97, 200 + Step % 89, CellX, CellY));
        benchmark::DoNotOptimize(CellX);
        ++Step;
    }
    Report(State, Before);
}

void BM_HitTest(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    int CellX = 0, CellY = 0;
    const long Before = Allocations;
    for (auto _ : State) {
        benchmark::DoNotOptimize(Sample.Plot.HitTest(350, 330, CellX, CellY));
        benchmark::DoNotOptimize(CellX);
    }
    Report(State, Before);
}

void BM_RotateDragStep(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), State.range(1) != 0);
    int Reports = 0;
    Sample.Plot.OnMouseMoveOverPlot = [&](TObject*, bool, TShiftState, int, int) { ++Reports; };
    TWMMouseMove Free{350, 300, 0};
    Sample.Plot.WMMouseMove(Free);
    int Step = 0;
    const long Before = Allocations;
    for (auto _ : State) {
        // Back and forth over a small stretch, so every step turns the view.
        TWMMouseMove Drag{static_cast<int16_t>(340 + Step % 20),
                          static_cast<int16_t>(300 - Step % 7), MK_LBUTTON};
        Sample.Plot.WMMouseMove(Drag);
        ++Step;
    }
    Report(State, Before);
    benchmark::DoNotOptimize(Reports);
}

// Arguments: the grid size of the real-looking surface, and the most cells drawn while the
// view moves (0: every step exact; 250000 as the widget and the viewer set it). A drag step
// with its repaint; settling paints the exact picture once, as BM_PaintData does.
void BM_DragData(benchmark::State& State) {
    SamplePlot Sample(static_cast<int>(State.range(0)), false);
    MakeRealLooking(Sample.Plot);
    Sample.Plot.SetCoarseWhileMoving(static_cast<int>(State.range(1)));
    TWMMouseMove Free{350, 300, 0};
    Sample.Plot.WMMouseMove(Free);
    int Step = 0;
    const long Before = Allocations;
    for (auto _ : State) {
        TWMMouseMove Drag{static_cast<int16_t>(340 + Step % 20),
                          static_cast<int16_t>(300 - Step % 7), MK_LBUTTON};
        Sample.Plot.WMMouseMove(Drag);
        ++Step;
    }
    Report(State, Before);
}

BENCHMARK(BM_Paint)
    ->ArgsProduct({{40, 300, 1000, 2000}, {0, 1}})
    ->ArgNames({"N", "handler"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintShading)
    ->ArgsProduct({{1000}, {0, 1}})
    ->ArgNames({"N", "shaded"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PaintFigure)
    ->ArgsProduct({{1000}, {0, 1}})
    ->ArgNames({"N", "figure"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PaintData)
    ->ArgsProduct({{300, 1000, 2000, 4000}, {0, 1}})
    ->ArgNames({"N", "real"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PaintContours)
    ->ArgsProduct({{1000}, {0, 1, 2}})
    ->ArgNames({"N", "contours"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RecordSurface)
    ->ArgsProduct({{40, 300, 1000}, {0, 1}})
    ->ArgNames({"N", "handler"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillDataGrid)
    ->ArgsProduct({{1000}, {0, 1}})
    ->ArgNames({"N", "bulk"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest)->Arg(40)->Arg(300)->Arg(1000)->ArgName("N")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateDragStep)
    ->ArgsProduct({{40, 300, 1000}, {0, 1}})
    ->ArgNames({"N", "handler"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragData)
    ->ArgsProduct({{1000, 4000}, {0, 250000}})
    ->ArgNames({"N", "coarse"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPick)
    ->ArgsProduct({{40, 300, 1000}, {0, 1}})
    ->ArgNames({"N", "pick"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellAt)->Arg(40)->Arg(300)->Arg(1000)->ArgName("N")->Unit(benchmark::kNanosecond);

}  // namespace

// Counts every allocation of the program, so the benchmarks can show what a paint allocates.
[[gnu::noinline]] void* operator new(std::size_t Size) {
    ++Allocations;
    if (void* P = std::malloc(Size ? Size : 1)) return P;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* P) noexcept {
    std::free(P);
}
[[gnu::noinline]] void operator delete(void* P, std::size_t) noexcept {
    std::free(P);
}

BENCHMARK_MAIN();
