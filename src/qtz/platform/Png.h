// PNG files for bitmaps.
#pragma once

#include <cstdint>
#include <string>

namespace qtz {

// Writes Width x Height pixels (0xFFRRGGBB, rows top to bottom) as an RGB PNG file;
// raises EInvalidGraphicOperation when the image is empty and EWriteError when the file cannot
// be written.
void WritePng(const std::string& FileName, int Width, int Height, const uint32_t* Pixels);

}  // namespace qtz
