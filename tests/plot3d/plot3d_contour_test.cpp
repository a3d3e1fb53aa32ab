// Contour lines: the segments of a cell, the levels the settings make, and the lines as the
// raster picture shows them on the surface and on the floor, and as SVG and PDF keep them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "contour/QTZ_plot3d_contour.h"
#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/plot3d/SurfaceAlone.h"
#include "tests/support/VectorPicture.h"

using namespace qtz;
namespace fs = std::filesystem;
namespace vp = vector_picture;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// --- a cell's segments ---

TEST(ContourCell, MarchingSquaresFindsTheSegmentsOfACell) {
    // Corners in quad order: (0, 0), (1, 0), (1, 1), (0, 1) in shares of the cell.
    const struct {
        const char* Case;
        std::array<double, 4> Values;
        double Level;
        std::vector<TCellPoint> Ends;
    } Cases[] = {
        {"below every corner", {1, 2, 3, 4}, 0.5, {}},
        {"above every corner", {1, 2, 3, 4}, 5, {}},
        {"a plane rising along the columns", {0, 4, 4, 0}, 1, {{0.25, 0}, {0.25, 1}}},
        {"one corner above", {0, 0, 2, 0}, 1, {{1, 0.5}, {0.5, 1}}},
        // Corners 0 and 2 above, their mean above too: the middle joins them.
        {"a saddle joined through 0 and 2",
         {4, 0, 4, 1},
         2,
         {{0.5, 0}, {1, 0.5}, {1.0 / 3, 1}, {0, 2.0 / 3}}},
        // The same corners with the mean below: corners 0 and 2 are cut off.
        {"a saddle cut at 0 and 2",
         {3, 0, 3, 0},
         2,
         {{0, 1.0 / 3}, {1.0 / 3, 0}, {1, 2.0 / 3}, {2.0 / 3, 1}}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        const double Values[4] = {Case.Values[0], Case.Values[1], Case.Values[2], Case.Values[3]};
        std::array<TCellPoint, 4> Ends;
        const int Segments = CellSegments(Values, Case.Level, Ends);
        ASSERT_EQ(size_t(2 * Segments), Case.Ends.size());
        for (size_t K = 0; K < Case.Ends.size(); ++K) {
            EXPECT_NEAR(Ends[K].U, Case.Ends[K].U, 1e-12) << K;
            EXPECT_NEAR(Ends[K].W, Case.Ends[K].W, 1e-12) << K;
        }
    }
}

TEST(ContourLevels, ACountSpreadsOverTheColourScaleAndLevelsAreTakenAsGiven) {
    const struct {
        const char* Text;
        std::vector<double> Levels;  // on a colour scale of 0..10
    } Cases[] = {
        {"", {}},     {"1", {5}}, {"4", {2, 4, 6, 8}}, {"5.0", {5}}, {"2,-1,0.5", {-1, 0.5, 2}},
        {"3,3", {3}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TContourSettings Settings;
        ParseContourLevels(Case.Text, Settings.Count, Settings.Given);
        EXPECT_EQ(Settings.Levels(0, 10), Case.Levels);
    }
    TContourSettings Four;
    ParseContourLevels("4", Four.Count, Four.Given);
    EXPECT_TRUE(Four.Levels(3, 3).empty()) << "a scale that spans nothing has no levels";

    for (const char* Bad : {"0", "1001", "abc", "1,,2", "1,", ",1", "1;2", "nan", "inf,1", " 3"}) {
        SCOPED_TRACE(Bad);
        int Count = 0;
        std::vector<double> Given;
        EXPECT_THROW(ParseContourLevels(Bad, Count, Given), EQTZError);
    }
}

TEST(ContourSettings, SettersTakeTheirNamesAndRefuseOthers) {
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    Plot.SetContours("3");
    Plot.SetContoursOn("both");
    Plot.SetContourColor("map");
    EXPECT_THROW(Plot.SetContours("three"), EQTZError);
    EXPECT_THROW(Plot.SetContoursOn("ceiling"), EQTZError);
    EXPECT_THROW(Plot.SetContourColor("mauve"), EQTZError);
    EXPECT_EQ(Plot.Contours(), "3");
    EXPECT_EQ(Plot.ContoursOn(), "both");
    EXPECT_EQ(Plot.ContourColor(), "map");
    Plot.SetContourColor("clRed");
    EXPECT_EQ(Plot.ContourColor(), "clRed");
    EXPECT_EQ(TPlot3D::ContoursOnNames(), (std::vector<std::string>{"surface", "floor", "both"}));
    EXPECT_EQ(TPlot3D::ContourColorNames(), std::vector<std::string>{"map"});
}

// --- the raster picture ---

// A plot seen from straight above with nothing but the surface, a plane rising along the
// columns: 5 x 3 vertices at x = 175, 250, 325, 400, 475 and y = 100, 250, 400 with the heights
// 1..5 of their columns. Four levels on the colour scale 1..5 lie at 1.8, 2.6, 3.4 and 4.2,
// 60 pixels apart from x = 235.
struct ContourTopView : ::testing::Test {
    TPlot3D Plot{nullptr};
    static constexpr int LineColumns[] = {235, 295, 355, 415};
    void SetUp() override {
        Plot.SuppressPaint(true);
        ShowTheSurfaceAloneFromAbove(Plot);
        Plot.SetRangeZ(1, 5);
        Plot.SetColorScale(1, 5);
        Plot.SetColorLow(0x808080);
        Plot.SetColorHigh(0xF0F0F0);
        Plot.DataGrid()->Resize(5, 3);
        for (int ix = 1; ix <= 5; ++ix)
            for (int iy = 1; iy <= 3; ++iy) Plot.DataGrid()->SetElement(ix, iy, ix);
        Plot.SetContours("4");
    }
    void Paint(bool Observed) {
        Plot.OnBeforeRenderPolygon = nullptr;
        if (Observed)
            Plot.OnBeforeRenderPolygon = [](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
            };
        Plot.SuppressPaint(false);
        Plot.Paint();
        Plot.SuppressPaint(true);
    }
    TColor At(int X, int Y) const { return Plot.Canvas()->Pixels(X, Y); }
    // The columns of row Y between the grid's ends painted in Color.
    std::vector<int> ColumnsIn(TColor Color, int Y) const {
        std::vector<int> Columns;
        for (int X = 176; X < 475; ++X)
            if (At(X, Y) == Color) Columns.push_back(X);
        return Columns;
    }
};

TEST_F(ContourTopView, NLevelsOfAPlaneAreNStraightLinesAtTheirColumns) {
    const std::vector<int> Expected(std::begin(LineColumns), std::end(LineColumns));
    const struct {
        const char* Color;
        bool Observed;  // painted cell by cell for a handler, else by the cell painters
    } Cases[] = {{"", false}, {"", true}, {"map", false}, {"map", true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.Color << (Case.Observed ? " observed" : ""));
        Plot.SetContourColor(Case.Color);
        Paint(Case.Observed);
        for (int Line = 0; Line < 4; ++Line) {
            const TColor Color = *Case.Color ? Plot.ValueToColor(1.8 + 0.8 * Line) : clBlack;
            for (int Y = 101; Y < 400; ++Y)
                ASSERT_EQ(At(LineColumns[Line], Y), Color) << "line " << Line << " at y " << Y;
            // Beside it, the cells' colours, which the map's colour at a level is not.
            EXPECT_NE(At(LineColumns[Line] - 1, 175), Color);
            EXPECT_NE(At(LineColumns[Line] + 1, 175), Color);
        }
        if (!*Case.Color) {
            EXPECT_EQ(ColumnsIn(clBlack, 175), Expected);
            EXPECT_EQ(ColumnsIn(clBlack, 325), Expected);
        }
    }
}

TEST_F(ContourTopView, ACellWithAHoleHasNoSegment) {
    // Vertex (2, 3) is missing: cells (1, 2) and (2, 2), between y = 250 and 400 and x = 175
    // and 325, are holes, which takes the lower half of the first two lines. The floor shows
    // through the holes, with no line of theirs on it; elsewhere the surface hides the floor.
    Plot.DataGrid()->SetElement(2, 3, NaN);
    const struct {
        const char* Place;
        std::vector<int> Upper, Lower;  // the lines' columns at y = 175 and y = 325
    } Cases[] = {
        {"surface", {235, 295, 355, 415}, {355, 415}},
        {"floor", {}, {}},
        {"both", {235, 295, 355, 415}, {355, 415}},
    };
    for (const auto& Case : Cases)
        for (bool Observed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << Case.Place << (Observed ? " observed" : ""));
            Plot.SetContoursOn(Case.Place);
            Paint(Observed);
            EXPECT_EQ(ColumnsIn(clBlack, 175), Case.Upper);
            EXPECT_EQ(ColumnsIn(clBlack, 325), Case.Lower);
            for (int X = 176; X < 325; ++X)
                ASSERT_EQ(At(X, 325), Plot.ColorBakGnd()) << "in the hole at x " << X;
            if (Case.Upper.empty()) {
                for (int Y = 0; Y < Plot.Height(); ++Y)
                    for (int X = 0; X < Plot.Width(); ++X)
                        ASSERT_NE(At(X, Y), clBlack) << "a line at " << X << ", " << Y;
            }
        }
}

TEST_F(ContourTopView, AGridAHandlerShrinksMidPaintIsNotReadForLines) {
    // The first cell's handler shrinks the grid, freeing the values the lines were marked
    // from: the rest of the paint draws no line of them (which the sanitizers watch), and the
    // next paint draws the lines of the grid as it is.
    bool First = true;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
        if (std::exchange(First, false)) Plot.DataGrid()->Resize(2, 2);
    };
    Plot.SuppressPaint(false);
    Plot.Paint();
    ASSERT_FALSE(First);
    for (int ix = 1; ix <= 2; ++ix)
        for (int iy = 1; iy <= 2; ++iy) Plot.DataGrid()->SetElement(ix, iy, 2 * ix - 1);
    Plot.Paint();
    // Levels 1.8, 2.6 cross the one cell, from 1 to 3 over x = 175..475.
    EXPECT_EQ(ColumnsIn(clBlack, 250), (std::vector<int>{295, 415}));
}

