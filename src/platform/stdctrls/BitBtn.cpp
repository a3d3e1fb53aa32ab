/*
 * A button control that passes its picture to a glyph holder and turns Return into a click.
 */
#include "qtz/platform/Buttons.h"

namespace qtz {

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetControlStyle(ControlStyle().Include(csClickEvents));
}

void TBitBtn::SetGlyph(const TBitmap* Value) {
    FGlyph.Assign(Value);
    StateChanged({pcContent});
}

void TBitBtn::KeyDown(uint16_t& Key, TShiftState Shift) {
    const TLiveness Self(*this);
    TWinControl::KeyDown(Key, Shift);
    // The inherited handler may destroy the button, so liveness is tested before anything else
    // here runs.
    if (!Self.Alive() || Key != VK_RETURN) return;
    Key = 0;
    Click();
}

}  // namespace qtz
