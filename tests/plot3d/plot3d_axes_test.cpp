// DrawScale: tick values and labels, tick marks and label places by view angle, and the label
// event.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/plot3d/RecordingDevice.h"

using namespace qtz;

namespace {

using Labels = std::vector<std::string>;

// Draws one axis from (100, 400) to (500, 400) into a recording device.
struct Scale : ::testing::Test {
    // Settings changed on this plot carry over from one case to the next within a test, so each
    // case sets the values it depends on.
    TPlot3D Plot{nullptr};
    TRecordingDevice Device;
    // The canvas holds the address of Device, so Device must be declared first: members are built
    // in this order and destroyed in reverse, and the canvas goes before the device it draws on.
    TCanvas Canvas{&Device};
    void SetUp() override { Plot.SuppressPaint(true); }
    // The axis is 400 pixels long, so a range that gets four steps has its ticks at x = 100, 200,
    // 300, 400 and 500, which the tests write as 100 + 100 * k.
    void Draw(TP3ScaleKind Kind, double Low, double High) {
        Plot.DrawScale(&Canvas, Kind, 100, 400, 500, 400, Low, High);
    }
    Labels Texts() const {
        Labels Result;
        for (const TRecordedOp& Op : Device.Of(TRecordedOp::Label)) Result.push_back(Op.Text);
        return Result;
    }
    // Takes every recorded line for a tick mark. The counts hold because DrawScale records no line
    // for the axis itself.
    std::vector<TRecordedOp> Ticks() const { return Device.Of(TRecordedOp::Line); }
};

}  // namespace

TEST(Plot3DAxes, SampleRangesGiveRoundLabels) {
    TPlot3D Plot(nullptr);
    ApplySampleSettings(Plot);
    // Indexed by the axis kind the handler receives, so skX, skY and skZ have to be 0, 1 and 2 in
    // some order.
    Labels Seen[3];
    Plot.OnBeforeDrawScaleLabel = [&](TObject* Sender, TCanvas*&, TP3ScaleKind Kind,
                                      std::string& Text, int, int) {
        EXPECT_EQ(Sender, &Plot);
        Seen[Kind].push_back(Text);
    };
    // The labels are collected during this one call. A second paint would append each axis's
    // labels again and the lists would no longer match.
    Plot.Paint();
    EXPECT_EQ(Seen[skX], (Labels{"-1.0", "-0.5", "0.0", "0.5", "1.0"}));
    EXPECT_EQ(Seen[skY], (Labels{"0", "20", "40", "60", "80", "100", "120"}));
    EXPECT_EQ(Seen[skZ], (Labels{"-5.00", "0.00", "5.00", "10.00", "15.00"}));
}

