// Building the window: its own settings, the plot's stored settings, every panel control at
// its place with its settings, the popup menu, and no handler running meanwhile.
#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/support/Form1Fixture.h"
#include "tests/support/PanelTabOrder.h"

using namespace qtz;

namespace {

// Shortens the layout tables: the tests compare what this returns with the rectangle that At
// builds.
TRect Bounds(const TControl* Control) {
    return Control->BoundsRect();
}

// The tables list left, top, width and height, while TRect holds edges, so width and height are
// turned into right and bottom. At(701, 0, 295, 605) gives the edges 701, 0, 996, 605.
TRect At(int Left, int Top, int Width, int Height) {
    return Rect(Left, Top, Left + Width, Top + Height);
}

}  // namespace

// Outer and client sizes are checked separately because the frame lies between them: 1004 - 996 =
// 8 pixels across and 633 - 605 = 28 down. The layout tests build on the client size, so a change
// of the frame allowance shows up here first.
TEST_F(Form1Test, WindowHasItsStoredSettings) {
    EXPECT_EQ(Form->Caption(), "Plot3D Sample Application");
    EXPECT_EQ(Form->Width(), 1004);
    EXPECT_EQ(Form->Height(), 633);
    EXPECT_EQ(Form->ClientWidth(), 996);
    EXPECT_EQ(Form->ClientHeight(), 605);
    EXPECT_EQ(Form->Position(), poScreenCenter);
    EXPECT_EQ(Form->Color(), clBtnFace);
    EXPECT_FALSE(Form->Scaled());
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form->Font()->Height(), -14);
    EXPECT_EQ(Form->Font()->Color(), clWindowText);
    EXPECT_TRUE(Form->Font()->Style().IsEmpty());
    // The form is already the application's main form but stays hidden, since building it must not
    // show it. Tests that need it on screen call Show or run the application themselves.
    EXPECT_EQ(App.MainForm(), Form);
    EXPECT_FALSE(Form->Visible());
}

// The two alignments share the client area: the right-aligned panel takes its 295 pixels and the
// client-aligned plot gets the rest, 996 - 295 = 701. Both span the full client height of 605. A
// changed panel width therefore has to change the plot's expected rectangle as well.
TEST_F(Form1Test, PlotFillsTheWindowLeftOfThePanel) {
    EXPECT_EQ(Plot()->Parent(), Form);
    EXPECT_EQ(Plot()->Align(), alClient);
    EXPECT_EQ(Bounds(Plot()), At(0, 0, 701, 605));
    EXPECT_EQ(Form->Panel2()->Parent(), Form);
    EXPECT_EQ(Form->Panel2()->Align(), alRight);
    EXPECT_EQ(Bounds(Form->Panel2()), At(701, 0, 295, 605));
    EXPECT_EQ(Plot()->Cursor(), crHandPoint);
    EXPECT_EQ(Plot()->PopupMenu(), Form->popMenMouse());
    EXPECT_FALSE(Plot()->ShowHint());
    EXPECT_FALSE(Plot()->ParentShowHint());
    EXPECT_TRUE(Plot()->Visible());
    // Laid out at its stored size from the start: its picture has that size too.
    EXPECT_EQ(Plot()->OffscreenBitmap()->Width(), 701);
    EXPECT_EQ(Plot()->OffscreenBitmap()->Height(), 605);
}

