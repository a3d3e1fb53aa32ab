// The panel's handlers: each control drives its plot property through the plot's setter.
#include <functional>
#include <vector>

#include "tests/support/Form1Fixture.h"

using namespace qtz;

// The bars are in whole degrees, so the plot and the label take the position unchanged. 360 is
// expected to stay 360 and not wrap round to 0, and going on to 0 shows that the two ends stay
// distinct.
TEST_F(Form1Test, AngleBarsTurnThePlotAndShowTheAngle) {
    const struct {
        TScrollBar* Bar;
        TNumLab* Label;
        // A function instead of a number, because the angle has to be read again after each move
        // of the bar.
        std::function<double()> Angle;
    } Bars[] = {
        {Form->ScrBarAngleX(), Form->NLabX(), [this] { return Plot()->ViewAngleX(); }},
        {Form->ScrBarAngleZ(), Form->NLabZ(), [this] { return Plot()->ViewAngleZ(); }},
    };
    for (const auto& B : Bars) {
        SCOPED_TRACE(B.Bar->Name());
        for (int Position : {90, 360, 0}) {
            B.Bar->SetPosition(Position);
            EXPECT_EQ(B.Angle(), Position);
            EXPECT_EQ(B.Label->Value(), Position);
        }
    }
}

// The label shows position / 100 as it is, while the plot's setter has a lower limit. At 0 the
// label reads 0 but the plot keeps 0.001; position 1 gives 0.01, which is above the limit, so both
// agree again.
TEST_F(Form1Test, MagnificationBarShowsItsPositionWhileThePlotClamps) {
    const struct {
        int Position;
        double Label, Plot;
    } Cases[] = {{0, 0, 0.001}, {200, 2, 2}, {150, 1.5, 1.5}, {1, 0.01, 0.01}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Position);
        Form->ScrBarMagnif()->SetPosition(C.Position);
        EXPECT_EQ(Form->NLabMag()->Value(), C.Label);
        EXPECT_EQ(Plot()->Magnification(), C.Plot);
    }
}

// Positions are hundredths of the factor: 20 gives 0.2, 137 gives 1.37, 200 gives 2. The lower end
// of 20 keeps an axis from shrinking to nothing. EXPECT_DOUBLE_EQ leaves room for rounding in the
// conversion.
TEST_F(Form1Test, ScaleBarsCoverFactorsFromAFifthToTwo) {
    const struct {
        TScrollBar* Bar;
        std::function<double()> Factor;
    } Bars[] = {
        {Form->ScrBarSclX(), [this] { return Plot()->ScaleFactX(); }},
        {Form->ScrBarSclY(), [this] { return Plot()->ScaleFactY(); }},
        {Form->ScrBarSclZ(), [this] { return Plot()->ScaleFactZ(); }},
    };
    // The factors of every axis but that of Bar.
    const auto OtherFactors = [&](const TScrollBar* Bar) {
        std::vector<double> Factors;
        for (const auto& Other : Bars)
            if (Other.Bar != Bar) Factors.push_back(Other.Factor());
        return Factors;
    };
    for (const auto& B : Bars) {
        SCOPED_TRACE(B.Bar->Name());
        // Taken before the bar moves, as earlier rounds leave their axis changed. When Y is
        // tested, X is still at 1.37, so the others are 1.37 and 1, not both 1.
        const std::vector<double> Others = OtherFactors(B.Bar);
        B.Bar->SetPosition(B.Bar->Min());
        EXPECT_DOUBLE_EQ(B.Factor(), 0.2);
        B.Bar->SetPosition(B.Bar->Max());
        EXPECT_DOUBLE_EQ(B.Factor(), 2.0);
        B.Bar->SetPosition(137);
        EXPECT_DOUBLE_EQ(B.Factor(), 1.37);
        EXPECT_EQ(OtherFactors(B.Bar), Others) << "each bar drives its own axis only";
    }
}

// The position in tenths is the high end, and the low end is that minus 15: 200 gives 20 and 5.
// The high end is set before the low one and is accepted only above the low end then in force, so
// the result depends on where the band was before.
TEST_F(Form1Test, ColourRangeBarMovesABandFifteenWide) {
    TScrollBar* Bar = Form->ScrBarColorHigh();
    Bar->SetPosition(200);
    EXPECT_EQ(Plot()->ColorScaleHigh(), 20);
    EXPECT_EQ(Plot()->ColorScaleLow(), 5);
    // 0 is not above the current low end 5, so only the low end moves.
    Bar->SetPosition(0);
    EXPECT_EQ(Plot()->ColorScaleHigh(), 20);
    // The low end is worked out from the bar, 0 - 15, not from the high end that the plot kept at
    // 20. The band is therefore 35 wide for now.
    EXPECT_EQ(Plot()->ColorScaleLow(), -15);
    // Back up within the band: both ends follow again.
    Bar->SetPosition(60);
    EXPECT_EQ(Plot()->ColorScaleHigh(), 6);
    EXPECT_EQ(Plot()->ColorScaleLow(), -9);
    // Puts the low end back to 5 so that the next position, 51, lies just above it: 5.1 is
    // accepted, and the low end follows to -9.9.
    Bar->SetPosition(200);
    Bar->SetPosition(51);
    EXPECT_DOUBLE_EQ(Plot()->ColorScaleHigh(), 5.1);
    EXPECT_DOUBLE_EQ(Plot()->ColorScaleLow(), 5.1 - 15);
}

