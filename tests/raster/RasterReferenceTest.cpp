// Pictures of the plot, the numeric label, the colour selector, the frames and every canvas
// primitive must stay pixel for pixel as the stored reference pictures show them. With
// QTZ_WRITE_RASTER_REFERENCES set in the environment the test writes the pictures instead.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/controls/QTZ_Colsel.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Controls.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// Renders each scene into a bitmap, copies it into this plain pixel array and compares that with
// the PNG stored under the scene's name. The copy owns its pixels, since the controls and bitmaps
// of a scene are gone once its function returns. One parameterised test walks the scene table, and
// the same path serves for reading and writing, so a new scene needs its picture written before it
// can pass. Comparison is exact, with no tolerance.
struct TPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xFFRRGGBB
};

TPicture PictureOf(const TBitmap& Bitmap) {
    TPicture P{Bitmap.Width(), Bitmap.Height(), {}};
    for (int Y = 0; Y < P.Height; ++Y)
        P.Pixels.insert(P.Pixels.end(), Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + P.Width);
    return P;
}

// Uses libpng's simplified interface, which needs a zeroed structure with its version set before
// the header is read. Returns false if either stage fails; P may already have its new size by
// then.
bool ReadPicture(const std::string& Path, TPicture& P) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path.c_str())) return false;
    // Bytes in the order blue, green, red, alpha read as 0xAARRGGBB in a little-endian uint32_t,
    // the layout of the rendered pixels. Files without alpha are read as opaque, so the top byte
    // matches as well.
    Image.format = PNG_FORMAT_BGRA;
    P.Width = static_cast<int>(Image.width);
    P.Height = static_cast<int>(Image.height);
    P.Pixels.assign(static_cast<size_t>(P.Width) * P.Height, 0);
    // A row stride of 0 means tightly packed rows, which is how the comparison indexes them.
    return png_image_finish_read(&Image, nullptr, P.Pixels.data(), 0, nullptr) != 0;
}

std::string ReferencePath(const std::string& Name) {
    return std::string(QTZ_RASTER_REFERENCES) + "/" + Name + ".png";
}

// The first pixel where the pictures differ, or an empty text when they are equal.
std::string FirstDifference(const TPicture& Expected, const TPicture& Actual) {
    // The sizes are settled first because the index computed below is valid for both pictures only
    // when they agree.
    if (Expected.Width != Actual.Width || Expected.Height != Actual.Height)
        return "size " + std::to_string(Actual.Width) + " x " + std::to_string(Actual.Height) +
               ", expected " + std::to_string(Expected.Width) + " x " +
               std::to_string(Expected.Height);
    int Count = 0;
    std::string First;
    for (int Y = 0; Y < Actual.Height; ++Y)
        for (int X = 0; X < Actual.Width; ++X) {
            const size_t I = static_cast<size_t>(Y) * Actual.Width + X;
            if (Expected.Pixels[I] == Actual.Pixels[I]) continue;
            // All differing pixels are counted, but only the first in reading order is described.
            if (Count++ == 0) {
                char Text[96];
                std::snprintf(Text, sizeof Text, "first at (%d, %d): %08X, expected %08X", X, Y,
                              Actual.Pixels[I], Expected.Pixels[I]);
                First = Text;
            }
        }
    return Count ? std::to_string(Count) + " pixels differ, " + First : std::string();
}

// --- the scenes ---

using TPlotSetup = std::function<void(TPlot3D&)>;

TPicture PlotPicture(const TPlotSetup& Setup) {
    TPlot3D Plot(nullptr);
    ApplySampleSettings(Plot);
    FillSampleSurface(Plot);
    // Runs after the sample settings and data, so a scene can override them.
    Setup(Plot);
    Plot.Paint();
    return PictureOf(*Plot.Surface());
}

TPicture NumLabPicture() {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 200, 40);
    Parent.SetColor(clCream);
    TNumLab Lab(nullptr);
    Lab.SetBounds(8, 6, 180, 26);
    Lab.SetParent(&Parent);
    Lab.SetLeftText("Height");
    Lab.SetRightText("m");
    Lab.SetValue(-1234.5678);
    Lab.SetPrecision(3);
    Lab.SetFrameStyle(fsLowered);
    Parent.Repaint();
    TPicture P = PictureOf(*Parent.Surface());
    // Lab is declared after Parent and so destroyed before it; it is detached while both still
    // exist.
    Lab.SetParent(nullptr);
    return P;
}

