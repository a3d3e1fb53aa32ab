// The command line of plot3d-render: what it reads, what it writes and how the plot looks.
#pragma once

#include <optional>
#include <string>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/io/QTZ_GridFile.h"
#include "qtz/platform/Graphics.h"

namespace qtz::render {

// A range given as LOW:HIGH.
using TRange = TGridRange;

struct TRenderOptions {
    std::string Input;
    std::string Output;
    int Width = 800;
    int Height = 600;
    double Scale = 1;
    int JpegQuality = DefaultJpegQuality;
    TGridTextOptions Text;

    double ViewAngleX = 66;
    double ViewAngleZ = 135;
    double Magnification = 1;
    std::optional<TRange> RangeX, RangeY, RangeZ, ColorScale;

    std::optional<TColor> Background, ColorLow, ColorMid, ColorHigh, ColorMesh, ColorFrame;
    TColorCodingMode ColorMode = ccmTwoColors;
    bool ColorAverage = false;
    TMeshKind MeshKind = mkMesh;
    bool MeshVisible = true;
    TBoundingBox Box = bbFaces;
    TFrameStyle Frame = fsNone;
    std::optional<int> DecimalsX, DecimalsY, DecimalsZ;
};

// What ParseCommandLine decided: run with the options, or stop at once with ExitCode (0 after
// --help or --version, 2 for bad usage).
struct TParseResult {
    bool Run = false;
    int ExitCode = 0;
    TRenderOptions Options;
};

// Parses argv; writes help and version texts to standard output and usage errors to standard
// error.
TParseResult ParseCommandLine(int argc, char** argv);

// A colour given as a name of the pack ("clYellow"), "$00BBGGRR" or "#RRGGBB"; nothing for
// anything else.
std::optional<TColor> ParseColor(const std::string& Text);

}  // namespace qtz::render