// Integers, colours, enumerations and flags are all converted to double so that one table can hold
// properties of every type. The conversion loses nothing here, because a double holds 32-bit
// integers exactly. A false or true in the Expected column becomes 0 or 1 in the same way.
TEST_F(Form1Test, PlotHoldsEveryStoredSetting) {
    const TPlot3D& P = *Plot();
    const struct {
        const char* Property;
        double Actual, Expected;
    } Cases[] = {
        {"BoundBoxStyle", double(P.BoundBoxStyle()), bbFaces},
        {"CentX", double(P.CentX()), 350},
        {"CentY", double(P.CentY()), 300},
        {"ColorFrame", double(P.ColorFrame()), clGray},
        {"ColorBakGnd", double(P.ColorBakGnd()), clNavy},
        {"ColorCodeAvg", double(P.ColorCodeAvg()), false},
        {"ColorCubeFrame", double(P.ColorCubeFrame()), 0x404040},
        {"ColorCubeHidLin", double(P.ColorCubeHidLin()), 0xB0B0B0},
        {"ColorCubeFaceLow", double(P.ColorCubeFaceLow()), clSilver},
        {"ColorCubeFaceHigh", double(P.ColorCubeFaceHigh()), 0xFEEEEE},
        {"ColorXCoords", double(P.ColorXCoords()), clWhite},
        {"ColorYCoords", double(P.ColorYCoords()), clYellow},
        {"ColorZCoords", double(P.ColorZCoords()), clFuchsia},
        {"ColorMesh", double(P.ColorMesh()), clMaroon},
        {"ColorHigh", double(P.ColorHigh()), clYellow},
        {"ColorMid", double(P.ColorMid()), clWhite},
        {"ColorLow", double(P.ColorLow()), clFuchsia},
        {"ColorScaleHigh", P.ColorScaleHigh(), 14},
        {"ColorScaleLow", P.ColorScaleLow(), -1},
        {"ColorCodingMode", double(P.ColorCodingMode()), ccmTwoColors},
        {"ColorScheme", double(P.ColorScheme()), csBWG},
        {"SchemeColorShadow", double(P.SchemeColorShadow()), clGray},
        {"SchemeColorLight", double(P.SchemeColorLight()), clWhite},
        {"DecPlaceX", double(P.DecPlaceX()), 1},
        {"DecPlaceY", double(P.DecPlaceY()), 0},
        {"DecPlaceZ", double(P.DecPlaceZ()), 2},
        {"FrameStyle", double(P.FrameStyle()), fsLowered},
        {"MeshVisible", double(P.MeshVisible()), true},
        {"MeshKind", double(P.MeshKind()), mkMesh},
        {"Magnification", P.Magnification(), 1},
        {"MouseAction", double(P.MouseAction()), maRotate},
        {"MinTickX", double(P.MinTickX()), 3},
        {"MinTickY", double(P.MinTickY()), 3},
        {"MinTickZ", double(P.MinTickZ()), 3},
        {"RangeXLow", P.RangeXLow(), -1.2},
        {"RangeYLow", P.RangeYLow(), -1},
        {"RangeZLow", P.RangeZLow(), -5},
        {"RangeXHigh", P.RangeXHigh(), 1.2},
        {"RangeYHigh", P.RangeYHigh(), 120},
        {"RangeZHigh", P.RangeZHigh(), 15},
        {"ZNormScale", P.ZNormScale(), 15},
        {"ZNormOffset", P.ZNormOffset(), -75},
        {"ScaleFactX", P.ScaleFactX(), 1},
        {"ScaleFactY", P.ScaleFactY(), 1},
        {"ScaleFactZ", P.ScaleFactZ(), 1},
        {"ViewAngleX", P.ViewAngleX(), 66},
        {"ViewAngleZ", P.ViewAngleZ(), 135},
        {"VisibleXCoords", double(P.VisibleXCoords()), true},
        {"VisibleYCoords", double(P.VisibleYCoords()), true},
        {"VisibleZCoords", double(P.VisibleZCoords()), true},
    };
    // The comparison is exact, with no tolerance: -1.2 and 1.2 have no exact binary form, so they
    // match only if the plot keeps the same double that the literal gives. The property name is
    // appended because the values alone would not tell which row failed.
    for (const auto& C : Cases) EXPECT_EQ(C.Actual, C.Expected) << C.Property;
    // An event converts to true once a handler is bound. Four plot events must be connected after
    // building, while the scale label event has to stay empty.
    EXPECT_TRUE(P.OnDataRendered);
    EXPECT_TRUE(P.OnMouseAction);
    EXPECT_TRUE(P.OnBeforeRenderPolygon);
    EXPECT_TRUE(P.OnMouseMoveOverPlot);
    EXPECT_FALSE(P.OnBeforeDrawScaleLabel);
}

