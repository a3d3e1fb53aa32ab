// A pick buffer attached to the raster device records which shape painted each pixel: random
// shapes, each in a colour and with an id of its own, clipped anywhere, must leave at every
// pixel the colour of the shape whose id is recorded there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "RasterDevice.h"
#include "qtz/platform/Graphics.h"
#include "tests/support/RasterOf.h"

using namespace qtz;

namespace {

// Width and Height are logical units: SetLogicalSize takes them together with the scale, so loops
// over device pixels ask the bitmap for its size instead.
constexpr int Width = 53;
constexpr int Height = 41;
constexpr TColor Background = clWhite;

// One run of the suite. Scale 1 runs with the device's short cuts both on and off; the other
// scales run with them on.
struct PickCase {
    double Scale;
    bool ShortCuts;
};

// DrawAnyShape notes a colour for an id and paints with it; Agree then walks the device pixels and
// asks PaintedBy whether the recorded id explains the colour found. The random generator is part
// of the fixture, so a test's draws depend on the order of the calls before them.
class PickBufferAgrees : public testing::TestWithParam<PickCase> {
protected:
    // The logical size comes first, because the record needs one entry for each device pixel and
    // the bitmap knows that count only once the scale is set.
    PickBufferAgrees() {
        Bitmap.SetLogicalSize(Width, Height, GetParam().Scale);
        Device.SetShortCuts(GetParam().ShortCuts);
        Pick.SetSize(Bitmap.Width(), Bitmap.Height());
        Device.SetPickBuffer(&Pick);
    }

    // Both ends are inclusive, so Uniform(0, 9) has ten outcomes. The result is narrowed to 32
    // bits, so the bounds must fit there.
    int32_t Uniform(int64_t Low, int64_t High) {
        return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(Low, High)(Random));
    }
    // Mostly near the bitmap, sometimes far out or beyond the small polygons' range.
    int32_t Coordinate(int Extent) {
        // Of ten outcomes, one reaches far out, one spans twice the small limit on either side,
        // and eight stay within six units of the bitmap, where shapes cross its edges.
        switch (Uniform(0, 9)) {
            case 0:
                return Uniform(-100000, 100000);
            case 1:
                return Uniform(-2 * TRasterDevice::SmallCoordinateLimit,
                               2 * TRasterDevice::SmallCoordinateLimit);
            default:
                return Uniform(-6, Extent + 6);
        }
    }
    TPoint AnyPoint() { return Point(Coordinate(Width), Coordinate(Height)); }
    TRect AnyClip() {
        // One clip in three is unbounded. The others are at least one unit wide and high, but may
        // miss the bitmap entirely, as with Left at 53, and then nothing may be painted or
        // recorded.
        if (Uniform(0, 2) == 0) return Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        const int32_t Left = Uniform(-5, Width), Top = Uniform(-5, Height);
        return Rect(Left, Top, Left + Uniform(1, Width), Top + Uniform(1, Height));
    }
    TShapeStyle AnyStyle(TColor Color) {
        // Kind 0 is outline only, 1 fill only and 2 both. The fill's colour is the outline's with
        // bit 16 flipped: shape 3 has outline 6 and fill 0x010006. Ids up to 400 give colours up
        // to 800, so that bit is free and no two shapes share a colour. A background shape keeps
        // one colour for both parts, since None stands for the background alone.
        const int Kind = Uniform(0, 2);
        // Outline and fill differ, so a span written with the wrong one shows.
        return TShapeStyle{Kind != 1, Color, Kind != 0,
                           Color == Background ? Background : Color ^ 0x010000};
    }

    // Draws shape Id, in colours of its own, by one of the device's primitives; one in five
    // is drawn as no shape, in the background's colour.
    void DrawAnyShape(uint32_t Id) {
        const bool Recorded = Uniform(0, 4) != 0;
        // Even: the fill's colour is odd.
        const TColor Color = Recorded ? static_cast<TColor>(Id * 2) : Background;
        // Unrecorded shapes add an entry too, because PaintedBy finds a shape's colour at index Id
        // - 1.
        Colors.push_back(Color);
        // Painting with None must erase the ids underneath: a background pixel still recorded as
        // shape 3 would fail Agree.
        Pick.SetId(Recorded ? Id : TPickBuffer::None);
        const TRect Clip = AnyClip();
        switch (Uniform(0, 4)) {
            case 0: {
                std::vector<TPoint> Points(static_cast<size_t>(Uniform(2, 20)));
                for (TPoint& P : Points) P = AnyPoint();
                const TShapeStyle Style = AnyStyle(Color);
                Device.DrawPolygon(Points, Style, Clip);
                if (Style.Filled) FillIds.push_back(Id);
                break;
            }
            case 1: {
                std::vector<TPoint> Points(static_cast<size_t>(Uniform(2, 5)));
                for (TPoint& P : Points) P = AnyPoint();
                Device.DrawPolyline(Points, Color, Clip);
                break;
            }
            case 2: {
                const TPoint A = AnyPoint(), B = AnyPoint();
                const TShapeStyle Style = AnyStyle(Color);
                // Right and bottom are exclusive, so the added one keeps both points inside; two
                // equal points still give a rectangle of one unit.
                Device.DrawRectangle(Rect(std::min(A.X, B.X), std::min(A.Y, B.Y),
                                          std::max(A.X, B.X) + 1, std::max(A.Y, B.Y) + 1),
                                     Style, Clip);
                if (Style.Filled) FillIds.push_back(Id);
                break;
            }
            case 3:
                Device.SetPixel(Uniform(-2, Width + 2), Uniform(-2, Height + 2), Color, Clip);
                break;
            default: {
                TBitmap Stamp;
                Stamp.SetLogicalSize(Uniform(1, 12), Uniform(1, 12), GetParam().Scale);
                Stamp.Canvas()->Brush()->SetColor(Color);
                // The rectangle is larger than the largest stamp, 12 by 12, so the whole stamp
                // gets the colour.
                Stamp.Canvas()->FillRect(Rect(0, 0, Width, Height));
                Device.DrawBitmap(Uniform(-10, Width), Uniform(-10, Height), Stamp.PixelView(),
                                  cmSrcCopy, Clip);
            }
        }
    }

