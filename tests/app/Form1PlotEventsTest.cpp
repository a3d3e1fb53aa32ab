// The window's handlers of the plot's events: angle and magnification labels during drags,
// cell labels and the cell cursor while the mouse moves, the text over every picture, and the
// plot following the window's size.
#include "tests/support/Form1Fixture.h"

using namespace qtz;

namespace {

constexpr TRect TextArea = Rect(50, 50, 300, 62);

}  // namespace

TEST_F(Form1Test, DragLabelsFollowThePlotButTheBarsStay) {
    Form->Show();
    MoveMouse(300, 300);
    MoveMouse(330, 280, MK_LBUTTON);
    EXPECT_NE(Plot()->ViewAngleX(), 66);
    EXPECT_NE(Plot()->ViewAngleZ(), 135);
    EXPECT_EQ(Form->NLabX()->Value(), Plot()->ViewAngleX());
    EXPECT_EQ(Form->NLabZ()->Value(), Plot()->ViewAngleZ());
    EXPECT_EQ(Form->NLabMag()->Value(), 1);
    EXPECT_EQ(Form->ScrBarAngleX()->Position(), 66);
    EXPECT_EQ(Form->ScrBarAngleZ()->Position(), 135);

    Form->Zoom1()->Click();
    MoveMouse(300, 300);
    MoveMouse(300, 290, MK_LBUTTON);
    EXPECT_NE(Plot()->Magnification(), 1);
    EXPECT_EQ(Form->NLabMag()->Value(), Plot()->Magnification());
    EXPECT_EQ(Form->ScrBarMagnif()->Position(), 100);
}

TEST_F(Form1Test, CellLabelsShowTheCellUnderTheMouse) {
    Form->Show();
    const TPoint Over = PointOverCell(7, 12);
    MoveMouse(Over.X, Over.Y);
    EXPECT_EQ(Form->HoverCellX(), 7);
    EXPECT_EQ(Form->HoverCellY(), 12);
    EXPECT_EQ(Form->NLabCellX()->Value(), 7);
    EXPECT_EQ(Form->NLabCellY()->Value(), 12);
    EXPECT_FALSE(Form->NLabCellX()->Empty());
    EXPECT_FALSE(Form->NLabCellY()->Empty());

    // Off the surface the labels show no number; their values stay.
    MoveMouse(3, 3);
    EXPECT_EQ(Form->HoverCellX(), 0);
    EXPECT_EQ(Form->HoverCellY(), 0);
    EXPECT_TRUE(Form->NLabCellX()->Empty());
    EXPECT_TRUE(Form->NLabCellY()->Empty());
    EXPECT_EQ(Form->NLabCellX()->Value(), 7);

    // Back over the surface they show the number again.
    MoveMouse(Over.X, Over.Y);
    EXPECT_FALSE(Form->NLabCellX()->Empty());
    EXPECT_FALSE(Form->NLabCellY()->Empty());
}

TEST_F(Form1Test, EveryMouseMoveRepaintsThePlotOnce) {
    Form->Show();
    const TPoint Over = PointOverCell(20, 20);
    CountRenders();
    MoveMouse(Over.X, Over.Y);
    EXPECT_EQ(Renders, 1);
    // The same cell again: repainted all the same.
    MoveMouse(Over.X, Over.Y);
    EXPECT_EQ(Renders, 2);
    MoveMouse(3, 3);
    EXPECT_EQ(Renders, 3);
}

TEST_F(Form1Test, CellCursorPaintsTheHoveredColumnAndRowBlue) {
    Form->Show();
    // Without the mesh each cell is drawn in its colour alone.
    Form->CBoxMesh()->SetChecked(false);
    RecordCellColors();
    CountRenders();
    // The box has no handler: the cursor shows from the next repaint on.
    Form->CBoxGridCursor()->SetChecked(true);
    EXPECT_EQ(Renders, 0);

    const TPoint Over = PointOverCell(7, 12);
    MoveMouse(Over.X, Over.Y);
    ASSERT_EQ(CellColors.size(), 39u * 39u);
    for (const TCellColor& Cell : CellColors) {
        const bool OnCross = Cell.CellX == 7 || Cell.CellY == 12;
        EXPECT_EQ(Cell.Color == clBlue, OnCross) << Cell.CellX << ", " << Cell.CellY;
    }
    EXPECT_EQ(PlotPixel(Over.X, Over.Y), clBlue);

    // Off the surface the hovered cell is 0, 0, which no cell matches.
    MoveMouse(3, 3);
    ASSERT_EQ(CellColors.size(), 39u * 39u);
    for (const TCellColor& Cell : CellColors) EXPECT_NE(Cell.Color, clBlue);
    EXPECT_NE(PlotPixel(Over.X, Over.Y), clBlue);
}

