// Writes bitmaps to image files.
#pragma once

#include <cstdint>
#include <string>

#include "qtz/platform/ImageFile.h"

namespace qtz {

// Writes Width x Height pixels (0xFFRRGGBB, rows top to bottom) as an RGB image of the format
// FileName's extension names; JpegQuality (clamped to 1..100) applies to JPEG. The image goes
// to a new file beside FileName that then replaces it, so FileName is either left as it was
// or holds the whole image. Raises EInvalidGraphicOperation when the image is empty and
// EWriteError for an unknown extension or when the file cannot be written.
void WriteImageFile(const std::string& FileName, int Width, int Height, const uint32_t* Pixels,
                    int JpegQuality);

}  // namespace qtz