TPicture ColSelPicture() {
    TColSel Sel(nullptr);
    Sel.SetBounds(0, 0, 120, 22);
    Sel.BeginLoading();
    Sel.SetNumColors(20);
    Sel.SetSelColor(clTeal);
    Sel.Loaded();
    Sel.Repaint();
    return PictureOf(*Sel.Surface());
}

TPicture FramesPicture() {
    TBitmap Bitmap;
    // Six frames at a pitch of 34 pixels. Each covers 2 to 31 within its slot, so style 1 runs
    // from x = 36 to 65 and neighbours never touch.
    Bitmap.SetSize(6 * 34, 30);
    TCanvas* C = Bitmap.Canvas();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Rect(0, 0, Bitmap.Width(), Bitmap.Height()));
    for (int Style = fsNone; Style <= fsEngraved; ++Style)
        DrawFrame(C, static_cast<TFrameStyle>(Style), Style * 34 + 2, 2, Style * 34 + 31, 27,
                  clWhite, clSilver, clGray, clBlack, clRed);
    return PictureOf(Bitmap);
}

// Every primitive of the canvas: with and without a pen and a brush, with an origin, a clip
// and both copy modes, text with a background and with every style.
TPicture PrimitivesPicture() {
    // Pen, brush, font and position carry over from one step to the next, so moving or removing a
    // call changes what the later ones draw.
    TBitmap Bitmap;
    Bitmap.SetSize(160, 120);
    TCanvas* C = Bitmap.Canvas();
    C->Brush()->SetColor(clCream);
    C->FillRect(Rect(0, 0, 160, 120));

    C->Pen()->SetColor(clNavy);
    C->Brush()->SetColor(clYellow);
    C->Rectangle(4, 4, 30, 20);
    C->Rectangle(40, 22, 34, 4);  // corners in the other order
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(44, 4, 60, 20);
    C->Brush()->SetColor(clLime);
    C->Pen()->SetStyle(psClear);
    C->Rectangle(64, 4, 80, 20);
    C->Pen()->SetStyle(psSolid);

    // The outline crosses itself and encloses the centre twice, so the picture also pins down how
    // the polygon fill treats overlapping areas.
    const std::array<TPoint, 5> Star = {Point(100, 2), Point(112, 36), Point(84, 14),
                                        Point(118, 14), Point(88, 36)};
    C->Brush()->SetColor(clAqua);
    C->Polygon(Star);
    const std::array<TPoint, 4> Quad = {Point(124, 4), Point(156, 10), Point(150, 34),
                                        Point(128, 28)};
    C->Pen()->SetColor(clMaroon);
    C->Brush()->SetColor(clFuchsia);
    C->Polygon(Quad);
    std::vector<TPoint> Large;
    // A fixed formula, so the shape is the same on each run: x stays within 2..38 and y within
    // 51..69. Point 0 is (12, 51), point 1 is (20, 58). The many crossing edges exercise the fill
    // with more than a few corners.
    for (int I = 0; I < 24; ++I)
        Large.push_back(Point(20 + (I % 2 ? 18 : 8) * (I % 4 < 2 ? 1 : -1) * (I % 3 - 1),
                              60 + (I * 7) % 19 - 9));
    C->Brush()->SetColor(clSkyBlue);
    C->Polygon(Large);
    // Two points enclose no area, the smallest polygon tried here.
    const std::array<TPoint, 2> Two = {Point(44, 44), Point(70, 52)};
    C->Polygon(Two);

    C->Pen()->SetColor(clGreen);
    for (int I = 0; I < 8; ++I) {
        C->MoveTo(80, 70);
        C->LineTo(80 + (I % 3 - 1) * 30 + I, 70 + (I / 3 - 1) * 25 - I);
    }
    // Within the picture this line is nearly flat, at y of about 80, halfway between its end
    // heights of 119 and 40.
    C->MoveTo(-5000000, 119);
    C->LineTo(5000000, 40);  // far outside on both ends
    for (int I = 0; I < 6; ++I) C->SetPixels(140 + I, 40 + I * 2, clRed);

    C->Font()->SetColor(clBlack);
    C->Brush()->SetColor(clSilver);
    C->TextOut(4, 84, "Text 0.5");
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetStyle(TFontStyles{fsBold, fsUnderline, fsStrikeOut});
    C->Font()->SetHeight(-14);
    C->TextOut(4, 100, "Styles");
    C->Font()->SetStyle(TFontStyles{fsItalic});
    C->Brush()->SetColor(clWhite);
    // The text starts 4 pixels left of the rectangle and 2 above it, so it is cut on those sides.
    C->TextRect(Rect(70, 100, 110, 112), 66, 98, "Clipped text");

    // A windowless control's view: an origin and a clip.
    C->SetOrigin(Point(120, 60));
    // The clip is in bitmap coordinates and does not move with the origin. The rectangle below
    // lands at 110..140 by 50..80 and is cut at 124 and 64, while Quad moves to x = 244 and
    // beyond, wholly outside.
    C->SetClipRect(Rect(124, 64, 156, 96));
    C->Pen()->SetColor(clPurple);
    C->Brush()->SetColor(clOlive);
    C->Rectangle(-10, -10, 20, 20);
    C->Polygon(Quad);
    C->MoveTo(0, 0);
    C->LineTo(40, 40);
    // Both settings stay on the canvas until changed, so they are put back before the bitmaps are
    // drawn.
    C->SetOrigin(TPoint{});
    C->SetClipRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));

    TBitmap Stamp;
    Stamp.SetSize(12, 10);
    Stamp.Canvas()->Brush()->SetColor(0x0F0FF0);
    Stamp.Canvas()->FillRect(Rect(0, 0, 12, 10));
    Stamp.Canvas()->Brush()->SetColor(0xF0F00F);
    Stamp.Canvas()->FillRect(Rect(3, 3, 9, 7));
    C->Draw(120, 100, &Stamp);
    C->SetCopyMode(cmSrcAnd);
    C->Draw(136, 100, &Stamp);
    C->Draw(150, 112, &Stamp);  // over the edge
    C->SetCopyMode(cmSrcCopy);
    // Source and target overlap: pixel (60, 40) is the source of (120, 80) but is itself
    // overwritten from (0, 0). A copy that read pixels it had already written would give a
    // different picture.
    C->Draw(60, 40, &Bitmap);  // onto itself
    return PictureOf(Bitmap);
}

