// The plot written as a picture file: every format from one layout, at any size and scale,
// SVG and PDF drawn as the raster picture is, and the control left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/support/FileBytes.h"
#include "tests/support/VectorPicture.h"

using namespace qtz;
namespace fs = std::filesystem;
namespace vp = vector_picture;

namespace {

// Exports a sample surface plot to PNG, JPEG, SVG and PDF and checks both the files and the plot
// afterwards. The fixture gives each of its tests a fresh plot and an empty folder. Handlers
// hooked into the plot's rendering count cells or record quad corners while Repaint or Export
// runs, so a test can compare what was drawn with what was written. Files are read back as raw
// bytes or as pictures, vector ones being rasterised first. The last test stands outside the
// fixture because its plot must live on the heap, where a handler can delete it.
size_t Count(const std::string& Text, const std::string& Part) {
    size_t N = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++N;
    return N;
}

// The SVG's closed paths with an outline: its outlined polygons and rectangles.
size_t ClosedOutlines(const std::string& Svg) {
    size_t N = 0;
    std::istringstream Lines(Svg);
    // Works line by line, so it relies on each path element standing on a line of its own. The
    // rfind from position 0 is a starts-with test, and the combined condition adds 0 or 1.
    for (std::string Line; std::getline(Lines, Line);)
        N += Line.rfind("<path style=", 0) == 0 && Line.find("stroke:rgb(") != std::string::npos &&
             Line.find(" Z ") != std::string::npos;
    return N;
}

struct PlotExport : ::testing::Test {
    TPlot3D Plot{nullptr};
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path Folder = fs::path(testing::TempDir()) / ("plot3d_export_" + std::to_string(getpid()));
    void SetUp() override {
        fs::create_directories(Folder);
        ApplySampleSettings(Plot);
        FillSampleSurface(Plot);
    }
    void TearDown() override { fs::remove_all(Folder); }
    std::string Path(const std::string& Name) const { return (Folder / Name).string(); }
    // Directory order is unspecified, so comparing the result with a fixed list works only while
    // at most one file is expected.
    std::vector<std::string> Files() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Folder))
            Names.push_back(Entry.path().filename().string());
        return Names;
    }
};

TEST_F(PlotExport, SvgAndPdfOfTheSamplePlotLieWhereTheRasterPictureDoes) {
    const int W = Plot.Width(), H = Plot.Height();
    // The offscreen bitmap is the reference for both formats, so it has to be painted before it is
    // copied.
    Plot.Repaint();
    const TPicture Raster = vp::PictureOf(*Plot.OffscreenBitmap());
    const TColor Back = ColorToRGB(Plot.ColorBakGnd());
    // A TColor holds red in its lowest byte: 0x0000FF gives {255, 0, 0}.
    const std::array<int, 3> Background{Back & 0xFF, (Back >> 8) & 0xFF, (Back >> 16) & 0xFF};
    for (const TImageFormat Format : {TImageFormat::Svg, TImageFormat::Pdf}) {
        SCOPED_TRACE(ImageFormatName(Format));
        // A missing tool fails the test instead of passing silently, and the loop still goes on to
        // the other format.
        if (const std::string Missing = vp::MissingTool(Format); !Missing.empty()) {
            ADD_FAILURE() << "not checked: " << Missing;
            continue;
        }
        int Cells = 0;
        // A cell seen edge-on at a single point draws nothing.
        Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad Quad,
                                         TColor&) {
            // Adds 1 unless all four corners coincide. A quad collapsed to a line still counts,
            // because its outline is drawn.
            Cells += !(Quad[0] == Quad[1] && Quad[1] == Quad[2] && Quad[2] == Quad[3]);
        };
        const std::string File = Path(Format == TImageFormat::Svg ? "sample.svg" : "sample.pdf");
        Plot.Export(File, W, H);
        // The handler refers to Cells, which lives for one pass of the loop, so it must be removed
        // before the pass ends.
        Plot.OnBeforeRenderPolygon = nullptr;
        const std::string Bytes = FileBytes(File);
        if (Format == TImageFormat::Svg) {
            EXPECT_TRUE(vp::WellFormedXml(File));
            // Every cell, cube face and the background is one closed outlined path, filled
            // unless it has no area.
            EXPECT_EQ(ClosedOutlines(Bytes), static_cast<size_t>(Cells) + 3 + 1);
            // Cells without area have an outline but no fill, hence the margin: with 1000 cells,
            // more than 990 filled paths are needed.
            EXPECT_GT(Count(Bytes, "<path style=\"fill-rule:evenodd;fill:rgb("),
                      static_cast<size_t>(Cells) * 99 / 100);
            // The labels' digits, point and sign are glyphs of the label font.
            EXPECT_GE(Count(Bytes, "<symbol overflow=\"visible\" id=\"glyph"), 10u);
        } else {
            EXPECT_EQ(Bytes.rfind("%PDF-", 0), 0u);
            EXPECT_NE(Bytes.find("/FontFile"), std::string::npos) << "the font is embedded";
        }
        const TPicture Vector = vp::Rasterise(File, Format, W, H);
        // A wrong size ends the test here, before the two pictures are compared.
        ASSERT_EQ(Vector.Width, W);
        ASSERT_EQ(Vector.Height, H);
        const vp::TLayoutMatch Match = vp::CompareLayout(Raster, Vector, Background);
        EXPECT_LE(Match.BoxDistance, 2);
        // Guards the next check: a high match share would say little if only a small part of the
        // picture were compared.
        EXPECT_GT(Match.FlatShare, 0.5) << "most of the picture is away from text and edges";
        EXPECT_GE(Match.MatchShare, 0.9);
    }
}

