// The raster device behind a bitmap's canvas, for tests of the device's own workings.
#pragma once

#include "RasterDevice.h"
#include "qtz/platform/Graphics.h"

// Every bitmap draws through a raster device of its own.
inline qtz::TRasterDevice& RasterOf(qtz::TBitmap& Bitmap) {
    return static_cast<qtz::TRasterDevice&>(*Bitmap.Device());
}