TEST_F(Form1Test, CellCursorLandsOnThePixelUnderThePointer) {
    Form->Show();
    Form->CBoxMesh()->SetChecked(false);
    Form->CBoxGridCursor()->SetChecked(true);
    // Every pixel of a stretch across a dozen cells, their edges and corners included: the
    // cursor's cross goes through the reported cell, which painted the pixel.
    const TPoint Middle = PointOverCell(10, 10);
    int Hovered = 0;
    for (int X = Middle.X - 60; X <= Middle.X + 60; ++X) {
        MoveMouse(X, Middle.Y);
        if (Form->HoverCellX() == 0) continue;
        ++Hovered;
        EXPECT_EQ(PlotPixel(X, Middle.Y), clBlue)
            << X << ", " << Middle.Y << " reported " << Form->HoverCellX() << ", "
            << Form->HoverCellY();
    }
    EXPECT_EQ(Hovered, 121);
}

TEST_F(Form1Test, UncheckedCellCursorLeavesTheColoursAlone) {
    Form->Show();
    RecordCellColors();
    const TPoint Over = PointOverCell(7, 12);
    MoveMouse(Over.X, Over.Y);
    ASSERT_EQ(CellColors.size(), 39u * 39u);
    for (const TCellColor& Cell : CellColors) EXPECT_NE(Cell.Color, clBlue);
}

TEST_F(Form1Test, EveryPictureCarriesTheTextOverTheChart) {
    Form->Show();
    // White letters on the navy background, which shows between them.
    EXPECT_TRUE(AnyPlotPixel(TextArea, clWhite, InkTolerance));
    EXPECT_TRUE(AnyPlotPixel(TextArea, clNavy));
    // Also on a background the cube does not cover.
    Plot()->SetColorBakGnd(clGreen);
    EXPECT_TRUE(AnyPlotPixel(TextArea, clWhite, InkTolerance));
    EXPECT_TRUE(AnyPlotPixel(TextArea, clGreen));
}

TEST_F(Form1ResizeTest, PlotFollowsTheWindowAndThePanelKeepsItsWidth) {
    Form->Show();
    CountRenders();
    Resize(1204, 733);
    EXPECT_EQ(Form->ClientWidth(), 1196);
    EXPECT_EQ(Form->ClientHeight(), 705);
    EXPECT_EQ(Plot()->BoundsRect(), Rect(0, 0, 901, 705));
    EXPECT_EQ(Form->Panel2()->BoundsRect(), Rect(901, 0, 1196, 705));
    // Repainted at the new size, background beyond the old one included.
    EXPECT_EQ(Renders, 1);
    EXPECT_EQ(Plot()->OffscreenBitmap()->Width(), 901);
    EXPECT_EQ(Plot()->OffscreenBitmap()->Height(), 705);
    EXPECT_EQ(PlotPixel(850, 650), clNavy);
    EXPECT_EQ(PixelToColor(Plot()->Surface()->ScanLine(650)[850]), clNavy);

    Resize(804, 533);
    EXPECT_EQ(Plot()->BoundsRect(), Rect(0, 0, 501, 505));
    EXPECT_EQ(Form->Panel2()->BoundsRect(), Rect(501, 0, 796, 505));
    EXPECT_EQ(Plot()->OffscreenBitmap()->Width(), 501);
}

TEST_F(Form1ResizeTest, WindowNarrowerThanThePanelLeavesNoRoomForThePlot) {
    Form->Show();
    for (auto [Width, Height] : {std::pair{250, 100}, {8, 28}, {1004, 633}}) {
        SCOPED_TRACE(Width);
        Resize(Width, Height);
        EXPECT_EQ(Form->Panel2()->Width(), 295);
        EXPECT_EQ(Form->Panel2()->Left(), Form->ClientWidth() - 295);
        EXPECT_EQ(Plot()->Width(), std::max(Form->ClientWidth() - 295, 0));
        // The mouse over what is left of the plot still finds its way.
        MoveMouse(0, 0);
        MoveMouse(1, 1, MK_LBUTTON);
    }
    EXPECT_EQ(Plot()->BoundsRect(), Rect(0, 0, 701, 605));
}
