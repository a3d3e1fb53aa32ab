/// @file
/// The 3D surface plot control TPlot3D: a grid of heights shown as a colour-coded surface
/// inside a bounding cube with three scaled axes, turned, zoomed and shifted with the mouse.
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
#include "qtz/plot3d/QTZ_colormap.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"
#include "qtz/plot3d/QTZ_plot3d_threads.h"

namespace qtz {

/// The four screen points of a surface cell (ix, iy), in this order: the vertices (ix, iy),
/// (ix+1, iy), (ix+1, iy+1) and (ix, iy+1).
using TQuad = std::array<TPoint, 4>;

/// A point of the model space; the bounding cube spans -150..+150 on each axis.
struct TModelPoint {
    double X = 0;  ///< Model X, driven by the data grid's column index.
    double Y = 0;  ///< Model Y, driven by the data grid's row index.
    double Z = 0;  ///< Model Z, the height.
};

/// How far a box reaches on the screen from its centre, in pixels at magnification 1.
struct TScreenReach {
    double HalfWidth = 0;   ///< The largest horizontal distance of a corner from the centre.
    double HalfHeight = 0;  ///< The largest vertical distance of a corner from the centre.
};

/// Handler of TPlot3D::OnMouseAction: the plot, references to its view fields (centre in
/// pixels, the two view angles in degrees, the magnification) and the buttons and keys held.
using TMouseActionEvent =
    std::function<void(TObject* Sender, int& CenterX, int& CenterY, double& RotXAngle,
                       double& RotZAngle, double& Magnification, TShiftState Shift)>;
/// Handler of TPlot3D::OnMouseMoveOverPlot: the plot, whether a cell lies under the pointer,
/// the buttons and keys held, and the cell's column and row (0, 0 when there is none).
using TMouseMoveOverPlotEvent = std::function<void(
    TObject* Sender, bool OverPlot, TShiftState Shift, int MouseCellX, int MouseCellY)>;
/// Handler of TPlot3D::OnBeforeRenderPolygon: the plot, the canvas being drawn on, the flag
/// that skips the cell, the cell's column and row, a copy of its screen points and its colour.
using TBeforeRenderPolygonEvent =
    std::function<void(TObject* Sender, TCanvas*& Canvas, bool& Handled, int CellX, int CellY,
                       TQuad quad, TColor& color)>;
/// Handler of TPlot3D::OnCellColor: the plot, the cell's column and row, and its colour.
using TCellColorEvent = std::function<void(TObject* Sender, int CellX, int CellY, TColor& Color)>;
/// Handler of TPlot3D::OnBeforeDrawScaleLabel: the plot, the canvas being drawn on, the axis,
/// the label's text and the tick's point on the axis in pixels.
using Tp3BeforeDrawScaleLabelEvent =
    std::function<void(TObject* Sender, TCanvas*& Canvas, TP3ScaleKind ScaleType,
                       std::string& CurrentTickLabel, int ChartX, int ChartY)>;
/// Handler of TPlot3D::OnDataRendered: the plot and the canvas the picture was drawn on.
using TRenderEvent = std::function<void(TObject* Sender, TCanvas*& Canvas)>;

/// A grid of heights shown as a colour-coded surface inside a bounding cube with three scaled
/// axes.
///
/// Model space: the cube spans -150..+150 on each axis whatever the data are. The data grid
/// always fills the cube in X (columns) and Y (rows); heights map linearly from
/// RangeZLow..RangeZHigh onto the cube's Z span and are not clipped. Beside that specified
/// shape, the grid may be drawn in the peers' orientation (Orientation), in a box of other
/// proportions (Aspect), at its coordinates (ColumnCoordinates, RowCoordinates) and shaded by a
/// light (Shading); by default none of them changes a pixel. The model is stretched by
/// the scale factors, rotated by the two view angles, magnified and placed with its origin at
/// (CentX, CentY) in whole pixels.
///
/// Data: the plot owns its data grid, DataGrid(). The application resizes it and writes its
/// elements; every change keeps the vertex matrices at the grid's size and draws nothing until
/// the next paint. A height that is not a finite number leaves a hole: the cells around its
/// vertex are neither drawn nor found under the pointer.
///
/// Painting: every accepted property change repaints at once and synchronously, unless
/// SuppressPaint(true) holds the painting back or the control is invisible. A paint fills an
/// off-screen bitmap with the background, renders cube, surface and axes into it, draws the
/// frame and copies it to the control in one step. While painting, the plot records each
/// vertex's screen point and painting order, which the geometric HitTest reads afterwards, and
/// which cell painted each pixel, which CellAt reads. With nothing that watches the cells one by
/// one, a big grid is projected and coloured on several threads (see SetMaxPlotThreads) with the
/// same results.
///
/// Mouse: a drag with the left button (maRotAndZoom: also the right one) turns, zooms or shifts
/// the view as MouseAction says, measured from the view at the last movement made without a
/// button, then fires OnMouseAction and repaints. Every movement then reports the cell under
/// the pointer through OnMouseMoveOverPlot: the cell whose colour the user sees there.
///
/// Keyboard and wheel: OnKeyDown, OnKeyUp, OnKeyPress, OnMouseWheel, OnMouseWheelUp and
/// OnMouseWheelDown fire as for any control. With KeyboardNavigation, a focused plot then turns,
/// zooms and resets the view from the keys and the wheel the handlers left.
class TPlot3D : public TCustomControl {
public:
    /// Creates a 650 x 500 pixel plot with the defaults given at each property and a data grid
    /// of 1 column and 1 row, owned by AOwner when that is given. It does not paint.
    explicit TPlot3D(TComponent* AOwner);
    /// Frees the off-screen bitmap, the data grid and the three vertex matrices.
    ~TPlot3D() override;

    // --- published properties (setters repaint at once unless painting is suppressed) ---

    /// How the bounding cube is drawn: bbNone not at all, bbFrame as outlines, bbFaces with
    /// shaded faces. Default bbFaces. An equal value changes nothing; a change repaints.
    ///@{
    TBoundingBox BoundBoxStyle() const { return FBoundBoxStyle; }
    void SetBoundBoxStyle(TBoundingBox Value);
    ///@}
    /// Screen position of the model origin in pixels from the control's top-left corner;
    /// default half the size at construction (325, 250). A value equal to the stored one changes
    /// nothing; any other is clamped to -Width..2 Width (CentY: -Height..2 Height) of the
    /// current size and repaints. A pan drag moves the centre without that clamping.
    ///@{
    int CentX() const { return FCentX; }
    void SetCentX(int Value);
    int CentY() const { return FCentY; }
    void SetCentY(int Value);
    ///@}