TEST_F(Scale, TickValuesAndTextsForTypicalRanges) {
    const struct {
        const char* Name;
        // The cases fit a step of 1, 2 or 5 times a power of ten that lies strictly below the
        // range divided by MinTick: 2 / 3 = 0.67 gives 0.5, 10 / 2 = 5 gives 2, not 5, and 0.4 / 2
        // = 0.2 gives 0.1. DecPlace -2 shows two decimals for -1..1 but turns to exponent form for
        // 0..2e6, while DecPlace 0 writes 200000 in full.
        int DecPlace, MinTick;
        double Low, High;
        // Without decimals the ticks -0.2 and -0.1 round to "-0" and keep their sign, but the
        // middle tick must read "0" even if stepping to it leaves a tiny remainder. In exponent
        // form positive values start with a space where the minus would stand, and zero has
        // neither space nor exponent.
        Labels Expected;
    } Cases[] = {
        {"automatic decimals", -2, 3, -1, 1, {"-1.00", "-0.50", "0.00", "0.50", "1.00"}},
        {"raw spacing of exactly 5", 0, 2, 0, 10, {"0", "2", "4", "6", "8", "10"}},
        {"reversed range", 1, 3, 1, -1, {"1.0", "0.5", "0.0", "-0.5", "-1.0"}},
        {"zero tick off by rounding", 0, 2, -0.2, 0.2, {"-0", "-0", "0", "0", "0"}},
        {"zero tick with decimals", 1, 2, -0.2, 0.2, {"-0.2", "-0.1", "0.0", "0.1", "0.2"}},
        {"exponent form",
         -2,
         3,
         0,
         2e6,
         {"0.0", " 5.0E+0005", " 1.0E+0006", " 1.5E+0006", " 2.0E+0006"}},
        {"wide range with no decimals",
         0,
         2,
         -2e5,
         2e5,
         {"-200000", "-100000", "0", "100000", "200000"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The device keeps adding to its list, so without this a case would also see the labels of
        // the cases before it.
        Device.Ops.clear();
        Plot.SetDecPlaceX(C.DecPlace);
        Plot.SetMinTickX(C.MinTick);
        Draw(skX, C.Low, C.High);
        EXPECT_EQ(Texts(), C.Expected);
    }
}

TEST_F(Scale, LongLabelsAreCutTo14Characters) {
    Plot.SetDecPlaceY(12);
    Plot.SetMinTickY(2);
    Draw(skY, 12345, 12346);
    // Stops the test here if nothing was drawn, because front() on an empty vector is undefined.
    ASSERT_FALSE(Texts().empty());
    // With 12 decimals the value would take 18 characters. Five digits, the point and eight
    // decimals make up the 14 that stay.
    EXPECT_EQ(Texts().front(), "12345.00000000");
}

TEST_F(Scale, ReversedRangeIsPlacedFromItsLowEnd) {
    Plot.SetDecPlaceX(1);
    // Low is the first end given, not the smaller value: 1 belongs at x = 100 and -1 at x = 500.
    // Placing ticks by the smaller value would make the first one land at 500.
    Draw(skX, 1, -1);
    const auto Lines = Ticks();
    ASSERT_EQ(Lines.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Lines[k].Points[0], Point(100 + 100 * k, 400));
}

TEST_F(Scale, TicksAndLabelsFollowTheViewAngle) {
    const struct {
        // The marks point down up to 90 and from above 180 to 270, and up in the other two
        // quadrants. Each bound is tested with the degree after it, since 90, 180 and 270 still
        // belong to the quadrant below.
        double AngleX;
        bool Down;
    } Cases[] = {{60, true},  {90, true},  {91, false}, {180, false},
                 {181, true}, {270, true}, {271, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.AngleX);
        Device.Ops.clear();
        Plot.SetViewAngleX(C.AngleX);
        Draw(skY, -1, 1);
        const int H = Canvas.TextHeight("0");
        const auto Lines = Ticks();
        const auto Texts = Device.Of(TRecordedOp::Label);
        ASSERT_EQ(Lines.size(), 5u);
        ASSERT_EQ(Texts.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const TPoint At = Point(100 + 100 * k, 400);
            const TPoint End = Point(At.X, C.Down ? 408 : 392);
            EXPECT_EQ(Lines[k].Points[0], At);
            EXPECT_EQ(Lines[k].Points[1], End);
            // A label's point is its top edge. Below the axis it starts at the mark's end, and
            // above the axis it has to start one text height higher so that its bottom meets the
            // mark.
            EXPECT_EQ(Texts[k].Points[0].Y, C.Down ? 408 : 392 - H);
        }
    }
}

TEST_F(Scale, LabelsSitBesideTheTickBySide) {
    // The label is centred on the tick's end, then moved by the sine (X axis) or cosine (Y axis)
    // of ViewAngleZ times half its width, in the direction the view's quadrant gives; an angle
    // on a quadrant's bound belongs to the quadrant below it.
    const struct {
        TP3ScaleKind Kind;
        double AngleX, AngleZ;
        int Direction;
    } Cases[] = {{skX, 60, 15, -1},  {skX, 60, 135, +1}, {skX, 200, 15, +1}, {skX, 200, 300, +1},
                 {skY, 60, 15, +1},  {skY, 60, 200, -1}, {skY, 200, 15, -1}, {skY, 200, 200, +1},
                 {skX, 60, 90, -1},  {skX, 60, 270, +1}, {skX, 60, 271, -1}, {skX, 180, 15, -1},
                 {skX, 181, 15, +1}, {skY, 60, 180, +1}, {skY, 60, 181, -1}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Kind << " " << C.AngleX << "/" << C.AngleZ);
        Device.Ops.clear();
        Plot.SetViewAngleX(C.AngleX);
        Plot.SetViewAngleZ(C.AngleZ);
        Draw(C.Kind, -1, 1);
        const auto Texts = Device.Of(TRecordedOp::Label);
        ASSERT_FALSE(Texts.empty());
        const int w = Canvas.TextWidth(Texts[0].Text) / 2;
        const double a = C.AngleZ / 180 * M_PI;
        // The sign of the sine or cosine is kept, so Direction +1 does not by itself mean to the
        // right: on the X axis at AngleZ 300 the sine is -0.87 and the label moves left.
        const double Trig = C.Kind == skX ? std::sin(a) : std::cos(a);
        // For a label 20 pixels wide at AngleZ 15 on the X axis, w is 10 and 0.259 * 10 rounds to
        // 3. With Direction -1 the label starts at 100 - 10 - 3 = 87.
        const int Shift = C.Direction * static_cast<int>(std::nearbyint(Trig * w));
        EXPECT_EQ(Texts[0].Points[0].X, 100 - w + Shift);
    }
}

TEST_F(Scale, ZAxisTicksPointRightWithCentredLabels) {
    Plot.SetColorZCoords(clFuchsia);
    // The axis runs upwards from y = 300 to y = 100, so its five ticks are 50 pixels apart and the
    // second one is at y = 250.
    Plot.DrawScale(&Canvas, skZ, 400, 300, 400, 100, -1, 1);
    const int H = Canvas.TextHeight("0");
    const auto Lines = Ticks();
    const auto Texts = Device.Of(TRecordedOp::Label);
    ASSERT_EQ(Lines.size(), 5u);
    EXPECT_EQ(Lines[0].Points[0], Point(400, 300));
    EXPECT_EQ(Lines[0].Points[1], Point(408, 300));
    EXPECT_EQ(Lines[4].Points[0], Point(400, 100));
    EXPECT_EQ(Lines[0].Color, clFuchsia);
    // The label starts 3 pixels to the right of the mark's end at 408 and is centred on the tick's
    // height.
    EXPECT_EQ(Texts[1].Points[0], Point(411, 250 - H / 2));
    EXPECT_EQ(Texts[1].Color, clFuchsia);
    EXPECT_EQ(Canvas.Brush()->Style(), bsClear);
    EXPECT_EQ(Canvas.Font()->Size(), 8);
}

TEST_F(Scale, EmptiedLabelKeepsItsTickMark) {
    Plot.OnBeforeDrawScaleLabel = [](TObject*, TCanvas*&, TP3ScaleKind, std::string& Text, int,
                                     int) { Text.clear(); };
    Draw(skX, -1, 1);
    EXPECT_EQ(Ticks().size(), 5u);
    for (const std::string& Text : Texts()) EXPECT_EQ(Text, "");
}

TEST_F(Scale, LabelHandlerSeesTheTickPointAndMayRewriteTheText) {
    std::vector<TPoint> Points;
    Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*&, TP3ScaleKind Kind, std::string& Text,
                                      int ChartX, int ChartY) {
        EXPECT_EQ(Kind, skY);
        Points.push_back(Point(ChartX, ChartY));
        Text = "<" + Text + ">";
    };
    Plot.SetDecPlaceY(0);
    Draw(skY, 0, 4);
    EXPECT_EQ(Texts(), (Labels{"<0>", "<1>", "<2>", "<3>", "<4>"}));
    // The handler gets the tick's place on the axis line, not the end of its mark or the corner of
    // its label.
    EXPECT_EQ(Points[1], Point(200, 400));
}

