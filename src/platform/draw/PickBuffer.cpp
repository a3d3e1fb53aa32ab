/*
 * Sizes and clears a buffer of one id per pixel, using a box of touched pixels to keep clearing
 * cheap.
 */
#include <algorithm>
#include <new>
#include <string>

#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/GraphicErrors.h"

namespace qtz {

void TPickBuffer::SetSize(int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight) return;
    // The new buffer is filled before any member changes, so the old one stays intact if memory
    // runs out.
    std::vector<uint32_t> Ids;
    try {
        Ids.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), None);
    } catch (const std::bad_alloc&) {
        throw EOutOfResources("Cannot create a pick buffer of " + std::to_string(Width) + " x " +
                              std::to_string(Height) + " pixels: out of memory");
    }
    FIds.swap(Ids);
    FWidth = Width;
    FHeight = Height;
    FDirty = NoBox;
}

void TPickBuffer::Clear() {
    // Only the dirty box is reset, so code that writes ids must have widened FDirty to cover them.
    for (int Row = FDirty.Top; Row < FDirty.Bottom; ++Row)
        std::fill_n(FIds.data() + static_cast<size_t>(Row) * FWidth + FDirty.Left,
                    FDirty.Right - FDirty.Left, None);
    FDirty = NoBox;
}

}  // namespace qtz
