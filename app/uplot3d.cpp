/*
 * Builds the sample window in code and connects its panel to the plot. The constructor creates the
 * components in their loading state, sets their start values, attaches the handlers and ends the
 * loading state last. From then on, panel and menu handlers push the chosen value into the plot,
 * while the plot's mouse events write angles, magnification and cell numbers back into the labels.
 * The hovered cell is the one piece of state passed between two plot events: the mouse move stores
 * it and the polygon event reads it while painting. Start values are written both here and in
 * ApplySampleSettings, and the two must agree.
 */
#include "app/uplot3d.h"

#include <functional>
#include <string>

#include "app/ExitGlyph.h"
#include "app/SamplePlot.h"

namespace qtz {

namespace {

// A component of the window, named, in the loading state in which its settings are applied.
template <class T>
T* NewComponent(TComponent* Owner, const std::string& Name) {
    // The callers pass the window as Owner, and LoadedAll depends on that: it ends the loading
    // state by walking the window's components. A component made with another owner would be left
    // loading.
    auto* Component = new T(Owner);
    // Loading begins before the name and all later settings, so that they are applied as stored
    // values.
    Component->BeginLoading();
    Component->SetName(Name);
    return Component;
}

// The same for a control, placed on its parent first.
template <class T>
T* NewControl(TComponent* Owner, TWinControl* Parent, const std::string& Name) {
    T* Control = NewComponent<T>(Owner, Name);
    Control->SetParent(Parent);
    return Control;
}

// Brace lists at the calls follow this order: {13, 34, 124, 20} is left 13, top 34, width 124 and
// height 20.
struct TBounds {
    int Left, Top, Width, Height;
};

// Hints are off for every control of the window.
void Place(TControl* Control, TBounds Bounds) {
    Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    Control->SetShowHint(false);
}

// What sets one numeric label of the panel apart; SetupNumLab adds what all of them share.
struct TNumLabSettings {
    std::string LeftText;
    // LabelWidth and LeftSpace are both int and stand side by side, so swapping them in a brace
    // list still compiles. {"Angle X:", 67, 60, clSilver, 2, 66} means a LabelWidth of 67, a
    // LeftSpace of 60, a Precision of 2 and a Value of 66.
    int LabelWidth;
    int LeftSpace;
    TColor ColorLabBakG;
    int Precision;
    double Value;
};

// Runs while the label is still loading. The values here are common to the panel's numeric labels;
// something that differs for one label belongs in TNumLabSettings, not in a call made after this
// one.
void SetupNumLab(TNumLab* Label, TBounds Bounds, const TNumLabSettings& Settings) {
    Place(Label, Bounds);
    Label->SetAlignment(taCenter);
    Label->SetColorLabBakG(Settings.ColorLabBakG);
    Label->SetColorLabText(clBlack);
    Label->SetColorOutBakG(clBtnFace);
    Label->SetColorOutText(clBlack);
    Label->SetColorScheme(csBWG);
    Label->SetComma(false);
    Label->SetDisplayType(dtFixP);
    Label->SetDTFormat("mmm-dd, yyyy");
    // Labels start out showing their value. Only the two cell labels are switched to empty later,
    // by Plot3D1MouseMoveOverPlot.
    Label->SetEmpty(false);
    Label->SetForcePlusSign(false);
    Label->SetFrameStyle(fsLowered);
    Label->SetLabelWidth(Settings.LabelWidth);
    Label->SetLeftSpace(Settings.LeftSpace);
    Label->SetLeftText(Settings.LeftText);
    Label->SetLeftTextAlignment(taRightJustify);
    Label->SetOverflowIndicator("*********");
    Label->SetPrecision(Settings.Precision);
    Label->SetRightTextAlignment(taLeftJustify);
    Label->SetStateText("undefined");
    Label->SetValue(Settings.Value);
}

void SetupScrollBar(TScrollBar* Bar, TBounds Bounds, int Min, int Max, int Position) {
    Place(Bar, Bounds);
    Bar->SetKind(sbHorizontal);
    Bar->SetPageSize(0);
    // The range goes in before the position, so that a start value such as 135 of 0 to 360 is set
    // against the range it was chosen for.
    Bar->SetMin(Min);
    Bar->SetMax(Max);
    Bar->SetPosition(Position);
}

// Leaves the selector enabled; a caller that wants it disabled, as for the mid colour, must say so
// afterwards.
void SetupColSel(TColSel* Selector, TBounds Bounds, TColor SelColor) {
    Place(Selector, Bounds);
    Selector->SetColorBarWidth(30);
    Selector->SetEnabled(true);
    Selector->SetNumColors(20);
    Selector->SetSelColor(SelColor);
}

// Callers attach OnClick only after this returns, so setting the start state cannot reach a
// handler that uses the plot before it exists.
void SetupCheckBox(TCheckBox* Box, TBounds Bounds, const std::string& Caption, bool Checked) {
    Place(Box, Bounds);
    Box->SetCaption(Caption);
    Box->SetChecked(Checked);
}

// Right-justified captions are used in front of the colour selectors: their boxes end at 8 + 33 =
// 41 or 24 + 17 = 41, and the selectors start at 45, so the text sits close to the selector it
// names.
void SetupLabel(TLabel* Label, TBounds Bounds, const std::string& Caption,
                TAlignment Alignment = taLeftJustify) {
    Place(Label, Bounds);
    Label->SetAlignment(Alignment);
    Label->SetCaption(Caption);
}

}  // namespace

// The order of the steps matters. The form's size comes before the panel, which reads
// ClientHeight; the panel comes before the controls placed on it; and the menu comes before the
// plot that uses it. A new control must be created before LoadedAll, or its loading state is not
// ended.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    BeginLoading();
    ApplyFormSettings();
    CreateMouseMenu();
    // The panel takes its place at the right edge first, so the plot is laid out at its
    // stored size from the start.
    CreatePanel();
    CreateViewControls();
    CreateFrameControls();
    CreateSurfaceColorControls();
    CreateAxisControls();
    // Needs every control it lists, so it follows the last of the four steps that fill the panel.
    SetPanelTabOrder();
    CreatePlot();
    LoadedAll();
}

