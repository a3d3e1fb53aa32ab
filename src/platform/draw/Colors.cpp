/*
 * Resolves system colours to RGB and converts colours to and from text. A negative colour value
 * stands for a system colour and selects an entry of a fixed theme table by its low byte; other
 * values are already RGB. Text is either a name from one shared table or "$" with hexadecimal
 * digits, so whatever ColorToString writes, StringToColor can read back.
 */
#include "qtz/platform/Colors.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace qtz {

namespace {

// Red sits in the lowest byte and blue in the third: RGB(0, 120, 215) is $D77800.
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

// Both conversions search from the top, so if two entries had the same value, ColorToString would
// give the name of the earlier one.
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

}  // namespace

// Only the low byte of a negative value counts: $FF00000F selects entry 15, the button face. An
// index past the table, 31 or more, gives black.
TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    // The unsigned cast lets the mask work on the plain bit pattern of a negative value.
    const size_t Index = static_cast<uint32_t>(Color) & 0xFFu;
    return Index < SystemColors.size() ? SystemColors[Index] : clBlack;
}

std::string ColorToString(TColor Color) {
    for (const TColorName& Entry : ColorNames)
        if (Entry.Color == Color) return Entry.Name;
    char Text[16];
    // Eight digits keep the top byte, so unnamed system values survive too: $123456 is written as
    // "$00123456". With the sign and the terminator this takes 10 of the 16 bytes.
    std::snprintf(Text, sizeof Text, "$%08X", static_cast<unsigned>(Color));
    return Text;
}

// Names must match exactly, including case. Color is left untouched when the result is false.
bool StringToColor(const std::string& Text, TColor& Color) {
    for (const TColorName& Entry : ColorNames)
        if (Text == Entry.Name) {
            Color = Entry.Color;
            return true;
        }
    // Nine characters are the "$" and eight digits, the most that fit in 32 bits; a lone "$" is
    // too short.
    if (Text.size() < 2 || Text.size() > 9 || Text[0] != '$') return false;
    uint32_t Value = 0;
    const auto [End, Error] =
        std::from_chars(Text.data() + 1, Text.data() + Text.size(), Value, 16);
    // Comparing End with the end of the text rejects trailing characters: in "$12G" the parser
    // stops at the G.
    if (Error != std::errc{} || End != Text.data() + Text.size()) return false;
    // Values from $80000000 up become negative, which is how a system colour written as digits
    // becomes one again.
    Color = static_cast<TColor>(Value);
    return true;
}

// Valid indices run from 0 to one less than this.
int SystemColorCount() {
    return static_cast<int>(SystemColors.size());
}

}  // namespace qtz
