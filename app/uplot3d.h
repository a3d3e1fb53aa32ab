// The sample window: a surface plot with a control panel at its right edge that drives the
// plot's view, colours and frame, and labels that follow the mouse over the plot.
#pragma once

#include "qtz/controls/QTZ_Colsel.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Buttons.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/StdCtrls.h"
#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

// The control fields are set once, by the constructor, and are not reassigned, so the accessors
// return non-null pointers for as long as the controls live. The handlers are public and ignore
// Sender, so code holding the window can call them directly, for instance after moving a slider.
// They read their input from the control itself, not from arguments; only the plot handlers
// receive values.
class TForm1 : public TForm {
public:
    // Builds the window from its stored settings; no handler runs while it is built.
    explicit TForm1(TComponent* AOwner);

    // --- the window's controls ---

    TPlot3D* Plot3D1() const { return FPlot3D1; }
    TPanel* Panel2() const { return FPanel2; }
    // Holds the six mouse actions; CreatePlot attaches it to the plot.
    TPopupMenu* popMenMouse() const { return FpopMenMouse; }

    // Written from two sides: by its slider's handler and by Plot3D1MouseAction. The same holds
    // for NLabZ and NLabMag.
    TNumLab* NLabX() const { return FNLabX; }
    TScrollBar* ScrBarAngleX() const { return FScrBarAngleX; }
    TNumLab* NLabZ() const { return FNLabZ; }
    TScrollBar* ScrBarAngleZ() const { return FScrBarAngleZ; }
    TNumLab* NLabMag() const { return FNLabMag; }
    TScrollBar* ScrBarMagnif() const { return FScrBarMagnif; }
    TScrollBar* ScrBarSclX() const { return FScrBarSclX; }
    TScrollBar* ScrBarSclY() const { return FScrBarSclY; }
    TScrollBar* ScrBarSclZ() const { return FScrBarSclZ; }

    TRadioGroup* RGFrameMode() const { return FRGFrameMode; }
    TCheckBox* CBoxGridCursor() const { return FCBoxGridCursor; }
    // Empty while the mouse is off the plot, as is NLabCellY.
    TNumLab* NLabCellX() const { return FNLabCellX; }
    TNumLab* NLabCellY() const { return FNLabCellY; }

    TLabel* Label2() const { return FLabel2; }
    TLabel* Label3() const { return FLabel3; }
    TColSel* CSelHigh() const { return FCSelHigh; }
    // Enabled together with CselMid, and only while the three-colour box is checked.
    TLabel* LblColMid() const { return FLblColMid; }
    TColSel* CselMid() const { return FCselMid; }
    TLabel* Label5() const { return FLabel5; }
    TColSel* CSelLow() const { return FCSelLow; }
    TLabel* Label1() const { return FLabel1; }
    TColSel* CSelGrid() const { return FCSelGrid; }
    TCheckBox* CBoxMesh() const { return FCBoxMesh; }
    TCheckBox* CBox3colmod() const { return FCBox3colmod; }
    TLabel* Label4() const { return FLabel4; }
    TScrollBar* ScrBarColorHigh() const { return FScrBarColorHigh; }
    TNumLab* NLX() const { return FNLX; }
    TNumLab* NLY() const { return FNLY; }
    TNumLab* NLZ() const { return FNLZ; }

    TLabel* Label9() const { return FLabel9; }
    TLabel* Label6() const { return FLabel6; }
    TLabel* Label7() const { return FLabel7; }
    TLabel* Label8() const { return FLabel8; }
    TColSel* ColSelX() const { return FColSelX; }
    TColSel* ColSelY() const { return FColSelY; }
    TColSel* ColSelZ() const { return FColSelZ; }
    TCheckBox* CBoxXCoords() const { return FCBoxXCoords; }
    TCheckBox* CBoxYCoords() const { return FCBoxYCoords; }
    TCheckBox* CBoxZcoords() const { return FCBoxZcoords; }
    TSpeedButton* SBReset() const { return FSBReset; }
    TBitBtn* BButExit() const { return FBButExit; }