// --- building the window ---

void TForm1::ApplyFormSettings() {
    SetName("Form1");
    // Left and Top are passed back unchanged; only the size is set here, and the position is left
    // to poScreenCenter below.
    SetBounds(Left(), Top(), 1004, 633);
    SetCaption("Plot3D Sample Application");
    SetColor(clBtnFace);
    TFont WindowFont;
    WindowFont.SetName("MS Sans Serif");
    WindowFont.SetHeight(-14);
    WindowFont.SetColor(clWindowText);
    WindowFont.SetStyle(TFontStyles{});
    SetFont(&WindowFont);
    SetPosition(poScreenCenter);
    SetScaled(false);
    SetPixelsPerInch(120);
    // The data arrives with the first show, not during construction. Like all handlers here it is
    // bound to a raw this, so the window must outlive any event that can still fire.
    OnShow = std::bind_front(&TForm1::FormShow, this);
}

// Creates the menu that CreatePlot hands to the plot. Each entry selects what dragging with the
// mouse does; the start action, maRotate, comes from ApplySampleSettings.
void TForm1::CreateMouseMenu() {
    FpopMenMouse = NewComponent<TPopupMenu>(this, "popMenMouse");
    // Takes the handler as a member pointer and binds it to this window, so an entry needs just a
    // name, a caption and a method. The item is returned so that the caller can keep it in its
    // field.
    auto AddItem = [this](const std::string& Name, const std::string& Caption,
                          void (TForm1::*Handler)(TObject*)) {
        auto* Item = NewComponent<TMenuItem>(this, Name);
        Item->SetCaption(Caption);
        Item->OnClick = std::bind_front(Handler, this);
        // Entries appear in the order they are added, so the calls below fix the order of the
        // menu.
        FpopMenMouse->Items()->Add(Item);
        return Item;
    };
    FRotate1 = AddItem("Rotate1", "Rotate", &TForm1::Rotate1Click);
    FPan1 = AddItem("Pan1", "Pan", &TForm1::Pan1Click);
    FZoom1 = AddItem("Zoom1", "Zoom", &TForm1::Zoom1Click);
    FRotateandZoom1 = AddItem("RotateandZoom1", "Rotate and Zoom", &TForm1::RotateandZoom1Click);
    FRotXOnly1 = AddItem("RotXOnly1", "Rot X Only", &TForm1::RotXOnly1Click);
    FRotZOnly1 = AddItem("RotZOnly1", "Rot Z Only", &TForm1::RotZOnly1Click);
}