// The rectangles are relative to Panel2, not to the window: NLabX at 8, 8 lies 701 pixels further
// right in window coordinates while the panel starts at 701. The table has to name every control
// placed directly on the panel, and a new control needs a row here.
TEST_F(Form1Test, EveryPanelControlSitsAtItsPlace) {
    const struct {
        TControl* Control;
        TRect Expected;
    } Cases[] = {
        {Form->NLabX(), At(8, 8, 133, 22)},
        {Form->ScrBarAngleX(), At(13, 34, 124, 20)},
        {Form->NLabZ(), At(160, 7, 133, 22)},
        {Form->ScrBarAngleZ(), At(165, 34, 124, 20)},
        {Form->NLabMag(), At(7, 93, 133, 22)},
        {Form->ScrBarMagnif(), At(13, 119, 124, 20)},
        {Form->ScrBarSclX(), At(165, 96, 124, 20)},
        {Form->ScrBarSclY(), At(165, 120, 124, 20)},
        {Form->ScrBarSclZ(), At(165, 143, 124, 20)},
        {Form->RGFrameMode(), At(8, 184, 129, 73)},
        {Form->CBoxGridCursor(), At(172, 184, 105, 17)},
        {Form->NLabCellX(), At(184, 208, 100, 22)},
        {Form->NLabCellY(), At(184, 232, 100, 22)},
        {Form->Label2(), At(12, 272, 149, 16)},
        {Form->Label3(), At(8, 290, 33, 16)},
        {Form->CSelHigh(), At(45, 288, 109, 22)},
        {Form->LblColMid(), At(8, 314, 33, 16)},
        {Form->CselMid(), At(45, 312, 109, 22)},
        {Form->Label5(), At(8, 338, 33, 16)},
        {Form->CSelLow(), At(45, 336, 109, 22)},
        {Form->Label1(), At(172, 272, 109, 16)},
        {Form->CSelGrid(), At(173, 289, 116, 22)},
        {Form->CBoxMesh(), At(172, 312, 109, 17)},
        {Form->CBox3colmod(), At(16, 364, 153, 17)},
        {Form->Label4(), At(12, 394, 76, 16)},
        {Form->ScrBarColorHigh(), At(13, 416, 140, 20)},
        {Form->NLX(), At(160, 360, 160, 28)},
        {Form->NLY(), At(160, 392, 160, 28)},
        {Form->NLZ(), At(160, 424, 160, 28)},
        {Form->Label9(), At(16, 456, 129, 16)},
        {Form->Label6(), At(24, 480, 17, 16)},
        {Form->Label7(), At(24, 504, 17, 16)},
        {Form->Label8(), At(24, 528, 17, 16)},
        {Form->ColSelX(), At(45, 477, 109, 22)},
        {Form->ColSelY(), At(45, 501, 109, 22)},
        {Form->ColSelZ(), At(45, 525, 109, 22)},
        {Form->CBoxXCoords(), At(160, 480, 129, 17)},
        {Form->CBoxYCoords(), At(160, 504, 129, 17)},
        {Form->CBoxZcoords(), At(160, 528, 129, 17)},
        {Form->SBReset(), At(10, 560, 135, 31)},
        {Form->BButExit(), At(152, 560, 137, 31)},
    };
    // Comparing the count first catches a control that was added to the panel but not to the
    // table, which the loop alone would never notice. The radio group counts as one control.
    EXPECT_EQ(Form->Panel2()->ControlCount(), static_cast<int>(std::size(Cases)));
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Control->Name());
        // The parent is checked along with the bounds because the same numbers under another
        // parent would mean another place in the window.
        EXPECT_EQ(C.Control->Parent(), Form->Panel2());
        // Bounds are expected exactly as stored, without clipping to the panel. NLX, NLY and NLZ,
        // for instance, start at 160 and are 160 wide, so their right edge is 320 although the
        // panel is 295 wide.
        EXPECT_EQ(Bounds(C.Control), C.Expected);
        EXPECT_FALSE(C.Control->ShowHint());
        // The window's font, as no control stores one of its own.
        EXPECT_TRUE(C.Control->ParentFont());
        EXPECT_EQ(C.Control->Font()->Name(), "MS Sans Serif");
        EXPECT_EQ(C.Control->Font()->Height(), -14);
    }
}

