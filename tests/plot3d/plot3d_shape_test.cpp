// The shape beside the cube, as the raster picture shows it: the orientation of the rows, the
// box's proportions, the cells at their coordinates and the light's shading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/plot3d/RecordingDevice.h"
#include "tests/plot3d/SurfaceAlone.h"

using namespace qtz;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A plot seen from straight above with nothing but the surface: no box, axes or frame. Its
// 3 x 3 grid's vertices lie at x = 175, 325, 475 and y = 100, 250, 400.
struct ShapeTopView : ::testing::Test {
    TPlot3D Plot{nullptr};
    void SetUp() override {
        Plot.SuppressPaint(true);
        ShowTheSurfaceAloneFromAbove(Plot);
        Plot.SetColorScale(0, 3);
        Plot.SetColorLow(clBlack);
        Plot.SetColorHigh(0xF0F0F0);
        Fill(3, 3, [](int, int iy) { return double(iy); });
    }
    template <typename THeight>
    void Fill(int Columns, int Rows, THeight Height) {
        Plot.DataGrid()->Resize(Columns, Rows);
        for (int ix = 1; ix <= Columns; ++ix)
            for (int iy = 1; iy <= Rows; ++iy) Plot.DataGrid()->SetElement(ix, iy, Height(ix, iy));
    }
    TColor PaintedAt(int X, int Y) {
        Plot.SuppressPaint(false);
        Plot.Paint();
        return Plot.Canvas()->Pixels(X, Y);
    }
    int CellRowAt(int X, int Y) const {
        int CellX = 0, CellY = 0;
        Plot.CellAt(X, Y, CellX, CellY);
        return CellY;
    }
    int CellColumnAt(int X, int Y) const {
        int CellX = 0, CellY = 0;
        Plot.CellAt(X, Y, CellX, CellY);
        return CellX;
    }
};

int Brightness(TColor Color) {
    return (Color & 0xFF) + (Color >> 8 & 0xFF) + (Color >> 16 & 0xFF);
}

}  // namespace

// --- orientation ---

TEST_F(ShapeTopView, PeersPutRowOneAtTheBottomOfATopViewAndThePointerFindsItThere) {
    // The heights rise with the row, so cell row 1 takes the colour of 2, row 2 that of 3.
    const struct {
        const char* Orientation;
        bool Observed;  // painted cell by cell for a handler, else prepared
        int TopRow, BottomRow;
    } Cases[] = {
        {"classic", false, 1, 2},
        {"classic", true, 1, 2},
        {"peers", false, 2, 1},
        {"peers", true, 2, 1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(::testing::Message()
                     << Case.Orientation << (Case.Observed ? " observed" : ""));
        Plot.SetOrientation(Case.Orientation);
        Plot.OnBeforeRenderPolygon = nullptr;
        if (Case.Observed)
            Plot.OnBeforeRenderPolygon = [](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
            };
        EXPECT_EQ(PaintedAt(250, 175), Plot.ValueToColor(Case.TopRow + 1));
        EXPECT_EQ(PaintedAt(250, 325), Plot.ValueToColor(Case.BottomRow + 1));
        EXPECT_EQ(CellRowAt(250, 175), Case.TopRow);
        EXPECT_EQ(CellRowAt(250, 325), Case.BottomRow);
        int CellX = 0, CellY = 0;
        ASSERT_TRUE(Plot.HitTest(250, 325, CellX, CellY));
        EXPECT_EQ(CellY, Case.BottomRow);
    }
}

TEST_F(ShapeTopView, TheNearestCellIsPaintedLastInEveryFrame) {
    Fill(4, 6, [](int ix, int iy) { return double(ix + iy); });
    Plot.SetViewAngleX(60);
    int LastX = 0, LastY = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                     TColor&) { LastX = CellX, LastY = CellY; };
    // The depth of a cell's centre on the floor, which the painter's order goes by.
    auto Depth = [&](int ix, int iy) {
        const TModelPoint P = Plot.VertexToModel(ix, iy), Q = Plot.VertexToModel(ix + 1, iy + 1);
        return Plot.RotMat(3, 1) * (P.X + Q.X) + Plot.RotMat(3, 2) * (P.Y + Q.Y);
    };
    const struct {
        const char* Orientation;
        std::vector<double> Columns;
    } Frames[] = {
        {"classic", {}}, {"peers", {}}, {"classic", {4, 3, 2, 1}}, {"peers", {4, 3, 2, 1}}};
    for (const auto& Frame : Frames)
        for (double ViewZ : {15.0, 135.0, 200.0, 300.0}) {
            SCOPED_TRACE(::testing::Message()
                         << Frame.Orientation << " with " << Frame.Columns.size()
                         << " coordinates at " << ViewZ);
            Plot.SetOrientation(Frame.Orientation);
            Plot.SetRangeX(1, 4);
            Plot.SetColumnCoordinates(Frame.Columns);
            Plot.SetViewAngleZ(ViewZ);
            PaintedAt(0, 0);
            for (int ix = 1; ix < 4; ++ix)
                for (int iy = 1; iy < 6; ++iy)
                    EXPECT_LE(Depth(ix, iy), Depth(LastX, LastY) + 1e-9) << ix << ", " << iy;
        }
}