void TForm1::CreatePanel() {
    FPanel2 = NewControl<TPanel>(this, this, "Panel2");
    // The panel begins where the plot's stored width of 701 ends, and 701 + 295 = 996 is the width
    // the two share.
    FPanel2->SetBounds(701, 0, 295, ClientHeight());
    FPanel2->SetAlign(alRight);
    FPanel2->SetShowHint(false);
}

// Pairs sliders with the labels that show their values. No handler runs to bring them into line at
// the start, so each label's value must match its slider, and both must match ApplySampleSettings:
// 66, 135 and a magnification of 1.
void TForm1::CreateViewControls() {
    FNLabX = NewControl<TNumLab>(this, FPanel2, "NLabX");
    SetupNumLab(FNLabX, {8, 8, 133, 22}, {"Angle X:", 67, 60, clSilver, 2, 66});
    FScrBarAngleX = NewControl<TScrollBar>(this, FPanel2, "ScrBarAngleX");
    SetupScrollBar(FScrBarAngleX, {13, 34, 124, 20}, 0, 360, 66);
    // Attached after the start position is set: the plot is not created yet, and the handler would
    // use a null FPlot3D1. The other sliders, boxes and selectors follow the same order.
    FScrBarAngleX->OnChange = std::bind_front(&TForm1::ScrBarAngleXChange, this);

    FNLabZ = NewControl<TNumLab>(this, FPanel2, "NLabZ");
    SetupNumLab(FNLabZ, {160, 7, 133, 22}, {"Angle Z:", 67, 60, clSilver, 2, 135});
    FScrBarAngleZ = NewControl<TScrollBar>(this, FPanel2, "ScrBarAngleZ");
    SetupScrollBar(FScrBarAngleZ, {165, 34, 124, 20}, 0, 360, 135);
    FScrBarAngleZ->OnChange = std::bind_front(&TForm1::ScrBarAngleZChange, this);

    FNLabMag = NewControl<TNumLab>(this, FPanel2, "NLabMag");
    SetupNumLab(FNLabMag, {7, 93, 133, 22}, {"Magnif.", 67, 60, clSilver, 3, 1});
    FScrBarMagnif = NewControl<TScrollBar>(this, FPanel2, "ScrBarMagnif");
    // The slider counts hundredths, so 0 to 200 stands for magnifications from 0 to 2, and 100 for
    // the start value 1.
    SetupScrollBar(FScrBarMagnif, {13, 119, 124, 20}, 0, 200, 100);
    FScrBarMagnif->OnChange = std::bind_front(&TForm1::ScrBarMagnifChange, this);

    FScrBarSclX = NewControl<TScrollBar>(this, FPanel2, "ScrBarSclX");
    // The scale sliders also count hundredths but stop at 20, so a factor never drops below 0.2.
    // They have no label of their own.
    SetupScrollBar(FScrBarSclX, {165, 96, 124, 20}, 20, 200, 100);
    FScrBarSclX->OnChange = std::bind_front(&TForm1::ScrBarSclXChange, this);
    FScrBarSclY = NewControl<TScrollBar>(this, FPanel2, "ScrBarSclY");
    SetupScrollBar(FScrBarSclY, {165, 120, 124, 20}, 20, 200, 100);
    FScrBarSclY->OnChange = std::bind_front(&TForm1::ScrBarSclYChange, this);
    FScrBarSclZ = NewControl<TScrollBar>(this, FPanel2, "ScrBarSclZ");
    SetupScrollBar(FScrBarSclZ, {165, 143, 124, 20}, 20, 200, 100);
    FScrBarSclZ->OnChange = std::bind_front(&TForm1::ScrBarSclZChange, this);
}

