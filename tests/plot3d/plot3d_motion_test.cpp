// The coarse picture drawn while the view moves, and the exact one once it settles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "motion/QTZ_plot3d_motion.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// 61 x 41 vertices, 2400 cells; at 400 cells the grid is drawn at a step of 3: the columns 1,
// 4, ..., 58, 61 and the rows 1, 4, ..., 40, 41, 20 x 14 cells.
constexpr int Columns = 61, Rows = 41, MaxCells = 400, CoarseCells = 20 * 14;

// Fills Plot's grid with waves of 25..95 in a Z range of 0..100.
void FillWaves(TPlot3D& Plot) {
    Plot.SetRangeZHigh(100);
    Plot.SetRangeZLow(0);
    Plot.DataGrid()->Resize(Columns, Rows);
    for (int ix = 1; ix <= Columns; ++ix)
        for (int iy = 1; iy <= Rows; ++iy)
            Plot.DataGrid()->SetElement(ix, iy, 60 + 35 * std::sin(ix / 4.0) * std::cos(iy / 5.0));
}

// A plot of the waves, too small for a paint on several threads, whose OnCellColor counts the cells
// it draws and keeps the cells named.
struct Motion : ::testing::Test {
    TPlot3D Plot{nullptr};
    // Cells is zeroed by CellsOf before each measured change, while Renders runs on through the
    // whole test, so tests compare it with a value saved beforehand.
    int Cells = 0, Renders = 0;
    std::set<std::pair<int, int>> Named;
    void SetUp() override {
        Plot.SuppressPaint(true);
        FillWaves(Plot);
        Plot.OnCellColor = [this](TObject*, int ix, int iy, TColor&) {
            ++Cells;
            Named.insert({ix, iy});
        };
        Plot.OnDataRendered = [this](TObject*, TCanvas*&) { ++Renders; };
        Plot.SetCoarseWhileMoving(MaxCells);
        // Releasing the suppression paints, so a test starts with an exact picture and its records
        // in place, and with counts already above zero.
        Plot.SuppressPaint(false);
    }
    // The cells the next Change draws.
    template <typename TChange>
    int CellsOf(TChange Change) {
        // SetUp and earlier steps have already been counted, so both records are cleared to leave
        // only what Change itself draws, including a paint it sets off within a setter.
        Cells = 0;
        Named.clear();
        Change();
        return Cells;
    }
    // Hands the message straight to the plot, so whatever paint it causes is over when Move
    // returns. Keys carries the buttons held; the default 0 is a free move.
    void Move(int X, int Y, uint32_t Keys = 0) {
        TWMMouseMove Message{static_cast<int16_t>(X), static_cast<int16_t>(Y), Keys};
        Plot.WMMouseMove(Message);
    }
    void DragStep() {
        // The free move comes first, so that the move with the button held is a step of 20 pixels
        // right and 10 down from a known place, also when a test drags more than once.
        Move(300, 200);
        Move(320, 210, MK_LBUTTON);
    }
};

std::vector<uint32_t> PixelsOf(const TBitmap& Bitmap) {
    std::vector<uint32_t> Pixels;
    // Goes through ScanLine row by row, so the copy does not depend on how rows lie in memory; two
    // copies are equal only if every pixel is.
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        Pixels.insert(Pixels.end(), Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + Bitmap.Width());
    return Pixels;
}

}  // namespace

