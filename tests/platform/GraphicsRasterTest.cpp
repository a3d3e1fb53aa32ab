// Pixel rules of the canvas on a bitmap: lines, rectangles, polygons, clipping and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "RasterDevice.h"
#include "qtz/platform/Graphics.h"

using namespace qtz;

namespace {

using TPixelList = std::vector<std::pair<int, int>>;  // (X, Y), sorted

// The stored pixel, whatever origin and clip the bitmap's canvas has.
TColor PixelAt(const TBitmap& Bitmap, int X, int Y) {
    // ScanLine is indexed in the bitmap's own pixels, counted from its top left, and nothing here
    // checks the range, so X and Y must lie within Width and Height. Canvas()->Pixels differs: it
    // answers -1 outside the clip rectangle or the bitmap.
    return PixelToColor(Bitmap.ScanLine(Y)[X]);
}

// X runs in the outer loop, so the list comes out ordered by X and then Y, which is how std::pair
// compares. The expected lists must have the same order, because EXPECT_EQ compares the vectors
// element by element.
TPixelList PixelsOf(const TBitmap& Bitmap, TColor Color) {
    TPixelList List;
    for (int X = 0; X < Bitmap.Width(); ++X)
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            if (PixelAt(Bitmap, X, Y) == Color) List.emplace_back(X, Y);
    return List;
}

// Fixture with one small bitmap. GoogleTest builds a new fixture for each test, so the pen, brush,
// origin and clip rectangle set in one test do not reach the next.
class Raster : public testing::Test {
protected:
    // The default arguments let GoogleTest create the fixture without any; a derived fixture such
    // as Copy passes its own size.
    explicit Raster(int W = 12, int H = 12) : Width(W), Height(H) { Bitmap.SetSize(W, H); }
    TCanvas* C() { return Bitmap.Canvas(); }
    // Going through 0 x 0 makes the second call a real change of size, after which the tests count
    // on all pixels being white. Pen and brush keep their settings: several tests clear and then
    // draw with the colour or style chosen earlier.
    void Clear() {
        Bitmap.SetSize(0, 0);
        Bitmap.SetSize(Width, Height);
    }
    // LineTo starts at the pen position, so MoveTo has to come first. The pen keeps Color
    // afterwards.
    void Line(TPoint From, TPoint To, TColor Color = clBlack) {
        C()->Pen()->SetColor(Color);
        C()->MoveTo(From.X, From.Y);
        C()->LineTo(To.X, To.Y);
    }
    const int Width;
    const int Height;
    TBitmap Bitmap;
};

// Pixels must be sorted by X and then Y like the result of PixelsOf, not listed in drawing order:
// the line from (5, 0) to (0, 2) begins its list with (1, 2).
struct TLineCase {
    TPoint From, To;
    TPixelList Pixels;
};

TEST_F(Raster, LinesCoverTheClassicPixelsAndStopBeforeTheEnd) {
    // The pixel chosen is the one nearest the exact line. From (0, 0) to (5, 2) the heights at X =
    // 1 to 4 are 0.4, 0.8, 1.2 and 1.6, giving rows 0, 1, 1 and 2; the end (5, 2) is left out.
    // Steep lines step along Y instead: from (0, 0) to (1, 3), row 1 is at 0.33 and row 2 at 0.67,
    // so X is 0 and then 1.
    const TLineCase Cases[] = {
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {{3, 6}, {3, 2}, {{3, 3}, {3, 4}, {3, 5}, {3, 6}}},
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{5, 0}, {0, 2}, {{1, 2}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
        {{1, 8}, {3, 2}, {{1, 7}, {1, 8}, {2, 4}, {2, 5}, {2, 6}, {3, 3}}},
        // Halves on the minor axis go to the smaller coordinate, whichever way the line runs.
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 2}, {0, 0}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const TLineCase& Case : Cases) {
        // Without this the pixels of the previous case would be counted too.
        Clear();
        Line(Case.From, Case.To);
        EXPECT_EQ(PixelsOf(Bitmap, clBlack), Case.Pixels)
            << "(" << Case.From.X << "," << Case.From.Y << ") to (" << Case.To.X << "," << Case.To.Y
            << ")";
        // The pen arrives at the end point although that pixel is not drawn, and also when the
        // line is empty.
        EXPECT_EQ(C()->PenPos(), Case.To);
    }
}

TEST_F(Raster, ALineCoversTheSamePixelsFromEitherEnd) {
    const TPoint Ends[] = {{0, 0}, {11, 3}, {2, 9}, {7, 7}, {10, 0}, {4, 11}, {1, 6}, {9, 5}};
    // Both loops take all the points, so A and B may be equal. LineTo then draws nothing and the
    // SetPixels calls below supply the one pixel, the same in both directions.
    for (TPoint A : Ends)
        for (TPoint B : Ends) {
            Clear();
            Line(A, B);
            // LineTo leaves out its end pixel, which is B here and A on the way back. Adding it
            // makes both lists cover the closed segment, so they can be compared.
            C()->SetPixels(B.X, B.Y, clBlack);
            const TPixelList Forward = PixelsOf(Bitmap, clBlack);
            Clear();
            Line(B, A);
            C()->SetPixels(A.X, A.Y, clBlack);
            EXPECT_EQ(PixelsOf(Bitmap, clBlack), Forward)
                << "(" << A.X << "," << A.Y << ") - (" << B.X << "," << B.Y << ")";
        }
}

TEST_F(Raster, JoinedLinesCoverTheirCornersOnceAndAClearPenOnlyMoves) {
    C()->MoveTo(1, 1);
    C()->LineTo(5, 1);
    // The corner belongs to the line that starts there, so it stays white until the second LineTo.
    // A pen that combined its colour with the pixels would otherwise hit joints twice.
    EXPECT_EQ(C()->Pixels(5, 1), clWhite);
    C()->LineTo(5, 4);
    EXPECT_EQ(C()->Pixels(5, 1), clBlack);
    EXPECT_EQ(C()->Pixels(5, 4), clWhite);

    Clear();
    C()->Pen()->SetStyle(psClear);
    C()->MoveTo(0, 0);
    C()->LineTo(8, 8);
    EXPECT_EQ(C()->PenPos(), Point(8, 8));
    EXPECT_TRUE(PixelsOf(Bitmap, clBlack).empty());
}

TEST(RasterClipping, AClippedLineHasThePixelsOfTheWholeLine) {
    // The ends lie outside the window of 140..159, so the line has to be cut on the way in.
    // Cutting must not move its steps: from (-1000, 145) to (1000, 152) it rises 7 rows in 2000
    // columns and passes the window at heights 148.99 to 149.06, hence in row 149 throughout.
    const std::pair<TPoint, TPoint> Lines[] = {
        {{-50, 13}, {260, 187}},     {{150, -40}, {140, 320}}, {{0, 299}, {299, 0}},
        {{-1000, 145}, {1000, 152}}, {{157, 141}, {143, 158}}, {{300, 150}, {-7, 149}},
    };
    for (const auto& [From, To] : Lines) {
        TBitmap Whole;
        Whole.SetSize(300, 300);
        Whole.Canvas()->MoveTo(From.X, From.Y);
        Whole.Canvas()->LineTo(To.X, To.Y);

        TBitmap Window;  // shows 140..159 through the origin
        Window.SetSize(20, 20);
        // The origin is added to the coordinates of each call: 140 - 140 gives bitmap column 0 and
        // 159 - 140 gives column 19, so the same MoveTo and LineTo can be used for all three
        // bitmaps.
        Window.Canvas()->SetOrigin(Point(-140, -140));
        Window.Canvas()->MoveTo(From.X, From.Y);
        Window.Canvas()->LineTo(To.X, To.Y);

        TBitmap Clipped;  // the same pixels through the clip rectangle
        Clipped.SetSize(300, 300);
        Clipped.Canvas()->SetClipRect(Rect(140, 140, 160, 160));
        Clipped.Canvas()->MoveTo(From.X, From.Y);
        Clipped.Canvas()->LineTo(To.X, To.Y);

        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 300; ++X) {
                const bool Inside = X >= 140 && X < 160 && Y >= 140 && Y < 160;
                const TColor Expected = Inside ? Whole.Canvas()->Pixels(X, Y) : clWhite;
                // Read through PixelAt because this canvas has a clip rectangle and its own Pixels
                // would give -1 outside it, hiding a stray pixel there.
                ASSERT_EQ(PixelAt(Clipped, X, Y), Expected) << X << "," << Y;
                if (Inside) {
                    ASSERT_EQ(PixelAt(Window, X - 140, Y - 140), Expected);
                }
            }
    }
}

