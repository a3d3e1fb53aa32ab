// Drawing at a scale: logical coordinates rendered at device resolution, sharp rather than an
// enlarged picture, with the logical picture's geometry; controls keep logical pixels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"
#include "qtz/platform/ImageWriter.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

TColor At(const TBitmap& B, int X, int Y) {
    return PixelToColor(B.ScanLine(Y)[X]);
}

// The device pixels of one colour as a set of rows, each a string of '#' and '.'.
std::vector<std::string> Mask(const TBitmap& B, TColor Color) {
    std::vector<std::string> Rows;
    for (int Y = 0; Y < B.Height(); ++Y) {
        std::string Row;
        for (int X = 0; X < B.Width(); ++X) Row += At(B, X, Y) == Color ? '#' : '.';
        Rows.push_back(Row);
    }
    return Rows;
}

// Aligned 2 x 2 blocks of device pixels that hold more than one colour, among those that
// touch Color: none in a picture enlarged from scale 1.
int MixedBlocksTouching(const TBitmap& B, TColor Color) {
    int Mixed = 0;
    for (int Y = 0; Y + 1 < B.Height(); Y += 2)
        for (int X = 0; X + 1 < B.Width(); X += 2) {
            const uint32_t P[4] = {B.ScanLine(Y)[X], B.ScanLine(Y)[X + 1], B.ScanLine(Y + 1)[X],
                                   B.ScanLine(Y + 1)[X + 1]};
            bool Touches = false, Same = true;
            for (uint32_t Pixel : P) {
                Touches |= PixelToColor(Pixel) == Color;
                Same &= Pixel == P[0];
            }
            Mixed += Touches && !Same;
        }
    return Mixed;
}

TBitmap& Scaled(TBitmap& B, int Width, int Height, double Scale) {
    B.SetLogicalSize(Width, Height, Scale);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(Rect(0, 0, Width, Height));
    return B;
}

TEST(DrawingScale, ShapesCoverTheDevicePixelsOfTheirLogicalPixels) {
    const struct {
        double Scale;
        int Size;  // device pixels of the 8 x 6 logical bitmap
        std::vector<std::string> Outline;
    } Cases[] = {
        {1.0, 8, {"........", ".####...", ".#..#...", ".#..#...", ".####...", "........"}},
        {2.0,
         16,
         {"................", "................", "..########......", "..########......",
          "..##....##......", "..##....##......", "..##....##......", "..##....##......",
          "..########......", "..########......", "................", "................"}},
        // round(1.5) = 2 device pixels thick; the corners land on round(v * 1.5).
        {1.5,
         12,
         {"............", "............", "..######....", "..######....", "..##..##....",
          "..##..##....", "..######....", "..######....", "............"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Scale);
        TBitmap B;
        Scaled(B, 8, 6, C.Scale);
        EXPECT_EQ(B.Width(), C.Size);
        B.Canvas()->Pen()->SetColor(clRed);
        B.Canvas()->Brush()->SetStyle(bsClear);
        B.Canvas()->Rectangle(1, 1, 5, 5);
        EXPECT_EQ(Mask(B, clRed), C.Outline);
    }
}

TEST(DrawingScale, LinesAreAsThickAsOneLogicalPixelAndClipInDevicePixels) {
    TBitmap B;
    Scaled(B, 10, 4, 2.0);
    TCanvas* C = B.Canvas();
    C->Pen()->SetColor(clBlue);
    C->SetClipRect(Rect(1, 0, 9, 4));
    C->MoveTo(0, 1);
    C->LineTo(10, 1);  // from included to excluded, as at scale 1
    C->MoveTo(4, 0);
    C->LineTo(4, 4);
    const std::vector<std::string> Expected = {"........##..........", "........##..........",
                                               "..################..", "..################..",
                                               "........##..........", "........##..........",
                                               "........##..........", "........##.........."};
    EXPECT_EQ(Mask(B, clBlue), Expected);
}

TEST(DrawingScale, PixelsAreReadAndWrittenInLogicalPixels) {
    TBitmap B;
    Scaled(B, 4, 4, 2.0);
    B.Canvas()->SetPixels(1, 2, clLime);
    EXPECT_EQ(B.Canvas()->Pixels(1, 2), clLime);
    EXPECT_EQ(B.Canvas()->Pixels(2, 2), clWhite);
    int Lime = 0;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) Lime += At(B, X, Y) == clLime;
    EXPECT_EQ(Lime, 4);
    EXPECT_EQ(At(B, 2, 4), clLime);
    EXPECT_EQ(At(B, 3, 5), clLime);
    EXPECT_EQ(B.Canvas()->Width(), 4);
    EXPECT_EQ(B.Canvas()->Pixels(4, 0), -1);
}

