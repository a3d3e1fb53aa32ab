// The 47 named colours of the pack in their standard order (the colour selector's entries
// 1 to 47), written out independently of the code under test.
#pragma once

#include "qtz/platform/Colors.h"

// Gives tests a constant table to check colour values and names against, by position as well as by
// content. The plain colours hold blue, green and red from the third byte down, so 0x00000080 is a
// red of 128 with no green or blue. System colours are built from an index by qtz::SystemColor, so
// their values follow that function and not a literal.
struct TNamedColor {
    qtz::TColor Color;
    const char* Name;
};

inline constexpr TNamedColor NamedColors[47] = {
    {0x00000000, "clBlack"},
    {0x00000080, "clMaroon"},
    {0x00008000, "clGreen"},
    {0x00008080, "clOlive"},
    {0x00800000, "clNavy"},
    {0x00800080, "clPurple"},
    {0x00808000, "clTeal"},
    {0x00808080, "clGray"},
    {0x00C0C0C0, "clSilver"},
    {0x000000FF, "clRed"},
    {0x0000FF00, "clLime"},
    {0x0000FFFF, "clYellow"},
    {0x00FF0000, "clBlue"},
    {0x00FF00FF, "clFuchsia"},
    {0x00FFFF00, "clAqua"},
    {0x00FFFFFF, "clWhite"},
    {0x00C0DCC0, "clMoneyGreen"},
    {0x00F0CAA6, "clSkyBlue"},
    {0x00F0FBFF, "clCream"},
    {0x00A4A0A0, "clMedGray"},
    {qtz::SystemColor(0x0A), "clActiveBorder"},
    {qtz::SystemColor(0x02), "clActiveCaption"},
    {qtz::SystemColor(0x0C), "clAppWorkSpace"},
    {qtz::SystemColor(0x01), "clBackground"},
    {qtz::SystemColor(0x0F), "clBtnFace"},
    {qtz::SystemColor(0x14), "clBtnHighlight"},
    {qtz::SystemColor(0x10), "clBtnShadow"},
    {qtz::SystemColor(0x12), "clBtnText"},
    {qtz::SystemColor(0x09), "clCaptionText"},
    {0x20000000, "clDefault"},
    {qtz::SystemColor(0x11), "clGrayText"},
    {qtz::SystemColor(0x0D), "clHighlight"},
    {qtz::SystemColor(0x0E), "clHighlightText"},
    {qtz::SystemColor(0x0B), "clInactiveBorder"},
    {qtz::SystemColor(0x03), "clInactiveCaption"},
    {qtz::SystemColor(0x13), "clInactiveCaptionText"},
    {qtz::SystemColor(0x18), "clInfoBk"},
    {qtz::SystemColor(0x17), "clInfoText"},
    {qtz::SystemColor(0x04), "clMenu"},
    {qtz::SystemColor(0x07), "clMenuText"},
    {0x1FFFFFFF, "clNone"},
    {qtz::SystemColor(0x00), "clScrollBar"},
    {qtz::SystemColor(0x15), "cl3DDkShadow"},
    {qtz::SystemColor(0x16), "cl3DLight"},
    {qtz::SystemColor(0x05), "clWindow"},
    {qtz::SystemColor(0x06), "clWindowFrame"},
    {qtz::SystemColor(0x08), "clWindowText"},
};
