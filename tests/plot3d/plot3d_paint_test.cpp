// The paint cycle: background, design mode, frame and the single copy to the control's surface.
#include <gtest/gtest.h>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// Counts the host notifications of a changed surface.
struct CountingPeer : TControlPeer {
    int SurfaceChanges = 0;
    TRect LastRect;
    void SurfaceChanged(const TRect& Rect) override {
        ++SurfaceChanges;
        LastRect = Rect;
    }
};

struct SamplePlot : ::testing::Test {
    // Declared before Plot and so destroyed after it; TearDown also detaches it before either
    // goes.
    CountingPeer Peer;
    TPlot3D Plot{nullptr};
    void SetUp() override {
        ApplySampleSettings(Plot);
        FillSampleSurface(Plot);
        // The peer is attached last, so paints caused by the settings and the data are not counted
        // and a test starts with SurfaceChanges at 0.
        Plot.SetPeer(&Peer);
    }
    void TearDown() override { Plot.SetPeer(nullptr); }
    // Reads the control's own surface, not the offscreen bitmap, so it sees only what has been
    // copied over.
    TColor At(int X, int Y) const { return Plot.Canvas()->Pixels(X, Y); }
};

// The sum of the squared channel differences, without a root: black to white gives 3 x 255 x 255 =
// 195075.
int Distance(TColor A, TColor B) {
    int Sum = 0;
    for (int Shift : {0, 8, 16}) {
        const int D = ((A >> Shift) & 0xFF) - ((B >> Shift) & 0xFF);
        Sum += D * D;
    }
    return Sum;
}

// The pixel of the text box at (10, 10) that stands out most from the background: a pixel of
// the text, however its edges are smoothed.
TColor StrongestTextPixel(const TPlot3D& Plot) {
    // System colours such as clBtnFace hold an index instead of channels, so they are resolved
    // before any distance is taken.
    const TColor Background = ColorToRGB(Plot.ColorBakGnd());
    // Starting from the background, at distance 0, means that a box without text returns the
    // background itself.
    TColor Strongest = Background;
    for (int Y = 10; Y < 30; ++Y)
        for (int X = 10; X < 60; ++X) {
            const TColor Pixel = Plot.Canvas()->Pixels(X, Y);
            if (Distance(Pixel, Background) > Distance(Strongest, Background)) Strongest = Pixel;
        }
    return Strongest;
}

}  // namespace

TEST_F(SamplePlot, PaintCopiesTheFinishedBitmapOnceAndTellsTheHost) {
    Plot.Paint();
    EXPECT_EQ(Peer.SurfaceChanges, 1);
    EXPECT_EQ(Peer.LastRect, Rect(0, 0, 701, 605));
    EXPECT_EQ(Plot.OffscreenBitmap()->Width(), 701);
    EXPECT_EQ(Plot.OffscreenBitmap()->Height(), 605);
    for (const TPoint P : {Point(350, 300), Point(20, 20), Point(600, 500)})
        EXPECT_EQ(At(P.X, P.Y), Plot.OffscreenBitmap()->Canvas()->Pixels(P.X, P.Y));
    EXPECT_EQ(At(20, 20), clNavy);
}

TEST_F(SamplePlot, BitmapFollowsTheControlSize) {
    Plot.SetBounds(0, 0, 300, 200);
    Plot.Paint();
    EXPECT_EQ(Plot.OffscreenBitmap()->Width(), 300);
    EXPECT_EQ(Plot.OffscreenBitmap()->Height(), 200);
    EXPECT_EQ(At(299, 199), clWhite);  // the lowered frame's bottom-right corner
}

TEST_F(SamplePlot, LoweredFrameShowsItsTwoRingsInTheSchemeColours) {
    Plot.Paint();
    // The outer ring is grey above and left, white below and right; the inner one is black and
    // silver. The corners (700, 0) and (0, 604) show that the top edge owns the upper right corner
    // and the bottom edge the lower left one.
    const struct {
        int X, Y;
        TColor Colour;
    } Probes[] = {{0, 0, clGray},      {700, 0, clGray},     {0, 604, clWhite},
                  {700, 604, clWhite}, {1, 1, clBlack},      {699, 1, clBlack},
                  {1, 603, clSilver},  {699, 603, clSilver}, {700, 1, clWhite}};
    for (const auto& P : Probes) EXPECT_EQ(At(P.X, P.Y), P.Colour) << P.X << ", " << P.Y;
}

