// RenderChart: cube faces and edges, the surface in painter's order, colour coding, the vertex
// records and the two rendering events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/plot3d/RecordingDevice.h"

using namespace qtz;

namespace {

// Drives a TPlot3D through its setters and checks the outcome in four ways: pixels read back from
// its canvas, the arguments its events receive, the vertex records it keeps, and the shapes a
// TRecordingDevice collects from RenderChart. The view, colour and mesh setters paint at once
// unless SuppressPaint(true) is in force, and SuppressPaint(false) then paints once, so a handler
// must be attached before the paint whose calls it counts. Resizing the data grid does not paint
// by itself. RenderChart draws on the canvas it is given even while painting is suppressed.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A 3 x 3 grid seen from straight above: the vertices lie on the screen at x = 175, 325, 475
// and y = 100, 250, 400, so each cell is a 150-pixel square.
struct TopView : ::testing::Test {
    TPlot3D Plot{nullptr};
    void SetUp() override {
        // The grid is resized inside this bracket too, so the single paint on release already
        // shows the 3 x 3 surface.
        Plot.SuppressPaint(true);
        Plot.SetViewAngleX(0);
        Plot.SetViewAngleZ(0);
        // Background, cells and mesh each get a colour of their own, so one pixel tells which
        // layer was drawn there last. The values of the fresh grid map to ColorLow, which is why
        // an undisturbed cell reads lime.
        Plot.SetColorBakGnd(clWhite);
        Plot.SetColorLow(clLime);
        Plot.SetColorMesh(clRed);
        Plot.SetVisibleXCoords(false);
        Plot.SetVisibleYCoords(false);
        Plot.SetVisibleZCoords(false);
        Plot.DataGrid()->Resize(3, 3);
        Plot.SuppressPaint(false);
    }
    TColor At(int X, int Y) const { return Plot.Canvas()->Pixels(X, Y); }
};

// Cell (1, 1) spans x 175..325 and y 100..250. At x = 280 its two diagonals pass through y = 145
// and y = 205, so y = 150 misses both.
constexpr TPoint CellInside{280, 150};    // inside cell (1, 1), off its diagonal
constexpr TPoint ColumnLine{325, 175};    // between cells (1, 1) and (2, 1)
constexpr TPoint RowLine{250, 250};       // between cells (1, 1) and (1, 2)
// The centre of the cell, (175 + 325) / 2 and (100 + 250) / 2, where both possible diagonals
// cross; the probe therefore works whichever way the diagonal runs.
constexpr TPoint Diagonal{250, 175};      // on the diagonal of cell (1, 1)
constexpr TPoint CentreVertex{325, 250};  // vertex (2, 2)
// What a pixel shows where no cell covers the cube: red and green 0xEE, blue 0xFE, red being the
// lowest byte.
constexpr TColor FaceSeenStraightOn = 0xFEEEEE;

}  // namespace

// --- mesh kinds ---

TEST_F(TopView, EachMeshKindOutlinesItsOwnEdges) {
    // Column is the line between two columns of cells, so it runs down the screen; Row runs across
    // it. A lime entry means the edge is not outlined and the fill shows through. mkGrid marks the
    // vertices alone.
    const struct {
        TMeshKind Kind;
        TColor Column, Row, Diag, Vertex;
    } Cases[] = {
        {mkMesh, clRed, clRed, clLime, clRed},
        {mkWaterfallHorz, clRed, clLime, clLime, clRed},
        {mkWaterfallVert, clLime, clRed, clLime, clRed},
        {mkWaterfallDiag, clLime, clLime, clRed, clRed},
        {mkGrid, clLime, clLime, clLime, clRed},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Kind);
        // The setter repaints, so the probes below read the new picture without a call to Paint.
        Plot.SetMeshKind(C.Kind);
        EXPECT_EQ(At(CellInside.X, CellInside.Y), clLime);
        EXPECT_EQ(At(ColumnLine.X, ColumnLine.Y), C.Column);
        EXPECT_EQ(At(RowLine.X, RowLine.Y), C.Row);
        EXPECT_EQ(At(Diagonal.X, Diagonal.Y), C.Diag);
        EXPECT_EQ(At(CentreVertex.X, CentreVertex.Y), C.Vertex);
    }
}

