// The vector device lays shapes on the raster device's pixel grid: its SVG and PDF, turned
// into pixels, match the raster picture of the same drawing at every scale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/cairo/VectorDevice.h"
#include "tests/support/FileBytes.h"
#include "tests/support/VectorPicture.h"

namespace {

using namespace qtz;
namespace fs = std::filesystem;
namespace vp = vector_picture;

// Logical size shared by both drawings. It stays whole at each tested scale: 1.5 gives 180 x 135
// pixels.
constexpr int Width = 120, Height = 90;

// Paints the whole area white first, then leaves a brush and pen colour set for the shape that
// follows.
void Background(TCanvas* C) {
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect{0, 0, Width, Height});
    C->Brush()->SetColor(0x30A060);
    C->Pen()->SetColor(clNavy);
}

// Only shapes along the pixel grid: every pixel is fully in or out.
void GridShapes(TCanvas* C) {
    Background(C);
    C->Rectangle(10, 10, 50, 40);  // outline and fill
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(60, 10, 63, 60);  // a ring as wide as the rectangle
    C->Rectangle(70, 10, 110, 30);
    C->Brush()->SetColor(clYellow);
    C->FillRect(TRect{72, 40, 100, 52});
    C->Pen()->SetColor(clRed);
    C->MoveTo(5, 70);
    C->LineTo(100, 70);  // the end point is left out
    // Runs up to y 50, then back down past y 70, so the path folds over itself and covers the end
    // pixel the first line left out.
    C->LineTo(100, 50);
    C->LineTo(100, 85);
    C->SetPixels(115, 5, clBlack);
    // Cut by the clip rectangle.
    C->SetClipRect(TRect{20, 50, 45, 65});
    C->Brush()->SetColor(clBlue);
    // The clip lies wholly inside this rectangle, so its outline is cut away and just a 25 x 15
    // block of fill remains.
    C->Rectangle(10, 45, 60, 80);
    // The full int32 range lifts the clip again.
    C->SetClipRect(TRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
}

// Slanted edges, text and coordinates far beyond the picture.
void FreeShapes(TCanvas* C) {
    Background(C);
    const TPoint Quad[] = {{10, 10}, {60, 20}, {50, 70}, {5, 50}};
    C->Polygon(Quad);
    // The far corner fits in int32, but times 1.5 it is 3000000000, which no longer does.
    const TPoint Far[] = {{70, 10}, {2000000000, 40}, {80, 80}};
    C->Brush()->SetColor(clFuchsia);
    C->Polygon(Far);
    C->Pen()->SetColor(clBlack);
    // The ends are 4000000000 apart, more than int32 holds even unscaled. Across the picture the
    // line is practically level, near y 72.5.
    C->MoveTo(-2000000000, 85);
    C->LineTo(2000000000, 60);
    C->MoveTo(15, 80);
    C->LineTo(60, 62);
    C->Font()->SetSize(14);
    C->Brush()->SetStyle(bsClear);
    C->TextOut(66, 30, "Ag 0.5");
}

struct VectorDevice : testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path Folder = fs::path(testing::TempDir()) / ("vector_device_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(Folder); }
    void TearDown() override { fs::remove_all(Folder); }

    // The drawing as the raster device makes it and as each vector format, rendered, does.
    void Compare(const std::function<void(TCanvas*)>& Draw, bool Exact) {
        for (const double Scale : {1.0, 1.5, 2.0}) {
            TBitmap Raster;
            Raster.SetLogicalSize(Width, Height, Scale);
            Draw(Raster.Canvas());
            const TPicture Expected = vp::PictureOf(Raster);
            for (const TImageFormat Format : {TImageFormat::Svg, TImageFormat::Pdf}) {
                SCOPED_TRACE(std::string(ImageFormatName(Format)) + " at scale " +
                             std::to_string(Scale));
                // A missing tool fails the test instead of skipping it, and the loop still goes on
                // to the other format.
                if (const std::string Missing = vp::MissingTool(Format); !Missing.empty()) {
                    ADD_FAILURE() << "not checked: " << Missing;
                    continue;
                }
                TVectorDevice Device(Format, Width, Height, Scale);
                TCanvas Canvas(&Device);
                Draw(&Canvas);
                const std::string File =
                    (Folder / "v").string() + (Format == TImageFormat::Svg ? ".svg" : ".pdf");
                Device.SaveToFile(File);
                // Rendered at the raster picture's pixel size, so both pictures can be compared
                // index by index.
                const TPicture Vector =
                    vp::Rasterise(File, Format, Expected.Width, Expected.Height);
                // A wrong size leaves Compare at once, because the loop below indexes both arrays
                // by the expected length.
                ASSERT_EQ(Vector.Width, Expected.Width);
                ASSERT_EQ(Vector.Height, Expected.Height);
                if (Exact) {
                    // Largest difference of a single colour value. The limit of 8 forgives
                    // rounding but not a misplaced edge: black covering half a white pixel would
                    // be off by about 127.
                    int Worst = 0;
                    for (size_t I = 0; I < Expected.RGB.size(); ++I)
                        Worst = std::max(Worst, std::abs(Expected.RGB[I] - Vector.RGB[I]));
                    EXPECT_LE(Worst, 8);
                    continue;
                }
                // Smoothed edges and glyphs need not agree pixel by pixel, so the layout is
                // compared with tolerances. White is the colour Background fills with.
                const vp::TLayoutMatch Match =
                    vp::CompareLayout(Expected, Vector, {255, 255, 255}, 24);
                EXPECT_LE(Match.BoxDistance, 2);
                EXPECT_GT(Match.FlatShare, 0.5);
                EXPECT_GE(Match.MatchShare, 0.95);
            }
        }
    }
};

TEST_F(VectorDevice, ShapesOnThePixelGridCoverTheRasterPixelsExactly) {
    Compare(GridShapes, true);
}

TEST_F(VectorDevice, SlantedEdgesTextAndFarCoordinatesLieWhereTheRasterOnesDo) {
    Compare(FreeShapes, false);
}

TEST_F(VectorDevice, BadPicturesAreRefusedWithTheLimit) {
    // Limits apply after scaling: 3000000 x 2 is 6000000 device pixels, over 4194304. In the last
    // case the width 0.75 rounds to 1, but the height 0.25 rounds to 0.
    const struct {
        TImageFormat Format;
        int Width, Height;
        double Scale;
        const char* Message;
    } Cases[] = {
        {TImageFormat::Png, 10, 10, 1, "it is not a vector format"},
        {TImageFormat::Svg, 0, 10, 1, "the width and the height must be at least 1"},
        {TImageFormat::Pdf, 10, 10, 9, "the scale must lie from 0.25 to 8"},
        {TImageFormat::Svg, 3000000, 10, 2, "more than the 4194304 device pixels"},
        {TImageFormat::Pdf, 3, 1, 0.25, "times the scale must round to at least 1"},
    };
    for (const auto& C : Cases) {
        try {
            // The constructor itself must throw, so reaching the next line is a failure.
            TVectorDevice Device(C.Format, C.Width, C.Height, C.Scale);
            ADD_FAILURE() << C.Message << ": accepted";
        } catch (const EInvalidGraphicOperation& E) {
            EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
        }
    }
}

TEST_F(VectorDevice, SavingFinishesThePictureAndAFailedWriteLeavesNoFile) {
    TVectorDevice Device(TImageFormat::Svg, 40, 30);
    TCanvas Canvas(&Device);
    Canvas.Rectangle(0, 0, 10, 10);
    const std::string File = (Folder / "a.svg").string();
    Device.SaveToFile(File);
    const std::string First = FileBytes(File);
    Canvas.Rectangle(5, 5, 30, 30);  // after the first save: changes nothing
    Device.SaveToFile(File);
    EXPECT_EQ(FileBytes(File), First);
    EXPECT_NE(First.find("width=\"40px\" height=\"30px\""), std::string::npos);

    // a.svg is a regular file, so nothing can be created beneath it.
    const std::string Bad = (Folder / "a.svg" / "b.svg").string();
    try {
        Device.SaveToFile(Bad);
        ADD_FAILURE() << "written below a file";
    } catch (const EWriteError& E) {
        // Finding the text at position 0 means the message starts with it; the reason after the
        // colon is left open.
        EXPECT_EQ(E.Message().rfind("Cannot write the SVG file \"" + Bad + "\": ", 0), 0u)
            << E.Message();
    }
    // Just a.svg may remain, with no partial or temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

}  // namespace
