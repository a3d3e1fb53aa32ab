// Construction, the setter rules of the published properties, SuppressPaint, Reset and the
// link to the data grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// These two feed the setters values with no place on an axis; Inf also serves as the upward
// direction for std::nextafter.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Counts the renders that reach the end of RenderChart.
struct CountingPlot : ::testing::Test {
    // googletest builds a new fixture for each TEST_F, so every such test starts from the
    // constructor's defaults, and many expected values below rest on those defaults.
    TPlot3D Plot{nullptr};
    int Renders = 0;
    void SetUp() override {
        // Hooked up only after the plot is constructed, so the count covers renders from SetUp
        // onwards. The handler captures this, which is fine because plot and counter live in the
        // same fixture.
        Plot.OnDataRendered = [this](TObject*, TCanvas*&) { ++Renders; };
    }
    // Whether Change repaints exactly once.
    bool RepaintsOnce(const std::function<void()>& Change) {
        // Comparing against the count from just before Change lets one test use the helper many
        // times. The count is read directly after Change returns, so a repaint must happen inside
        // the setter call to be seen.
        const int Before = Renders;
        Change();
        return Renders == Before + 1;
    }
    // This proves only that no render finished. It says nothing about whether a value was stored,
    // so tests that care check the getter as well.
    bool LeavesUnpainted(const std::function<void()>& Change) {
        const int Before = Renders;
        Change();
        return Renders == Before;
    }
};

}  // namespace

TEST(Plot3DConstruction, DefaultsOfEveryField) {
    TPlot3D Plot(nullptr);
    EXPECT_EQ(Plot.Width(), 650);
    EXPECT_EQ(Plot.Height(), 500);
    // The centre starts at half the size: 650 / 2 = 325 and 500 / 2 = 250.
    EXPECT_EQ(Plot.CentX(), 325);
    EXPECT_EQ(Plot.CentY(), 250);
    EXPECT_TRUE(Plot.ControlStyle().Contains(csOpaque));
    EXPECT_FALSE(Plot.PaintSuppressed());
    EXPECT_EQ(Plot.ColorFrame(), clBlack);
    EXPECT_EQ(Plot.MouseAction(), maRotate);
    EXPECT_EQ(Plot.RangeXLow(), -1);
    EXPECT_EQ(Plot.RangeXHigh(), 1);
    EXPECT_EQ(Plot.RangeYLow(), -1);
    EXPECT_EQ(Plot.RangeYHigh(), 1);
    EXPECT_EQ(Plot.RangeZLow(), -1);
    EXPECT_EQ(Plot.RangeZHigh(), 1);
    EXPECT_EQ(Plot.ColorXCoords(), clRed);
    EXPECT_EQ(Plot.ColorYCoords(), clBlue);
    EXPECT_EQ(Plot.ColorZCoords(), clBlack);
    EXPECT_EQ(Plot.ColorCubeFrame(), 0x404040);
    EXPECT_EQ(Plot.ColorCubeHidLin(), 0xB0B0B0);
    EXPECT_EQ(Plot.ColorCubeFaceHigh(), 0xFEEEEE);
    EXPECT_EQ(Plot.ColorCubeFaceLow(), 0xC0C0C0);
    EXPECT_EQ(Plot.DecPlaceX(), 1);
    EXPECT_EQ(Plot.DecPlaceY(), 1);
    EXPECT_EQ(Plot.DecPlaceZ(), 2);
    EXPECT_EQ(Plot.BoundBoxStyle(), bbFaces);
    EXPECT_EQ(Plot.ColorBakGnd(), clWhite);
    EXPECT_EQ(Plot.MeshKind(), mkMesh);
    EXPECT_EQ(Plot.ColorMesh(), clBlack);
    EXPECT_EQ(Plot.ColorHigh(), clYellow);
    EXPECT_EQ(Plot.ColorMid(), clBlue);
    EXPECT_EQ(Plot.ColorLow(), clBlack);
    EXPECT_EQ(Plot.ColorScaleLow(), 0);
    EXPECT_EQ(Plot.ColorScaleHigh(), 100);
    EXPECT_EQ(Plot.ColorCodingMode(), ccmTwoColors);
    // The scheme reads csSystem, yet these are plain black, gray and white rather than the button
    // colours that SetColorScheme(csSystem) installs. ColorSchemeSetsTheSchemeColours below shows
    // the difference.
    EXPECT_EQ(Plot.SchemeColorDark(), clBlack);
    EXPECT_EQ(Plot.SchemeColorShadow(), clGray);
    EXPECT_EQ(Plot.SchemeColorLight(), clWhite);
    EXPECT_EQ(Plot.ColorScheme(), csSystem);
    EXPECT_EQ(Plot.FrameStyle(), fsLowered);
    EXPECT_EQ(Plot.ViewAngleX(), 60);
    EXPECT_EQ(Plot.ViewAngleZ(), 15);
    for (TP3ScaleKind Axis : {skX, skY, skZ}) {
        EXPECT_EQ(Plot.AngleLimitLow(Axis), 0);
        EXPECT_EQ(Plot.AngleLimitHigh(Axis), 360);
    }
    EXPECT_TRUE(Plot.VisibleXCoords());
    EXPECT_TRUE(Plot.VisibleYCoords());
    EXPECT_TRUE(Plot.VisibleZCoords());
    EXPECT_EQ(Plot.Magnification(), 1);
    EXPECT_EQ(Plot.DragStartMagnif(), 0);
    EXPECT_TRUE(Plot.MeshVisible());
    EXPECT_EQ(Plot.MinTickX(), 3);
    EXPECT_EQ(Plot.MinTickY(), 3);
    EXPECT_EQ(Plot.MinTickZ(), 3);
    // Z values map linearly onto -150..150. For the default range -1..1 the scale is 300 / 2 = 150
    // and the offset is -150 - (-1 * 150) = 0.
    EXPECT_EQ(Plot.ZNormScale(), 150);
    EXPECT_EQ(Plot.ZNormOffset(), 0);
    EXPECT_FALSE(Plot.ColorCodeAvg());
    EXPECT_EQ(Plot.ScaleFactX(), 1);
    EXPECT_EQ(Plot.ScaleFactY(), 1);
    EXPECT_EQ(Plot.ScaleFactZ(), 1);
    EXPECT_EQ(Plot.DragStartX(), 0);
    EXPECT_EQ(Plot.DragStartCentX(), 0);
    EXPECT_EQ(Plot.DragStartAngleX(), 0);
    // An unset handler converts to false, so a single assertion covers the five events.
    EXPECT_FALSE(Plot.OnDataRendered || Plot.OnMouseAction || Plot.OnBeforeRenderPolygon ||
                 Plot.OnBeforeDrawScaleLabel || Plot.OnMouseMoveOverPlot);
    // A new plot holds one cell rather than an empty grid, and its bitmap and matrices exist
    // before anything has been rendered.
    EXPECT_EQ(Plot.DataGrid()->NrOfColumns(), 1);
    EXPECT_EQ(Plot.DataGrid()->NrOfRows(), 1);
    EXPECT_NE(Plot.OffscreenBitmap(), nullptr);
    EXPECT_NE(Plot.VertexScreenX(), nullptr);
    EXPECT_NE(Plot.VertexScreenY(), nullptr);
    EXPECT_NE(Plot.CellDrawOrder(), nullptr);
}