struct TScene {
    // Serves as the file name and as the test's name, so it must be unique and consist of letters,
    // digits and underscores.
    const char* Name;
    // Kept as a function so that nothing is drawn until the scene's test runs.
    std::function<TPicture()> Render;
};

const TScene Scenes[] = {
    {"plot_sample", [] { return PlotPicture([](TPlot3D&) {}); }},
    {"plot_no_mesh_three_colors_frame_box",
     [] {
         return PlotPicture([](TPlot3D& P) {
             P.SetMeshVisible(false);
             P.SetColorCodingMode(ccmThreeColors);
             P.SetBoundBoxStyle(bbFrame);
             P.SetFrameStyle(fsRaised);
         });
     }},
    {"plot_turned_waterfall_engraved",
     [] {
         return PlotPicture([](TPlot3D& P) {
             P.SetViewAngleX(35);
             P.SetViewAngleZ(130);
             P.SetMeshKind(mkWaterfallDiag);
             P.SetFrameStyle(fsEngraved);
         });
     }},
    {"numlab", NumLabPicture},
    {"colsel", ColSelPicture},
    {"frames", FramesPicture},
    {"primitives", PrimitivesPicture},
};

class RasterReference : public testing::TestWithParam<TScene> {};

TEST_P(RasterReference, MatchesTheStoredPicture) {
    const TScene& Scene = GetParam();
    const TPicture Actual = Scene.Render();
    const std::string Path = ReferencePath(Scene.Name);
    // The mere presence of the variable counts, even with an empty value.
    if (std::getenv("QTZ_WRITE_RASTER_REFERENCES")) {
        TBitmap Out;
        Out.SetSize(Actual.Width, Actual.Height);
        for (int Y = 0; Y < Actual.Height; ++Y)
            std::memcpy(Out.ScanLine(Y),
                        Actual.Pixels.data() + static_cast<size_t>(Y) * Actual.Width,
                        Actual.Width * sizeof(uint32_t));
        Out.SaveToFile(Path);
        // Ends the test here, so a writing run is reported as skipped and never as a passed
        // comparison.
        GTEST_SKIP() << "wrote " << Path;
    }
    TPicture Expected;
    // Stops on a missing or unreadable file, which would otherwise surface as a misleading pixel
    // or size difference.
    ASSERT_TRUE(ReadPicture(Path, Expected)) << Path;
    EXPECT_EQ(FirstDifference(Expected, Actual), "") << Scene.Name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, RasterReference, testing::ValuesIn(Scenes),
                         [](const testing::TestParamInfo<TScene>& Info) {
                             // Without this the tests would be numbered; with it one scene can be
                             // picked by name, as in
                             // Pictures/RasterReference.MatchesTheStoredPicture/numlab.
                             return std::string(Info.param.Name);
                         });

}  // namespace
