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

class TForm1 : public qtz::TForm {
public:
    // Builds the window from its stored settings; no handler runs while it is built.
    explicit TForm1(qtz::TComponent* AOwner);

    // --- the window's controls ---

    qtz::TPlot3D* Plot3D1() const { return FPlot3D1; }
    qtz::TPanel* Panel2() const { return FPanel2; }
    qtz::TPopupMenu* popMenMouse() const { return FpopMenMouse; }

    qtz::TNumLab* NLabX() const { return FNLabX; }
    qtz::TScrollBar* ScrBarAngleX() const { return FScrBarAngleX; }
    qtz::TNumLab* NLabZ() const { return FNLabZ; }
    qtz::TScrollBar* ScrBarAngleZ() const { return FScrBarAngleZ; }
    qtz::TNumLab* NLabMag() const { return FNLabMag; }
    qtz::TScrollBar* ScrBarMagnif() const { return FScrBarMagnif; }
    qtz::TScrollBar* ScrBarSclX() const { return FScrBarSclX; }
    qtz::TScrollBar* ScrBarSclY() const { return FScrBarSclY; }
    qtz::TScrollBar* ScrBarSclZ() const { return FScrBarSclZ; }

    qtz::TRadioGroup* RGFrameMode() const { return FRGFrameMode; }
    qtz::TCheckBox* CBoxGridCursor() const { return FCBoxGridCursor; }
    qtz::TNumLab* NLabCellX() const { return FNLabCellX; }
    qtz::TNumLab* NLabCellY() const { return FNLabCellY; }

    qtz::TLabel* Label2() const { return FLabel2; }
    qtz::TLabel* Label3() const { return FLabel3; }
    qtz::TColSel* CSelHigh() const { return FCSelHigh; }
    qtz::TLabel* LblColMid() const { return FLblColMid; }
    qtz::TColSel* CselMid() const { return FCselMid; }
    qtz::TLabel* Label5() const { return FLabel5; }
    qtz::TColSel* CSelLow() const { return FCSelLow; }
    qtz::TLabel* Label1() const { return FLabel1; }
    qtz::TColSel* CSelGrid() const { return FCSelGrid; }
    qtz::TCheckBox* CBoxMesh() const { return FCBoxMesh; }
    qtz::TCheckBox* CBox3colmod() const { return FCBox3colmod; }
    qtz::TLabel* Label4() const { return FLabel4; }
    qtz::TScrollBar* ScrBarColorHigh() const { return FScrBarColorHigh; }
    qtz::TNumLab* NLX() const { return FNLX; }
    qtz::TNumLab* NLY() const { return FNLY; }
    qtz::TNumLab* NLZ() const { return FNLZ; }

    qtz::TLabel* Label9() const { return FLabel9; }
    qtz::TLabel* Label6() const { return FLabel6; }
    qtz::TLabel* Label7() const { return FLabel7; }
    qtz::TLabel* Label8() const { return FLabel8; }
    qtz::TColSel* ColSelX() const { return FColSelX; }
    qtz::TColSel* ColSelY() const { return FColSelY; }
    qtz::TColSel* ColSelZ() const { return FColSelZ; }
    qtz::TCheckBox* CBoxXCoords() const { return FCBoxXCoords; }
    qtz::TCheckBox* CBoxYCoords() const { return FCBoxYCoords; }
    qtz::TCheckBox* CBoxZcoords() const { return FCBoxZcoords; }
    qtz::TSpeedButton* SBReset() const { return FSBReset; }
    qtz::TBitBtn* BButExit() const { return FBButExit; }

    qtz::TMenuItem* Rotate1() const { return FRotate1; }
    qtz::TMenuItem* Pan1() const { return FPan1; }
    qtz::TMenuItem* Zoom1() const { return FZoom1; }
    qtz::TMenuItem* RotateandZoom1() const { return FRotateandZoom1; }
    qtz::TMenuItem* RotXOnly1() const { return FRotXOnly1; }
    qtz::TMenuItem* RotZOnly1() const { return FRotZOnly1; }

    // The cell of the last OnMouseMoveOverPlot; 0, 0 when the mouse was not over a cell.
    int HoverCellX() const { return FHoverCellX; }
    int HoverCellY() const { return FHoverCellY; }

    // --- window handlers ---

    // Fills the plot's data grid with the sample surface, 40 x 40.
    void FormShow(qtz::TObject* Sender);
    void BButExitClick(qtz::TObject* Sender);

    // --- panel handlers ---

    void ScrBarAngleXChange(qtz::TObject* Sender);
    void ScrBarAngleZChange(qtz::TObject* Sender);
    void ScrBarMagnifChange(qtz::TObject* Sender);
    void ScrBarSclXChange(qtz::TObject* Sender);
    void ScrBarSclYChange(qtz::TObject* Sender);
    void ScrBarSclZChange(qtz::TObject* Sender);
    void ScrBarColorHighChange(qtz::TObject* Sender);
    void CSelHighChange(qtz::TObject* Sender);
    void CselMidChange(qtz::TObject* Sender);
    void CSelLowChange(qtz::TObject* Sender);
    void CSelGridChange(qtz::TObject* Sender);
    void ColSelXChange(qtz::TObject* Sender);
    void ColSelYChange(qtz::TObject* Sender);
    void ColSelZChange(qtz::TObject* Sender);
    void CBoxMeshClick(qtz::TObject* Sender);
    // Shared by the three coordinate boxes.
    void CBoxZcoordsClick(qtz::TObject* Sender);
    void CBox3colmodClick(qtz::TObject* Sender);
    void RGFrameModeClick(qtz::TObject* Sender);
    void SBResetClick(qtz::TObject* Sender);

