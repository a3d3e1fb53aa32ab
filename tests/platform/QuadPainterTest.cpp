// The quad painter paints surface cells, lines and pixels exactly as the raster device's
// DrawPolygon, DrawPolyline and SetPixel do, pick record included, also when the rows are
// split into bands that painters of their own paint, each replaying the shapes that touch it.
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

constexpr int Width = 61;
constexpr int Height = 47;

struct PainterCase {
    double Scale;
    bool ShortCuts;
};

// One shape as the plot's surface paints them.
struct Shape {
    enum { Cell, Line, Pixel } Kind;
    TQuadPainter::TCorners Points;
    TColor Fill, Outline;
    uint32_t Id;
};

class QuadPainterMatchesDevice : public testing::TestWithParam<PainterCase> {
protected:
    struct Target {
        TBitmap Bitmap;
        TRasterDevice& Device = RasterOf(Bitmap);
        TPickBuffer Pick;
        explicit Target(const PainterCase& Case) {
            Bitmap.SetLogicalSize(Width, Height, Case.Scale);
            Device.SetShortCuts(Case.ShortCuts);
            Pick.SetSize(Bitmap.Width(), Bitmap.Height());
            Device.SetPickBuffer(&Pick);
        }
    };

    int32_t Uniform(int64_t Low, int64_t High) {
        return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(Low, High)(Random));
    }
    // Mostly cells within four pixels of a corner, as on a big grid, some larger, a few far
    // out or beyond the small polygons' range, and slivers a pixel wide or high, as on a rough
    // surface's big grid.
    TQuadPainter::TCorners AnyQuad() {
        TQuadPainter::TCorners Quad;
        const int Kind = Uniform(0, 11);
        const TPoint Corner{Uniform(-4, Width + 2), Uniform(-4, Height + 2)};
        for (TPoint& P : Quad) {
            if (Kind < 6) {
                P = {Corner.X + Uniform(0, 3), Corner.Y + Uniform(0, 3)};
            } else if (Kind < 8) {
                P = {Corner.X + Uniform(-12, 12), Corner.Y + Uniform(-12, 12)};
            } else if (Kind == 8) {
                P = {Uniform(-100000, 100000), Uniform(-100000, 100000)};
            } else if (Kind == 10) {
                P = {Corner.X + Uniform(0, 1), Corner.Y + Uniform(-20, 20)};
            } else if (Kind == 11) {
                P = {Corner.X + Uniform(-20, 20), Corner.Y + Uniform(0, 1)};
            } else {
                const int32_t Far = 2 * TRasterDevice::SmallCoordinateLimit;
                P = {Uniform(-Far, Far), Uniform(-8, Height + 8)};
            }
        }
        return Quad;
    }
    Shape AnyShape(uint32_t Number) {
        const int Kind = Uniform(0, 9);
        Shape S{Kind < 8    ? Shape::Cell
                : Kind == 8 ? Shape::Line
                            : Shape::Pixel,
                AnyQuad(), static_cast<TColor>(Number * 2), static_cast<TColor>(Number * 2 + 1),
                Uniform(0, 9) == 0 ? TPickBuffer::None : Number};
        if (Uniform(0, 4) == 0) S.Outline = S.Fill;  // mesh lines off
        return S;
    }
    TRect AnyClip() {
        if (Uniform(0, 2) == 0) return Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        const int32_t Left = Uniform(-5, Width), Top = Uniform(-5, Height);
        return Rect(Left, Top, Left + Uniform(1, Width), Top + Uniform(1, Height));
    }

    static void Draw(Target& T, const Shape& S, const TRect& Clip) {
        T.Pick.SetId(S.Id);
        switch (S.Kind) {
            case Shape::Cell:
                T.Device.DrawPolygon(S.Points, {true, S.Outline, true, S.Fill}, Clip);
                break;
            case Shape::Line:
                T.Device.DrawPolyline(std::span(S.Points.data(), 2), S.Outline, Clip);
                break;
            case Shape::Pixel:
                T.Device.SetPixel(S.Points[0].X, S.Points[0].Y, S.Fill, Clip);
        }
    }
    static void Paint(TQuadPainter& Painter, const Shape& S) {
        Painter.SetPickId(S.Id);
        switch (S.Kind) {
            case Shape::Cell:
                Painter.Polygon(S.Points, S.Fill, S.Outline);
                break;
            case Shape::Line:
                Painter.Line(S.Points[0], S.Points[1], S.Outline);
                break;
            case Shape::Pixel:
                Painter.Pixel(S.Points[0].X, S.Points[0].Y, S.Fill);
        }
    }
    static bool MayTouch(const TQuadPainter& Painter, const Shape& S) {
        const size_t Count = S.Kind == Shape::Cell ? 4 : S.Kind == Shape::Line ? 2 : 1;
        int32_t Top = INT32_MAX, Bottom = INT32_MIN;
        for (size_t K = 0; K < Count; ++K) {
            Top = std::min(Top, S.Points[K].Y);
            Bottom = std::max(Bottom, S.Points[K].Y);
        }
        return Painter.Touches(Top, Bottom);
    }

    static void ExpectSame(const Target& Expected, const Target& Actual, int Round) {
        for (int Y = 0; Y < Expected.Bitmap.Height(); ++Y)
            for (int X = 0; X < Expected.Bitmap.Width(); ++X) {
                ASSERT_EQ(Expected.Bitmap.ScanLine(Y)[X], Actual.Bitmap.ScanLine(Y)[X])
                    << "pixel " << X << ", " << Y << " in round " << Round;
                ASSERT_EQ(Expected.Pick.ScanLine(Y)[X], Actual.Pick.ScanLine(Y)[X])
                    << "pick " << X << ", " << Y << " in round " << Round;
            }
    }

    // Whether a clear of Pick leaves no id behind: its box holds every id written.
    static testing::AssertionResult ClearsToNone(TPickBuffer Pick) {
        Pick.Clear();
        for (int Y = 0; Y < Pick.Height(); ++Y)
            for (int X = 0; X < Pick.Width(); ++X)
                if (Pick.ScanLine(Y)[X] != TPickBuffer::None)
                    return testing::AssertionFailure() << "an id is left at " << X << ", " << Y;
        return testing::AssertionSuccess();
    }

    std::mt19937_64 Random{20261225};
};