void TForm1::CreateFrameControls() {
    FRGFrameMode = NewControl<TRadioGroup>(this, FPanel2, "RGFrameMode");
    Place(FRGFrameMode, {8, 184, 129, 73});
    FRGFrameMode->SetCaption(" Frame Mode ");
    // The order of these entries is a contract with RGFrameModeClick, which switches on the index:
    // 0 no frame, 1 wire frame, 2 cube faces.
    for (const char* Item : {"No Frame", "Wire Frame", "Cube Faces"})
        FRGFrameMode->Items()->Add(Item);
    // Index 2 agrees with the bbFaces that ApplySampleSettings gives the plot.
    FRGFrameMode->SetItemIndex(2);
    FRGFrameMode->OnClick = std::bind_front(&TForm1::RGFrameModeClick, this);

    FCBoxGridCursor = NewControl<TCheckBox>(this, FPanel2, "CBoxGridCursor");
    // No OnClick is needed: Plot3D1BeforeRenderPolygon reads the box whenever the plot paints, so
    // a change shows at the next repaint, at the latest when the mouse next moves over the plot.
    SetupCheckBox(FCBoxGridCursor, {172, 184, 105, 17}, "Cell Cursor", false);

    FNLabCellX = NewControl<TNumLab>(this, FPanel2, "NLabCellX");
    SetupNumLab(FNLabCellX, {184, 208, 100, 22}, {"Cell X", 40, 50, clBtnFace, 0, 0});
    FNLabCellY = NewControl<TNumLab>(this, FPanel2, "NLabCellY");
    SetupNumLab(FNLabCellY, {184, 232, 100, 22}, {"Cell Y", 40, 50, clBtnFace, 0, 0});
}

// The start colours repeat those of ApplySampleSettings: yellow high, white mid, fuchsia low and
// maroon mesh. Change them in both places, or the selectors will show colours the plot does not
// use.
void TForm1::CreateSurfaceColorControls() {
    FLabel2 = NewControl<TLabel>(this, FPanel2, "Label2");
    SetupLabel(FLabel2, {12, 272, 149, 16}, "Surface Colors");

    FLabel3 = NewControl<TLabel>(this, FPanel2, "Label3");
    SetupLabel(FLabel3, {8, 290, 33, 16}, "high", taRightJustify);
    FCSelHigh = NewControl<TColSel>(this, FPanel2, "CSelHigh");
    SetupColSel(FCSelHigh, {45, 288, 109, 22}, clYellow);
    FCSelHigh->OnChange = std::bind_front(&TForm1::CSelHighChange, this);

    FLblColMid = NewControl<TLabel>(this, FPanel2, "LblColMid");
    SetupLabel(FLblColMid, {8, 314, 33, 16}, "mid", taRightJustify);
    // The plot starts with two colours, so the mid label and selector start disabled.
    // CBox3colmodClick switches the same three properties.
    FLblColMid->SetEnabled(false);
    FCselMid = NewControl<TColSel>(this, FPanel2, "CselMid");
    SetupColSel(FCselMid, {45, 312, 109, 22}, clWhite);
    FCselMid->SetColor(clBtnFace);
    // Must follow SetupColSel, which enables the selector.
    FCselMid->SetEnabled(false);
    FCselMid->OnChange = std::bind_front(&TForm1::CselMidChange, this);

    FLabel5 = NewControl<TLabel>(this, FPanel2, "Label5");
    SetupLabel(FLabel5, {8, 338, 33, 16}, "low", taRightJustify);
    FCSelLow = NewControl<TColSel>(this, FPanel2, "CSelLow");
    SetupColSel(FCSelLow, {45, 336, 109, 22}, clFuchsia);
    FCSelLow->OnChange = std::bind_front(&TForm1::CSelLowChange, this);

    FLabel1 = NewControl<TLabel>(this, FPanel2, "Label1");
    SetupLabel(FLabel1, {172, 272, 109, 16}, "Mesh Color");
    FCSelGrid = NewControl<TColSel>(this, FPanel2, "CSelGrid");
    SetupColSel(FCSelGrid, {173, 289, 116, 22}, clMaroon);
    FCSelGrid->OnChange = std::bind_front(&TForm1::CSelGridChange, this);

    FCBoxMesh = NewControl<TCheckBox>(this, FPanel2, "CBoxMesh");
    SetupCheckBox(FCBoxMesh, {172, 312, 109, 17}, "Mesh Visible", true);
    FCBoxMesh->OnClick = std::bind_front(&TForm1::CBoxMeshClick, this);

    FCBox3colmod = NewControl<TCheckBox>(this, FPanel2, "CBox3colmod");
    SetupCheckBox(FCBox3colmod, {16, 364, 153, 17}, "3 Color Model", false);
    FCBox3colmod->OnClick = std::bind_front(&TForm1::CBox3colmodClick, this);

    FLabel4 = NewControl<TLabel>(this, FPanel2, "Label4");
    SetupLabel(FLabel4, {12, 394, 76, 16}, "Color Range");
    FScrBarColorHigh = NewControl<TScrollBar>(this, FPanel2, "ScrBarColorHigh");
    // The slider counts tenths: 140 is the 14 that ApplySampleSettings sets as the top of the
    // colour scale.
    SetupScrollBar(FScrBarColorHigh, {13, 416, 140, 20}, 0, 200, 140);
    FScrBarColorHigh->OnChange = std::bind_front(&TForm1::ScrBarColorHighChange, this);

    // Nothing ever changes these three; they show 0.
    FNLX = NewControl<TNumLab>(this, FPanel2, "NLX");
    SetupNumLab(FNLX, {160, 360, 160, 28}, {"X", 80, 35, clBtnFace, 2, 0});
    FNLY = NewControl<TNumLab>(this, FPanel2, "NLY");
    SetupNumLab(FNLY, {160, 392, 160, 28}, {"Y", 80, 35, clBtnFace, 2, 0});
    FNLZ = NewControl<TNumLab>(this, FPanel2, "NLZ");
    SetupNumLab(FNLZ, {160, 424, 160, 28}, {"Z", 80, 35, clBtnFace, 2, 0});
}