TEST_F(PlotExport, APictureOfTheControlsSizeAndScaleIsItsPaint) {
    for (const double Scale : {1.0, 2.0}) {
        Plot.SetPixelRatio(Scale);
        // The repaint brings the offscreen bitmap to the new pixel ratio. Export takes the logical
        // size and the scale separately, so both pictures have the same device pixels and must
        // agree exactly.
        Plot.Repaint();
        Plot.Export(Path("same.png"), Plot.Width(), Plot.Height(), Scale);
        const TPicture Own = vp::PictureOf(*Plot.OffscreenBitmap());
        EXPECT_EQ(vp::ReadPng(Path("same.png")).RGB, Own.RGB) << Scale;
    }
}

// The quads' extent in one rendering: left, top, right, bottom.
std::array<int, 4> QuadExtent(TPlot3D& Plot, const std::function<void()>& Render) {
    // Starts inside out, so the first corner sets all four sides. If no quad is drawn, the box
    // stays that way.
    std::array<int, 4> Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int, TQuad Quad, TColor&) {
        for (TPoint P : Quad)
            Box = {std::min(Box[0], P.X), std::min(Box[1], P.Y), std::max(Box[2], P.X),
                   std::max(Box[3], P.Y)};
    };
    Render();
    // The handler refers to the local Box and must not outlive this call.
    Plot.OnBeforeRenderPolygon = nullptr;
    return Box;
}

TEST_F(PlotExport, AnotherSizeLaysTheChartOutForIt) {
    const auto Own = QuadExtent(Plot, [&] { Plot.Repaint(); });
    // Three times as wide and twice as high: the centre moves with each ratio, the chart grows
    // with the smaller one.
    const int W = 3 * Plot.Width(), H = 2 * Plot.Height();
    const auto Big = QuadExtent(Plot, [&] { Plot.Export(Path("big.png"), W, H); });
    const double OwnMidX = (Own[0] + Own[2]) / 2.0, OwnMidY = (Own[1] + Own[3]) / 2.0;
    const double CX = Plot.CentX(), CY = Plot.CentY();
    // The centre moves by the width's ratio 3, while the offset from it grows by the smaller ratio
    // 2. With CX = 200 and a middle at 210, the new middle is 3 * 200 + 2 * 10 = 620. The
    // tolerance of 2 absorbs rounding to whole pixels.
    EXPECT_NEAR((Big[0] + Big[2]) / 2.0, 3 * CX + 2 * (OwnMidX - CX), 2);
    EXPECT_NEAR((Big[1] + Big[3]) / 2.0, 2 * CY + 2 * (OwnMidY - CY), 2);
    EXPECT_NEAR(Big[2] - Big[0], 2 * (Own[2] - Own[0]), 2);
    EXPECT_NEAR(Big[3] - Big[1], 2 * (Own[3] - Own[1]), 2);
    const TPicture Picture = vp::ReadPng(Path("big.png"));
    EXPECT_EQ(Picture.Width, W);
    EXPECT_EQ(Picture.Height, H);
}

