/*
 * Keeps a button's picture as its own pixel copy and reads the transparent colour from it.
 */
#include "qtz/platform/Buttons.h"

#include <algorithm>

namespace qtz {

TButtonGlyph::TButtonGlyph() : FBitmap(std::make_unique<TBitmap>()) {}

TButtonGlyph::~TButtonGlyph() = default;

void TButtonGlyph::Assign(const TBitmap* Value) {
    if (!Value || Value->Width() == 0 || Value->Height() == 0) {
        FBitmap->SetSize(0, 0);
        return;
    }
    // Sized before the loop, since each copy_n fills a whole row of the source's width.
    FBitmap->SetSize(Value->Width(), Value->Height());
    for (int Row = 0; Row < Value->Height(); ++Row)
        std::copy_n(Value->ScanLine(Row), Value->Width(), FBitmap->ScanLine(Row));
}

TColor TButtonGlyph::TransparentColor() const {
    if (Empty()) return clNone;
    // First pixel of the last row; with height 0 the index would be -1.
    return PixelToColor(FBitmap->ScanLine(FBitmap->Height() - 1)[0]);
}

}  // namespace qtz