TEST_F(Form1Test, PickingAColourSetsThePlotsColour) {
    // The middle selector is disabled in the two-colour mode, so the three-colour mode is switched
    // on before picking from it.
    Form->CBox3colmod()->SetChecked(true);
    const struct {
        TColSel* Selector;
        std::function<TColor()> PlotColor;
    } Cases[] = {
        {Form->CSelHigh(), [this] { return Plot()->ColorHigh(); }},
        {Form->CselMid(), [this] { return Plot()->ColorMid(); }},
        {Form->CSelLow(), [this] { return Plot()->ColorLow(); }},
        {Form->CSelGrid(), [this] { return Plot()->ColorMesh(); }},
        {Form->ColSelX(), [this] { return Plot()->ColorXCoords(); }},
        {Form->ColSelY(), [this] { return Plot()->ColorYCoords(); }},
        {Form->ColSelZ(), [this] { return Plot()->ColorZCoords(); }},
    };
    // SelectItem acts like a choice by the user and runs the selector's OnChange. Two different
    // picks show that the plot follows every choice, not just the first one.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Selector->Name());
        C.Selector->SelectItem(6);  // clTeal
        EXPECT_EQ(C.PlotColor(), clTeal);
        C.Selector->SelectItem(9);  // clRed
        EXPECT_EQ(C.PlotColor(), clRed);
    }
}

// Unlike SelectItem, SetSelColor does not reach the handler: the plot keeps its yellow and is not
// drawn again. Code that wants both changed has to set the plot's colour itself.
TEST_F(Form1Test, ColourWrittenByCodeIsNotSentToThePlot) {
    CountRenders();
    Form->CSelHigh()->SetSelColor(clLime);
    EXPECT_EQ(Plot()->ColorHigh(), clYellow);
    EXPECT_EQ(Renders, 0);
}

TEST_F(Form1Test, MeshBoxShowsAndHidesTheMesh) {
    // The box starts checked, so it has to be cleared first for the click handler to have a change
    // to report.
    Form->CBoxMesh()->SetChecked(false);
    EXPECT_FALSE(Plot()->MeshVisible());
    Form->CBoxMesh()->SetChecked(true);
    EXPECT_TRUE(Plot()->MeshVisible());
}

TEST_F(Form1Test, CoordinateBoxesSetAllThreeAxesAtEachClick) {
    CountRenders();
    Form->CBoxYCoords()->SetChecked(false);
    EXPECT_TRUE(Plot()->VisibleXCoords());
    EXPECT_FALSE(Plot()->VisibleYCoords());
    EXPECT_TRUE(Plot()->VisibleZCoords());
    // One click costs three repaints: the shared handler writes all three axes, and each setter
    // draws even when its value stays the same, as it does for X and Z here.
    EXPECT_EQ(Renders, 3);
    Form->CBoxXCoords()->SetChecked(false);
    Form->CBoxZcoords()->SetChecked(false);
    EXPECT_FALSE(Plot()->VisibleXCoords());
    EXPECT_FALSE(Plot()->VisibleZCoords());
    // The handler reads all three boxes again, so switching Y back on leaves the cleared X hidden.
    Form->CBoxYCoords()->SetChecked(true);
    EXPECT_TRUE(Plot()->VisibleYCoords());
    EXPECT_FALSE(Plot()->VisibleXCoords());
}

TEST_F(Form1Test, ThreeColourModelEnablesTheMidSelector) {
    TColSel* Mid = Form->CselMid();
    Form->CBox3colmod()->SetChecked(true);
    EXPECT_EQ(Plot()->ColorCodingMode(), ccmThreeColors);
    EXPECT_TRUE(Form->LblColMid()->Enabled());
    EXPECT_TRUE(Mid->Enabled());
    // While enabled, the selector gets a white background; disabling it brings back clBtnFace, as
    // checked below.
    EXPECT_EQ(Mid->Color(), clWhite);

    Mid->SelectItem(9);  // clRed
    ASSERT_EQ(Plot()->ColorMid(), clRed);

    Form->CBox3colmod()->SetChecked(false);
    EXPECT_EQ(Plot()->ColorCodingMode(), ccmTwoColors);
    EXPECT_FALSE(Form->LblColMid()->Enabled());
    EXPECT_FALSE(Mid->Enabled());
    EXPECT_EQ(Mid->Color(), clBtnFace);
    // Switching the mode off greys the selector but keeps its choice for the next time.
    EXPECT_EQ(Mid->SelColor(), clRed);

    // Checking again does not send the selector's colour to the plot once more.
    Plot()->SetColorMid(clLime);
    // The plot now has lime and the selector red. Were the handler to write the colour as well as
    // the mode, the plot would turn red here.
    Form->CBox3colmod()->SetChecked(true);
    EXPECT_EQ(Plot()->ColorMid(), clLime);
    EXPECT_EQ(Mid->SelColor(), clRed);
}