TEST_F(ShapeTopView, TheYLabelsFollowTheRows) {
    Plot.SetVisibleYCoords(true);
    Plot.SetRangeY(1, 3);
    Plot.SetDecPlaceY(0);
    std::vector<std::pair<std::string, int>> Labels;
    Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*&, TP3ScaleKind Kind, std::string& Text,
                                      int, int ChartY) {
        if (Kind == skY) Labels.emplace_back(Text, ChartY);
    };
    for (const char* Orientation : {"classic", "peers"}) {
        SCOPED_TRACE(Orientation);
        Plot.SetOrientation(Orientation);
        Labels.clear();
        PaintedAt(0, 0);
        ASSERT_FALSE(Labels.empty());
        const auto Row1 = std::find_if(Labels.begin(), Labels.end(),
                                       [](const auto& L) { return L.first == "1"; });
        ASSERT_NE(Row1, Labels.end());
        // Row 1's vertices lie at y = 100 in the classic frame and 400 in the peers'.
        EXPECT_EQ(Row1->second, Plot.VertexScreenY()->Element(1, 1));
    }
}

TEST(PlotShapeSettings, RefuseWhatTheyDoNotTakeAndKeepTheirValue) {
    TPlot3D Plot(nullptr);
    EXPECT_EQ(Plot.Orientation(), "");
    EXPECT_THROW(Plot.SetOrientation("Peers"), EQTZError);
    EXPECT_EQ(Plot.Orientation(), "");
    EXPECT_EQ(Plot.Aspect(), "");
    Plot.SetAspect("2:1:0.5");
    for (const char* Bad : {"Data", "0:1:1", "1:-1:1", "1:1", "1:1:1:1", "1:1:inf", "1:1:nan",
                            "1:1:x", "1::1", " 1:1:1"}) {
        SCOPED_TRACE(Bad);
        EXPECT_THROW(Plot.SetAspect(Bad), EQTZError);
        EXPECT_EQ(Plot.Aspect(), "2:1:0.5");
    }
    for (const std::vector<double>& Bad :
         std::vector<std::vector<double>>{{0, 1, 1},
                                          {0, 2, 1},
                                          {0, NaN},
                                          {3, 2, 2},
                                          {std::numeric_limits<double>::infinity()}}) {
        EXPECT_THROW(Plot.SetColumnCoordinates(Bad), EQTZError);
        EXPECT_THROW(Plot.SetRowCoordinates(Bad), EQTZError);
    }
    EXPECT_TRUE(Plot.ColumnCoordinates().empty());
    Plot.SetLight(-90, 120);
    EXPECT_EQ(Plot.LightAzimuth(), 270);
    EXPECT_EQ(Plot.LightElevation(), 90);
    Plot.SetLight(NaN, 10);
    EXPECT_EQ(Plot.LightAzimuth(), 270);
    EXPECT_EQ(Plot.LightElevation(), 10);
}

// --- proportions ---

