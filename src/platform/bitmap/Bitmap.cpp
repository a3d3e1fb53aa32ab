/*
 * Keeps a buffer of 32-bit pixels with the view, device and canvas used to draw on it, and writes
 * it out as a picture. SetSize allocates the buffer and points FView at it; SetLogicalSize derives
 * the pixel size from a scale. SaveToFile goes by the file name's extension: vector formats get
 * the pixels as one image in a TVectorDevice, the others go to WriteImageFile. CheckPictureSize
 * tests a planned picture against the limits without allocating a bitmap.
 */
#include "qtz/platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "qtz/platform/ImageWriter.h"
#include "qtz/platform/Raster.h"
#include "qtz/platform/cairo/VectorDevice.h"

namespace qtz {

TBitmap::TBitmap()
    : FDevice(MakeRasterDevice(FView)), FCanvas(std::make_unique<TCanvas>(FDevice.get())) {}

TBitmap::~TBitmap() = default;

// The scale goes first because SetScale throws before it changes anything; if SetSize then fails,
// the old scale is put back. When the pixel size comes out unchanged, SetSize keeps the picture
// and the scale alone differs.
void TBitmap::SetLogicalSize(int Width, int Height, double Scale) {
    const double Old = FView.Scale;
    SetScale(Scale);
    // Halves round away from zero: 101 at scale 1.5 is 151.5 and gives 152. A negative extent
    // counts as 0.
    const auto Pixels = [Scale](int Extent) {
        return SaturateToInt32(std::llround(std::max(Extent, 0) * Scale));
    };
    try {
        SetSize(Pixels(Width), Pixels(Height));
    } catch (...) {
        FView.Scale = Old;
        throw;
    }
}

void TBitmap::SetScale(double Value) {
    // A negated range, so that NaN, which fails both comparisons, is refused too.
    if (!(Value >= MinScale && Value <= MaxScale))
        throw EInvalidGraphicOperation("Cannot draw a bitmap of " + std::to_string(Width()) +
                                       " x " + std::to_string(Height()) + " pixels at scale " +
                                       std::to_string(Value) + ": the scale must lie from " +
                                       std::to_string(MinScale) + " to " +
                                       std::to_string(MaxScale));
    FView.Scale = Value;
}

void TBitmap::SetSize(int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    // An unchanged size keeps the pixels drawn so far; a new size starts white, with nothing
    // carried over.
    if (Width == FView.Width && Height == FView.Height) return;
    const auto Failure = [&](const std::string& Reason) {
        return EOutOfResources("Cannot create a bitmap of " + std::to_string(Width) + " x " +
                               std::to_string(Height) + " pixels: " + Reason);
    };
    size_t Count = 0;
    // With a 32-bit size_t, 65536 x 65536 would wrap to 0 and pass the limit, hence the checked
    // product.
    if (__builtin_mul_overflow(static_cast<size_t>(Width), static_cast<size_t>(Height), &Count) ||
        Count > MaxPixelCount)
        throw Failure("more than the " + std::to_string(MaxPixelCount) + " a bitmap holds");
    std::vector<uint32_t> Pixels;
    try {
        Pixels.assign(Count, 0xFFFFFFFFu);
    } catch (const std::bad_alloc&) {
        throw Failure("out of memory");
    }
    // The old buffer and view stay untouched until the allocation has succeeded. The view holds a
    // raw pointer into FPixels, so it must be renewed whenever the vector is swapped.
    FPixels.swap(Pixels);
    FView.Pixels = FPixels.data();
    FView.Width = Width;
    FView.Height = Height;
    // Counted in pixels: rows lie end to end, which WriteImageFile relies on, as it is given no
    // stride.
    FView.Stride = Width;
}

namespace {

// The format FileName's extension names, if it names one.
std::optional<TImageFormat> FormatOf(const std::string& FileName) {
    try {
        return ImageFormatOf(FileName);
    } catch (const EWriteError&) {
        return std::nullopt;
    }
}

}  // namespace

void CheckPictureSize(const std::string& FileName, int Width, int Height, double Scale) {
    const std::string Picture = "Cannot make a picture of " + std::to_string(Width) + " x " +
                                std::to_string(Height) + " pixels at scale " + ScaleText(Scale) +
                                " for \"" + FileName + "\": ";
    if (Width < 1 || Height < 1)
        throw EInvalidGraphicOperation(Picture + "the width and the height must be at least 1");
    if (!(Scale >= TBitmap::MinScale && Scale <= TBitmap::MaxScale))
        throw EInvalidGraphicOperation(Picture + "the scale must lie from " +
                                       ScaleText(TBitmap::MinScale) + " to " +
                                       ScaleText(TBitmap::MaxScale));
    // Doubles, since a large extent times the scale can exceed an int; halves round as in
    // SetLogicalSize.
    const double DeviceWidth = std::round(Width * Scale), DeviceHeight = std::round(Height * Scale);
    if (DeviceWidth < 1 || DeviceHeight < 1)
        throw EInvalidGraphicOperation(Picture + "it has " +
                                       std::to_string(std::llround(DeviceWidth)) + " x " +
                                       std::to_string(std::llround(DeviceHeight)) +
                                       " device pixels; the width and the height times the "
                                       "scale must round to at least 1");
    // A name without a known extension skips this limit; the pixel count below still applies.
    if (const std::optional<TImageFormat> Format = FormatOf(FileName)) {
        const int Limit = MaxImageExtent(*Format);
        if (DeviceWidth > Limit || DeviceHeight > Limit)
            throw EInvalidGraphicOperation(
                Picture + "more than the " + std::to_string(Limit) + " device pixels " +
                (IsVectorFormat(*Format)
                     ? std::string("a vector picture")
                     : std::string("a ") + ImageFormatName(*Format) + " picture") +
                " spans");
    }
    if (DeviceWidth * DeviceHeight > static_cast<double>(TBitmap::MaxPixelCount))
        throw EOutOfResources(Picture + "more than the " + std::to_string(TBitmap::MaxPixelCount) +
                              " pixels a picture holds");
}

void TBitmap::SaveToFile(const std::string& FileName, int JpegQuality) const {
    const TImageFormat Format = ImageFormatOf(FileName);
    if (!IsVectorFormat(Format))
        return WriteImageFile(FileName, Width(), Height(), FPixels.data(), JpegQuality);
    if (Width() <= 0 || Height() <= 0)
        throw EInvalidGraphicOperation("Cannot write a bitmap of " + std::to_string(Width()) +
                                       " x " + std::to_string(Height()) + " pixels to \"" +
                                       FileName + "\": it has no pixels");
    // The pixels as one image, a device pixel each.
    TVectorDevice Picture(Format, Width(), Height());
    Picture.DrawBitmap(0, 0, FView, cmSrcCopy, Picture.Bounds());
    Picture.SaveToFile(FileName);
}

}  // namespace qtz
