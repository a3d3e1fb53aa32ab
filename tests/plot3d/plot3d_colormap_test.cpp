// Colour maps: the plot's blends and the named maps give the channels of each share of the
// colour scale, and a plot coloured by a named map paints every cell in the colour
// ValueToColor gives its value, on any number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "qtz/plot3d/QTZ_colormap.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_threads.h"

using namespace qtz;

namespace {

// Share is a place on the colour scale, 0 at its low end and 1 at its high end. Channels are red,
// green and blue from 0 to 255, not yet rounded to whole numbers.
struct ShareCase {
    const char* Name;
    double Share;
    std::array<double, 3> Channels;
};

void ExpectChannels(const TColorMap& Map, const ShareCase& Case) {
    SCOPED_TRACE(Case.Name);
    const std::array<double, 3> Channels = Map.Channels(Case.Share);
    for (size_t I = 0; I < 3; ++I) EXPECT_DOUBLE_EQ(Channels[I], Case.Channels[I]) << I;
}

TEST(ColorMaps, TheBlendsRunThroughTheCodingModesColours) {
    // Red 0x0000FF, green 0x00FF00 and blue 0xFF0000 as the low, middle and high colours.
    const TBlendColorMap Two(ccmTwoColors, 0x0000FF, 0x00FF00, 0xFF0000);
    // At a quarter the red is 255 * 0.75 = 191.25 and the blue 255 * 0.25 = 63.75. Green stays 0,
    // which shows that two-colour coding ignores the middle colour.
    for (const ShareCase& Case :
         {ShareCase{"low end", 0, {255, 0, 0}}, ShareCase{"quarter", 0.25, {191.25, 0, 63.75}},
          ShareCase{"high end", 1, {0, 0, 255}}})
        ExpectChannels(Two, Case);
    const TBlendColorMap Three(ccmThreeColors, 0x0000FF, 0x00FF00, 0xFF0000);
    // Each half of the scale blends its own pair of colours, so a share of 0.25 is halfway from
    // low to middle: red and green are both 127.5.
    for (const ShareCase& Case :
         {ShareCase{"low end", 0, {255, 0, 0}}, ShareCase{"quarter", 0.25, {127.5, 127.5, 0}},
          ShareCase{"middle", 0.5, {0, 255, 0}},
          ShareCase{"three quarters", 0.75, {0, 127.5, 127.5}},
          ShareCase{"high end", 1, {0, 0, 255}}})
        ExpectChannels(Three, Case);
}

TEST(ColorMaps, StopsAreBlendedWithTheirNeighbours) {
    // Black, red 0x0000FF and white at 0, 0.5 and 1.
    const TStopsColorMap Map{0x000000, 0x0000FF, 0xFFFFFF};
    // The stops are evenly spaced, so 0.25 is halfway between the first two. A share above 1 is
    // held at the last stop.
    for (const ShareCase& Case : {ShareCase{"first stop", 0, {0, 0, 0}},
                                  ShareCase{"between the first two", 0.25, {127.5, 0, 0}},
                                  ShareCase{"second stop", 0.5, {255, 0, 0}},
                                  ShareCase{"between the last two", 0.75, {255, 127.5, 127.5}},
                                  ShareCase{"last stop", 1, {255, 255, 255}},
                                  ShareCase{"above the scale", 1.5, {255, 255, 255}}})
        ExpectChannels(Map, Case);
}

TEST(ColorMaps, NamedMapsAreFoundByTheirNames) {
    const std::vector<std::string> Names = ColorMapNames();
    // An empty list would let the loop below pass without checking a name.
    ASSERT_FALSE(Names.empty());
    for (const std::string& Name : Names) EXPECT_NE(FindColorMap(Name), nullptr) << Name;
    EXPECT_NE(std::find(Names.begin(), Names.end(), "gray"), Names.end());
    EXPECT_EQ(FindColorMap("no such map"), nullptr);
    EXPECT_EQ(FindColorMap(""), nullptr);
}

TEST(ColorMaps, APlotTakesANamedMapAndRefusesAnUnknownName) {
    TPlot3D Plot(nullptr);
    // On this scale the value 5 has the share 0.5, and 20 lies beyond the end, so it takes the
    // colour of 10.
    Plot.SetColorScale(0, 10);
    EXPECT_EQ(Plot.ColorMap(), "");
    Plot.SetColorMap("gray");
    EXPECT_EQ(Plot.ColorMap(), "gray");
    EXPECT_EQ(Plot.ValueToColor(0), 0x000000);
    EXPECT_EQ(Plot.ValueToColor(5), 0x808080);  // 127.5 rounds to the even 128
    EXPECT_EQ(Plot.ValueToColor(20), 0xFFFFFF);
    // Caught by hand because the message is checked too: it must quote the refused name and
    // mention a known one.
    try {
        Plot.SetColorMap("no such map");
        ADD_FAILURE() << "an unknown map was taken";
    } catch (const EQTZError& Error) {
        EXPECT_NE(std::string(Error.what()).find("\"no such map\""), std::string::npos);
        EXPECT_NE(std::string(Error.what()).find("gray"), std::string::npos);
    }
    // A refused name leaves the earlier map in place.
    EXPECT_EQ(Plot.ColorMap(), "gray");
    // The empty name takes the map off, and colours come from the plot's own blend again, which
    // starts at ColorLow.
    Plot.SetColorMap("");
    EXPECT_EQ(Plot.ValueToColor(0), Plot.ColorLow());
}

TEST(ColorMaps, EveryCellOfAPaintTakesTheMapsColourOfItsValue) {
    for (int Threads : {1, 4}) {
        SCOPED_TRACE(Threads);
        SetMaxPlotThreads(Threads);
        TPlot3D Plot(nullptr);
        Plot.SuppressPaint(true);
        Plot.SetBounds(0, 0, 320, 260);
        TMatrix& Grid = *Plot.DataGrid();
        // 150 x 120 vertices make 149 x 119 cells. The heights set below stay within 120 / 12 = 10
        // of zero, so the colour scale of -10..10 covers them without holding any at its ends.
        Grid.Resize(150, 120);
        for (int C = 1; C <= 150; ++C)
            for (int R = 1; R <= 120; ++R) Grid.SetElement(C, R, std::sin(C * 0.05) * R / 12);
        Plot.SetColorScale(-10, 10);
        Plot.SetColorMap("gray");
        // The handler runs on the paint's threads.
        std::atomic<int> Cells = 0, Mismatches = 0;
        // Several threads may call this at once, so it only reads the grid and the plot and counts
        // in atomics. Cells are numbered from 1, and the last, (149, 119), reads vertices up to
        // (150, 120).
        Plot.OnCellColor = [&](TObject*, int CellX, int CellY, TColor& Color) {
            ++Cells;
            // A cell is coloured by the highest of its four corners, not by their mean.
            const double Highest =
                std::max({Grid.Element(CellX, CellY), Grid.Element(CellX + 1, CellY),
                          Grid.Element(CellX + 1, CellY + 1), Grid.Element(CellX, CellY + 1)});
            Mismatches += Color != Plot.ValueToColor(Highest);
        };
        // Lifting the suppression paints the plot by itself. The exact count below also shows that
        // this happens once and that no cell is coloured twice.
        Plot.SuppressPaint(false);
        EXPECT_EQ(Cells, 149 * 119);
        EXPECT_EQ(Mismatches, 0);
    }
    SetMaxPlotThreads(MaxPlotThreads());
}

}  // namespace
