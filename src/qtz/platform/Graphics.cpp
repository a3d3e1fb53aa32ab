/*
 * Turns canvas calls in logical coordinates into whole shapes, texts and images for a draw device,
 * and keeps the pixel buffer that a bitmap's own canvas draws into. A drawing call leaves early
 * when there is no device or nothing to paint, moves its coordinates by the origin, resolves its
 * colours and passes the result on with the current device clip. Coordinates are added in 64 bits
 * and saturated, so extreme positions cannot wrap round to the other side. Sizes and scales are
 * checked before a bitmap changes, and a failed change leaves it as it was.
 */
#include "qtz/platform/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/ImageWriter.h"
#include "qtz/platform/RasterDevice.h"
#include "qtz/platform/cairo/VectorDevice.h"

namespace qtz {

namespace {

// Resolved 24-bit RGB for drawing.
TColor DrawColor(TColor Color) {
    // The mask drops the top byte, so devices receive only values from 0 to 0xFFFFFF.
    return ColorToRGB(Color) & 0xFFFFFF;
}

// The canvas's points and rectangles moved by its origin into device coordinates.
class TDeviceMapping {
public:
    explicit TDeviceMapping(TPoint Origin) : FOrigin(Origin) {}
    TPoint Point(int32_t X, int32_t Y) const {
        // The sum is taken in 64 bits because a 32-bit one could overflow: X = 2147483647 with an
        // origin of 10 stays at 2147483647 instead of turning negative.
        return TPoint{SaturateToInt32(int64_t{X} + FOrigin.X),
                      SaturateToInt32(int64_t{Y} + FOrigin.Y)};
    }
    // Takes 64-bit edges so that a caller can pass a sum such as X plus a text width before it is
    // saturated. A rectangle wholly beyond the range collapses to zero width or height at the
    // limit.
    TRect Rect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) const {
        return TRect{SaturateToInt32(Left + FOrigin.X), SaturateToInt32(Top + FOrigin.Y),
                     SaturateToInt32(Right + FOrigin.X), SaturateToInt32(Bottom + FOrigin.Y)};
    }

private:
    TPoint FOrigin;
};

}  // namespace

TCanvas::TCanvas(TDrawDevice* Device)
    : FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()),
      FDevice(Device) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetDevice(TDrawDevice* Device) {
    FDevice = Device;
}

TRect TCanvas::DeviceClip() const {
    // Worked out anew at each call, so a new clip rectangle or device counts from the next drawing
    // call on.
    return FDevice ? IntersectRect(FClipRect, FDevice->Bounds()) : TRect{};
}

int TCanvas::Width() const {
    const TRect Clip = DeviceClip();
    // Measured from the canvas's own zero, not from the clip's left edge: a clip ending at 300
    // with the origin at 100 gives 200. An origin to the right of the clip gives 0, not a negative
    // width.
    return Clip.IsEmpty() ? 0
                          : SaturateToInt32(std::max<int64_t>(int64_t{Clip.Right} - FOrigin.X, 0));
}

int TCanvas::Height() const {
    const TRect Clip = DeviceClip();
    return Clip.IsEmpty() ? 0
                          : SaturateToInt32(std::max<int64_t>(int64_t{Clip.Bottom} - FOrigin.Y, 0));
}

// A colour is set only when its part is painted. Callers test for neither part being painted and
// then skip the device call.
TShapeStyle TCanvas::ShapeStyle() const {
    TShapeStyle Style;
    Style.Outlined = FPen->Style() != psClear;
    if (Style.Outlined) Style.Outline = DrawColor(FPen->Color());
    Style.Filled = FBrush->Style() != bsClear;
    if (Style.Filled) Style.Fill = DrawColor(FBrush->Color());
    return Style;
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
    FPenPos = Point(X, Y);
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
    // The start must be saved before PenPos is overwritten. PenPos moves even without a device or
    // with a clear pen, so a chain of LineTo calls continues from the right place.
    const TPoint From = FPenPos;
    FPenPos = Point(X, Y);
    if (!FDevice || FPen->Style() == psClear) return;
    const TDeviceMapping Map(FOrigin);
    const TPoint Ends[2] = {Map.Point(From.X, From.Y), Map.Point(X, Y)};
    FDevice->DrawPolyline(Ends, DrawColor(FPen->Color()), DeviceClip());
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (!FDevice) return;
    // Sorting lets the corners come in either order: (10, 5, 2, 9) becomes columns 2 to 9 and rows
    // 5 to 8.
    const int64_t Left = std::min(X1, X2), Right = std::max(X1, X2);
    const int64_t Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
    if (Left == Right || Top == Bottom) return;
    const TShapeStyle Style = ShapeStyle();
    if (!Style.Outlined && !Style.Filled) return;
    FDevice->DrawRectangle(TDeviceMapping(FOrigin).Rect(Left, Top, Right, Bottom), Style,
                           DeviceClip());
}

