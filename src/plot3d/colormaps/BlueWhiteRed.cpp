// Diverging, from blue through white to red; TPlot3D::SetColorMapCenter puts the white at a
// value of the user's.
#include "qtz/platform/Colors.h"
#include "qtz/plot3d/QTZ_colormap.h"

namespace qtz {

const TColorMap& BlueWhiteRedColorMap() {
    static const TStopsColorMap Map{clBlue, clWhite, clRed};
    return Map;
}

}  // namespace qtz