    /// Colour of the frame in FrameStyle fsSimple; the other styles ignore it. Default black.
    /// Any value is stored, and every assignment repaints.
    ///@{
    TColor ColorFrame() const { return FColorFrame; }
    void SetColorFrame(TColor Value);
    ///@}
    /// Background colour of the whole control. Default white. Any value is stored, and every
    /// assignment repaints.
    ///@{
    TColor ColorBakGnd() const { return FColorBakGnd; }
    void SetColorBakGnd(TColor Value);
    ///@}
    /// Whether a cell is coloured by the mean of its four corner values instead of their
    /// maximum. Default false. An equal value changes nothing; a change repaints.
    ///@{
    bool ColorCodeAvg() const { return FColorCodeAvg; }
    void SetColorCodeAvg(bool Value);
    ///@}
    /// Pen colour of the three front edges of the cube and of the face outlines. Default
    /// 0x404040. Any value is stored, and every assignment repaints.
    ///@{
    TColor ColorCubeFrame() const { return FColorCubeFrame; }
    void SetColorCubeFrame(TColor Value);
    ///@}
    /// Pen colour of the three hidden edges at the cube's back corner. Default 0xB0B0B0. Any
    /// value is stored, and every assignment repaints.
    ///@{
    TColor ColorCubeHidLin() const { return FColorCubeHidLin; }
    void SetColorCubeHidLin(TColor Value);
    ///@}
    /// The two ends of the face shading: a face seen edge-on takes ColorCubeFaceLow, one seen
    /// straight on ColorCubeFaceHigh, channel by channel in between. Defaults 0xC0C0C0 and
    /// 0xFEEEEE. Any value is stored, and every assignment repaints.
    ///@{
    TColor ColorCubeFaceLow() const { return FColorCubeFaceLow; }
    void SetColorCubeFaceLow(TColor Value);
    TColor ColorCubeFaceHigh() const { return FColorCubeFaceHigh; }
    void SetColorCubeFaceHigh(TColor Value);
    ///@}
    /// Pen and font colours of the tick marks and labels of the X, Y and Z axes. Defaults
    /// clRed, clBlue and clBlack. Any value is stored, and every assignment repaints.
    ///@{
    TColor ColorXCoords() const { return FColorXCoords; }
    void SetColorXCoords(TColor Value);
    TColor ColorYCoords() const { return FColorYCoords; }
    void SetColorYCoords(TColor Value);
    TColor ColorZCoords() const { return FColorZCoords; }
    void SetColorZCoords(TColor Value);
    ///@}
    /// Colour of the mesh lines, the waterfall lines and the grid dots (see MeshKind). Default
    /// black. Any value is stored, and every assignment repaints.
    ///@{
    TColor ColorMesh() const { return FColorMesh; }
    void SetColorMesh(TColor Value);
    ///@}
    /// Colours of the colour coding: ColorLow at ColorScaleLow, ColorHigh at ColorScaleHigh and,
    /// in ccmThreeColors only, ColorMid halfway. Defaults clYellow, clBlue and clBlack. The
    /// channels are read from the stored values; a system colour is not resolved. Any value is
    /// stored, and every assignment repaints.
    ///@{
    TColor ColorHigh() const { return FColorHigh; }
    void SetColorHigh(TColor Value);
    TColor ColorMid() const { return FColorMid; }
    void SetColorMid(TColor Value);
    TColor ColorLow() const { return FColorLow; }
    void SetColorLow(TColor Value);
    ///@}
    /// The data values that take ColorHigh and ColorLow; values beyond them take the end
    /// colours. Defaults 100 and 0. The two are kept apart: ColorScaleHigh accepts only a
    /// finite value above ColorScaleLow, ColorScaleLow only a finite value below ColorScaleHigh;
    /// any other value (NaN included) is ignored without a repaint. An accepted value repaints,
    /// also when it equals the stored one.
    ///@{
    double ColorScaleHigh() const { return FColorScaleHigh; }
    void SetColorScaleHigh(double Value);
    double ColorScaleLow() const { return FColorScaleLow; }
    void SetColorScaleLow(double Value);
    ///@}
    /// Sets both ends of the colour scale, the end that moves away from the other first, so
    /// that any finite Low below High is taken whatever the scale was; High is Low + 1 when it
    /// is not above Low. A non-finite end leaves that end as it was.
    void SetColorScale(double Low, double High);
    /// Two-colour (ColorLow to ColorHigh) or three-colour (through ColorMid) coding. Default
    /// ccmTwoColors. An equal value changes nothing; a change repaints.
    ///@{
    TColorCodingMode ColorCodingMode() const { return FColorCodingMode; }
    void SetColorCodingMode(TColorCodingMode Value);
    ///@}
    /// The named colour map the cells are coloured by (see ColorMapNames), or empty, the
    /// default, for the ColorCodingMode's blend of ColorLow, ColorMid and ColorHigh. An equal
    /// name changes nothing; a change repaints.
    /// @throws qtz::EQTZError for a name that is neither empty nor a named map's; the map stays
    /// as it was.
    ///@{
    const std::string& ColorMap() const { return FColorMapName; }
    void SetColorMap(const std::string& Value);
    ///@}
    /// Whether the colour map runs backwards: ColorScaleLow takes the colour the map has at
    /// its high end, and ColorScaleHigh that of its low end. Default false. An equal value
    /// changes nothing; a change repaints.
    ///@{
    bool ColorMapReversed() const;
    void SetColorMapReversed(bool Value);
    ///@}
    /// A map of the user's own in place of ColorMap and the coding: colour stops separated by
    /// commas, each "#RRGGBB" or a colour's name such as "clRed", spread evenly over the scale
    /// ("#000000,#FF0000,#FFFFFF"), or each with its share of the scale before a colon
    /// ("0:#000000,0.25:#FF0000,1:#FFFFFF"), the shares from 0 to 1 and never falling. Empty,
    /// the default, for none. An equal text changes nothing; a change repaints.
    /// @throws qtz::EQTZError for a text that is none of these, naming what is wrong; the
    /// stops stay as they were.
    ///@{
    const std::string& ColorMapStops() const;
    void SetColorMapStops(const std::string& Value);
    ///@}
    /// The value that takes the middle of the colour map, for a diverging map such as
    /// "blue-white-red": the shares below it and above it are each stretched over their half
    /// of the map. A value not strictly inside the colour scale, such as the default,
    /// infinity, keeps the map even over the scale. NaN and an equal value change nothing;
    /// any other change repaints.
    ///@{
    double ColorMapCenter() const;
    void SetColorMapCenter(double Value);
    ///@}
    /// The colours of values below ColorScaleLow and above ColorScaleHigh; clNone, the
    /// default, gives them the colour of the scale's end. Every assignment repaints.
    ///@{
    TColor ColorUnder() const;
    void SetColorUnder(TColor Value);
    TColor ColorOver() const;
    void SetColorOver(TColor Value);
    ///@}
    /// The colour scheme: csBWG sets SchemeColorShadow to clGray and SchemeColorLight to
    /// clWhite, csSystem to clBtnShadow and clBtnHighlight. Default csSystem, while a new plot
    /// still holds the gray and white colours. The frame's bevel colours are fixed, so the
    /// scheme changes nothing that is drawn. An equal value changes nothing; a change repaints.
    ///@{
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme Value);
    ///@}

    /// Decimals of the X, Y and Z axis labels: 0..12 fixed decimals, -1 exponent form, -2
    /// automatic from the width of the axis's range. Defaults 1, 1 and 2. Values are clamped to
    /// -2..12, and every assignment repaints.
    ///@{
    int DecPlaceX() const { return FDecPlaceX; }
    void SetDecPlaceX(int Value);
    int DecPlaceY() const { return FDecPlaceY; }
    void SetDecPlaceY(int Value);
    int DecPlaceZ() const { return FDecPlaceZ; }
    void SetDecPlaceZ(int Value);
    ///@}