TEST(Plot3DConstruction, CubeCornersFollowTheBitsOfTheirIndex) {
    TPlot3D Plot(nullptr);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Bit 4 of the index picks the X side, bit 2 the Y side and bit 1 the Z side. Corner 5 is
        // binary 101 and so lies at (150, -150, 150).
        EXPECT_EQ(Plot.CubeCorner(k).X, (k & 4) ? 150 : -150);
        EXPECT_EQ(Plot.CubeCorner(k).Y, (k & 2) ? 150 : -150);
        EXPECT_EQ(Plot.CubeCorner(k).Z, (k & 1) ? 150 : -150);
    }
}

TEST(Plot3DConstruction, OwnedByAComponentIsFreedWithIt) {
    auto Owner = std::make_unique<TComponent>(nullptr);
    // The owner deletes the plot, so a delete here would free it twice. The pointer dangles once
    // Owner is reset and must not be used after that.
    auto* Plot = new TPlot3D(Owner.get());
    EXPECT_EQ(Plot->Owner(), Owner.get());
    Owner.reset();  // leak checking proves the plot and its matrices are gone
}

// --- setters: clamps and equality no-ops ---

TEST_F(CountingPlot, ClampingSettersStoreTheBound) {
    // Wrapping setter and getter in std::function lets one loop drive different properties: Value
    // goes in, Stored must come out.
    struct Case {
        const char* Name;
        std::function<void(int)> Set;
        std::function<int()> Get;
        int Value, Stored;
    };
    // The bounds shown are 2..20 for tick counts, -2..12 for decimal places, and minus one to plus
    // two times the plot size for the centre, so -650..1300 across and -500..1000 down. All cases
    // share one plot, so a "high" case starts from what the "low" case before it stored.
    const Case Cases[] = {
        {"MinTickX low", [&](int v) { Plot.SetMinTickX(v); }, [&] { return Plot.MinTickX(); }, 1,
         2},
        {"MinTickX high", [&](int v) { Plot.SetMinTickX(v); }, [&] { return Plot.MinTickX(); }, 25,
         20},
        {"MinTickY high", [&](int v) { Plot.SetMinTickY(v); }, [&] { return Plot.MinTickY(); }, 25,
         20},
        {"MinTickZ low", [&](int v) { Plot.SetMinTickZ(v); }, [&] { return Plot.MinTickZ(); }, -7,
         2},
        {"DecPlaceX low", [&](int v) { Plot.SetDecPlaceX(v); }, [&] { return Plot.DecPlaceX(); },
         -5, -2},
        {"DecPlaceY high", [&](int v) { Plot.SetDecPlaceY(v); }, [&] { return Plot.DecPlaceY(); },
         20, 12},
        {"DecPlaceZ inside", [&](int v) { Plot.SetDecPlaceZ(v); }, [&] { return Plot.DecPlaceZ(); },
         -1, -1},
        {"CentX low", [&](int v) { Plot.SetCentX(v); }, [&] { return Plot.CentX(); }, -1000, -650},
        {"CentX high", [&](int v) { Plot.SetCentX(v); }, [&] { return Plot.CentX(); }, 5000, 1300},
        {"CentY low", [&](int v) { Plot.SetCentY(v); }, [&] { return Plot.CentY(); }, -1000, -500},
        {"CentY high", [&](int v) { Plot.SetCentY(v); }, [&] { return Plot.CentY(); }, 5000, 1000},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_TRUE(RepaintsOnce([&] { C.Set(C.Value); }));
        EXPECT_EQ(C.Get(), C.Stored);
    }
}

