/// @file
/// The canvas, which draws with pen, brush and font onto a device, and the graphic, pixels it
/// can copy. Colours, the drawing tools and the device interface have headers of their own,
/// which this one includes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Colors.h"
#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/DrawTools.h"
#include "qtz/platform/Types.h"

namespace qtz {

/// A picture of pixels that a canvas copies with TCanvas::Draw; TBitmap is one.
class TGraphic : public TPersistent {
public:
    /// The pixels, valid until the graphic's size or scale changes.
    virtual TPixelView PixelView() const = 0;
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
    void Draw(int32_t X, int32_t Y, const TGraphic* Graphic);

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

}  // namespace qtz
