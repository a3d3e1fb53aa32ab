// The raster device's short cuts for lines and small polygons give exactly the pixels of its
// general paths (the device with its short cuts off): random lines, polygons and clips drawn both
// ways must leave equal bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "RasterDevice.h"
#include "qtz/platform/Graphics.h"
#include "tests/support/RasterOf.h"

using namespace qtz;

namespace {

constexpr int Width = 61;
constexpr int Height = 47;

class RasterEquivalence : public testing::Test {
protected:
    RasterEquivalence() {
        Fast.SetSize(Width, Height);
        General.SetSize(Width, Height);
        GeneralDevice.SetShortCuts(false);
    }

    bool SameBitmaps() const {
        for (int Y = 0; Y < Height; ++Y)
            if (std::memcmp(Fast.ScanLine(Y), General.ScanLine(Y), Width * sizeof(uint32_t)) != 0)
                return false;
        return true;
    }
    // Pixels that differ from the white of a new bitmap, so a run can show it drew something.
    int Drawn() const {
        int Count = 0;
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X) Count += Fast.ScanLine(Y)[X] != 0xFFFFFFFFu;
        return Count;
    }

    int32_t Uniform(int64_t Low, int64_t High) {
        return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(Low, High)(Random));
    }
    TColor AnyColor() { return Uniform(0, 0xFFFFFF); }

    // Mostly near the bitmap, sometimes at the edge of the short cut's range or anywhere.
    int32_t Coordinate(int Extent) {
        constexpr int32_t Limit = TRasterDevice::SmallCoordinateLimit;
        switch (Uniform(0, 9)) {
            case 0:
                return Uniform(INT32_MIN, INT32_MAX);
            case 1:
                return Uniform(0, 1) ? Uniform(Limit - 3, Limit + 1)
                                     : Uniform(-Limit - 1, -Limit + 3);
            case 2:
                return Uniform(-100000, 100000);
            default:
                return Uniform(-8, Extent + 8);
        }
    }
    TPoint AnyPoint() { return Point(Coordinate(Width), Coordinate(Height)); }
    TPoint PointInside(const TRect& R) {
        return Point(Uniform(R.Left, R.Right - 1), Uniform(R.Top, R.Bottom - 1));
    }

    // The whole plane, the bitmap, a part of it, or nothing.
    TRect AnyClip() {
        switch (Uniform(0, 4)) {
            case 0:
                return Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
            case 1:
                return Rect(0, 0, Width, Height);
            case 2:
                return Rect(5, 5, 5, 20);
            default: {
                const int32_t Left = Uniform(-5, Width), Top = Uniform(-5, Height);
                return Rect(Left, Top, Left + Uniform(1, Width), Top + Uniform(1, Height));
            }
        }
    }

    // One filled polygon on both devices, and whether the bitmaps still agree.
    testing::AssertionResult Polygon(std::span<const TPoint> Points, TColor Color,
                                     const TRect& Clip) {
        const TShapeStyle Fill{false, 0, true, Color};
        FastDevice.DrawPolygon(Points, Fill, Clip);
        GeneralDevice.DrawPolygon(Points, Fill, Clip);
        if (SameBitmaps()) return testing::AssertionSuccess();
        std::string Text;
        for (TPoint P : Points)
            Text += " (" + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
        return testing::AssertionFailure() << "polygon" << Text << " clip " << Clip.Left << ","
                                           << Clip.Top << "," << Clip.Right << "," << Clip.Bottom;
    }

    std::mt19937_64 Random{20240611};
    // One line on both devices.
    void Line(TPoint From, TPoint To, TColor Color, const TRect& Clip) {
        const TPoint Ends[2] = {From, To};
        FastDevice.DrawPolyline(Ends, Color, Clip);
        GeneralDevice.DrawPolyline(Ends, Color, Clip);
    }

    TBitmap Fast, General;
    TRasterDevice& FastDevice = RasterOf(Fast);
    TRasterDevice& GeneralDevice = RasterOf(General);
};

// Every line between two points of a small grid inside the bitmap, so every slope and both
// directions of each tie meet the Bresenham loop.
TEST_F(RasterEquivalence, EveryShortLineInsideTheBitmap) {
    const TRect All = Rect(0, 0, Width, Height);
    for (int FromY = 20; FromY < 29; ++FromY)
        for (int FromX = 20; FromX < 29; ++FromX)
            for (int ToY = 14; ToY < 35; ++ToY)
                for (int ToX = 14; ToX < 35; ++ToX) {
                    const TColor Color = ((FromX * 7 + FromY * 13 + ToX * 29 + ToY * 31) & 0xFF)
                                         << 8;
                    Line(Point(FromX, FromY), Point(ToX, ToY), Color, All);
                    ASSERT_TRUE(SameBitmaps())
                        << "(" << FromX << "," << FromY << ") to (" << ToX << "," << ToY << ")";
                }
}

TEST_F(RasterEquivalence, RandomLinesAndClips) {
    for (int I = 0; I < 4000; ++I) {
        const TRect Clip = AnyClip();
        const TColor Color = AnyColor();
        // Half the lines have both ends in the bitmap, where the short cut may apply.
        const bool Near = Uniform(0, 1) == 0;
        const TPoint From = Near ? PointInside(Rect(0, 0, Width, Height)) : AnyPoint();
        const TPoint To = Near ? PointInside(Rect(0, 0, Width, Height)) : AnyPoint();
        Line(From, To, Color, Clip);
        ASSERT_TRUE(SameBitmaps())
            << "line " << I << ": (" << From.X << "," << From.Y << ") to (" << To.X << "," << To.Y
            << ") clip " << Clip.Left << "," << Clip.Top << "," << Clip.Right << "," << Clip.Bottom;
    }
    EXPECT_GT(Drawn(), Width * Height / 2);
}

