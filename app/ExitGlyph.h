// The picture on the window's Exit button.
#pragma once

#include "qtz/platform/Graphics.h"

namespace qtz {

// An open door with an arrow leading out, 21 x 21 pixels in the sixteen basic colours. The
// bottom-left pixel carries the see-through colour.
void DrawExitGlyph(TBitmap* Glyph);

}  // namespace qtz
