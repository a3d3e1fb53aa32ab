/// @file
/// Colours, the drawing tools (pen, brush, font), the canvas and the devices it draws on, and
/// bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qtz/platform/Classes.h"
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

/// A colour, 0x00BBGGRR (red in the low byte). A value with the high byte 0x80 names a system
/// colour by the index in its low byte; the canvas resolves it with ColorToRGB when it draws.
using TColor = int32_t;

/// The system colour with the given index (0x80000000 + Index).
constexpr TColor SystemColor(uint8_t Index) {
    return static_cast<TColor>(0x80000000u | Index);
}

/// Named RGB colours.
///@{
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
///@}

/// The system colours: the desktop theme's colours for the parts of a window, resolved when
/// drawn.
///@{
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
///@}

/// No colour: a name for "not set", never resolved to a system colour.
constexpr TColor clNone = 0x1FFFFFFF;
/// The default colour of whatever uses it, never resolved to a system colour.
constexpr TColor clDefault = 0x20000000;

/// The RGB value of Color: a negative colour (a system colour) becomes the theme's colour for
/// the index in its low byte, black for an index without an entry; any other value is returned
/// unchanged.
TColor ColorToRGB(TColor Color);
/// The identifier of a named colour ("clYellow"), otherwise "$" and eight upper-case hex digits
/// ("$00123456").
std::string ColorToString(TColor Color);
/// The colour that Text names as ColorToString writes it: an identifier of a named colour
/// ("clYellow", letter case as written there) or "$" and one to eight hex digits. Returns
/// false, leaving Color unchanged, for any other text.
bool StringToColor(const std::string& Text, TColor& Color);
/// The number of entries of the system colour table (indices 0 to the count - 1), for hosts
/// that mirror it in their palette.
int SystemColorCount();

/// How a pen draws.
enum TPenStyle : uint8_t {
    psSolid,  ///< Lines and outlines in the pen's colour.
    psClear   ///< No lines and no outlines.
};
/// How a pen's colour combines with the pixels beneath.
enum TPenMode : uint8_t {
    pmCopy  ///< The pen's colour replaces the pixel.
};
/// How a brush fills.
enum TBrushStyle : uint8_t {
    bsSolid,  ///< Fills in the brush's colour.
    bsClear   ///< Fills nothing.
};
/// A style a font can have.
enum TFontStyle : uint8_t {
    fsBold,       ///< Bold letters.
    fsItalic,     ///< Slanted letters.
    fsUnderline,  ///< A line under the text.
    fsStrikeOut   ///< A line through the text.
};
/// The styles of a font; empty is the regular face.
using TFontStyles = TSet<TFontStyle>;

/// How Draw combines a bitmap with what lies beneath it.
enum TCopyMode : int32_t {
    cmSrcCopy = 0x00CC0020,  ///< The bitmap's pixels replace those beneath.
    cmSrcAnd = 0x008800C6    ///< Each pixel beneath is ANDed with the bitmap's pixel.
};

/// Draws lines and outlines.
class TPen : public TPersistent {
public:
    /// The colour of lines and outlines; any value is accepted, black by default.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    ///@}
    /// Whether the pen draws (psSolid, the default) or not (psClear).
    ///@{
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value) { FStyle = Value; }
    ///@}
    /// How the pen's colour combines with the pixels beneath; pmCopy is the only mode.
    ///@{
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value) { FMode = Value; }
    ///@}
    /// The width in pixels, 1 or more: smaller values become 1. Lines are drawn one pixel wide
    /// whatever the width.
    ///@{
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value < 1 ? 1 : Value; }
    ///@}
    /// Copies another pen's colour, style, mode and width.
    /// @throws qtz::EConvertError when Source is null or not a pen.
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    int FWidth = 1;
};

/// Fills areas.
class TBrush : public TPersistent {
public:
    /// The fill colour; any value is accepted, white by default. Setting it makes a clear
    /// brush solid again.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) {
        FColor = Value;
        FStyle = bsSolid;
    }
    ///@}
    /// Whether the brush fills (bsSolid, the default) or not (bsClear).
    ///@{
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { FStyle = Value; }
    ///@}
    /// Copies another brush's colour and style.
    /// @throws qtz::EConvertError when Source is null or not a brush.
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

/// The bytes the process's cache of rendered glyphs may take, 4 MiB at first. Beyond it the
/// least recently used glyph images are dropped, to be rendered again when next drawn;
/// measuring text needs none. Any value is accepted: with 0 only the glyph drawn last stays.
///@{
size_t GlyphCacheBudget();
void SetGlyphCacheBudget(size_t Bytes);
///@}