    // Whether Color is the colour shape Id painted in.
    bool PaintedBy(TColor Color, uint32_t Id) const {
        // A pixel without an id must show the background, which catches paint that went
        // unrecorded.
        if (Id == TPickBuffer::None) return Color == Background;
        const TColor Own = Colors[Id - 1];
        const bool Filled = std::find(FillIds.begin(), FillIds.end(), Id) != FillIds.end();
        // The second colour counts only for shapes drawn with a fill, so a fill painted for an
        // outline-only shape is caught.
        return Color == Own || (Filled && Color == (Own ^ 0x010000));
    }
    // Google Test's fatal assertions need a void function, so this reports the first bad pixel as
    // a non-fatal failure and returns false, which lets the caller stop the test.
    bool Agree() const {
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X)
                if (!PaintedBy(PixelToColor(Bitmap.ScanLine(Y)[X]), Pick.ScanLine(Y)[X])) {
                    ADD_FAILURE() << "device pixel " << X << ", " << Y << " records shape "
                                  << Pick.ScanLine(Y)[X];
                    return false;
                }
        return true;
    }

    TBitmap Bitmap;
    TRasterDevice& Device = RasterOf(Bitmap);
    TPickBuffer Pick;
    std::vector<TColor> Colors;     // by id, from 1
    std::vector<uint32_t> FillIds;  // shapes with a fill
    // A fixed seed, and a new fixture for each test, repeat the same shapes on every run with the
    // same standard library.
    std::mt19937_64 Random{20261225};
};

// Ids must run from 1 without gaps, as Colors is filled in that order. The closing scan goes one
// logical pixel beyond the bitmap on all sides, where GetPixel may answer -1.
TEST_P(PickBufferAgrees, EveryPixelShowsTheShapeRecordedThere) {
    for (uint32_t Id = 1; Id <= 400; ++Id) {
        if (Id % 50 == 0) {
            // A new picture: a cleared record under a background, which records nothing.
            Pick.Clear();
            Pick.SetId(TPickBuffer::None);
            Device.DrawRectangle(Rect(0, 0, Width, Height), {.Filled = true, .Fill = Background},
                                 Rect(0, 0, Width, Height));
        }
        DrawAnyShape(Id);
        // Checked after every shape, before the next one covers its traces.
        ASSERT_TRUE(Agree()) << "after shape " << Id;
    }
    // PickAt reads the device pixel that GetPixel reads.
    for (int Y = -1; Y <= Height; ++Y)
        for (int X = -1; X <= Width; ++X)
            ASSERT_TRUE(PaintedBy(Device.GetPixel(X, Y), Device.PickAt(X, Y)) ||
                        Device.GetPixel(X, Y) == -1)
                << "logical pixel " << X << ", " << Y;
}

// Both devices get the same size, short cuts, ids, points, styles and clips; one draws and the
// other only picks. Their records must match, and the picking bitmap must still be white.
TEST_P(PickBufferAgrees, PickPolygonRecordsWhatDrawPolygonPaints) {
    TBitmap Other;
    Other.SetLogicalSize(Width, Height, GetParam().Scale);
    TRasterDevice& OtherDevice = RasterOf(Other);
    OtherDevice.SetShortCuts(GetParam().ShortCuts);
    TPickBuffer OtherPick;
    OtherPick.SetSize(Other.Width(), Other.Height());
    OtherDevice.SetPickBuffer(&OtherPick);
    for (uint32_t Id = 1; Id <= 200; ++Id) {
        std::vector<TPoint> Points(static_cast<size_t>(Uniform(2, 20)));
        for (TPoint& P : Points) P = AnyPoint();
        const TShapeStyle Style = AnyStyle(clBlack);
        const TRect Clip = AnyClip();
        Pick.SetId(Id);
        OtherPick.SetId(Id);
        Device.DrawPolygon(Points, Style, Clip);
        OtherDevice.PickPolygon(Points, Style, Clip);
    }
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X) {
            ASSERT_EQ(OtherPick.ScanLine(Y)[X], Pick.ScanLine(Y)[X]) << X << ", " << Y;
            ASSERT_EQ(Other.ScanLine(Y)[X], ColorToPixel(clWhite)) << "pixels stay";
        }
}