void TForm1::CreateAxisControls() {
    FLabel9 = NewControl<TLabel>(this, FPanel2, "Label9");
    SetupLabel(FLabel9, {16, 456, 129, 16}, "Colors of Coordinates");
    FLabel6 = NewControl<TLabel>(this, FPanel2, "Label6");
    SetupLabel(FLabel6, {24, 480, 17, 16}, "X", taRightJustify);
    FLabel7 = NewControl<TLabel>(this, FPanel2, "Label7");
    SetupLabel(FLabel7, {24, 504, 17, 16}, "Y", taRightJustify);
    FLabel8 = NewControl<TLabel>(this, FPanel2, "Label8");
    SetupLabel(FLabel8, {24, 528, 17, 16}, "Z", taRightJustify);

    FColSelX = NewControl<TColSel>(this, FPanel2, "ColSelX");
    SetupColSel(FColSelX, {45, 477, 109, 22}, clWhite);
    FColSelX->OnChange = std::bind_front(&TForm1::ColSelXChange, this);
    FColSelY = NewControl<TColSel>(this, FPanel2, "ColSelY");
    SetupColSel(FColSelY, {45, 501, 109, 22}, clYellow);
    FColSelY->OnChange = std::bind_front(&TForm1::ColSelYChange, this);
    FColSelZ = NewControl<TColSel>(this, FPanel2, "ColSelZ");
    SetupColSel(FColSelZ, {45, 525, 109, 22}, clFuchsia);
    FColSelZ->OnChange = std::bind_front(&TForm1::ColSelZChange, this);

    FCBoxXCoords = NewControl<TCheckBox>(this, FPanel2, "CBoxXCoords");
    SetupCheckBox(FCBoxXCoords, {160, 480, 129, 17}, "X-Coords Visible", true);
    // All three boxes share one handler, which reads every box again instead of asking which was
    // clicked.
    FCBoxXCoords->OnClick = std::bind_front(&TForm1::CBoxZcoordsClick, this);
    FCBoxYCoords = NewControl<TCheckBox>(this, FPanel2, "CBoxYCoords");
    SetupCheckBox(FCBoxYCoords, {160, 504, 129, 17}, "Y-Coords Visible", true);
    FCBoxYCoords->OnClick = std::bind_front(&TForm1::CBoxZcoordsClick, this);
    FCBoxZcoords = NewControl<TCheckBox>(this, FPanel2, "CBoxZcoords");
    SetupCheckBox(FCBoxZcoords, {160, 528, 129, 17}, "Z-Coords Visible", true);
    FCBoxZcoords->OnClick = std::bind_front(&TForm1::CBoxZcoordsClick, this);

    FSBReset = NewControl<TSpeedButton>(this, FPanel2, "SBReset");
    Place(FSBReset, {10, 560, 135, 31});
    FSBReset->SetCaption("Reset");
    FSBReset->OnClick = std::bind_front(&TForm1::SBResetClick, this);

    FBButExit = NewControl<TBitBtn>(this, FPanel2, "BButExit");
    Place(FBButExit, {152, 560, 137, 31});
    FBButExit->SetCaption("Exit");
    TBitmap Glyph;
    // The picture is complete before the button receives it.
    DrawExitGlyph(&Glyph);
    FBButExit->SetGlyph(&Glyph);
    FBButExit->OnClick = std::bind_front(&TForm1::BButExitClick, this);
}