    /// The frame around the control, drawn over its outermost pixels in fixed bevel colours
    /// (fsSimple in ColorFrame); fsNone lets the chart reach the edge. Default fsLowered. An
    /// equal value changes nothing; a change repaints.
    ///@{
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    ///@}
    /// Whether mkMesh outlines the cells in ColorMesh; when false they are outlined in their
    /// own colour. The other mesh kinds ignore it. Default true. An equal value changes
    /// nothing; a change repaints.
    ///@{
    bool MeshVisible() const { return FMeshVisible; }
    void SetMeshVisible(bool Value);
    ///@}
    /// How a cell is drawn: mkMesh outlined as a polygon; the others fill it in its own colour
    /// and add, in ColorMesh, the two edges of constant column (mkWaterfallHorz), the two edges
    /// of constant row (mkWaterfallVert), the diagonal (mkWaterfallDiag) or a dot at each
    /// vertex (mkGrid). Default mkMesh. An equal value changes nothing; a change repaints.
    ///@{
    TMeshKind MeshKind() const { return FMeshKind; }
    void SetMeshKind(TMeshKind Value);
    ///@}
    /// Zoom factor of the projection. Default 1. Values are clamped to 0.001..100 and every
    /// assignment repaints; NaN is ignored.
    ///@{
    double Magnification() const { return FMagnification; }
    void SetMagnification(double Value);
    ///@}
    /// What a mouse drag does: maRotate (default), maRotXOnly, maRotZOnly, maZoom, maPan or
    /// maRotAndZoom; every other value makes a drag do nothing. Stored as given and told to the
    /// host, without a repaint; the next movement uses the new value.
    ///@{
    TMouseActMode MouseAction() const { return FMouseAction; }
    void SetMouseAction(TMouseActMode Value) {
        FMouseAction = Value;
        StateChanged({pcContent});
    }
    ///@}
    /// Whether a focused plot takes the keyboard and the wheel; false by default. Then each
    /// wheel notch zooms by NavigationZoomFactor (in towards the screen, out towards the user),
    /// as do the characters '+' and '-'; the arrow keys turn the view by NavigationTurn degrees
    /// (a tenth with Ctrl): Left and Right about the vertical axis as a horizontal drag does,
    /// Up and Down about the horizontal axis as a vertical drag does; Home calls Reset. Each
    /// step wraps the angles, keeps them within the angle limits and Magnification within its
    /// bounds, fires OnMouseAction and repaints. A key the handlers set to 0, or a turn they
    /// marked handled, is not taken; a taken key is set to 0 and a taken turn marked handled.
    /// Stored as given and told to the host, without a repaint.
    ///@{
    bool KeyboardNavigation() const { return FKeyboardNavigation; }
    void SetKeyboardNavigation(bool Value) {
        FKeyboardNavigation = Value;
        StateChanged({pcContent});
    }
    ///@}
    /// The most cells a paint draws while the view moves; 0, the default, draws every paint
    /// exactly. While it is above 0, each drag step, key step and wheel step (whatever fires
    /// OnMouseAction) marks the view moving, and until SettleView each paint of the control
    /// draws a grid of more than MaxCells cells resampled: with the least step k at which
    /// ceil((NrOfColumns - 1) / k) x ceil((NrOfRows - 1) / k) <= MaxCells, the columns and rows
    /// 1, 1 + k, 1 + 2k, ... and the last one (so the surface spans the same box, its last
    /// cells narrower), each coarse cell coloured from its four corners as any cell is. A 4000
    /// x 4000 grid at 250000 cells is drawn at k = 8, 500 x 500 cells. The coarse picture's
    /// cells are no cell's: CellAt and PointAt find none until the exact paint, and HitTest,
    /// VertexScreenX, VertexScreenY and CellDrawOrder keep the last exact paint's view.
    /// OnCellColor fires for each coarse cell with the column and row of its first corner.
    /// Exact all the same: a grid of at most MaxCells cells, a paint whose cells are watched
    /// one by one (OnBeforeRenderPolygon, a change handler on a vertex matrix), PaintTo and
    /// Export. A value below 0 is taken as 0; setting 0 settles the view (see SettleView).
    /// Nothing is repainted otherwise.
    ///@{
    int CoarseWhileMoving() const;
    void SetCoarseWhileMoving(int MaxCells);
    ///@}
    /// Whether a step marked the view moving (see CoarseWhileMoving) since the last SettleView.
    bool ViewMoving() const;
    /// Ends the view's movement: the next paint is exact, and when the control shows a coarse
    /// picture it repaints at once. The plot has no timer of its own: its host calls this a
    /// short time after the last step, as TPlot3DWidget does 100 ms after it. An exception from
    /// the paint passes through.
    void SettleView();
    /// The zoom of one wheel notch or one '+' under KeyboardNavigation.
    static constexpr double NavigationZoomFactor = 1.1;
    /// The turn in degrees of one arrow key under KeyboardNavigation.
    static constexpr double NavigationTurn = 5;

    /// The least number of tick intervals wanted on the X, Y and Z axes. Default 3. A value
    /// equal to the stored one changes nothing; any other is clamped to 2..20 and repaints.
    ///@{
    int MinTickX() const { return FMinTickX; }
    void SetMinTickX(int Value);
    int MinTickY() const { return FMinTickY; }
    void SetMinTickY(int Value);
    int MinTickZ() const { return FMinTickZ; }
    void SetMinTickZ(int Value);
    ///@}

    /// Low ends of the X, Y and Z ranges. Default -1. See the high ends for the rules.
    ///@{
    double RangeXLow() const { return FRangeXLow; }
    void SetRangeXLow(double Value);
    double RangeYLow() const { return FRangeYLow; }
    void SetRangeYLow(double Value);
    double RangeZLow() const { return FRangeZLow; }
    void SetRangeZLow(double Value);
    ///@}
    /// High ends of the X, Y and Z ranges. Default 1. The X and Y ranges only label their
    /// axes; the Z range also maps the heights onto the cube (RangeZLow to -150, RangeZHigh to
    /// +150). A value that is not finite is ignored. A bound equal to its partner is moved
    /// away from it by 1 (a low end down, a high end up, or by the least step where 1 is lost to
    /// rounding), so the two never coincide; a low end above its high end is accepted and runs
    /// the axis backwards. Every accepted value updates the Z mapping and repaints.
    ///@{
    double RangeXHigh() const { return FRangeXHigh; }
    void SetRangeXHigh(double Value);
    double RangeYHigh() const { return FRangeYHigh; }
    void SetRangeYHigh(double Value);
    double RangeZHigh() const { return FRangeZHigh; }
    void SetRangeZHigh(double Value);
    ///@}
    /// Set both ends of the X, Y or Z range at once with one repaint, so that any pair is
    /// taken whatever the range was. An end that is not finite stays as it was, and nothing
    /// changes when neither is finite. As with the single setters the two never coincide: a
    /// High equal to Low moves up by 1, a lone Low equal to the high end kept moves down
    /// (by the least step where 1 is lost to rounding); a Low above High runs the axis
    /// backwards.
    ///@{
    void SetRangeX(double Low, double High);
    void SetRangeY(double Low, double High);
    void SetRangeZ(double Low, double High);
    ///@}