TEST_F(SamplePlot, SimpleFrameUsesColorFrameAndNoFrameLeavesTheEdge) {
    Plot.SetColorFrame(clRed);
    // No Paint call is needed here, as the setter repaints by itself.
    Plot.SetFrameStyle(fsSimple);
    EXPECT_EQ(At(0, 0), clRed);
    EXPECT_EQ(At(700, 604), clRed);
    // The simple frame is one pixel wide, so the background begins at (1, 1).
    EXPECT_EQ(At(1, 1), clNavy);
    Plot.SetFrameStyle(fsNone);
    EXPECT_EQ(At(0, 0), clNavy);
    EXPECT_EQ(At(700, 604), clNavy);
    Plot.SetFrameStyle(fsRaised);
    EXPECT_EQ(At(0, 0), clWhite);  // ColorFrame plays no part in the bevels
}

TEST_F(SamplePlot, SuppressedOrInvisiblePlotLeavesTheScreenAlone) {
    Plot.Paint();
    // A marker on the surface alone: any copy from the offscreen bitmap would wipe it out.
    Plot.Canvas()->SetPixels(350, 300, clAqua);
    const int Before = Peer.SurfaceChanges;
    Plot.SuppressPaint(true);
    Plot.Paint();
    Plot.SuppressPaint(false);
    const int AfterUnsuppressed = Peer.SurfaceChanges;
    EXPECT_EQ(AfterUnsuppressed, Before + 1);  // only the release paints
    // The paint on release has covered the marker, so it is set again for the invisible case.
    Plot.Canvas()->SetPixels(350, 300, clAqua);
    Plot.SetVisible(false);
    int Renders = 0;
    Plot.OnDataRendered = [&](TObject*, TCanvas*&) { ++Renders; };
    Plot.Paint();
    // A setter that would otherwise repaint must stay quiet as well while the plot is invisible.
    Plot.SetColorMesh(clRed);
    EXPECT_EQ(Renders, 0);
    EXPECT_EQ(At(350, 300), clAqua);
    EXPECT_EQ(Peer.SurfaceChanges, AfterUnsuppressed);
}

TEST_F(SamplePlot, DesignModeDrawsOnlyTheNameAndTheFrame) {
    int Renders = 0;
    Plot.OnDataRendered = [&](TObject*, TCanvas*&) { ++Renders; };
    Plot.SetDesigning(true);
    Plot.Paint();
    EXPECT_EQ(Renders, 0);
    EXPECT_EQ(At(350, 300), clNavy);  // no chart where the surface would be
    EXPECT_EQ(At(0, 0), clGray);
    // Smoothed glyph edges may keep even the strongest pixel from pure white; 3000 allows about 31
    // in each channel.
    EXPECT_LT(Distance(StrongestTextPixel(Plot), clWhite), 3000);
}

TEST(Plot3DPaint, DesignModeTextContrastsWithTheBackground) {
    const struct {
        // Silver, 192 in each channel, takes black text and grey, 128 in each, takes white, so the
        // choice turns somewhere between them.
        TColor Background, Text;
    } Cases[] = {{clWhite, clBlack}, {clSilver, clBlack}, {clYellow, clBlack}, {clGray, clWhite},
                 {clNavy, clWhite},  {clBlack, clWhite},  {clBtnFace, clWhite}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Background);
        TPlot3D Plot(nullptr);
        Plot.SetDesigning(true);
        Plot.SetColorBakGnd(C.Background);
        const TColor Other = C.Text == clBlack ? clWhite : clBlack;
        const TColor Text = StrongestTextPixel(Plot);
        // Only the nearer of the two text colours is asked for, because smoothing may blend the
        // text with the background.
        EXPECT_LT(Distance(Text, C.Text), Distance(Text, Other));
        EXPECT_NE(Text, ColorToRGB(C.Background));  // the text is there
    }
}

TEST(Plot3DPaint, EmptyControlPaintsWithoutDrawing) {
    TPlot3D Plot(nullptr);
    Plot.DataGrid()->Resize(3, 3);
    int Renders = 0;
    Plot.OnDataRendered = [&](TObject*, TCanvas*&) { ++Renders; };
    // Both sides zero, then each one alone, since a control with one side left still has no
    // pixels.
    for (const TRect Size : {Rect(0, 0, 0, 0), Rect(0, 0, 0, 300), Rect(0, 0, 400, 0)}) {
        Plot.SetBounds(Size.Left, Size.Top, Size.Right, Size.Bottom);
        Plot.Paint();
    }
    // The event still comes for each empty size, three in all, so a host waiting for it is not
    // left out.
    EXPECT_EQ(Renders, 3);
    // The bitmap takes the last size, 400 x 0, as it is: the width is kept although there are no
    // rows.
    EXPECT_EQ(Plot.OffscreenBitmap()->Width(), 400);
    EXPECT_EQ(Plot.OffscreenBitmap()->Height(), 0);
}
