/// @file
/// A drawing device that records shapes and text as an SVG or PDF picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/ImageFile.h"

namespace qtz {

/// Draws whole shapes into an SVG or PDF picture of Width x Height logical pixels at a scale,
/// laid out as a raster device of that size and scale lays out its pixels: a logical
/// coordinate v lies at round(v * Scale) device pixels, lines and outlines are
/// max(1, round(Scale)) device pixels wide and run through the centres of the pixels a raster
/// device would set, fills cover the pixel centres a raster device fills, and text is drawn
/// with the same font file at the same glyph positions. A polygon or rectangle with fill and
/// outline is one filled and stroked path. An SVG is sized in pixels; a PDF page is sized at
/// 96 device pixels an inch and embeds its fonts.
///
/// Drawing goes to memory; SaveToFile writes the finished picture. Every fill, outline, line,
/// text and image is kept until then, at up to 1 KB each whatever its size, so a picture holds
/// at most MaxShapes of them: about 2 GB of memory at most. Past that nothing more is drawn and
/// SaveToFile fails, naming the limit.
class TVectorDevice : public TDrawDevice {
public:
    /// The largest width or height in device pixels, round(Width * Scale), a picture may have.
    static constexpr int MaxExtent = 1 << 22;
    /// The most shapes a picture holds: fills, outlines, lines (a polyline is one), texts (one
    /// each, and one for each underline or strike-out) and images.
    static constexpr size_t MaxShapes = size_t{1} << 21;

    /// A blank picture of Format (TImageFormat::Svg or TImageFormat::Pdf) of Width x Height
    /// logical pixels at Scale device pixels each.
    /// @throws qtz::EInvalidGraphicOperation for a raster Format, a width or height below 1, a
    /// scale that is not a number from TBitmap::MinScale to TBitmap::MaxScale, or a device
    /// width or height that rounds to 0 or lies above MaxExtent; the message names the limit.
    TVectorDevice(TImageFormat Format, int Width, int Height, double Scale = 1.0);
    ~TVectorDevice() override;

    /// The format the picture is written in.
    TImageFormat Format() const;
    /// The device pixels per logical pixel.
    double Scale() const override;
    /// (0, 0) to the picture's logical width and height.
    TRect Bounds() const override;
    /// See TDrawDevice::DrawPolyline: a stroked path, each segment from the first end's pixel to
    /// the second end's, which it leaves out.
    void DrawPolyline(std::span<const TPoint> Points, TColor Color, const TRect& Clip) override;
    /// See TDrawDevice::DrawRectangle: one path, filled and stroked as the style says.
    void DrawRectangle(const TRect& Rect, const TShapeStyle& Style, const TRect& Clip) override;
    /// See TDrawDevice::DrawPolygon: one path, filled by the even-odd rule and stroked as the
    /// style says.
    void DrawPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                     const TRect& Clip) override;
    /// See TDrawDevice::SetPixel: a filled square of one logical pixel.
    void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) override;
    /// See TDrawDevice::DrawText: the glyphs of the font's file, embedded or as paths.
    void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font, TColor Color,
                  const TRect& Clip) override;
    /// See TDrawDevice::DrawBitmap: the bitmap's pixels as an embedded image, one device pixel
    /// each; cmSrcAnd multiplies the colours, which is AND for black and white.
    void DrawBitmap(int32_t X, int32_t Y, const TPixelView& Source, TCopyMode Mode,
                    const TRect& Clip) override;

    /// Finishes the picture and writes it to FileName: to a new file beside it that then
    /// replaces it, so FileName is either left as it was or holds the whole picture. Drawing
    /// after the first call changes nothing; a later call writes the same picture again.
    /// @throws qtz::EWriteError when the picture cannot be made (as for more than MaxShapes
    /// shapes) or the file cannot be written, naming the file and the reason; no file is left
    /// behind.
    void SaveToFile(const std::string& FileName);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

}  // namespace qtz
