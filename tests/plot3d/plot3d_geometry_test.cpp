// The rotation matrix, the projection to pixels and the depth classification.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

struct Geometry : ::testing::Test {
    TPlot3D Plot{nullptr};
    void View(double AngleX, double AngleZ) {
        Plot.SetViewAngleX(AngleX);
        Plot.SetViewAngleZ(AngleZ);
    }
};

double Rad(double Degrees) {
    return Degrees / 180 * M_PI;
}

}  // namespace

TEST_F(Geometry, RotationMatrixAtTheDefaultAngles) {
    const double c15 = std::cos(Rad(15)), s15 = std::sin(Rad(15));
    const double c60 = std::cos(Rad(60)), s60 = std::sin(Rad(60));
    // This is the turn about Z by 15 degrees followed by the turn about X by 60, multiplied out.
    // Row 1 gives screen X, row 2 screen Y and row 3 the depth.
    const double Expected[3][3] = {
        {c15, -s15, 0}, {c60 * s15, c15 * c60, -s60}, {s60 * s15, s60 * c15, c60}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(Plot.RotMat(i, j), Expected[i - 1][j - 1], 1e-15);
}

TEST_F(Geometry, RightAnglesGiveExactMatrices) {
    View(0, 0);
    const double Identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(Plot.RotMat(i, j), Identity[i - 1][j - 1]);
    // The comparison is exact on purpose: the cosine of pi / 2 in doubles is about 6e-17, not 0,
    // so right angles need exact values and not just the library's results.
    View(90, 0);
    const double Front[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(Plot.RotMat(i, j), Front[i - 1][j - 1]);
}

// Element (1, 3) is the weight of z in screen X, so with 0 there a vertical cube edge stays
// vertical on the screen. Bit 0 of a corner's index selects its z end, so an even index means the
// lower end of the edge. Painting is off because the loops set 49 x 33 = 1617 views.
TEST_F(Geometry, ScreenXNeverDependsOnZ) {
    Plot.SuppressPaint(true);
    for (double AngleX = 0; AngleX <= 360; AngleX += 7.5)
        for (double AngleZ = 0; AngleZ <= 360; AngleZ += 11.25) {
            View(AngleX, AngleZ);
            ASSERT_EQ(Plot.RotMat(1, 3), 0);
            ASSERT_EQ(Plot.RightmostEdgeCorner() % 2, 0);
        }
}

TEST_F(Geometry, ProjectionOfTheCubeAtTheDefaultView) {
    // With the centre at (325, 250), corner 7 at (150, 150, 150) turns to about (106, -38) and
    // lands on (431, 212). Corner 0 is its mirror image through the centre.
    EXPECT_EQ(Plot.ProjectCorner(7), Point(431, 212));
    EXPECT_EQ(Plot.ProjectCorner(0), Point(219, 288));
    EXPECT_EQ(Plot.BackCorner(), 0);
    EXPECT_EQ(Plot.FrontCorner(), 7);
    EXPECT_TRUE(Plot.RowPassUpward());
    EXPECT_TRUE(Plot.ColumnPassUpward());
}

TEST_F(Geometry, CornersAndPassesAtTheSampleView) {
    View(66, 135);
    // The depth weights are about 0.65 for x, -0.65 for y and 0.41 for z. The smallest depth is at
    // low x, high y and low z. In the index x counts 4, y counts 2 and z counts 1, which gives
    // corner 2, and the opposite corner is 5.
    EXPECT_EQ(Plot.BackCorner(), 2);
    EXPECT_EQ(Plot.FrontCorner(), 5);
    EXPECT_FALSE(Plot.RowPassUpward());
    EXPECT_TRUE(Plot.ColumnPassUpward());
}

TEST_F(Geometry, PassesRunFromTheFarSideAwayFromTheRightAngles) {
    // At right angles a depth weight can be 0, and its sign then no longer tells which side is
    // far, so those views are left out.
    for (double AngleX : {30.0, 150.0, 210.0, 330.0})
        for (double AngleZ : {45.0, 135.0, 225.0, 315.0}) {
            SCOPED_TRACE(testing::Message() << AngleX << " " << AngleZ);
            View(AngleX, AngleZ);
            EXPECT_EQ(Plot.RowPassUpward(), Plot.RotMat(3, 2) > 0);
            EXPECT_EQ(Plot.ColumnPassUpward(), Plot.RotMat(3, 1) > 0);
            EXPECT_EQ(Plot.UnitDepth(Plot.FrontCorner()), -Plot.UnitDepth(Plot.BackCorner()));
        }
}

TEST_F(Geometry, TopAndFrontViewsProjectThroughScaleAndMagnification) {
    View(0, 0);
    Plot.SetMagnification(2);
    Plot.SetScaleFactX(0.5);
    Plot.SetScaleFactY(3);
    // X is 100 * 0.5 * 2 = 100 and Y is 10 * 3 * 2 = 60 from the centre. From above, z has no
    // effect, whatever its value.
    EXPECT_EQ(Plot.ProjectToScreen(100, 10, 999), Point(325 + 100, 250 + 60));
    View(90, 0);
    Plot.SetScaleFactZ(0.25);
    EXPECT_EQ(Plot.ProjectToScreen(0, 0, 100), Point(325, 250 - 50));
    // Corners 0, 1, 4 and 5 tie for the smallest depth: the lowest index wins.
    EXPECT_EQ(Plot.BackCorner(), 0);
    EXPECT_EQ(Plot.FrontCorner(), 7);
}

TEST_F(Geometry, ProjectionRoundsTiesToEven) {
    View(0, 0);
    // An odd centre such as 325 could change which neighbour of a tie is even, so the centre is
    // moved to 0.
    Plot.SetCentX(0);
    const struct {
        double X;
        int32_t Screen;
    } Cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.4999, 0}, {-0.5, 0}};
    for (const auto& C : Cases) EXPECT_EQ(Plot.ProjectToScreen(C.X, 0, 0).X, C.Screen) << C.X;
}