TEST_F(ShapeTopView, TheBoxTakesTheProportionsAsked) {
    Plot.SetBoundBoxStyle(bbFrame);
    Plot.DataGrid()->Resize(1, 1);  // no cells: the box alone
    Plot.SetRangeX(0, 10);
    Plot.SetRangeY(0, 5);
    Plot.SetRangeZ(0, 1);
    const struct {
        const char* Aspect;
        double ViewX;
        int Width, Height;  // of the box's outline in pixels
    } Cases[] = {
        {"cube", 0, 300, 300},  {"data", 0, 300, 150},   {"data", 90, 300, 30},
        {"1:2:1", 0, 150, 300}, {"3:3:1", 90, 300, 100},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.Aspect << " at " << Case.ViewX);
        Plot.SetAspect(Case.Aspect);
        Plot.SetViewAngleX(Case.ViewX);
        PaintedAt(0, 0);
        int Left = Plot.Width(), Right = -1, Top = Plot.Height(), Bottom = -1;
        for (int Y = 0; Y < Plot.Height(); ++Y)
            for (int X = 0; X < Plot.Width(); ++X)
                if (Plot.Canvas()->Pixels(X, Y) != Plot.ColorBakGnd()) {
                    Left = std::min(Left, X), Right = std::max(Right, X);
                    Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
                }
        EXPECT_EQ(Right - Left, Case.Width);
        EXPECT_EQ(Bottom - Top, Case.Height);
    }
}

TEST_F(ShapeTopView, TheSurfaceStretchesWithTheBox) {
    Plot.SetRangeZ(1, 3);
    Plot.SetAspect("2:1:0.5");
    Plot.SetViewAngleX(60);
    Plot.SetViewAngleZ(15);
    PaintedAt(0, 0);
    // The grid's corners with the lowest and the highest heights lie on the box's corners.
    const TPoint Low = Plot.ProjectCorner(0), High = Plot.ProjectCorner(7);
    EXPECT_EQ(Plot.VertexScreenX()->Element(1, 1), Low.X);
    EXPECT_EQ(Plot.VertexScreenY()->Element(1, 1), Low.Y);
    EXPECT_EQ(Plot.VertexScreenX()->Element(3, 3), High.X);
    EXPECT_EQ(Plot.VertexScreenY()->Element(3, 3), High.Y);
}

// --- coordinates ---

TEST_F(ShapeTopView, CellsLandAtTheirCoordinatesOnTheAxis) {
    // Columns at 0, 1 and 10 on an X axis of 0..10: the second vertex at a tenth of the way.
    Plot.SetColumnCoordinates({0, 1, 10});
    const struct {
        double Low, High;
        int Second;  // screen x of the second column
        int NarrowCell;
    } Cases[] = {{0, 10, 205, 1}, {10, 0, 445, 1}, {-10, 10, 340, 1}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.Low << ".." << Case.High);
        Plot.SetRangeX(Case.Low, Case.High);
        PaintedAt(0, 0);
        EXPECT_EQ(Plot.VertexScreenX()->Element(2, 1), Case.Second);
        EXPECT_DOUBLE_EQ(Plot.VertexToModel(2, 1).X, Case.Second - Plot.CentX());
        EXPECT_EQ(CellColumnAt((Plot.VertexScreenX()->Element(1, 1) + Case.Second) / 2, 175),
                  Case.NarrowCell);
    }
    // Coordinates of another count than the grid's are not used.
    Plot.SetRangeX(0, 10);
    Plot.SetColumnCoordinates({0, 1, 5, 10});
    PaintedAt(0, 0);
    EXPECT_EQ(Plot.VertexScreenX()->Element(2, 1), 325);
}

TEST_F(ShapeTopView, RowCoordinatesPlaceTheRowsAsPeersSeeThem) {
    Plot.SetOrientation("peers");
    Plot.SetRangeY(0, 4);
    Plot.SetRowCoordinates({0, 3, 4});
    PaintedAt(0, 0);
    // Row 1 at the bottom, row 2 three quarters of the way up.
    EXPECT_EQ(Plot.VertexScreenY()->Element(1, 1), 400);
    EXPECT_EQ(Plot.VertexScreenY()->Element(1, 2), 175);
    EXPECT_EQ(CellRowAt(250, 300), 1);
    EXPECT_EQ(CellRowAt(250, 140), 2);
}