void TCanvas::FillRect(const TRect& R) {
    if (!FDevice || FBrush->Style() == bsClear) return;
    // Unlike Rectangle, this does not sort the corners of R. The emptiness test follows the
    // mapping, so it also catches a box that saturation has flattened.
    const TRect Box = TDeviceMapping(FOrigin).Rect(R.Left, R.Top, R.Right, R.Bottom);
    if (Box.IsEmpty()) return;
    TShapeStyle Style;
    Style.Filled = true;
    Style.Fill = DrawColor(FBrush->Color());
    FDevice->DrawRectangle(Box, Style, DeviceClip());
}

// The span given to Use may point into local storage of this call, so Use must finish with it
// before returning and must not keep it.
template <typename TUse>
void TCanvas::WithDevicePoints(std::span<const TPoint> Points, TUse Use) const {
    // Without an origin the points are already the device's.
    if (FOrigin == TPoint{}) return Use(Points);

    // Surface cells are quads: keep small polygons off the heap.
    std::array<TPoint, 16> Small;
    std::vector<TPoint> Large;
    std::span<TPoint> Mapped;
    // Up to 16 points use the stack array; a 17th moves all of them to the vector.
    if (Points.size() <= Small.size()) {
        Mapped = std::span<TPoint>(Small.data(), Points.size());
    } else {
        Large.resize(Points.size());
        Mapped = Large;
    }
    const TDeviceMapping Map(FOrigin);
    for (size_t I = 0; I < Points.size(); ++I) Mapped[I] = Map.Point(Points[I].X, Points[I].Y);
    Use(std::span<const TPoint>(Mapped));
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
    if (!FDevice || Points.size() < 2) return;
    const TShapeStyle Style = ShapeStyle();
    if (!Style.Outlined && !Style.Filled) return;
    WithDevicePoints(Points, [&](std::span<const TPoint> Device) {
        FDevice->DrawPolygon(Device, Style, DeviceClip());
    });
}

void TCanvas::PickPolygon(std::span<const TPoint> Points) {
    if (!FDevice || FDevice->Kind() != TDeviceKind::Raster || Points.size() < 2) return;
    // The Kind test above is what makes this unchecked cast valid, so it must stay ahead of it.
    auto* Raster = static_cast<TRasterTarget*>(FDevice);
    const TShapeStyle Style{.Outlined = true, .Filled = true};
    WithDevicePoints(Points, [&](std::span<const TPoint> Device) {
        Raster->PickPolygon(Device, Style, DeviceClip());
    });
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
    if (!FDevice || FDevice->Kind() != TDeviceKind::Raster) return -1;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    // Testing against the clip, which lies within the device's bounds, must come before GetPixel
    // so that it is not asked for a position outside them.
    if (!DeviceClip().Contains(P.X, P.Y)) return -1;
    return static_cast<const TRasterTarget*>(FDevice)->GetPixel(P.X, P.Y);
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
    if (!FDevice) return;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    FDevice->SetPixel(P.X, P.Y, DrawColor(Color), DeviceClip());
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
    const TSize Extent = TextExtent(Text);
    // PenPos advances before the device test, so text layout that relies on it works without a
    // device too. It stays in canvas coordinates, without the origin.
    FPenPos = Point(SaturateToInt32(int64_t{X} + Extent.cx), Y);
    if (!FDevice) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Clip = DeviceClip();
    const TRect Cell = Map.Rect(X, Y, int64_t{X} + Extent.cx, int64_t{Y} + Extent.cy);
    if (FBrush->Style() != bsClear && !Cell.IsEmpty()) {
        TShapeStyle Background;
        Background.Filled = true;
        Background.Fill = DrawColor(FBrush->Color());
        FDevice->DrawRectangle(Cell, Background, Clip);
    }
    const TPoint P = Map.Point(X, Y);
    FDevice->DrawText(P.X, P.Y, Text, *FFont, DrawColor(FFont->Color()), Clip);
}

void TCanvas::TextRect(const TRect& R, int32_t X, int32_t Y, const std::string& Text) {
    if (!FDevice) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Box = Map.Rect(R.Left, R.Top, R.Right, R.Bottom);
    // The text is limited to R by narrowing the clip, while the background covers R rather than
    // the text's cell. PenPos is left alone, unlike in TextOut.
    const TRect Clip = IntersectRect(DeviceClip(), Box);
    if (Clip.IsEmpty()) return;
    if (FBrush->Style() != bsClear) {
        TShapeStyle Background;
        Background.Filled = true;
        Background.Fill = DrawColor(FBrush->Color());
        FDevice->DrawRectangle(Box, Background, Clip);
    }
    const TPoint P = Map.Point(X, Y);
    FDevice->DrawText(P.X, P.Y, Text, *FFont, DrawColor(FFont->Color()), Clip);
}

