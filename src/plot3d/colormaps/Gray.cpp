// From black to white.
#include "qtz/platform/Colors.h"
#include "qtz/plot3d/QTZ_colormap.h"

namespace qtz {

const TColorMap& GrayColorMap() {
    static const TStopsColorMap Map{clBlack, clWhite};
    return Map;
}

}  // namespace qtz