TEST_F(Scale, LabelHandlerMayMoveTheRestOfTheAxisToAnotherCanvas) {
    TRecordingDevice OtherDevice;
    TCanvas Other(&OtherDevice);
    int Count = 0;
    Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*& C, TP3ScaleKind, std::string&, int, int) {
        // The canvas pointer is passed by reference and the third mark is already drawn when the
        // handler runs. So the third label is the first thing to reach Other, which gives 3 marks
        // and 2 labels here against 2 marks and 3 labels there.
        if (++Count == 3) C = &Other;
    };
    Draw(skX, -1, 1);
    EXPECT_EQ(Ticks().size(), 3u);
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(OtherDevice.Of(TRecordedOp::Line).size(), 2u);
    EXPECT_EQ(OtherDevice.Of(TRecordedOp::Label).size(), 3u);
}

TEST_F(Scale, HugeAndTinyRangesEndWithoutOverflow) {
    const struct {
        // The first range is 2e308 wide, which overflows a double to infinity. The second has no
        // double between its ends, so adding a step may not change the value. The last two lie
        // among the subnormal numbers, where a division can fall to zero.
        double Low, High;
    } Cases[] = {
        {-1e308, 1e308}, {1e300, std::nextafter(1e300, 2e300)}, {0, 1e-320}, {-5e-324, 5e-324}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Low << " " << C.High);
        Device.Ops.clear();
        Plot.SetDecPlaceX(-2);
        Draw(skX, C.Low, C.High);
        EXPECT_GE(Ticks().size(), 1u);
        EXPECT_LE(Ticks().size(), 20u);  // a step below the resolution piles ticks up
    }
}

