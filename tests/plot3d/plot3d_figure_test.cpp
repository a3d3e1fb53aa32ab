// The figure beside the chart and the look of its colour map: the published maps, reversed,
// centred and custom maps, the colours beyond the scale, titles and the colour bar, on the
// raster device at any scale and as text in SVG and PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "qtz/platform/Graphics.h"
#include "qtz/plot3d/QTZ_colormap.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/support/VectorPicture.h"

using namespace qtz;
namespace fs = std::filesystem;
namespace vp = vector_picture;

namespace {

TColor Rgb(int R, int G, int B) {
    return static_cast<TColor>(R | G << 8 | B << 16);
}

// A pixel of the bitmap as a TColor.
TColor PixelAt(const TBitmap& Bitmap, int X, int Y) {
    return PixelToColor(Bitmap.ScanLine(Y)[X]);
}

// A plot of a tilted plane from 0 to 100, coloured by viridis, with painting held back.
struct TFigurePlot {
    TPlot3D Plot{nullptr};
    TFigurePlot() {
        Plot.SuppressPaint(true);
        Plot.SetBounds(0, 0, 400, 300);
        Plot.SetFrameStyle(fsNone);
        TMatrix& Grid = *Plot.DataGrid();
        Grid.Resize(20, 20);
        for (int X = 1; X <= 20; ++X)
            for (int Y = 1; Y <= 20; ++Y) Grid.SetElement(X, Y, (X - 1) * 100.0 / 19);
        Plot.SetRangeZ(0, 100);
        Plot.SetColorScale(0, 100);
        Plot.SetColorMap("viridis");
        Plot.Reset();
        Plot.SetMagnification(0.5);
    }
    // The plot drawn on a picture of its size at Scale.
    std::unique_ptr<TBitmap> Picture(double Scale = 1) {
        auto Bitmap = std::make_unique<TBitmap>();
        Bitmap->SetLogicalSize(Plot.Width(), Plot.Height(), Scale);
        Plot.DrawPlot(Bitmap->Canvas());
        return Bitmap;
    }
};

// The box of the pixels where A and B differ, empty when none do.
TRect Differences(const TBitmap& A, const TBitmap& B) {
    TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if ((A.ScanLine(Y)[X] & 0xFFFFFF) != (B.ScanLine(Y)[X] & 0xFFFFFF)) {
                Box.Left = std::min(Box.Left, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Right = std::max(Box.Right, X + 1);
                Box.Bottom = std::max(Box.Bottom, Y + 1);
            }
    return Box;
}

bool Empty(const TRect& R) {
    return R.Right <= R.Left;
}

// Whether a pixel of Color, each channel within Tolerance, lies within Box.
bool Holds(const TBitmap& Bitmap, const TRect& Box, TColor Color, int Tolerance = 0) {
    const auto Close = [Tolerance](TColor A, TColor B) {
        for (int Shift : {0, 8, 16})
            if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > Tolerance)
                return false;
        return true;
    };
    for (int Y = Box.Top; Y < Box.Bottom; ++Y)
        for (int X = Box.Left; X < Box.Right; ++X)
            if (Close(PixelAt(Bitmap, X, Y), Color)) return true;
    return false;
}

std::string ReadFile(const fs::path& Path) {
    std::ostringstream Text;
    Text << std::ifstream(Path, std::ios::binary).rdbuf();
    return Text.str();
}

size_t Count(const std::string& Text, const std::string& Part) {
    size_t N = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++N;
    return N;
}

TEST(FigureMaps, ThePublishedTablesGiveTheirEntries) {
    const struct {
        const char* Map;
        double Share;
        TColor Color;
    } Cases[] = {
        {"viridis", 0, Rgb(68, 1, 84)},        {"viridis", 128 / 255.0, Rgb(33, 145, 140)},
        {"viridis", 1, Rgb(253, 231, 37)},     {"plasma", 0, Rgb(13, 8, 135)},
        {"plasma", 1, Rgb(240, 249, 33)},      {"inferno", 0, Rgb(0, 0, 4)},
        {"inferno", 1, Rgb(252, 255, 164)},    {"magma", 1, Rgb(252, 253, 191)},
        {"cividis", 0, Rgb(0, 34, 78)},        {"cividis", 1, Rgb(254, 232, 56)},
        {"turbo", 0, Rgb(48, 18, 59)},         {"turbo", 1, Rgb(122, 4, 3)},
        {"greys", 0, Rgb(255, 255, 255)},      {"greys", 1, Rgb(0, 0, 0)},
        {"blue-white-red", 0, Rgb(0, 0, 255)}, {"blue-white-red", 0.5, Rgb(255, 255, 255)},
        {"blue-white-red", 1, Rgb(255, 0, 0)},
    };
    TPlot3D Plot(nullptr);
    Plot.SetColorScale(0, 255);
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Map) + " at " + std::to_string(C.Share));
        Plot.SetColorMap(C.Map);
        EXPECT_EQ(Plot.ValueToColor(C.Share * 255), C.Color);
    }
}