TEST_F(ContourTopView, WithoutContoursOrWithTheirSettingsUndoneThePictureIsThePlainOne) {
    Plot.SetContours("");
    Paint(false);
    EXPECT_TRUE(ColumnsIn(clBlack, 175).empty());
    Plot.SetContours("4");
    Plot.SetContoursOn("floor");
    Paint(false);
    // Seen from above the floor lies right under the surface, which hides it.
    EXPECT_TRUE(ColumnsIn(clBlack, 175).empty());
}

// A view from high above the front of a box with faces, whose surface, a bent plane, lies high
// in it: it hides the back of the floor, whose front shows below the surface's near edge.
struct ContourBoxView : ::testing::Test {
    TPlot3D Plot{nullptr};
    void SetUp() override {
        Plot.SuppressPaint(true);
        Plot.SetFrameStyle(fsNone);
        Plot.SetMeshVisible(false);
        Plot.SetVisibleXCoords(false);
        Plot.SetVisibleYCoords(false);
        Plot.SetVisibleZCoords(false);
        Plot.SetViewAngleX(35);
        Plot.SetViewAngleZ(20);
        Plot.SetRangeZ(0, 10);
        Plot.SetColorScale(0, 10);
        Plot.SetColorLow(0x808080);
        Plot.SetColorHigh(0xF0F0F0);
        Plot.DataGrid()->Resize(12, 12);
        for (int ix = 1; ix <= 12; ++ix)
            for (int iy = 1; iy <= 12; ++iy)
                Plot.DataGrid()->SetElement(ix, iy, 8 + 0.15 * ix + 0.02 * iy * iy);
    }
    // The picture with the contours of Place, and without any.
    std::vector<TColor> Picture() {
        Plot.SuppressPaint(false);
        Plot.Paint();
        Plot.SuppressPaint(true);
        std::vector<TColor> Pixels;
        for (int Y = 0; Y < Plot.Height(); ++Y)
            for (int X = 0; X < Plot.Width(); ++X) Pixels.push_back(Plot.Canvas()->Pixels(X, Y));
        return Pixels;
    }
    bool OnSurface(int X, int Y) const {
        int CellX = 0, CellY = 0;
        return Plot.CellAt(X, Y, CellX, CellY);
    }
};