// A line whose ends lie billions of pixels away covers, in each column (row, for steep
// lines) it crosses, the one pixel nearest the geometric line.
TEST(RasterClipping, FarAwayLinesDrawTheGeometricLine) {
    constexpr int W = 64, H = 48;
    // The differences between the ends reach 4294967295, more than an int holds. The ends are
    // still chosen so that the lines pass through the 64 x 48 bitmap: the first one has Y =
    // -1000000000 + 1000000015 = 15 at X = 0.
    const std::pair<TPoint, TPoint> Lines[] = {
        {{-2000000000, -1000000000}, {2000000000, 1000000030}},
        {{INT_MIN, 20}, {INT_MAX, 30}},
        {{2000000000, -2000000000 + 40}, {-2000000000, 2000000000}},
        {{10, -2000000000}, {50, 2000000000}},
        {{INT_MAX, INT_MIN}, {INT_MIN + 40, INT_MAX}},
    };
    for (const auto& [From, To] : Lines) {
        TBitmap Bitmap;
        Bitmap.SetSize(W, H);
        Bitmap.Canvas()->MoveTo(From.X, From.Y);
        Bitmap.Canvas()->LineTo(To.X, To.Y);

        // The conversion must come before the subtraction; To.X - From.X in int would overflow.
        const long double DX = static_cast<long double>(To.X) - From.X;
        const long double DY = static_cast<long double>(To.Y) - From.Y;
        // U walks the axis with the larger difference, along which the line has one pixel per
        // step. It is also the divisor below, so that must not be zero, which holds for these
        // lines.
        const bool XMajor = std::fabs(DX) >= std::fabs(DY);
        const int Majors = XMajor ? W : H, Minors = XMajor ? H : W;
        int Drawn = 0;
        for (int U = 0; U < Majors; ++U) {
            const long double Exact =
                XMajor ? From.Y + (U - static_cast<long double>(From.X)) * DY / DX
                       : From.X + (U - static_cast<long double>(From.Y)) * DX / DY;
            for (int V = 0; V < Minors; ++V) {
                const bool Set = (XMajor ? Bitmap.Canvas()->Pixels(U, V)
                                         : Bitmap.Canvas()->Pixels(V, U)) == clBlack;
                Drawn += Set;
                const long double Distance = std::fabs(V - Exact);
                // Positions within 0.0001 of a half are left undecided, since rounding in the
                // reference could tip them either way. On the first line column 1 lies at about
                // 15.5, so neither row 15 nor row 16 is checked there, while rows 14 and 17 must
                // be empty.
                if (Distance < 0.4999L) {
                    EXPECT_TRUE(Set) << U << "," << V;
                }
                if (Distance > 0.5001L) {
                    EXPECT_FALSE(Set) << U << "," << V;
                }
            }
        }
        // Guards against a line that misses the bitmap, for which the checks above would hold
        // without testing a drawn pixel.
        EXPECT_GT(Drawn, 0);
    }
}