TEST_F(Geometry, NegativeScaleMirrorsThePictureButNotTheOrder) {
    View(66, 135);
    const TPoint Before = Plot.ProjectCorner(4);
    Plot.SetScaleFactX(-1);
    // Corners 0 and 4 differ only in the sign of x, so the mirrored corner 0 lands where corner 4
    // was. Depth order ignores the scale factors, so the corners and passes stay as they were.
    EXPECT_EQ(Plot.ProjectCorner(0), Before);
    EXPECT_EQ(Plot.BackCorner(), 2);
    EXPECT_FALSE(Plot.RowPassUpward());
    EXPECT_TRUE(Plot.ColumnPassUpward());
}

TEST_F(Geometry, GridFillsTheCubeForOddAndEvenSizes) {
    Plot.DataGrid()->Resize(40, 40);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(1, 1).X, -150);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(1, 1).Y, -150);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(40, 40).X, 150);
    // With 40 vertices the centre falls between 20 and 21, half a spacing of 300 / 39 from each;
    // with an odd count the middle vertex lies on it.
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(20, 1).X, -0.5 * 300 / 39);
    Plot.DataGrid()->Resize(41, 3);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(21, 2).X, 0);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(21, 2).Y, 0);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(41, 3).Y, 150);
    // A single vertex has no gap to divide 300 by, so the spacing falls back to 1.
    EXPECT_EQ(TPlot3D::GridSpacing(1), 1.0);
}

TEST_F(Geometry, VertexHeightFollowsTheZRange) {
    Plot.DataGrid()->Resize(2, 2);
    Plot.SetRangeZLow(-5);
    Plot.SetRangeZHigh(15);
    Plot.DataGrid()->SetElement(1, 1, -5);
    Plot.DataGrid()->SetElement(2, 1, 15);
    Plot.DataGrid()->SetElement(2, 2, 35);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(1, 1).Z, -150);
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(2, 1).Z, 150);
    // Heights are not clamped to the cube: 35 is 40 above the low end of a range 20 wide, so 40 /
    // 20 * 300 - 150 = 450.
    EXPECT_DOUBLE_EQ(Plot.VertexToModel(2, 2).Z, 450);
}

TEST_F(Geometry, FarOutPointsSaturateToThe32BitRange) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    View(0, 0);
    Plot.SetMagnification(100);
    Plot.SetScaleFactX(1e300);
    Plot.SetScaleFactY(-1e300);
    // Converting a double outside the int32_t range is undefined in C++, so the projection has to
    // limit the value first, each axis by its own sign.
    EXPECT_EQ(Plot.ProjectToScreen(1, 1, 0), Point(Max, Min));
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // A point that is not a number lands on the pixel 0.
    EXPECT_EQ(Plot.ProjectToScreen(NaN, 0, 0), Point(0, 0));
}

TEST_F(Geometry, TablesRaiseAListErrorNamingTheTableOutsideTheirRange) {
    struct TCase {
        const char* Named;
        std::function<void()> Read;
    };
    const TCase Cases[] = {
        {"Cube corner index 8", [&] { (void)Plot.CubeCorner(8); }},
        {"Cube corner index -1", [&] { (void)Plot.CubeCorner(-1); }},
        {"Rotation matrix row index 0", [&] { (void)Plot.RotMat(0, 1); }},
        {"Rotation matrix column index 4", [&] { (void)Plot.RotMat(3, 4); }},
        {"Angle limit axis index 3",
         [&] { (void)Plot.AngleLimitLow(static_cast<TP3ScaleKind>(3)); }},
        {"Angle limit axis index 7",
         [&] { (void)Plot.AngleLimitHigh(static_cast<TP3ScaleKind>(7)); }},
    };
    for (const TCase& C : Cases) {
        try {
            C.Read();
            ADD_FAILURE() << C.Named << ": nothing raised";
        } catch (const EListError& E) {
            EXPECT_NE(std::string(E.what()).find(C.Named), std::string::npos) << E.what();
        }
    }
    // The highest valid index of each table must still be accepted, which fixes the bound just
    // below the failing values 8 and 3.
    EXPECT_EQ(Plot.CubeCorner(7).X, 150);
    EXPECT_EQ(Plot.AngleLimitHigh(skZ), 360);
}
