/// @file
/// The canvas, which draws with pen, brush and font onto a device, and the bitmap, a raster
/// image with its canvas. Colours, the drawing tools and the device interface have headers of
/// their own, which this one includes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Colors.h"
#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/DrawTools.h"
#include "qtz/platform/ImageFile.h"
#include "qtz/platform/Types.h"

namespace qtz {

/// Raised when a bitmap cannot get its pixels: the size is too large or memory ran out. The
/// message names the size asked for and the reason.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

/// Raised by an operation a graphic in its present state cannot do, such as saving an empty
/// bitmap; the message names the graphic's size and the operation.
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

/// Raised when a file cannot be written; the message names the file and the reason.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

/// Draws with pen, brush and font onto a device. An origin and a clip rectangle let a
/// windowless control draw on its parent's surface. Coordinates may lie anywhere in the 32-bit
/// plane: what falls outside the clip is not drawn, and nothing overflows. Every coordinate,
/// size and font height is in logical pixels; the device renders them at its own scale (see
/// TDrawDevice), so what is drawn keeps its size and place at any scale. Each drawing call
/// goes to the device as one whole shape with the pen's and brush's colours.
class TCanvas : public TPersistent {
public:
    /// A canvas that draws on Device, which it does not own; null for none.
    explicit TCanvas(TDrawDevice* Device = nullptr);
    ~TCanvas() override;

    /// The pen for lines and outlines, owned by the canvas.
    TPen* Pen() const { return FPen.get(); }
    /// The brush for fills, owned by the canvas.
    TBrush* Brush() const { return FBrush.get(); }
    /// The font for text, owned by the canvas; SetFont copies Value's settings into it.
    /// @throws qtz::EConvertError from SetFont when Value is null.
    ///@{
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    ///@}
    /// How Draw combines a bitmap with the pixels beneath; cmSrcCopy by default.
    ///@{
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    ///@}
    /// The current position, where LineTo starts; any point is accepted.
    ///@{
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint Value) { FPenPos = Value; }
    ///@}

    /// Makes (X, Y) the current position without drawing.
    void MoveTo(int32_t X, int32_t Y);
    /// Draws with the pen from PenPos up to, not including, (X, Y), which becomes PenPos. A
    /// clear pen only moves PenPos.
    void LineTo(int32_t X, int32_t Y);
    /// Outlines the columns X1 to X2 - 1 and the rows Y1 to Y2 - 1 (the corners in either
    /// order) with the pen and fills the inside with the brush; with a clear pen the brush
    /// fills all of it. An empty rectangle draws nothing.
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    /// Rectangle with the corners of R.
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    /// Fills R with the brush; a clear brush fills nothing.
    void FillRect(const TRect& R);
    /// Fills the inside with the brush, then outlines every edge with the pen, the closing one
    /// included, so each vertex is covered. Fewer than two points draw nothing.
    void Polygon(std::span<const TPoint> Points);
    /// Records the pick buffer's current id (see TRasterTarget::SetPickBuffer) over the pixels
    /// Polygon would paint with a pen and a brush, whatever their styles, leaving the pixels
    /// as they are: for a shape drawn some other way that is to be picked as this polygon.
    /// Nothing on a device that is not a raster one or has no pick buffer.
    void PickPolygon(std::span<const TPoint> Points);
    /// The colour of a pixel, and its replacement. Pixels gives the resolved RGB value, or -1
    /// outside the clip, without a device or on a device that is not a raster one; SetPixels
    /// resolves Color and draws nothing outside the clip.
    ///@{
    TColor Pixels(int32_t X, int32_t Y) const;
    void SetPixels(int32_t X, int32_t Y, TColor Color);
    ///@}
    /// Draws Text in the font with its cell's top-left at (X, Y), the cell filled with the brush
    /// unless the brush is clear; PenPos moves to the cell's top-right.
    void TextOut(int32_t X, int32_t Y, const std::string& Text);
    /// Fills R with the brush unless it is clear, then draws Text with its cell's top-left at
    /// (X, Y), clipped to R.
    void TextRect(const TRect& R, int32_t X, int32_t Y, const std::string& Text);
    /// The size of Text's cell in the font: the sum of the advances by the font's line height
    /// (the same for every text). Measuring needs no device.
    TSize TextExtent(const std::string& Text) const;
    /// The width of TextExtent.
    int TextWidth(const std::string& Text) const { return TextExtent(Text).cx; }
    /// The height of TextExtent: the font's line height.
    int TextHeight(const std::string& Text) const { return TextExtent(Text).cy; }
    /// Copies Graphic with its top-left pixel at (X, Y), combined by CopyMode; a null Graphic
    /// draws nothing.
    void Draw(int32_t X, int32_t Y, TBitmap* Graphic);