// Scroll bars hold whole numbers, so each start position is the plot's value times a factor.
// Angles are used as they are (66 and 135), magnification and axis scales are in hundredths (100
// stands for 1), and the colour range is in tenths (140 stands for the stored high end 14). A
// changed start value of the plot needs the matching position here.
TEST_F(Form1Test, ScrollBarsStartAtThePlotsValues) {
    const struct {
        TScrollBar* Bar;
        int Min, Max, Position;
    } Cases[] = {
        {Form->ScrBarAngleX(), 0, 360, 66},     {Form->ScrBarAngleZ(), 0, 360, 135},
        {Form->ScrBarMagnif(), 0, 200, 100},    {Form->ScrBarSclX(), 20, 200, 100},
        {Form->ScrBarSclY(), 20, 200, 100},     {Form->ScrBarSclZ(), 20, 200, 100},
        {Form->ScrBarColorHigh(), 0, 200, 140},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Bar->Name());
        EXPECT_EQ(C.Bar->Kind(), sbHorizontal);
        EXPECT_EQ(C.Bar->PageSize(), 0);
        EXPECT_EQ(C.Bar->Min(), C.Min);
        EXPECT_EQ(C.Bar->Max(), C.Max);
        EXPECT_EQ(C.Bar->Position(), C.Position);
        // The handler must be bound even though it has not run yet: the start positions agree with
        // the plot because both are stored, not because one was computed from the other.
        EXPECT_TRUE(C.Bar->OnChange);
    }
}

// The table holds what differs between the labels, and the loop adds the settings they all share.
// The first three values repeat the plot's angles and magnification, and the cell and coordinate
// labels start at 0 because the mouse has not yet been over the surface.
TEST_F(Form1Test, NumericLabelsShowTheStartValues) {
    const struct {
        TNumLab* Label;
        const char* LeftText;
        int LabelWidth, LeftSpace;
        TColor ColorLabBakG;
        int Precision;
        double Value;
    } Cases[] = {
        {Form->NLabX(), "Angle X:", 67, 60, clSilver, 2, 66},
        {Form->NLabZ(), "Angle Z:", 67, 60, clSilver, 2, 135},
        {Form->NLabMag(), "Magnif.", 67, 60, clSilver, 3, 1},
        {Form->NLabCellX(), "Cell X", 40, 50, clBtnFace, 0, 0},
        {Form->NLabCellY(), "Cell Y", 40, 50, clBtnFace, 0, 0},
        {Form->NLX(), "X", 80, 35, clBtnFace, 2, 0},
        {Form->NLY(), "Y", 80, 35, clBtnFace, 2, 0},
        {Form->NLZ(), "Z", 80, 35, clBtnFace, 2, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Label->Name());
        const TNumLab* L = C.Label;
        EXPECT_EQ(L->LeftText(), C.LeftText);
        EXPECT_EQ(L->LabelWidth(), C.LabelWidth);
        EXPECT_EQ(L->LeftSpace(), C.LeftSpace);
        EXPECT_EQ(L->ColorLabBakG(), C.ColorLabBakG);
        EXPECT_EQ(L->Precision(), C.Precision);
        EXPECT_EQ(L->Value(), C.Value);
        EXPECT_EQ(L->Alignment(), taCenter);
        EXPECT_EQ(L->ColorLabText(), clBlack);
        EXPECT_EQ(L->ColorOutBakG(), clBtnFace);
        EXPECT_EQ(L->ColorOutText(), clBlack);
        EXPECT_EQ(L->ColorScheme(), csBWG);
        EXPECT_FALSE(L->Comma());
        EXPECT_EQ(L->DisplayType(), dtFixP);
        EXPECT_EQ(L->DTFormat(), "mmm-dd, yyyy");
        // This holds for the cell labels too: they show their 0 at first. They turn empty later,
        // when a mouse move finds the pointer off the surface.
        EXPECT_FALSE(L->Empty());
        EXPECT_FALSE(L->ForcePlusSign());
        EXPECT_EQ(L->FrameStyle(), fsLowered);
        EXPECT_EQ(L->LeftTextAlignment(), taRightJustify);
        EXPECT_EQ(L->OverflowIndicator(), "*********");
        EXPECT_EQ(L->RightTextAlignment(), taLeftJustify);
        EXPECT_EQ(L->RightText(), "");
        EXPECT_EQ(L->StateText(), "undefined");
    }
}