TEST_P(QuadPainterMatchesDevice, InOneBandAndInMany) {
    for (int Round = 0; Round < 40; ++Round) {
        Target Expected(GetParam()), Whole(GetParam()), Banded(GetParam());
        std::vector<Shape> Shapes;
        for (uint32_t Number = 1; Number <= 300; ++Number) Shapes.push_back(AnyShape(Number));
        const TRect Clip = AnyClip();
        for (const Shape& S : Shapes) Draw(Expected, S, Clip);

        TQuadPainter One(Whole.Device, Clip);
        for (const Shape& S : Shapes) Paint(One, S);
        One.Publish();

        // Bands of random heights, the first and last reaching out of the bitmap.
        std::vector<int32_t> Edges{INT32_MIN};
        for (int32_t Row = Uniform(0, 12); Row < Height; Row += Uniform(1, 12))
            Edges.push_back(Row);
        Edges.push_back(INT32_MAX);
        for (size_t B = 0; B + 1 < Edges.size(); ++B) {
            TQuadPainter Band(Banded.Device, Clip, Edges[B], Edges[B + 1]);
            for (const Shape& S : Shapes)
                if (MayTouch(Band, S)) Paint(Band, S);
            Band.Publish();
        }

        ExpectSame(Expected, Whole, Round);
        ExpectSame(Expected, Banded, Round);
        for (const Target* T : {&Whole, &Banded}) ASSERT_TRUE(ClearsToNone(T->Pick));
    }
}