TEST_F(ContourBoxView, FloorLinesShowOnlyWhereTheSurfaceIsNotInFront) {
    const std::vector<TColor> Plain = Picture();
    std::vector<bool> Surface(Plain.size());
    for (int Y = 0; Y < Plot.Height(); ++Y)
        for (int X = 0; X < Plot.Width(); ++X)
            Surface[size_t(Y) * size_t(Plot.Width()) + size_t(X)] = OnSurface(X, Y);
    Plot.SetContours("8,8.5,9,9.5,10,10.5");
    Plot.SetContourColor("clRed");
    Plot.SetContoursOn("floor");
    const std::vector<TColor> Floor = Picture();
    int Shown = 0;
    for (size_t K = 0; K < Plain.size(); ++K) {
        if (Floor[K] == Plain[K]) continue;
        ASSERT_EQ(Floor[K], clRed) << K;
        ASSERT_FALSE(Surface[K]) << "a floor line over the surface at " << K % Plot.Width() << ", "
                                 << K / Plot.Width();
        ++Shown;
    }
    EXPECT_GT(Shown, 100) << "the floor's lines show in front of the surface";
}

TEST_F(ContourBoxView, ACellHidesTheSurfaceLinesOfCellsBehindIt) {
    // Seen from high above, a plateau over the near rows stands in front of a low plane at the
    // back, whose lines it hides; a row of holes keeps the levels off the plateau. Without the
    // plateau the lines show where it stands.
    Plot.SetViewAngleX(30);
    const std::string Levels = "0.25,0.45,0.65,0.85,1.05";
    Plot.SetContourColor("clRed");
    auto Fill = [&](double Plateau) {
        for (int ix = 1; ix <= 12; ++ix)
            for (int iy = 1; iy <= 12; ++iy)
                Plot.DataGrid()->SetElement(ix, iy, iy > 6 ? Plateau : iy == 6 ? NaN : 0.1 * ix);
    };
    for (bool Observed : {false, true}) {
        SCOPED_TRACE(Observed ? "observed" : "prepared");
        Plot.OnBeforeRenderPolygon = nullptr;
        if (Observed)
            Plot.OnBeforeRenderPolygon = [](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
            };
        // Where the plateau lies, in a picture without lines.
        Fill(10);
        Plot.SetContours("");
        std::vector<bool> OnPlateau(Picture().size());
        for (int Y = 0; Y < Plot.Height(); ++Y)
            for (int X = 0; X < Plot.Width(); ++X) {
                int CellX = 0, CellY = 0;
                OnPlateau[size_t(Y) * size_t(Plot.Width()) + size_t(X)] =
                    Plot.CellAt(X, Y, CellX, CellY) && CellY > 6;
            }
        Plot.SetContours(Levels);
        const std::vector<TColor> Walled = Picture();
        Fill(NaN);
        const std::vector<TColor> Open = Picture();
        int Hidden = 0, Shown = 0;
        for (size_t K = 0; K < OnPlateau.size(); ++K)
            if (OnPlateau[K]) {
                Hidden += Open[K] == clRed;
                Shown += Walled[K] == clRed;
            }
        ASSERT_GT(Hidden, 50) << "the plateau stands where lines show without it";
        EXPECT_EQ(Shown, 0) << "lines of cells behind the plateau show on it";
    }
}