// The plot is a child of the window itself, not of the panel. Its handlers are attached after the
// settings, so applying those calls none of them.
void TForm1::CreatePlot() {
    FPlot3D1 = NewControl<TPlot3D>(this, this, "Plot3D1");
    TPlot3D* P = FPlot3D1;
    // Placement, cursor, hints and the plot's settings; then what ties the plot into the window.
    ApplySampleSettings(*P);
    // Takes whatever space the panel, aligned to the right earlier, has left over.
    P->SetAlign(alClient);
    P->SetPopupMenu(FpopMenMouse);
    // A click focuses the plot; then the wheel zooms and the keys turn it.
    P->SetKeyboardNavigation(true);
    P->OnDataRendered = std::bind_front(&TForm1::Plot3D1DataRendered, this);
    P->OnMouseAction = std::bind_front(&TForm1::Plot3D1MouseAction, this);
    P->OnBeforeRenderPolygon = std::bind_front(&TForm1::Plot3D1BeforeRenderPolygon, this);
    P->OnMouseMoveOverPlot = std::bind_front(&TForm1::Plot3D1MouseMoveOverPlot, this);
    // The plot comes first among the window's own controls, as laid out.
    P->SetTabOrder(0);
}

// The tab order is separate from the order of creation, so moving a Create step does not change
// it. A new control that can take the focus has to be added to this list to get a chosen place.
void TForm1::SetPanelTabOrder() {
    TWinControl* const Order[] = {FScrBarAngleZ, FScrBarAngleX,    FCSelHigh,       FCSelLow,
                                  FCSelGrid,     FScrBarMagnif,    FBButExit,       FCBoxMesh,
                                  FCselMid,      FScrBarColorHigh, FCBox3colmod,    FScrBarSclZ,
                                  FScrBarSclY,   FScrBarSclX,      FCBoxGridCursor, FCBoxXCoords,
                                  FCBoxYCoords,  FCBoxZcoords,     FColSelX,        FColSelY,
                                  FColSelZ,      FRGFrameMode};
    int Position = 0;
    // Positions are handed out in rising order, 0 to 21, so each control goes in behind those
    // already placed.
    for (TWinControl* Control : Order) Control->SetTabOrder(Position++);
}

// Goes by ownership, not by parent: controls on the panel and the menu items are reached too,
// because the window owns them all. The window's own Loaded comes last, when its components are
// ready.
void TForm1::LoadedAll() {
    for (int i = 0; i < ComponentCount(); ++i) Components(i)->Loaded();
    Loaded();
}

// --- window handlers ---

void TForm1::FormShow(TObject*) {
    // Runs at every show and rewrites the whole grid, so changes made to the data in between are
    // lost.
    FillSampleSurface(*FPlot3D1);
}

void TForm1::BButExitClick(TObject*) {
    Close();
}

// --- panel handlers ---