TEST_F(TopView, HiddenMeshShowsOnlyWithTheMeshKinds) {
    // The flag silences the mesh kind the plot starts with; the two kinds set below draw their
    // edges although it is still false.
    Plot.SetMeshVisible(false);
    EXPECT_EQ(At(ColumnLine.X, ColumnLine.Y), clLime);
    EXPECT_EQ(At(RowLine.X, RowLine.Y), clLime);
    EXPECT_EQ(At(CentreVertex.X, CentreVertex.Y), clLime);
    Plot.SetMeshKind(mkWaterfallHorz);
    EXPECT_EQ(At(ColumnLine.X, ColumnLine.Y), clRed);
    Plot.SetMeshKind(mkGrid);
    EXPECT_EQ(At(CentreVertex.X, CentreVertex.Y), clRed);
}

// --- events ---

TEST_F(TopView, HandledCellsAreNotDrawnButStillRecorded) {
    int Calls = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool& Handled, int, int, TQuad, TColor&) {
        ++Calls;
        // Setting Handled makes the plot skip its own drawing of the cell, which leaves the cube
        // face visible at the probe.
        Handled = true;
    };
    Plot.Paint();
    EXPECT_EQ(Calls, 4);
    EXPECT_EQ(At(CellInside.X, CellInside.Y), FaceSeenStraightOn);
    // Vertex (3, 3) lies in the last row and column, so this also shows that the far corners of
    // the skipped cells were projected and stored.
    EXPECT_EQ(Plot.VertexScreenX()->Element(3, 3), 475);
    EXPECT_EQ(Plot.VertexScreenY()->Element(3, 3), 400);
    EXPECT_EQ(Plot.VertexScreenX()->Element(2, 1), 325);
}

TEST_F(TopView, HandlerColourFillsAndOutlinesTheCell) {
    // This kind outlines no row edges, so a row edge can show the handler's colour while the
    // column edges keep the mesh colour.
    Plot.SetMeshKind(mkWaterfallHorz);
    std::vector<std::pair<int, int>> Cells;
    Plot.OnBeforeRenderPolygon = [&](TObject* Sender, TCanvas*&, bool&, int CellX, int CellY,
                                     TQuad quad, TColor& color) {
        EXPECT_EQ(Sender, &Plot);
        Cells.emplace_back(CellX, CellY);
        if (CellX == 1 && CellY == 1) {
            // The corners go round the cell: (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
            EXPECT_EQ(quad[0], Point(175, 100));
            EXPECT_EQ(quad[1], Point(325, 100));
            EXPECT_EQ(quad[2], Point(325, 250));
            EXPECT_EQ(quad[3], Point(175, 250));
        }
        quad[0] = Point(0, 0);  // a copy: changes nothing
        color = clBlue;
    };
    Plot.Paint();
    const std::vector<std::pair<int, int>> PaintOrder = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    EXPECT_EQ(Cells, PaintOrder);
    EXPECT_EQ(At(CellInside.X, CellInside.Y), clBlue);
    // The cell is outlined in its fill colour wherever the mesh has no edge, so the row line turns
    // blue too.
    EXPECT_EQ(At(RowLine.X, RowLine.Y), clBlue);
    EXPECT_EQ(At(ColumnLine.X, ColumnLine.Y), clRed);
    // Left of the surface, which begins at x = 175: the handler's colour must not spread to the
    // background.
    EXPECT_EQ(At(100, 250), clWhite);
}

