// Colours, drawing tools and bitmaps.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qtz/platform/Graphics.h"
#include "tests/support/NamedColors.h"

using namespace qtz;

namespace {

// The colour's name goes into the failure message, so a mismatch points to one table row and not
// just to the loop.
TEST(ColorToString, NamesEveryNamedColour) {
    for (const TNamedColor& C : NamedColors) EXPECT_EQ(ColorToString(C.Color), C.Name) << C.Name;
}

// The value is padded to eight digits, so 0x123456 gains two leading zeros. Index 25 is 0x19 and
// ends up in the low byte, below the top bit that marks a system colour. The value -1 prints as
// its 32-bit pattern, without a minus sign.
TEST(ColorToString, WritesOtherColoursAsEightHexDigits) {
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(ColorToString(0x00ABCDEF), "$00ABCDEF");
    EXPECT_EQ(ColorToString(SystemColor(25)), "$80000019");
    EXPECT_EQ(ColorToString(-1), "$FFFFFFFF");
}

TEST(ColorToRGB, ResolvesSystemColoursThroughTheTheme) {
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
    // The button face is lighter than its shadow.
    EXPECT_GT(ColorToRGB(clBtnFace) & 0xFF, ColorToRGB(clBtnShadow) & 0xFF);
    // Each index the theme covers must come out as a plain 24-bit colour. A negative result would
    // mean that the system bit survived the lookup.
    for (int I = 0; I < SystemColorCount(); ++I) {
        const TColor RGB = ColorToRGB(SystemColor(static_cast<uint8_t>(I)));
        EXPECT_GE(RGB, 0) << I;
        EXPECT_LE(RGB, 0xFFFFFF) << I;
    }
}

TEST(ColorToRGB, KeepsPlainAndSpecialValuesAndBlacksOutUnknownIndices) {
    EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
    // These two are markers and not system indices, so they pass through unchanged instead of
    // turning black.
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clDefault);
    // The theme covers every named system colour, clInfoBk (0x18) the highest of them.
    ASSERT_GT(SystemColorCount(), 0x18);
    // The count must stay below 255 so that the cast in the next check doesn't wrap and so that
    // 255 is itself an unknown index.
    ASSERT_LT(SystemColorCount(), 255);
    // The count is the first index past the theme, where a bound that is off by one would show.
    EXPECT_EQ(ColorToRGB(SystemColor(static_cast<uint8_t>(SystemColorCount()))), clBlack);
    EXPECT_EQ(ColorToRGB(SystemColor(255)), clBlack);
}

TEST(Brush, AssigningAColourMakesAClearBrushSolid) {
    TBrush Brush;
    // The order matters: the colour has to arrive while the brush is already clear. A style set
    // after the colour stays as it was set.
    Brush.SetStyle(bsClear);
    Brush.SetColor(clRed);
    EXPECT_EQ(Brush.Style(), bsSolid);
    EXPECT_EQ(Brush.Color(), clRed);
}

TEST(Tools, AssignCopiesEverySettingAndRejectsOtherKinds) {
    TPen Pen;
    Pen.SetColor(clRed);
    Pen.SetStyle(psClear);
    Pen.SetWidth(3);
    TPen PenCopy;
    PenCopy.Assign(&Pen);
    EXPECT_EQ(PenCopy.Color(), clRed);
    EXPECT_EQ(PenCopy.Style(), psClear);
    EXPECT_EQ(PenCopy.Width(), 3);

    TBrush Brush;
    Brush.SetColor(clBlue);
    // The colour is set first, because setting it afterwards would make the brush solid again.
    // Assign faces the same trap: a copy that took the style and then ran the colour through its
    // setter would end up solid.
    Brush.SetStyle(bsClear);
    TBrush BrushCopy;
    BrushCopy.Assign(&Brush);
    EXPECT_EQ(BrushCopy.Color(), clBlue);
    EXPECT_EQ(BrushCopy.Style(), bsClear);

    TFont Font;
    Font.SetName("DejaVu Serif");
    Font.SetHeight(-20);
    Font.SetColor(clGreen);
    Font.SetStyle({fsBold, fsItalic});
    TFont FontCopy;
    FontCopy.Assign(&Font);
    EXPECT_EQ(FontCopy.Name(), "DejaVu Serif");
    EXPECT_EQ(FontCopy.Height(), -20);
    EXPECT_EQ(FontCopy.Color(), clGreen);
    EXPECT_EQ(FontCopy.Style(), (TFontStyles{fsBold, fsItalic}));

    // A pen, a font and a brush each refuse a source that isn't of their own kind, and a null
    // source raises the same error as a wrong one.
    EXPECT_THROW(Pen.Assign(&Brush), EConvertError);
    EXPECT_THROW(Font.Assign(&Pen), EConvertError);
    EXPECT_THROW(Brush.Assign(nullptr), EConvertError);
}

