// Text on the canvas: measuring, drawing, font lookup and UTF-8.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/Graphics.h"

using namespace qtz;

namespace {

class Text : public testing::Test {
protected:
    // Setting the size fills the bitmap with white, so whatever is not white later was drawn by
    // the test.
    Text() { Bitmap.SetSize(160, 60); }
    TCanvas* C() { return Bitmap.Canvas(); }
    // The stored pixel, whatever origin the canvas has.
    TColor PixelAt(int X, int Y) const { return PixelToColor(Bitmap.ScanLine(Y)[X]); }
    // Right and bottom are exclusive, and an empty rectangle counts as white. Coordinates are
    // those of the bitmap, not of the canvas origin, and have to lie inside it because PixelAt
    // reads the row directly.
    bool AllWhite(const TRect& R) {
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (PixelAt(X, Y) != clWhite) return false;
        return true;
    }
    // Counts exact matches, so the blended pixels at the edge of a glyph are left out.
    int CountOf(TColor Color) {
        int N = 0;
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X) N += PixelAt(X, Y) == Color;
        return N;
    }
    TBitmap Bitmap;
};

TEST_F(Text, HeightIsTheLineHeightWhateverTheText) {
    // The empty text gives the reference height. The texts below add an accent, descenders and
    // brackets, none of which may change it.
    const int H = C()->TextHeight("");
    EXPECT_GE(H, 11);
    EXPECT_EQ(C()->TextHeight("Wide text"), H);
    EXPECT_EQ(C()->TextHeight("gÜ(8g]}"), H);
    EXPECT_EQ(C()->TextWidth(""), 0);
    EXPECT_EQ(C()->TextExtent("x"), (TSize{C()->TextWidth("x"), H}));
}

TEST_F(Text, WidthIsTheSumOfTheAdvances) {
    EXPECT_GT(C()->TextWidth("W"), 0);
    EXPECT_GT(C()->TextWidth("WW"), C()->TextWidth("W"));
    EXPECT_GT(C()->TextWidth("-15.00"), C()->TextWidth("-1.00"));
    EXPECT_GT(C()->TextWidth("WWWW"), C()->TextWidth("iiii"));
    // Advances are added one by one, so neither kerning between neighbours nor rounding over the
    // whole text may creep in.
    EXPECT_EQ(C()->TextWidth("ab c"), C()->TextWidth("a") + C()->TextWidth("b") +
                                          C()->TextWidth(" ") + C()->TextWidth("c"));
}

TEST_F(Text, SizeAndHeightScaleTheText) {
    C()->Font()->SetSize(8);
    // The font is changed between the two measurements on the same canvas, so each one has to
    // follow the font as it is at the time of the call.
    const TSize Small = C()->TextExtent("Scale");
    C()->Font()->SetSize(16);
    const TSize Large = C()->TextExtent("Scale");
    EXPECT_GT(Large.cx, Small.cx);
    EXPECT_GT(Large.cy, Small.cy);

    C()->Font()->SetHeight(20);  // cell height
    EXPECT_EQ(C()->TextHeight("x"), 20);
    C()->Font()->SetHeight(-20);  // character height: the cell is taller
    EXPECT_GT(C()->TextHeight("x"), 20);
}

TEST_F(Text, AMissingFamilyFallsBackToTheSansFont) {
    // Runs of narrow and of wide letters give proportional and fixed-width faces clearly different
    // totals, so equal extents point to the same face.
    const std::string Sample = "Fallback iiii WWWW 0123";
    C()->Font()->SetName("DejaVu Sans");
    const TSize Sans = C()->TextExtent(Sample);
    C()->Font()->SetName("DejaVu Sans Mono");
    const TSize Mono = C()->TextExtent(Sample);
    C()->Font()->SetName("Liberation Sans Narrow");
    const TSize LookAlike = C()->TextExtent(Sample);
    C()->Font()->SetName("MS Sans Serif");  // the classic UI face takes its look-alike
    EXPECT_EQ(C()->TextExtent(Sample), LookAlike);
    C()->Font()->SetName("No Such Family 4711");
    EXPECT_EQ(C()->TextExtent(Sample), Sans);
    // Without this difference the comparison above would prove little, since two lookups that
    // ended in the same face would also measure alike.
    EXPECT_NE(Mono.cx, Sans.cx);
}