TEST_F(TopView, HandlerMayRedirectTheRestOfTheDrawing) {
    TBitmap Other;
    Other.SetSize(650, 500);
    // The fixture switches the scale labels off; the X labels are needed here because they are
    // drawn after the cells and so must arrive on the redirected canvas.
    Plot.SetVisibleXCoords(true);
    int AxisLabels = 0;
    Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*& Canvas, TP3ScaleKind, std::string&, int,
                                      int) {
        EXPECT_EQ(Canvas, Other.Canvas());
        ++AxisLabels;
    };
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*& Canvas, bool&, int CellX, int CellY, TQuad,
                                     TColor&) {
        // The canvas is passed by reference and the change lasts: cell (2, 1), second in the
        // painting order, is already drawn on the new canvas, and so is everything after it.
        if (CellX == 2 && CellY == 1) Canvas = Other.Canvas();
    };
    TCanvas* Rendered = nullptr;
    Plot.OnDataRendered = [&](TObject*, TCanvas*& Canvas) { Rendered = Canvas; };
    Plot.Paint();
    EXPECT_EQ(Rendered, Other.Canvas());
    EXPECT_GT(AxisLabels, 0);
    // Cell (1, 1) went to the bitmap, cells (2, 1) onward and the front edge to the other.
    EXPECT_EQ(At(CellInside.X, CellInside.Y), clLime);
    // (400, 150) is inside cell (2, 1). The plot's own bitmap still has the bare face there, while
    // the other bitmap has the lime cell.
    EXPECT_EQ(At(400, 150), FaceSeenStraightOn);
    EXPECT_EQ(Other.Canvas()->Pixels(400, 150), clLime);
    EXPECT_EQ(Other.Canvas()->Pixels(CellInside.X, CellInside.Y), clWhite);
    // x = 475 is also the right border of the surface, so finding the frame colour here shows that
    // the front edge is drawn over the finished cells.
    EXPECT_EQ(Other.Canvas()->Pixels(475, 300), Plot.ColorCubeFrame());
}

TEST(Plot3DRender, CellsFollowTheCanvasAHandlerChangesBetweenThem) {
    // Each cell's canvas state, changed by a handler before the plot draws it: the plot must
    // draw each cell as the canvas then stands, as a handler drawing it there itself would.
    const auto Change = [](TCanvas* C, int CellX, int CellY) {
        const int Step = (CellX + 3 * CellY) % 5;
        C->SetOrigin(Step == 1 ? Point(4, -3) : Point(0, 0));
        // The full integer range stands for no clipping.
        C->SetClipRect(Step == 2 ? Rect(0, 0, 350, 330)
                                 : Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
        C->Pen()->SetStyle(Step == 3 ? psClear : psSolid);
        C->Brush()->SetStyle(Step == 4 ? bsClear : bsSolid);
    };
    // Renders the same surface twice over, once with the plot drawing each cell and once with the
    // handler doing it and reporting Handled, and returns all pixels row by row for comparison.
    const auto Paint = [&](bool DrawnByHandler) {
        auto Plot = std::make_unique<TPlot3D>(nullptr);
        ApplySampleSettings(*Plot);
        FillSampleSurface(*Plot, 12);
        Plot->OnBeforeRenderPolygon = [&](TObject*, TCanvas*& C, bool& Handled, int CellX,
                                          int CellY, TQuad Quad, TColor& Color) {
            Change(C, CellX, CellY);
            if (!DrawnByHandler) return;
            // The plot hands over the cell's colour in Color, so the handler has to put it into
            // the brush itself before filling.
            C->Brush()->SetColor(Color);
            C->Polygon(Quad);
            Handled = true;
        };
        Plot->Paint();
        const TBitmap* Bitmap = Plot->OffscreenBitmap();
        std::vector<uint32_t> Pixels;
        for (int Row = 0; Row < Bitmap->Height(); ++Row)
            Pixels.insert(Pixels.end(), Bitmap->ScanLine(Row),
                          Bitmap->ScanLine(Row) + Bitmap->Width());
        return Pixels;
    };
    // A plot that cached the origin, clip, pen or brush from one cell to the next would differ
    // from the handler's picture here.
    EXPECT_TRUE(Paint(false) == Paint(true));
}

TEST_F(TopView, RemovedCanvasStopsTheDrawingButNotTheRecords) {
    int Calls = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*& Canvas, bool&, int, int, TQuad, TColor&) {
        ++Calls;
        // The handler runs before its cell is drawn, so not even the first cell appears. The later
        // calls receive a null canvas, yet the pass over the grid continues.
        Canvas = nullptr;
    };
    // Starts out non-null, so the null found at the end proves that OnDataRendered ran and
    // received the removed canvas.
    TCanvas* Rendered = Plot.Canvas();
    Plot.OnDataRendered = [&](TObject*, TCanvas*& Canvas) { Rendered = Canvas; };
    Plot.Paint();
    EXPECT_EQ(Calls, 4);
    EXPECT_EQ(Rendered, nullptr);
    // The third row is reached only after the canvas is gone, so its record shows that projection
    // does not depend on having one.
    EXPECT_EQ(Plot.VertexScreenY()->Element(1, 3), 400);
    EXPECT_EQ(At(CellInside.X, CellInside.Y), FaceSeenStraightOn);
}

