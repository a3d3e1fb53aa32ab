// The sample window's plot: its stored settings and its surface function, resampled to any
// grid size. Shared by the plot's tests and benchmarks.
#pragma once

#include <cmath>

#include "qtz/plot3d/QTZ_plot3d.h"

// The sample surface at real grid coordinates (i, j); at whole numbers it is the window's data.
inline double SampleSurface(long double i, long double j) {
    const long double d1 = (i - 20) * (i - 20) + (j - 20) * (j - 20);
    const long double d2 = (i - 13) * (i - 13) + (j - 24) * (j - 24);
    const long double z = std::sin(0.5L * i) * std::cos(0.15L * j) + 0.01L * (i - 20) * (j - 20) +
                          13 * std::exp(-0.04L * d1) + 10 * std::exp(-0.02L * d2) - 1;
    return static_cast<double>(z);
}

// The window's 40 x 40 surface spread over N x N vertices.
inline void FillSampleSurface(qtz::TPlot3D& Plot, int N) {
    qtz::TMatrix* Grid = Plot.DataGrid();
    Grid->Resize(N, N);
    const long double Scale = N > 1 ? 39.0L / (N - 1) : 0;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            Grid->SetElement(i, j, SampleSurface(1 + (i - 1) * Scale, 1 + (j - 1) * Scale));
}

// The window's stored settings of its plot, in the order the window applies them.
inline void ApplySampleSettings(qtz::TPlot3D& Plot) {
    Plot.SetBounds(0, 0, 701, 605);
    Plot.SetCursor(qtz::crHandPoint);
    Plot.SetShowHint(false);
    Plot.SetParentShowHint(false);
    Plot.SetBoundBoxStyle(qtz::bbFaces);
    Plot.SetCentX(350);
    Plot.SetCentY(300);
    Plot.SetColorFrame(qtz::clGray);
    Plot.SetColorBakGnd(qtz::clNavy);
    Plot.SetColorCodeAvg(false);
    Plot.SetColorCubeFrame(0x404040);
    Plot.SetColorCubeHidLin(0xB0B0B0);
    Plot.SetColorCubeFaceLow(qtz::clSilver);
    Plot.SetColorCubeFaceHigh(0xFEEEEE);
    Plot.SetColorXCoords(qtz::clWhite);
    Plot.SetColorYCoords(qtz::clYellow);
    Plot.SetColorZCoords(qtz::clFuchsia);
    Plot.SetColorMesh(qtz::clMaroon);
    Plot.SetColorHigh(qtz::clYellow);
    Plot.SetColorMid(qtz::clWhite);
    Plot.SetColorLow(qtz::clFuchsia);
    Plot.SetColorScaleHigh(14);
    Plot.SetColorScaleLow(-1);
    Plot.SetColorCodingMode(qtz::ccmTwoColors);
    Plot.SetColorScheme(qtz::csBWG);
    Plot.SetDecPlaceX(1);
    Plot.SetDecPlaceY(0);
    Plot.SetDecPlaceZ(2);
    Plot.SetFrameStyle(qtz::fsLowered);
    Plot.SetMeshVisible(true);
    Plot.SetMagnification(1);
    Plot.SetMouseAction(qtz::maRotate);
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
    Plot.SetViewAngleX(66);
    Plot.SetViewAngleZ(135);
    Plot.SetVisibleXCoords(true);
    Plot.SetVisibleYCoords(true);
    Plot.SetVisibleZCoords(true);
}
