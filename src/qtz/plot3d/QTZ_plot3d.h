// TPlot3D: a grid of heights shown as a colour-coded surface inside a bounding cube with
// three scaled axes, turned, zoomed and shifted with the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/matrix/QTZ_matrix.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"

namespace qtz {

// The four screen points of a surface cell: (ix, iy), (ix+1, iy), (ix+1, iy+1), (ix, iy+1).
using TQuad = std::array<TPoint, 4>;

// A point of the model space; the bounding cube spans -150..+150 on each axis.
struct TModelPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

using TMouseActionEvent =
    std::function<void(TObject* Sender, int& CenterX, int& CenterY, double& RotXAngle,
                       double& RotZAngle, double& Magnification, TShiftState Shift)>;
using TMouseMoveOverPlotEvent = std::function<void(
    TObject* Sender, bool OverPlot, TShiftState Shift, int MouseCellX, int MouseCellY)>;
using TBeforeRenderPolygonEvent =
    std::function<void(TObject* Sender, TCanvas*& Canvas, bool& Handled, int CellX, int CellY,
                       TQuad quad, TColor& color)>;
using Tp3BeforeDrawScaleLabelEvent =
    std::function<void(TObject* Sender, TCanvas*& Canvas, TP3ScaleKind ScaleType,
                       std::string& CurrentTickLabel, int ChartX, int ChartY)>;
using TRenderEvent = std::function<void(TObject* Sender, TCanvas*& Canvas)>;

class TPlot3D : public TCustomControl {
public:
    explicit TPlot3D(TComponent* AOwner);
    ~TPlot3D() override;

    // --- published properties (setters repaint at once unless painting is suppressed) ---

    TBoundingBox BoundBoxStyle() const { return FBoundBoxStyle; }
    void SetBoundBoxStyle(TBoundingBox Value);
    // Clamped to -Width..2 Width (CentY: -Height..2 Height).
    int CentX() const { return FCentX; }
    void SetCentX(int Value);
    int CentY() const { return FCentY; }
    void SetCentY(int Value);

    TColor ColorFrame() const { return FColorFrame; }
    void SetColorFrame(TColor Value);
    TColor ColorBakGnd() const { return FColorBakGnd; }
    void SetColorBakGnd(TColor Value);
    bool ColorCodeAvg() const { return FColorCodeAvg; }
    void SetColorCodeAvg(bool Value);
    TColor ColorCubeFrame() const { return FColorCubeFrame; }
    void SetColorCubeFrame(TColor Value);
    TColor ColorCubeHidLin() const { return FColorCubeHidLin; }
    void SetColorCubeHidLin(TColor Value);
    TColor ColorCubeFaceLow() const { return FColorCubeFaceLow; }
    void SetColorCubeFaceLow(TColor Value);
    TColor ColorCubeFaceHigh() const { return FColorCubeFaceHigh; }
    void SetColorCubeFaceHigh(TColor Value);
    TColor ColorXCoords() const { return FColorXCoords; }
    void SetColorXCoords(TColor Value);
    TColor ColorYCoords() const { return FColorYCoords; }
    void SetColorYCoords(TColor Value);
    TColor ColorZCoords() const { return FColorZCoords; }
    void SetColorZCoords(TColor Value);
    TColor ColorMesh() const { return FColorMesh; }
    void SetColorMesh(TColor Value);
    TColor ColorHigh() const { return FColorHigh; }
    void SetColorHigh(TColor Value);
    TColor ColorMid() const { return FColorMid; }
    void SetColorMid(TColor Value);
    TColor ColorLow() const { return FColorLow; }
    void SetColorLow(TColor Value);
    // Kept apart: ColorScaleHigh accepts only values above ColorScaleLow, and vice versa.
    double ColorScaleHigh() const { return FColorScaleHigh; }
    void SetColorScaleHigh(double Value);
    double ColorScaleLow() const { return FColorScaleLow; }
    void SetColorScaleLow(double Value);
    TColorCodingMode ColorCodingMode() const { return FColorCodingMode; }
    void SetColorCodingMode(TColorCodingMode Value);
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme Value);

