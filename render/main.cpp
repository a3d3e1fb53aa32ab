// plot3d-render [options] INPUT -o OUTPUT: a picture of a data file's surface.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/platform/Controls.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "render/RenderOptions.h"

namespace {

using namespace qtz;
using namespace qtz::render;

// Shows how far reading has come once it takes longer than half a second, on a terminal only.
class TProgressLine {
public:
    // The half second before anything is shown counts from here, so construct it right before
    // reading starts.
    explicit TProgressLine(const std::string& FileName)
        : FFileName(FileName), FStart(std::chrono::steady_clock::now()) {}
    // Ends the line that Update keeps rewriting. This also happens when reading throws, so the
    // error message starts on a line of its own.
    ~TProgressLine() {
        if (FShown) std::fprintf(stderr, "\n");
    }

    void Update(double Fraction) {
        if (!FTerminal ||
            std::chrono::steady_clock::now() - FStart < std::chrono::milliseconds(500))
            return;
        FShown = true;
        // The carriage return overwrites the previous figure, and the fixed width of three leaves
        // no stray digits. The fraction is cut, not rounded: 0.378 shows 37%.
        std::fprintf(stderr, "\rplot3d-render: reading %s: %3d%%", FFileName.c_str(),
                     static_cast<int>(Fraction * 100));
        std::fflush(stderr);
    }

private:
    std::string FFileName;
    std::chrono::steady_clock::time_point FStart;
    // Tests standard error, where the line is written, so redirecting it keeps the progress out of
    // a log.
    bool FTerminal = ::isatty(STDERR_FILENO) == 1;
    bool FShown = false;
};

// Reset comes first, because it would otherwise undo the settings made here. Optional values that
// were not given fall back on the data's ranges or leave the plot's own colours alone.
void Configure(TPlot3D& Plot, const TRenderOptions& O, const TGridData& Grid) {
    Plot.Reset();
    Plot.SetViewAngleX(O.ViewAngleX);
    Plot.SetViewAngleZ(O.ViewAngleZ);
    // The plot's cube fits a picture of the default size at magnification 1.
    const double Fit = std::min(O.Width / 800.0, O.Height / 600.0);
    // The smaller ratio wins so that the plot fits both ways: 1600x600 gives min(2, 1) = 1, and
    // 1600x1200 gives 2.
    Plot.SetMagnification(O.Magnification * Fit);

    const TRange X = O.RangeX.value_or(ColumnRange(Grid));
    const TRange Y = O.RangeY.value_or(RowRange(Grid));
    const TRange Z = O.RangeZ.value_or(HeightRange(Grid));
    Plot.SetRangeX(X.Low, X.High);
    Plot.SetRangeY(Y.Low, Y.High);
    Plot.SetRangeZ(Z.Low, Z.High);
    // Falls back on the resolved Z range, not the data's: with --z-range 0:10 alone the colours
    // span 0 to 10 as well.
    const TRange Colors = O.ColorScale.value_or(Z);
    Plot.SetColorScale(Colors.Low, Colors.High);

    if (O.Background) Plot.SetColorBakGnd(*O.Background);
    if (O.ColorLow) Plot.SetColorLow(*O.ColorLow);
    if (O.ColorMid) Plot.SetColorMid(*O.ColorMid);
    if (O.ColorHigh) Plot.SetColorHigh(*O.ColorHigh);
    if (O.ColorMesh) Plot.SetColorMesh(*O.ColorMesh);
    if (O.ColorFrame) Plot.SetColorFrame(*O.ColorFrame);
    Plot.SetColorCodingMode(O.ColorMode);
    Plot.SetColorCodeAvg(O.ColorAverage);
    Plot.SetMeshKind(O.MeshKind);
    Plot.SetMeshVisible(O.MeshVisible);
    Plot.SetBoundBoxStyle(O.Box);
    Plot.SetFrameStyle(O.Frame);
    // Decimals from each axis's span, unless asked for.
    Plot.SetDecPlaceX(O.DecimalsX.value_or(-2));
    Plot.SetDecPlaceY(O.DecimalsY.value_or(-2));
    Plot.SetDecPlaceZ(O.DecimalsZ.value_or(-2));
}

int Render(const TRenderOptions& O) {
    TGridData Grid;
    {
        // The block ends the progress line before the plot is built. Text holds a callback that
        // refers to Progress, so it is declared after it and destroyed first.
        TProgressLine Progress(O.Input);
        TGridTextOptions Text = O.Text;
        Text.OnProgress = [&Progress](double Fraction) { Progress.Update(Fraction); };
        Grid = ReadGridFile(O.Input, Text);
        Progress.Update(1);
    }
    TWinControl Window(nullptr);
    auto* Plot = new TPlot3D(&Window);  // owned by the window
    Plot->SuppressPaint(true);
    Plot->SetParent(&Window);
    Plot->SetBounds(0, 0, O.Width, O.Height);
    FillMatrix(Grid, *Plot->DataGrid());
    // The control itself is never painted: the export draws the picture on its own.
    Configure(*Plot, O, Grid);
    // Width and height go in unscaled, with the scale beside them. A failure arrives as an
    // exception, which main turns into status 1.
    Plot->Export(O.Output, O.Width, O.Height, O.Scale, O.JpegQuality);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const TParseResult Parsed = ParseCommandLine(argc, argv);
    // Covers help and version (0) and bad usage (2); failures while rendering give 1 below.
    if (!Parsed.Run) return Parsed.ExitCode;
    try {
        return Render(Parsed.Options);
    } catch (const qtz::Exception& E) {
        std::fprintf(stderr, "plot3d-render: %s\n", E.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "plot3d-render: not enough memory for %s\n",
                     Parsed.Options.Input.c_str());
        return 1;
    }
}
