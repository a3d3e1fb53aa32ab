/*
 * Gives two button controls their glyph and turns the Enter key into a click. Both buttons hand a
 * bitmap to TButtonGlyph, which copies its pixels, and then report a content change through
 * StateChanged. The flat setter reports a change as well, but stays quiet when the value is the
 * same.
 */
#include "qtz/platform/Buttons.h"

#include <algorithm>

namespace qtz {

// --- TButtonGlyph -----------------------------------------------------------------------

TButtonGlyph::TButtonGlyph() : FBitmap(std::make_unique<TBitmap>()) {}

TButtonGlyph::~TButtonGlyph() = default;

void TButtonGlyph::Assign(const TBitmap* Value) {
    // A null or zero-sized source clears the glyph, so callers can pass null to remove it.
    if (!Value || Value->Width() == 0 || Value->Height() == 0) {
        FBitmap->SetSize(0, 0);
        return;
    }
    FBitmap->SetSize(Value->Width(), Value->Height());
    for (int Row = 0; Row < Value->Height(); ++Row)
        std::copy_n(Value->ScanLine(Row), Value->Width(), FBitmap->ScanLine(Row));
}

TColor TButtonGlyph::TransparentColor() const {
    if (Empty()) return clNone;
    // The bottom left pixel names the transparent colour: in a glyph 16 rows high, the first pixel
    // of row 15.
    return PixelToColor(FBitmap->ScanLine(FBitmap->Height() - 1)[0]);
}

// --- TSpeedButton -----------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle().Include(csClickEvents));
}

void TSpeedButton::SetGlyph(const TBitmap* Value) {
    FGlyph.Assign(Value);
    StateChanged({pcContent});
}

void TSpeedButton::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    StateChanged({pcContent});
}

// --- TBitBtn ----------------------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetControlStyle(ControlStyle().Include(csClickEvents));
}

void TBitBtn::SetGlyph(const TBitmap* Value) {
    FGlyph.Assign(Value);
    StateChanged({pcContent});
}

void TBitBtn::KeyDown(uint16_t& Key, TShiftState Shift) {
    // The inherited handler may destroy the button, so its survival is checked before going on.
    // Click comes last, and no member is touched after it.
    const TLiveness Self(*this);
    TWinControl::KeyDown(Key, Shift);
    if (!Self.Alive() || Key != VK_RETURN) return;
    Key = 0;
    Click();
}

}  // namespace qtz