    // -2..12: fixed decimals, -1 exponent form, -2 automatic.
    int DecPlaceX() const { return FDecPlaceX; }
    void SetDecPlaceX(int Value);
    int DecPlaceY() const { return FDecPlaceY; }
    void SetDecPlaceY(int Value);
    int DecPlaceZ() const { return FDecPlaceZ; }
    void SetDecPlaceZ(int Value);

    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    bool MeshVisible() const { return FMeshVisible; }
    void SetMeshVisible(bool Value);
    TMeshKind MeshKind() const { return FMeshKind; }
    void SetMeshKind(TMeshKind Value);
    // Clamped to 0.001..100.
    double Magnification() const { return FMagnification; }
    void SetMagnification(double Value);
    // A plain field write: no repaint.
    TMouseActMode MouseAction() const { return FMouseAction; }
    void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }

    // Clamped to 2..20.
    int MinTickX() const { return FMinTickX; }
    void SetMinTickX(int Value);
    int MinTickY() const { return FMinTickY; }
    void SetMinTickY(int Value);
    int MinTickZ() const { return FMinTickZ; }
    void SetMinTickZ(int Value);

    // A bound equal to its partner is moved away from it, so the two never coincide.
    double RangeXLow() const { return FRangeXLow; }
    void SetRangeXLow(double Value);
    double RangeYLow() const { return FRangeYLow; }
    void SetRangeYLow(double Value);
    double RangeZLow() const { return FRangeZLow; }
    void SetRangeZLow(double Value);
    double RangeXHigh() const { return FRangeXHigh; }
    void SetRangeXHigh(double Value);
    double RangeYHigh() const { return FRangeYHigh; }
    void SetRangeYHigh(double Value);
    double RangeZHigh() const { return FRangeZHigh; }
    void SetRangeZHigh(double Value);

    double ScaleFactX() const { return FScaleFactX; }
    void SetScaleFactX(double Value);
    double ScaleFactY() const { return FScaleFactY; }
    void SetScaleFactY(double Value);
    double ScaleFactZ() const { return FScaleFactZ; }
    void SetScaleFactZ(double Value);

    // Degrees, normalised into 0..360.
    double ViewAngleX() const { return FViewAngleX; }
    void SetViewAngleX(double Value);
    double ViewAngleZ() const { return FViewAngleZ; }
    void SetViewAngleZ(double Value);

    bool VisibleXCoords() const { return FVisibleXCoords; }
    void SetVisibleXCoords(bool Value);
    bool VisibleYCoords() const { return FVisibleYCoords; }
    void SetVisibleYCoords(bool Value);
    bool VisibleZCoords() const { return FVisibleZCoords; }
    void SetVisibleZCoords(bool Value);

    // --- events (empty: not assigned) ---

    TRenderEvent OnDataRendered;
    TMouseActionEvent OnMouseAction;
    TBeforeRenderPolygonEvent OnBeforeRenderPolygon;
    Tp3BeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
    TMouseMoveOverPlotEvent OnMouseMoveOverPlot;

    // --- public operations ---

    // The owned heights, element (column ix, row iy); resize and write it, never free it.
    TMatrix* DataGrid() const { return FDataGrid.get(); }
    // Restores the default view (centre, angles, magnification, scale factors); one repaint.
    void Reset();
    // Brackets several changes: True suppresses painting, False paints once.
    void SuppressPaint(bool Value);

    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    // Base processing (the drag through MouseMove), then the hit test.
    void WMMouseMove(TWMMouseMove& Message) override;

    // --- internal state, readable ---

    TModelPoint CubeCorner(int Index) const { return FCubeCorner.at(Index); }
    TBitmap* OffscreenBitmap() const { return FOffscreenBitmap.get(); }
    TIntMatrix* VertexScreenX() const { return FVertexScreenX.get(); }
    TIntMatrix* VertexScreenY() const { return FVertexScreenY.get(); }
    TIntMatrix* CellDrawOrder() const { return FCellDrawOrder.get(); }
    // 1-based, Row and Col in 1..3.
    double RotMat(int Row, int Col) const { return FRotMat.at(Row - 1).at(Col - 1); }
    double ZNormScale() const { return FZNormScale; }
    double ZNormOffset() const { return FZNormOffset; }
    bool PaintSuppressed() const { return FPaintSuppressed; }
    TColor SchemeColorDark() const { return FSchemeColorDark; }
    TColor SchemeColorShadow() const { return FSchemeColorShadow; }
    TColor SchemeColorLight() const { return FSchemeColorLight; }
    double AngleLimitLow(TP3ScaleKind Axis) const { return FAngleLimitLow.at(Axis); }
    double AngleLimitHigh(TP3ScaleKind Axis) const { return FAngleLimitHigh.at(Axis); }
    int DragStartX() const { return FDragStartX; }
    int DragStartY() const { return FDragStartY; }
    int DragStartCentX() const { return FDragStartCentX; }
    int DragStartCentY() const { return FDragStartCentY; }
    double DragStartMagnif() const { return FDragStartMagnif; }
    double DragStartAngleX() const { return FDragStartAngleX; }
    double DragStartAngleZ() const { return FDragStartAngleZ; }

    // --- state and lifecycle ---

    // Handler of DataGrid's OnChange: keeps the vertex matrices at the data's size.
    void DataChanged(TObject* Sender);
    void CalcZNorm();
    void InitCube();
    void CalcRotMatrix();

    // --- geometry ---

    double ScaleZ(double z) const { return FZNormScale * z + FZNormOffset; }
    // Rounded to the nearest pixel (ties to even), saturated to the 32-bit range.
    TPoint ProjectToScreen(double X, double Y, double Z) const {
        const double SX = FScaleFactX * X, SY = FScaleFactY * Y, SZ = FScaleFactZ * Z;
        return TPoint{RoundToInt32(FMagnification * (FRotMat[0][0] * SX + FRotMat[0][1] * SY +
                                                     FRotMat[0][2] * SZ) +
                                   FCentX),
                      RoundToInt32(FMagnification * (FRotMat[1][0] * SX + FRotMat[1][1] * SY +
                                                     FRotMat[1][2] * SZ) +
                                   FCentY)};
    }
    TPoint ProjectCorner(int Index) const;
    // Spacing of NrOfPoints grid lines over the cube's 300 units (1 for a single line).
    static double GridSpacing(int NrOfPoints) {
        return NrOfPoints > 1 ? 300.0 / (NrOfPoints - 1) : 1.0;
    }
    // Model X (or Y) of grid line Index, counted from 1: the first at -150, the last at +150.
    static double GridCoordinate(int Index, int NrOfPoints, double Spacing) {
        return Spacing * (Index - NrOfPoints / 2.0 - 0.5);
    }
    // Model point of grid vertex (ix, iy): the grid always fills the cube in X and Y.
    TModelPoint VertexToModel(int ix, int iy) const;
    double UnitDepth(int Corner) const;
    // The corner of smallest unit depth (lowest index on a tie) and its diagonal opposite.
    int BackCorner() const;
    int FrontCorner() const { return 7 - BackCorner(); }
    // Lower end of the vertical cube edge furthest right on the screen; its upper end is +1.
    int RightmostEdgeCorner() const;
    // Whether the painter's row and column passes run from index 1 upward.
    bool RowPassUpward() const;
    bool ColumnPassUpward() const;

    // --- rendering ---

    void PrepareBackground(TCanvas* Canvas);
    void RenderChart(TCanvas* Canvas);
    TColor ValueToColor(double Value) const;
    // Shade 0..200 of a cube face (0..5) from its corners' unit depths: 200 seen straight on.
    int FaceShade(int Face) const;
    // The face's blend of ColorCubeFaceLow and ColorCubeFaceHigh by its shade.
    TColor FaceColor(int Face) const;
    void DrawScale(TCanvas* Canvas, TP3ScaleKind ScaleKind, int StartX, int StartY, int EndX,
                   int EndY, double RangeLow, double RangeHigh);

    // --- mouse ---

    void DoMouseAction(TShiftState Shift);
    void DoMouseMoveOverPlot(bool OverPlot, TShiftState Shift, int CellX, int CellY);
    // The cell under (MX, MY) in the last painted picture, the one painted last among
    // overlapping cells; false and 0, 0 when there is none.
    bool HitTest(int MX, int MY, int& CellX, int& CellY) const;