// Every colour is compared twice, with a fixed value and with the plot's own property. The first
// catches both drifting together, the second catches a selector and its plot property being
// changed separately.
TEST_F(Form1Test, ColourSelectorsOfferTwentyColoursWithThePlotsColoursSelected) {
    const struct {
        TColSel* Selector;
        TColor SelColor, PlotColor;
        bool Enabled;
    } Cases[] = {
        {Form->CSelHigh(), clYellow, Plot()->ColorHigh(), true},
        {Form->CselMid(), clWhite, Plot()->ColorMid(), false},
        {Form->CSelLow(), clFuchsia, Plot()->ColorLow(), true},
        {Form->CSelGrid(), clMaroon, Plot()->ColorMesh(), true},
        {Form->ColSelX(), clWhite, Plot()->ColorXCoords(), true},
        {Form->ColSelY(), clYellow, Plot()->ColorYCoords(), true},
        {Form->ColSelZ(), clFuchsia, Plot()->ColorZCoords(), true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Selector->Name());
        EXPECT_EQ(C.Selector->SelColor(), C.SelColor);
        EXPECT_EQ(C.Selector->SelColor(), C.PlotColor);
        EXPECT_EQ(C.Selector->NumColors(), 20);
        EXPECT_EQ(C.Selector->ColorBarWidth(), 30);
        // Only the selector for the middle colour starts disabled, in step with the plot's
        // two-colour mode and the unchecked "3 Color Model" box.
        EXPECT_EQ(C.Selector->Enabled(), C.Enabled);
        // The list is filled when loading ends, with the stored colour selected.
        ASSERT_EQ(C.Selector->Items()->Count(), 20);
        // Rows count from 0, so 19 is the last of the 20 entries. The ASSERT before it ends the
        // test if the list is shorter, which keeps this access within range.
        EXPECT_EQ(C.Selector->Items()->Strings(19), "clMedGray");
        // SelIndex counts from 1 and the list's ItemIndex from 0, hence the difference of one.
        // ColorTable takes the 1-based index, so SelIndex goes in unchanged on the next line.
        EXPECT_EQ(C.Selector->ItemIndex(), C.Selector->SelIndex() - 1);
        EXPECT_EQ(C.Selector->ColorTable(C.Selector->SelIndex()), C.SelColor);
        EXPECT_TRUE(C.Selector->OnChange);
    }
    // Fixes one row as an absolute number: yellow is row 11, so its SelIndex is 12. The relation
    // checked in the loop would still hold if the whole list were in another order.
    EXPECT_EQ(Form->CSelHigh()->ItemIndex(), 11);
    // The disabled selector is given the window's face colour as background, so that it looks
    // inactive beside the others, which keep clWindow.
    EXPECT_EQ(Form->CselMid()->Color(), clBtnFace);
    EXPECT_EQ(Form->CSelHigh()->Color(), clWindow);
}

