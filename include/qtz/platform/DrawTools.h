/// @file
/// The drawing tools a canvas holds: the pen for lines and outlines, the brush for fills and
/// the font for text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Colors.h"
#include "qtz/platform/FontEngine.h"

namespace qtz {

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
    /// What the font engine looks the font's face up by; it holds the name, so it is valid
    /// until the name changes.
    TFontRequest Request() const {
        return TFontRequest{FName, FHeight, FStyle.Contains(fsBold), FStyle.Contains(fsItalic)};
    }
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

}  // namespace qtz
