// The plot's key and wheel events, and the view they change under KeyboardNavigation.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <vector>

#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// A focused plot under KeyboardNavigation that counts its renders and mouse actions.
struct Navigation : ::testing::Test {
    TPlot3D Plot{nullptr};
    int Renders = 0;
    int Actions = 0;
    // Sets both conditions for the default actions, the property and the focus; with either
    // missing, keys and wheel leave the view alone.
    void SetUp() override {
        Plot.SetKeyboardNavigation(true);
        Plot.SetFocus();
        Plot.OnDataRendered = [this](TObject*, TCanvas*&) { ++Renders; };
        Plot.OnMouseAction = [this](TObject*, int&, int&, double&, double&, double&, TShiftState) {
            ++Actions;
        };
    }
    // Returns the key code as the plot leaves it in the message: 0 when the key was taken, the
    // code itself when it passed through.
    uint16_t Key(uint16_t Code, uint32_t Keys = 0) {
        TWMKey Message{Code, Keys};
        Plot.WMKeyDown(Message);
        return Message.CharCode;
    }
    char32_t Char(char32_t Code) {
        TWMChar Message{Code, 0};
        Plot.WMChar(Message);
        return Message.CharCode;
    }
    // Returns the message's Handled flag, which is set when the default zoom ran or when a handler
    // claimed the turn.
    bool Wheel(int Delta) {
        TWMMouseWheel Message{Delta, 10, 10, 0};
        Plot.WMMouseWheel(Message);
        return Message.Handled;
    }
};

TEST_F(Navigation, ArrowsTurnTheViewAndCtrlTurnsFiner) {
    struct Case {
        uint16_t Code;
        uint32_t Keys;
        double AngleX, AngleZ;  // from 66, 135
    };
    // A plain arrow turns by 5 degrees and one with Ctrl by 0.5: Left takes Z from 135 to 140 or
    // 135.5, Down takes X from 66 to 61 or 65.5.
    const Case Cases[] = {
        {VK_LEFT, 0, 66, 140}, {VK_RIGHT, 0, 66, 130},           {VK_UP, 0, 71, 135},
        {VK_DOWN, 0, 61, 135}, {VK_LEFT, MK_CONTROL, 66, 135.5}, {VK_DOWN, MK_CONTROL, 65.5, 135},
    };
    for (const Case& K : Cases) {
        // Reset sets the angles to 66 and 135, not to the 60 and 15 of a new plot, so each case
        // starts from the same view. The counters are read after it to leave out any render of its
        // own.
        Plot.Reset();
        const int ActionsBefore = Actions, RendersBefore = Renders;
        // Element (1, 1) follows the Z angle and (3, 3) the X angle, so a turn about either axis
        // shows in the comparison.
        const double Before[] = {Plot.RotMat(1, 1), Plot.RotMat(2, 3), Plot.RotMat(3, 3)};
        EXPECT_EQ(Key(K.Code, K.Keys), 0) << "taken";
        EXPECT_DOUBLE_EQ(Plot.ViewAngleX(), K.AngleX) << K.Code;
        EXPECT_DOUBLE_EQ(Plot.ViewAngleZ(), K.AngleZ) << K.Code;
        EXPECT_EQ(Actions, ActionsBefore + 1);
        EXPECT_EQ(Renders, RendersBefore + 1);
        const double After[] = {Plot.RotMat(1, 1), Plot.RotMat(2, 3), Plot.RotMat(3, 3)};
        EXPECT_NE(std::vector(std::begin(Before), std::end(Before)),
                  std::vector(std::begin(After), std::end(After)))
            << "the rotation matrix follows";
    }
}

TEST_F(Navigation, AnglesWrapIntoAFullTurn) {
    // 358 + 5 = 363 wraps to 3; below, 2 - 5 = -3 wraps to 357.
    Plot.SetViewAngleZ(358);
    Key(VK_LEFT);
    EXPECT_DOUBLE_EQ(Plot.ViewAngleZ(), 3);
    Plot.SetViewAngleX(2);
    Key(VK_DOWN);
    EXPECT_DOUBLE_EQ(Plot.ViewAngleX(), 357);
}

