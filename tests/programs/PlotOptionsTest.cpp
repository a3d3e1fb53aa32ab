// What the programs do with a plot: the settings a user gave applied or refused as a whole,
// the grid's ranges where none were given, the view and magnification a picture starts from,
// and the picture itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "qtz/programs/QTZ_PlotOptions.h"
#include "tests/support/FileBytes.h"

namespace {

using namespace qtz;
namespace fs = std::filesystem;

// A plot in a window, painting held back, as the programs make one.
struct TPlotInWindow {
    // Painting is suppressed before the plot gets its parent and its size, so both calls already
    // run with painting held back. The default size serves the tests that do not depend on one;
    // those that check magnification or placing pass their own.
    explicit TPlotInWindow(int Width = 650, int Height = 500) {
        Plot->SuppressPaint(true);
        Plot->SetParent(&Window);
        Plot->SetBounds(0, 0, Width, Height);
    }
    // Window has to stay above Plot: members are initialised in the order of their declaration,
    // and the plot's constructor is handed the window's address.
    TWinControl Window{nullptr};
    TPlot3D* Plot = new TPlot3D(&Window);  // owned by the window
};

// Reads through the table of settings instead of a getter, so a value can be compared directly
// with a row's Default. Name must be in the table: FindPlotSetting returns null for an unknown
// one, and the result is dereferenced unchecked.
TSettingValue Get(const TPlot3D& Plot, const char* Name) {
    return GetSetting(Plot, *FindPlotSetting(Name));
}

// Three columns at X 10, 20, 30 and two rows at Y 5, 6, heights 1 to 9 with a hole.
TGridData HeadedGrid() {
    // The first line holds the X coordinates after its corner field, and each later line starts
    // with its Y. The empty field between the two commas of the last line is the hole, at X 20 and
    // Y 6.
    return ReadGridText("y\\x,10,20,30\n5,1,2,3\n6,4,,9\n", "grid.csv");
}

// The settings left out are compared with the table's defaults and not with literals, so a changed
// default needs no change here.
TEST(PlotOptionsTest, GivenSettingsAreWrittenAndTheOthersKept) {
    TPlotInWindow P;
    // A choice travels as a plain int, hence the int{...} around the enumerator. Magnification is
    // given as an int on purpose: a setting of a number takes one.
    ApplySettings(*P.Plot, {{{"MeshKind", int{mkGrid}},
                             {"ColorHigh", clRed},
                             {"Magnification", 2},
                             {"RangeZ", TRangeValue{-5, 5}}}});
    EXPECT_EQ(P.Plot->MeshKind(), mkGrid);
    EXPECT_EQ(P.Plot->ColorHigh(), clRed);
    EXPECT_EQ(P.Plot->Magnification(), 2);
    EXPECT_EQ(P.Plot->RangeZLow(), -5);
    EXPECT_EQ(P.Plot->RangeZHigh(), 5);
    EXPECT_EQ(Get(*P.Plot, "ColorLow"), FindPlotSetting("ColorLow")->Default);
    EXPECT_EQ(Get(*P.Plot, "FrameStyle"), FindPlotSetting("FrameStyle")->Default);
}

// Each case puts a valid colour before the setting that is refused. Code that wrote settings while
// still checking them would have turned ColorHigh red by the time it met the bad one.
TEST(PlotOptionsTest, ASettingThatCannotBeGivenChangesNothingAndIsNamed) {
    const struct {
        TPlotOptions Options;
        const char* Message;
    } Cases[] = {
        {{{{"ColorHigh", clRed}, {"Tilt", 3}}}, "no plot setting is named Tilt"},
        {{{{"ColorHigh", clRed}, {"Magnification", 500.0}}},
         "plot setting Magnification: 500 is outside 0.001..100"},
        {{{{"ColorHigh", clRed}, {"MeshKind", 1.5}}},
         "plot setting MeshKind: expected one of its choices"},
    };
    for (const auto& C : Cases) {
        TPlotInWindow P;
        // A mark to look for afterwards: ConfigurePlot puts the view back to its default, so an
        // angle still at 20 shows that the refusal came before the plot was touched.
        P.Plot->SetViewAngleX(20);
        try {
            ConfigurePlot(*P.Plot, HeadedGrid(), C.Options);
            // Reached when nothing was thrown. Without it, a setting that is wrongly accepted
            // would slip past the message check, which sits in the handler.
            ADD_FAILURE() << "taken: " << C.Message;
        } catch (const EQTZError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        try {
            // The same plot goes through the second way in, which must refuse with the same words.
            // The checks below then cover both calls.
            ApplySettings(*P.Plot, C.Options);
            ADD_FAILURE() << "taken: " << C.Message;
        } catch (const EQTZError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        EXPECT_EQ(P.Plot->ColorHigh(), clYellow) << C.Message;
        EXPECT_EQ(P.Plot->ViewAngleX(), 20) << C.Message;
        // A new plot's grid has one column and HeadedGrid has three, so a count of 1 shows that
        // the data was not loaded either.
        EXPECT_EQ(P.Plot->DataGrid()->NrOfColumns(), 1) << C.Message;
    }
}

// X and Y come from the header's coordinates, and Z from the heights, with the hole left out: 1 to
// 9. The colour scale follows whatever Z ends up with, so a given RangeZ of 0 to 20 also gives
// colours 0 to 20, while a given ColorScale of 2 to 3 leaves the heights at 1 to 9.
TEST(PlotOptionsTest, RangesNotGivenComeFromTheGrid) {
    const struct {
        const char* Name;
        TPlotOptions Options;
        TRangeValue X, Y, Z, Colors;
    } Cases[] = {
        {"none given", {}, {10, 30}, {5, 6}, {1, 9}, {1, 9}},
        {"the heights given",
         {{{"RangeZ", TRangeValue{0, 20}}}},
         {10, 30},
         {5, 6},
         {0, 20},
         {0, 20}},
        {"the colours given",
         {{{"ColorScale", TRangeValue{2, 3}}}},
         {10, 30},
         {5, 6},
         {1, 9},
         {2, 3}},
        {"X and Y given",
         {{{"RangeX", TRangeValue{-1, 0}}, {"RangeY", TRangeValue{7, 8}}}},
         {-1, 0},
         {7, 8},
         {1, 9},
         {1, 9}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPlotInWindow P;
        ApplySettings(*P.Plot, C.Options);
        // ShowGrid runs after the settings are written and gets the same options again; the ranges
        // named there must come through it unchanged, while the others are taken from the grid.
        ShowGrid(*P.Plot, HeadedGrid(), C.Options);
        EXPECT_EQ(Get(*P.Plot, "RangeX"), TSettingValue(C.X));
        EXPECT_EQ(Get(*P.Plot, "RangeY"), TSettingValue(C.Y));
        EXPECT_EQ(Get(*P.Plot, "RangeZ"), TSettingValue(C.Z));
        EXPECT_EQ(Get(*P.Plot, "ColorScale"), TSettingValue(C.Colors));
        ASSERT_EQ(P.Plot->DataGrid()->NrOfColumns(), 3);
        ASSERT_EQ(P.Plot->DataGrid()->NrOfRows(), 2);
        // Element takes the column first, then the row, both counted from 1, so (3, 2) is the last
        // cell of the text.
        EXPECT_EQ(P.Plot->DataGrid()->Element(3, 2), 9);
    }
}

// Uneven spacing such as 10, 20, 40 is kept as it is. Without a header the lines are numbered from
// 1. Each axis is judged by itself: in the last case the columns fall back to 1, 2, 3 while the
// falling rows 6, 5 keep their coordinates.
TEST(PlotOptionsTest, TheGridsLinesLieAtTheirCoordinates) {
    const struct {
        const char* Text;
        std::vector<double> Columns, Rows;
    } Cases[] = {
        {"y\\x,10,20,40\n5,1,2,3\n6,4,,9\n", {10, 20, 40}, {5, 6}},
        {"1,2,3\n4,5,9\n", {1, 2, 3}, {1, 2}},
        // A header that neither rises nor falls throughout cannot place its lines.
        {"y\\x,10,30,20\n6,1,2,3\n5,4,,9\n", {1, 2, 3}, {6, 5}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        TPlotInWindow P;
        ShowGrid(*P.Plot, ReadGridText(C.Text, "grid.csv"));
        EXPECT_EQ(P.Plot->ColumnCoordinates(), C.Columns);
        EXPECT_EQ(P.Plot->RowCoordinates(), C.Rows);
    }
}

// The magnification is the given one, or 1, times the smaller of Width / 800 and Height / 600. For
// 1600 x 900 that is min(2, 1.5) = 1.5; for 400 x 300 with 3 given it is 3 * 0.5 = 1.5.
TEST(PlotOptionsTest, APictureStartsFromTheDefaultViewWithTheMagnificationForItsSize) {
    const struct {
        int Width, Height;
        TPlotOptions Options;
        double Magnification;
    } Cases[] = {
        {800, 600, {}, 1},
        {400, 600, {}, 0.5},
        {1600, 900, {}, 1.5},
        {400, 300, {{{"Magnification", 3.0}}}, 1.5},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Width) + " x " + std::to_string(C.Height));
        TPlotInWindow P(C.Width, C.Height);
        // Angle, centre and scale are moved first, so the checks below can tell a view that was
        // reset from one that was left alone.
        P.Plot->SetViewAngleX(20);
        P.Plot->SetCentX(3);
        P.Plot->SetScaleFactZ(2);
        ConfigurePlot(*P.Plot, HeadedGrid(), C.Options);
        EXPECT_EQ(Get(*P.Plot, "ViewAngleX"), FindPlotSetting("ViewAngleX")->Default);
        EXPECT_EQ(P.Plot->CentX(), C.Width / 2);
        EXPECT_EQ(P.Plot->ScaleFactZ(), 1);
        EXPECT_DOUBLE_EQ(P.Plot->Magnification(), C.Magnification);
        EXPECT_TRUE(P.Plot->PaintSuppressed()) << "painting held back stays held back";
    }
    // The opposite case: a plot that was free to paint is free again afterwards, so ConfigurePlot
    // has to restore the state it found and not simply switch painting on or off.
    TPlotInWindow Free;
    Free.Plot->SuppressPaint(false);
    ConfigurePlot(*Free.Plot, HeadedGrid(), {});
    EXPECT_FALSE(Free.Plot->PaintSuppressed());
}

// A title and a colour bar take their part of the picture; the chart is centred and fitted
// in the rest, its cube inside it.
TEST(PlotOptionsTest, TheChartFitsBesideTheTitleAndTheColourBar) {
    // The yardstick: the same data and size with nothing beside the chart, so each case must come
    // out smaller than this one.
    TPlotInWindow Plain(800, 600);
    ConfigurePlot(*Plain.Plot, HeadedGrid(), {});
    const struct {
        const char* Name;
        TPlotOptions Options;
    } Cases[] = {
        {"bar right", {{{"ColorBar", std::string("right")}}}},
        {"bar left", {{{"ColorBar", std::string("left")}}}},
        {"bar bottom", {{{"ColorBar", std::string("bottom")}}}},
        {"title", {{{"Title", std::string("A title")}}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPlotInWindow P(800, 600);
        ConfigurePlot(*P.Plot, HeadedGrid(), C.Options);
        const TRect Area = P.Plot->ChartArea();
        EXPECT_NE(Area, P.Plot->ClientRect());
        // Whole-number division, as the centre is a whole pixel.
        EXPECT_EQ(P.Plot->CentX(), (Area.Left + Area.Right) / 2);
        EXPECT_EQ(P.Plot->CentY(), (Area.Top + Area.Bottom) / 2);
        EXPECT_LT(P.Plot->Magnification(), Plain.Plot->Magnification());
        for (int Corner = 0; Corner < 8; ++Corner) {
            const TPoint Point = P.Plot->ProjectCorner(Corner);
            // Right and Bottom lie just outside the area, so a corner on them already counts as
            // outside, while one on Left or Top is inside.
            EXPECT_TRUE(Point.X >= Area.Left && Point.X < Area.Right && Point.Y >= Area.Top &&
                        Point.Y < Area.Bottom)
                << Corner;
        }
    }
}

// The box's corners on the screen: the hull of its faces, which the picture draws.
TRect BoxOnScreen(const TPlot3D& Plot) {
    // Starts inside out, so the first corner replaces all four sides and no special case is needed
    // for it.
    TRect Hull{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int Corner = 0; Corner < 8; ++Corner) {
        const TPoint Point = Plot.ProjectCorner(Corner);
        Hull = {std::min(Hull.Left, Point.X), std::min(Hull.Top, Point.Y),
                std::max(Hull.Right, Point.X), std::max(Hull.Bottom, Point.Y)};
    }
    return Hull;
}

// How much of Area the box takes where it meets Area's sides first.
double Fill(const TRect& Box, const TRect& Area) {
    // The sides are whole numbers; without the conversion to double, a box smaller than its area
    // would give 0. A box of 400 x 300 in an area of 800 x 400 gives max(0.5, 0.75) = 0.75. Area
    // must have both a width and a height.
    return std::max(double(Box.Right - Box.Left) / (Area.Right - Area.Left),
                    double(Box.Bottom - Box.Top) / (Area.Bottom - Area.Top));
}

// A box flattened, narrowed or of the data's proportions fills the picture as far as the cube
// does, beside a colour bar too, and stays inside it.
TEST(PlotOptionsTest, ABoxOfOtherProportionsFillsThePictureAsTheCubeDoes) {
    const struct {
        const char* Aspect;
        int Width, Height;
        const char* Bar;
    } Cases[] = {
        {"1:1:0.4", 800, 600, ""},      {"1:1:0.1", 800, 600, ""},
        {"0.3:1:1", 800, 600, ""},      {"1:1:0.4", 800, 600, "right"},
        {"1:1:0.4", 1200, 400, "left"}, {"data", 600, 800, "bottom"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Aspect) + " in " + std::to_string(C.Width) + " x " +
                     std::to_string(C.Height) + " bar " + C.Bar);
        TPlotInWindow Cube(C.Width, C.Height), Box(C.Width, C.Height);
        // Made a std::string before it becomes a setting's value, because a bare const char* also
        // converts to bool, which is another type the value can hold.
        const TSettingValue Bar = std::string(C.Bar);
        ConfigurePlot(*Cube.Plot, HeadedGrid(), {{{"ColorBar", Bar}}});
        ConfigurePlot(*Box.Plot, HeadedGrid(),
                      {{{"ColorBar", Bar}, {"Aspect", std::string(C.Aspect)}}});
        const TRect Area = Box.Plot->ChartArea(), Drawn = BoxOnScreen(*Box.Plot);
        // One area serves for both plots, as they share size and bar. The tolerance is for corners
        // lying on whole pixels: one pixel in 400 shifts the share by 0.0025.
        EXPECT_NEAR(Fill(Drawn, Area), Fill(BoxOnScreen(*Cube.Plot), Area), 0.01);
        EXPECT_TRUE(Drawn.Left >= Area.Left && Drawn.Right < Area.Right && Drawn.Top >= Area.Top &&
                    Drawn.Bottom < Area.Bottom);
    }
    // The cube's magnification is the cube's.
    TPlotInWindow Cube(800, 600), Named(800, 600);
    ConfigurePlot(*Cube.Plot, HeadedGrid(), {});
    ConfigurePlot(*Named.Plot, HeadedGrid(), {{{"Aspect", std::string("cube")}}});
    EXPECT_EQ(Named.Plot->Magnification(), Cube.Plot->Magnification());
    EXPECT_EQ(Cube.Plot->Magnification(), 1);
}

// The picture of a grid with a few settings, against a plot set up step by step with the
// component's own setters as plot3d-render did before the table.
TEST(PlotOptionsTest, APictureIsThatOfThePlotSetUpByHand) {
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path Folder = fs::path(testing::TempDir()) / ("programs_" + std::to_string(getpid()));
    fs::create_directories(Folder);
    const std::string Data = (Folder / "grid.csv").string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before ReadPlotGrid opens it.
    std::ofstream(Data) << "y\\x,10,20,30\n5,1,2,3\n6,4,,9\n7,2,8,5\n";
    TGridTextOptions Text;
    Text.Delimiter = ',';
    const TGridData Grid = ReadPlotGrid(Data, Text);
    // Checked first, because a grid read wrongly would go into both pictures alike and the
    // comparison could not show it.
    ASSERT_EQ(Grid.Columns, 3);
    ASSERT_EQ(Grid.X, (std::vector<double>{10, 20, 30}));

    // X, Y and the colour scale are left out on purpose, so RenderPicture has to find them itself;
    // the setters below spell out what it should arrive at.
    const TPlotOptions Options{{{"ViewAngleZ", 30.0},
                                {"Magnification", 0.8},
                                {"RangeZ", TRangeValue{0, 10}},
                                {"ColorMid", clLime},
                                {"ColorCodingMode", int{ccmThreeColors}},
                                {"FrameStyle", int{fsRaised}},
                                {"DecPlaceZ", -2}}};
    const TPictureOptions Picture{(Folder / "table.png").string(), 320, 200, 1.5, 90};
    RenderPicture(Grid, Options, Picture);

    TPlotInWindow Hand(320, 200);
    FillMatrix(Grid, *Hand.Plot->DataGrid());
    // Reset must precede the setters, since it puts the settings back to their defaults.
    Hand.Plot->Reset();
    Hand.Plot->SetViewAngleZ(30);
    // The fitting to the picture's size done by hand: 0.8 * min(0.4, 0.333) is about 0.267.
    Hand.Plot->SetMagnification(0.8 * std::min(320 / 800.0, 200 / 600.0));
    Hand.Plot->SetRangeX(10, 30);
    Hand.Plot->SetRangeY(5, 7);
    Hand.Plot->SetRangeZ(0, 10);
    // Follows the given heights of 0 to 10, not the data's own 1 to 9.
    Hand.Plot->SetColorScale(0, 10);
    Hand.Plot->SetColorMid(clLime);
    Hand.Plot->SetColorCodingMode(ccmThreeColors);
    Hand.Plot->SetFrameStyle(fsRaised);
    Hand.Plot->SetDecPlaceZ(-2);
    const std::string ByHand = (Folder / "hand.png").string();
    Hand.Plot->Export(ByHand, 320, 200, 1.5);

    const std::string Table = FileBytes(Picture.FileName);
    // Two empty results would compare equal, so the picture must be shown to hold something first.
    EXPECT_FALSE(Table.empty());
    EXPECT_EQ(Table, FileBytes(ByHand));
    fs::remove_all(Folder);
}

}  // namespace
