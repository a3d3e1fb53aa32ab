/// @file
/// The enumerations, the exception base and the frame routine that the pack's controls share.
#pragma once

#include <cstdint>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Types.h"

namespace qtz {

class TCanvas;

/// The frame drawn round a control by DrawFrame.
enum TFrameStyle : uint8_t {
    fsNone,      ///< No frame.
    fsSimple,    ///< A one-pixel outline in the simple colour.
    fsLowered,   ///< A two-pixel bevel that sinks the inside.
    fsRaised,    ///< A two-pixel bevel that lifts the inside.
    fsEmbossed,  ///< A two-pixel ridge.
    fsEngraved   ///< A two-pixel groove.
};
/// The colours of a control's bevel: shadow and light, the dark colour being black in both.
enum TColorScheme : uint8_t {
    csBWG,    ///< Fixed grey (clGray) and white (clWhite).
    csSystem  ///< The desktop's clBtnShadow and clBtnHighlight.
};
/// What a mouse drag over the plot does (its MouseAction). The plot acts on maPan, maZoom,
/// maRotate, maRotAndZoom, maRotXOnly and maRotZOnly; with any other value a drag does nothing.
enum TMouseActMode : uint8_t {
    maNone,         ///< Nothing.
    maPan,          ///< The left button shifts the plot.
    maPanHoriz,     ///< Not acted on by the plot.
    maPanVert,      ///< Not acted on by the plot.
    maRubberBand,   ///< Not acted on by the plot.
    maZoom,         ///< The left button zooms with the vertical drag.
    maZoomWind,     ///< Not acted on by the plot.
    maZoomWindPos,  ///< Not acted on by the plot.
    maZoomDrag,     ///< Not acted on by the plot.
    maDragCrossH,   ///< Not acted on by the plot.
    maDragLabel,    ///< Not acted on by the plot.
    maRotate,       ///< The left button turns both view angles, kept inside the angle limits.
    maRotAndZoom,   ///< The left button turns without the angle limits, the right one zooms.
    maRotXOnly,     ///< The left button turns about the X axis with the vertical drag.
    maRotZOnly      ///< The left button turns about the Z axis with the horizontal drag.
};
/// How the plot draws its bounding cube.
enum TBoundingBox : uint8_t {
    bbNone,   ///< No cube.
    bbFrame,  ///< The cube's edges only.
    bbFaces   ///< The edges, and the faces behind the surface filled with their shades.
};
/// How the plot outlines each surface cell.
enum TMeshKind : uint8_t {
    mkMesh,           ///< The cell's outline in the mesh colour while the mesh is visible.
    mkWaterfallHorz,  ///< The two edges of constant column index in the mesh colour.
    mkWaterfallVert,  ///< The two edges of constant row index in the mesh colour.
    mkWaterfallDiag,  ///< The cell's diagonal in the mesh colour.
    mkGrid            ///< A dot in the mesh colour at each vertex.
};
/// How the plot maps heights to colours.
enum TColorCodingMode : uint8_t {
    ccmTwoColors,   ///< From the low to the high colour.
    ccmThreeColors  ///< From the low through the middle to the high colour.
};
/// The axis a scale label belongs to.
enum TP3ScaleKind : uint8_t {
    skX,  ///< The X axis (the data's columns).
    skY,  ///< The Y axis (the data's rows).
    skZ   ///< The Z axis (the heights).
};

/// The base of the exceptions the pack's components raise.
class EQTZError : public Exception {
public:
    /// Makes the exception with its message.
    using Exception::Exception;
};

/// Draws a frame of Style whose outermost pixels are the inclusive rectangle X1, Y1 to X2, Y2.
/// It uses MoveTo, LineTo and the pen colour only, and leaves the pen in the last colour drawn.
/// fsNone draws nothing and fsSimple a one-pixel outline in SimpleColor; the others draw two
/// rings, each in one colour on the left and top edges and another on the right and bottom:
/// - fsLowered: outer ShadowColor and HighlightColor, inner DarkColor and LightColor;
/// - fsRaised: outer HighlightColor and DarkColor, inner LightColor and ShadowColor;
/// - fsEmbossed: outer HighlightColor and ShadowColor, inner ShadowColor and HighlightColor;
/// - fsEngraved: outer ShadowColor and HighlightColor, inner HighlightColor and ShadowColor.
void DrawFrame(TCanvas* Canvas, TFrameStyle Style, int X1, int Y1, int X2, int Y2,
               TColor HighlightColor, TColor LightColor, TColor ShadowColor, TColor DarkColor,
               TColor SimpleColor);

}  // namespace qtz