TEST_F(TopView, DataRenderedDrawsOnTopOfTheChart) {
    Plot.OnDataRendered = [&](TObject* Sender, TCanvas*& Canvas) {
        EXPECT_EQ(Sender, &Plot);
        EXPECT_EQ(Canvas, Plot.OffscreenBitmap()->Canvas());
        // This event comes after the last drawing step; the pixel would otherwise be covered by
        // cell (1, 1).
        Canvas->SetPixels(CellInside.X, CellInside.Y, clAqua);
    };
    Plot.Paint();
    EXPECT_EQ(At(CellInside.X, CellInside.Y), clAqua);
}

TEST(Plot3DRender, HandlerThatRepaintsAGrownGridFinishesItsOwnPicture) {
    TPlot3D Plot(nullptr);
    Plot.DataGrid()->Resize(3, 3);
    int Calls = 0, Rendered = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
        // Only the first call changes the plot. Without this guard each nested paint would start
        // another one from its own first cell.
        if (++Calls > 1) return;
        // A nested paint of a larger grid while the first cell is being drawn.
        Plot.DataGrid()->Resize(40, 40);
        // This setter starts the nested paint, which runs to its end before the outer one resumes.
        // Two OnDataRendered calls in total confirm that the Resize above added no third paint.
        Plot.SetColorMesh(clRed);
    };
    Plot.OnDataRendered = [&](TObject*, TCanvas*&) { ++Rendered; };
    Plot.Paint();
    EXPECT_EQ(Rendered, 2);
    // 4 + 1521 = 1525. The outer paint has to keep the grid size it began with; picking up the 40
    // x 40 grid halfway would add calls.
    EXPECT_EQ(Calls, 4 + 39 * 39);  // the outer paint goes on with its own four cells
}

// --- missing data ---

TEST_F(TopView, CellsWithMissingDataLeaveAHole) {
    // A corner vertex belongs to a single cell, so NaN at (1, 1) removes cell (1, 1) and infinity
    // at (3, 3) removes cell (2, 2). No event is raised for a removed cell.
    Plot.DataGrid()->SetElement(1, 1, NaN);
    Plot.DataGrid()->SetElement(3, 3, std::numeric_limits<double>::infinity());
    std::vector<std::pair<int, int>> Cells;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                     TColor&) { Cells.emplace_back(CellX, CellY); };
    Plot.Paint();
    const std::vector<std::pair<int, int>> Drawn = {{2, 1}, {1, 2}};
    EXPECT_EQ(Cells, Drawn);
    EXPECT_EQ(At(CellInside.X, CellInside.Y), FaceSeenStraightOn);
    EXPECT_EQ(At(400, 150), clLime);
    EXPECT_EQ(At(400, 350), FaceSeenStraightOn);
    // The finite corners of the holes are recorded as usual.
    EXPECT_EQ(Plot.VertexScreenX()->Element(2, 1), 325);
    // The painting order is recorded even for the vertex whose value is missing.
    EXPECT_EQ(Plot.CellDrawOrder()->Element(1, 1), 1);
}