    /// Stretch factors of the model along X, Y and Z before the rotation; the cube stretches
    /// with the surface. Default 1. Any finite value is accepted (a negative one mirrors the
    /// picture, 0 flattens it) and every assignment repaints; a value that is not finite is
    /// ignored.
    ///@{
    double ScaleFactX() const { return FScaleFactX; }
    void SetScaleFactX(double Value);
    double ScaleFactY() const { return FScaleFactY; }
    void SetScaleFactY(double Value);
    double ScaleFactZ() const { return FScaleFactZ; }
    void SetScaleFactZ(double Value);
    ///@}

    /// The view's rotations in degrees: ViewAngleX about the X axis (0 looks from above, 90
    /// from the front), ViewAngleZ about the vertical Z axis. Defaults 60 and 15. A value
    /// equal to the stored one, or not finite, changes nothing; any other is normalised into
    /// 0..360 (450 gives 90, -90 gives 270, 360 stays 360), recomputes the rotation matrix and
    /// repaints.
    ///@{
    double ViewAngleX() const { return FViewAngleX; }
    void SetViewAngleX(double Value);
    double ViewAngleZ() const { return FViewAngleZ; }
    void SetViewAngleZ(double Value);
    ///@}

    /// Whether the tick marks and labels of the X, Y and Z axes are drawn. Default true. Every
    /// assignment repaints.
    ///@{
    bool VisibleXCoords() const { return FVisibleXCoords; }
    void SetVisibleXCoords(bool Value);
    bool VisibleYCoords() const { return FVisibleYCoords; }
    void SetVisibleYCoords(bool Value);
    bool VisibleZCoords() const { return FVisibleZCoords; }
    void SetVisibleZCoords(bool Value);
    ///@}

    // --- the shape: orientation, proportions, coordinates and shading (beside the cube) ---

    /// The frame the grid is drawn in, one of OrientationNames or empty, the default, which is
    /// "classic": that runs the rows along model Y, so that a view from above shows row 1 at
    /// the top; "peers"
    /// mirrors the rows, so that columns, rows and heights make a right-handed frame: row 1 at
    /// the front, at the bottom of a view from above, as other plotting programs draw a matrix.
    /// The Y axis's labels follow the rows. An equal name changes nothing; a change repaints.
    /// @throws qtz::EQTZError for another name; the orientation stays as it was.
    ///@{
    const std::string& Orientation() const;
    void SetOrientation(const std::string& Value);
    ///@}
    /// The names SetOrientation takes: "classic" and "peers".
    static std::vector<std::string> OrientationNames();
    /// The proportions of the box, the cube's 300 units being its longest side: "cube", or
    /// empty, the default, the cube; "data" the widths of the X, Y and Z ranges, so that a terrain
    /// keeps its shape when its axes share a unit; or "X:Y:Z", three finite numbers above 0 (such
    /// as "2:1:0.5"). The surface and the axes stretch with the box. An equal text changes nothing;
    /// a change repaints.
    /// @throws qtz::EQTZError for another text; the proportions stay as they were.
    ///@{
    const std::string& Aspect() const;
    void SetAspect(const std::string& Value);
    ///@}
    /// The names SetAspect takes besides "" and the ratios "X:Y:Z": "cube" and "data".
    static std::vector<std::string> AspectNames();
    /// The X coordinate of each column, or empty, the default, for columns evenly spread over
    /// the box whatever the X range says. With as many coordinates as the grid has columns, a
    /// paint draws column ix at the point of its coordinate on the X axis, which runs linearly
    /// from RangeXLow to RangeXHigh: spaced as the coordinates are, and mirrored by a reversed
    /// range; a coordinate outside the range lies outside the box. Coordinates of another
    /// count are kept but not used. A change repaints.
    /// @throws qtz::EQTZError for coordinates that are not finite or that neither rise nor
    /// fall throughout; the coordinates stay as they were.
    ///@{
    const std::vector<double>& ColumnCoordinates() const;
    void SetColumnCoordinates(const std::vector<double>& Value);
    ///@}
    /// The Y coordinate of each row, as ColumnCoordinates is of each column, on the Y axis from
    /// RangeYLow to RangeYHigh.
    /// @throws qtz::EQTZError as SetColumnCoordinates does.
    ///@{
    const std::vector<double>& RowCoordinates() const;
    void SetRowCoordinates(const std::vector<double>& Value);
    ///@}
    /// Whether each cell's colour is shaded by a light from LightAzimuth and LightElevation:
    /// ShadingAmbient of it everywhere, the rest by the cosine between the cell's upward normal
    /// and the light, as the box's proportions shape the cell, taken from -1..1 to 0..1: a cell
    /// facing the light keeps all of its colour, one edge-on to it halfway between, one facing
    /// straight away ShadingAmbient, so that slopes turned from the light keep their shape.
    /// Default false. An equal value changes nothing; a change repaints.
    ///@{
    bool Shading() const;
    void SetShading(bool Value);
    ///@}
    /// The share of a cell's colour that shading leaves it when the light comes from straight
    /// behind it.
    static constexpr double ShadingAmbient = 0.35;
    /// The light's direction in degrees: the azimuth from the X axis's high end towards the Y
    /// axis's high end, the elevation above the floor of the box. Defaults 135 and 45, a light
    /// from the low X and high Y corner. Azimuths outside 0..360 are wrapped into it and elevations
    /// clamped to -90..90; a value that is not finite leaves that one as it was. A change
    /// repaints.
    ///@{
    double LightAzimuth() const;
    double LightElevation() const;
    void SetLight(double Azimuth, double Elevation);
    ///@}
    /// One end of the light's direction set alone, as SetLight sets it with the other as it is.
    ///@{
    void SetLightAzimuth(double Azimuth);
    void SetLightElevation(double Elevation);
    ///@}

    /// What becomes of a tick label that would overlap one the axes have drawn already in the
    /// same chart (X's first, then Y's, then Z's, each from its low end), with a pixel between
    /// them: "drawn", or empty, the default, draws it all the same; "left-out" leaves it out,
    /// its tick mark staying. An equal name changes nothing; a change repaints.
    /// @throws qtz::EQTZError for another name; the setting stays as it was.
    ///@{
    const std::string& OverlappingLabels() const;
    void SetOverlappingLabels(const std::string& Value);
    ///@}
    /// The names SetOverlappingLabels takes besides "": "drawn" and "left-out".
    static std::vector<std::string> OverlappingLabelsNames();
    /// Where the box's three front edges go: "over", or empty, the default, over the surface;
    /// "behind" only as the outlines of the three faces at the front corner draw them, before
    /// the surface, which then hides them where it lies in front of them. An equal name
    /// changes nothing; a change repaints.
    /// @throws qtz::EQTZError for another name; the setting stays as it was.
    ///@{
    const std::string& FrontEdges() const;
    void SetFrontEdges(const std::string& Value);
    ///@}
    /// The names SetFrontEdges takes besides "": "over" and "behind".
    static std::vector<std::string> FrontEdgesNames();