INSTANTIATE_TEST_SUITE_P(Scales, PickBufferAgrees,
                         testing::Values(PickCase{1, true}, PickCase{1, false}, PickCase{1.5, true},
                                         PickCase{2, true}, PickCase{0.75, true}));

TEST(PickBuffer, TextIsRecordedWhereItsInkLies) {
    TBitmap Bitmap;
    Bitmap.SetSize(80, 30);
    TPickBuffer Pick;
    Pick.SetSize(80, 30);
    Bitmap.Device()->SetPickBuffer(&Pick);
    Pick.SetId(7);
    // With a clear brush the text paints no background box, so the pixels that differ from white
    // are the glyphs' own.
    Bitmap.Canvas()->Brush()->SetStyle(bsClear);
    Bitmap.Canvas()->TextOut(3, 3, "Pick 42");
    int Inked = 0;
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 80; ++X) {
            const bool Ink = Bitmap.ScanLine(Y)[X] != ColorToPixel(clWhite);
            Inked += Ink;
            ASSERT_EQ(Pick.ScanLine(Y)[X], Ink ? 7u : TPickBuffer::None) << X << ", " << Y;
        }
    // Without a minimum of ink the comparison above would also pass if no text were drawn.
    EXPECT_GT(Inked, 20);
}

TEST(PickBuffer, ABufferOfAnotherSizeIsLeftAloneAndAClearedOneHoldsNone) {
    TBitmap Bitmap;
    Bitmap.SetSize(20, 10);
    TPickBuffer Pick;
    // One row more than the bitmap is enough for the buffer to be ignored, both when painting and
    // in PickAt.
    Pick.SetSize(20, 11);
    Bitmap.Device()->SetPickBuffer(&Pick);
    Pick.SetId(3);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 20, 10));
    const TPoint Quad[] = {Point(0, 0), Point(19, 0), Point(19, 9), Point(0, 9)};
    Bitmap.Canvas()->PickPolygon(Quad);
    for (int Y = 0; Y < 11; ++Y)
        for (int X = 0; X < 20; ++X) ASSERT_EQ(Pick.ScanLine(Y)[X], TPickBuffer::None);
    EXPECT_EQ(Bitmap.Device()->PickAt(5, 5), TPickBuffer::None);
    // Resized to the bitmap it is written, and a new size clears it.
    Pick.SetSize(20, 10);
    Bitmap.Canvas()->PickPolygon(Quad);
    EXPECT_EQ(Bitmap.Device()->PickAt(5, 5), 3u);
    // Setting the size it already has must keep the record; only a real change of size, as to 21
    // below, clears it.
    Pick.SetSize(20, 10);
    EXPECT_EQ(Pick.ScanLine(5)[5], 3u);
    Pick.Clear();
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 20; ++X) ASSERT_EQ(Pick.ScanLine(Y)[X], TPickBuffer::None);
    Bitmap.Canvas()->PickPolygon(Quad);
    Pick.SetSize(21, 10);
    EXPECT_EQ(Pick.ScanLine(5)[5], TPickBuffer::None);
}

// The origin moves the quad to columns 10 to 19 and rows 5 to 14. The clip is not moved with it:
// it ends before column 15, so column 14 is recorded and 15 is not.
TEST(PickBuffer, PickPolygonFollowsTheCanvasOriginAndClip) {
    TBitmap Bitmap;
    Bitmap.SetSize(30, 30);
    TPickBuffer Pick;
    Pick.SetSize(30, 30);
    Bitmap.Device()->SetPickBuffer(&Pick);
    Pick.SetId(5);
    TCanvas* C = Bitmap.Canvas();
    C->SetOrigin(Point(10, 5));
    C->SetClipRect(Rect(0, 0, 15, 30));
    const TPoint Quad[] = {Point(0, 0), Point(9, 0), Point(9, 9), Point(0, 9)};
    C->PickPolygon(Quad);
    EXPECT_EQ(Pick.ScanLine(5)[10], 5u);
    EXPECT_EQ(Pick.ScanLine(14)[14], 5u);
    EXPECT_EQ(Pick.ScanLine(14)[15], TPickBuffer::None);  // clipped
    EXPECT_EQ(Pick.ScanLine(4)[10], TPickBuffer::None);
    // Picking leaves the bitmap's own pixels alone.
    EXPECT_EQ(Bitmap.ScanLine(5)[10], ColorToPixel(clWhite));
}

}  // namespace