    // --- popup menu handlers ---

    void Rotate1Click(qtz::TObject* Sender);
    void Pan1Click(qtz::TObject* Sender);
    void Zoom1Click(qtz::TObject* Sender);
    void RotateandZoom1Click(qtz::TObject* Sender);
    void RotXOnly1Click(qtz::TObject* Sender);
    void RotZOnly1Click(qtz::TObject* Sender);

    // --- plot handlers ---

    void Plot3D1MouseAction(qtz::TObject* Sender, int& CenterX, int& CenterY, double& RotXAngle,
                            double& RotZAngle, double& Magnification, qtz::TShiftState Shift);
    void Plot3D1MouseMoveOverPlot(qtz::TObject* Sender, bool OverPlot, qtz::TShiftState Shift,
                                  int MouseCellX, int MouseCellY);
    void Plot3D1BeforeRenderPolygon(qtz::TObject* Sender, qtz::TCanvas*& Canvas, bool& Handled,
                                    int CellX, int CellY, qtz::TQuad quad, qtz::TColor& color);
    void Plot3D1DataRendered(qtz::TObject* Sender, qtz::TCanvas*& Canvas);

protected:
    // Steps of building the window, in the order the constructor runs them.
    void ApplyFormSettings();
    void CreateMouseMenu();
    void CreatePanel();
    void CreateViewControls();
    void CreateFrameControls();
    void CreateSurfaceColorControls();
    void CreateAxisControls();
    void CreatePlot();
    void SetPanelTabOrder();
    // Ends the loading state of every control, then of the window.
    void LoadedAll();

private:
    qtz::TPlot3D* FPlot3D1 = nullptr;
    qtz::TPanel* FPanel2 = nullptr;
    qtz::TPopupMenu* FpopMenMouse = nullptr;

    qtz::TNumLab* FNLabX = nullptr;
    qtz::TScrollBar* FScrBarAngleX = nullptr;
    qtz::TNumLab* FNLabZ = nullptr;
    qtz::TScrollBar* FScrBarAngleZ = nullptr;
    qtz::TNumLab* FNLabMag = nullptr;
    qtz::TScrollBar* FScrBarMagnif = nullptr;
    qtz::TScrollBar* FScrBarSclX = nullptr;
    qtz::TScrollBar* FScrBarSclY = nullptr;
    qtz::TScrollBar* FScrBarSclZ = nullptr;

    qtz::TRadioGroup* FRGFrameMode = nullptr;
    qtz::TCheckBox* FCBoxGridCursor = nullptr;
    qtz::TNumLab* FNLabCellX = nullptr;
    qtz::TNumLab* FNLabCellY = nullptr;

    qtz::TLabel* FLabel2 = nullptr;
    qtz::TLabel* FLabel3 = nullptr;
    qtz::TColSel* FCSelHigh = nullptr;
    qtz::TLabel* FLblColMid = nullptr;
    qtz::TColSel* FCselMid = nullptr;
    qtz::TLabel* FLabel5 = nullptr;
    qtz::TColSel* FCSelLow = nullptr;
    qtz::TLabel* FLabel1 = nullptr;
    qtz::TColSel* FCSelGrid = nullptr;
    qtz::TCheckBox* FCBoxMesh = nullptr;
    qtz::TCheckBox* FCBox3colmod = nullptr;
    qtz::TLabel* FLabel4 = nullptr;
    qtz::TScrollBar* FScrBarColorHigh = nullptr;
    qtz::TNumLab* FNLX = nullptr;
    qtz::TNumLab* FNLY = nullptr;
    qtz::TNumLab* FNLZ = nullptr;

    qtz::TLabel* FLabel9 = nullptr;
    qtz::TLabel* FLabel6 = nullptr;
    qtz::TLabel* FLabel7 = nullptr;
    qtz::TLabel* FLabel8 = nullptr;
    qtz::TColSel* FColSelX = nullptr;
    qtz::TColSel* FColSelY = nullptr;
    qtz::TColSel* FColSelZ = nullptr;
    qtz::TCheckBox* FCBoxXCoords = nullptr;
    qtz::TCheckBox* FCBoxYCoords = nullptr;
    qtz::TCheckBox* FCBoxZcoords = nullptr;
    qtz::TSpeedButton* FSBReset = nullptr;
    qtz::TBitBtn* FBButExit = nullptr;

    qtz::TMenuItem* FRotate1 = nullptr;
    qtz::TMenuItem* FPan1 = nullptr;
    qtz::TMenuItem* FZoom1 = nullptr;
    qtz::TMenuItem* FRotateandZoom1 = nullptr;
    qtz::TMenuItem* FRotXOnly1 = nullptr;
    qtz::TMenuItem* FRotZOnly1 = nullptr;

    int FHoverCellX = 0;
    int FHoverCellY = 0;
};