// These controls repeat states of the plot and have to agree with it from the start, because no
// handler runs during building to bring them in line.
TEST_F(Form1Test, FrameModeCheckBoxesLabelsAndButtonsHaveTheirStoredSettings) {
    const TRadioGroup* Group = Form->RGFrameMode();
    EXPECT_EQ(Group->Caption(), " Frame Mode ");
    ASSERT_EQ(Group->Items()->Count(), 3);
    EXPECT_EQ(Group->Items()->Strings(0), "No Frame");
    EXPECT_EQ(Group->Items()->Strings(1), "Wire Frame");
    EXPECT_EQ(Group->Items()->Strings(2), "Cube Faces");
    // Item 2, "Cube Faces", corresponds to the plot's stored bbFaces. The order of the items
    // matters, since the frame mode handler picks the style by index: 0 for none, 1 for the wire
    // frame, 2 for faces.
    EXPECT_EQ(Group->ItemIndex(), 2);

    // The "Cell Cursor" box is the one without a handler. Its state takes effect when the plot is
    // next drawn, so clicking it alone repaints nothing.
    const struct {
        TCheckBox* Box;
        const char* Caption;
        bool Checked;
        bool HasHandler;
    } Boxes[] = {
        {Form->CBoxGridCursor(), "Cell Cursor", false, false},
        {Form->CBoxMesh(), "Mesh Visible", true, true},
        {Form->CBox3colmod(), "3 Color Model", false, true},
        {Form->CBoxXCoords(), "X-Coords Visible", true, true},
        {Form->CBoxYCoords(), "Y-Coords Visible", true, true},
        {Form->CBoxZcoords(), "Z-Coords Visible", true, true},
    };
    for (const auto& C : Boxes) {
        SCOPED_TRACE(C.Caption);
        EXPECT_EQ(C.Box->Caption(), C.Caption);
        EXPECT_EQ(C.Box->Checked(), C.Checked);
        EXPECT_EQ(static_cast<bool>(C.Box->OnClick), C.HasHandler);
    }

    // LblColMid is disabled together with the selector beside it, CselMid. The short labels to the
    // left of a selector are right-justified so that their text ends next to it.
    const struct {
        TLabel* Label;
        const char* Caption;
        TAlignment Alignment;
        bool Enabled;
    } Labels[] = {
        {Form->Label2(), "Surface Colors", taLeftJustify, true},
        {Form->Label3(), "high", taRightJustify, true},
        {Form->LblColMid(), "mid", taRightJustify, false},
        {Form->Label5(), "low", taRightJustify, true},
        {Form->Label1(), "Mesh Color", taLeftJustify, true},
        {Form->Label4(), "Color Range", taLeftJustify, true},
        {Form->Label9(), "Colors of Coordinates", taLeftJustify, true},
        {Form->Label6(), "X", taRightJustify, true},
        {Form->Label7(), "Y", taRightJustify, true},
        {Form->Label8(), "Z", taRightJustify, true},
    };
    for (const auto& C : Labels) {
        SCOPED_TRACE(C.Caption);
        EXPECT_EQ(C.Label->Caption(), C.Caption);
        EXPECT_EQ(C.Label->Alignment(), C.Alignment);
        EXPECT_EQ(C.Label->Enabled(), C.Enabled);
    }

    EXPECT_EQ(Form->SBReset()->Caption(), "Reset");
    EXPECT_EQ(Form->BButExit()->Caption(), "Exit");
}

// The picture is judged by its properties instead of pixel by pixel: right size, see-through
// corner, and more than one visible colour. The size checks are ASSERTs because the loops below
// read 21 rows of 21 pixels.
TEST_F(Form1Test, ExitButtonCarriesItsGlyph) {
    const TBitBtn* Exit = Form->BButExit();
    ASSERT_EQ(Exit->Glyph()->Width(), 21);
    ASSERT_EQ(Exit->Glyph()->Height(), 21);
    const TColor SeeThrough = Exit->GlyphTransparentColor();
    // A picture, not a blank: the see-through colour leaves room for at least two others.
    std::vector<TColor> Colors;
    for (int Y = 0; Y < 21; ++Y)
        for (int X = 0; X < 21; ++X) {
            // Scan lines hold raw pixels, which PixelToColor turns into a TColor before they are
            // compared with the see-through colour. The list takes each remaining colour once, so
            // its size is the number of distinct visible colours.
            const TColor C = PixelToColor(Exit->Glyph()->ScanLine(Y)[X]);
            if (C != SeeThrough && std::find(Colors.begin(), Colors.end(), C) == Colors.end())
                Colors.push_back(C);
        }
    EXPECT_GE(Colors.size(), 2u);
    // The top left corner must be see-through, or the button would show a box around the picture.
    EXPECT_EQ(PixelToColor(Exit->Glyph()->ScanLine(0)[0]), SeeThrough);
}

