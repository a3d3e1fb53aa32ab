/// @file
/// The canvas, which draws with pen, brush and font onto a device, and the bitmap, a raster
/// image with its canvas, with the errors of both. Each has a header of its own, which this one
/// includes.
#pragma once

#include "qtz/platform/Bitmap.h"
#include "qtz/platform/Canvas.h"
#include "qtz/platform/GraphicErrors.h"
