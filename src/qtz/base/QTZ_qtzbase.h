// Enumerations, the exception base and the frame routine shared by the pack's controls.
#pragma once

#include <cstdint>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Graphics.h"

namespace qtz {

enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
enum TColorScheme : uint8_t { csBWG, csSystem };
enum TMouseActMode : uint8_t {
    maNone,
    maPan,
    maPanHoriz,
    maPanVert,
    maRubberBand,
    maZoom,
    maZoomWind,
    maZoomWindPos,
    maZoomDrag,
    maDragCrossH,
    maDragLabel,
    maRotate,
    maRotAndZoom,
    maRotXOnly,
    maRotZOnly
};
enum TBoundingBox : uint8_t { bbNone, bbFrame, bbFaces };
enum TMeshKind : uint8_t { mkMesh, mkWaterfallHorz, mkWaterfallVert, mkWaterfallDiag, mkGrid };
enum TColorCodingMode : uint8_t { ccmTwoColors, ccmThreeColors };
enum TP3ScaleKind : uint8_t { skX, skY, skZ };

// The base of the exceptions the pack raises.
class EQTZError : public Exception {
public:
    using Exception::Exception;
};

// Draws a one- or two-pixel frame whose outermost pixels are the inclusive rectangle
// X1, Y1 .. X2, Y2, with MoveTo, LineTo and the pen colour only.
void DrawFrame(TCanvas* Canvas, TFrameStyle Style, int X1, int Y1, int X2, int Y2,
               TColor HighlightColor, TColor LightColor, TColor ShadowColor, TColor DarkColor,
               TColor SimpleColor);

}  // namespace qtz
