/// @file
/// The bitmap, a raster image with its canvas, drawn by the raster device and written to
/// picture files; with the canvas (Canvas.h) and the errors of pictures (GraphicErrors.h),
/// which this header includes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Canvas.h"
#include "qtz/platform/GraphicErrors.h"
#include "qtz/platform/ImageFile.h"

namespace qtz {

/// A 32-bit pixel buffer (0xFFRRGGBB per pixel, rows top to bottom) with its canvas. A new
/// bitmap is 0 x 0 pixels at scale 1. Width, Height and ScanLine are device pixels; the canvas
/// draws in logical pixels, Scale device pixels each, so a bitmap for a W x H logical picture at
/// scale S has round(W * S) x round(H * S) pixels.
class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    /// The width and the height in pixels, each set as by SetSize with the other kept.
    /// @throws qtz::EOutOfResources as SetSize does.
    ///@{
    int Width() const { return FView.Width; }
    void SetWidth(int Value) { SetSize(Value, FView.Height); }
    int Height() const { return FView.Height; }
    void SetHeight(int Value) { SetSize(FView.Width, Value); }
    ///@}
    /// Gives the bitmap Width x Height pixels. A new size clears every pixel to white; the same
    /// size keeps the pixels. Negative sizes become 0.
    /// @throws qtz::EOutOfResources when the size exceeds MaxPixelCount pixels or memory runs
    /// out; the bitmap stays as it was.
    void SetSize(int Width, int Height);
    /// Sets the scale to Scale and gives the bitmap round(Width * Scale) x round(Height * Scale)
    /// pixels, for a picture of Width x Height logical pixels; negative sizes become 0.
    /// @throws qtz::EInvalidGraphicOperation as SetScale does, qtz::EOutOfResources as SetSize
    /// does; the bitmap stays as it was.
    void SetLogicalSize(int Width, int Height, double Scale);
    /// The most pixels a bitmap holds (2^28).
    static constexpr size_t MaxPixelCount = size_t{1} << 28;
    /// The canvas that draws on the bitmap, owned by it.
    TCanvas* Canvas() const { return FCanvas.get(); }
    /// The raster device behind the canvas, for other canvases that draw on this bitmap.
    TRasterTarget* Device() const { return FDevice.get(); }
    /// The device pixels per logical pixel the canvas draws with: 1 by default, for a HiDPI
    /// screen its device pixel ratio (1.5, 2, ...), for print a larger one. Changing it keeps
    /// the pixels and the size.
    /// @throws qtz::EInvalidGraphicOperation for a scale that is not a number from MinScale to
    /// MaxScale; the scale stays as it was.
    ///@{
    double Scale() const { return FView.Scale; }
    void SetScale(double Value);
    ///@}
    /// The scales a bitmap accepts.
    ///@{
    static constexpr double MinScale = TPixelView::MinScale;
    static constexpr double MaxScale = TPixelView::MaxScale;
    ///@}

    /// The pixels of Row, Width() of them. Row must lie in 0 to Height() - 1; it is not checked.
    ///@{
    uint32_t* ScanLine(int Row) { return FView.ScanLine(Row); }
    const uint32_t* ScanLine(int Row) const { return FView.ScanLine(Row); }
    ///@}
    /// The pixels as the devices take them; valid until the size or the scale changes.
    TPixelView PixelView() const override { return FView; }

    /// Writes the bitmap to FileName as an RGB image of the format its extension names (see
    /// ImageFormatOf): PNG for `.png`, JPEG at JpegQuality (clamped to 1..100) for `.jpg` and
    /// `.jpeg`, and for `.svg` and `.pdf` a picture of Width x Height pixels that holds them as
    /// one embedded image (a control's shapes and text come out as such through
    /// TVectorDevice or TPlot3D::Export). The image is written to a new file beside FileName that
    /// then replaces it, so a file of that name is either left as it was or holds the whole image.
    /// @throws qtz::EInvalidGraphicOperation when the bitmap has no pixels.
    /// @throws qtz::EWriteError for an unknown extension, or when the file cannot be written;
    /// no file is left behind.
    void SaveToFile(const std::string& FileName, int JpegQuality = DefaultJpegQuality) const;

private:
    std::vector<uint32_t> FPixels;
    // FPixels as the raster device reads them at every call.
    TPixelView FView;
    std::unique_ptr<TRasterTarget> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
};

/// Checks that a picture for FileName of Width x Height logical pixels at Scale can be made:
/// both sizes at least 1, Scale a number from TBitmap::MinScale to TBitmap::MaxScale,
/// round(Width * Scale) and round(Height * Scale) each at least 1 and at most MaxImageExtent of
/// the format FileName's extension names (when it names one), and round(Width * Scale) x
/// round(Height * Scale) pixels no more than TBitmap::MaxPixelCount.
/// @throws qtz::EInvalidGraphicOperation for a size below 1, a scale out of range or a size
/// the format cannot hold, and qtz::EOutOfResources for too many pixels; the message names the
/// file and the limit.
void CheckPictureSize(const std::string& FileName, int Width, int Height, double Scale);

}  // namespace qtz