// A sloped edge and glyph stems at scale 2 step by single device pixels, which no picture
// enlarged from scale 1 does.
TEST(DrawingScale, EdgesAndGlyphsAreRasterisedAtDeviceResolution) {
    TBitmap B;
    Scaled(B, 60, 30, 2.0);
    TCanvas* C = B.Canvas();
    const std::array<TPoint, 3> Wedge = {Point(2, 2), Point(28, 9), Point(5, 27)};
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetColor(clNavy);
    C->Polygon(Wedge);
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(clMaroon);
    C->Font()->SetHeight(-12);
    C->TextOut(32, 6, "Aw/");
    EXPECT_GT(MixedBlocksTouching(B, clNavy), 10);
    EXPECT_GT(MixedBlocksTouching(B, clMaroon), 5);
}

TEST(DrawingScale, TextKeepsItsLogicalSize) {
    TBitmap One, Two;
    Scaled(One, 80, 20, 1.0);
    Scaled(Two, 80, 20, 2.0);
    for (TBitmap* B : {&One, &Two}) {
        B->Canvas()->Font()->SetColor(clBlack);
        B->Canvas()->Brush()->SetStyle(bsClear);
        B->Canvas()->TextOut(2, 2, "Height 120");
    }
    // The ink's right edge, in logical pixels, within a pixel of scale 1's.
    const auto InkRight = [](const TBitmap& B) {
        int Right = -1;
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                if (At(B, X, Y) != clWhite) Right = std::max(Right, X);
        return (Right + 1) / B.Scale();
    };
    EXPECT_NEAR(InkRight(Two), InkRight(One), 1.5);
}

TEST(DrawingScale, ScalesOutsideTheRangeAreRefused) {
    TBitmap B;
    B.SetLogicalSize(3, 2, 1.5);
    for (double Bad : {0.0, -1.0, 0.2, 8.5, std::nan("")}) {
        SCOPED_TRACE(Bad);
        EXPECT_THROW(B.SetScale(Bad), EInvalidGraphicOperation);
        EXPECT_THROW(B.SetLogicalSize(10, 10, Bad), EInvalidGraphicOperation);
        EXPECT_EQ(B.Scale(), 1.5);
        EXPECT_EQ(B.Width(), 5);  // round(4.5)
    }
}

// Below scale 1 a bitmap without pixels can be wider in logical pixels than the 32-bit plane.
TEST(DrawingScale, AnEmptyBitmapWiderThanThePlaneDrawsNothing) {
    TBitmap B;
    B.SetSize(INT32_MAX, 0);
    B.SetScale(0.25);
    TCanvas* C = B.Canvas();
    C->Rectangle(0, 0, INT32_MAX, 10);
    C->TextOut(5, 0, "x");
    EXPECT_EQ(C->Height(), 0);
    EXPECT_EQ(C->Pixels(0, 0), -1);
}

// The plot at pixel ratio 2: a surface of twice the pixels, the same vertices, hit tests and
// picture geometry as at ratio 1.
TEST(DrawingScale, PlotKeepsLogicalPixelsAtAPixelRatio) {
    TPlot3D One(nullptr), Two(nullptr);
    for (TPlot3D* P : {&One, &Two}) {
        ApplySampleSettings(*P);
        FillSampleSurface(*P);
    }
    Two.SetPixelRatio(2.0);
    One.Paint();
    Two.Paint();
    EXPECT_EQ(Two.Surface()->Width(), 2 * One.Surface()->Width());
    EXPECT_EQ(Two.Surface()->Height(), 2 * One.Surface()->Height());
    EXPECT_EQ(Two.Width(), One.Width());
    for (int Row : {0, 20, 39})
        for (int Col : {0, 13, 39}) {
            EXPECT_EQ(Two.VertexScreenX()->Element(Col, Row),
                      One.VertexScreenX()->Element(Col, Row));
            EXPECT_EQ(Two.VertexScreenY()->Element(Col, Row),
                      One.VertexScreenY()->Element(Col, Row));
        }
    int Cell1[2], Cell2[2];
    const TPoint Peak =
        Point(One.VertexScreenX()->Element(20, 20) + 1, One.VertexScreenY()->Element(20, 20) + 1);
    ASSERT_TRUE(One.HitTest(Peak.X, Peak.Y, Cell1[0], Cell1[1]));
    ASSERT_TRUE(Two.HitTest(Peak.X, Peak.Y, Cell2[0], Cell2[1]));
    EXPECT_EQ(Cell2[0], Cell1[0]);
    EXPECT_EQ(Cell2[1], Cell1[1]);
    // Most logical pixels read the same colour at both ratios; edges may differ.
    int Same = 0, Total = 0;
    for (int Y = 0; Y < One.Height(); Y += 3)
        for (int X = 0; X < One.Width(); X += 3) {
            ++Total;
            Same += One.Surface()->Canvas()->Pixels(X, Y) == Two.Surface()->Canvas()->Pixels(X, Y);
        }
    EXPECT_GT(Same, Total * 9 / 10);
    EXPECT_GT(MixedBlocksTouching(*Two.Surface(), One.ColorMesh()), 100);
}

