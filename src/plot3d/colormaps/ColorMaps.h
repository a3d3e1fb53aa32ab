// The named colour maps, each defined in a file of its own in this folder and listed by name
// in QTZ_colormap.cpp.
#pragma once

#include "qtz/plot3d/QTZ_colormap.h"

namespace qtz {

// From black to white.
const TColorMap& GrayColorMap();

}  // namespace qtz