    TMenuItem* Rotate1() const { return FRotate1; }
    TMenuItem* Pan1() const { return FPan1; }
    TMenuItem* Zoom1() const { return FZoom1; }
    TMenuItem* RotateandZoom1() const { return FRotateandZoom1; }
    TMenuItem* RotXOnly1() const { return FRotXOnly1; }
    TMenuItem* RotZOnly1() const { return FRotZOnly1; }

    // The cell of the last OnMouseMoveOverPlot; 0, 0 when the mouse was not over a cell.
    int HoverCellX() const { return FHoverCellX; }
    int HoverCellY() const { return FHoverCellY; }

    // --- window handlers ---

    // Fills the plot's data grid with the sample surface, 40 x 40.
    void FormShow(TObject* Sender);
    void BButExitClick(TObject* Sender);

    // --- panel handlers ---

    void ScrBarAngleXChange(TObject* Sender);
    void ScrBarAngleZChange(TObject* Sender);
    // Turns hundredths into a factor: position 150 becomes 1.5. The three scale handlers do the
    // same.
    void ScrBarMagnifChange(TObject* Sender);
    void ScrBarSclXChange(TObject* Sender);
    void ScrBarSclYChange(TObject* Sender);
    void ScrBarSclZChange(TObject* Sender);
    // Moves both ends of the colour scale, keeping the low end 15 below the high end.
    void ScrBarColorHighChange(TObject* Sender);
    void CSelHighChange(TObject* Sender);
    // Takes effect on the plot's mid colour alone; whether three colours are in use is decided by
    // CBox3colmodClick.
    void CselMidChange(TObject* Sender);
    void CSelLowChange(TObject* Sender);
    void CSelGridChange(TObject* Sender);
    void ColSelXChange(TObject* Sender);
    void ColSelYChange(TObject* Sender);
    void ColSelZChange(TObject* Sender);
    void CBoxMeshClick(TObject* Sender);
    // Shared by the three coordinate boxes.
    void CBoxZcoordsClick(TObject* Sender);
    // Changes the plot's colour mode and makes the mid label and selector usable or not to match.
    void CBox3colmodClick(TObject* Sender);
    // Depends on the order of the group's entries, as it switches on the selected index.
    void RGFrameModeClick(TObject* Sender);
    void SBResetClick(TObject* Sender);

    // --- popup menu handlers ---

    void Rotate1Click(TObject* Sender);
    void Pan1Click(TObject* Sender);
    void Zoom1Click(TObject* Sender);
    void RotateandZoom1Click(TObject* Sender);
    void RotXOnly1Click(TObject* Sender);
    void RotZOnly1Click(TObject* Sender);

    // --- plot handlers ---

    void Plot3D1MouseAction(TObject* Sender, int& CenterX, int& CenterY, double& RotXAngle,
                            double& RotZAngle, double& Magnification, TShiftState Shift);
    // Stores the cell first, then updates the labels, then repaints the plot, which in turn calls
    // Plot3D1BeforeRenderPolygon with the new cell in place.
    void Plot3D1MouseMoveOverPlot(TObject* Sender, bool OverPlot, TShiftState Shift, int MouseCellX,
                                  int MouseCellY);
    // Called while the plot paints, once for a polygon, so it should stay cheap and must not ask
    // for a repaint itself.
    void Plot3D1BeforeRenderPolygon(TObject* Sender, TCanvas*& Canvas, bool& Handled, int CellX,
                                    int CellY, TQuad quad, TColor& color);
    // Adds a line of text at (50, 50) on the canvas it is given.
    void Plot3D1DataRendered(TObject* Sender, TCanvas*& Canvas);

protected:
    // Steps of building the window, in the order the constructor runs them.
    void ApplyFormSettings();
    // Must run before CreatePlot, which passes the menu on.
    void CreateMouseMenu();
    // Must run before the four steps below it, which use the panel as the parent of their
    // controls.
    void CreatePanel();
    void CreateViewControls();
    void CreateFrameControls();
    void CreateSurfaceColorControls();
    void CreateAxisControls();
    void CreatePlot();
    // Needs all the panel's controls to exist, since it sets a position on each one it lists
    // without a null check.
    void SetPanelTabOrder();
    // Ends the loading state of every control, then of the window.
    void LoadedAll();

private:
    // Null until CreatePlot, which runs after the panel is filled. The panel handlers use it
    // unchecked, so they must not be triggered before then.
    TPlot3D* FPlot3D1 = nullptr;
    TPanel* FPanel2 = nullptr;
    // Owned by the window like the visible controls, so LoadedAll reaches it and its items too.
    TPopupMenu* FpopMenMouse = nullptr;