// --- vector pictures ---

std::string ReadFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

size_t Count(const std::string& Text, const std::string& Part) {
    size_t N = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++N;
    return N;
}

// The top view's four lines cross both cell rows: eight segments on the surface, eight on the
// floor, each a stroked path of its own.
TEST_F(ContourTopView, VectorPicturesKeepTheLinesAsPaths) {
    const fs::path Folder = fs::temp_directory_path() / ("qtz_contour_" + std::to_string(getpid()));
    fs::create_directories(Folder);
    Plot.SetContours("");
    Plot.Export((Folder / "plain.svg").string(), 650, 500);
    Plot.Export((Folder / "plain.pdf").string(), 650, 500);
    Plot.SetContours("4");
    Plot.SetContoursOn("both");
    Plot.Export((Folder / "lines.svg").string(), 650, 500);
    Plot.Export((Folder / "lines.pdf").string(), 650, 500);

    const std::string Plain = ReadFile(Folder / "plain.svg");
    const std::string Lines = ReadFile(Folder / "lines.svg");
    EXPECT_TRUE(vp::WellFormedXml((Folder / "lines.svg").string()));
    EXPECT_EQ(Count(Lines, "<path") - Count(Plain, "<path"), 16u);
    EXPECT_EQ(Count(Lines, "stroke:rgb(0%,0%,0%)") - Count(Plain, "stroke:rgb(0%,0%,0%)"), 16u);
    EXPECT_EQ(Count(Lines, "<image"), Count(Plain, "<image"));

    if (vp::Pdftoppm.empty()) {
        ADD_FAILURE() << "not checked: poppler-utils is missing";
    } else {
        // The PDF's drawing turned into SVG, which keeps each stroke as a path.
        const fs::path Pdftocairo = fs::path(vp::Pdftoppm).parent_path() / "pdftocairo";
        for (const char* Name : {"plain", "lines"}) {
            const fs::path Pdf = Folder / (std::string(Name) + ".pdf");
            const fs::path Svg = Folder / (std::string(Name) + "-pdf.svg");
            ASSERT_EQ(
                std::system(
                    (Pdftocairo.string() + " -svg " + Pdf.string() + " " + Svg.string()).c_str()),
                0);
        }
        EXPECT_EQ(Count(ReadFile(Folder / "lines-pdf.svg"), "<path") -
                      Count(ReadFile(Folder / "plain-pdf.svg"), "<path"),
                  16u);
    }
    fs::remove_all(Folder);
}

}  // namespace