TEST_F(Scale, TicksOfAnAxisAcrossThe32BitPlaneKeepTheirPlaces) {
    std::vector<TPoint> Places;
    Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*&, TP3ScaleKind, std::string&, int X,
                                      int Y) { Places.push_back(Point(X, Y)); };
    // The length of 4294967295 does not fit in 32 bits. The distance from the start is rounded,
    // not the final place: half of it, 2147483647.5, becomes 2147483648, which gives x = -1 and y
    // = 0, although both exact places are -0.5.
    Plot.DrawScale(&Canvas, skZ, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, -1, 1);
    // t = 0, 1/4, 1/2, 3/4, 1 of a segment 2^32 - 1 pixels long each way; halves to even.
    EXPECT_EQ(Places, (std::vector<TPoint>{
                          Point(INT32_MAX, INT32_MIN), Point(1073741823, -1073741824), Point(-1, 0),
                          Point(-1073741824, 1073741823), Point(INT32_MIN, INT32_MAX)}));
}

TEST_F(Scale, RangeWiderThanTheLargestDoubleSpreadsItsTicksEvenly) {
    Plot.SetDecPlaceX(-1);
    // High - Low is infinite here, so shares of the axis cannot come from that plain difference.
    // Steps of 5e307 still have to give five ticks 100 pixels apart.
    Draw(skX, -1e308, 1e308);
    const auto Lines = Ticks();
    ASSERT_EQ(Lines.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Lines[k].Points[0], Point(100 + 100 * k, 400)) << k;
    EXPECT_EQ(Texts(), (Labels{"-1.0E+0308", "-5.0E+0307", "0.0", " 5.0E+0307", " 1.0E+0308"}));
}

TEST_F(Scale, RemovedCanvasEndsTheAxis) {
    Plot.OnBeforeDrawScaleLabel = [](TObject*, TCanvas*& C, TP3ScaleKind, std::string&, int, int) {
        C = nullptr;
    };
    Draw(skX, -1, 1);
    // The first mark is drawn before the handler takes the canvas away. Its label and all later
    // ticks are dropped.
    EXPECT_EQ(Ticks().size(), 1u);
    EXPECT_TRUE(Texts().empty());
}