TEST(FigureMaps, AReversedMapRunsFromItsHighEnd) {
    TPlot3D Plot(nullptr);
    Plot.SetColorScale(0, 10);
    Plot.SetColorMap("viridis");
    const TColor Low = Plot.ValueToColor(0), High = Plot.ValueToColor(10),
                 Quarter = Plot.ValueToColor(2.5);
    Plot.SetColorMapReversed(true);
    EXPECT_EQ(Plot.ValueToColor(0), High);
    EXPECT_EQ(Plot.ValueToColor(10), Low);
    EXPECT_EQ(Plot.ValueToColor(7.5), Quarter);
    // The coding's own blend turns too.
    Plot.SetColorMap("");
    EXPECT_EQ(Plot.ValueToColor(0), Plot.ColorHigh());
}

TEST(FigureMaps, StopsOfTheUsersMakeAMapEvenlyOrAtTheirShares) {
    TPlot3D Plot(nullptr);
    Plot.SetColorScale(0, 100);
    Plot.SetColorMap("viridis");
    Plot.SetColorMapStops("#000000, #FF0000 ,#FFFFFF");
    EXPECT_EQ(Plot.ValueToColor(0), clBlack);
    EXPECT_EQ(Plot.ValueToColor(50), Rgb(255, 0, 0));
    EXPECT_EQ(Plot.ValueToColor(75), Rgb(255, 128, 128));  // 127.5 to the even 128
    EXPECT_EQ(Plot.ValueToColor(100), clWhite);
    Plot.SetColorMapStops("0:clBlack,0.25:#FF0000,1:clWhite");
    EXPECT_EQ(Plot.ValueToColor(25), Rgb(255, 0, 0));
    EXPECT_EQ(Plot.ValueToColor(62.5), Rgb(255, 128, 128));
    // Without stops the named map is back.
    Plot.SetColorMapStops("");
    EXPECT_EQ(Plot.ValueToColor(0), Rgb(68, 1, 84));
}

TEST(FigureMaps, StopsThatAreNoMapAreRefusedWithTheReason) {
    const struct {
        const char* Stops;
        const char* Reason;
    } Cases[] = {
        {"#000000", "two or more are needed"},
        {"#000000,#GG0000", "\"#GG0000\" is no colour"},
        {"#000000,,#FFFFFF", "\"\" is no colour"},
        {"0:#000000,#FFFFFF", "give every stop a share before a colon, or none"},
        {"0:#000000,1.5:#FFFFFF", "has no share from 0 to 1"},
        {"0:#000000,0.6:#FF0000,0.5:#00FF00,1:#FFFFFF", "the shares fall at \"0.5:#00FF00\""},
        {"0.1:#000000,1:#FFFFFF", "the shares run from 0 to 1"},
    };
    TPlot3D Plot(nullptr);
    Plot.SetColorMapStops("#000000,#FFFFFF");
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Stops);
        try {
            Plot.SetColorMapStops(C.Stops);
            ADD_FAILURE() << "taken";
        } catch (const EQTZError& E) {
            EXPECT_NE(E.Message().find(C.Reason), std::string::npos) << E.Message();
        }
        EXPECT_EQ(Plot.ColorMapStops(), "#000000,#FFFFFF");
    }
}

TEST(FigureMaps, ACentreTakesTheMiddleOfADivergingMap) {
    TPlot3D Plot(nullptr);
    Plot.SetColorScale(-20, 100);
    Plot.SetColorMap("blue-white-red");
    Plot.SetColorMapCenter(0);
    EXPECT_EQ(Plot.ValueToColor(0), clWhite);
    EXPECT_EQ(Plot.ValueToColor(-10), Rgb(128, 128, 255));
    EXPECT_EQ(Plot.ValueToColor(50), Rgb(255, 128, 128));
    EXPECT_EQ(Plot.ValueToColor(-20), Rgb(0, 0, 255));
    // A centre outside the scale leaves the map even over it.
    Plot.SetColorMapCenter(500);
    EXPECT_EQ(Plot.ValueToColor(40), clWhite);
}

