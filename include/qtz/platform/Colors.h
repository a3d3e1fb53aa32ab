/// @file
/// Colours: RGB values, the desktop theme's system colours, their names, and the conversion
/// to and from bitmap pixels.
#pragma once

#include <cstdint>
#include <string>

#include "qtz/platform/Types.h"

namespace qtz {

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