TEST_F(CountingPlot, CentreClampFollowsTheCurrentSize) {
    // With a width of 701 the X centre may run from -701 to 2 * 701 = 1402, and with a height of
    // 605 the Y centre may reach 1210. Limits fixed to the initial 650 by 500 would fail here.
    Plot.SetBounds(0, 0, 701, 605);
    Plot.SetCentX(-1000);
    EXPECT_EQ(Plot.CentX(), -701);
    Plot.SetCentX(5000);
    EXPECT_EQ(Plot.CentX(), 1402);
    Plot.SetCentY(5000);
    EXPECT_EQ(Plot.CentY(), 1210);
}

// The setters compare the incoming value with the stored one before clamping. A value out of
// bounds therefore never equals what it was clamped to, and passing it again repaints although
// nothing changes.
TEST_F(CountingPlot, EqualityTestUsesTheRawValue) {
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetMinTickX(3); }));
    Plot.SetMinTickX(25);
    // 25 differs from the stored 20, so it repaints again.
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetMinTickX(25); }));
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetCentX(325); }));
    // 5000 is stored as 1300, so the second 5000 differs from the stored value and repaints.
    Plot.SetCentX(5000);
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetCentX(5000); }));
}

TEST_F(CountingPlot, SettersWithEqualityTestDoNotRepaintForTheValueTheyHold) {
    // Each entry passes the constructor's default, which makes it a no-op on a fresh fixture. A
    // changed default has to be changed here too, or the entry becomes a real change and repaints.
    const std::function<void()> NoOps[] = {
        [&] { Plot.SetBoundBoxStyle(bbFaces); },
        [&] { Plot.SetCentY(250); },
        [&] { Plot.SetColorCodeAvg(false); },
        [&] { Plot.SetColorCodingMode(ccmTwoColors); },
        [&] { Plot.SetColorScheme(csSystem); },
        [&] { Plot.SetFrameStyle(fsLowered); },
        [&] { Plot.SetMeshVisible(true); },
        [&] { Plot.SetMeshKind(mkMesh); },
        [&] { Plot.SetMinTickY(3); },
        [&] { Plot.SetMinTickZ(3); },
        [&] { Plot.SetViewAngleX(60); },
        [&] { Plot.SetViewAngleZ(15); },
    };
    for (const auto& Change : NoOps) EXPECT_TRUE(LeavesUnpainted(Change));
}