// A paint keeps the colours of the settings it last saw; every change of the look reaches the
// next paint's cells.
TEST(FigureMaps, ThePaintedCellsFollowEachChangeOfTheLook) {
    const struct {
        const char* Name;
        void (*Change)(TPlot3D&);
    } Changes[] = {
        {"reversed", [](TPlot3D& P) { P.SetColorMapReversed(false); }},
        {"stops", [](TPlot3D& P) { P.SetColorMapStops("#000000,#FF0000"); }},
        {"centre", [](TPlot3D& P) { P.SetColorMapCenter(10); }},
        {"over",
         [](TPlot3D& P) {
             P.SetColorOver(clRed);
             P.SetColorScale(0, 50);
         }},
    };
    for (const auto& C : Changes) {
        SCOPED_TRACE(C.Name);
        // From a reversed map, whose look changes in place.
        TFigurePlot Changed, Fresh;
        Changed.Plot.SetColorMapReversed(true);
        Fresh.Plot.SetColorMapReversed(true);
        Changed.Picture();
        C.Change(Changed.Plot);
        C.Change(Fresh.Plot);
        const std::unique_ptr<TBitmap> After = Changed.Picture(), Expected = Fresh.Picture();
        EXPECT_TRUE(Empty(Differences(*After, *Expected)));
    }
}

TEST(FigureMaps, ValuesBeyondTheScaleTakeTheirColoursInTheCellsToo) {
    TFigurePlot F;
    F.Plot.SetColorScale(20, 80);
    F.Plot.SetColorUnder(clFuchsia);
    F.Plot.SetColorOver(clRed);
    EXPECT_EQ(F.Plot.ValueToColor(19.9), clFuchsia);
    EXPECT_EQ(F.Plot.ValueToColor(20), Rgb(68, 1, 84));
    EXPECT_EQ(F.Plot.ValueToColor(80.1), clRed);
    const std::unique_ptr<TBitmap> Picture = F.Picture();
    const TRect All{0, 0, Picture->Width(), Picture->Height()};
    EXPECT_TRUE(Holds(*Picture, All, clFuchsia));
    EXPECT_TRUE(Holds(*Picture, All, clRed));
    // clNone gives back the ends' colours.
    F.Plot.SetColorUnder(clNone);
    EXPECT_EQ(F.Plot.ValueToColor(0), Rgb(68, 1, 84));
    EXPECT_FALSE(Holds(*F.Picture(), All, clFuchsia));
}

TEST(FigureTitles, ThePlotsTitleIsCentredAtTheTopAtEveryScale) {
    for (const double Scale : {1.0, 2.0}) {
        SCOPED_TRACE(Scale);
        TFigurePlot F;
        const std::unique_ptr<TBitmap> Plain = F.Picture(Scale);
        F.Plot.SetTitle("Surface of a plane");
        const std::unique_ptr<TBitmap> Titled = F.Picture(Scale);
        const TRect Box = Differences(*Plain, *Titled);
        ASSERT_FALSE(Empty(Box));
        EXPECT_LE(Box.Bottom, 40 * Scale) << "in the band at the top";
        EXPECT_GT(Box.Right - Box.Left, 60 * Scale) << "as wide as the text";
        EXPECT_NEAR((Box.Left + Box.Right) / 2.0, Titled->Width() / 2.0, 3 * Scale);
        EXPECT_TRUE(Holds(*Titled, Box, F.Plot.ColorZCoords()));
    }
}

TEST(FigureTitles, EachAxisTitleIsDrawnInItsAxisColour) {
    const struct {
        void (TPlot3D::*Set)(const std::string&);
        TColor (TPlot3D::*Color)() const;
    } Axes[] = {
        {&TPlot3D::SetTitleX, &TPlot3D::ColorXCoords},
        {&TPlot3D::SetTitleY, &TPlot3D::ColorYCoords},
        {&TPlot3D::SetTitleZ, &TPlot3D::ColorZCoords},
    };
    for (const auto& A : Axes) {
        TFigurePlot F;
        const std::unique_ptr<TBitmap> Plain = F.Picture();
        (F.Plot.*A.Set)("Distance (km)");
        const std::unique_ptr<TBitmap> Titled = F.Picture();
        const TRect Box = Differences(*Plain, *Titled);
        ASSERT_FALSE(Empty(Box));
        EXPECT_GT(Box.Right - Box.Left, 40);
        EXPECT_LT(Box.Bottom - Box.Top, 20) << "one line of text";
        // The letters' stems at least come near the colour, which smoothing blends.
        EXPECT_TRUE(Holds(*Titled, Box, (F.Plot.*A.Color)(), 100));
    }
}