TEST_F(RasterEquivalence, RandomPolygonsAndClips) {
    for (int I = 0; I < 4000; ++I) {
        const TRect Clip = AnyClip();
        const TColor Color = AnyColor();
        // Mostly quads, as a surface is made of, then up to past the short cut's vertex limit;
        // half of them small and near the bitmap, the others of any coordinates.
        const size_t Count = Uniform(0, 2) ? 4 : Uniform(3, TRasterDevice::MaxSmallPolygon + 2);
        std::vector<TPoint> Points(Count);
        const bool Cell = Uniform(0, 1) == 0;
        const TPoint Centre = PointInside(Rect(-4, -4, Width + 4, Height + 4));
        for (TPoint& P : Points)
            P = Cell ? Point(Centre.X + Uniform(-9, 9), Centre.Y + Uniform(-9, 9)) : AnyPoint();
        ASSERT_TRUE(Polygon(Points, Color, Clip)) << "number " << I;
    }
    EXPECT_GT(Drawn(), Width * Height / 2);
}

// Quads of the shapes a surface's cells take, which the fill treats apart or must not: convex
// ones either way round, with flat tops and bottoms, with corners on one line or on each other,
// folded ones and tiny ones, clipped anywhere.
TEST_F(RasterEquivalence, QuadsOfEveryShapeAndClip) {
    for (int I = 0; I < 6000; ++I) {
        const TPoint Centre = PointInside(Rect(-6, -6, Width + 6, Height + 6));
        const auto Near = [&](int Reach) {
            return Point(Centre.X + Uniform(-Reach, Reach), Centre.Y + Uniform(-Reach, Reach));
        };
        std::array<TPoint, 4> Quad;
        switch (I % 6) {
            case 0: {  // around the centre in order of angle: convex unless rounding folds it
                std::array<double, 4> Angles;
                for (double& A : Angles)
                    A = std::uniform_real_distribution<double>(0, 6.2832)(Random);
                std::sort(Angles.begin(), Angles.end());
                for (size_t K = 0; K < 4; ++K) {
                    const double Radius = Uniform(1, 25);
                    Quad[K] = Point(
                        Centre.X + static_cast<int32_t>(std::lround(Radius * std::cos(Angles[K]))),
                        Centre.Y + static_cast<int32_t>(std::lround(Radius * std::sin(Angles[K]))));
                }
                break;
            }
            case 1: {  // flat top and bottom
                const int32_t Top = Centre.Y - Uniform(0, 12), Bottom = Centre.Y + Uniform(0, 12);
                Quad = {Point(Centre.X - Uniform(0, 12), Top),
                        Point(Centre.X + Uniform(0, 12), Top),
                        Point(Centre.X + Uniform(-12, 12), Bottom),
                        Point(Centre.X + Uniform(-12, 12), Bottom)};
                break;
            }
            case 2: {  // all four on one line, in any order
                const TPoint Step = Point(Uniform(-4, 4), Uniform(-4, 4));
                for (TPoint& P : Quad) {
                    const int32_t T = Uniform(-5, 5);
                    P = Point(Centre.X + T * Step.X, Centre.Y + T * Step.Y);
                }
                break;
            }
            case 3: {  // a triangle with a corner twice, or a corner on an edge
                const TPoint A = Near(15), B = Near(15), C = Near(15);
                Quad = Uniform(0, 1) ? std::array{A, B, B, C}
                                     : std::array{A, Point((A.X + B.X) / 2, (A.Y + B.Y) / 2), B, C};
                break;
            }
            case 4:
                for (TPoint& P : Quad) P = Near(3);
                break;
            default:
                for (TPoint& P : Quad) P = Near(20);
        }
        if (Uniform(0, 1)) std::reverse(Quad.begin(), Quad.end());
        ASSERT_TRUE(
            Polygon(Quad, AnyColor(), Uniform(0, 2) ? Rect(0, 0, Width, Height) : AnyClip()))
            << "number " << I;
    }
    EXPECT_GT(Drawn(), Width * Height / 2);
}

// The canvas hands polygons on unmoved without an origin and moved with one; both ways give
// the pixels of the same polygon in device coordinates.
TEST_F(RasterEquivalence, APolygonThroughAnOriginCoversTheMovedPolygon) {
    const TPoint Origin = Point(7, -5);
    for (int I = 0; I < 200; ++I) {
        const size_t Count = Uniform(2, TRasterDevice::MaxSmallPolygon + 4);
        std::vector<TPoint> Points(Count), Moved(Count);
        for (size_t K = 0; K < Count; ++K) {
            Points[K] = Point(Uniform(-15, Width + 5), Uniform(-5, Height + 15));
            Moved[K] = Point(Points[K].X + Origin.X, Points[K].Y + Origin.Y);
        }
        const TColor Fill = AnyColor();
        for (TBitmap* Bitmap : {&Fast, &General}) {
            Bitmap->Canvas()->Brush()->SetColor(Fill);
            Bitmap->Canvas()->Pen()->SetColor(clBlack);
        }
        Fast.Canvas()->SetOrigin(Origin);
        Fast.Canvas()->Polygon(Points);
        General.Canvas()->Polygon(Moved);
        ASSERT_TRUE(SameBitmaps()) << "polygon " << I << " of " << Count << " points";
    }
    EXPECT_GT(Drawn(), Width * Height / 2);
}

}  // namespace