void TForm1::ScrBarAngleXChange(TObject*) {
    // Positions are whole numbers, so the slider sets whole degrees; fractions can come only from
    // turning the plot with the mouse. The label shows the slider's position and is not read back
    // from the plot.
    FPlot3D1->SetViewAngleX(FScrBarAngleX->Position());
    FNLabX->SetValue(FScrBarAngleX->Position());
}

void TForm1::ScrBarAngleZChange(TObject*) {
    FPlot3D1->SetViewAngleZ(FScrBarAngleZ->Position());
    FNLabZ->SetValue(FScrBarAngleZ->Position());
}

void TForm1::ScrBarMagnifChange(TObject*) {
    // Dividing by 100.0 keeps the fraction: position 150 gives 1.5, where an integer division
    // would give 1.
    const double Magnification = FScrBarMagnif->Position() / 100.0;
    FPlot3D1->SetMagnification(Magnification);
    FNLabMag->SetValue(Magnification);
}

void TForm1::ScrBarSclXChange(TObject*) {
    FPlot3D1->SetScaleFactX(FScrBarSclX->Position() / 100.0);
}

void TForm1::ScrBarSclYChange(TObject*) {
    FPlot3D1->SetScaleFactY(FScrBarSclY->Position() / 100.0);
}

void TForm1::ScrBarSclZChange(TObject*) {
    FPlot3D1->SetScaleFactZ(FScrBarSclZ->Position() / 100.0);
}

void TForm1::ScrBarColorHighChange(TObject*) {
    // A band 15 units wide; the plot keeps the two ends apart in its own way.
    const double High = FScrBarColorHigh->Position() / 10.0;
    // Position 140 gives 14 and -1, the plot's start values; position 200 gives 20 and 5, and
    // position 0 gives 0 and -15.
    FPlot3D1->SetColorScaleHigh(High);
    FPlot3D1->SetColorScaleLow(High - 15);
}

void TForm1::CSelHighChange(TObject*) {
    FPlot3D1->SetColorHigh(FCSelHigh->SelColor());
}

void TForm1::CselMidChange(TObject*) {
    FPlot3D1->SetColorMid(FCselMid->SelColor());
}

void TForm1::CSelLowChange(TObject*) {
    FPlot3D1->SetColorLow(FCSelLow->SelColor());
}

void TForm1::CSelGridChange(TObject*) {
    FPlot3D1->SetColorMesh(FCSelGrid->SelColor());
}

void TForm1::ColSelXChange(TObject*) {
    FPlot3D1->SetColorXCoords(FColSelX->SelColor());
}

void TForm1::ColSelYChange(TObject*) {
    FPlot3D1->SetColorYCoords(FColSelY->SelColor());
}

void TForm1::ColSelZChange(TObject*) {
    FPlot3D1->SetColorZCoords(FColSelZ->SelColor());
}

void TForm1::CBoxMeshClick(TObject*) {
    FPlot3D1->SetMeshVisible(FCBoxMesh->Checked());
}

void TForm1::CBoxZcoordsClick(TObject*) {
    // Setting all three is harmless for the two that did not change, as each gets the state its
    // box already shows.
    FPlot3D1->SetVisibleXCoords(FCBoxXCoords->Checked());
    FPlot3D1->SetVisibleYCoords(FCBoxYCoords->Checked());
    FPlot3D1->SetVisibleZCoords(FCBoxZcoords->Checked());
}

void TForm1::CBox3colmodClick(TObject*) {
    // The mid selector keeps its colour; the plot hears of it only when the user picks again.
    const bool ThreeColors = FCBox3colmod->Checked();
    FPlot3D1->SetColorCodingMode(ThreeColors ? ccmThreeColors : ccmTwoColors);
    FLblColMid->SetEnabled(ThreeColors);
    // This is the selector's background, not its chosen colour: white when usable, and the panel's
    // face colour when disabled.
    FCselMid->SetColor(ThreeColors ? clWhite : clBtnFace);
    FCselMid->SetEnabled(ThreeColors);
}

