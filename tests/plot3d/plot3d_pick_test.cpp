// The cell reported under the pointer is the cell the user sees there: on a surface painted in
// one colour per cell, every pixel reports the cell whose colour it shows, and a pixel of no
// cell's colour reports none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

struct Cell {
    int X, Y;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A colour of its own for each cell: the column in the low 10 bits and the row in bits 12 to
// 21, with the marks 10 and 01 above each, which the background, the cube and the axes, their
// labels' shades included, do not carry.
constexpr uint32_t CellMarks = 2u << 10 | 1u << 22;
TColor CellColor(int CellX, int CellY) {
    return static_cast<TColor>(CellMarks | CellX | CellY << 12);
}

// The cell whose colour Color is, on a grid of N x N vertices.
std::optional<Cell> CellOfColor(TColor Color, int N) {
    const int X = Color & 0x3FF, Y = (Color >> 12) & 0x3FF;
    if ((Color & ~0x3FF3FF) != CellMarks || X < 1 || X >= N || Y < 1 || Y >= N) return std::nullopt;
    return Cell{X, Y};
}

std::optional<Cell> CellAt(const TPlot3D& Plot, int X, int Y) {
    Cell Found{};
    if (!Plot.CellAt(X, Y, Found.X, Found.Y)) return std::nullopt;
    return Found;
}

std::string Describe(const std::optional<Cell>& C) {
    return C ? std::to_string(C->X) + ", " + std::to_string(C->Y) : "none";
}

enum TCellPainter {
    ByPlot,      // the handler recolours the cell and the plot draws it
    ByHandler,   // the handler draws the cell's quad itself and reports it Handled
    ByRecolour,  // OnCellColor recolours the cell, so the grid is prepared ahead of drawing
};

// The sample surface on N x N vertices with every seventh vertex missing, painted with one
// colour per cell and no mesh; without the cube, the axes and the frame unless WithChart.
struct CellColouredPlot {
    TPlot3D Plot{nullptr};
    int N;
    CellColouredPlot(int GridSize, double ViewX, double ViewZ, TCellPainter Painter,
                     double PixelRatio = 1, bool WithChart = false)
        : N(GridSize) {
        Plot.SuppressPaint(true);
        Plot.SetPixelRatio(PixelRatio);
        Plot.SetMeshVisible(false);
        if (!WithChart) {
            Plot.SetBoundBoxStyle(bbNone);
            Plot.SetVisibleXCoords(false);
            Plot.SetVisibleYCoords(false);
            Plot.SetVisibleZCoords(false);
            Plot.SetFrameStyle(fsNone);
        }
        Plot.SetColorBakGnd(clWhite);
        Plot.SetViewAngleX(ViewX);
        Plot.SetViewAngleZ(ViewZ);
        FillSampleSurface(Plot, N);
        for (int I = 1; I <= N; I += 7)
            Plot.DataGrid()->SetElement(I, (I * 3) % N + 1,
                                        std::numeric_limits<double>::quiet_NaN());
        if (Painter == ByRecolour) {
            Plot.OnCellColor = [](TObject*, int CellX, int CellY, TColor& Color) {
                Color = CellColor(CellX, CellY);
            };
            Plot.SuppressPaint(false);
            return;
        }
        Plot.OnBeforeRenderPolygon = [Painter](TObject*, TCanvas*& C, bool& Handled, int CellX,
                                               int CellY, TQuad Quad, TColor& Color) {
            Color = CellColor(CellX, CellY);
            if (Painter == ByPlot) return;
            C->Brush()->SetColor(Color);
            C->Pen()->SetColor(Color);
            C->Polygon(Quad);
            Handled = true;
        };
        Plot.SuppressPaint(false);
    }