// Height -11 gives 8.25 and so size 8, -13 gives 9.75 and so 10, and -6 gives exactly 4.5, which
// rounds away from zero to 5. A positive height gives a negative size.
TEST(Font, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
    struct Case {
        int Height;
        int Size;
    };
    // Size = -Height * 72 / 96, rounded.
    for (const Case& C : {Case{-11, 8}, Case{-13, 10}, Case{-16, 12}, Case{-12, 9}, Case{-1, 1},
                          Case{0, 0}, Case{16, -12}, Case{-6, 5}}) {
        TFont Font;
        Font.SetHeight(C.Height);
        EXPECT_EQ(Font.Size(), C.Size) << C.Height;
    }
    // Height = -Size * 96 / 72, rounded.
    for (const Case& C :
         {Case{-11, 8}, Case{-13, 10}, Case{-16, 12}, Case{-12, 9}, Case{-1, 1}, Case{-27, 20}}) {
        // The pair -6 and 5 isn't repeated here because it doesn't convert back: size 5 gives 6.67
        // and so height -7. Size 8 gives 10.67 and so -11.
        TFont Font;
        Font.SetSize(C.Size);
        EXPECT_EQ(Font.Height(), C.Height) << C.Size;
    }
    TFont Font;
    // INT_MAX * 96 / 72 is about 2.86 thousand million, more than an int holds, so the height
    // stops at the lowest int instead of wrapping round.
    Font.SetSize(INT_MAX);
    EXPECT_EQ(Font.Height(), INT_MIN);
}

TEST(Bitmap, NewSizeClearsToWhiteAndNegativeSizesBecomeZero) {
    TBitmap Bitmap;
    EXPECT_EQ(Bitmap.Width(), 0);
    Bitmap.SetSize(4, 3);
    // The point (1, 1) lies inside both the old and the new size, so the red would still show if
    // the resize kept old pixels.
    Bitmap.Canvas()->SetPixels(1, 1, clRed);
    Bitmap.SetSize(5, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 5; ++X) EXPECT_EQ(Bitmap.Canvas()->Pixels(X, Y), clWhite);
    // A negative width becomes zero and leaves the height alone.
    Bitmap.SetWidth(-3);
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_EQ(Bitmap.Height(), 2);
    Bitmap.SetSize(-1, -1);
    EXPECT_EQ(Bitmap.Height(), 0);
}

TEST(Bitmap, SameSizeKeepsThePixels) {
    TBitmap Bitmap;
    Bitmap.SetSize(3, 3);
    Bitmap.Canvas()->SetPixels(1, 1, clRed);
    // Setting the size it already has is no change, so nothing is cleared. Code that wants a blank
    // bitmap must pass through another size first.
    Bitmap.SetSize(3, 3);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 1), clRed);
}

TEST(Bitmap, ZeroSizeIsValidAndDrawingOnItDoesNothing) {
    // One zero side is enough to leave no pixels, so 0 x 5 and 5 x 0 are tried as well as 0 x 0.
    for (auto [W, H] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        TBitmap Empty;
        Empty.SetSize(W, H);
        TCanvas* C = Empty.Canvas();
        C->MoveTo(-3, -3);
        C->LineTo(10, 10);
        C->Rectangle(0, 0, 10, 10);
        const TPoint Triangle[] = {{0, 0}, {9, 0}, {0, 9}};
        C->Polygon(Triangle);
        C->SetPixels(0, 0, clRed);
        C->TextOut(0, 0, "text");
        TBitmap Other;
        Other.SetSize(3, 3);
        C->Draw(0, 0, &Other);
        // The empty bitmap is used as a source too, after having been a target. Copying from it
        // must leave the white pixels as they are.
        Other.Canvas()->Draw(0, 0, &Empty);
        // Reading a pixel outside the bitmap gives -1, and here even (0, 0) is outside.
        EXPECT_EQ(C->Pixels(0, 0), -1);
        EXPECT_EQ(Other.Canvas()->Pixels(0, 0), clWhite);
    }
}

