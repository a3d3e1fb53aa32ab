// The status bar's text for a grid point of the grid shown.
#pragma once

#include <QString>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz::view {

// "Column C, row R   X x   Y y   Z z" for column Column and row Row (both from 1) of Grid
// as Plot shows it: the coordinates from the grid's headers, else the indices, each value in
// the number format of its axis's labels, except that an axis of whole coordinates shows them
// whole.
QString PointText(const TPlot3D& Plot, const TGridData& Grid, int Column, int Row);

}  // namespace qtz::view
