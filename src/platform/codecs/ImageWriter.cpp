/*
 * Encodes 32-bit pixels as PNG or JPEG files and maps file names to image formats. WriteImageFile
 * checks the size and format, turns the pixels into packed RGB bytes, and hands WriteFileReplacing
 * a callback that runs the libpng or libjpeg encoder on the open stream. Both encoders report
 * failure as false with a message, which WriteFileReplacing turns into an EWriteError, leaving an
 * existing file as it was.
 */
#include "qtz/platform/ImageWriter.h"

#include <png.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <cstdio>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstring>
#include <sstream>
#include <vector>

#include "qtz/platform/GraphicErrors.h"

namespace qtz {

// The size checks admit extents up to MaxImageExtent, so raising it past what the libraries accept
// must fail here, at compile time.
static_assert(MaxImageExtent(TImageFormat::Png) <= PNG_USER_WIDTH_MAX);
static_assert(MaxImageExtent(TImageFormat::Png) <= PNG_USER_HEIGHT_MAX);
static_assert(MaxImageExtent(TImageFormat::Jpeg) <= JPEG_MAX_DIMENSION);

namespace {

// Drops the top byte and orders the rest red, green, blue: 0xFF102030 gives 0x10, 0x20, 0x30. The
// shifts make the result independent of the machine's byte order.
std::vector<uint8_t> ToRGB(int Width, int Height, const uint32_t* Pixels) {
    const size_t Count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    std::vector<uint8_t> RGB(Count * 3);
    for (size_t I = 0; I < Count; ++I) {
        RGB[3 * I] = static_cast<uint8_t>(Pixels[I] >> 16);
        RGB[3 * I + 1] = static_cast<uint8_t>(Pixels[I] >> 8);
        RGB[3 * I + 2] = static_cast<uint8_t>(Pixels[I]);
    }
    return RGB;
}

// Writes RGB as PNG to File; on failure gives false and the reason in Reason.
bool WritePng(FILE* File, int Width, int Height, const uint8_t* RGB, std::string& Reason) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(Width);
    Image.height = static_cast<png_uint_32>(Height);
    Image.format = PNG_FORMAT_RGB;
    // The second 0 is the row stride, by which libpng takes the rows as packed.
    if (png_image_write_to_stdio(&Image, File, 0, RGB, 0, nullptr)) return true;
    Reason = Image.message;
    png_image_free(&Image);
    return false;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back into
// WriteJpeg with the message kept.
struct TJpegError {
    // Must stay the first member: libjpeg knows just this part, and JpegErrorExit casts its
    // address back to the whole TJpegError.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr Info) {
    auto* Error = reinterpret_cast<TJpegError*>(Info->err);
    Info->err->format_message(Info, Error->Message);
    std::longjmp(Error->Jump, 1);
}

// Writes RGB as a baseline JPEG to File; on failure gives false and the reason in Message.
// Only trivially destructible objects live between setjmp and longjmp.
bool WriteJpeg(FILE* File, int Width, int Height, const uint8_t* RGB, int Quality,
               TJpegError& Error) {
    jpeg_compress_struct Info;
    Info.err = jpeg_std_error(&Error.Manager);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite it.
    Error.Manager.error_exit = JpegErrorExit;
    // Armed before the first libjpeg call that can fail; a longjmp lands here with 1 and the
    // compressor is released.
    if (setjmp(Error.Jump)) {
        jpeg_destroy_compress(&Info);
        return false;
    }
    jpeg_create_compress(&Info);
    jpeg_stdio_dest(&Info, File);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before; they also reset the quality, so
    // that is set after.
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Quality, TRUE);
    jpeg_start_compress(&Info, TRUE);
    const size_t Stride = static_cast<size_t>(Width) * 3;
    while (Info.next_scanline < Info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which ends the loop. At width 100 the
        // stride is 300, so row 2 starts at byte 600.
        JSAMPROW Row = const_cast<JSAMPROW>(RGB + Info.next_scanline * Stride);
        jpeg_write_scanlines(&Info, &Row, 1);
    }
    // Flushes the last buffered bytes; a write error here still jumps back to the setjmp above.
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    return true;
}

}  // namespace

TImageFormat ImageFormatOf(const std::string& FileName) {
    // Searching for the slash as well keeps a dot in a folder name from counting: "a.b/c" has no
    // extension, while "a.b/c.PNG" gives ".png".
    const size_t Dot = FileName.find_last_of("./");
    std::string Extension;
    if (Dot != std::string::npos && FileName[Dot] == '.') Extension = FileName.substr(Dot);
    for (char& C : Extension) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (Extension == ".png") return TImageFormat::Png;
    if (Extension == ".jpg" || Extension == ".jpeg") return TImageFormat::Jpeg;
    if (Extension == ".svg") return TImageFormat::Svg;
    if (Extension == ".pdf") return TImageFormat::Pdf;
    throw EWriteError("Cannot write the image file \"" + FileName + "\": " +
                      (Extension.empty() ? "it has no extension"
                                         : "the extension \"" + Extension + "\" is unknown") +
                      "; use .png, .jpg, .jpeg, .svg or .pdf");
}

// Streams print 1.5 as "1.5", where std::to_string would give "1.500000".
std::string ScaleText(double Scale) {
    std::ostringstream Text;
    Text << Scale;
    return Text.str();
}

const char* ImageFormatName(TImageFormat Format) {
    switch (Format) {
        case TImageFormat::Png:
            return "PNG";
        case TImageFormat::Jpeg:
            return "JPEG";
        case TImageFormat::Svg:
            return "SVG";
        case TImageFormat::Pdf:
            return "PDF";
    }
    return "image";
}

void WriteImageFile(const std::string& FileName, int Width, int Height, const uint32_t* Pixels,
                    int JpegQuality) {
    if (Width <= 0 || Height <= 0)
        throw EInvalidGraphicOperation("Cannot write a bitmap of " + std::to_string(Width) + " x " +
                                       std::to_string(Height) + " pixels to \"" + FileName +
                                       "\": it has no pixels");
    const TImageFormat Format = ImageFormatOf(FileName);
    if (Width > MaxImageExtent(Format) || Height > MaxImageExtent(Format))
        throw EInvalidGraphicOperation("Cannot write a bitmap of " + std::to_string(Width) + " x " +
                                       std::to_string(Height) + " pixels to \"" + FileName +
                                       "\": more than the " +
                                       std::to_string(MaxImageExtent(Format)) + " pixels a " +
                                       ImageFormatName(Format) + " picture spans");
    // Converted before WriteFileReplacing starts, so running out of memory here leaves no
    // temporary behind.
    const std::vector<uint8_t> RGB = ToRGB(Width, Height, Pixels);
    WriteFileReplacing(FileName, ImageFormatName(Format), [&](FILE* File, std::string& Reason) {
        // Whatever is not PNG is encoded as JPEG, so vector names must be routed elsewhere first,
        // as TBitmap::SaveToFile does.
        if (Format == TImageFormat::Png) return WritePng(File, Width, Height, RGB.data(), Reason);
        // Lives outside WriteJpeg so that the message is still there after the jump and the
        // return.
        TJpegError Error{};
        const bool Written =
            WriteJpeg(File, Width, Height, RGB.data(), std::clamp(JpegQuality, 1, 100), Error);
        if (!Written) Reason = Error.Message;
        return Written;
    });
}

}  // namespace qtz