    /// The plot's title, drawn centred at the top of the picture in 12 points, in the Z axis's
    /// colour. Empty, the default, draws none. Every assignment repaints.
    ///@{
    const std::string& Title() const;
    void SetTitle(const std::string& Value);
    ///@}
    /// The titles of the X, Y and Z axes, a name with its unit as users write it ("Depth
    /// (m)"), each in its axis's colour in 9 points: X and Y beyond the middle of their tick
    /// labels, away from the cube, Z above the top of its axis. Empty, the default, draws none.
    /// Every assignment repaints.
    ///@{
    const std::string& TitleX() const;
    void SetTitleX(const std::string& Value);
    const std::string& TitleY() const;
    void SetTitleY(const std::string& Value);
    const std::string& TitleZ() const;
    void SetTitleZ(const std::string& Value);
    ///@}
    /// Where the colour bar is drawn: "right", "left" or "bottom" of the picture, or nowhere
    /// for the empty name, the default (see ColorBarSides). The bar shows the colours of the
    /// colour scale from ColorScaleLow to ColorScaleHigh with ticks labelled as the Z axis's
    /// are (DecPlaceZ, MinTickZ) in the Z axis's colour. An equal value changes nothing; a
    /// change repaints.
    /// @throws qtz::EQTZError for any other name; the side stays as it was.
    ///@{
    const std::string& ColorBar() const;
    void SetColorBar(const std::string& Value);
    ///@}
    /// The sides the colour bar can be drawn at, the names SetColorBar takes besides "".
    static std::vector<std::string> ColorBarSides();
    /// The colour bar's length as a share of the picture's height (at the bottom: its width),
    /// 0.1..1. Default 0.75. A value outside is brought to the nearer end, NaN is ignored;
    /// every accepted value repaints.
    ///@{
    double ColorBarLength() const;
    void SetColorBarLength(double Value);
    ///@}
    /// The part of the control's area that the title and the colour bar leave the chart, in
    /// logical pixels: the whole ClientRect without them. Whoever places the chart (CentX,
    /// CentY, Magnification) can keep it clear of them.
    TRect ChartArea() const;
    /// The colour bar's title, such as the quantity and unit of the heights, drawn above the
    /// bar (at the bottom: below it). Empty, the default, draws none. Every assignment
    /// repaints.
    ///@{
    const std::string& ColorBarTitle() const;
    void SetColorBarTitle(const std::string& Value);
    ///@}

    /// Contour lines over the surface: empty, the default, draws none; a whole number N from 1
    /// to 1000, such as "10", N levels evenly spaced strictly inside the colour scale from
    /// ColorScaleLow to ColorScaleHigh, the heights the colours mark (none while that scale
    /// spans nothing); or the levels themselves, finite numbers separated by commas, such as
    /// "0.5,1,2" (one alone with a decimal point, "5.0"). At each level a line runs through every
    /// cell whose four values are finite, found corner by corner (marching squares); a hole has
    /// none. Where they go is ContoursOn, their colour ContourColor. An equal text changes nothing;
    /// a change repaints.
    /// @throws qtz::EQTZError for another text; the contours stay as they were.
    ///@{
    const std::string& Contours() const;
    void SetContours(const std::string& Value);
    ///@}
    /// The counts of levels offered to pick from, the names SetContours lists besides "" (it
    /// takes other counts and levels too): "5", "10" and "20".
    static std::vector<std::string> ContoursNames();
    /// Where the contour lines are drawn, one of ContoursOnNames or empty, the default, which is
    /// "surface": on the surface at their heights, each cell's after the cell, so that the cells
    /// in front hide them; "floor" projected onto the box's floor, after the box's faces and
    /// before the surface, which hides them where it lies in front; "both". An equal name
    /// changes nothing; a change repaints.
    /// @throws qtz::EQTZError for another name; the setting stays as it was.
    ///@{
    const std::string& ContoursOn() const;
    void SetContoursOn(const std::string& Value);
    ///@}
    /// The names SetContoursOn takes besides "": "surface", "floor" and "both".
    static std::vector<std::string> ContoursOnNames();
    /// The contour lines' colour: empty, the default, black; "map" each level's colour on the
    /// colour map (as ValueToColor gives it); or a colour as StringToColor reads it ("clRed",
    /// "$000000FF"). An equal text changes nothing; a change repaints.
    /// @throws qtz::EQTZError for another text; the colour stays as it was.
    ///@{
    const std::string& ContourColor() const;
    void SetContourColor(const std::string& Value);
    ///@}
    /// The names SetContourColor takes besides "" and colours: "map".
    static std::vector<std::string> ContourColorNames();

    // --- events (empty: not assigned) ---

    /// Fired once at the end of RenderChart, after the axes; in a paint the frame is drawn over
    /// the edge afterwards. Canvas is the one the rendering ended on: another one, or null, when
    /// an OnBeforeRenderPolygon handler replaced it. The handler may draw on top of the picture;
    /// a canvas it stores is not used any further.
    TRenderEvent OnDataRendered;
    /// Fired by each step of a drag, after the step has written the view and before the
    /// repaint; maRotAndZoom with both buttons held fires it twice per movement. CenterX,
    /// CenterY, RotXAngle, RotZAngle and Magnification refer to the plot's own CentX, CentY,
    /// ViewAngleX, ViewAngleZ and Magnification: a change is taken as it is, without clamping
    /// or normalising, and the repaint that follows shows it. Changed angles reach the rotation
    /// matrix at once after a rotating step, after a zoom or pan step only at its next
    /// recomputation. The next movement recomputes what its action drives from the drag start.
    TMouseActionEvent OnMouseAction;
    /// Fired during rendering for each surface cell whose four values are finite, in painting
    /// order (far side first), after the cell's vertices have been recorded. CellX and CellY
    /// are the column and row of the cell's first corner, quad a copy of its screen points,
    /// color the cell's colour from ValueToColor (as OnCellColor left it). The handler may
    /// change color; set Handled to leave the cell to the handler (its vertices stay recorded,
    /// and the pointer finds it wherever its quad would have been painted, as if the plot had
    /// drawn it); or store another canvas in Canvas, which then receives the remaining cells,
    /// the front edges, the axes and OnDataRendered. A null canvas leaves the rest of that
    /// rendering undrawn.
    TBeforeRenderPolygonEvent OnBeforeRenderPolygon;
    /// Fired during rendering for each surface cell whose four values are finite, with the
    /// colour from ValueToColor (shaded when Shading is on), before OnBeforeRenderPolygon sees
    /// the cell; the handler may change Color. It promises to do nothing else: neither draw nor
    /// change the plot, its data or anything the plot reads. So, unlike OnBeforeRenderPolygon, it
    /// keeps a big grid on the paint that uses several threads (see SetMaxPlotThreads): there it
    /// may be called for the cells in any order and from several threads at once. An exception it
    /// throws ends the paint and passes through, with the vertex records then incomplete.
    TCellColorEvent OnCellColor;
    /// Fired for each tick of a visible axis (X, then Y, then Z), after its tick mark and
    /// before its label is drawn. ScaleType names the axis and CurrentTickLabel holds the
    /// label; ChartX and ChartY are the tick's point on the axis. The handler may rewrite the
    /// label (an empty text shows no label but keeps the mark) or store another canvas in
    /// Canvas, which then takes this label and the rest of this axis without its pen and font
    /// being set up again; a null canvas ends this axis.
    Tp3BeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
    /// Fired on every mouse-move message, after any drag step and its repaint, with the cell
    /// CellAt finds under the pointer in the picture just painted: OverPlot true and its column
    /// and row, or OverPlot false and 0, 0. Shift comes from the message's key flags.
    TMouseMoveOverPlotEvent OnMouseMoveOverPlot;