TEST_F(Raster, RectangleOutlinesWithThePenAndFillsTheInsideWithTheBrush) {
    C()->Pen()->SetColor(clRed);
    C()->Brush()->SetColor(clBlue);
    // After sorting, the corners are (2, 3) and (7, 6). The right and bottom coordinates are
    // excluded, so the shape covers columns 2..6 and rows 3..5, and the one pixel wide outline
    // leaves three pixels inside.
    C()->Rectangle(7, 6, 2, 3);  // corners in any order
    const TPixelList Inside{{3, 4}, {4, 4}, {5, 4}};
    TPixelList Outline;
    for (int X = 2; X <= 6; ++X)
        for (int Y = 3; Y <= 5; ++Y)
            if (X == 2 || X == 6 || Y == 3 || Y == 5) Outline.emplace_back(X, Y);
    EXPECT_EQ(PixelsOf(Bitmap, clRed), Outline);
    EXPECT_EQ(PixelsOf(Bitmap, clBlue), Inside);

    Clear();
    // The pen is still red from before Clear, so the same outline is expected with nothing inside.
    C()->Brush()->SetStyle(bsClear);
    C()->Rectangle(2, 3, 7, 6);
    EXPECT_EQ(PixelsOf(Bitmap, clRed), Outline);
    EXPECT_TRUE(PixelsOf(Bitmap, clBlue).empty());

    Clear();
    // Setting a colour also ends the clear style chosen above: the fill expected below depends on
    // it, as no call sets a solid style.
    C()->Brush()->SetColor(clBlue);
    C()->Pen()->SetStyle(psClear);
    C()->Rectangle(2, 3, 7, 6);
    TPixelList All;
    for (int X = 2; X <= 6; ++X)
        for (int Y = 3; Y <= 5; ++Y) All.emplace_back(X, Y);
    // With a clear pen the brush takes the outline's pixels as well, 5 x 3 = 15 in all, leaving
    // 129 of the 144 white.
    EXPECT_EQ(PixelsOf(Bitmap, clBlue), All);
    EXPECT_EQ(PixelsOf(Bitmap, clWhite).size(), 144u - All.size());
}