// Two cells of a grid share an edge, the later one outlining it from the other end: the earlier
// may leave it out, and the picture is the same as both drawn whole.
TEST_P(QuadPainterMatchesDevice, LeavesOutAnEdgeThatALaterCellOutlinesAgain) {
    for (int Round = 0; Round < 200; ++Round) {
        Target Expected(GetParam()), Actual(GetParam());
        const TQuadPainter::TCorners Earlier = AnyQuad();
        const size_t Edge = static_cast<size_t>(Uniform(0, 3));
        const TPoint From = Earlier[Edge], To = Earlier[(Edge + 1) % 4];
        // The later cell lies on the edge's other side, its own corners in outline order.
        const int32_t DX = Uniform(-6, 6), DY = Uniform(-6, 6);
        const TQuadPainter::TCorners Later{To, From, TPoint{From.X + DX, From.Y + DY},
                                           TPoint{To.X + DX, To.Y + DY}};
        const TRect Clip = AnyClip();
        Expected.Pick.SetId(1);
        Expected.Device.DrawPolygon(Earlier, {true, clBlue, true, clRed}, Clip);
        Expected.Pick.SetId(2);
        Expected.Device.DrawPolygon(Later, {true, clLime, true, clYellow}, Clip);

        TQuadPainter Painter(Actual.Device, Clip);
        Painter.SetPickId(1);
        Painter.Polygon(Earlier, clRed, clBlue, 1u << Edge);
        Painter.SetPickId(2);
        Painter.Polygon(Later, clYellow, clLime);
        Painter.Publish();
        ExpectSame(Expected, Actual, Round);
    }
}

// The cells of a surface, each within a few pixels, painted row by row away from a corner as the
// cell loop paints them: each cell grows the box of the ids by a pixel or two, which the box
// published after it must hold. Halfway, a paint nested in a handler clears the record.
TEST_P(QuadPainterMatchesDevice, ThePublishedBoxHoldsEveryIdOfASurfaceGrowingAnyWay) {
    constexpr int Columns = 14, Rows = 11;
    for (const int DX : {1, -1})
        for (const int DY : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "growing " << DX << ", " << DY);
            Target Expected(GetParam()), Actual(GetParam());
            std::vector<int32_t> X{DX > 0 ? 4 : Width - 4}, Y{DY > 0 ? 4 : Height - 4};
            while (X.size() < Columns) X.push_back(X.back() + DX * Uniform(0, 2));
            while (Y.size() < Rows) Y.push_back(Y.back() + DY * Uniform(0, 2));
            std::vector<TPoint> Vertices;
            for (size_t R = 0; R < Rows; ++R)
                for (size_t C = 0; C < Columns; ++C)
                    Vertices.push_back({X[C] + Uniform(0, 1), Y[R] + Uniform(0, 1)});
            const auto Vertex = [&](size_t C, size_t R) { return Vertices[R * Columns + C]; };
            const TRect Clip = Rect(0, 0, Width, Height);
            TQuadPainter Painter(Actual.Device, Clip);
            uint32_t Id = 0;
            for (size_t R = 0; R + 1 < Rows; ++R)
                for (size_t C = 0; C + 1 < Columns; ++C) {
                    const TQuadPainter::TCorners Quad{Vertex(C, R), Vertex(C + 1, R),
                                                      Vertex(C + 1, R + 1), Vertex(C, R + 1)};
                    if (++Id == Columns * Rows / 2)
                        for (Target* T : {&Expected, &Actual}) T->Pick.Clear();
                    Expected.Pick.SetId(Id);
                    Expected.Device.DrawPolygon(Quad, {true, clBlue, true, clRed}, Clip);
                    Painter.SetPickId(Id);
                    Painter.Polygon(Quad, clRed, clBlue);
                    Painter.Publish();
                    ASSERT_TRUE(ClearsToNone(Actual.Pick)) << "after cell " << Id;
                }
            ExpectSame(Expected, Actual, 0);
        }
}

