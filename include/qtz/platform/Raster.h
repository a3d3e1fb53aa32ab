/// @file
/// The raster device: scan conversion into 32-bit pixels, with the pixel rules of
/// TDrawDevice, a pick buffer, and the short cuts that give the same pixels faster.
#pragma once

#include <memory>

#include "qtz/platform/DrawDevice.h"

namespace qtz {

/// A raster device that draws into the pixels of View. It reads View at every call, so the
/// view's owner may point it at other pixels, or give it another size or scale, between two
/// calls; View must outlive the device.
std::unique_ptr<TRasterTarget> MakeRasterDevice(const TPixelView& View);

}  // namespace qtz