TEST_F(CountingPlot, MouseActionIsStoredWithoutARepaint) {
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetMouseAction(maZoom); }));
    EXPECT_EQ(Plot.MouseAction(), maZoom);
}

TEST_F(CountingPlot, SettersWithoutEqualityTestRepaintAlways) {
    // These also pass the defaults, so no stored value changes and the repaint can only come from
    // a setter that does not compare. Adding an equality test to one of them breaks this test.
    const std::function<void()> Repaints[] = {
        [&] { Plot.SetColorFrame(clBlack); },
        [&] { Plot.SetColorBakGnd(clWhite); },
        [&] { Plot.SetColorCubeFrame(0x404040); },
        [&] { Plot.SetColorCubeHidLin(0xB0B0B0); },
        [&] { Plot.SetColorCubeFaceLow(0xC0C0C0); },
        [&] { Plot.SetColorCubeFaceHigh(0xFEEEEE); },
        [&] { Plot.SetColorXCoords(clRed); },
        [&] { Plot.SetColorYCoords(clBlue); },
        [&] { Plot.SetColorZCoords(clBlack); },
        [&] { Plot.SetColorMesh(clBlack); },
        [&] { Plot.SetColorHigh(clYellow); },
        [&] { Plot.SetColorMid(clBlue); },
        [&] { Plot.SetColorLow(clBlack); },
        [&] { Plot.SetDecPlaceX(1); },
        [&] { Plot.SetDecPlaceY(1); },
        [&] { Plot.SetDecPlaceZ(2); },
        [&] { Plot.SetMagnification(1); },
        [&] { Plot.SetScaleFactX(1); },
        [&] { Plot.SetScaleFactY(1); },
        [&] { Plot.SetScaleFactZ(1); },
        [&] { Plot.SetVisibleXCoords(true); },
        [&] { Plot.SetVisibleYCoords(true); },
        [&] { Plot.SetVisibleZCoords(true); },
        [&] { Plot.SetRangeXLow(-1); },
        [&] { Plot.SetRangeYHigh(1); },
    };
    for (const auto& Change : Repaints) EXPECT_TRUE(RepaintsOnce(Change));
}

TEST_F(CountingPlot, MagnificationClampsIntoItsBounds) {
    // The bounds are 0.001 and 100. Infinities are clamped like other large values, unlike in the
    // other real-valued setters; NaN is ignored, as NonFiniteRealsAreIgnored checks.
    const struct {
        double Value, Stored;
    } Cases[] = {{0, 0.001}, {1000, 100}, {2.5, 2.5}, {Inf, 100}, {-Inf, 0.001}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        EXPECT_TRUE(RepaintsOnce([&] { Plot.SetMagnification(C.Value); }));
        EXPECT_EQ(Plot.Magnification(), C.Stored);
    }
}

// --- view angles ---

TEST_F(CountingPlot, ViewAnglesAreNormalisedIntoAFullTurn) {
    // Both ends of the turn are valid results: 360 stays 360 and -360 becomes 360, while 720
    // becomes 0. Other values shift by whole turns, so -450 + 720 = 270 and 450 - 360 = 90.
    const struct {
        double Value, Stored;
    } Cases[] = {{720, 0}, {-90, 270}, {360, 360}, {-360, 360}, {450, 90}, {-450, 270}, {45, 45}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        Plot.SetViewAngleX(1);  // differs from every case
        EXPECT_TRUE(RepaintsOnce([&] { Plot.SetViewAngleX(C.Value); }));
        EXPECT_EQ(Plot.ViewAngleX(), C.Stored);
        // The same preset for Z keeps a result left from the previous pass from being taken for
        // the new one.
        Plot.SetViewAngleZ(1);
        Plot.SetViewAngleZ(C.Value);
        EXPECT_EQ(Plot.ViewAngleZ(), C.Stored);
    }
}

TEST_F(CountingPlot, ViewAngleSetterRecomputesTheRotation) {
    // With Z at 0 only the turn about X remains, so entries (2,3) and (3,2) are minus and plus the
    // sine of 90 degrees. That sine is exactly 1 in doubles, which allows the exact comparison.
    Plot.SetViewAngleX(90);
    Plot.SetViewAngleZ(0);
    EXPECT_EQ(Plot.RotMat(2, 3), -1);
    EXPECT_EQ(Plot.RotMat(3, 2), 1);
}

// --- colour scale and ranges ---