// --- shading ---

TEST_F(ShapeTopView, ShadingBrightensTheFacesTowardsTheLight) {
    // A roof along the rows: cell column 1 rises towards high X, column 2 falls.
    Fill(3, 3, [](int ix, int) { return ix == 2 ? 2.0 : 0.0; });
    Plot.SetRangeX(1, 3);
    const TColor Plain = Plot.ValueToColor(2);
    const struct {
        double Azimuth;
        bool RisingBrighter;
    } Cases[] = {{0, false}, {180, true}, {30, false}, {160, true}};
    Plot.SetShading(true);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Azimuth);
        Plot.SetLight(Case.Azimuth, 60);
        const TColor Rising = PaintedAt(250, 175), Falling = PaintedAt(400, 175);
        EXPECT_EQ(Brightness(Rising) > Brightness(Falling), Case.RisingBrighter);
        EXPECT_LT(std::max(Brightness(Rising), Brightness(Falling)), Brightness(Plain));
    }
    // A reversed X axis turns the faces round: the light comes from the same values.
    Plot.SetRangeX(3, 1);
    Plot.SetLight(0, 60);
    EXPECT_GT(Brightness(PaintedAt(250, 175)), Brightness(PaintedAt(400, 175)));
    Plot.SetShading(false);
    EXPECT_EQ(PaintedAt(250, 175), Plain);
    EXPECT_EQ(PaintedAt(400, 175), Plain);
}

TEST_F(ShapeTopView, TheLightFallsOnTheSameRowsInBothOrientations) {
    // A roof across the rows: cell row 1 rises towards high rows, row 2 falls.
    Fill(3, 3, [](int, int iy) { return iy == 2 ? 2.0 : 0.0; });
    Plot.SetRangeY(1, 3);
    Plot.SetShading(true);
    Plot.SetLight(90, 20);  // from the high rows
    for (const char* Orientation : {"classic", "peers"}) {
        SCOPED_TRACE(Orientation);
        Plot.SetOrientation(Orientation);
        const int Top = Brightness(PaintedAt(250, 175)), Bottom = Brightness(PaintedAt(250, 325));
        EXPECT_EQ(CellRowAt(250, 175) == 2, Top > Bottom);
    }
}

TEST_F(ShapeTopView, ALightStraightAboveLeavesAFlatSurfaceItsColours) {
    Fill(3, 3, [](int, int) { return 2.0; });
    const TColor Plain = PaintedAt(250, 175);
    Plot.SetShading(true);
    Plot.SetLight(0, 90);
    EXPECT_EQ(PaintedAt(250, 175), Plain);
    Plot.SetLight(0, 30);
    EXPECT_LT(Brightness(PaintedAt(250, 175)), Brightness(Plain));
}

// The share of its colour a cell keeps runs from the ambient one, the light straight against
// its normal, evenly with the cosine to all of it, so that slopes turned from the light still
// show their shape.
TEST_F(ShapeTopView, ACellKeepsAShareOfItsColourByTheCosineToTheLight) {
    Fill(3, 3, [](int, int) { return 2.0; });
    const TColor Plain = PaintedAt(250, 175);
    Plot.SetShading(true);
    const double A = TPlot3D::ShadingAmbient;
    const struct {
        double Elevation, Share;
    } Cases[] = {{-90, A}, {-30, A + (1 - A) * 0.25}, {0, A + (1 - A) * 0.5}, {90, 1}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Elevation);
        Plot.SetLight(0, C.Elevation);
        const TColor Shaded = PaintedAt(250, 175);
        for (int Shift : {0, 8, 16})
            EXPECT_NEAR(int((Shaded >> Shift) & 0xFF), ((Plain >> Shift) & 0xFF) * C.Share, 1)
                << Shift;
    }
}

// --- labels and front edges ---

