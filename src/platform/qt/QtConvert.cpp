/*
 * Translates between the model's values and Qt's: colours, fonts, cursors, bitmaps, and mouse and
 * key state. The functions keep no state of their own. ToQColor serves the palette and the glyphs,
 * and MouseKeysOf is the base of both ShiftStateOf and KeyFlagsOf, which add Alt in their own
 * form.
 */
#include "qtz/platform/qt/QtConvert.h"

#include "qtz/platform/FontEngine.h"

namespace qtz {

QColor ToQColor(TColor Color) {
    // ColorToRGB comes first because a TColor may name a system colour. The result holds red in
    // its low byte: 0xFF8000 becomes red 0, green 128, blue 255.
    const uint32_t RGB = static_cast<uint32_t>(ColorToRGB(Color));
    return QColor(RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF);
}

// Packs red lowest, so red 0, green 128, blue 255 gives 0xFF8000. Alpha is dropped.
TColor FromQColor(const QColor& Color) {
    return static_cast<TColor>(Color.red() | (Color.green() << 8) | (Color.blue() << 16));
}

QFont ToQFont(const TFont& Font) {
    // The face and size the drawing layer resolved, so that Qt draws what the model measures.
    TFontEngine::TSizedFace& Face = TFontEngine::Instance().SizedFace(Font.Request());
    QFont Result;
    Result.setFamily(QString::fromStdString(TFontEngine::FamilyName(Face)));
    // Pixels rather than points, whose size on screen would depend on the resolution.
    Result.setPixelSize(TFontEngine::PixelSize(Face));
    const TFontStyles Style = Font.Style();
    Result.setBold(Style.Contains(fsBold));
    Result.setItalic(Style.Contains(fsItalic));
    Result.setUnderline(Style.Contains(fsUnderline));
    Result.setStrikeOut(Style.Contains(fsStrikeOut));
    return Result;
}

QCursor ToQCursor(TCursor Cursor) {
    switch (Cursor) {
        case crHandPoint:
            return QCursor(Qt::PointingHandCursor);
        case crCross:
            return QCursor(Qt::CrossCursor);
        case crIBeam:
            return QCursor(Qt::IBeamCursor);
        // Any other cursor, crDefault included, becomes the arrow; TQtPeer::SyncCommon unsets the
        // cursor for crDefault before it would get here.
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

QPalette SystemPalette() {
    QPalette P;
    auto Set = [&P](QPalette::ColorRole Role, TColor Color) {
        // Sets the active, inactive and disabled groups alike.
        P.setColor(QPalette::All, Role, ToQColor(Color));
    };
    Set(QPalette::Window, clBtnFace);
    Set(QPalette::WindowText, clWindowText);
    Set(QPalette::Base, clWindow);
    Set(QPalette::AlternateBase, clBtnFace);
    Set(QPalette::Text, clWindowText);
    Set(QPalette::Button, clBtnFace);
    Set(QPalette::ButtonText, clBtnText);
    Set(QPalette::Light, clBtnHighlight);
    Set(QPalette::Midlight, cl3DLight);
    Set(QPalette::Mid, clBtnShadow);
    Set(QPalette::Dark, clBtnShadow);
    Set(QPalette::Shadow, cl3DDkShadow);
    Set(QPalette::Highlight, clHighlight);
    Set(QPalette::HighlightedText, clHighlightText);
    Set(QPalette::ToolTipBase, clInfoBk);
    Set(QPalette::ToolTipText, clInfoText);
    // Must follow the calls above, which would otherwise overwrite the disabled grey with the
    // normal text colours.
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        P.setColor(QPalette::Disabled, Role, ToQColor(clGrayText));
    return P;
}

// The image borrows the bitmap's pixels without copying, so it is valid only while the bitmap
// lives and keeps its buffer. Rows are read downwards from ScanLine(0), each Width * 4 bytes with
// no padding.
QImage BitmapImage(const TBitmap& Bitmap) {
    // An empty bitmap has no row 0 to point at.
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0) return QImage();
    return QImage(reinterpret_cast<const uchar*>(Bitmap.ScanLine(0)), Bitmap.Width(),
                  Bitmap.Height(), Bitmap.Width() * 4, QImage::Format_RGB32);
}

QPixmap GlyphPixmap(const TBitmap& Glyph, TColor Transparent) {
    // The conversion yields pixels of the image's own, so the loop leaves the glyph itself
    // unchanged, and adds an alpha channel, opaque throughout.
    QImage Image = BitmapImage(Glyph).convertToFormat(QImage::Format_ARGB32);
    // rgb() has alpha 255, as the converted pixels do, so whole values compare. A transparent
    // colour of 0xFF00FF looks for 0xFFFF00FF; a pixel even one shade off stays opaque.
    const QRgb Clear = ToQColor(Transparent).rgb();
    for (int Y = 0; Y < Image.height(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < Image.width(); ++X)
            if (Line[X] == Clear) Line[X] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(Image);
}

TShiftState ShiftStateOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers) {
    TShiftState Shift = KeysToShiftState(MouseKeysOf(Buttons, Modifiers));
    // The mouse keys carry no Alt, so it is added here.
    if (Modifiers & Qt::AltModifier) Shift.Include(ssAlt);
    return Shift;
}

// Left button with Shift gives MK_LBUTTON | MK_SHIFT. Alt and further buttons leave no trace in
// the result.
uint32_t MouseKeysOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers) {
    uint32_t Keys = 0;
    if (Buttons & Qt::LeftButton) Keys |= MK_LBUTTON;
    if (Buttons & Qt::RightButton) Keys |= MK_RBUTTON;
    if (Buttons & Qt::MiddleButton) Keys |= MK_MIDDLE;
    if (Modifiers & Qt::ShiftModifier) Keys |= MK_SHIFT;
    if (Modifiers & Qt::ControlModifier) Keys |= MK_CONTROL;
    return Keys;
}

uint32_t KeyFlagsOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers) {
    return MouseKeysOf(Buttons, Modifiers) | (Modifiers & Qt::AltModifier ? MK_ALT : 0);
}

// Returns 0 for a key without a code here; TQtPeer::DispatchKey then sends no key-down or key-up,
// only the characters of the key's text.
uint16_t VirtualKeyOf(int Key) {
    // Letters and digits are their own codes, as upper-case characters.
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return static_cast<uint16_t>(Key);
    // Relies on both sides numbering the function keys in sequence: F5 is VK_F1 + 4.
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (Key - Qt::Key_F1));
    switch (Key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own. Both map to VK_TAB, which DispatchKey leaves
        // to Qt for moving the focus.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        // Key_Enter is the numeric keypad's.
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        // Qt names the character typed, so plus and minus on the keypad get these codes too.
        case Qt::Key_Plus:
            return VK_OEM_PLUS;
        case Qt::Key_Minus:
            return VK_OEM_MINUS;
        default:
            return 0;
    }
}

}  // namespace qtz
