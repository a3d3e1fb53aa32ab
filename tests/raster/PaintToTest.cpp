// Any control paints onto any canvas: the plot's whole shapes reach a vector device, a bitmap
// of another size gets the plot over its own size, and a windowed control with its windowless
// children paints what its own repaint shows, without touching its surface.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/SamplePlot.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/plot3d/RecordingDevice.h"

using namespace qtz;

namespace {

bool SamePixels(const TBitmap& A, const TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), A.Width() * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

std::unique_ptr<TBitmap> CopyOf(const TBitmap& Source) {
    auto Copy = std::make_unique<TBitmap>();
    Copy->SetSize(Source.Width(), Source.Height());
    for (int Y = 0; Y < Source.Height(); ++Y)
        std::memcpy(Copy->ScanLine(Y), Source.ScanLine(Y), Source.Width() * sizeof(uint32_t));
    return Copy;
}

class PaintToPlot : public testing::Test {
protected:
    PaintToPlot() {
        ApplySampleSettings(Plot);
        FillSampleSurface(Plot);
        Plot.Paint();
    }
    TPlot3D Plot{nullptr};
};

TEST_F(PaintToPlot, AVectorDeviceGetsEachCellAsOneOutlinedShape) {
    const auto Before = CopyOf(*Plot.Surface());
    TRecordingDevice Device(Rect(0, 0, Plot.Width(), Plot.Height()));
    TCanvas Canvas(&Device);
    Plot.PaintTo(&Canvas);
    int Cells = 0;
    for (const TRecordedOp& Op : Device.FilledPolygons())
        Cells += Op.Points.size() == 4 && Op.Outlined && Op.Outline == Plot.ColorMesh();
    const int N = SampleGridSize - 1;
    EXPECT_EQ(Cells, N * N);
    EXPECT_TRUE(Device.Of(TRecordedOp::Bitmap).empty());  // drawn, not presented
    EXPECT_FALSE(Device.Of(TRecordedOp::Label).empty());
    EXPECT_TRUE(SamePixels(*Before, *Plot.Surface()));
}

TEST_F(PaintToPlot, ABitmapOfTheControlsSizeGetsThePaintedPicture) {
    TBitmap Target;
    Target.SetSize(Plot.Width(), Plot.Height());
    Plot.PaintTo(Target.Canvas());
    EXPECT_TRUE(SamePixels(Target, *Plot.Surface()));
}

// The background and the frame follow the canvas, larger here than the control.
TEST_F(PaintToPlot, ALargerCanvasIsFilledAndFramedToItsOwnSize) {
    Plot.SetFrameStyle(fsSimple);
    Plot.SetColorFrame(clRed);
    TBitmap Target;
    Target.SetSize(Plot.Width() + 80, Plot.Height() + 40);
    Plot.PaintTo(Target.Canvas());
    const TCanvas* C = Target.Canvas();
    EXPECT_EQ(C->Pixels(Target.Width() - 1, 10), clRed);
    EXPECT_EQ(C->Pixels(10, Target.Height() - 1), clRed);
    EXPECT_EQ(C->Pixels(Target.Width() - 20, Target.Height() - 20), Plot.ColorBakGnd());
}

TEST(PaintToControls, AWindowedControlPaintsItselfAndItsChildrenAsItsRepaintDoes) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 220, 50);
    Parent.SetColor(clMoneyGreen);
    TNumLab Lab(nullptr);
    Lab.SetBounds(12, 9, 180, 26);
    Lab.SetParent(&Parent);
    Lab.SetValue(3.25);
    Lab.SetLeftText("Speed");
    Parent.Repaint();
    const auto Painted = CopyOf(*Parent.Surface());

    // Off to the side on a larger bitmap, through an origin and a clip.
    TBitmap Target;
    Target.SetSize(300, 100);
    TCanvas Canvas(Target.Device());
    Canvas.SetOrigin(Point(40, 30));
    Canvas.SetClipRect(Rect(40, 30, 260, 80));
    Parent.Surface()->Canvas()->Brush()->SetColor(clBlack);
    Parent.Surface()->Canvas()->FillRect(Rect(0, 0, 220, 50));
    Parent.PaintTo(&Canvas);
    for (int Y = 0; Y < 50; ++Y)
        for (int X = 0; X < 220; ++X)
            ASSERT_EQ(Target.Canvas()->Pixels(X + 40, Y + 30), Painted->Canvas()->Pixels(X, Y))
                << X << "," << Y;
    EXPECT_EQ(Target.Canvas()->Pixels(39, 29), clWhite);
    EXPECT_EQ(Parent.Surface()->Canvas()->Pixels(5, 5), clBlack);  // the surface untouched
    Lab.SetParent(nullptr);
}

}  // namespace