TEST_F(CountingPlot, ColourScaleBoundsNeverCrossEachOther) {
    // The single setters refuse a bound that would meet or pass its partner: the value is dropped
    // without a repaint, not moved as the range setters do. With the low bound at 0, both 0 and -3
    // are refused as the high bound.
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetColorScaleHigh(0); }));
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetColorScaleHigh(-3); }));
    EXPECT_EQ(Plot.ColorScaleHigh(), 100);
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetColorScaleLow(100); }));
    EXPECT_EQ(Plot.ColorScaleLow(), 0);
    // Values that keep low below high are accepted, giving -1..14.
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetColorScaleHigh(14); }));
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetColorScaleLow(-1); }));
    EXPECT_EQ(Plot.ColorScaleHigh(), 14);
    EXPECT_EQ(Plot.ColorScaleLow(), -1);
}

TEST_F(CountingPlot, ColourScaleTakesBothEndsFromAnywhere) {
    // From the default 0..100: wholly above, wholly below, reversed, flat and non-finite.
    const struct {
        // SetColorScale handles both ends together, so 200..300 works although 200 alone would be
        // refused against a high bound of 100. A high end not above the low one becomes low + 1:
        // 5, 2 gives 5..6 and 7, 7 gives 7..8. A NaN end keeps its old value, here the 0 restored
        // before the last case.
        double Low, High, WantLow, WantHigh;
    } Cases[] = {
        {200, 300, 200, 300}, {-50, -40, -50, -40}, {5, 2, 5, 6}, {7, 7, 7, 8}, {NAN, 50, 0, 50},
    };
    for (const auto& C : Cases) {
        Plot.SetColorScaleLow(0);
        Plot.SetColorScaleHigh(100);
        Plot.SetColorScale(C.Low, C.High);
        EXPECT_EQ(Plot.ColorScaleLow(), C.WantLow) << C.Low << ":" << C.High;
        EXPECT_EQ(Plot.ColorScaleHigh(), C.WantHigh) << C.Low << ":" << C.High;
    }
}

// An axis of zero length would make the Z mapping divide by zero, so the bound being set gives way
// by 1: a low bound moves down and a high bound moves up.
TEST_F(CountingPlot, RangeBoundEqualToItsPartnerMovesAwayByOne) {
    Plot.SetRangeZHigh(1);
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetRangeZLow(1); }));
    EXPECT_EQ(Plot.RangeZLow(), 0);
    // For 0..1 the scale is 300 / 1 = 300 and the offset is -150 - 0 * 300 = -150.
    EXPECT_EQ(Plot.ZNormScale(), 300);
    EXPECT_EQ(Plot.ZNormOffset(), -150);
    Plot.SetRangeXHigh(-1);
    EXPECT_EQ(Plot.RangeXHigh(), 0);
    Plot.SetRangeYLow(1);
    EXPECT_EQ(Plot.RangeYLow(), 0);
}

TEST_F(CountingPlot, RangeBoundsMayBeReversed) {
    // The high bound is still 1, so the range runs from 5 down to 1. The scale is 300 / (1 - 5) =
    // -75 and the offset -150 - 5 * -75 = 225, which turns the axis round.
    Plot.SetRangeZLow(5);
    EXPECT_EQ(Plot.RangeZLow(), 5);
    EXPECT_EQ(Plot.ZNormScale(), -75);
    EXPECT_EQ(Plot.ZNormOffset(), -150 + 375);
}

TEST_F(CountingPlot, RangeBoundsStayApartWhereOneUnitIsLostToRounding) {
    // Neighbouring doubles near 1e17 are 16 apart, so subtracting 1 rounds back to 1e17. The
    // bounds stay apart only if the setter then steps to a neighbouring double.
    Plot.SetRangeZHigh(1e17);
    Plot.SetRangeZLow(1e17);
    EXPECT_LT(Plot.RangeZLow(), Plot.RangeZHigh());
    Plot.SetRangeXLow(1e17);
    Plot.SetRangeXHigh(1e17);
    EXPECT_GT(Plot.RangeXHigh(), Plot.RangeXLow());
    // Equal bounds would make this 300 / 0, which is infinite.
    EXPECT_TRUE(std::isfinite(Plot.ZNormScale()));
}