TEST(Plot3DRender, MissingDataAtFarOutMagnificationPaintsSafely) {
    TPlot3D Plot(nullptr);
    FillSampleSurface(Plot);
    Plot.DataGrid()->SetElement(20, 20, NaN);
    // Huge but finite values do not count as missing, so their cells are still visited. Only the
    // NaN, an inner vertex shared by four cells, takes cells away: 1521 - 4 = 1517.
    Plot.DataGrid()->SetElement(5, 5, 1e300);
    Plot.DataGrid()->SetElement(6, 6, -1e300);
    int Cells = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
        ++Cells;
    };
    Plot.SuppressPaint(true);
    Plot.SetMagnification(100);
    Plot.SetScaleFactZ(1e10);
    Plot.SuppressPaint(false);
    EXPECT_EQ(Cells, 39 * 39 - 4);
    Plot.SetScaleFactX(1e300);
    Plot.SetScaleFactY(-1e300);
    // Three paints in all: the release of SuppressPaint and one for each of the two scale setters.
    // The counter is never reset.
    EXPECT_EQ(Cells, 3 * (39 * 39 - 4));  // one paint per setter
}

// --- vertex records and painting order ---

TEST(Plot3DRender, EveryVertexOfALargeGridIsRecorded) {
    TPlot3D Plot(nullptr);
    FillSampleSurface(Plot);
    int Calls = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
        ++Calls;
    };
    Plot.SetViewAngleZ(135);
    EXPECT_EQ(Calls, 1521);
    // Vertices of the last row and column start no cell of their own, so the loop runs to 40, not
    // 39. Each record must equal a fresh projection of the vertex at the current view.
    for (int ix = 1; ix <= 40; ++ix)
        for (int iy = 1; iy <= 40; ++iy) {
            const TModelPoint M = Plot.VertexToModel(ix, iy);
            const TPoint P = Plot.ProjectToScreen(M.X, M.Y, M.Z);
            ASSERT_EQ(Plot.VertexScreenX()->Element(ix, iy), P.X) << ix << " " << iy;
            ASSERT_EQ(Plot.VertexScreenY()->Element(ix, iy), P.Y) << ix << " " << iy;
        }
}

TEST(Plot3DRender, CellDrawOrderOfA3x3GridForEachPassDirection) {
    // Cells of one row stay together in all three views: 66/135 reverses the order of the rows,
    // 60/300 the order within a row. Rows holds numbers per vertex, not per cell. They are unique
    // in the first view only; 66/135 repeats 4, 5, 6 in two rows and has no 1, 2 or 3.
    const struct {
        double AngleX, AngleZ;
        std::vector<std::pair<int, int>> Cells;
        int Rows[3][3];
    } Cases[] = {
        {60, 15, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {66, 135, {{1, 2}, {2, 2}, {1, 1}, {2, 1}}, {{4, 5, 6}, {7, 8, 9}, {4, 5, 6}}},
        {60, 300, {{2, 1}, {1, 1}, {2, 2}, {1, 2}}, {{2, 3, 2}, {5, 6, 5}, {8, 9, 8}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.AngleX << "/" << C.AngleZ);
        TPlot3D Plot(nullptr);
        Plot.DataGrid()->Resize(3, 3);
        std::vector<std::pair<int, int>> Cells;
        Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                         TColor&) { Cells.emplace_back(CellX, CellY); };
        // Both angles are set under one suppression, so Cells holds exactly one pass.
        Plot.SuppressPaint(true);
        Plot.SetViewAngleX(C.AngleX);
        Plot.SetViewAngleZ(C.AngleZ);
        Plot.SuppressPaint(false);
        EXPECT_EQ(Cells, C.Cells);
        for (int iy = 1; iy <= 3; ++iy)
            for (int ix = 1; ix <= 3; ++ix)
                EXPECT_EQ(Plot.CellDrawOrder()->Element(ix, iy), C.Rows[iy - 1][ix - 1])
                    << ix << ", " << iy;
    }
}

// A cell needs two vertices each way, so one row has none however many columns it has. Cube,
// labels and OnDataRendered do not depend on there being cells.
TEST(Plot3DRender, ASingleRowVisitsNoCellButDrawsTheRest) {
    for (int Columns : {1, 5}) {
        TPlot3D Plot(nullptr);
        Plot.DataGrid()->Resize(Columns, 1);
        int Cells = 0, Rendered = 0, Labels = 0;
        Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
            ++Cells;
        };
        Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*&, TP3ScaleKind, std::string&, int,
                                          int) { ++Labels; };
        Plot.OnDataRendered = [&](TObject*, TCanvas*&) { ++Rendered; };
        Plot.Paint();
        EXPECT_EQ(Cells, 0);
        EXPECT_EQ(Rendered, 1);
        EXPECT_EQ(Labels, 15);  // five ticks on each axis of the default ranges
        // The records are filled by the pass over the cells; without one they stay at 0.
        EXPECT_EQ(Plot.VertexScreenX()->Element(1, 1), 0);
        // Two pixels in from the corner of the top face, past its outline.
        EXPECT_EQ(Plot.OffscreenBitmap()->Canvas()->Pixels(Plot.ProjectCorner(1).X + 2,
                                                           Plot.ProjectCorner(1).Y + 2),
                  Plot.FaceColor(0));
    }
}

