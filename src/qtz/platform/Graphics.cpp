#include "qtz/platform/Graphics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <new>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/ImageWriter.h"
#include "qtz/platform/RasterDevice.h"

namespace qtz {

namespace {

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
    return static_cast<TColor>(R | (G << 8) | (B << 16));
}

// The light desktop theme, by system colour index.
constexpr std::array<TColor, 31> SystemColors = {
    RGB(200, 200, 200),  //  0 scroll bar
    RGB(58, 110, 165),   //  1 desktop background
    RGB(153, 180, 209),  //  2 active caption
    RGB(191, 205, 219),  //  3 inactive caption
    RGB(240, 240, 240),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(100, 100, 100),  //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(0, 0, 0),        //  9 caption text
    RGB(180, 180, 180),  // 10 active border
    RGB(244, 247, 252),  // 11 inactive border
    RGB(171, 171, 171),  // 12 application work space
    RGB(0, 120, 215),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(240, 240, 240),  // 15 button face
    RGB(160, 160, 160),  // 16 button shadow
    RGB(109, 109, 109),  // 17 gray text
    RGB(0, 0, 0),        // 18 button text
    RGB(0, 0, 0),        // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(105, 105, 105),  // 21 3D dark shadow
    RGB(227, 227, 227),  // 22 3D light
    RGB(0, 0, 0),        // 23 info text
    RGB(255, 255, 225),  // 24 info background
    RGB(0, 0, 0),        // 25 (unused)
    RGB(0, 102, 204),    // 26 hot light
    RGB(185, 209, 234),  // 27 active caption gradient
    RGB(215, 228, 242),  // 28 inactive caption gradient
    RGB(51, 153, 255),   // 29 menu highlight
    RGB(240, 240, 240),  // 30 menu bar
};

struct TColorName {
    TColor Color;
    const char* Name;
};

constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Numerator / Denominator rounded to the nearest integer, halves away from zero.
int64_t RoundedDiv(int64_t Numerator, int64_t Denominator) {
    const int64_t Half = Denominator / 2;
    return Numerator >= 0 ? (Numerator + Half) / Denominator : (Numerator - Half) / Denominator;
}

// Resolved 24-bit RGB for drawing.
TColor DrawColor(TColor Color) {
    return ColorToRGB(Color) & 0xFFFFFF;
}

}  // namespace

TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    const size_t Index = static_cast<uint32_t>(Color) & 0xFFu;
    return Index < SystemColors.size() ? SystemColors[Index] : clBlack;
}

std::string ColorToString(TColor Color) {
    for (const TColorName& Entry : ColorNames)
        if (Entry.Color == Color) return Entry.Name;
    char Text[16];
    std::snprintf(Text, sizeof Text, "$%08X", static_cast<unsigned>(Color));
    return Text;
}

bool StringToColor(const std::string& Text, TColor& Color) {
    for (const TColorName& Entry : ColorNames)
        if (Text == Entry.Name) {
            Color = Entry.Color;
            return true;
        }
    if (Text.size() < 2 || Text.size() > 9 || Text[0] != '$') return false;
    uint32_t Value = 0;
    const auto [End, Error] =
        std::from_chars(Text.data() + 1, Text.data() + Text.size(), Value, 16);
    if (Error != std::errc{} || End != Text.data() + Text.size()) return false;
    Color = static_cast<TColor>(Value);
    return true;
}

int SystemColorCount() {
    return static_cast<int>(SystemColors.size());
}