TEST_F(PlotExport, TheControlKeepsItsPictureRecordsAndView) {
    Plot.Repaint();
    const TPicture Offscreen = vp::PictureOf(*Plot.OffscreenBitmap());
    const auto Surface = vp::PictureOf(*Plot.Surface());
    // Flattens the three matrices, whose indices start at 1, into one list, so a single comparison
    // shows whether an export changed any recorded screen position or the drawing order.
    const auto Records = [&] {
        std::vector<int> All;
        for (TIntMatrix* M : {Plot.VertexScreenX(), Plot.VertexScreenY(), Plot.CellDrawOrder()})
            for (int Row = 1; Row <= M->NrOfRows(); ++Row)
                for (int Col = 1; Col <= M->NrOfColumns(); ++Col)
                    All.push_back(M->Element(Col, Row));
        return All;
    };
    const std::vector<int> Before = Records();
    const int CentX = Plot.CentX(), CentY = Plot.CentY();
    const double Magnification = Plot.Magnification();
    // A handler that changes a setting would repaint the control in the middle of the export.
    int Changes = 0;
    Plot.OnDataRendered = [&](TObject*, TCanvas*&) {
        // Assigns the colour it already has, so the setter runs without altering the look that
        // later iterations compare.
        Plot.SetColorXCoords(Plot.ColorXCoords());
        ++Changes;
    };
    for (const char* Name : {"big.png", "big.jpg", "big.svg", "big.pdf"}) {
        Plot.Export(Path(Name), 1200, 800, 2);
        // file_size throws when the file does not exist, so a missing file fails the test as well
        // as an empty one.
        EXPECT_TRUE(fs::file_size(Path(Name)) > 0) << Name;
        EXPECT_EQ(vp::PictureOf(*Plot.OffscreenBitmap()).RGB, Offscreen.RGB) << Name;
        EXPECT_EQ(vp::PictureOf(*Plot.Surface()).RGB, Surface.RGB) << Name;
        EXPECT_EQ(Records(), Before) << Name;
        EXPECT_EQ(Plot.CentX(), CentX);
        EXPECT_EQ(Plot.CentY(), CentY);
        EXPECT_EQ(Plot.Magnification(), Magnification);
        EXPECT_FALSE(Plot.PaintSuppressed());
    }
    // One call for each of the four exports; a further rendering of the data, such as a repaint of
    // the control, would raise the count.
    EXPECT_EQ(Changes, 4);
    // Logical size times scale: 1200 * 2 = 2400 wide and 800 * 2 = 1600 high.
    EXPECT_EQ(vp::ReadPng(Path("big.png")).Width, 2400);
    EXPECT_EQ(ReadJpeg(Path("big.jpg")).Height, 1600);
}

TEST_F(PlotExport, BadRequestsNameTheFileOrTheLimitAndWriteNothing) {
    const std::string Old = Path("old.svg");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first export.
    std::ofstream(Old) << "the previous picture";
    // The limits apply to device pixels, after scaling: 10000 x 10000 at scale 2 is 400000000
    // pixels, and 600000 at scale 2 is 1200000 across. Small sizes are rounded: 3 * 0.25 = 0.75
    // becomes 1, but 1 * 0.25 becomes 0 and is refused. The last two cases have valid sizes and
    // fail on the path, one through a missing folder, the other because old.svg is a file and not
    // a folder.
    const struct {
        std::string File;
        int Width, Height;
        double Scale;
        std::string Message;
    } Cases[] = {
        {Path("x.bmp"), 100, 100, 1, "the extension \".bmp\" is unknown"},
        {Path("x"), 100, 100, 1, "it has no extension"},
        {Path("x.png"), 0, 100, 1, "the width and the height must be at least 1"},
        {Path("x.svg"), 100, -5, 1, "the width and the height must be at least 1"},
        {Path("x.pdf"), 100, 100, 0.1, "the scale must lie from 0.25 to 8"},
        {Path("x.png"), 100, 100, std::nan(""), "the scale must lie from"},
        {Path("x.jpg"), 20000, 20000, 1, "more than the 268435456 pixels a picture holds"},
        {Path("x.svg"), 10000, 10000, 2, "more than the 268435456 pixels a picture holds"},
        {Path("x.svg"), 5000000, 1, 1, "more than the 4194304 device pixels"},
        {Path("x.png"), 1000001, 2, 1, "more than the 1000000 device pixels a PNG picture spans"},
        {Path("x.png"), 600000, 2, 2, "more than the 1000000 device pixels a PNG picture spans"},
        {Path("x.jpg"), 2, 65501, 1, "more than the 65500 device pixels a JPEG picture spans"},
        {Path("x.png"), 1, 1, 0.25, "it has 0 x 0 device pixels"},
        {Path("x.pdf"), 3, 1, 0.25, "it has 1 x 0 device pixels"},
        {Path("no/such/folder/x.svg"), 100, 100, 1, "Cannot write the SVG file"},
        {Path("old.svg/x.pdf"), 100, 100, 1, "Cannot write the PDF file"},
    };
    for (const auto& C : Cases) {
        try {
            Plot.Export(C.File, C.Width, C.Height, C.Scale);
            ADD_FAILURE() << C.Message << ": no exception";
        } catch (const Exception& E) {
            EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
            EXPECT_NE(E.Message().find("\"" + C.File + "\""), std::string::npos) << E.Message();
        }
        // Checked after every case, so a partly written or temporary file left in the folder is
        // blamed on the request that caused it.
        EXPECT_EQ(Files(), std::vector<std::string>{"old.svg"}) << C.Message;
    }
    EXPECT_EQ(FileBytes(Old), "the previous picture");
}