    TNumLab* FNLabX = nullptr;
    TScrollBar* FScrBarAngleX = nullptr;
    TNumLab* FNLabZ = nullptr;
    TScrollBar* FScrBarAngleZ = nullptr;
    TNumLab* FNLabMag = nullptr;
    TScrollBar* FScrBarMagnif = nullptr;
    TScrollBar* FScrBarSclX = nullptr;
    TScrollBar* FScrBarSclY = nullptr;
    TScrollBar* FScrBarSclZ = nullptr;

    TRadioGroup* FRGFrameMode = nullptr;
    // Has no handler; the polygon event reads its state directly.
    TCheckBox* FCBoxGridCursor = nullptr;
    TNumLab* FNLabCellX = nullptr;
    TNumLab* FNLabCellY = nullptr;

    TLabel* FLabel2 = nullptr;
    TLabel* FLabel3 = nullptr;
    TColSel* FCSelHigh = nullptr;
    TLabel* FLblColMid = nullptr;
    TColSel* FCselMid = nullptr;
    TLabel* FLabel5 = nullptr;
    TColSel* FCSelLow = nullptr;
    TLabel* FLabel1 = nullptr;
    TColSel* FCSelGrid = nullptr;
    TCheckBox* FCBoxMesh = nullptr;
    TCheckBox* FCBox3colmod = nullptr;
    TLabel* FLabel4 = nullptr;
    TScrollBar* FScrBarColorHigh = nullptr;
    TNumLab* FNLX = nullptr;
    TNumLab* FNLY = nullptr;
    TNumLab* FNLZ = nullptr;

    TLabel* FLabel9 = nullptr;
    TLabel* FLabel6 = nullptr;
    TLabel* FLabel7 = nullptr;
    TLabel* FLabel8 = nullptr;
    TColSel* FColSelX = nullptr;
    TColSel* FColSelY = nullptr;
    TColSel* FColSelZ = nullptr;
    // These three are read together by CBoxZcoordsClick, so all of them must exist before one can
    // be clicked.
    TCheckBox* FCBoxXCoords = nullptr;
    TCheckBox* FCBoxYCoords = nullptr;
    TCheckBox* FCBoxZcoords = nullptr;
    TSpeedButton* FSBReset = nullptr;
    TBitBtn* FBButExit = nullptr;

    TMenuItem* FRotate1 = nullptr;
    TMenuItem* FPan1 = nullptr;
    TMenuItem* FZoom1 = nullptr;
    TMenuItem* FRotateandZoom1 = nullptr;
    TMenuItem* FRotXOnly1 = nullptr;
    TMenuItem* FRotZOnly1 = nullptr;

    // Shared by two plot events: the mouse move writes the pair and the polygon event compares
    // against it. Cells count from 1, so the starting 0, 0 marks nothing before the first mouse
    // move.
    int FHoverCellX = 0;
    int FHoverCellY = 0;
};

}  // namespace qtz