TEST_F(CountingPlot, RangeBoundsAtTheEndOfTheDoubleRangeStayFiniteAndApart) {
    // Below -DBL_MAX and above DBL_MAX lies only infinity, whose axis would never end.
    constexpr double Max = std::numeric_limits<double>::max();
    Plot.SetRangeXHigh(-Max);
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetRangeXLow(-Max); }));
    EXPECT_TRUE(std::isfinite(Plot.RangeXLow()));
    // Only inequality is checked, not order: a low bound at -Max cannot move further down, so it
    // has to end up above its partner.
    EXPECT_NE(Plot.RangeXLow(), Plot.RangeXHigh());
    Plot.SetRangeZLow(Max);
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetRangeZHigh(Max); }));
    EXPECT_TRUE(std::isfinite(Plot.RangeZHigh()));
    EXPECT_NE(Plot.RangeZLow(), Plot.RangeZHigh());
    EXPECT_TRUE(std::isfinite(Plot.ZNormScale()));
}

TEST_F(CountingPlot, RangePairsTakeBothEndsFromAnywhereWithOneRepaint) {
    constexpr double Max = std::numeric_limits<double>::max();
    // From 0..10.
    const struct {
        const char* Name;
        // Starting from 0..10, setting 10..20 one end at a time would find the new low equal to
        // the old high and move it to 9; the pair setter must not. Where both ends are given and
        // equal, the high one moves. A non-finite end keeps its old value, and the single end that
        // was given then gives way on a clash: low 10 against high 10 becomes 9.
        double Low, High, WantLow, WantHigh;
    } Cases[] = {
        {"new low equals old high", 10, 20, 10, 20},
        {"new high equals old low", -5, 0, -5, 0},
        {"wholly below", -30, -20, -30, -20},
        {"reversed", 8, 3, 8, 3},
        {"flat", 7, 7, 7, 8},
        {"flat where 1 is lost", 1e17, 1e17, 1e17, std::nextafter(1e17, Inf)},
        {"flat at the top of the doubles", Max, Max, Max, std::nextafter(Max, 0.0)},
        {"low alone", 4, NaN, 4, 10},
        {"low alone onto the high end", 10, Inf, 9, 10},
        {"high alone onto the low end", -Inf, 0, 0, 1},
    };
    using TSetPair = void (TPlot3D::*)(double, double);
    using TGet = double (TPlot3D::*)() const;
    // Member pointers run the same ten cases over the three axes, so X, Y and Z are held to
    // identical rules.
    const struct {
        const char* Axis;
        TSetPair Set;
        TGet Low, High;
    } Axes[] = {
        {"X", &TPlot3D::SetRangeX, &TPlot3D::RangeXLow, &TPlot3D::RangeXHigh},
        {"Y", &TPlot3D::SetRangeY, &TPlot3D::RangeYLow, &TPlot3D::RangeYHigh},
        {"Z", &TPlot3D::SetRangeZ, &TPlot3D::RangeZLow, &TPlot3D::RangeZHigh},
    };
    for (const auto& A : Axes)
        for (const auto& C : Cases) {
            (Plot.*A.Set)(0, 10);
            // Both ends may change, yet only one repaint is allowed, so the pair setter cannot
            // simply call the two single setters with painting on.
            EXPECT_TRUE(RepaintsOnce([&] { (Plot.*A.Set)(C.Low, C.High); }))
                << A.Axis << ": " << C.Name;
            EXPECT_EQ((Plot.*A.Low)(), C.WantLow) << A.Axis << ": " << C.Name;
            EXPECT_EQ((Plot.*A.High)(), C.WantHigh) << A.Axis << ": " << C.Name;
        }
    // Neither end is usable, so the call does nothing. The 0..1 expected next is what the last
    // case in the table left on the Z axis, so reordering the cases changes these values.
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SetRangeZ(NaN, Inf); }));
    EXPECT_EQ(Plot.RangeZLow(), 0);
    EXPECT_EQ(Plot.RangeZHigh(), 1);
    // The Z mapping follows the pair.
    Plot.SetRangeZ(-5, 15);
    // For -5..15 the scale is 300 / 20 = 15 and the offset -75, so -5 gives -75 - 75 = -150 and 15
    // gives 225 - 75 = 150.
    EXPECT_DOUBLE_EQ(Plot.ScaleZ(-5), -150);
    EXPECT_DOUBLE_EQ(Plot.ScaleZ(15), 150);
}

TEST_F(CountingPlot, ZNormalisationMapsTheRangeOntoTheCube) {
    EXPECT_EQ(Plot.ZNormScale(), 150);
    EXPECT_EQ(Plot.ZNormOffset(), 0);
    Plot.SetRangeZLow(-5);
    Plot.SetRangeZHigh(15);
    EXPECT_DOUBLE_EQ(Plot.ScaleZ(-5), -150);
    EXPECT_DOUBLE_EQ(Plot.ScaleZ(15), 150);
    // Values outside the range are extrapolated, not clamped: 35 * 15 - 75 = 450, well beyond the
    // cube.
    EXPECT_DOUBLE_EQ(Plot.ScaleZ(35), 450);
}