TEST_F(Raster, FillRectUsesTheBrushUnlessItIsClear) {
    C()->Brush()->SetColor(clGreen);
    C()->FillRect(Rect(1, 2, 3, 4));
    // Right and bottom are excluded: 1..3 by 2..4 covers columns 1 and 2 and rows 2 and 3.
    EXPECT_EQ(PixelsOf(Bitmap, clGreen), (TPixelList{{1, 2}, {1, 3}, {2, 2}, {2, 3}}));
    C()->Brush()->SetColor(clRed);
    // The style has to be set after the colour, because setting a colour makes a clear brush paint
    // again.
    C()->Brush()->SetStyle(bsClear);
    C()->FillRect(Rect(0, 0, 12, 12));
    EXPECT_TRUE(PixelsOf(Bitmap, clRed).empty());
}

TEST_F(Raster, PolygonFillsPixelCentresWithTheTopLeftRule) {
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(clRed);
    const TPoint Triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    C()->Polygon(Triangle);
    // Centres on the slanted right edge, such as (6.5, 1.5), stay outside.
    TPixelList Expected;
    // The slanted edge is X + Y = 8 and the centre of pixel (X, Y) is half a pixel further on both
    // axes, so the pixel is inside when X + Y + 1 < 8, that is X < 7 - Y. Row 1 gets columns 1..5,
    // row 5 gets column 1 and row 6 gets none.
    for (int Y = 1; Y <= 5; ++Y)
        for (int X = 1; X < 7 - Y; ++X) Expected.emplace_back(X, Y);
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(PixelsOf(Bitmap, clRed), Expected);

    Clear();
    const TPoint Square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    C()->Polygon(Square);
    TPixelList Fill;
    for (int X = 2; X < 6; ++X)
        for (int Y = 2; Y < 6; ++Y) Fill.emplace_back(X, Y);
    // Centres 2.5 to 5.5 lie inside, so an edge length of 4 gives 4 pixels, and column 6 and row 6
    // stay out.
    EXPECT_EQ(PixelsOf(Bitmap, clRed), Fill);
}

TEST_F(Raster, PolygonsSharingAnEdgeCoverEachPixelOnce) {
    const TPoint Upper[] = {{0, 0}, {8, 0}, {0, 8}};
    const TPoint Lower[] = {{8, 0}, {8, 8}, {0, 8}};
    C()->Pen()->SetStyle(psClear);
    // Both orders are needed. A pixel covered by both triangles takes the colour drawn last, so
    // one order alone could hide the overlap; a pixel covered by neither would stay white.
    for (bool UpperFirst : {true, false}) {
        Clear();
        for (int Pass = 0; Pass < 2; ++Pass) {
            const bool DrawUpper = (Pass == 0) == UpperFirst;
            C()->Brush()->SetColor(DrawUpper ? clRed : clBlue);
            C()->Polygon(DrawUpper ? std::span<const TPoint>(Upper)
                                   : std::span<const TPoint>(Lower));
        }
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X)
                ASSERT_EQ(C()->Pixels(X, Y), X + Y < 7 ? clRed : clBlue) << X << "," << Y;
        EXPECT_EQ(C()->Pixels(8, 3), clWhite);
        EXPECT_EQ(C()->Pixels(3, 8), clWhite);
    }
}