// The cells of a rough surface's big grid, as the plot paints them: columns less than a pixel
// apart, heights jumping by many rows from vertex to vertex, so that nearly every cell is a
// sliver a pixel wide; each cell leaves out the edges the next one along the row and the one
// beside it in the next row outline again, and bands of rows paint the cells that touch them.
TEST_P(QuadPainterMatchesDevice, PaintsTheSliversOfARoughSurface) {
    constexpr int Columns = 90, Rows = 30;
    for (int Round = 0; Round < 20; ++Round) {
        Target Expected(GetParam()), Whole(GetParam()), Banded(GetParam());
        std::vector<TPoint> Vertices;
        for (int R = 0; R < Rows; ++R)
            for (int C = 0; C < Columns; ++C)
                Vertices.push_back({C * 2 / 5 + R / 3 + Uniform(0, 1) * (Round % 3 == 0),
                                    R + 6 + Uniform(-12, 12)});
        const auto Vertex = [&](int C, int R) { return Vertices[size_t(R * Columns + C)]; };
        const TRect Clip = AnyClip();
        struct Cell {
            TQuadPainter::TCorners Quad;
            TColor Fill, Outline;
            unsigned Redrawn;
        };
        std::vector<Cell> Cells;
        for (int R = 0; R + 1 < Rows; ++R)
            for (int C = 0; C + 1 < Columns; ++C) {
                const TColor Fill = static_cast<TColor>(R * Columns + C);
                const unsigned Redrawn =
                    (C + 2 < Columns ? 1u << 1 : 0) | (R + 2 < Rows ? 1u << 2 : 0);
                Cells.push_back(
                    {{Vertex(C, R), Vertex(C + 1, R), Vertex(C + 1, R + 1), Vertex(C, R + 1)},
                     Fill,
                     Round % 2 == 0 ? clMaroon : Fill,
                     Redrawn});
            }
        uint32_t Id = 0;
        for (const Cell& K : Cells) {
            Expected.Pick.SetId(++Id);
            Expected.Device.DrawPolygon(K.Quad, {true, K.Outline, true, K.Fill}, Clip);
        }
        const auto PaintAll = [&](TQuadPainter& Painter) {
            uint32_t Number = 0;
            for (const Cell& K : Cells) {
                Painter.SetPickId(++Number);
                const auto [Top, Bottom] =
                    std::minmax({K.Quad[0].Y, K.Quad[1].Y, K.Quad[2].Y, K.Quad[3].Y});
                if (Painter.Touches(Top, Bottom))
                    Painter.Polygon(K.Quad, K.Fill, K.Outline, K.Redrawn);
            }
            Painter.Publish();
        };
        TQuadPainter One(Whole.Device, Clip);
        PaintAll(One);
        for (int32_t Row = INT32_MIN; Row < Height;) {
            const int32_t Next = Row == INT32_MIN ? Uniform(0, 8) : Row + Uniform(1, 9);
            TQuadPainter Band(Banded.Device, Clip, Row, Next >= Height ? INT32_MAX : Next);
            PaintAll(Band);
            Row = Next >= Height ? Height : Next;
        }
        ExpectSame(Expected, Whole, Round);
        ExpectSame(Expected, Banded, Round);
        for (const Target* T : {&Whole, &Banded}) ASSERT_TRUE(ClearsToNone(T->Pick));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, QuadPainterMatchesDevice,
                         testing::Values(PainterCase{1, true}, PainterCase{1, false},
                                         PainterCase{1.5, true}, PainterCase{2, true},
                                         PainterCase{0.75, true}, PainterCase{1.25, true}));

TEST(QuadPainter, PaintsNothingWithoutAPickBufferOfItsSizeButThePixels) {
    TBitmap Bitmap, Expected;
    for (TBitmap* B : {&Bitmap, &Expected}) B->SetSize(20, 20);
    TPickBuffer Wrong;
    Wrong.SetSize(10, 10);
    Wrong.SetId(5);
    Bitmap.Device()->SetPickBuffer(&Wrong);
    const TQuadPainter::TCorners Quad{Point(2, 2), Point(15, 3), Point(14, 17), Point(1, 12)};
    {
        TQuadPainter Painter(static_cast<TRasterDevice&>(*Bitmap.Device()), Rect(0, 0, 20, 20));
        Painter.Polygon(Quad, clRed, clBlue);
        Painter.Publish();
    }
    Expected.Device()->DrawPolygon(Quad, {true, clBlue, true, clRed}, Rect(0, 0, 20, 20));
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X) ASSERT_EQ(Bitmap.ScanLine(Y)[X], Expected.ScanLine(Y)[X]);
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 10; ++X) ASSERT_EQ(Wrong.ScanLine(Y)[X], TPickBuffer::None);
}

}  // namespace