/// A font by family name, height, colour and styles.
class TFont : public TPersistent {
public:
    /// The family name; any text is accepted, and a family that is not installed draws with
    /// the system's sans font.
    ///@{
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    ///@}
    /// The height in pixels: below 0 the character height, above 0 the cell height, 0 the
    /// default of 11 pixels. Any value is accepted; text is drawn between 1 and 2048 pixels
    /// high.
    ///@{
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    ///@}
    /// The character height in points at PixelsPerInch, rounded to the nearest integer (halves
    /// away from zero); setting it sets Height to minus the pixels, saturated to 32 bits, so a
    /// negative size gives a cell height.
    ///@{
    int Size() const;
    void SetSize(int Value);
    ///@}
    /// The colour of the text; any value is accepted, clWindowText by default.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    ///@}
    /// The styles; any set is accepted, empty by default.
    ///@{
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value) { FStyle = Value; }
    ///@}
    /// Copies another font's name, height, colour and styles.
    /// @throws qtz::EConvertError when Source is null or not a font.
    void Assign(TPersistent* Source) override;

    /// The resolution at which Size converts points to pixels.
    static constexpr int PixelsPerInch = 96;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
};

class TBitmap;

/// The surface a canvas draws on. Coordinates are the device's own; every operation is
/// clipped to Clip, which lies inside Bounds. Colours are resolved RGB values (0x00BBGGRR).
/// Dispatch is per operation, so a vector device can record the same calls.
class TDrawDevice {
public:
    virtual ~TDrawDevice() = default;
    /// The device's pixels: (0, 0) to its width and height.
    virtual TRect Bounds() const = 0;
    /// A line one pixel wide from From, included, to To, excluded.
    virtual void DrawLine(TPoint From, TPoint To, TColor Color, const TRect& Clip) = 0;
    /// Fills the columns Rect.Left to Rect.Right - 1 and the rows Rect.Top to Rect.Bottom - 1.
    virtual void FillRect(const TRect& Rect, TColor Color, const TRect& Clip) = 0;
    /// Fills the pixels whose centres lie inside the polygon by the alternate rule; a centre on
    /// an edge belongs to the polygon on its top and left sides.
    virtual void FillPolygon(std::span<const TPoint> Points, TColor Color, const TRect& Clip) = 0;
    /// Sets one pixel, if it lies inside Clip.
    virtual void SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) = 0;
    /// The colour of one pixel, -1 outside Bounds.
    virtual TColor GetPixel(int32_t X, int32_t Y) const = 0;
    /// Text in Font with the top-left of its cell at (X, Y), without a background.
    virtual void DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font,
                          TColor Color, const TRect& Clip) = 0;
    /// Source with its top-left pixel at (X, Y), combined with the pixels beneath by Mode.
    virtual void DrawBitmap(int32_t X, int32_t Y, const TBitmap& Source, TCopyMode Mode,
                            const TRect& Clip) = 0;
};

/// Draws with pen, brush and font onto a device. An origin and a clip rectangle let a
/// windowless control draw on its parent's surface. Coordinates may lie anywhere in the 32-bit
/// plane: what falls outside the clip is not drawn, and nothing overflows.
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
    /// The colour of a pixel, and its replacement. Pixels gives the resolved RGB value, or -1
    /// outside the clip or without a device; SetPixels resolves Color and draws nothing outside
    /// the clip.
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

/// A 32-bit pixel buffer (0xFFRRGGBB per pixel, rows top to bottom) with its canvas. A new
/// bitmap is 0 x 0 pixels.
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
    /// The most pixels a bitmap holds (2^28).
    static constexpr size_t MaxPixelCount = size_t{1} << 28;
    /// The canvas that draws on the bitmap, owned by it.
    TCanvas* Canvas() const { return FCanvas.get(); }
    /// The raster device behind the canvas, for other canvases that draw on this bitmap.
    TDrawDevice* Device() const { return FDevice.get(); }

    /// The pixels of Row, Width() of them. Row must lie in 0 to Height() - 1; it is not checked.
    ///@{
    uint32_t* ScanLine(int Row) { return FPixels.data() + static_cast<size_t>(Row) * FWidth; }
    const uint32_t* ScanLine(int Row) const {
        return FPixels.data() + static_cast<size_t>(Row) * FWidth;
    }
    ///@}

    /// Writes the bitmap to FileName as an RGB image of the format its extension names (see
    /// ImageFormatOf): PNG for `.png`, JPEG at JpegQuality (clamped to 1..100) for `.jpg` and
    /// `.jpeg`. The image is written to a new file beside FileName that then replaces it, so a
    /// file of that name is either left as it was or holds the whole image.
    /// @throws qtz::EInvalidGraphicOperation when the bitmap has no pixels.
    /// @throws qtz::EWriteError for an unknown extension, or when the file cannot be written;
    /// no file is left behind.
    void SaveToFile(const std::string& FileName, int JpegQuality = DefaultJpegQuality) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
    std::unique_ptr<TDrawDevice> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
};

/// The bitmap pixel (0xFFRRGGBB) of a resolved colour (0x00BBGGRR); the high byte is ignored.
constexpr uint32_t ColorToPixel(TColor RGB) {
    uint32_t C = static_cast<uint32_t>(RGB);
    return 0xFF000000u | ((C & 0xFFu) << 16) | (C & 0xFF00u) | ((C >> 16) & 0xFFu);
}
/// The colour (0x00BBGGRR) of a bitmap pixel (0xFFRRGGBB); the alpha byte is dropped.
constexpr TColor PixelToColor(uint32_t Pixel) {
    return static_cast<TColor>(((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) |
                               ((Pixel >> 16) & 0xFFu));
}

}  // namespace qtz