    // --- public operations ---

    /// The surface heights, owned by the plot: element (column ix, row iy), both counted from
    /// 1; the column drives model X, the row model Y. Resize it and write its elements; never
    /// free or replace it. Each change calls DataChanged and none repaints.
    TMatrix* DataGrid() const { return FDataGrid.get(); }
    /// Restores the default view without the setters: CentX and CentY half the current size,
    /// the scale factors 1, ViewAngleX 66, ViewAngleZ 135 and Magnification 1; then recomputes
    /// the rotation matrix and repaints once. Ranges, colours and all other state stay.
    void Reset();
    /// Brackets several changes: true holds painting back, false lets it go and paints once.
    /// A value equal to PaintSuppressed changes nothing.
    void SuppressPaint(bool Value);

    /// Draws the whole control: sizes the off-screen bitmap to the control at the surface's
    /// scale, draws the plot into it (DrawPlot) and presents it on the surface
    /// (PresentSurface). Inside PaintTo it draws the plot straight onto the canvas given
    /// instead, leaving the bitmap and the surface as they were. Draws nothing while painting
    /// is suppressed or the control is invisible.
    /// @throws EOutOfResources when the bitmap cannot take the control's size (more than
    /// 2^28 pixels, or no memory). An exception from an event handler passes through.
    void Paint() override;
    /// Draws the plot onto Canvas over the canvas's whole size: the background
    /// (PrepareBackground), the chart (RenderChart; not while the control is being designed,
    /// which shows the text "Plot3D" instead) and the frame round the canvas's edge. The chart
    /// is projected for the control's size, as events and hit tests see it. An exception from
    /// an event handler passes through.
    void DrawPlot(TCanvas* Canvas);
    /// Copies the off-screen bitmap onto the surface and tells the host the surface changed.
    void PresentSurface();
    /// Writes the plot to FileName as a picture of Width x Height logical pixels at Scale
    /// device pixels each, in the format the extension names (see ImageFormatOf): PNG, JPEG at
    /// JpegQuality (clamped to 1..100), or SVG and PDF, where cells are filled and outlined
    /// paths, lines are lines and labels are text (see TVectorDevice). A raster picture has
    /// round(Width * Scale) x round(Height * Scale) pixels and is the one a paint at that scale
    /// gives. Whatever the control's size, the chart is laid out for the picture's: CentX and
    /// CentY move with the ratio of the sizes and Magnification grows with the smaller of the
    /// two ratios, so a picture of the control's size shows what the control shows. The
    /// handlers run as in a paint, on the picture's canvas, and see that view and the
    /// picture's vertex positions; painting stays suppressed meanwhile. The picture is drawn
    /// whether or not the control is visible or its painting suppressed. Afterwards the
    /// control's picture, its vertex matrices, CentX, CentY, Magnification and PaintSuppressed
    /// are as they were. The file is written to a new file beside FileName that then replaces
    /// it. When a handler deletes the plot, nothing is written.
    /// @throws qtz::EWriteError for an unknown extension or a file that cannot be written,
    /// naming the file; no file is left behind.
    /// @throws qtz::EInvalidGraphicOperation and qtz::EOutOfResources as CheckPictureSize
    /// does, before anything is drawn; EInvalidGraphicOperation also for a vector picture
    /// wider or higher than TVectorDevice::MaxExtent device pixels, and EOutOfResources for a
    /// vector picture whose cells (those with four finite values) would take more than
    /// TVectorDevice::MaxShapes shapes. An exception from an event handler passes through.
    void Export(const std::string& FileName, int Width, int Height, double Scale = 1.0,
                int JpegQuality = DefaultJpegQuality);
    /// The drag logic. Calls the base processing (OnMouseMove); with neither the left nor the
    /// right button in Shift saves the drag start (pointer, centre, magnification, angles);
    /// then, when 0 <= X <= Width and 0 <= Y <= Height of a control that is not empty, runs
    /// the step of MouseAction. X and Y are client coordinates in pixels.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Handler of the mouse-move message: the base processing (the drag through MouseMove),
    /// then CellAt at the message's position and OnMouseMoveOverPlot.
    void WMMouseMove(TWMMouseMove& Message) override;
    /// Under KeyboardNavigation a click focuses the plot, a tab stop or not; then the base
    /// processing (OnMouseDown).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// The base processing (OnKeyDown), then the arrow keys and Home under KeyboardNavigation.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    /// The base processing (OnKeyPress), then '+' and '-' under KeyboardNavigation.
    void KeyPress(char32_t& Key) override;
    /// The base processing (OnMouseWheel, then OnMouseWheelUp or OnMouseWheelDown), then the
    /// zoom under KeyboardNavigation when no handler took the turn.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

    // --- internal state, readable ---

    /// Model point of cube corner Index, 0..7: X is +150 when Index has the bit value 4 and
    /// -150 otherwise, Y likewise with bit value 2, Z with bit value 1.
    /// @throws qtz::EListError for Index outside 0..7.
    TModelPoint CubeCorner(int Index) const;
    /// The bitmap every paint draws into before copying it to the control; owned by the plot.
    TBitmap* OffscreenBitmap() const { return FOffscreenBitmap.get(); }
    /// Screen x of each grid vertex as the last paint projected it, indexed like DataGrid;
    /// owned by the plot and kept at the grid's size (zeros after a resize until the next
    /// paint).
    TIntMatrix* VertexScreenX() const { return FVertexScreenX.get(); }
    /// Screen y of each grid vertex, like VertexScreenX.
    TIntMatrix* VertexScreenY() const { return FVertexScreenY.get(); }
    /// Painting-order number left at each grid vertex by the last paint, indexed like
    /// DataGrid. A cell's number is the one at its first corner; a larger number was painted
    /// later.
    TIntMatrix* CellDrawOrder() const { return FCellDrawOrder.get(); }
    /// Element (Row, Col) of the rotation matrix, both 1..3: rows 1 and 2 give screen x and y,
    /// row 3 the depth (larger is nearer the viewer).
    /// @throws qtz::EListError for Row or Col outside 1..3.
    double RotMat(int Row, int Col) const;
    /// Slope of the map from data value to model Z (see ScaleZ); 150 for the default range.
    double ZNormScale() const { return FZNormScale; }
    /// Offset of the map from data value to model Z (see ScaleZ); 0 for the default range.
    double ZNormOffset() const { return FZNormOffset; }
    /// Whether painting is held back by SuppressPaint; Paint then draws nothing.
    bool PaintSuppressed() const { return FPaintSuppressed; }
    /// Dark colour of the colour scheme; always clBlack.
    TColor SchemeColorDark() const { return FSchemeColorDark; }
    /// Shadow colour of the colour scheme, set by ColorScheme; clGray on a new plot.
    TColor SchemeColorShadow() const { return FSchemeColorShadow; }
    /// Light colour of the colour scheme, set by ColorScheme; clWhite on a new plot.
    TColor SchemeColorLight() const { return FSchemeColorLight; }
    /// Lower bound that a maRotate drag applies to the view angle about Axis; 0. Only the skX
    /// and skZ entries are used.
    /// @throws qtz::EListError for Axis beyond skZ.
    double AngleLimitLow(TP3ScaleKind Axis) const;
    /// Upper bound that a maRotate drag applies to the view angle about Axis; 360.
    /// @throws qtz::EListError for Axis beyond skZ.
    double AngleLimitHigh(TP3ScaleKind Axis) const;
    /// Pointer position at the last movement made without the left or right button.
    ///@{
    int DragStartX() const { return FDragStartX; }
    int DragStartY() const { return FDragStartY; }
    ///@}
    /// CentX and CentY at the drag start.
    ///@{
    int DragStartCentX() const { return FDragStartCentX; }
    int DragStartCentY() const { return FDragStartCentY; }
    ///@}
    /// Magnification at the drag start.
    double DragStartMagnif() const { return FDragStartMagnif; }
    /// ViewAngleX and ViewAngleZ at the drag start.
    ///@{
    double DragStartAngleX() const { return FDragStartAngleX; }
    double DragStartAngleZ() const { return FDragStartAngleZ; }
    ///@}