protected:
    // Drag steps of MouseMove.
    void RotateStep(int X, int Y, bool ApplyLimits);
    void ZoomStep(int Y);
    void DragStep(TShiftState Shift, int X, int Y);

    // Parts of RenderChart.
    void DrawCubeFaces(TCanvas* C, int Front);
    void DrawCornerEdges(TCanvas* C, int Corner, TColor Color);
    void DrawSurface(TCanvas*& C);
    // A grid vertex as one paint sees it: its value and its screen point.
    struct TVertex {
        double Value;
        TPoint Screen;
    };
    // Cell (ix, iy) at step (m, n), from the vertices of its rows iy (Near) and iy + 1 (Far).
    void DrawCell(TCanvas*& C, const TVertex* Near, const TVertex* Far, int ix, int iy, int m,
                  int n);
    void DrawAxes(TCanvas* C, int Front);
    // The label texts of the ticks First, First + Step, ... of an axis, up to RangeHigh.
    const std::vector<std::string>& TickLabels(TP3ScaleKind ScaleKind, int MinTick, int Decimals,
                                               double RangeLow, double RangeHigh, double First,
                                               double Step);

private:
    // The bounds of Magnification, kept by its setter and by the zoom drag.
    static constexpr double MinMagnification = 0.001;
    static constexpr double MaxMagnification = 100;

    void SetRangeLow(double& Low, double High, double Value);
    void SetRangeHigh(double& High, double Low, double Value);
    void SetViewAngle(double& Angle, double Value);

    std::array<TModelPoint, 8> FCubeCorner{};
    std::unique_ptr<TBitmap> FOffscreenBitmap;
    TColor FColorFrame = clBlack;
    TMouseActMode FMouseAction = maRotate;
    double FRangeXLow = -1;
    double FRangeXHigh = 1;
    double FRangeYLow = -1;
    double FRangeYHigh = 1;
    double FRangeZLow = -1;
    double FRangeZHigh = 1;
    TColor FColorXCoords = clRed;
    TColor FColorYCoords = clBlue;
    TColor FColorZCoords = clBlack;
    TColor FColorCubeFrame = 0x404040;
    TColor FColorCubeHidLin = 0xB0B0B0;
    TColor FColorCubeFaceHigh = 0xFEEEEE;
    TColor FColorCubeFaceLow = 0xC0C0C0;
    int FDecPlaceX = 1;
    int FDecPlaceY = 1;
    int FDecPlaceZ = 2;
    TBoundingBox FBoundBoxStyle = bbFaces;
    TColor FColorBakGnd = clWhite;
    TMeshKind FMeshKind = mkMesh;
    TColor FColorMesh = clBlack;
    TColor FColorHigh = clYellow;
    TColor FColorMid = clBlue;
    TColor FColorLow = clBlack;
    double FColorScaleLow = 0;
    double FColorScaleHigh = 100;
    TColorCodingMode FColorCodingMode = ccmTwoColors;
    TColor FSchemeColorDark = clBlack;
    TColor FSchemeColorShadow = clGray;
    TColor FSchemeColorLight = clWhite;
    TColorScheme FColorScheme = csSystem;
    TFrameStyle FFrameStyle = fsLowered;
    double FViewAngleX = 60;
    double FViewAngleZ = 15;
    std::array<double, 3> FAngleLimitLow{0, 0, 0};
    std::array<double, 3> FAngleLimitHigh{360, 360, 360};
    bool FVisibleXCoords = true;
    bool FVisibleYCoords = true;
    bool FVisibleZCoords = true;
    double FMagnification = 1;
    double FDragStartMagnif = 0;
    bool FMeshVisible = true;
    int FMinTickX = 3;
    int FMinTickY = 3;
    int FMinTickZ = 3;
    double FZNormScale = 150;
    double FZNormOffset = 0;
    bool FColorCodeAvg = false;
    int FCentX = 0;
    int FCentY = 0;
    int FDragStartCentX = 0;
    int FDragStartCentY = 0;
    double FDragStartAngleX = 0;
    double FDragStartAngleZ = 0;
    double FScaleFactX = 1;
    double FScaleFactY = 1;
    double FScaleFactZ = 1;
    bool FPaintSuppressed = true;
    std::array<std::array<double, 3>, 3> FRotMat{};
    int FDragStartX = 0;
    int FDragStartY = 0;
    std::unique_ptr<TIntMatrix> FVertexScreenX;
    std::unique_ptr<TIntMatrix> FVertexScreenY;
    std::unique_ptr<TIntMatrix> FCellDrawOrder;
    std::unique_ptr<TMatrix> FDataGrid;
    // Two vertex rows of the grid, projected once per paint; they grow with the grid only.
    std::array<std::vector<TVertex>, 2> FVertexRows;
    // Each axis's label texts, kept while its range, decimals and tick minimum stay.
    struct TAxisLabels {
        int MinTick = 0, Decimals = 0;
        double RangeLow = 0, RangeHigh = 0;
        std::vector<std::string> Texts;
    };
    std::array<TAxisLabels, 3> FAxisLabels;
};

}  // namespace qtz