TEST(Bitmap, ASizeTooLargeRaisesAndLeavesTheBitmapAsItWas) {
    TBitmap Bitmap;
    Bitmap.SetSize(2, 2);
    Bitmap.Canvas()->SetPixels(1, 0, clRed);
    // 100000 x 100000 makes ten thousand million pixels, which no 32-bit int can count although
    // each side fits. Both sizes are tried on the same bitmap, so the second also starts from what
    // the first failure left.
    for (auto [W, H] : {std::pair{100000, 100000}, std::pair{INT_MAX, INT_MAX}}) {
        try {
            Bitmap.SetSize(W, H);
            ADD_FAILURE() << W << " x " << H << " was accepted";
        } catch (const EOutOfResources& E) {
            EXPECT_NE(std::string(E.what()).find(std::to_string(W)), std::string::npos);
        }
        // The old size and the red pixel must survive, so the request has to fail before the old
        // pixels are given up.
        EXPECT_EQ(Bitmap.Width(), 2);
        EXPECT_EQ(Bitmap.Height(), 2);
        EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 0), clRed);
    }
}

class PngFile : public testing::Test {
protected:
    // Removing a file that doesn't exist is no error, so a test that writes nothing needs no
    // special case.
    void TearDown() override { std::filesystem::remove(Path); }
    // The process id keeps test processes that run at the same time from using one another's file.
    std::string Path = (std::filesystem::path(testing::TempDir()) /
                        ("graphics_test_" + std::to_string(::getpid()) + ".png"))
                           .string();
};

TEST_F(PngFile, RoundTripKeepsThePixels) {
    TBitmap Bitmap;
    Bitmap.SetSize(3, 2);
    // Three different channel values make a swapped red and blue visible, which a grey would hide.
    Bitmap.Canvas()->SetPixels(0, 0, 0x123456);
    Bitmap.Canvas()->SetPixels(2, 0, clRed);
    Bitmap.Canvas()->SetPixels(1, 1, clBlue);
    Bitmap.SaveToFile(Path);

    png_image Image;
    // libpng's simplified reader expects a zeroed structure with its version set before the first
    // call.
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&Image, Path.c_str())) << Image.message;
    EXPECT_EQ(Image.width, 3u);
    EXPECT_EQ(Image.height, 2u);
    // The output format is chosen between the two read calls and before the buffer is sized, since
    // PNG_IMAGE_SIZE depends on it: 3 x 2 pixels of 3 bytes make 18.
    Image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> RGB(PNG_IMAGE_SIZE(Image));
    ASSERT_TRUE(png_image_finish_read(&Image, nullptr, RGB.data(), 0, nullptr)) << Image.message;
    const auto At = [&](int X, int Y) {
        // Rows follow each other without padding, because the read above passes a row stride of 0.
        // Pixel (1, 1) starts at byte (1 * 3 + 1) * 3 = 12.
        const uint8_t* P = &RGB[(Y * 3 + X) * 3];
        return std::vector<int>{P[0], P[1], P[2]};
    };
    // A TColor holds red in its low byte, so 0x123456 is red 0x56, green 0x34 and blue 0x12, while
    // the file stores red first.
    EXPECT_EQ(At(0, 0), (std::vector<int>{0x56, 0x34, 0x12}));
    EXPECT_EQ(At(2, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(At(1, 1), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(At(0, 1), (std::vector<int>{255, 255, 255}));
}

TEST_F(PngFile, FailuresRaise) {
    TBitmap Bitmap;
    // The bitmap still has no pixels, so saving is refused before a file appears.
    EXPECT_THROW(Bitmap.SaveToFile(Path), EInvalidGraphicOperation);
    EXPECT_FALSE(std::filesystem::exists(Path));
    Bitmap.SetSize(2, 2);
    // The folder doesn't exist, yet the name still ends in .png, so the error comes from the
    // writing and not from the choice of format.
    const auto Unreachable = std::filesystem::path(Path).replace_extension("missing") / "x.png";
    EXPECT_THROW(Bitmap.SaveToFile(Unreachable.string()), EWriteError);
}

}  // namespace
