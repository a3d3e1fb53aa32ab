// Colours, drawing tools, bitmaps and the canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Types.h"

namespace qtz {

// 0x00BBGGRR; the high byte 0x80 names a system colour by the index in the low byte.
using TColor = int32_t;

constexpr TColor SystemColor(uint8_t Index) {
    return static_cast<TColor>(0x80000000u | Index);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// A system colour becomes the theme's colour for its index; any other value is returned unchanged.
TColor ColorToRGB(TColor Color);
// The identifier of a named colour ("clYellow"), otherwise "$" and eight upper-case hex digits.
std::string ColorToString(TColor Color);
// The entries of the system colour table, for hosts that mirror it in their palette.
int SystemColorCount();

enum TPenStyle : uint8_t { psSolid, psClear };
enum TPenMode : uint8_t { pmCopy };
enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// How Draw combines a bitmap with what lies beneath it.
enum TCopyMode : int32_t { cmSrcCopy = 0x00CC0020, cmSrcAnd = 0x008800C6 };

class TPen : public TPersistent {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value) { FStyle = Value; }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value) { FMode = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value < 1 ? 1 : Value; }
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    int FWidth = 1;
};

class TBrush : public TPersistent {
public:
    TColor Color() const { return FColor; }
    // A clear brush becomes solid again.
    void SetColor(TColor Value) {
        FColor = Value;
        FStyle = bsSolid;
    }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { FStyle = Value; }
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// A font by family name. Height < 0 is the character height in pixels, Height > 0 the
// cell height; Size is in points at 96 pixels per inch.
class TFont : public TPersistent {
public:
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    int Size() const;
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value) { FStyle = Value; }
    void Assign(TPersistent* Source) override;

    static constexpr int PixelsPerInch = 96;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
};

class TBitmap;

// The surface a canvas draws on. Coordinates are the device's own; every operation is
// clipped to Clip (already inside the device). Colours are resolved RGB values (0x00BBGGRR).
// Dispatch is per operation, so a vector device can record the same calls.
class TDrawDevice {
public:
    virtual ~TDrawDevice() = default;
    virtual TRect Bounds() const = 0;
    // One pixel wide, From included, To excluded.
    virtual void DrawLine(TPoint From, TPoint To, TColor Color, const TRect& Clip) = 0;
    virtual void FillRect(const TRect& Rect, TColor Color, const TRect& Clip) = 0;
    // Alternate fill of pixel centres, top-left rule.
    virtual void FillPolygon(std::span<const TPoint> Points, TColor Color, const TRect& Clip) = 0;
    virtual void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) = 0;
    virtual TColor GetPixel(int32_t X, int32_t Y) const = 0;
    // Text with the top-left of its cell at (X, Y), no background.
    virtual void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font,
                          TColor Color, const TRect& Clip) = 0;
    virtual void DrawBitmap(int32_t X, int32_t Y, const TBitmap& Source, TCopyMode Mode,
                            const TRect& Clip) = 0;
};

// Draws with pen, brush and font onto a device. An origin and a clip rectangle let a
// windowless control draw on its parent's surface.
class TCanvas : public TPersistent {
public:
    explicit TCanvas(TDrawDevice* Device = nullptr);
    ~TCanvas() override;

    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TFont* Font() const { return FFont.get(); }
    // Copies the font's settings into the canvas's font.
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint Value) { FPenPos = Value; }

    void MoveTo(int32_t X, int32_t Y);
    // Draws from PenPos up to, not including, (X, Y), which becomes PenPos.
    void LineTo(int32_t X, int32_t Y);
    // Outlines columns X1..X2-1 and rows Y1..Y2-1 with the pen and fills the inside with the
    // brush; without a pen the brush fills all of it.
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    // Fills R with the brush; a clear brush fills nothing.
    void FillRect(const TRect& R);
    // Fills the inside with the brush, then outlines every edge, the closing one included.
    void Polygon(std::span<const TPoint> Points);
    // The resolved colour of a pixel, -1 outside the clip.
    TColor Pixels(int32_t X, int32_t Y) const;
    void SetPixels(int32_t X, int32_t Y, TColor Color);
    // The text cell's top-left at (X, Y), the cell filled with the brush unless it is clear;
    // PenPos moves to the cell's top-right.
    void TextOut(int32_t X, int32_t Y, const std::string& Text);
    // Fills R with the brush and draws the text clipped to R.
    void TextRect(const TRect& R, int32_t X, int32_t Y, const std::string& Text);
    // The sum of the advances by the font's line height (the same for every text).
    TSize TextExtent(const std::string& Text) const;
    int TextWidth(const std::string& Text) const { return TextExtent(Text).cx; }
    int TextHeight(const std::string& Text) const { return TextExtent(Text).cy; }
    void Draw(int32_t X, int32_t Y, TBitmap* Graphic);

    // Where the canvas draws: a device, the device position of the canvas's (0, 0), and the
    // device rectangle outside which nothing is drawn. No device: every operation does nothing.
    TDrawDevice* Device() const { return FDevice; }
    void SetDevice(TDrawDevice* Device);
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint Value) { FOrigin = Value; }
    // By default the whole 32-bit plane: only the device's bounds limit drawing.
    TRect ClipRect() const { return FClipRect; }
    void SetClipRect(const TRect& Value) { FClipRect = Value; }

private:
    // ClipRect within the device's bounds; empty without a device.
    TRect DeviceClip() const;

    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FPenPos;
    TDrawDevice* FDevice = nullptr;
    TPoint FOrigin;
    TRect FClipRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
};

// A 32-bit pixel buffer (0xFFRRGGBB per pixel, rows top to bottom) with its canvas.
class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
    // A new size clears every pixel to white (the same size keeps the pixels); negative sizes
    // count as 0. A size beyond MaxPixelCount or an allocation failure raises Exception and
    // leaves the bitmap as it was.
    void SetSize(int Width, int Height);
    static constexpr size_t MaxPixelCount = size_t{1} << 28;
    TCanvas* Canvas() const { return FCanvas.get(); }
    // The raster device behind the canvas, for other canvases that draw on this bitmap.
    TDrawDevice* Device() const { return FDevice.get(); }

    uint32_t* ScanLine(int Row) { return FPixels.data() + static_cast<size_t>(Row) * FWidth; }
    const uint32_t* ScanLine(int Row) const {
        return FPixels.data() + static_cast<size_t>(Row) * FWidth;
    }

    // Writes the bitmap as a PNG file; raises Exception on failure.
    void SaveToFile(const std::string& FileName) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
    std::unique_ptr<TDrawDevice> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
};

// Pixel conversions between TColor (0x00BBGGRR) and bitmap pixels (0xFFRRGGBB).
constexpr uint32_t ColorToPixel(TColor RGB) {
    uint32_t C = static_cast<uint32_t>(RGB);
    return 0xFF000000u | ((C & 0xFFu) << 16) | (C & 0xFF00u) | ((C >> 16) & 0xFFu);
}
constexpr TColor PixelToColor(uint32_t Pixel) {
    return static_cast<TColor>(((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) |
                               ((Pixel >> 16) & 0xFFu));
}

}  // namespace qtz
