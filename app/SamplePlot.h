// The sample window's plot, written once: its stored settings and its surface. The window
// builds its plot from here, and the tests and benchmarks measure exactly that plot.
#pragma once

#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

// The window's grid: GridSize x GridSize vertices.
inline constexpr int SampleGridSize = 40;

// The sample surface at real grid coordinates (i, j): a ripple on a slight saddle under a high
// peak at (20, 20) with a broad shoulder towards (13, 24). At whole numbers from 1 to 40 it is
// the window's data.
long double SampleSurface(long double i, long double j);

// Applies the window's stored settings of its plot, in the order the window applies them:
// placement, cursor and hints first, then the plot's own properties.
void ApplySampleSettings(TPlot3D& Plot);

// Fills the plot's data grid with the sample surface spread over N x N vertices; N =
// SampleGridSize gives the window's data.
void FillSampleSurface(TPlot3D& Plot, int N = SampleGridSize);

}  // namespace qtz