    // --- state and lifecycle ---

    /// Handler of DataGrid's OnChange: resets the cube corners and resizes VertexScreenX,
    /// VertexScreenY and CellDrawOrder to the grid's size. Draws nothing; Sender is not used.
    /// @throws EQTZMatrixError when a vertex matrix cannot be allocated.
    void DataChanged(TObject* Sender);
    /// Recomputes ZNormScale and ZNormOffset so that ScaleZ maps RangeZLow to -150 and
    /// RangeZHigh to +150; a range wider than the largest double is measured in halves.
    void CalcZNorm();
    /// Sets the eight cube corners (see CubeCorner).
    void InitCube();
    /// Recomputes RotMat from the view angles: a rotation about Z by ViewAngleZ followed by one
    /// about X by ViewAngleX, elements below 1e-6 in magnitude set to exactly 0. Neither
    /// repaints nor fires events.
    void CalcRotMatrix();

    // --- geometry ---

    /// Model Z of the data value z: ZNormScale z + ZNormOffset.
    double ScaleZ(double z) const { return FZNormScale * z + FZNormOffset; }
    /// Screen point of the model point (X, Y, Z): stretched by the scale factors, rotated by
    /// RotMat, magnified and moved to (CentX, CentY). Rounded to the nearest pixel (ties to
    /// even) and saturated to the 32-bit range; NaN gives 0.
    TPoint ProjectToScreen(double X, double Y, double Z) const {
        const double SX = FScaleFactX * X, SY = FScaleFactY * Y, SZ = FScaleFactZ * Z;
        return TPoint{RoundToInt32(FMagnification * (FRotMat[0][0] * SX + FRotMat[0][1] * SY +
                                                     FRotMat[0][2] * SZ) +
                                   FCentX),
                      RoundToInt32(FMagnification * (FRotMat[1][0] * SX + FRotMat[1][1] * SY +
                                                     FRotMat[1][2] * SZ) +
                                   FCentY)};
    }
    /// Screen point of the box's corner Index, 0..7 (not checked): cube corner Index stretched
    /// to the box's proportions (see Aspect).
    TPoint ProjectCorner(int Index) const;
    /// The reach on the screen of the cube (CubeReach) and of the box in its proportions
    /// (BoxReach, see Aspect), stretched by the scale factors and rotated by RotMat; for the
    /// cube's proportions the two are equal. A picture fitted to the cube fits a box of other
    /// proportions when magnified by the ratio of the two.
    ///@{
    TScreenReach CubeReach() const;
    TScreenReach BoxReach() const;
    ///@}
    /// Spacing of NrOfPoints grid lines over the cube's 300 units (1 for a single line).
    static double GridSpacing(int NrOfPoints) {
        return NrOfPoints > 1 ? 300.0 / (NrOfPoints - 1) : 1.0;
    }
    /// Model X (or Y) of grid line Index, counted from 1, of NrOfPoints lines Spacing apart:
    /// the first at -150, the last at +150.
    static double GridCoordinate(int Index, int NrOfPoints, double Spacing) {
        return Spacing * (Index - NrOfPoints / 2.0 - 0.5);
    }
    /// Model point of grid vertex (ix, iy), ix in 1..NrOfColumns and iy in 1..NrOfRows of
    /// DataGrid: the grid fills the cube in X and Y, or lies at its coordinates (see
    /// ColumnCoordinates), mirrored in Y in the peers' Orientation; the height goes through
    /// ScaleZ; all three are stretched to the box's proportions (see Aspect).
    TModelPoint VertexToModel(int ix, int iy) const;
    /// Depth of the unit cube's Corner (0..7, each coordinate +1 or -1) after the rotation;
    /// larger is nearer the viewer. Scale factors and magnification play no part.
    double UnitDepth(int Corner) const;
    /// The corner of smallest unit depth (lowest index on a tie) and its diagonal opposite.
    ///@{
    int BackCorner() const;
    int FrontCorner() const { return 7 - BackCorner(); }
    ///@}
    /// Lower end of the vertical cube edge furthest right on the screen (lowest index on a
    /// tie, always even); its upper end is +1.
    int RightmostEdgeCorner() const;
    /// Whether the painter's row and column passes run from index 1 upward, from the view
    /// angles alone: each pass runs from the far side of the grid to the near side. A paint
    /// turns the pass along lines that run against model space (the rows in the peers'
    /// Orientation, coordinates that fall or a reversed axis), so that it still does.
    ///@{
    bool RowPassUpward() const;
    bool ColumnPassUpward() const;
    ///@}

    // --- rendering ---

    /// Fills Canvas over its whole size (TCanvas::Width by Height) with ColorBakGnd, leaving a
    /// solid copying pen and a solid brush. While the control is being designed it writes
    /// "Plot3D" at (10, 10): black when the squares of ColorBakGnd's three stored channels add
    /// up to more than 50000, else white.
    void PrepareBackground(TCanvas* Canvas);
    /// Draws the chart into Canvas, clearing nothing: the three cube faces at the front corner
    /// and the hidden edges (unless bbNone), the surface cells in painter's order, the front
    /// edges (unless FrontEdges keeps them behind), the visible axes (their labels kept apart
    /// as OverlappingLabels says), the titles and the colour bar, then fires OnDataRendered.
    /// Records each vertex's screen point
    /// and painting order on the way. A null Canvas draws nothing, but the vertices are still
    /// recorded and the events fire. An exception from a handler passes through; what was
    /// drawn and recorded until then stays.
    void RenderChart(TCanvas* Canvas);
    /// Fill colour of the data value Value: ColorUnder below ColorScaleLow and ColorOver above
    /// ColorScaleHigh where they are set; else clamped into ColorScaleLow..ColorScaleHigh (NaN
    /// counts as ColorScaleLow), then the channels at its share of the scale of ColorMapStops,
    /// else of ColorMap, else of the ColorCodingMode's blend of its colours, channel by channel
    /// (centred and reversed as ColorMapCenter and ColorMapReversed say), rounded to the
    /// nearest integer with ties to even.
    TColor ValueToColor(double Value) const;
    /// Shade 0..200 of a cube face (0..5) from its corners' unit depths: 200 seen straight on.
    int FaceShade(int Face) const;
    /// The face's blend of ColorCubeFaceLow and ColorCubeFaceHigh by its shade.
    TColor FaceColor(int Face) const;
    /// Draws the tick marks (8 pixels long) and labels of the axis ScaleKind along the screen
    /// segment from (StartX, StartY), where the value is RangeLow, to (EndX, EndY), where it is
    /// RangeHigh; no axis line. Colour, decimals and tick minimum come from that axis's
    /// properties; the font is set to 8 points, or is the plot's Font once SetFont gave it one
    /// (ParentFont false), labels are cut to 14 characters, and each one passes through
    /// OnBeforeDrawScaleLabel. RangeLow and RangeHigh must differ. A null Canvas
    /// draws nothing.
    void DrawScale(TCanvas* Canvas, TP3ScaleKind ScaleKind, int StartX, int StartY, int EndX,
                   int EndY, double RangeLow, double RangeHigh);

