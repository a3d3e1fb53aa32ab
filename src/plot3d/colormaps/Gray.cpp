#include "colormaps/ColorMaps.h"
#include "qtz/platform/Colors.h"

namespace qtz {

const TColorMap& GrayColorMap() {
    static const TStopsColorMap Map{clBlack, clWhite};
    return Map;
}

}  // namespace qtz