// A windowless label on a parent at ratio 2 draws its own picture at that ratio too, so it
// covers its logical bounds and its text is sharp.
TEST(DrawingScale, ANumericLabelDrawsAtItsParentsRatio) {
    std::unique_ptr<TWinControl> Parents[2];
    std::unique_ptr<TNumLab> Labels[2];
    for (int I = 0; I < 2; ++I) {
        Parents[I] = std::make_unique<TWinControl>(nullptr);
        Parents[I]->SetBounds(0, 0, 200, 40);
        Parents[I]->SetPixelRatio(I + 1.0);
        Labels[I] = std::make_unique<TNumLab>(nullptr);
        Labels[I]->SetBounds(8, 6, 180, 26);
        Labels[I]->SetParent(Parents[I].get());
        Labels[I]->SetValue(-1234.5678);
        Labels[I]->SetColorLabText(clMaroon);
        Parents[I]->Repaint();
    }
    int Same = 0, Total = 0;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 200; ++X) {
            ++Total;
            Same += Parents[0]->Surface()->Canvas()->Pixels(X, Y) ==
                    Parents[1]->Surface()->Canvas()->Pixels(X, Y);
        }
    EXPECT_GT(Same, Total * 95 / 100);
    EXPECT_GT(MixedBlocksTouching(*Parents[1]->Surface(), clMaroon), 10);
    for (auto& Label : Labels) Label->SetParent(nullptr);
}

TEST(DrawingScale, ControlSurfaceFollowsItsPixelRatio) {
    TWinControl Control(nullptr);
    Control.SetBounds(0, 0, 101, 33);
    const struct {
        double Ratio;
        int Width, Height;
    } Cases[] = {{1.5, 152, 50}, {3.0, 303, 99}, {1.0, 101, 33}};
    for (const auto& C : Cases) {
        Control.SetPixelRatio(C.Ratio);
        EXPECT_EQ(Control.Surface()->Width(), C.Width);
        EXPECT_EQ(Control.Surface()->Height(), C.Height);
        EXPECT_EQ(Control.PixelRatio(), C.Ratio);
    }
    Control.SetBounds(0, 0, 10, 10);
    Control.SetPixelRatio(2.0);
    Control.SetBounds(0, 0, 20, 7);
    EXPECT_EQ(Control.Surface()->Width(), 40);
    EXPECT_EQ(Control.Surface()->Height(), 14);
    EXPECT_THROW(Control.SetPixelRatio(0), EInvalidGraphicOperation);
    EXPECT_EQ(Control.PixelRatio(), 2.0);
}

// The message names the control's own size, not that of its surface at the old ratio.
TEST(DrawingScale, ARefusedPixelRatioNamesTheControlsSize) {
    TWinControl Control(nullptr);
    Control.SetName("Panel1");
    Control.SetBounds(0, 0, 700, 500);
    Control.SetPixelRatio(8);
    for (const double Ratio : {9.0, 0.125, std::nan("")}) {
        try {
            Control.SetPixelRatio(Ratio);
            ADD_FAILURE() << Ratio << " was taken";
        } catch (const EInvalidGraphicOperation& E) {
            EXPECT_EQ(E.Message(), "Cannot give \"Panel1\" of 700 x 500 pixels the pixel ratio " +
                                       ScaleText(Ratio) + ": the ratio must lie from 0.25 to 8");
        }
        EXPECT_EQ(Control.PixelRatio(), 8);
        EXPECT_EQ(Control.Surface()->Width(), 5600);
    }
}

}  // namespace