// --- colour coding ---

TEST(Plot3DRender, ValueToColorBlendsBetweenTheScaleColours) {
    // The scale runs from 0 to 100, so a value of 50 mixes two colours evenly: 255 / 2 = 127.5
    // becomes 128, or 0x80. Ties go to the even number, values outside the scale take the end
    // colour, and NaN takes Low. With three colours each half is a blend of its own: 75 lies
    // midway between Mid and High.
    const struct {
        const char* Name;
        TColorCodingMode Mode;
        TColor Low, Mid, High;
        double Value;
        TColor Expected;
    } Cases[] = {
        {"half way rounds to even", ccmTwoColors, 0, 0, 0xFF0000, 50, 0x800000},
        {"below the scale", ccmTwoColors, 0, 0, 0xFF0000, -5, 0},
        {"above the scale", ccmTwoColors, 0, 0, 0xFF0000, 1000, 0xFF0000},
        {"not a number", ccmTwoColors, 0x123456, 0, 0xFF0000, NaN, 0x123456},
        {"tie 0.5 to 0", ccmTwoColors, 0, 0, 0x000001, 50, 0},
        {"tie 1.5 to 2", ccmTwoColors, 0, 0, 0x000003, 50, 0x000002},
        {"downward channel", ccmTwoColors, 200, 0, 100, 50, 150},
        {"system colour by its bytes", ccmTwoColors, clBtnFace, 0, 0xFF0000, 0, 0x00000F},
        {"three colours at the middle", ccmThreeColors, 0, 0x00FF00, 0xFFFFFF, 50, 0x00FF00},
        {"three colours at a quarter", ccmThreeColors, 0, 0x00FF00, 0xFFFFFF, 25, 0x008000},
        {"three colours at the top", ccmThreeColors, 0, 0x00FF00, 0xFFFFFF, 100, 0xFFFFFF},
        {"three colours at three quarters", ccmThreeColors, 0, 0x00FF00, 0x0000FF, 75, 0x008080},
    };
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Plot.SetColorCodingMode(C.Mode);
        Plot.SetColorLow(C.Low);
        Plot.SetColorMid(C.Mid);
        Plot.SetColorHigh(C.High);
        EXPECT_EQ(Plot.ValueToColor(C.Value), C.Expected);
    }
}

TEST(Plot3DRender, ValueToColorOverAScaleWiderThanADouble) {
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    // High - Low is 2e308, which overflows a double to infinity. Dividing by it directly would
    // give 0 for the middle value and NaN for the top one.
    Plot.SetColorScaleLow(-1e308);
    Plot.SetColorScaleHigh(1e308);
    Plot.SetColorLow(0);
    Plot.SetColorHigh(0xFF0000);
    EXPECT_EQ(Plot.ValueToColor(1e308), 0xFF0000);
    EXPECT_EQ(Plot.ValueToColor(0), 0x800000);
    EXPECT_EQ(Plot.ValueToColor(-1e308), 0);
}

