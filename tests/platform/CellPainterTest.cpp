// A device's cell painter, the fast door for a surface's cells, paints each cell as the canvas
// draws its pieces: the polygon with its fill and outline, then its marks, the pick record
// included; a device without the door offers none, and a painter opens on no other kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/cairo/VectorDevice.h"

using namespace qtz;

namespace {

// Logical size. The test quad reaches x 19 and y 17, so the whole cell lies inside the bitmap and
// no edge is cut by its bounds.
constexpr int Width = 24;
constexpr int Height = 20;

// Marks is a set of TCellShape bits, 0 for a plain cell; Name and Scale together make the test's
// name.
struct MarkCase {
    const char* Name;
    uint8_t Marks;
    double Scale;
};

// A bitmap with a pick buffer of its size, cleared to white.
struct Picture {
    TBitmap Bitmap;
    TPickBuffer Pick;
    explicit Picture(double Scale) {
        Bitmap.SetLogicalSize(Width, Height, Scale);
        // Sized from the bitmap rather than from Width and Height, because the scale changes the
        // number of device pixels and the comparison reads both buffers with the same X and Y.
        Pick.SetSize(Bitmap.Width(), Bitmap.Height());
        // The device gets the address of this member, so a Picture has to stay where it was built
        // while it is drawn on.
        Bitmap.Device()->SetPickBuffer(&Pick);
    }
};

class CellPainterMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(CellPainterMarks, PaintAsTheCanvasDrawsThePieces) {
    const MarkCase& Case = GetParam();
    TCellShape Cell{.Quad = {Point(3, 2), Point(19, 5), Point(16, 17), Point(2, 13)},
                    .Fill = clYellow,
                    .Outline = clNavy,
                    .Mark = clRed,
                    .PickId = 7,
                    .Marks = Case.Marks};

    Picture Painted(Case.Scale);
    TDrawDevice& Device = *Painted.Bitmap.Device();
    const std::unique_ptr<TCellPainter> Painter = Device.NewCellPainter();
    ASSERT_NE(Painter, nullptr);
    ASSERT_TRUE(Painter->Open(Device, Device.Bounds()));
    Painter->Paint(std::span<const TCellShape>(&Cell, 1));
    // Comes before the pixels and pick ids are read below.
    Painter->Publish();

    Picture Drawn(Case.Scale);
    TCanvas* C = Drawn.Bitmap.Canvas();
    // The cell carries its own pick id, but the canvas calls take none, so it is set on the buffer
    // before the first of them.
    Drawn.Pick.SetId(Cell.PickId);
    C->Brush()->SetColor(Cell.Fill);
    C->Pen()->SetColor(Cell.Outline);
    C->Polygon(Cell.Quad);
    // Changed only after the polygon, so the outline stays navy and the marks go over it in red.
    C->Pen()->SetColor(Cell.Mark);
    // Takes corner indices of the quad; the ends keep the order in the flag's name.
    const auto Line = [&](int From, int To) {
        C->MoveTo(Cell.Quad[From].X, Cell.Quad[From].Y);
        C->LineTo(Cell.Quad[To].X, Cell.Quad[To].Y);
    };
    // Separate tests, not a chain, as bits combine: the Horizontal case draws both (3,2) to (2,13)
    // and (16,17) to (19,5).
    if (Case.Marks & TCellShape::LineFrom0To3) Line(0, 3);
    if (Case.Marks & TCellShape::LineFrom2To1) Line(2, 1);
    if (Case.Marks & TCellShape::LineFrom0To1) Line(0, 1);
    if (Case.Marks & TCellShape::LineFrom2To3) Line(2, 3);
    if (Case.Marks & TCellShape::LineFrom0To2) Line(0, 2);
    if (Case.Marks & TCellShape::CornerPixels)
        for (const TPoint& P : Cell.Quad) C->SetPixels(P.X, P.Y, Cell.Mark);

    // Counts pixels whose colour or pick id differs; one that differs in both counts once.
    int Differ = 0;
    for (int Y = 0; Y < Painted.Bitmap.Height(); ++Y)
        for (int X = 0; X < Painted.Bitmap.Width(); ++X)
            Differ += Painted.Bitmap.ScanLine(Y)[X] != Drawn.Bitmap.ScanLine(Y)[X] ||
                      Painted.Pick.ScanLine(Y)[X] != Drawn.Pick.ScanLine(Y)[X];
    EXPECT_EQ(Differ, 0) << "device pixels differ";
    // Equal pictures could both be blank, so one pixel is checked by value. Corner 0 is touched by
    // every mark case in the list, hence red, and by the outline alone when Marks is 0.
    EXPECT_EQ(Painted.Bitmap.Canvas()->Pixels(3, 2),
              Case.Marks ? ColorToRGB(clRed) : ColorToRGB(clNavy));
}

INSTANTIATE_TEST_SUITE_P(
    EachMark, CellPainterMarks,
    testing::Values(MarkCase{"None", 0, 1}, MarkCase{"None", 0, 2},
                    MarkCase{"Horizontal", TCellShape::LineFrom0To3 | TCellShape::LineFrom2To1, 1},
                    MarkCase{"Vertical", TCellShape::LineFrom0To1 | TCellShape::LineFrom2To3, 1},
                    MarkCase{"Diagonal", TCellShape::LineFrom0To2, 1},
                    MarkCase{"Diagonal", TCellShape::LineFrom0To2, 1.5},
                    MarkCase{"Corners", TCellShape::CornerPixels, 1},
                    MarkCase{"Corners", TCellShape::CornerPixels, 2}),
    [](const testing::TestParamInfo<MarkCase>& Info) {
        // Test names must be unique and without a dot, so the scale is written in hundredths: 1.5
        // gives DiagonalAtScale150, and the two None cases end in 100 and 200.
        return std::string(Info.param.Name) + "AtScale" +
               std::to_string(static_cast<int>(Info.param.Scale * 100));
    });

TEST(CellPainter, IsOfferedByTheRasterDeviceAlone) {
    TVectorDevice Vector(TImageFormat::Svg, Width, Height);
    EXPECT_EQ(Vector.NewCellPainter(), nullptr);

    TBitmap Bitmap;
    Bitmap.SetSize(Width, Height);
    const std::unique_ptr<TCellPainter> Painter = Bitmap.Device()->NewCellPainter();
    ASSERT_NE(Painter, nullptr);
    // The refusal is a false result, and the same painter still opens on its own bitmap's device
    // afterwards.
    EXPECT_FALSE(Painter->Open(Vector, Vector.Bounds()));
    EXPECT_TRUE(Painter->Open(*Bitmap.Device(), Bitmap.Device()->Bounds()));
}

TEST(CellPainter, IsNoLongerCurrentOnceTheBitmapHasANewSize) {
    TBitmap Bitmap;
    Bitmap.SetSize(Width, Height);
    const std::unique_ptr<TCellPainter> Painter = Bitmap.Device()->NewCellPainter();
    ASSERT_TRUE(Painter->Open(*Bitmap.Device(), Bitmap.Device()->Bounds()));
    EXPECT_TRUE(Painter->Current());
    // A change of width alone, 24 to 48, is enough to end the painter's hold.
    Bitmap.SetSize(Width * 2, Height);
    EXPECT_FALSE(Painter->Current());
}

}  // namespace