TEST_F(CountingPlot, ZRangeWiderThanTheLargestDoubleStillSpansTheCube) {
    // The width 2e308 overflows a double to infinity, and 300 divided by that would give a scale
    // of 0 and flatten all data. The scale has to be found without forming the plain difference.
    Plot.SetRangeZLow(-1e308);
    Plot.SetRangeZHigh(1e308);
    EXPECT_NEAR(Plot.ScaleZ(-1e308), -150, 1e-9);
    EXPECT_NEAR(Plot.ScaleZ(0), 0, 1e-9);
    EXPECT_NEAR(Plot.ScaleZ(1e308), 150, 1e-9);
}

TEST_F(CountingPlot, ColorSchemeSetsTheSchemeColours) {
    // Leaving csSystem first is necessary: it is the initial scheme, and setting it again would be
    // skipped as a no-op without installing the system colours.
    Plot.SetColorScheme(csBWG);
    EXPECT_EQ(Plot.SchemeColorShadow(), clGray);
    EXPECT_EQ(Plot.SchemeColorLight(), clWhite);
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SetColorScheme(csSystem); }));
    EXPECT_EQ(Plot.SchemeColorShadow(), clBtnShadow);
    EXPECT_EQ(Plot.SchemeColorLight(), clBtnHighlight);
    EXPECT_EQ(Plot.SchemeColorDark(), clBlack);
}

// --- values that are not numbers ---

TEST_F(CountingPlot, NonFiniteRealsAreIgnored) {
    struct Case {
        const char* Name;
        std::function<void(double)> Set;
        std::function<double()> Get;
    };
    const Case Cases[] = {
        {"ViewAngleX", [&](double v) { Plot.SetViewAngleX(v); }, [&] { return Plot.ViewAngleX(); }},
        {"ViewAngleZ", [&](double v) { Plot.SetViewAngleZ(v); }, [&] { return Plot.ViewAngleZ(); }},
        {"RangeXLow", [&](double v) { Plot.SetRangeXLow(v); }, [&] { return Plot.RangeXLow(); }},
        {"RangeYLow", [&](double v) { Plot.SetRangeYLow(v); }, [&] { return Plot.RangeYLow(); }},
        {"RangeZLow", [&](double v) { Plot.SetRangeZLow(v); }, [&] { return Plot.RangeZLow(); }},
        {"RangeXHigh", [&](double v) { Plot.SetRangeXHigh(v); }, [&] { return Plot.RangeXHigh(); }},
        {"RangeYHigh", [&](double v) { Plot.SetRangeYHigh(v); }, [&] { return Plot.RangeYHigh(); }},
        {"RangeZHigh", [&](double v) { Plot.SetRangeZHigh(v); }, [&] { return Plot.RangeZHigh(); }},
        {"ScaleFactX", [&](double v) { Plot.SetScaleFactX(v); }, [&] { return Plot.ScaleFactX(); }},
        {"ScaleFactY", [&](double v) { Plot.SetScaleFactY(v); }, [&] { return Plot.ScaleFactY(); }},
        {"ScaleFactZ", [&](double v) { Plot.SetScaleFactZ(v); }, [&] { return Plot.ScaleFactZ(); }},
        {"ColorScaleLow", [&](double v) { Plot.SetColorScaleLow(v); },
         [&] { return Plot.ColorScaleLow(); }},
        {"ColorScaleHigh", [&](double v) { Plot.SetColorScaleHigh(v); },
         [&] { return Plot.ColorScaleHigh(); }},
        {"Magnification", [&](double v) { Plot.SetMagnification(v); },
         [&] { return Plot.Magnification(); }},
    };
    for (const Case& C : Cases) {
        for (double Value : {NaN, Inf, -Inf}) {
            // The infinities are covered by MagnificationClampsIntoItsBounds, so only NaN is tried
            // for this property.
            if (std::string(C.Name) == "Magnification" && !std::isnan(Value))
                continue;  // clamped instead
            SCOPED_TRACE(std::string(C.Name) + " " + std::to_string(Value));
            const double Before = C.Get();
            EXPECT_TRUE(LeavesUnpainted([&] { C.Set(Value); }));
            // Had NaN been stored, this would fail, because NaN compares unequal to everything.
            EXPECT_EQ(C.Get(), Before);
        }
    }
    // Values derived from the properties must be untouched too: the scale still fits -1..1, and
    // entry (1,1) is still the cosine of the default Z angle of 15 degrees.
    EXPECT_EQ(Plot.ZNormScale(), 150);
    EXPECT_EQ(Plot.RotMat(1, 1), std::cos(15.0 / 180 * M_PI));
}