TEST(FigureColorBar, TheBarShowsTheScaleAtItsSideAndLength) {
    const struct {
        const char* Side;
        bool Vertical;
    } Sides[] = {{"right", true}, {"left", true}, {"bottom", false}};
    for (const auto& S : Sides) {
        SCOPED_TRACE(S.Side);
        TFigurePlot F;
        const std::unique_ptr<TBitmap> Plain = F.Picture();
        F.Plot.SetColorBar(S.Side);
        const std::unique_ptr<TBitmap> Barred = F.Picture();
        const TRect Box = Differences(*Plain, *Barred);
        ASSERT_FALSE(Empty(Box));
        const int W = Barred->Width(), H = Barred->Height();
        if (std::string(S.Side) == "right") {
            EXPECT_GT(Box.Left, W * 3 / 4);
        } else if (std::string(S.Side) == "left") {
            EXPECT_LT(Box.Right, W / 4);
        } else {
            EXPECT_GT(Box.Top, H * 3 / 4);
        }
        // 0.75 of the side, with half a label beyond each end at most.
        const int Length = S.Vertical ? Box.Bottom - Box.Top : Box.Right - Box.Left;
        EXPECT_GE(Length, (S.Vertical ? H : W) * 3 / 4 - 1);
        EXPECT_LE(Length, (S.Vertical ? H : W) * 3 / 4 + (S.Vertical ? 14 : 40));
        // The scale's ends in their colours, high up (or right) and low down (or left).
        const TColor High = F.Plot.ValueToColor(99.9), Low = F.Plot.ValueToColor(0.1);
        const TRect Near{Box.Left, Box.Top, S.Vertical ? Box.Right : Box.Left + 30,
                         S.Vertical ? Box.Top + 12 : Box.Bottom};
        const TRect Far{S.Vertical ? Box.Left : Box.Right - 30,
                        S.Vertical ? Box.Bottom - 12 : Box.Top, Box.Right, Box.Bottom};
        // Within the few strips of each end.
        EXPECT_TRUE(Holds(*Barred, S.Vertical ? Near : Far, High, 12));
        EXPECT_TRUE(Holds(*Barred, S.Vertical ? Far : Near, Low, 12));
        EXPECT_FALSE(Holds(*Barred, S.Vertical ? Near : Far, Low, 12));
    }
}

// The box of the pixels of Bitmap that are not Background, empty when there are none.
TRect Drawn(const TBitmap& Bitmap, TColor Background) {
    TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            if (PixelAt(Bitmap, X, Y) != Background) {
                Box.Left = std::min(Box.Left, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Right = std::max(Box.Right, X + 1);
                Box.Bottom = std::max(Box.Bottom, Y + 1);
            }
    return Box;
}

// The bar stands a fixed gap beside what the chart draws, its title and labels too, rather than
// at the picture's edge; a chart that reaches the edge leaves the bar there, inside the
// picture, at every scale.
TEST(FigureColorBar, TheBarStandsAFixedGapBesideTheChart) {
    const struct {
        const char* Side;
        int Width, Height;
        double Magnification, Scale;
        const char* Title;
    } Cases[] = {
        {"right", 800, 600, 0.6, 1, ""},
        {"right", 800, 600, 0.6, 2, "Depth (m)"},
        {"right", 800, 600, 0.5, 1, "A long bar title"},
        {"left", 800, 600, 0.6, 1, "Depth (m)"},
        {"left", 400, 300, 0.4, 1.5, ""},
        {"bottom", 600, 800, 0.6, 1, "Depth (m)"},
        {"bottom", 400, 300, 0.3, 2, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Side) + " " + std::to_string(C.Width) + " at " +
                     std::to_string(C.Scale) + " " + C.Title);
        TFigurePlot F;
        F.Plot.SetBounds(0, 0, C.Width, C.Height);
        F.Plot.Reset();
        F.Plot.SetMagnification(C.Magnification);
        const std::unique_ptr<TBitmap> Plain = F.Picture(C.Scale);
        F.Plot.SetColorBar(C.Side);
        F.Plot.SetColorBarTitle(C.Title);
        const std::unique_ptr<TBitmap> Barred = F.Picture(C.Scale);
        const TRect Chart = Drawn(*Plain, F.Plot.ColorBakGnd());
        const TRect Bar = Differences(*Plain, *Barred);
        ASSERT_FALSE(Empty(Chart));
        ASSERT_FALSE(Empty(Bar));
        const std::string Side = C.Side;
        const int Gap = Side == "right"  ? Bar.Left - Chart.Right
                        : Side == "left" ? Chart.Left - Bar.Right
                                         : Bar.Top - Chart.Bottom;
        // 20 logical pixels between the texts' boxes, their ink a few more or less.
        EXPECT_GE(Gap, 17 * C.Scale);
        EXPECT_LE(Gap, 26 * C.Scale);
        EXPECT_TRUE(Bar.Left >= 0 && Bar.Top >= 0 && Bar.Right <= Barred->Width() &&
                    Bar.Bottom <= Barred->Height());
    }
    // A chart that reaches the bar's place at the edge keeps the bar there, inside.
    const auto BarAt = [](double Magnification) {
        TFigurePlot F;
        F.Plot.SetMagnification(Magnification);
        const std::unique_ptr<TBitmap> Plain = F.Picture();
        F.Plot.SetColorBar("right");
        return Differences(*Plain, *F.Picture());
    };
    const TRect Wide = BarAt(1.5);
    EXPECT_EQ(Wide, BarAt(3));
    EXPECT_LE(Wide.Right, 400);
    EXPECT_GT(Wide.Left, 300);
    // A chart moved aside, off the picture, leaves the bar no further in than the picture's
    // middle, its title reaching a little past it.
    TFigurePlot Aside;
    Aside.Plot.SetCentX(-400);
    const std::unique_ptr<TBitmap> Plain = Aside.Picture();
    Aside.Plot.SetColorBar("right");
    Aside.Plot.SetColorBarTitle("A long bar title");
    const TRect Bar = Differences(*Plain, *Aside.Picture());
    ASSERT_FALSE(Empty(Bar));
    EXPECT_GE(Bar.Left, 200 - 60);
    EXPECT_LE(Bar.Right, 400);
}