namespace {

// The boxes of the labels a chart drew on Device through Canvas, at the axes' font.
std::vector<TRect> LabelBoxes(const TRecordingDevice& Device, const TCanvas& Canvas) {
    std::vector<TRect> Boxes;
    for (const TRecordedOp& Op : Device.Of(TRecordedOp::Label)) {
        const TSize Extent = Canvas.TextExtent(Op.Text);
        Boxes.push_back({Op.Points[0].X, Op.Points[0].Y, Op.Points[0].X + Extent.cx,
                         Op.Points[0].Y + Extent.cy});
    }
    return Boxes;
}

int Overlaps(const std::vector<TRect>& Boxes) {
    int Count = 0;
    for (size_t I = 0; I < Boxes.size(); ++I)
        for (size_t J = I + 1; J < Boxes.size(); ++J)
            Count += !IntersectRect(Boxes[I], Boxes[J]).IsEmpty();
    return Count;
}

}  // namespace

TEST(PlotLabels, LabelsThatWouldOverlapAreLeftOutAndTheirTicksStay) {
    for (double ViewZ : {15.0, 135.0, 250.0}) {
        SCOPED_TRACE(ViewZ);
        TPlot3D Plot(nullptr);
        Plot.SuppressPaint(true);
        Plot.DataGrid()->Resize(2, 2);
        Plot.SetMagnification(0.4);
        Plot.SetViewAngleZ(ViewZ);
        for (auto Set : {&TPlot3D::SetMinTickX, &TPlot3D::SetMinTickY, &TPlot3D::SetMinTickZ})
            (Plot.*Set)(20);
        Plot.SetRangeX(-1000, 1000);
        Plot.SetRangeY(-1000, 1000);
        std::vector<TRect> Boxes[2];
        size_t Ticks[2];
        for (const char* Mode : {"drawn", "left-out"}) {
            const bool Apart = std::string(Mode) == "left-out";
            Plot.SetOverlappingLabels(Mode);
            TRecordingDevice Device;
            TCanvas Canvas(&Device);
            Plot.RenderChart(&Canvas);
            Boxes[Apart] = LabelBoxes(Device, Canvas);
            Ticks[Apart] = Device.Of(TRecordedOp::Line).size();
        }
        ASSERT_GT(Overlaps(Boxes[0]), 0) << "the case lets labels collide";
        EXPECT_EQ(Overlaps(Boxes[1]), 0);
        EXPECT_LT(Boxes[1].size(), Boxes[0].size());
        EXPECT_EQ(Boxes[1].front(), Boxes[0].front()) << "the first label is always drawn";
        EXPECT_EQ(Ticks[1], Ticks[0]);
        // Each kept label is one the plot drew where it draws every label.
        for (const TRect& Kept : Boxes[1])
            EXPECT_NE(std::find_if(
                          Boxes[0].begin(), Boxes[0].end(),
                          [&](const TRect& B) { return B.Left == Kept.Left && B.Top == Kept.Top; }),
                      Boxes[0].end());
    }
}

TEST_F(ShapeTopView, TheFrontEdgesGoOverOrBehindTheSurface) {
    // Seen from above, the front edges run along the bottom (y = 400) and the right (x = 475)
    // of the flat surface at the top of the box; the cell at the front corner is a hole, where
    // the edges show whatever is drawn.
    Plot.SetBoundBoxStyle(bbFaces);
    Plot.SetRangeZ(0, 2);
    Fill(3, 3, [](int ix, int iy) { return ix == 3 && iy == 3 ? NaN : 2.0; });
    const TColor Surface = Plot.ValueToColor(2), Edge = Plot.ColorCubeFrame();
    const TPoint Covered{250, 400}, Uncovered{400, 400};
    const struct {
        const char* Mode;
        bool OverSurface;
    } Cases[] = {{"", true}, {"over", true}, {"behind", false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Mode);
        Plot.SetFrontEdges(Case.Mode);
        EXPECT_EQ(PaintedAt(Covered.X, Covered.Y), Case.OverSurface ? Edge : Surface);
        EXPECT_EQ(PaintedAt(Uncovered.X, Uncovered.Y), Edge);
    }
    EXPECT_THROW(Plot.SetFrontEdges("none"), EQTZError);
    EXPECT_THROW(Plot.SetOverlappingLabels("moved"), EQTZError);
    EXPECT_EQ(Plot.FrontEdges(), "behind");
}