TEST(Plot3DRender, CellColourFromTheMaximumOrTheMeanOfItsCorners) {
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    Plot.SetColorLow(0);
    Plot.SetColorHigh(0xFF0000);
    Plot.DataGrid()->Resize(2, 2);
    // The four corners have maximum 10 and mean (1 + 2 + 3 + 10) / 4 = 4, so the two modes give
    // clearly different colours.
    Plot.DataGrid()->SetElement(1, 1, 1);
    Plot.DataGrid()->SetElement(2, 1, 2);
    Plot.DataGrid()->SetElement(2, 2, 3);
    Plot.DataGrid()->SetElement(1, 2, 10);
    TColor Seen = -1;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor& color) {
        Seen = color;
    };
    Plot.SuppressPaint(false);
    EXPECT_EQ(Seen, 26 << 16);  // 10 % of 255 is 25.5, rounded to even
    // The setter repaints and the handler overwrites Seen; 4 % of 255 is 10.2, rounded to 10.
    Plot.SetColorCodeAvg(true);
    EXPECT_EQ(Seen, 10 << 16);  // the mean 4
}

// --- cube ---

TEST(Plot3DRender, CubeFacesAtTheDefaultView) {
    TPlot3D Plot(nullptr);
    EXPECT_EQ(Plot.FaceShade(0), 100);
    EXPECT_EQ(Plot.FaceShade(4), 45);
    EXPECT_EQ(Plot.FaceShade(1), 167);
    EXPECT_EQ(Plot.FaceColor(0), 215 | 215 << 8 | 223 << 16);

    TRecordingDevice Device;
    // Rendering to a recording device keeps the order of the shapes, which a bitmap would lose.
    TCanvas Canvas(&Device);
    Plot.RenderChart(&Canvas);
    const auto Fills = Device.Of(TRecordedOp::Polygon);
    ASSERT_GE(Fills.size(), 3u);
    EXPECT_EQ(Fills[0].Color, Plot.FaceColor(0));
    EXPECT_EQ(Fills[1].Color, Plot.FaceColor(4));
    EXPECT_EQ(Fills[2].Color, Plot.FaceColor(1));
    // A corner number is a sum of 4 for the high X end, 2 for the high Y end and 1 for the high Z
    // end. The top face therefore has the odd corners, listed in order around it.
    const std::vector<TPoint> TopFace = {Plot.ProjectCorner(1), Plot.ProjectCorner(5),
                                         Plot.ProjectCorner(7), Plot.ProjectCorner(3)};
    EXPECT_EQ(Fills[0].Points, TopFace);
    // Each face is one shape with its outline, then the hidden edges run from the back corner.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Fills[k].Filled);
        EXPECT_TRUE(Fills[k].Outlined);
        EXPECT_EQ(Fills[k].Outline, 0x404040);
    }
    const auto Lines = Device.Of(TRecordedOp::Line);
    ASSERT_GE(Lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Lines[k].Color, 0xB0B0B0);
        EXPECT_EQ(Lines[k].Points[0], Plot.ProjectCorner(0));
    }
    // From corner 0 to corner 4 only X changes, so the last hidden edge runs along X.
    EXPECT_EQ(Lines[2].Points[1], Plot.ProjectCorner(4));
}

