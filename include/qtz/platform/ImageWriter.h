/// @file
/// Writes bitmaps to image files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "qtz/platform/ImageFile.h"

namespace qtz {

/// Scale as messages write it: the shortest form, such as "0.25" or "8".
std::string ScaleText(double Scale);

/// Writes a file of the format What names (as "PNG") through Write, which gets the open file and
/// gives false with the reason in Reason when it fails. The bytes go to a new file beside
/// FileName that then replaces it, so FileName is either left as it was or holds the whole file.
/// Raises EWriteError naming What, the file and the reason when the file cannot be written.
void WriteFileReplacing(const std::string& FileName, const char* What,
                        const std::function<bool(FILE* File, std::string& Reason)>& Write);

/// Writes Width x Height pixels (0xFFRRGGBB, rows top to bottom) as an RGB image of the format
/// FileName's extension names (PNG or JPEG); JpegQuality (clamped to 1..100) applies to JPEG. The
/// image goes to a new file beside FileName that then replaces it, so FileName is either left as it
/// was or holds the whole image. Raises EInvalidGraphicOperation when the image is empty and
/// EWriteError for an unknown extension or when the file cannot be written.
void WriteImageFile(const std::string& FileName, int Width, int Height, const uint32_t* Pixels,
                    int JpegQuality);

}  // namespace qtz