TEST_F(Text, BoldTextIsWider) {
    C()->Font()->SetName("DejaVu Sans");
    const int Regular = C()->TextWidth("Bold text sample");
    // The style is the one thing that changes between the two measurements, so the extra width
    // comes from the bold face.
    C()->Font()->SetStyle({fsBold});
    EXPECT_GT(C()->TextWidth("Bold text sample"), Regular);
}

TEST_F(Text, TextOutFillsItsCellWithASolidBrush) {
    // A face whose stems cover whole pixels at this size.
    C()->Font()->SetName("DejaVu Sans");
    C()->Brush()->SetColor(clBlue);
    C()->Font()->SetColor(clRed);
    const TSize E = C()->TextExtent("-1.00");
    C()->TextOut(10, 5, "-1.00");
    // Drawing moves the pen to the right end of the text and leaves it at the top of the line.
    EXPECT_EQ(C()->PenPos(), Point(10 + E.cx, 5));
    // The cell starts at 10 and is E.cx wide, so its last column is 10 + E.cx - 1. The four
    // corners hold no glyph pixels and show the brush, and the neighbours just outside must stay
    // white.
    const int Right = 10 + E.cx - 1, Bottom = 5 + E.cy - 1;
    EXPECT_EQ(C()->Pixels(10, 5), clBlue);
    EXPECT_EQ(C()->Pixels(Right, 5), clBlue);
    EXPECT_EQ(C()->Pixels(10, Bottom), clBlue);
    EXPECT_EQ(C()->Pixels(Right, Bottom), clBlue);
    EXPECT_EQ(C()->Pixels(9, 5), clWhite);
    EXPECT_EQ(C()->Pixels(Right + 1, 5), clWhite);
    EXPECT_EQ(C()->Pixels(10, Bottom + 1), clWhite);
    EXPECT_TRUE(AllWhite(Rect(0, 0, 160, 5)));
    EXPECT_GT(CountOf(clRed), 0);  // fully covered glyph pixels
}

TEST_F(Text, TextOutWithAClearBrushDrawsOnlyTheGlyphs) {
    C()->Font()->SetName("DejaVu Sans");
    C()->Brush()->SetStyle(bsClear);
    // A system colour is resolved through the theme when it is drawn, so the pixels counted
    // further down are clBlack.
    C()->Font()->SetColor(clWindowText);
    const TSize E = C()->TextExtent("-1.00");
    C()->TextOut(10, 5, "-1.00");
    EXPECT_EQ(C()->Pixels(10, 5), clWhite);
    EXPECT_EQ(C()->Pixels(10 + E.cx - 1, 5 + E.cy - 1), clWhite);
    EXPECT_GT(CountOf(clBlack), 0);
    // Two columns past the cell are left unchecked, as a glyph's blended edge may reach over it.
    EXPECT_TRUE(AllWhite(Rect(10 + E.cx + 2, 0, 160, 60)));
}

TEST_F(Text, AFullBlockCoversTheMiddleOfItsCellInTheFontColour) {
    C()->Font()->SetHeight(-30);
    C()->Font()->SetColor(clGreen);
    C()->Brush()->SetStyle(bsClear);
    C()->SetOrigin(Point(20, 10));
    const TSize E = C()->TextExtent("\u2588");
    C()->TextOut(0, 0, "\u2588");
    // Pixels counts from the origin like the drawing calls, so the middle of the cell needs no
    // offset. AllWhite below works in bitmap coordinates, where the cell starts at (20, 10).
    EXPECT_EQ(C()->Pixels(E.cx / 2, E.cy / 2), clGreen);
    EXPECT_TRUE(AllWhite(Rect(0, 0, 18, 60)));  // left of the origin and the glyph's blended edge
    // Rows 0 to 8 are checked. Row 9, just above the cell, is left out for the blended edge.
    EXPECT_TRUE(AllWhite(Rect(0, 0, 160, 9)));
}

