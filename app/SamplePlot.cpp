/*
 * Supplies the sample plot's look and its data. ApplySampleSettings writes the settings, while
 * FillSampleSurface sizes the plot's own grid and evaluates SampleSurface at each vertex. The two
 * are separate steps, so the window can apply the settings while it is built and fill in the data
 * when it is shown.
 */
#include "app/SamplePlot.h"

#include <cmath>

namespace qtz {

long double SampleSurface(long double i, long double j) {
    // Squared distances make each exponential a round bump: at (20, 20) the first gives 13 and the
    // second 10 * exp(-1.3), about 2.7, for a total near 15.3.
    const long double PeakDistance = (i - 20) * (i - 20) + (j - 20) * (j - 20);
    const long double ShoulderDistance = (i - 13) * (i - 13) + (j - 24) * (j - 24);
    return std::sin(0.5L * i) * std::cos(0.15L * j) + 0.01L * (i - 20) * (j - 20) +
           13 * std::exp(-0.04L * PeakDistance) + 10 * std::exp(-0.02L * ShoulderDistance) - 1;
}

void ApplySampleSettings(TPlot3D& Plot) {
    Plot.SetBounds(0, 0, 701, 605);
    Plot.SetCursor(crHandPoint);
    Plot.SetShowHint(false);
    Plot.SetParentShowHint(false);
    Plot.SetBoundBoxStyle(bbFaces);
    Plot.SetCentX(350);
    Plot.SetCentY(300);
    Plot.SetColorFrame(clGray);
    Plot.SetColorBakGnd(clNavy);
    Plot.SetColorCodeAvg(false);
    // RGFrameModeClick sets these two greys again for Cube Faces; keep them equal.
    Plot.SetColorCubeFrame(0x404040);
    Plot.SetColorCubeHidLin(0xB0B0B0);
    Plot.SetColorCubeFaceLow(clSilver);
    Plot.SetColorCubeFaceHigh(0xFEEEEE);
    Plot.SetColorXCoords(clWhite);
    Plot.SetColorYCoords(clYellow);
    Plot.SetColorZCoords(clFuchsia);
    Plot.SetColorMesh(clMaroon);
    Plot.SetColorHigh(clYellow);
    Plot.SetColorMid(clWhite);
    Plot.SetColorLow(clFuchsia);
    // High first: 14 is accepted above the default low 0, then -1 below 14.
    Plot.SetColorScaleHigh(14);
    Plot.SetColorScaleLow(-1);
    Plot.SetColorCodingMode(ccmTwoColors);
    Plot.SetColorScheme(csBWG);
    Plot.SetDecPlaceX(1);
    Plot.SetDecPlaceY(0);
    Plot.SetDecPlaceZ(2);
    Plot.SetFrameStyle(fsLowered);
    Plot.SetMeshVisible(true);
    Plot.SetMagnification(1);
    Plot.SetMouseAction(maRotate);
    Plot.SetMinTickX(3);
    Plot.SetMinTickY(3);
    Plot.SetMinTickZ(3);
    Plot.SetRangeXLow(-1.2);
    Plot.SetRangeYLow(-1);
    Plot.SetRangeZLow(-5);
    Plot.SetRangeXHigh(1.2);
    Plot.SetRangeYHigh(120);
    Plot.SetRangeZHigh(15);
    Plot.SetScaleFactX(1);
    Plot.SetScaleFactY(1);
    Plot.SetScaleFactZ(1);
    // The panel's sliders and labels start at the same 66 and 135, written again in
    // CreateViewControls.
    Plot.SetViewAngleX(66);
    Plot.SetViewAngleZ(135);
    Plot.SetVisibleXCoords(true);
    Plot.SetVisibleYCoords(true);
    Plot.SetVisibleZCoords(true);
}

void FillSampleSurface(TPlot3D& Plot, int N) {
    TMatrix* Grid = Plot.DataGrid();
    Grid->Resize(N, N);
    // Spread the window's 1..40 over N vertices; at N = 40 the coordinates are whole numbers.
    const long double Step = N > 1 ? (SampleGridSize - 1.0L) / (N - 1) : 0;
    // Elements count from 1 but steps from 0: N = 79 gives steps of 0.5 and ends at 1 + 78 * 0.5 =
    // 40. N = 1 samples only (1, 1).
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            Grid->SetElement(
                i, j, static_cast<double>(SampleSurface(1 + (i - 1) * Step, 1 + (j - 1) * Step)));
}

}  // namespace qtz
