// The command line of plot3d-render: what it reads, what it writes and how the plot looks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/io/QTZ_GridFile.h"
#include "qtz/platform/Graphics.h"
#include "qtz/programs/QTZ_PlotOptions.h"

namespace qtz::render {

// The renderer's own start for the plot's settings, made for data: no frame round the
// picture, label decimals from each axis's span, viridis with a colour bar at the right, each
// cell coloured by the mean of its corners, on white; the rows in the peers' orientation,
// labels that would overlap left out and the box's front edges behind the surface.
TPlotOptions RendererDefaults();

// Turns the mesh lines off for a grid whose cells come out smaller than MinMeshCell in
// Picture (CellsTakeMeshLines), unless Plot gives them.
void ChooseMeshLines(TPlotOptions& Plot, const TGridData& Grid, const TPictureOptions& Picture);

struct TRenderOptions {
    std::string Input;
    TGridTextOptions Text;
    // The largest input read, as --max-input gives it.
    std::uint64_t MaxInput = DefaultGridMaxInput();
    TPictureOptions Picture;
    // The plot's settings given, over the renderer's own start.
    TPlotOptions Plot = RendererDefaults();
};

// What ParseCommandLine decided: run with the options, or stop at once with ExitCode (0 after
// --help or --version, 2 for bad usage).
struct TParseResult {
    bool Run = false;
    int ExitCode = 0;
    TRenderOptions Options;
};

// Parses argv; writes help and version texts to standard output and usage errors to standard
// error. The options of the plot's settings are those of PlotSettings() for the command line.
TParseResult ParseCommandLine(int argc, char** argv);

// A colour given as a name of the pack ("clYellow"), "$00BBGGRR" or "#RRGGBB"; nothing for
// anything else.
std::optional<TColor> ParseColor(const std::string& Text);

}  // namespace qtz::render