// --- SuppressPaint and Reset ---

TEST_F(CountingPlot, SuppressPaintBracketsChangesIntoOneRepaint) {
    EXPECT_TRUE(LeavesUnpainted([&] {
        Plot.SuppressPaint(true);
        // Suppression is a flag and not a counter: two calls with true are ended by one with
        // false.
        Plot.SuppressPaint(true);
        Plot.SetColorMesh(clRed);
        Plot.SetViewAngleX(30);
        Plot.SetMeshKind(mkGrid);
    }));
    EXPECT_TRUE(Plot.PaintSuppressed());
    // Lifting the suppression does the repaint that the three changes skipped. A further false
    // finds nothing suppressed and draws nothing.
    EXPECT_TRUE(RepaintsOnce([&] { Plot.SuppressPaint(false); }));
    EXPECT_TRUE(LeavesUnpainted([&] { Plot.SuppressPaint(false); }));
}

TEST_F(CountingPlot, ResetRestoresTheDefaultViewOfTheCurrentSize) {
    // Odd sizes show that the centre is halved with integer division: 701 / 2 = 350 and 605 / 2 =
    // 302.
    Plot.SetBounds(0, 0, 701, 605);
    Plot.SetCentX(10);
    Plot.SetCentY(20);
    Plot.SetScaleFactX(2);
    Plot.SetScaleFactY(-3);
    Plot.SetScaleFactZ(0.5);
    Plot.SetViewAngleX(10);
    Plot.SetViewAngleZ(20);
    Plot.SetMagnification(7);
    Plot.SetRangeXLow(-9);
    // Reset touches several properties but may paint only once.
    EXPECT_TRUE(RepaintsOnce([&] { Plot.Reset(); }));
    EXPECT_EQ(Plot.CentX(), 350);
    EXPECT_EQ(Plot.CentY(), 302);
    EXPECT_EQ(Plot.ScaleFactX(), 1);
    EXPECT_EQ(Plot.ScaleFactY(), 1);
    EXPECT_EQ(Plot.ScaleFactZ(), 1);
    // Reset goes to 66 and 135 degrees, not to the 60 and 15 degrees a new plot starts with.
    EXPECT_EQ(Plot.ViewAngleX(), 66);
    EXPECT_EQ(Plot.ViewAngleZ(), 135);
    EXPECT_EQ(Plot.Magnification(), 1);
    // Axis ranges are not part of the view, so Reset leaves them as they were set.
    EXPECT_EQ(Plot.RangeXLow(), -9);
    // The rotation matrix must be recomputed with the angles, or the plot would be drawn with the
    // old orientation.
    EXPECT_DOUBLE_EQ(Plot.RotMat(1, 1), std::cos(135.0 / 180 * M_PI));
}

// --- the data link ---

TEST(Plot3DData, VertexMatricesFollowTheDataSize) {
    TPlot3D Plot(nullptr);
    int Renders = 0;
    Plot.OnDataRendered = [&](TObject*, TCanvas*&) { ++Renders; };
    Plot.DataGrid()->Resize(40, 40);
    Plot.DataGrid()->SetElement(3, 4, 2.5);
    // The three matrices run parallel to the data grid, one entry per grid element, so a stale
    // size would make indexing by grid position run out of bounds.
    for (TIntMatrix* M : {Plot.VertexScreenX(), Plot.VertexScreenY(), Plot.CellDrawOrder()}) {
        EXPECT_EQ(M->NrOfColumns(), 40);
        EXPECT_EQ(M->NrOfRows(), 40);
    }
    // One dimension shrinks while the other grows, and the two now differ, so swapped columns and
    // rows would show up, which the square 40 by 40 grid cannot reveal.
    Plot.DataGrid()->Resize(20, 60);
    EXPECT_EQ(Plot.CellDrawOrder()->NrOfColumns(), 20);
    EXPECT_EQ(Plot.CellDrawOrder()->NrOfRows(), 60);
    EXPECT_EQ(Renders, 0);  // data changes draw nothing
}