void TPen::Assign(TPersistent* Source) {
    if (auto* Pen = dynamic_cast<TPen*>(Source)) {
        FColor = Pen->FColor;
        FStyle = Pen->FStyle;
        FMode = Pen->FMode;
        FWidth = Pen->FWidth;
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* Brush = dynamic_cast<TBrush*>(Source)) {
        FColor = Brush->FColor;
        FStyle = Brush->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

int TFont::Size() const {
    return SaturateToInt32(RoundedDiv(-int64_t{FHeight} * 72, PixelsPerInch));
}

void TFont::SetSize(int Value) {
    FHeight = SaturateToInt32(-RoundedDiv(int64_t{Value} * PixelsPerInch, 72));
}

void TFont::Assign(TPersistent* Source) {
    if (auto* Font = dynamic_cast<TFont*>(Source)) {
        FName = Font->FName;
        FHeight = Font->FHeight;
        FColor = Font->FColor;
        FStyle = Font->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

namespace {

// The canvas's points and rectangles moved by its origin into device coordinates.
class TDeviceMapping {
public:
    explicit TDeviceMapping(TPoint Origin) : FOrigin(Origin) {}
    TPoint Point(int32_t X, int32_t Y) const {
        return TPoint{SaturateToInt32(int64_t{X} + FOrigin.X),
                      SaturateToInt32(int64_t{Y} + FOrigin.Y)};
    }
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
    return FDevice ? IntersectRect(FClipRect, FDevice->Bounds()) : TRect{};
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
    FPenPos = Point(X, Y);
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
    const TPoint From = FPenPos;
    FPenPos = Point(X, Y);
    if (!FDevice || FPen->Style() == psClear) return;
    const TDeviceMapping Map(FOrigin);
    FDevice->DrawLine(Map.Point(From.X, From.Y), Map.Point(X, Y), DrawColor(FPen->Color()),
                      DeviceClip());
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (!FDevice) return;
    const int64_t Left = std::min(X1, X2), Right = std::max(X1, X2);
    const int64_t Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
    if (Left == Right || Top == Bottom) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Clip = DeviceClip();
    const bool Outlined = FPen->Style() != psClear;
    if (FBrush->Style() != bsClear) {
        const int64_t Inset = Outlined ? 1 : 0;
        FDevice->FillRect(Map.Rect(Left + Inset, Top + Inset, Right - Inset, Bottom - Inset),
                          DrawColor(FBrush->Color()), Clip);
    }
    if (Outlined) {
        const TColor Color = DrawColor(FPen->Color());
        FDevice->FillRect(Map.Rect(Left, Top, Right, Top + 1), Color, Clip);
        FDevice->FillRect(Map.Rect(Left, Bottom - 1, Right, Bottom), Color, Clip);
        FDevice->FillRect(Map.Rect(Left, Top + 1, Left + 1, Bottom - 1), Color, Clip);
        FDevice->FillRect(Map.Rect(Right - 1, Top + 1, Right, Bottom - 1), Color, Clip);
    }
}

void TCanvas::FillRect(const TRect& R) {
    if (!FDevice || FBrush->Style() == bsClear) return;
    FDevice->FillRect(TDeviceMapping(FOrigin).Rect(R.Left, R.Top, R.Right, R.Bottom),
                      DrawColor(FBrush->Color()), DeviceClip());
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
    if (!FDevice || Points.size() < 2) return;
    const auto Draw = [this](std::span<const TPoint> Mapped) {
        const TRect Clip = DeviceClip();
        if (FBrush->Style() != bsClear)
            FDevice->FillPolygon(Mapped, DrawColor(FBrush->Color()), Clip);
        if (FPen->Style() == psClear) return;
        const TColor Color = DrawColor(FPen->Color());
        for (size_t I = 0; I + 1 < Mapped.size(); ++I)
            FDevice->DrawLine(Mapped[I], Mapped[I + 1], Color, Clip);
        FDevice->DrawLine(Mapped.back(), Mapped.front(), Color, Clip);
    };
    // Without an origin the points are already the device's.
    if (FOrigin == TPoint{}) return Draw(Points);

    // Surface cells are quads: keep small polygons off the heap.
    std::array<TPoint, 16> Small;
    std::vector<TPoint> Large;
    std::span<TPoint> Mapped;
    if (Points.size() <= Small.size()) {
        Mapped = std::span<TPoint>(Small.data(), Points.size());
    } else {
        Large.resize(Points.size());
        Mapped = Large;
    }
    const TDeviceMapping Map(FOrigin);
    for (size_t I = 0; I < Points.size(); ++I) Mapped[I] = Map.Point(Points[I].X, Points[I].Y);
    Draw(Mapped);
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
    if (!FDevice) return -1;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    if (!DeviceClip().Contains(P.X, P.Y)) return -1;
    return FDevice->GetPixel(P.X, P.Y);
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
    if (!FDevice) return;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    FDevice->SetPixel(P.X, P.Y, DrawColor(Color), DeviceClip());
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
    const TSize Extent = TextExtent(Text);
    FPenPos = Point(SaturateToInt32(int64_t{X} + Extent.cx), Y);
    if (!FDevice) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Clip = DeviceClip();
    if (FBrush->Style() != bsClear)
        FDevice->FillRect(Map.Rect(X, Y, int64_t{X} + Extent.cx, int64_t{Y} + Extent.cy),
                          DrawColor(FBrush->Color()), Clip);
    const TPoint P = Map.Point(X, Y);
    FDevice->DrawText(P.X, P.Y, Text, *FFont, DrawColor(FFont->Color()), Clip);
}

void TCanvas::TextRect(const TRect& R, int32_t X, int32_t Y, const std::string& Text) {
    if (!FDevice) return;
    const TDeviceMapping Map(FOrigin);
    const TRect Box = Map.Rect(R.Left, R.Top, R.Right, R.Bottom);
    const TRect Clip = IntersectRect(DeviceClip(), Box);
    if (Clip.IsEmpty()) return;
    if (FBrush->Style() != bsClear) FDevice->FillRect(Box, DrawColor(FBrush->Color()), Clip);
    const TPoint P = Map.Point(X, Y);
    FDevice->DrawText(P.X, P.Y, Text, *FFont, DrawColor(FFont->Color()), Clip);
}

size_t GlyphCacheBudget() {
    return TFontEngine::Instance().GlyphBudget();
}

void SetGlyphCacheBudget(size_t Bytes) {
    TFontEngine::Instance().SetGlyphBudget(Bytes);
}

TSize TCanvas::TextExtent(const std::string& Text) const {
    TFontEngine& Engine = TFontEngine::Instance();
    TFontEngine::TSizedFace& Face = Engine.SizedFace(*FFont);
    return TSize{SaturateToInt32(Engine.TextAdvance(Face, Text)),
                 TFontEngine::Metrics(Face).LineHeight};
}

void TCanvas::Draw(int32_t X, int32_t Y, TBitmap* Graphic) {
    if (!FDevice || !Graphic) return;
    const TPoint P = TDeviceMapping(FOrigin).Point(X, Y);
    FDevice->DrawBitmap(P.X, P.Y, *Graphic, FCopyMode, DeviceClip());
}

TBitmap::TBitmap()
    : FDevice(std::make_unique<TRasterDevice>(*this)),
      FCanvas(std::make_unique<TCanvas>(FDevice.get())) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight) return;
    const auto Failure = [&](const std::string& Reason) {
        return EOutOfResources("Cannot create a bitmap of " + std::to_string(Width) + " x " +
                               std::to_string(Height) + " pixels: " + Reason);
    };
    size_t Count = 0;
    if (__builtin_mul_overflow(static_cast<size_t>(Width), static_cast<size_t>(Height), &Count) ||
        Count > MaxPixelCount)
        throw Failure("more than the " + std::to_string(MaxPixelCount) + " a bitmap holds");
    std::vector<uint32_t> Pixels;
    try {
        Pixels.assign(Count, 0xFFFFFFFFu);
    } catch (const std::bad_alloc&) {
        throw Failure("out of memory");
    }
    FPixels.swap(Pixels);
    FWidth = Width;
    FHeight = Height;
}

void TBitmap::SaveToFile(const std::string& FileName, int JpegQuality) const {
    WriteImageFile(FileName, FWidth, FHeight, FPixels.data(), JpegQuality);
}

}  // namespace qtz