    /// The device the canvas draws on, which it does not own. Without a device every drawing
    /// operation does nothing.
    ///@{
    TDrawDevice* Device() const { return FDevice; }
    void SetDevice(TDrawDevice* Device);
    ///@}
    /// The device position of the canvas's (0, 0); any point is accepted.
    ///@{
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint Value) { FOrigin = Value; }
    ///@}
    /// The device rectangle outside which nothing is drawn; any rectangle is accepted. By
    /// default the whole 32-bit plane, so only the device's bounds limit drawing.
    ///@{
    TRect ClipRect() const { return FClipRect; }
    void SetClipRect(const TRect& Value) { FClipRect = Value; }
    ///@}
    /// The extent of what the canvas can draw on, from its (0, 0) to the right and bottom of
    /// the device's bounds within ClipRect, in logical pixels; 0 without a device.
    ///@{
    int Width() const;
    int Height() const;
    ///@}
    /// ClipRect within the device's bounds: what the canvas draws into, in the device's
    /// logical pixels; empty without a device.
    TRect DeviceClip() const;

private:
    // The pen and the brush as the device paints a closed shape.
    TShapeStyle ShapeStyle() const;
    // Calls Use with Points moved by the origin.
    template <typename TUse>
    void WithDevicePoints(std::span<const TPoint> Points, TUse Use) const;

    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FPenPos;
    TDrawDevice* FDevice = nullptr;
    TPoint FOrigin;
    TRect FClipRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
};

/// A 32-bit pixel buffer (0xFFRRGGBB per pixel, rows top to bottom) with its canvas. A new
/// bitmap is 0 x 0 pixels at scale 1. Width, Height and ScanLine are device pixels; the canvas
/// draws in logical pixels, Scale device pixels each, so a bitmap for a W x H logical picture at
/// scale S has round(W * S) x round(H * S) pixels.
class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    /// The width and the height in pixels, each set as by SetSize with the other kept.
    /// @throws qtz::EOutOfResources as SetSize does.
    ///@{
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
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
    double Scale() const { return FScale; }
    void SetScale(double Value);
    ///@}
    /// The scales a bitmap accepts.
    ///@{
    static constexpr double MinScale = 0.25;
    static constexpr double MaxScale = 8.0;
    ///@}

    /// The pixels of Row, Width() of them. Row must lie in 0 to Height() - 1; it is not checked.
    ///@{
    uint32_t* ScanLine(int Row) { return FPixels.data() + static_cast<size_t>(Row) * FWidth; }
    const uint32_t* ScanLine(int Row) const {
        return FPixels.data() + static_cast<size_t>(Row) * FWidth;
    }
    ///@}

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
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
    double FScale = 1.0;
    std::unique_ptr<TRasterTarget> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
};

/// Checks that a picture for FileName of Width x Height logical pixels at Scale can be made in
/// any format: both sizes at least 1, Scale a number from TBitmap::MinScale to
/// TBitmap::MaxScale, and round(Width * Scale) x round(Height * Scale) pixels no more than
/// TBitmap::MaxPixelCount.
/// @throws qtz::EInvalidGraphicOperation for a size below 1 or a scale out of range, and
/// qtz::EOutOfResources for too many pixels; the message names the file and the limit.
void CheckPictureSize(const std::string& FileName, int Width, int Height, double Scale);

}  // namespace qtz