TEST(FigureColorBar, ALengthAndAnUnknownSide) {
    TFigurePlot F;
    F.Plot.SetColorBarLength(5);
    EXPECT_EQ(F.Plot.ColorBarLength(), 1);
    F.Plot.SetColorBarLength(0);
    EXPECT_EQ(F.Plot.ColorBarLength(), 0.1);
    F.Plot.SetColorBar("left");
    EXPECT_THROW(F.Plot.SetColorBar("top"), EQTZError);
    EXPECT_EQ(F.Plot.ColorBar(), "left");
    EXPECT_EQ(TPlot3D::ColorBarSides(), (std::vector<std::string>{"right", "left", "bottom"}));
}

// The bar's strips stay shapes and every title and tick label text in SVG and PDF.
TEST(FigureColorBar, VectorPicturesKeepTheBarAsShapesAndTheTitlesAsText) {
    const fs::path Folder = fs::temp_directory_path() / ("qtz_figure_" + std::to_string(getpid()));
    fs::create_directories(Folder);
    TFigurePlot F;
    F.Plot.Export((Folder / "plain.svg").string(), 400, 300);
    F.Plot.SetTitle("Quarterly yield");
    F.Plot.SetTitleX("Week");
    F.Plot.SetColorBar("right");
    F.Plot.SetColorBarTitle("Depth (m)");
    F.Plot.Export((Folder / "figure.svg").string(), 400, 300);
    F.Plot.Export((Folder / "figure.pdf").string(), 400, 300);

    const std::string Plain = ReadFile(Folder / "plain.svg");
    const std::string Svg = ReadFile(Folder / "figure.svg");
    EXPECT_TRUE(vp::WellFormedXml((Folder / "figure.svg").string()));
    EXPECT_GE(Count(Svg, "<path") - Count(Plain, "<path"), 200u) << "a shape a strip";
    // The texts' letters: "Quarterly yield", "Week", "Depth (m)" and the bar's labels.
    EXPECT_GE(Count(Svg, "xlink:href=\"#glyph") - Count(Plain, "xlink:href=\"#glyph"), 30u);

    if (vp::Pdftoppm.empty()) {
        ADD_FAILURE() << "not checked: poppler-utils is missing";
    } else {
        const fs::path Pdftotext = fs::path(vp::Pdftoppm).parent_path() / "pdftotext";
        const std::string Text = (Folder / "figure.txt").string();
        ASSERT_EQ(
            std::system(
                (Pdftotext.string() + " " + (Folder / "figure.pdf").string() + " " + Text).c_str()),
            0);
        const std::string Words = ReadFile(Text);
        for (const char* Word : {"Quarterly yield", "Week", "Depth (m)", "100.00", "40.00"})
            EXPECT_NE(Words.find(Word), std::string::npos) << Word << " in " << Words;
    }
    fs::remove_all(Folder);
}

}  // namespace