TEST_F(Text, TextRectFillsTheRectangleAndClipsTheText) {
    C()->Brush()->SetColor(clYellow);
    C()->Font()->SetHeight(-24);
    const TRect Box = Rect(20, 10, 50, 30);
    // The text starts above and to the left of the box and is larger than it, so it has to be
    // clipped on all four sides.
    C()->TextRect(Box, 15, 8, "Clipped WWW text");
    for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 160; ++X) {
            const TColor Pixel = C()->Pixels(X, Y);
            // Inside the box a pixel is yellow, black or a mix of both, and none of these is white
            // because they have no blue. An assertion is used so that the first wrong pixel ends
            // the test instead of reporting up to 9600 of them.
            if (Box.Contains(X, Y))
                ASSERT_NE(Pixel, clWhite) << X << "," << Y;
            else
                ASSERT_EQ(Pixel, clWhite) << X << "," << Y;
        }
    EXPECT_GT(CountOf(clBlack), 0);
}

TEST_F(Text, UnderlineAndStrikeOutSpanTheText) {
    C()->Brush()->SetStyle(bsClear);
    C()->Font()->SetColor(clRed);
    // Spaces leave no ink of their own, so each red pixel counted below belongs to the line.
    const int W = C()->TextWidth("    ");
    for (TFontStyle Style : {fsUnderline, fsStrikeOut}) {
        // Going through an empty size clears the bitmap. Setting 160 x 60 again directly would
        // keep the line from the previous style.
        Bitmap.SetSize(0, 0);
        Bitmap.SetSize(160, 60);
        C()->Font()->SetStyle({Style});
        C()->TextOut(4, 4, "    ");
        // A line across the whole text is a number of full rows, so two rows of thickness give 2 *
        // W pixels. Zero would pass this check too, hence the next one.
        EXPECT_EQ(CountOf(clRed) % W, 0);
        EXPECT_GT(CountOf(clRed), 0);
        EXPECT_TRUE(AllWhite(Rect(4 + W, 0, 160, 60)));
    }
}

TEST_F(Text, FarAwayTextDrawsNothing) {
    for (TPoint P : {Point(INT_MIN, INT_MIN), Point(INT_MAX, INT_MAX), Point(-2000000000, 5),
                     Point(5, 2000000000)}) {
        // Adding a text width to a position near INT_MAX doesn't fit an int, so the clipping has
        // to cope with sums outside its range.
        C()->TextOut(P.X, P.Y, "Far away");
        // The first rectangle runs from INT_MIN to INT_MAX, so its width doesn't fit an int
        // either. It also covers the whole bitmap, which stays white because the brush hasn't been
        // changed.
        C()->TextRect(Rect(P.X, P.Y, INT_MAX, INT_MAX), P.X, P.Y, "Far away");
    }
    EXPECT_EQ(CountOf(clWhite), 160 * 60);
}

TEST(Utf8, DecodesWellFormedSequencesAndReplacesBadBytes) {
    struct Case {
        std::string Text;
        char32_t Code;
        // The number of bytes consumed. A bad sequence uses up a single byte, so decoding resumes
        // at the very next one: the cut-short E2 82 turns into two replacement characters.
        size_t Length;
    };
    const Case Cases[] = {
        {"A", U'A', 1},
        {"\xC2\xB0", U'\u00B0', 2},
        {"\xE2\x82\xAC", U'\u20AC', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xFF", 0xFFFD, 1},
        {"\x80", 0xFFFD, 1},
        {"\xC0\x80", 0xFFFD, 1},          // overlong
        {"\xE2\x82", 0xFFFD, 1},          // cut short
        {"\xE2(\xAC", 0xFFFD, 1},         // not a continuation
        {"\xED\xA0\x80", 0xFFFD, 1},      // surrogate
        {"\xF4\x90\x80\x80", 0xFFFD, 1},  // beyond U+10FFFF
    };
    for (const Case& C : Cases) {
        // The position is both input and output: decoding starts there and moves it past what was
        // read. For E2 82 AC the payload bits are 2, 02 and 2C, which make 0x20AC, and the
        // position ends at 3.
        size_t Pos = 0;
        EXPECT_EQ(DecodeUtf8(C.Text, Pos), C.Code) << C.Text;
        EXPECT_EQ(Pos, C.Length) << C.Text;
    }
}

TEST_F(Text, InvalidBytesMeasureAndDrawAsReplacementCharacters) {
    // FF and C0 can't start a character, so each one measures as a replacement character of its
    // own.
    EXPECT_EQ(C()->TextWidth("a\xFF\xC0"), C()->TextWidth("a\uFFFD\uFFFD"));
    C()->TextOut(0, 0, "\xE2\x82");
    EXPECT_LT(CountOf(clWhite), 160 * 60);
}

}  // namespace
