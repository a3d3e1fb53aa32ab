// Big plots projected and coloured on the shared pool: two of them painting on two threads at
// once, while a third thread changes the thread limit, paint exactly what one thread paints.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

struct TResult {
    std::vector<uint32_t> Pixels;
    std::vector<int32_t> ScreenX, ScreenY, DrawOrder;
    bool operator==(const TResult&) const = default;
};

std::vector<int32_t> Elements(const TIntMatrix& M) {
    return {M.Data(), M.Data() + size_t(M.NrOfColumns()) * M.NrOfRows()};
}

// The sample plot on an N x N grid with a cell cursor from OnCellColor, painted at a few views.
std::vector<TResult> Scene(int N, double ViewAngleZ) {
    TPlot3D Plot(nullptr);
    ApplySampleSettings(Plot);
    FillSampleSurface(Plot, N);
    const int CursorX = N / 3, CursorY = N / 2;
    Plot.OnCellColor = [=](TObject*, int CellX, int CellY, TColor& Color) {
        if (CellX == CursorX || CellY == CursorY) Color = clBlue;
    };
    std::vector<TResult> Results;
    for (double Turn : {0.0, 95.0, 190.0}) {
        Plot.SetViewAngleZ(ViewAngleZ + Turn);
        TResult R;
        const TBitmap* Bitmap = Plot.OffscreenBitmap();
        for (int Row = 0; Row < Bitmap->Height(); ++Row)
            R.Pixels.insert(R.Pixels.end(), Bitmap->ScanLine(Row),
                            Bitmap->ScanLine(Row) + Bitmap->Width());
        R.ScreenX = Elements(*Plot.VertexScreenX());
        R.ScreenY = Elements(*Plot.VertexScreenY());
        R.DrawOrder = Elements(*Plot.CellDrawOrder());
        Results.push_back(std::move(R));
    }
    return Results;
}

}  // namespace

TEST(PlotPaintThreads, TwoBigPlotsOnTwoThreadsPaintWhatOneThreadPaints) {
    const int Before = MaxPlotThreads();
    SetMaxPlotThreads(1);
    const std::vector<TResult> Left = Scene(230, 15), Right = Scene(210, 135);
    SetMaxPlotThreads(1 << 20);
    const int Cores = MaxPlotThreads();

    std::vector<TResult> LeftNow, RightNow;
    std::atomic<bool> Done{false};
    {
        std::jthread Limits([&] {
            for (int k = 0; !Done; ++k) {
                SetMaxPlotThreads(k % 2 ? 2 : Cores);
                std::this_thread::yield();
            }
        });
        std::jthread A([&] { LeftNow = Scene(230, 15); });
        std::jthread B([&] { RightNow = Scene(210, 135); });
        A.join();
        B.join();
        Done = true;
    }
    SetMaxPlotThreads(Before);
    EXPECT_TRUE(LeftNow == Left);
    EXPECT_TRUE(RightNow == Right);
}