TEST_F(Navigation, WheelAndPlusMinusZoomByTheFactorAndHomeResets) {
    EXPECT_TRUE(Wheel(WHEEL_DELTA));
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 1.1);
    // Each notch is a factor of 1.1, so two notches back divide by 1.21: 1.1 / 1.21 = 1 / 1.1. The
    // plus key then multiplies by 1.1 and returns to 1.
    EXPECT_TRUE(Wheel(-2 * WHEEL_DELTA));
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 1 / 1.1);
    EXPECT_EQ(Char(U'+'), 0);
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 1);
    EXPECT_EQ(Char(U'-'), 0);
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 1 / 1.1);
    EXPECT_EQ(Char(U'x'), U'x') << "other characters pass";
    Key(VK_UP);
    EXPECT_EQ(Key(VK_HOME), 0);
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 1);
    // The 66 comes from the reset; the plot began at 60 and VK_UP had moved it on.
    EXPECT_DOUBLE_EQ(Plot.ViewAngleX(), 66);
    EXPECT_EQ(Key(VK_F1), VK_F1) << "other keys pass";
}

TEST_F(Navigation, ExtremeTurnsAndBurstsStayWithinTheBounds) {
    // INT_MAX is about 17.9 million notches of 120, and 1.1 to that power exceeds a double, yet
    // the zoom has to land exactly on its bound.
    EXPECT_TRUE(Wheel(INT_MAX));
    EXPECT_EQ(Plot.Magnification(), 100);
    EXPECT_TRUE(Wheel(INT_MIN));
    EXPECT_EQ(Plot.Magnification(), 0.001);
    const int ActionsBefore = Actions;
    EXPECT_FALSE(Wheel(0)) << "no turn, nothing taken";
    EXPECT_EQ(Actions, ActionsBefore);
    // Spares the 20000 steps below a render each.
    Plot.SuppressPaint(true);
    // About 121 notches already lead from 0.001 to 100; the rest must hold the bound.
    for (int I = 0; I < 10000; ++I) Wheel(WHEEL_DELTA);
    EXPECT_EQ(Plot.Magnification(), 100);
    const double StartZ = Plot.ViewAngleZ();
    for (int I = 0; I < 10000; ++I) Key(VK_LEFT, MK_CONTROL);
    EXPECT_GE(Plot.ViewAngleZ(), 0);
    EXPECT_LE(Plot.ViewAngleZ(), 360);
    // 10000 half degrees are 5000; from 15 that makes 5015, which wraps to 335. The tolerance
    // leaves room for rounding in the repeated wraps.
    EXPECT_NEAR(Plot.ViewAngleZ(), std::fmod(StartZ + 10000 * 0.5, 360), 1e-6);
}

TEST_F(Navigation, HandlersComeFirstAndCanKeepTheDefaultFromRunning) {
    std::vector<int> Seen;
    const double StartX = Plot.ViewAngleX(), StartZ = Plot.ViewAngleZ();
    // The key is passed by reference: setting it to 0 stops the default step, and another code
    // makes the plot act on that key instead.
    Plot.OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
        Seen.push_back(K);
        if (K == VK_LEFT) K = 0;
        if (K == VK_UP) K = VK_DOWN;
    };
    Plot.OnKeyPress = [&](TObject*, char32_t& K) { K = 0; };
    Plot.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; };
    Key(VK_LEFT);
    Char(U'+');
    EXPECT_TRUE(Wheel(WHEEL_DELTA));
    EXPECT_EQ(Plot.ViewAngleZ(), StartZ);
    EXPECT_EQ(Plot.Magnification(), 1);
    EXPECT_EQ(Actions, 0);
    Key(VK_UP);  // rewritten to Down by the handler
    EXPECT_DOUBLE_EQ(Plot.ViewAngleX(), StartX - 5);
    // The handler notes each key before changing it, so the list holds VK_UP although the view
    // moved down.
    EXPECT_EQ(Seen, (std::vector<int>{VK_LEFT, VK_UP}));
}