TEST_F(Raster, PolygonOutlineCoversEveryEdgeAndVertex) {
    C()->Brush()->SetStyle(bsClear);
    const TPoint Triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    C()->Polygon(Triangle);
    // The three loops follow the edges, each leaving out its end, which the next edge begins with.
    // That lists every vertex once, 18 pixels in all; a repeated one would break the comparison,
    // as PixelsOf reports a pixel once.
    TPixelList Expected;
    for (int X = 1; X <= 6; ++X) Expected.emplace_back(X, 1);          // top edge
    for (int K = 0; K <= 5; ++K) Expected.emplace_back(7 - K, 1 + K);  // diagonal
    for (int Y = 2; Y <= 7; ++Y) Expected.emplace_back(1, Y);          // closing edge
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(PixelsOf(Bitmap, clBlack), Expected);

    Clear();
    // The brush was clear; giving it a colour makes it fill again.
    C()->Brush()->SetColor(clRed);
    const TPoint Square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    C()->Polygon(Square);
    EXPECT_EQ(PixelsOf(Bitmap, clBlack).size(), 16u);  // the 5 x 5 ring
    // The fill alone covers columns and rows 2..5. The outline lies on top and takes column 2 and
    // row 2 from it, leaving 3 x 3 pixels; its right and bottom sides run along column 6 and row
    // 6, where the fill does not reach.
    EXPECT_EQ(PixelsOf(Bitmap, clRed).size(), 9u);
    EXPECT_EQ(C()->Pixels(6, 6), clBlack);
    EXPECT_EQ(C()->Pixels(4, 4), clRed);
}

TEST_F(Raster, PolygonFillAlternates) {
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(clRed);
    // An outer square and an inner one in the same direction, joined by a seam.
    const TPoint Ring[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                           {3, 3}, {7, 3},  {7, 7},   {3, 7},  {3, 3}};
    // Both squares turn the same way, so a winding rule would fill the inner one as well, while
    // counting crossings leaves it empty. The seam from (0, 0) to (3, 3) is walked once out and
    // once back by the closing edge, so it cancels out.
    C()->Polygon(Ring);
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 10; ++X) {
            const bool Hole = X >= 3 && X < 7 && Y >= 3 && Y < 7;
            ASSERT_EQ(C()->Pixels(X, Y), Hole ? clWhite : clRed) << X << "," << Y;
        }
}

// Even-odd test of a pixel centre against the polygon, in long double; 0 when too close to
// an edge to tell.
int Inside(std::span<const TPoint> Points, long double X, long double Y) {
    bool In = false;
    for (size_t I = 0; I < Points.size(); ++I) {
        const TPoint A = Points[I], B = Points[(I + 1) % Points.size()];
        // Only edges with one end at or above Y and the other below it are crossed. Horizontal
        // edges drop out here, which also keeps the divisor below from being zero.
        if ((A.Y <= Y) == (B.Y <= Y)) continue;
        // X of the edge at height Y. The differences are taken in long double because the corners
        // may be further apart than an int can express.
        const long double Cross = A.X + (Y - A.Y) * (static_cast<long double>(B.X) - A.X) /
                                            (static_cast<long double>(B.Y) - A.Y);
        if (std::fabs(Cross - X) < 1e-6L) return 0;
        // Counts crossings to the right of the point; an odd number means inside.
        if (Cross > X) In = !In;
    }
    return In ? 1 : -1;
}

