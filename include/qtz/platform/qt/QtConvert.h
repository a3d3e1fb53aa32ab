/// @file
/// Conversions between the component model's values and Qt's.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <Qt>

#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"

namespace qtz {

/// A colour as it shows, system colours resolved, and a Qt colour as a TColor.
///@{
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);
///@}

/// The face, character height and style the drawing layer resolves the font to.
QFont ToQFont(const TFont& Font);

/// The Qt cursor of a control's cursor.
QCursor ToQCursor(TCursor Cursor);

/// Qt's palette made from the platform's system colours.
QPalette SystemPalette();

/// The bitmap's pixels as an image, without copying: valid while the bitmap keeps its size.
QImage BitmapImage(const TBitmap& Bitmap);
/// A button picture: a copy of Glyph with its pixels of Transparent made see-through.
QPixmap GlyphPixmap(const TBitmap& Glyph, TColor Transparent);

/// The shift state and the mouse message's key flags of a mouse event's buttons and keys.
///@{
TShiftState ShiftStateOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);
uint32_t MouseKeysOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);
///@}
/// The key flags of a key or wheel message: those of a mouse message and MK_ALT.
uint32_t KeyFlagsOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);
/// The virtual key code of a Qt key, or 0 for one that has none.
uint16_t VirtualKeyOf(int Key);

}  // namespace qtz
