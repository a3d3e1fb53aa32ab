/*
 * Draws shapes, text and bitmaps on a device, using the canvas's current pen, brush and font.
 * Callers give coordinates relative to the canvas origin; each drawing call adds the origin,
 * resolves colours to plain RGB and passes the result on with a clip already in device
 * coordinates. The pen position stays in canvas coordinates and moves even when nothing can be
 * drawn. Without a device, drawing calls do nothing, while text can still be measured.
 */
#include "qtz/platform/Canvas.h"

#include <algorithm>
#include <array>
#include <vector>

#include "qtz/platform/FontEngine.h"

namespace qtz {

namespace {

// Resolved 24-bit RGB for drawing.
TColor DrawColor(TColor Color) {
    // Colours that are not system colours come back from ColorToRGB unchanged, so the mask is what
    // removes their top byte.
    return ColorToRGB(Color) & 0xFFFFFF;
}

// The canvas's points and rectangles moved by its origin into device coordinates.
class TDeviceMapping {
public:
    explicit TDeviceMapping(TPoint Origin) : FOrigin(Origin) {}
    TPoint Point(int32_t X, int32_t Y) const {
        // The sum is made in 64 bits and then clamped; a coordinate near the 32-bit limit stays at
        // the edge instead of wrapping to the opposite side.
        return TPoint{SaturateToInt32(int64_t{X} + FOrigin.X),
                      SaturateToInt32(int64_t{Y} + FOrigin.Y)};
    }
    // Takes 64-bit edges so that callers can pass sums such as X plus a text width without
    // clamping them first.
    TRect Rect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) const {
        return TRect{SaturateToInt32(Left + FOrigin.X), SaturateToInt32(Top + FOrigin.Y),
                     SaturateToInt32(Right + FOrigin.X), SaturateToInt32(Bottom + FOrigin.Y)};
    }

private:
    TPoint FOrigin;
};

}  // namespace

// The pen, brush and font belong to the canvas, but the device does not: it must stay alive for as
// long as it is set here.
TCanvas::TCanvas(TDrawDevice* Device)
    : FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()),
      FDevice(Device) {}

TCanvas::~TCanvas() = default;

// Origin, clip rectangle and pen position carry over to the new device.
void TCanvas::SetDevice(TDrawDevice* Device) {
    FDevice = Device;
}

// FClipRect is in device coordinates, so the origin is not added. The result never reaches beyond
// the device, and is empty without one.
TRect TCanvas::DeviceClip() const {
    return FDevice ? IntersectRect(FClipRect, FDevice->Bounds()) : TRect{};
}

// Measures from the origin to the right edge of the clip, not across the clip: a right edge of 100
// with an origin of 30 gives 70. An origin beyond that edge gives 0.
int TCanvas::Width() const {
    const TRect Clip = DeviceClip();
    return Clip.IsEmpty() ? 0
                          : SaturateToInt32(std::max<int64_t>(int64_t{Clip.Right} - FOrigin.X, 0));
}

int TCanvas::Height() const {
    const TRect Clip = DeviceClip();
    return Clip.IsEmpty() ? 0
                          : SaturateToInt32(std::max<int64_t>(int64_t{Clip.Bottom} - FOrigin.Y, 0));
}

// Colours are resolved only for the parts that will be drawn. Callers skip the device call when
// neither part is set.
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
    const TPoint From = FPenPos;
    // Moved before the early return, so a chain of LineTo calls keeps its position with a clear
    // pen or no device.
    FPenPos = Point(X, Y);
    if (!FDevice || FPen->Style() == psClear) return;
    const TDeviceMapping Map(FOrigin);
    const TPoint Ends[2] = {Map.Point(From.X, From.Y), Map.Point(X, Y)};
    FDevice->DrawPolyline(Ends, DrawColor(FPen->Color()), DeviceClip());
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (!FDevice) return;
    // The corners may come in any order, unlike in FillRect, which uses the edges as given.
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
    const TRect Box = TDeviceMapping(FOrigin).Rect(R.Left, R.Top, R.Right, R.Bottom);
    // Checked after the mapping, because clamping can bring two distinct edges together at the
    // 32-bit limit.
    if (Box.IsEmpty()) return;
    TShapeStyle Style;
    Style.Filled = true;
    Style.Fill = DrawColor(FBrush->Color());
    FDevice->DrawRectangle(Box, Style, DeviceClip());
}