// The expected order comes from a helper shared with other tests, so this checks the window
// against one common list. The plot and the panel are both children of the window, and index 0
// puts the plot before the panel when tabbing.
TEST_F(Form1Test, PanelTabOrderFollowsTheLayoutList) {
    EXPECT_EQ(Form->Panel2()->TabList(), PanelTabOrder(*Form));
    EXPECT_EQ(Plot()->TabOrder(), 0);
}

TEST_F(Form1Test, PopupMenuOffersTheSixMouseModes) {
    const TMenuItem* Root = Form->popMenMouse()->Items();
    const struct {
        TMenuItem* Item;
        const char* Caption;
        TMouseActMode Mode;
    } Cases[] = {
        {Form->Rotate1(), "Rotate", maRotate},
        {Form->Pan1(), "Pan", maPan},
        {Form->Zoom1(), "Zoom", maZoom},
        {Form->RotateandZoom1(), "Rotate and Zoom", maRotAndZoom},
        {Form->RotXOnly1(), "Rot X Only", maRotXOnly},
        {Form->RotZOnly1(), "Rot Z Only", maRotZOnly},
    };
    // Besides catching an added or missing item, this keeps the index in the loop below within
    // Cases.
    ASSERT_EQ(Root->Count(), static_cast<int>(std::size(Cases)));
    // The plot starts in maRotate, which is also what the first item sets. Moving to maNone first
    // makes sure that a "Rotate" item that does nothing fails the test.
    Plot()->SetMouseAction(maNone);
    for (int i = 0; i < Root->Count(); ++i) {
        const auto& C = Cases[i];
        SCOPED_TRACE(C.Caption);
        // Checks the order in the menu too: the item at position i must be the very object the
        // form names.
        EXPECT_EQ(Root->Items(i), C.Item);
        EXPECT_EQ(C.Item->Caption(), C.Caption);
        C.Item->Click();
        EXPECT_EQ(Plot()->MouseAction(), C.Mode);
        // The menu does not show the current mode.
        EXPECT_FALSE(C.Item->Checked());
    }
}

// A mode matters only for the next drag and alters nothing in the picture. Zoom comes first
// because the plot starts in the rotate mode, so both clicks really change the mode.
TEST_F(Form1Test, MouseModeChangesDoNotRepaint) {
    CountRenders();
    Form->Zoom1()->Click();
    Form->Rotate1()->Click();
    EXPECT_EQ(Renders, 0);
}

// Components carry csLoading while their stored settings are read, and some work, such as filling
// the colour lists, waits for the end of loading. One still in that state would have missed that
// step.
TEST_F(Form1Test, EveryComponentHasLeftTheLoadingState) {
    EXPECT_FALSE(Form->ComponentState().Contains(csLoading));
    // The menu and its six items, the panel and its 41 controls, the plot.
    ASSERT_EQ(Form->ComponentCount(), 50);
    // Components lists what the form owns, whatever the parent, so the panel's controls and the
    // menu items, which have other parents, are covered as well.
    for (int i = 0; i < Form->ComponentCount(); ++i)
        EXPECT_FALSE(Form->Components(i)->ComponentState().Contains(csLoading))
            << Form->Components(i)->Name();
}

TEST_F(Form1Test, NoHandlerRunsWhileTheWindowIsBuilt) {
    // Any handler run after the plot's events were bound would have repainted the plot and
    // with it the text of the window's render handler. Only a later repaint draws it.
    const TRect TextArea = Rect(50, 50, 350, 70);
    // Building leaves the picture without text, so no white may be found where the render handler
    // writes. InkTolerance also admits near-white pixels, which makes this check stricter than a
    // search for pure white.
    EXPECT_FALSE(AnyPlotPixel(TextArea, clWhite, InkTolerance));
    EXPECT_EQ(Form->HoverCellX(), 0);
    EXPECT_EQ(Form->HoverCellY(), 0);
    // The counter-check: after an explicit repaint the text must be there. Without it, the check
    // above would also pass if the rectangle were simply the wrong place to look.
    Plot()->Repaint();
    EXPECT_TRUE(AnyPlotPixel(TextArea, clWhite, InkTolerance));
}