TSize TCanvas::TextExtent(const std::string& Text) const {
    TFontEngine& Engine = TFontEngine::Instance();
    TFontEngine::TSizedFace& Face = Engine.SizedFace(*FFont);
    // The width depends on the text but the height only on the font, so an empty text still has a
    // full line height.
    return TSize{SaturateToInt32(Engine.TextAdvance(Face, Text)),
                 TFontEngine::Metrics(Face).LineHeight};
}

void TCanvas::Draw(int32_t X, int32_t Y, TBitmap* Graphic) {
    if (!FDevice || !Graphic) return;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    FDevice->DrawBitmap(P.X, P.Y, *Graphic, FCopyMode, DeviceClip());
}

// The device is declared before the canvas and after the pixels, so it exists when the canvas
// takes its pointer, and destruction runs in the reverse order.
TBitmap::TBitmap()
    : FDevice(std::make_unique<TRasterDevice>(*this)),
      FCanvas(std::make_unique<TCanvas>(FDevice.get())) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetLogicalSize(int Width, int Height, double Scale) {
    const double Old = FScale;
    // The scale is validated first; if it is refused, nothing has changed yet.
    SetScale(Scale);
    const auto Pixels = [Scale](int Extent) {
        // Halves round away from zero: 101 at scale 1.5 is 151.5 and gives 152 pixels.
        return SaturateToInt32(std::llround(std::max(Extent, 0) * Scale));
    };
    try {
        SetSize(Pixels(Width), Pixels(Height));
    } catch (...) {
        // SetSize changes nothing when it throws, so restoring the scale is enough to bring back
        // the earlier state.
        FScale = Old;
        throw;
    }
}

void TBitmap::SetScale(double Value) {
    // Written as a negated range test so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!(Value >= MinScale && Value <= MaxScale))
        throw EInvalidGraphicOperation(
            "Cannot draw a bitmap of " + std::to_string(FWidth) + " x " + std::to_string(FHeight) +
            " pixels at scale " + std::to_string(Value) + ": the scale must lie from " +
            std::to_string(MinScale) + " to " + std::to_string(MaxScale));
    FScale = Value;
}

void TBitmap::SetSize(int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight) return;
    const auto Failure = [&](const std::string& Reason) {
        return EOutOfResources("Cannot create a bitmap of " + std::to_string(Width) + " x " +
                               std::to_string(Height) + " pixels: " + Reason);
    };
    size_t Count = 0;
    // The overflow test guards the product where size_t is narrow. 16384 x 16384 is exactly the
    // limit and passes; 16385 x 16384 does not.
    if (__builtin_mul_overflow(static_cast<size_t>(Width), static_cast<size_t>(Height), &Count) ||
        Count > MaxPixelCount)
        throw Failure("more than the " + std::to_string(MaxPixelCount) + " a bitmap holds");
    std::vector<uint32_t> Pixels;
    try {
        // The new buffer is filled before the old one is given up, so running out of memory leaves
        // the bitmap intact. Both exist for a moment, and pointers from ScanLine do not carry over
        // to the new buffer.
        Pixels.assign(Count, 0xFFFFFFFFu);
    } catch (const std::bad_alloc&) {
        throw Failure("out of memory");
    }
    FPixels.swap(Pixels);
    FWidth = Width;
    FHeight = Height;
}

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
    // Computed in double, where even the largest sizes and scale cannot overflow. 4096 x 4096 at
    // scale 4 is exactly 2^28 pixels and passes; at 4.5 it is 18432 x 18432 and is refused.
    const double Pixels = std::round(Width * Scale) * std::round(Height * Scale);
    if (Pixels > static_cast<double>(TBitmap::MaxPixelCount))
        throw EOutOfResources(Picture + "more than the " + std::to_string(TBitmap::MaxPixelCount) +
                              " pixels a picture holds");
}

void TBitmap::SaveToFile(const std::string& FileName, int JpegQuality) const {
    const TImageFormat Format = ImageFormatOf(FileName);
    // Raster formats get the pixel buffer directly; vector formats go on to the emptiness check
    // and the device below.
    if (!IsVectorFormat(Format))
        return WriteImageFile(FileName, FWidth, FHeight, FPixels.data(), JpegQuality);
    if (FWidth <= 0 || FHeight <= 0)
        throw EInvalidGraphicOperation("Cannot write a bitmap of " + std::to_string(FWidth) +
                                       " x " + std::to_string(FHeight) + " pixels to \"" +
                                       FileName + "\": it has no pixels");
    // The pixels as one image, a device pixel each.
    TVectorDevice Picture(Format, FWidth, FHeight);
    Picture.DrawBitmap(0, 0, *this, cmSrcCopy, Picture.Bounds());
    Picture.SaveToFile(FileName);
}

}  // namespace qtz