TEST(CoarseGrid, TheStepIsTheLeastThatKeepsToTheCells) {
    struct Case {
        int NC, NR, MaxCells, Step;
    };
    // NC and NR count vertices, so a step S leaves the quotients (NC - 1) / S and (NR - 1) / S,
    // each rounded up, as cells. For 4000 x 4000, step 8 gives 500 x 500 = 250000, just within the
    // limit, while step 7 gives 572 x 572. For 1000 x 2 at 10 cells, step 100 gives 10 and step 99
    // gives 11. A limit of 0 on 3 x 3, or a grid one column wide with no cells, gives step 1.
    for (const Case& C :
         {Case{4000, 4000, 250000, 8}, Case{Columns, Rows, MaxCells, 3},
          Case{Columns, Rows, 2400, 1}, Case{Columns, Rows, 2399, 2}, Case{1000, 2, 10, 100},
          Case{1000, 2, 1, 999}, Case{2, 2, 1, 1}, Case{3, 3, 0, 1}, Case{1, 5000, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << C.NC << " x " << C.NR << " at " << C.MaxCells);
        EXPECT_EQ(detail::CoarseStep(C.NC, C.NR, C.MaxCells), C.Step);
    }
}

TEST(CoarseGrid, TheLinesKeepTheLastOne) {
    EXPECT_EQ(detail::CoarseLines(10, 4), (std::vector<int>{1, 5, 9, 10}));
    EXPECT_EQ(detail::CoarseLines(9, 4), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(detail::CoarseLines(2, 5), (std::vector<int>{1, 2}));
    EXPECT_EQ(detail::CoarseLines(7, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Motion, OnlyAMovingViewIsDrawnCoarseUntilItSettles) {
    EXPECT_EQ(CellsOf([&] { Plot.Paint(); }), 2400);
    EXPECT_FALSE(Plot.ViewMoving());
    EXPECT_EQ(CellsOf([&] { DragStep(); }), CoarseCells);
    EXPECT_TRUE(Plot.ViewMoving());
    // Each coarse cell is named by the fine cell of its first corner.
    for (const auto& [ix, iy] : Named) {
        EXPECT_EQ((ix - 1) % 3, 0) << ix;
        EXPECT_TRUE((iy - 1) % 3 == 0) << iy;
    }
    // The last coarse cell runs from column 58 to 61 but only from row 40 to 41, since 41 is the
    // added last row.
    EXPECT_TRUE(Named.contains({58, 40}));
    // Any paint of the control while it moves.
    EXPECT_EQ(CellsOf([&] { Plot.SetColorBakGnd(clSilver); }), CoarseCells);
    EXPECT_EQ(CellsOf([&] { Plot.SettleView(); }), 2400);
    EXPECT_FALSE(Plot.ViewMoving());
    // Settled already: nothing to repaint.
    const int Painted = Renders;
    Plot.SettleView();
    EXPECT_EQ(Renders, Painted);
}

TEST_F(Motion, WheelAndKeyStepsMoveTheViewAsDragsDo) {
    Plot.SetKeyboardNavigation(true);
    Plot.SetFocus();
    TWMMouseWheel Wheel{120, 10, 10, 0};
    EXPECT_EQ(CellsOf([&] { Plot.WMMouseWheel(Wheel); }), CoarseCells);
    // Settling in between makes the key step start from a view at rest, so the coarse count after
    // it is the key's doing and not left over from the wheel.
    Plot.SettleView();
    TWMKey Left{VK_LEFT, 0};
    EXPECT_EQ(CellsOf([&] { Plot.WMKeyDown(Left); }), CoarseCells);
    EXPECT_EQ(CellsOf([&] { Plot.SettleView(); }), 2400);
}

TEST_F(Motion, OffEveryPaintIsExactAndNothingMoves) {
    Plot.SetCoarseWhileMoving(0);
    EXPECT_EQ(CellsOf([&] { DragStep(); }), 2400);
    EXPECT_FALSE(Plot.ViewMoving());
    // A negative limit is stored as 0, so it reads back as 0 and means off as well.
    Plot.SetCoarseWhileMoving(-5);
    EXPECT_EQ(Plot.CoarseWhileMoving(), 0);
    EXPECT_EQ(CellsOf([&] { DragStep(); }), 2400);
}

TEST_F(Motion, TurningItOffWhileCoarseRepaintsExactly) {
    DragStep();
    // The setter has to repaint by itself: the drag left a coarse picture showing, and with the
    // limit gone the plot no longer counts as moving.
    EXPECT_EQ(CellsOf([&] { Plot.SetCoarseWhileMoving(0); }), 2400);
    EXPECT_FALSE(Plot.ViewMoving());
}

TEST_F(Motion, PaintsOfOtherThingsAndWatchedCellsStayExactWhileMoving) {
    DragStep();
    // Without a moving view the exact export below would prove nothing.
    ASSERT_TRUE(Plot.ViewMoving());
    const auto File = std::filesystem::temp_directory_path() / "qtz-motion-export.png";
    EXPECT_EQ(CellsOf([&] { Plot.Export(File.string(), 300, 200); }), 2400);
    std::filesystem::remove(File);
    // A grid within the cells.
    Plot.SetCoarseWhileMoving(2400);
    DragStep();
    EXPECT_EQ(CellsOf([&] { Plot.Paint(); }), 2400);
    // Cells watched one by one.
    Plot.SetCoarseWhileMoving(MaxCells);
    // The handler does nothing; its being set is enough to make the paints exact, as it is called
    // for single cells.
    Plot.OnBeforeRenderPolygon = [](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {};
    EXPECT_EQ(CellsOf([&] { DragStep(); }), 2400);
    // What shows is exact: settling repaints nothing.
    const int Painted = Renders;
    Plot.SettleView();
    EXPECT_EQ(Renders, Painted);
}

TEST_F(Motion, TheSettledPictureIsThePlainPaintByteForByte) {
    // Plain gets the same waves and the same two moves but no coarse limit, so its picture is the
    // reference for the view that Plot settles into.
    TPlot3D Plain(nullptr);
    Plain.SuppressPaint(true);
    FillWaves(Plain);
    Plain.SuppressPaint(false);
    for (TPlot3D* P : {&Plot, &Plain}) {
        TWMMouseMove Free{300, 200, 0}, Drag{320, 210, MK_LBUTTON};
        P->WMMouseMove(Free);
        P->WMMouseMove(Drag);
    }
    const std::vector<uint32_t> Coarse = PixelsOf(*Plot.OffscreenBitmap());
    // Guards the test: had the drag not been drawn coarse, the equality after settling would say
    // nothing.
    EXPECT_NE(Coarse, PixelsOf(*Plain.OffscreenBitmap()));
    Plot.SettleView();
    EXPECT_EQ(PixelsOf(*Plot.OffscreenBitmap()), PixelsOf(*Plain.OffscreenBitmap()));
    EXPECT_EQ(PixelsOf(*Plot.Surface()), PixelsOf(*Plain.Surface()));
    for (int Y = 0; Y < Plot.Height(); Y += 7)
        for (int X = 0; X < Plot.Width(); X += 7) {
            // CellAt writes 0, 0 where it finds no cell, so the pairs can be compared on misses as
            // well as on hits.
            int CX = 0, CY = 0, PX = 0, PY = 0;
            ASSERT_EQ(Plot.CellAt(X, Y, CX, CY), Plain.CellAt(X, Y, PX, PY));
            ASSERT_EQ(std::pair(CX, CY), std::pair(PX, PY)) << X << ", " << Y;
        }
}

TEST_F(Motion, WhileCoarseNoCellIsFoundAndTheRecordsKeepTheExactView) {
    // Reads all three matrices in full, 3 x 61 x 41 = 7503 values, so a single entry overwritten
    // by the coarse paint shows up.
    const auto Records = [&] {
        std::vector<int32_t> Values;
        for (const TIntMatrix* M :
             {Plot.VertexScreenX(), Plot.VertexScreenY(), Plot.CellDrawOrder()})
            for (int ix = 1; ix <= Columns; ++ix)
                for (int iy = 1; iy <= Rows; ++iy) Values.push_back(M->Element(ix, iy));
        return Values;
    };
    const std::vector<int32_t> Exact = Records();
    int Found = 0;
    for (int Y = 0; Y < Plot.Height(); Y += 5)
        for (int X = 0; X < Plot.Width(); X += 5) {
            int CX, CY;
            Found += Plot.CellAt(X, Y, CX, CY);
        }
    // Makes sure the exact picture does report cells at these sample points, so that the misses
    // during the drag mean something.
    ASSERT_GT(Found, 100);
    DragStep();
    for (int Y = 0; Y < Plot.Height(); Y += 5)
        for (int X = 0; X < Plot.Width(); X += 5) {
            // Starting at -1 shows that a miss sets the results to 0, 0 and does not merely leave
            // them alone.
            int CX = -1, CY = -1, Column = -1, Row = -1;
            ASSERT_FALSE(Plot.CellAt(X, Y, CX, CY)) << X << ", " << Y;
            EXPECT_EQ(std::pair(CX, CY), std::pair(0, 0));
            ASSERT_FALSE(Plot.PointAt(X, Y, Column, Row));
        }
    // The drag turned the view, yet the records still hold the vertices of the last exact paint,
    // not those of the coarse one.
    EXPECT_EQ(Records(), Exact);
    Plot.SettleView();
    int CX, CY;
    EXPECT_TRUE(Plot.CellAt(Plot.CentX(), Plot.CentY(), CX, CY));
}

TEST_F(Motion, TheCoarseSurfaceSpansTheSameBox) {
    // Seen from straight above and panned, the coarse picture's surface reaches as far as the
    // exact one, its last row and column kept: the same box within an outline's pixel.
    Plot.SetViewAngleX(0);
    Plot.SetViewAngleZ(0);
    // With panning the drag shifts the picture and leaves both view angles at 0.
    Plot.SetMouseAction(maPan);
    // Cube, axes and frame are switched off so that whatever differs from the background belongs
    // to the surface, which Extent relies on.
    Plot.SetBoundBoxStyle(bbNone);
    Plot.SetVisibleXCoords(false);
    Plot.SetVisibleYCoords(false);
    Plot.SetVisibleZCoords(false);
    Plot.SetFrameStyle(fsNone);
    const auto Extent = [&] {
        const TBitmap& B = *Plot.OffscreenBitmap();
        // The box starts inside out, so the first surface pixel sets all four sides and later ones
        // can only widen it.
        TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                if (B.Device()->GetPixel(X, Y) != Plot.ColorBakGnd())
                    Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X),
                           std::max(Box.Bottom, Y)};
        return Box;
    };
    DragStep();
    const TRect Coarse = Extent();
    Plot.SettleView();
    const TRect Exact = Extent();
    EXPECT_LE(std::abs(Coarse.Left - Exact.Left), 1);
    EXPECT_LE(std::abs(Coarse.Right - Exact.Right), 1);
    EXPECT_LE(std::abs(Coarse.Top - Exact.Top), 1);
    EXPECT_LE(std::abs(Coarse.Bottom - Exact.Bottom), 1);
}