// The handler holds back painting while it sets the style and the two cube colours, then draws
// once. Every repaint count rises by exactly one, however many properties change.
TEST_F(Form1Test, FrameModeRepaintsOnceForAllItsChanges) {
    CountRenders();
    TRadioGroup* Group = Form->RGFrameMode();
    Group->SetItemIndex(1);
    EXPECT_EQ(Renders, 1);
    EXPECT_EQ(Plot()->BoundBoxStyle(), bbFrame);
    EXPECT_EQ(Plot()->ColorCubeFrame(), 0xE0E0E0);
    EXPECT_EQ(Plot()->ColorCubeHidLin(), 0x505050);
    // Painting must be released again afterwards, or later changes to the plot would not appear.
    EXPECT_FALSE(Plot()->PaintSuppressed());

    // "No Frame" only hides the cube; its colours stay.
    Group->SetItemIndex(0);
    EXPECT_EQ(Renders, 2);
    EXPECT_EQ(Plot()->BoundBoxStyle(), bbNone);
    EXPECT_EQ(Plot()->ColorCubeFrame(), 0xE0E0E0);
    EXPECT_EQ(Plot()->ColorCubeHidLin(), 0x505050);

    // Going back to faces sets both cube colours again, since the wire frame had replaced them and
    // "No Frame" left them as they were.
    Group->SetItemIndex(2);
    EXPECT_EQ(Renders, 3);
    EXPECT_EQ(Plot()->BoundBoxStyle(), bbFaces);
    EXPECT_EQ(Plot()->ColorCubeFrame(), 0x404040);
    EXPECT_EQ(Plot()->ColorCubeHidLin(), 0xB0B0B0);

    // No item checked: nothing changes, the picture is drawn once anyway.
    Group->SetItemIndex(-1);
    EXPECT_EQ(Renders, 4);
    EXPECT_EQ(Plot()->BoundBoxStyle(), bbFaces);
    EXPECT_FALSE(Plot()->PaintSuppressed());
}

// Reset writes fixed view values straight to the plot in a single repaint. The angles,
// magnification, scales and centre are moved away first, so that each check shows a real change.
TEST_F(Form1Test, ResetRestoresTheViewButNotTheBars) {
    Form->ScrBarAngleX()->SetPosition(10);
    Form->ScrBarMagnif()->SetPosition(50);
    Form->ScrBarSclZ()->SetPosition(30);
    Plot()->SetCentX(20);
    Plot()->SetBoundBoxStyle(bbFrame);
    CountRenders();
    Form->SBReset()->Click();
    EXPECT_EQ(Renders, 1);
    EXPECT_EQ(Plot()->ViewAngleX(), 66);
    EXPECT_EQ(Plot()->ViewAngleZ(), 135);
    EXPECT_EQ(Plot()->Magnification(), 1);
    EXPECT_EQ(Plot()->ScaleFactZ(), 1);
    EXPECT_EQ(Plot()->CentX(), 350);
    // The reset value is 302, while the freshly built plot has 300, so the vertical centre after a
    // reset differs from the one at the start.
    EXPECT_EQ(Plot()->CentY(), 302);
    // The frame style is not part of the view and survives the reset.
    EXPECT_EQ(Plot()->BoundBoxStyle(), bbFrame);
    // The panel does not follow: the bars and labels keep what they showed.
    EXPECT_EQ(Form->ScrBarAngleX()->Position(), 10);
    EXPECT_EQ(Form->NLabX()->Value(), 10);
    EXPECT_EQ(Form->ScrBarMagnif()->Position(), 50);
    // Moving a bar afterwards sets the plot from the bar's own position.
    Form->ScrBarMagnif()->SetPosition(51);
    // The bar moved from 50 to 51, so the plot jumps from 1 to 0.51. Its angle stays at 66
    // although the angle bar still shows 10: a bar writes its own property and no other.
    EXPECT_EQ(Plot()->Magnification(), 0.51);
    EXPECT_EQ(Plot()->ViewAngleX(), 66);
}

// Run shows the main window and returns here, so the click finds it visible. Closing the main
// window is what ends the application, hence both the hidden form and the Terminated flag are
// checked.
TEST_F(Form1Test, ExitClosesTheMainWindowAndEndsTheProgram) {
    App.Initialize();
    App.Run();
    ASSERT_TRUE(Form->Visible());
    Form->BButExit()->Click();
    EXPECT_FALSE(Form->Visible());
    EXPECT_TRUE(App.Terminated());
}