    TColor Pixel(int X, int Y) const { return Plot.OffscreenBitmap()->Device()->GetPixel(X, Y); }
};

struct PickCase {
    int GridSize;
    double ViewX, ViewZ;
    TCellPainter Painter;
    double PixelRatio;
    int Step;  // every Step-th pixel in each direction is compared
    bool WithChart = false;
};

class PickAgreesWithPixels : public testing::TestWithParam<PickCase> {};

TEST_P(PickAgreesWithPixels, EveryPixelReportsTheCellWhoseColourItShows) {
    const PickCase& P = GetParam();
    const CellColouredPlot Coloured(P.GridSize, P.ViewX, P.ViewZ, P.Painter, P.PixelRatio,
                                    P.WithChart);
    const TPlot3D& Plot = Coloured.Plot;
    // The chart's pixels are those it changes over the bare surface: a faint glyph edge can
    // shift a cell's colour onto another cell's code, yet shows no cell.
    std::optional<CellColouredPlot> Bare;
    if (P.WithChart) Bare.emplace(P.GridSize, P.ViewX, P.ViewZ, P.Painter, P.PixelRatio);
    long Compared = 0, OverCells = 0, Wrong = 0;
    for (int Y = 0; Y < Plot.Height(); Y += P.Step) {
        for (int X = 0; X < Plot.Width(); X += P.Step) {
            const TColor Shown = Coloured.Pixel(X, Y);
            const bool Chart = Bare && Bare->Pixel(X, Y) != Shown;
            const std::optional<Cell> Seen = Chart ? std::nullopt : CellOfColor(Shown, P.GridSize);
            const std::optional<Cell> Reported = CellAt(Plot, X, Y);
            ++Compared;
            OverCells += Seen.has_value();
            if (Seen != Reported && ++Wrong <= 5)
                ADD_FAILURE() << "at " << X << ", " << Y << " the pixel shows " << Describe(Seen)
                              << " and the pointer reports " << Describe(Reported);
        }
    }
    EXPECT_EQ(Wrong, 0) << "of " << Compared << " pixels";
    // The surface covers a good part of the picture, holes and all.
    EXPECT_GT(OverCells, Compared / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PickAgreesWithPixels,
    testing::Values(PickCase{40, 60, 15, ByPlot, 1, 1}, PickCase{40, 66, 135, ByPlot, 1, 1},
                    PickCase{200, 60, 15, ByPlot, 1, 1}, PickCase{200, 66, 135, ByPlot, 1, 1},
                    PickCase{1000, 60, 15, ByPlot, 1, 3}, PickCase{1000, 66, 135, ByPlot, 1, 3},
                    PickCase{40, 66, 135, ByHandler, 1, 1}, PickCase{200, 60, 15, ByHandler, 1, 1},
                    PickCase{40, 60, 15, ByPlot, 1.5, 1}, PickCase{200, 66, 135, ByPlot, 2, 1},
                    // Big enough to be prepared on several threads.
                    PickCase{40, 66, 135, ByRecolour, 1, 1},
                    PickCase{1000, 60, 15, ByRecolour, 1, 3},
                    // Cube edges, axes, labels and frame over the surface.
                    PickCase{40, 66, 135, ByPlot, 1, 1, true},
                    PickCase{40, 20, 300, ByPlot, 1.5, 1, true}));

TEST(PickAgreesWithPixels, ThePointerReportsWhatItsMoveShows) {
    CellColouredPlot Coloured(40, 60, 15, ByPlot);
    std::vector<std::optional<Cell>> Reports;
    Coloured.Plot.OnMouseMoveOverPlot = [&](TObject*, bool OverPlot, TShiftState, int X, int Y) {
        Reports.push_back(OverPlot ? std::optional<Cell>(Cell{X, Y}) : std::nullopt);
    };
    for (int X = 0; X < Coloured.Plot.Width(); X += 5) {
        TWMMouseMove Message{static_cast<int16_t>(X), 250, 0};
        Coloured.Plot.WMMouseMove(Message);
        ASSERT_EQ(Reports.size(), static_cast<size_t>(X / 5 + 1));
        EXPECT_EQ(Reports.back(), CellOfColor(Coloured.Pixel(X, 250), 40)) << X;
    }
}

// The 3 x 3 grid from straight above: vertices at x = 175, 325, 475 and y = 100, 250, 400.
struct FlatGridPlot {
    TPlot3D Plot{nullptr};
    FlatGridPlot() {
        Plot.SuppressPaint(true);
        Plot.SetViewAngleX(0);
        Plot.SetViewAngleZ(0);
        Plot.DataGrid()->Resize(3, 3);
        Plot.SuppressPaint(false);
    }
};
struct FlatGrid : testing::Test, FlatGridPlot {};

TEST_F(FlatGrid, ACellTheHandlerLeftUndrawnIsFoundByItsQuad) {
    Plot.OnBeforeRenderPolygon = [](TObject*, TCanvas*& C, bool& Handled, int CellX, int CellY,
                                    TQuad, TColor&) {
        if (CellX != 2 || CellY != 1) return;
        Handled = true;
        C->Brush()->SetColor(clRed);
        C->Pen()->SetColor(clRed);
        C->Rectangle(20, 20, 40, 40);
    };
    Plot.Paint();
    // Cell (2, 1) shows the cube's face beneath, yet the pointer finds it.
    for (const TPoint P : {Point(400, 175), Point(330, 240), Point(470, 105)})
        EXPECT_EQ(CellAt(Plot, P.X, P.Y), (Cell{2, 1})) << P.X << ", " << P.Y;
    EXPECT_EQ(CellAt(Plot, 250, 175), (Cell{1, 1}));
    // What the handler draws on its own is no cell's.
    EXPECT_EQ(Plot.OffscreenBitmap()->Canvas()->Pixels(30, 30), clRed);
    EXPECT_EQ(CellAt(Plot, 30, 30), std::nullopt);
}

TEST_F(FlatGrid, NothingIsReportedUntilTheChangeIsPainted) {
    const struct {
        const char* Change;
        void (*Make)(TPlot3D&);
    } Changes[] = {
        {"data written", [](TPlot3D& P) { P.DataGrid()->SetElement(1, 1, 0.5); }},
        {"grid resized", [](TPlot3D& P) { P.DataGrid()->Resize(4, 4); }},
        {"painting suppressed",
         [](TPlot3D& P) {
             P.SuppressPaint(true);
             P.SetViewAngleZ(10);
         }},
        {"control resized", [](TPlot3D& P) { P.SetWidth(600); }},
        {"pixel ratio changed", [](TPlot3D& P) { P.SetPixelRatio(2); }},
    };
    for (const auto& C : Changes) {
        FlatGridPlot Fresh;
        ASSERT_EQ(CellAt(Fresh.Plot, 400, 175), (Cell{2, 1})) << C.Change;
        C.Make(Fresh.Plot);
        EXPECT_EQ(CellAt(Fresh.Plot, 400, 175), std::nullopt) << C.Change;
        Fresh.Plot.SuppressPaint(false);
        Fresh.Plot.Paint();
        EXPECT_TRUE(CellAt(Fresh.Plot, 400, 175).has_value()) << C.Change;
    }
}

TEST(PickBeforeAnyPaint, ANewPlotReportsNoCell) {
    TPlot3D Plot(nullptr);
    Plot.DataGrid()->Resize(3, 3);
    std::vector<bool> Over;
    Plot.OnMouseMoveOverPlot = [&](TObject*, bool OverPlot, TShiftState, int, int) {
        Over.push_back(OverPlot);
    };
    for (const TPoint P : {Point(325, 250), Point(0, 0)}) {
        TWMMouseMove Message{static_cast<int16_t>(P.X), static_cast<int16_t>(P.Y), 0};
        Plot.WMMouseMove(Message);
    }
    EXPECT_EQ(Over, (std::vector<bool>{false, false}));
}

TEST_F(FlatGrid, DrawingOntoAnotherCanvasKeepsTheRecordOfTheSurface) {
    // Handled cells on a canvas moved by 150 pixels: recorded on the surface's buffer they would
    // claim the cells' neighbours.
    Plot.OnBeforeRenderPolygon = [](TObject*, TCanvas*&, bool& Handled, int, int, TQuad, TColor&) {
        Handled = true;
    };
    TBitmap Other;
    Other.SetSize(Plot.Width(), Plot.Height());
    Other.Canvas()->SetOrigin(Point(150, 0));
    Plot.PaintTo(Other.Canvas());
    EXPECT_EQ(CellAt(Plot, 250, 175), (Cell{1, 1}));
    EXPECT_EQ(CellAt(Plot, 400, 175), (Cell{2, 1}));
}

// Near each vertex of a 3 x 2 grid, inside a cell it is a corner of, the pointer names that
// vertex: the last column and row as well as the first, so each of the six values is read.
TEST(PointAt, NamesEveryVertexOfTheGridNearItsPlace) {
    const struct { double ViewX, ViewZ; } Views[] = {{0, 0}, {66, 135}, {30, 300}};
    for (const auto& V : Views) {
        TPlot3D Plot(nullptr);
        Plot.SuppressPaint(true);
        Plot.SetViewAngleX(V.ViewX);
        Plot.SetViewAngleZ(V.ViewZ);
        Plot.SetRangeZLow(-5);
        Plot.SetRangeZHigh(2);
        Plot.DataGrid()->Resize(3, 2);
        for (int I = 1; I <= 3; ++I)
            for (int J = 1; J <= 2; ++J) Plot.DataGrid()->SetElement(I, J, I + 3 * J - 8);
        Plot.SuppressPaint(false);
        Plot.Paint();
        const auto Screen = [&](int I, int J) {
            return TPoint{Plot.VertexScreenX()->Element(I, J), Plot.VertexScreenY()->Element(I, J)};
        };
        for (int I = 1; I <= 3; ++I)
            for (int J = 1; J <= 2; ++J) {
                // A fifth of the way from the vertex to the middle of the cell it is a corner of.
                const int CellX = std::min(I, 2), CellY = 1;
                const TPoint A = Screen(CellX, CellY), C = Screen(CellX + 1, CellY + 1);
                const TPoint Vertex = Screen(I, J);
                const int MX = Vertex.X + ((A.X + C.X) / 2 - Vertex.X) / 5;
                const int MY = Vertex.Y + ((A.Y + C.Y) / 2 - Vertex.Y) / 5;
                ASSERT_EQ(CellAt(Plot, MX, MY), (Cell{CellX, CellY}))
                    << V.ViewX << ", " << V.ViewZ << ": " << I << ", " << J;
                int Column = -1, Row = -1;
                EXPECT_TRUE(Plot.PointAt(MX, MY, Column, Row));
                EXPECT_EQ((Cell{Column, Row}), (Cell{I, J}))
                    << V.ViewX << ", " << V.ViewZ << ": " << I << ", " << J;
            }
        int Column = -1, Row = -1;
        EXPECT_FALSE(Plot.PointAt(2, 2, Column, Row));
        EXPECT_EQ((Cell{Column, Row}), (Cell{0, 0}));
    }
}

}  // namespace