TEST(Plot3DRender, FaceShadeBlendsEachChannelBothWaysTruncatingTowardZero) {
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    // Red falls from 200 to 100, green rises from 100 to 200, blue rises from 0 to 255.
    Plot.SetColorCubeFaceLow(200 | 100 << 8 | 0 << 16);
    Plot.SetColorCubeFaceHigh(100 | 200 << 8 | 255 << 16);
    // Shade / 200 is the fraction of the way from Low to High. The offset is cut toward zero
    // before it is added: red at shade 45 is 200 - 22.5, and with -22 that gives 178, where
    // cutting the sum would give 177. ValueToColor rounds instead, so 127.5 is 127 here but 128
    // there.
    const struct {
        int Face, Shade;
        int Red, Green, Blue;
    } Cases[] = {
        {0, 100, 150, 150, 127},  // -50, +50, +127.5
        {4, 45, 178, 122, 57},    // -22.5, +22.5, +57.375
        {1, 167, 117, 183, 212},  // -83.5, +83.5, +212.925
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Face);
        ASSERT_EQ(Plot.FaceShade(C.Face), C.Shade);
        EXPECT_EQ(Plot.FaceColor(C.Face) & 0xFF, C.Red);
        EXPECT_EQ(Plot.FaceColor(C.Face) >> 8 & 0xFF, C.Green);
        EXPECT_EQ(Plot.FaceColor(C.Face) >> 16, C.Blue);
    }
}

TEST(Plot3DRender, FrameBoxFillsNoFaceAndNoBoxDrawsNoCubeEdge) {
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    // The same three faces are still sent as polygons, but with an outline and no fill.
    Plot.SetBoundBoxStyle(bbFrame);
    {
        TRecordingDevice Device;
        TCanvas Canvas(&Device);
        Plot.RenderChart(&Canvas);
        EXPECT_TRUE(Device.FilledPolygons().empty());  // outlines only; no cell here
        EXPECT_EQ(Device.Of(TRecordedOp::Polygon).size(), 3u);
        EXPECT_FALSE(Device.Of(TRecordedOp::Label).empty());
    }
    Plot.SetBoundBoxStyle(bbNone);
    // One cell is added so that the polygon count of 1 separates the surface from the cube, which
    // now contributes none.
    Plot.DataGrid()->Resize(2, 2);
    {
        TRecordingDevice Device;
        TCanvas Canvas(&Device);
        Plot.RenderChart(&Canvas);
        EXPECT_EQ(Device.Of(TRecordedOp::Polygon).size(), 1u);  // the single cell
        for (const TRecordedOp& Line : Device.Of(TRecordedOp::Line)) {
            // These are the colours of the face outlines and of the hidden edges; axis lines may
            // still be present.
            EXPECT_NE(Line.Color, 0x404040);
            EXPECT_NE(Line.Color, 0xB0B0B0);
        }
        EXPECT_FALSE(Device.Of(TRecordedOp::Label).empty());
    }
}

TEST(Plot3DRender, AxesRunAlongTheEdgesNearTheViewer) {
    const struct {
        double AngleX, AngleZ;
        // Each pair names the cube corners at the low and high end of an axis, numbered as sums of
        // 4 for X, 2 for Y and 1 for Z. The pair {2, 6} is thus the X edge at high Y and low Z;
        // turning the view to 135 moves that axis to {0, 4}.
        int X[2], Y[2], Z[2];
    } Cases[] = {{60, 15, {2, 6}, {4, 6}, {4, 5}}, {66, 135, {0, 4}, {4, 6}, {0, 1}}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.AngleX << "/" << C.AngleZ);
        TPlot3D Plot(nullptr);
        Plot.SuppressPaint(true);
        Plot.SetViewAngleX(C.AngleX);
        Plot.SetViewAngleZ(C.AngleZ);
        std::vector<TPoint> Ends[3];
        Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*&, TP3ScaleKind Kind, std::string&,
                                          int ChartX, int ChartY) {
            // The scale kind serves as the index, in the order X, Y, Z, and labels arrive from the
            // low value to the high one. The first and last positions are therefore the ends of
            // the axis.
            Ends[Kind].push_back(Point(ChartX, ChartY));
        };
        Plot.SuppressPaint(false);
        const int* Corners[3] = {C.X, C.Y, C.Z};
        for (int Kind = 0; Kind < 3; ++Kind) {
            ASSERT_EQ(Ends[Kind].size(), 5u);  // -1 .. 1 in steps of 0.5
            EXPECT_EQ(Ends[Kind].front(), Plot.ProjectCorner(Corners[Kind][0])) << Kind;
            EXPECT_EQ(Ends[Kind].back(), Plot.ProjectCorner(Corners[Kind][1])) << Kind;
        }
    }
}