TEST(RasterClipping, FarAwayPolygonsFillTheGeometricShape) {
    // Corners far outside, with an edge through the bitmap. In the second shape the edge from (20,
    // -2000000000) to (40, 2000000000) is at X = 30 near row 0, so columns 0..29 are filled and
    // the others are not.
    const std::vector<TPoint> Shapes[] = {
        {{-2000000000, 2000000000}, {2000000000, -2000000000 + 30}, {2000000000, 2000000000}},
        {{20, -2000000000}, {40, 2000000000}, {-2000000000, 0}},
        {{INT_MIN, -20}, {INT_MAX, 50}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
    };
    for (const std::vector<TPoint>& Shape : Shapes) {
        TBitmap Bitmap;
        Bitmap.SetSize(64, 48);
        Bitmap.Canvas()->Pen()->SetStyle(psClear);
        Bitmap.Canvas()->Brush()->SetColor(clRed);
        Bitmap.Canvas()->Polygon(Shape);
        int Filled = 0;
        for (int Y = 0; Y < 48; ++Y)
            for (int X = 0; X < 64; ++X) {
                const int Expected = Inside(Shape, X + 0.5L, Y + 0.5L);
                const bool Set = Bitmap.Canvas()->Pixels(X, Y) == clRed;
                Filled += Set;
                if (Expected != 0) {
                    ASSERT_EQ(Set, Expected > 0) << X << "," << Y;
                }
            }
        // Together these two bounds make sure the bitmap shows both sides of the shape; a fill of
        // nothing or of everything fails.
        EXPECT_GT(Filled, 0);
        EXPECT_LT(Filled, 64 * 48);
    }
}

TEST_F(Raster, OriginMovesAndClipRectLimitsTheDrawing) {
    // Canvas (0, 0) now means bitmap pixel (5, 4), for reading as well as writing, which the
    // second read confirms after the origin is back at zero.
    C()->SetOrigin(Point(5, 4));
    C()->SetPixels(0, 0, clRed);
    EXPECT_EQ(C()->Pixels(0, 0), clRed);
    C()->SetOrigin(Point(0, 0));
    EXPECT_EQ(C()->Pixels(5, 4), clRed);

    Clear();
    C()->SetClipRect(Rect(6, 5, 9, 8));
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(clBlue);
    C()->Rectangle(-100, -100, 100, 100);
    TPixelList Expected;
    for (int X = 6; X < 9; ++X)
        for (int Y = 5; Y < 8; ++Y) Expected.emplace_back(X, Y);
    EXPECT_EQ(PixelsOf(Bitmap, clBlue), Expected);
    // The pixel exists in the bitmap but lies outside the clip rectangle, so reading gives -1 and
    // the write below is dropped. The white pixel found once the clip is widened proves the
    // latter.
    EXPECT_EQ(C()->Pixels(5, 5), -1);
    C()->SetPixels(5, 5, clRed);
    C()->SetClipRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(C()->Pixels(5, 5), clWhite);
    // Even the widest clip rectangle does not reach past the bitmap, whose columns are 0..11.
    EXPECT_EQ(C()->Pixels(-1, 0), -1);
    EXPECT_EQ(C()->Pixels(12, 0), -1);
}

TEST_F(Raster, OriginArithmeticDoesNotOverflow) {
    // The sums fit although the operands are huge: -2000000000 + 2000000005 = 5, so the line
    // covers columns 5..9 and stops before 10.
    C()->SetOrigin(Point(-2000000000, 0));
    C()->MoveTo(2000000005, 3);
    C()->LineTo(2000000010, 3);
    EXPECT_EQ(PixelsOf(Bitmap, clBlack), (TPixelList{{5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}}));

    Clear();
    // INT_MAX + INT_MAX is 4294967294. Cut to 32 bits it would turn into -2, and the line back to
    // canvas (0, 0) would run across the bitmap instead of staying far outside it.
    C()->SetOrigin(Point(INT_MAX, INT_MAX));
    C()->MoveTo(INT_MAX, INT_MAX);
    C()->LineTo(0, 0);
    C()->Rectangle(0, 0, INT_MAX, INT_MAX);
    C()->SetPixels(INT_MAX, 0, clRed);
    EXPECT_EQ(PixelsOf(Bitmap, clWhite).size(), 144u);
}

TEST_F(Raster, ASecondCanvasDrawsThroughTheBitmapsDevice) {
    // Both canvases write to the same pixels, so what one draws the other reads at once.
    TCanvas Other(Bitmap.Device());
    Other.SetPixels(3, 3, clRed);
    EXPECT_EQ(C()->Pixels(3, 3), clRed);
    // A canvas without a device accepts the calls, draws nothing and reads -1.
    TCanvas Detached;
    Detached.SetPixels(0, 0, clRed);
    Detached.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(Detached.Pixels(0, 0), -1);
}

// A 6 x 6 target and a 2 x 2 source with four different pixels, so a copy that swaps rows or
// columns shows. 0x123456 has three different bytes, which also reveals exchanged colour channels.
class Copy : public Raster {
protected:
    Copy() : Raster(6, 6) {
        Source.SetSize(2, 2);
        Source.Canvas()->SetPixels(0, 0, clWhite);
        Source.Canvas()->SetPixels(1, 0, 0x0000FF);
        Source.Canvas()->SetPixels(0, 1, clBlack);
        Source.Canvas()->SetPixels(1, 1, 0x123456);
    }
    TBitmap Source;
};

TEST_F(Copy, SrcCopyReplacesAndIsClipped) {
    C()->Draw(3, 2, &Source);
    EXPECT_EQ(C()->Pixels(3, 2), clWhite);
    EXPECT_EQ(C()->Pixels(4, 2), 0x0000FF);
    EXPECT_EQ(C()->Pixels(3, 3), clBlack);
    EXPECT_EQ(C()->Pixels(4, 3), 0x123456);
    // Three of the four copied pixels are not white: 36 - 3 = 33.
    EXPECT_EQ(PixelsOf(Bitmap, clWhite).size(), 33u);

    Clear();
    // Only the source's (1, 1) lands in the bitmap, at (0, 0); the other three fall off the left
    // and top.
    C()->Draw(-1, -1, &Source);
    EXPECT_EQ(C()->Pixels(0, 0), 0x123456);
    EXPECT_EQ(PixelsOf(Bitmap, clWhite).size(), 35u);
    // A position far outside and a null source both have to leave the picture as it is.
    C()->Draw(INT_MAX, INT_MIN, &Source);
    C()->Draw(0, 0, nullptr);
    EXPECT_EQ(PixelsOf(Bitmap, clWhite).size(), 35u);
}

TEST_F(Copy, SrcAndCombinesTheRGBValues) {
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(0x30F0F0);
    C()->Rectangle(0, 0, 6, 6);
    C()->SetCopyMode(cmSrcAnd);
    C()->Draw(1, 1, &Source);
    EXPECT_EQ(C()->Pixels(1, 1), 0x30F0F0);
    EXPECT_EQ(C()->Pixels(2, 1), 0x0000F0);
    EXPECT_EQ(C()->Pixels(1, 2), clBlack);
    // Byte by byte: 0x30 & 0x12 = 0x10, 0xF0 & 0x34 = 0x30 and 0xF0 & 0x56 = 0x50. White leaves
    // the target's colour and black gives black.
    EXPECT_EQ(C()->Pixels(2, 2), 0x103050);
    EXPECT_EQ(C()->Pixels(3, 3), 0x30F0F0);
}

TEST_F(Copy, ABitmapDrawnOntoItselfCopiesWhatItHeldBefore) {
    // Column 0 lands on column 1, while the old column 1 would go to column 2 and is cut off.
    Source.Canvas()->Draw(1, 0, &Source);
    EXPECT_EQ(Source.Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(Source.Canvas()->Pixels(1, 0), clWhite);
    EXPECT_EQ(Source.Canvas()->Pixels(0, 1), clBlack);
    EXPECT_EQ(Source.Canvas()->Pixels(1, 1), clBlack);
}

// Every span length the writers treat apart (up to three, up to eight, longer, long rows), from
// every alignment: exactly the span is written, pixels and ids alike, and nothing beside it.
TEST(SpanWriters, WriteExactlyTheSpanAtEveryLengthAndAlignment) {
    // Three different values, so a pixel written to the ids, or the reverse, is noticed.
    constexpr uint32_t Guard = 0xDEADBEEF, Pixel = 0xFF123456, Id = 77;
    for (size_t Count = 1; Count <= 140; ++Count)
        for (size_t Start = 0; Start < 8; ++Start) {
            // The 16 extra elements leave Start guards before the span and at least 9 after it,
            // enough to catch a wide store that runs past the end.
            std::vector<uint32_t> Row(Count + 16, Guard), Ids(Count + 16, Guard),
                Alone(Count + 16, Guard);
            TSpanBlitter::FillPixelsAndIds(Row.data() + Start, Ids.data() + Start, Count, Pixel,
                                           Id);
            TSpanBlitter::FillPixels(Alone.data() + Start, Count, Pixel);
            for (size_t K = 0; K < Row.size(); ++K) {
                const bool Inside = K >= Start && K < Start + Count;
                ASSERT_EQ(Row[K], Inside ? Pixel : Guard)
                    << Count << " from " << Start << ": " << K;
                ASSERT_EQ(Ids[K], Inside ? Id : Guard) << Count << " from " << Start << ": " << K;
                ASSERT_EQ(Alone[K], Row[K]) << Count << " from " << Start << ": " << K;
            }
        }
}

}  // namespace