    // --- mouse ---

    /// Fires OnMouseAction, when assigned, with the plot's view fields and Shift.
    void DoMouseAction(TShiftState Shift);
    /// Fires OnMouseMoveOverPlot, when assigned, with OverPlot, Shift, CellX and CellY.
    void DoMouseMoveOverPlot(bool OverPlot, TShiftState Shift, int CellX, int CellY);
    /// The geometric test: the cell whose quad, as the last paint projected its corners, holds
    /// (MX, MY) by the side of each edge (a point on an edge counts for cells of one winding
    /// only), the one painted last among overlapping cells. Returns true with its column and
    /// row in CellX and CellY, or false with 0, 0 when there is none; cells with a value that is
    /// not finite are skipped. It does not see pixels, so it can disagree with the picture on
    /// edges and outlines and misses cells smaller than a pixel; CellAt does not.
    bool HitTest(int MX, int MY, int& CellX, int& CellY) const;
    /// The cell that painted the pixel (MX, MY), in the control's logical pixels, in the
    /// picture on the control: each paint records, through the very spans that paint the
    /// pixels, which cell's fill or outline painted each device pixel last, and this reads the
    /// device pixel at the top-left of the logical one, whose colour the picture shows there.
    /// A cell an OnBeforeRenderPolygon handler drew itself counts by its quad; what such a
    /// handler draws on its own is no cell's. Returns true with the column and row in CellX
    /// and CellY, or false with 0, 0 where no cell painted (background, cube, axes, texts,
    /// frame, holes, outside the control), before the first paint, and after a change that has
    /// not been painted yet (painting suppressed, data changed, the control resized).
    bool CellAt(int MX, int MY, int& CellX, int& CellY) const;
    /// The grid point nearest (MX, MY) on the screen: of the four corners of the cell CellAt
    /// finds there, the one whose vertex the last paint placed closest (VertexScreenX,
    /// VertexScreenY), so that each vertex of the grid, those of the last column and row
    /// included, is read near its own place in the picture. Of corners at the same distance the
    /// first of (i, j), (i, j+1), (i+1, j+1), (i+1, j) wins. Returns true with the point's
    /// column and row in Column and Row (both from 1), or false with 0, 0 wherever CellAt finds
    /// no cell.
    bool PointAt(int MX, int MY, int& Column, int& Row) const;

protected:
    /// Sets both view angles from the drag from the drag start to (X, Y), a drag across the
    /// whole width or height being a full turn, wrapped into 0..360; with ApplyLimits clamps
    /// them to AngleLimitLow..AngleLimitHigh. Neither repaints nor fires events.
    void RotateStep(int X, int Y, bool ApplyLimits);
    /// Sets Magnification from the vertical drag to Y: dragging up the full height adds half of
    /// 100 - 0.001 to the drag start's value; the result is clamped to 0.001..100.
    void ZoomStep(int Y);
    /// One drag step of MouseAction for a movement to (X, Y) inside the control: writes the
    /// view, fires OnMouseAction, recomputes the rotation matrix after a rotation and repaints.
    /// Nothing happens without the buttons the action needs.
    void DragStep(TShiftState Shift, int X, int Y);
    /// Clamps both view angles to AngleLimitLow..AngleLimitHigh.
    void LimitViewAngles();
    /// One keyboard or wheel step: turns the view by TurnX and TurnZ degrees, wrapped and
    /// limited, multiplies Magnification by Zoom within its bounds, fires OnMouseAction,
    /// recomputes the rotation matrix and repaints.
    void NavigationStep(double TurnX, double TurnZ, double Zoom, TShiftState Shift);
    /// Whether KeyboardNavigation is on and the plot has the focus.
    bool Navigating() const { return FKeyboardNavigation && Focused(); }

    /// Draws the three cube faces that meet at corner Front on C, filled by their shade (only
    /// outlined with bbFrame).
    void DrawCubeFaces(TCanvas* C, int Front);
    /// Draws the three cube edges at Corner on C in Color.
    void DrawCornerEdges(TCanvas* C, int Corner, TColor Color);
    /// Draws the surface cells on C in painter's order and records the vertices; a handler may
    /// replace C.
    void DrawSurface(TCanvas*& C);
    /// Draws the visible axes on C along the cube edges chosen from corner Front: X and Y on
    /// the face away from the viewer in Z, Z on the rightmost vertical edge.
    void DrawAxes(TCanvas* C, int Front);
    /// The label texts of the ticks First, First + Step, ... of axis ScaleKind, up to RangeHigh
    /// within a thousandth of a step; kept until that axis's MinTick, Decimals or range change.
    const std::vector<std::string>& TickLabels(TP3ScaleKind ScaleKind, int MinTick, int Decimals,
                                               double RangeLow, double RangeHigh, double First,
                                               double Step);

private:
    // The export's view and vertex matrices in place of the control's while an export draws.
    class TExportScope;
    // The bounds of Magnification, kept by its setter and by the zoom drag.
    static constexpr double MinMagnification = 0.001;
    static constexpr double MaxMagnification = 100;

    void SetRangeLow(double& Low, double High, double Value);
    void SetRangeHigh(double& High, double Low, double Value);
    void SetRange(double& Low, double& High, double NewLow, double NewHigh);
    void SetViewAngle(double& Angle, double Value);

    std::array<TModelPoint, 8> FCubeCorner{};
    std::unique_ptr<TBitmap> FOffscreenBitmap;
    TColor FColorFrame = clBlack;
    TMouseActMode FMouseAction = maRotate;
    bool FKeyboardNavigation = false;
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
    std::string FColorMapName;
    // The map of FColorMapName; null for the coding mode's blend.
    const TColorMap* FColorMap = nullptr;
    // Counts the changes of the seven colour settings above, for a paint to tell at a glance
    // whether a handler changed one.
    uint64_t FColorChanges = 0;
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
    // The paint's workings and what it keeps between paints: caches, threads, cell painters
    // and the pick record. Private to the plot's sources, so that a change in how the plot
    // paints changes no installed header.
    class TRenderer;
    std::unique_ptr<TRenderer> FRenderer;
};

/// Runs Change, several changes of Plot's properties, as one picture: with painting held back,
/// then painted once. Painting that the caller holds back already stays held back; an
/// exception from Change passes through and leaves painting held back.
template <class TChange>
void AsOnePicture(TPlot3D& Plot, TChange&& Change) {
    const bool Held = Plot.PaintSuppressed();
    Plot.SuppressPaint(true);
    Change();
    if (!Held) Plot.SuppressPaint(false);
}

}  // namespace qtz