TEST_F(Navigation, NothingMovesWithoutThePropertyOrWithoutTheFocus) {
    TWinControl Other(nullptr);
    const double StartZ = Plot.ViewAngleZ();
    // The first pass has the focus but not the property, the second the property but not the
    // focus; neither may move the view.
    for (bool Property : {false, true}) {
        Plot.SetKeyboardNavigation(Property);
        if (Property) {
            // Focus elsewhere in the plot's tree.
            Plot.SetParent(&Other);
            Other.SetFocus();
        }
        EXPECT_EQ(Key(VK_LEFT), VK_LEFT);
        EXPECT_EQ(Key(VK_HOME), VK_HOME);
        EXPECT_EQ(Char(U'+'), U'+');
        EXPECT_FALSE(Wheel(WHEEL_DELTA));
        EXPECT_EQ(Plot.ViewAngleZ(), StartZ);
        EXPECT_EQ(Plot.Magnification(), 1);
        EXPECT_EQ(Actions, 0);
    }
    // Other is a local and dies before the fixture's Plot, so the plot is detached from it first.
    Plot.SetParent(nullptr);
}

TEST(PlotKeys, NavigationIsOffByDefaultAndTheEventsStillFire) {
    TPlot3D Plot(nullptr);
    EXPECT_FALSE(Plot.KeyboardNavigation());
    Plot.SetFocus();
    int Fired = 0;
    // Adds 1 only when the key arrives unchanged; the wheel handler likewise checks turn and
    // position, so a wrong argument shows as a total below 3.
    Plot.OnKeyUp = [&](TObject*, uint16_t& K, TShiftState) { Fired += K == VK_RIGHT; };
    Plot.OnMouseWheel = [&](TObject*, TShiftState, int D, TPoint P, bool&) {
        Fired += D == -WHEEL_DELTA && P == Point(3, 4);
    };
    Plot.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { ++Fired; };
    TWMKey Up{VK_RIGHT, 0};
    Plot.WMKeyUp(Up);
    // This one message must fire both OnMouseWheel and OnMouseWheelDown.
    TWMMouseWheel W{-WHEEL_DELTA, 3, 4, 0};
    Plot.WMMouseWheel(W);
    EXPECT_EQ(Fired, 3);
    EXPECT_EQ(Plot.ViewAngleZ(), TPlot3D(nullptr).ViewAngleZ());
}

TEST(PlotKeys, AHandlerThatDeletesTheFocusedPlotIsSafe) {
    for (int Which = 0; Which < 4; ++Which) {
        auto* Plot = new TPlot3D(nullptr);
        Plot->SetKeyboardNavigation(true);
        Plot->SetFocus();
        auto Delete = [Plot] { delete Plot; };
        Plot->OnKeyDown = [Delete](TObject*, uint16_t&, TShiftState) { Delete(); };
        Plot->OnKeyPress = [Delete](TObject*, char32_t&) { Delete(); };
        Plot->OnMouseWheel = [Delete](TObject*, TShiftState, int, TPoint, bool&) { Delete(); };
        Plot->OnMouseAction = [Delete](TObject*, int&, int&, double&, double&, double&,
                                       TShiftState) { Delete(); };
        // Watches the plot from before the message, because the pointer may not be used once a
        // handler has run.
        const TLiveness Alive(*Plot);
        TWMKey Key{VK_LEFT, 0};
        TWMChar Char{U'+', 0};
        TWMMouseWheel Wheel{WHEEL_DELTA, 0, 0, 0};
        switch (Which) {
            case 0:
                Plot->WMKeyDown(Key);
                break;
            case 1:
                Plot->WMChar(Char);
                break;
            case 2:
                Plot->WMMouseWheel(Wheel);
                break;
            default:
                // Through OnMouseAction of the step itself.
                Plot->OnKeyDown = nullptr;
                Plot->WMKeyDown(Key);
                break;
        }
        EXPECT_FALSE(Alive.Alive()) << Which;
    }
}

}  // namespace

TEST(PlotKeys, AClickFocusesAPlotThatIsNoTabStopOnlyUnderNavigation) {
    for (bool Property : {false, true}) {
        TWinControl Form(nullptr);
        TWinControl Other(nullptr);
        auto* Plot = new TPlot3D(nullptr);
        Plot->SetParent(&Form);
        Other.SetParent(&Form);
        // Puts the focus elsewhere first, so that a click which takes it can be told from one that
        // does not.
        Other.SetFocus();
        Plot->SetKeyboardNavigation(Property);
        ASSERT_FALSE(Plot->TabStop());
        Plot->MouseDown(mbLeft, {ssLeft}, 10, 10);
        EXPECT_EQ(Plot->Focused(), Property);
        EXPECT_EQ(Other.Focused(), !Property);
        delete Plot;
    }
}
