/*
 * Saves a bitmap straight to the named PNG file through libpng's simplified API, packing the
 * pixels into RGB bytes first and turning a failure into an EWriteError.
 */
#include "qtz/platform/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "qtz/platform/Graphics.h"

namespace qtz {

void WritePng(const std::string& FileName, int Width, int Height, const uint32_t* Pixels) {
    if (Width <= 0 || Height <= 0)
        throw EInvalidGraphicOperation("Cannot write a bitmap of " + std::to_string(Width) + " x " +
                                       std::to_string(Height) + " pixels to \"" + FileName +
                                       "\": it has no pixels");

    const size_t Count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    std::vector<uint8_t> RGB(Count * 3);
    for (size_t I = 0; I < Count; ++I) {
        // The shifts pick red, green and blue and drop the top byte: 0xFF102030 is stored as 0x10,
        // 0x20, 0x30.
        RGB[3 * I] = static_cast<uint8_t>(Pixels[I] >> 16);
        RGB[3 * I + 1] = static_cast<uint8_t>(Pixels[I] >> 8);
        RGB[3 * I + 2] = static_cast<uint8_t>(Pixels[I]);
    }

    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(Width);
    Image.height = static_cast<png_uint_32>(Height);
    Image.format = PNG_FORMAT_RGB;
    // A row stride of 0 makes libpng derive it from the width, which fits the unpadded rows in
    // RGB.
    if (!png_image_write_to_file(&Image, FileName.c_str(), 0, RGB.data(), 0, nullptr)) {
        const std::string Reason = Image.message;
        png_image_free(&Image);
        throw EWriteError("Cannot write the PNG file \"" + FileName + "\": " + Reason);
    }
}

}  // namespace qtz