// Use runs inside this function because the mapped points live in its local buffers; it must not
// keep the span after returning.
template <typename TUse>
void TCanvas::WithDevicePoints(std::span<const TPoint> Points, TUse Use) const {
    // Without an origin the points are already the device's.
    if (FOrigin == TPoint{}) return Use(Points);

    // Surface cells are quads: keep small polygons off the heap.
    std::array<TPoint, 16> Small;
    std::vector<TPoint> Large;
    std::span<TPoint> Mapped;
    // Up to 16 points fit in the array on the stack, and 17 or more go to the vector.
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
    // The Kind test is what makes the static_cast below valid, so it has to stay ahead of it.
    if (!FDevice || FDevice->Kind() != TDeviceKind::Raster || Points.size() < 2) return;
    auto* Raster = static_cast<TRasterTarget*>(FDevice);
    // Pen and brush are ignored here: a polygon drawn with a clear brush can still be picked over
    // its whole area.
    const TShapeStyle Style{.Outlined = true, .Filled = true};
    WithDevicePoints(Points, [&](std::span<const TPoint> Device) {
        Raster->PickPolygon(Device, Style, DeviceClip());
    });
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
    if (!FDevice || FDevice->Kind() != TDeviceKind::Raster) return -1;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    // The clip lies within the device's bounds, so GetPixel is asked only for pixels that exist.
    // As elsewhere in this method, -1 means there is no colour to report.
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
    // The pen ends at the right of the text, on the same Y, whether or not a device is set.
    FPenPos = Point(SaturateToInt32(int64_t{X} + Extent.cx), Y);
    if (!FDevice) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Clip = DeviceClip();
    const TRect Cell = Map.Rect(X, Y, int64_t{X} + Extent.cx, int64_t{Y} + Extent.cy);
    // The background goes first so that the glyphs land on top of it; a clear brush leaves what
    // was there.
    if (FBrush->Style() != bsClear && !Cell.IsEmpty()) {
        TShapeStyle Background;
        Background.Filled = true;
        Background.Fill = DrawColor(FBrush->Color());
        FDevice->DrawRectangle(Cell, Background, Clip);
    }
    const TPoint P = Map.Point(X, Y);
    FDevice->DrawText(P.X, P.Y, Text, *FFont, DrawColor(FFont->Color()), Clip);
}

// Differs from TextOut in that the background fills all of R, the text is cut off at R, and the
// pen position stays put.
void TCanvas::TextRect(const TRect& R, int32_t X, int32_t Y, const std::string& Text) {
    if (!FDevice) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Box = Map.Rect(R.Left, R.Top, R.Right, R.Bottom);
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

// The height is the font's line height whatever the text holds, so an empty string still has one.
TSize TCanvas::TextExtent(const std::string& Text) const {
    TFontEngine& Engine = TFontEngine::Instance();
    TFontEngine::TSizedFace& Face = Engine.SizedFace(FFont->Request());
    return TSize{SaturateToInt32(Engine.TextAdvance(Face, Text)),
                 TFontEngine::Metrics(Face).LineHeight};
}

void TCanvas::Draw(int32_t X, int32_t Y, const TGraphic* Graphic) {
    if (!FDevice || !Graphic) return;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    FDevice->DrawBitmap(P.X, P.Y, Graphic->PixelView(), FCopyMode, DeviceClip());
}

}  // namespace qtz