void TForm1::RGFrameModeClick(TObject*) {
    // Holds painting back while colours and style change, so that no half-changed frame is drawn.
    // Each branch leaves by break, so the matching call below is always reached; a return inside
    // the switch would leave painting suppressed.
    FPlot3D1->SuppressPaint(true);
    switch (FRGFrameMode->ItemIndex()) {
        case 0:
            // The frame colours stay as they were, since no frame is drawn; the other two branches
            // set their own.
            FPlot3D1->SetBoundBoxStyle(bbNone);
            break;
        case 1:
            // The wire frame has light edges and dark hidden lines; the faces branch reverses
            // this.
            FPlot3D1->SetColorCubeFrame(0xE0E0E0);
            FPlot3D1->SetColorCubeHidLin(0x505050);
            FPlot3D1->SetBoundBoxStyle(bbFrame);
            break;
        case 2:
            FPlot3D1->SetColorCubeFrame(0x404040);
            FPlot3D1->SetColorCubeHidLin(0xB0B0B0);
            FPlot3D1->SetBoundBoxStyle(bbFaces);
            break;
        default:
            // With no entry selected, the frame stays as it is.
            break;
    }
    FPlot3D1->SuppressPaint(false);
}

void TForm1::SBResetClick(TObject*) {
    FPlot3D1->Reset();
}

// --- popup menu handlers ---

void TForm1::Rotate1Click(TObject*) {
    FPlot3D1->SetMouseAction(maRotate);
}

void TForm1::Pan1Click(TObject*) {
    FPlot3D1->SetMouseAction(maPan);
}

void TForm1::Zoom1Click(TObject*) {
    FPlot3D1->SetMouseAction(maZoom);
}

void TForm1::RotateandZoom1Click(TObject*) {
    FPlot3D1->SetMouseAction(maRotAndZoom);
}

void TForm1::RotXOnly1Click(TObject*) {
    FPlot3D1->SetMouseAction(maRotXOnly);
}

void TForm1::RotZOnly1Click(TObject*) {
    FPlot3D1->SetMouseAction(maRotZOnly);
}

// --- plot handlers ---

void TForm1::Plot3D1MouseAction(TObject*, int&, int&, double& RotXAngle, double& RotZAngle,
                                double& Magnification, TShiftState) {
    // The arguments are references through which a handler could alter the movement; this one only
    // reads them. The slider handlers write the same three labels, so each label shows the latest
    // change from either side.
    FNLabX->SetValue(RotXAngle);
    FNLabZ->SetValue(RotZAngle);
    FNLabMag->SetValue(Magnification);
}

void TForm1::Plot3D1MouseMoveOverPlot(TObject*, bool OverPlot, TShiftState, int MouseCellX,
                                      int MouseCellY) {
    // Stored even when the mouse is off the plot, so that an old cell does not stay marked. It
    // must happen before the repaint below, during which Plot3D1BeforeRenderPolygon reads both
    // fields.
    FHoverCellX = MouseCellX;
    FHoverCellY = MouseCellY;
    if (OverPlot) {
        FNLabCellX->SetValue(MouseCellX);
        FNLabCellY->SetValue(MouseCellY);
        FNLabCellX->SetEmpty(false);
        FNLabCellY->SetEmpty(false);
    } else {
        // Only the display is blanked; the last cell numbers remain as the labels' values until
        // the mouse returns.
        FNLabCellX->SetEmpty(true);
        FNLabCellY->SetEmpty(true);
    }
    // Repainted on every move, so the cell cursor follows the mouse.
    FPlot3D1->Repaint();
}

// Marks a cross rather than one cell: with the mouse on cell (5, 9), every polygon with CellX 5 or
// CellY 9 turns blue. The colour goes back through the reference, and the handled flag is left
// alone, so the drawing itself stays with the plot.
void TForm1::Plot3D1BeforeRenderPolygon(TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                        TColor& color) {
    // Cells count from 1, so the 0, 0 of a mouse off the surface marks nothing.
    if (FCBoxGridCursor->Checked() && (CellX == FHoverCellX || CellY == FHoverCellY))
        color = clBlue;
}

void TForm1::Plot3D1DataRendered(TObject*, TCanvas*& Canvas) {
    // A clear brush keeps the text from painting a filled box behind itself over the plot.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(clWhite);
    Canvas->TextOut(50, 50, "This is a text drawn in the OnDataRendered event");
}

}  // namespace qtz