// A vector picture keeps each shape in memory until it is written: a grid whose cells would
// pass the device's bound is refused before a cell is drawn, naming the size and the ways out.
TEST_F(PlotExport, AVectorPictureOfTooManyCellsIsRefusedBeforeDrawing) {
    // Stays at 0 only if the refusal comes before the first cell is coloured.
    int CellsColoured = 0;
    Plot.OnCellColor = [&](TObject*, int, int, TColor&) { ++CellsColoured; };
    // A grid of N x N heights has (N - 1) squared cells: 1099 * 1099 = 1207801. A mesh cell takes
    // 2 shapes, giving 2415602, and the advised maximum is 2097152 / 2 = 1048576 cells. With
    // corner pixels a cell takes 6: 599 * 599 * 6 = 2152806, and 2097152 / 6 rounds down to
    // 349525.
    const struct {
        int Size;
        TMeshKind Mesh;
        const char* File;
        std::string Message;
    } Cases[] = {
        {1100, mkMesh, "big.pdf",
         "of a grid of 1100 x 1100 heights: its 1207801 cells take 2415602 shapes, more than the "
         "2097152 a vector picture holds (about 2 GB of memory); use a grid of at most 1048576 "
         "cells, or a raster picture (.png, .jpg)"},
        {1100, mkMesh, "big.svg", "its 1207801 cells take 2415602 shapes"},
        // Corner pixels are four shapes more for each cell.
        {600, mkGrid, "dots.pdf",
         "its 358801 cells take 2152806 shapes, more than the 2097152 a vector picture holds "
         "(about 2 GB of memory); use a grid of at most 349525 cells"},
    };
    for (const auto& C : Cases) {
        Plot.DataGrid()->Resize(C.Size, C.Size);
        Plot.SetMeshKind(C.Mesh);
        CellsColoured = 0;
        try {
            Plot.Export(Path(C.File), 400, 300);
            ADD_FAILURE() << C.File << " was written";
        } catch (const EOutOfResources& E) {
            EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
            // The message must begin with the format and the path. The last letter of the file
            // name picks the format: 'f' for .pdf, otherwise SVG.
            EXPECT_EQ(
                E.Message().rfind(std::string("Cannot make the ") +
                                      (C.File[std::strlen(C.File) - 1] == 'f' ? "PDF" : "SVG") +
                                      " picture \"" + Path(C.File) + "\"",
                                  0),
                0u)
                << E.Message();
        }
        EXPECT_EQ(CellsColoured, 0) << C.File;
    }
    EXPECT_EQ(Files(), std::vector<std::string>{});

    // Only the cells drawn count: with every other row a hole there are none.
    Plot.SetMeshKind(mkMesh);
    Plot.DataGrid()->Resize(1100, 1100);
    // Every cell spans two neighbouring rows, one of them odd, so each has a NaN corner. The same
    // grid size that was refused above is now accepted.
    for (int Row = 1; Row <= 1100; Row += 2)
        for (int Column = 1; Column <= 1100; ++Column)
            Plot.DataGrid()->SetElement(Column, Row, std::nan(""));
    Plot.Export(Path("holes.pdf"), 400, 300);
    EXPECT_EQ(FileBytes(Path("holes.pdf")).substr(0, 5), "%PDF-");
}

TEST(PlotExportHandlers, AHandlerThatDeletesThePlotEndsTheExportWithoutAFile) {
    for (const char* Name : {"deleted_plot.svg", "deleted_plot.png"}) {
        const fs::path Target = fs::path(testing::TempDir()) / Name;
        // The handler owns the deletion. Once it has run, Plot dangles, so nothing after Export
        // may use it, and the test itself must not delete it.
        auto* Plot = new TPlot3D(nullptr);
        FillSampleSurface(*Plot);
        // The pointer is captured by value, and the first polygon of the export already triggers
        // the deletion, in the middle of rendering.
        Plot->OnBeforeRenderPolygon = [Plot](TObject*, TCanvas*&, bool&, int, int, TQuad, TColor&) {
            delete Plot;
        };
        Plot->Export(Target.string(), 300, 200);
        EXPECT_FALSE(fs::exists(Target)) << Name;
    }
}

}  // namespace
