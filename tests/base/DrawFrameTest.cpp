/*
 * Draws each frame style on a bitmap filled with one background colour, then reads single pixels
 * back to pin down which ring, side and corner takes which colour. The fixture prepares a new
 * canvas for each test, and the tests draw through it and probe the result. The four bevel styles
 * share parameterised tests fed from a table of expected colours, while the simple, empty and
 * unknown styles have tests of their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/platform/Graphics.h"

using namespace qtz;

namespace {

// All six values differ, so the colour found at a pixel tells which argument of DrawFrame put it
// there, or that nothing did.
constexpr TColor Highlight = 0xFFFFFF, Light = 0xC0C0C0, Shadow = 0x808080, Dark = 0x000000,
                 Simple = 0x123456, Background = 0x00FF00;

class DrawFrameTest : public ::testing::Test {
protected:
    TBitmap Bitmap;
    TCanvas* Canvas = nullptr;

    void SetUp() override {
        // The frame's right and bottom are inclusive: a frame to 700, 604 colours that very pixel,
        // so the bitmap needs 701 x 605.
        Bitmap.SetSize(701, 605);
        Canvas = Bitmap.Canvas();
        Canvas->Brush()->SetColor(Background);
        // The pen draws the rectangle's outline, so it needs the background colour too; otherwise
        // the edge pixels, where the outer ring is probed, would start in another colour.
        Canvas->Pen()->SetColor(Background);
        Canvas->Rectangle(0, 0, 701, 605);
    }
    void Frame(TFrameStyle Style) {
        DrawFrame(Canvas, Style, 0, 0, 700, 604, Highlight, Light, Shadow, Dark, Simple);
    }
    TColor At(int X, int Y) const { return Canvas->Pixels(X, Y); }
};

// Outer left/top, outer right/bottom, inner left/top, inner right/bottom.
struct BevelCase {
    TFrameStyle Style;
    TColor A, B, C, D;
};

class BevelTest : public DrawFrameTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelTest, RingsCarryTheirColours) {
    const BevelCase& P = GetParam();
    Frame(P.Style);
    struct Probe {
        int X, Y;
        TColor Expected;
    };
    const Probe Probes[] = {{0, 0, P.A},
                            {0, 300, P.A},
                            {350, 0, P.A},
                            {700, 0, P.A},  // top-right corner belongs to the top row
                            {700, 1, P.B},
                            {700, 300, P.B},
                            {0, 604, P.B},  // bottom-left corner belongs to the bottom row
                            {350, 604, P.B},
                            {700, 604, P.B},
                            {1, 1, P.C},
                            {1, 300, P.C},
                            {350, 1, P.C},
                            {699, 1, P.C},  // the inner top row runs to the inner right column
                            {699, 300, P.D},
                            {1, 603, P.D},  // the inner bottom row runs from the inner left column
                            {350, 603, P.D},
                            {699, 603, P.D},
                            {2, 2, Background},
                            {698, 602, Background}};
    for (auto [X, Y, Expected] : Probes) EXPECT_EQ(At(X, Y), Expected) << X << "," << Y;
}

// A frame whose right or bottom side lies at the end of the 32-bit plane keeps the rings on
// the visible left and top.
TEST_P(BevelTest, RingsReachingTheEndOfThePlaneKeepTheirVisibleSides) {
    const BevelCase& P = GetParam();
    // Both far sides lie outside the bitmap, and adding one to either coordinate would overflow an
    // int. Pixel 700, 604, a corner in the other tests, is now inside the frame and stays
    // background.
    DrawFrame(Canvas, P.Style, 0, 0, INT_MAX, INT_MAX, Highlight, Light, Shadow, Dark, Simple);
    for (auto [X, Y, Expected] : {std::tuple{0, 300, P.A},
                                  {350, 0, P.A},
                                  {1, 300, P.C},
                                  {350, 1, P.C},
                                  {2, 2, Background},
                                  {700, 604, Background}})
        EXPECT_EQ(At(X, Y), Expected) << X << "," << Y;
}

// Embossed and engraved use just Highlight and Shadow, with the inner ring reversing the outer
// one. Lowered and raised use all four bevel colours, one for each pair of sides.
INSTANTIATE_TEST_SUITE_P(
    Styles, BevelTest,
    ::testing::Values(BevelCase{fsLowered, Shadow, Highlight, Dark, Light},
                      BevelCase{fsRaised, Highlight, Dark, Light, Shadow},
                      BevelCase{fsEmbossed, Highlight, Shadow, Shadow, Highlight},
                      BevelCase{fsEngraved, Shadow, Highlight, Highlight, Shadow}));

TEST_F(DrawFrameTest, SimpleFrameIsOneRingInTheSimpleColour) {
    Frame(fsSimple);
    for (auto [X, Y] : {std::pair{0, 0}, {700, 0}, {0, 604}, {700, 604}, {350, 0}, {0, 300}})
        EXPECT_EQ(At(X, Y), Simple) << X << "," << Y;
    // One pixel in from two opposite corners, where a bevel would have its second ring.
    EXPECT_EQ(At(1, 1), Background);
    EXPECT_EQ(At(699, 603), Background);
}

TEST_F(DrawFrameTest, NoneAndUnknownStylesDrawNothing) {
    Frame(fsNone);
    // Both calls draw on the same canvas, so a pixel changed by either one fails the probes below.
    Frame(static_cast<TFrameStyle>(42));
    for (auto [X, Y] : {std::pair{0, 0}, {700, 604}, {1, 1}, {350, 0}})
        EXPECT_EQ(At(X, Y), Background);
}

}  // namespace
