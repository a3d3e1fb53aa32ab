// A plot seen from straight above with nothing but its surface, for tests that look at where
// cells and lines land.
#pragma once

#include "qtz/plot3d/QTZ_plot3d.h"

// Turns Plot to look from straight above and leaves out the box, the frame, the mesh lines and
// the axes.
inline void ShowTheSurfaceAloneFromAbove(qtz::TPlot3D& Plot) {
    Plot.SetViewAngleX(0);
    Plot.SetViewAngleZ(0);
    Plot.SetBoundBoxStyle(qtz::bbNone);
    Plot.SetFrameStyle(qtz::fsNone);
    Plot.SetMeshVisible(false);
    Plot.SetVisibleXCoords(false);
    Plot.SetVisibleYCoords(false);
    Plot.SetVisibleZCoords(false);
}
