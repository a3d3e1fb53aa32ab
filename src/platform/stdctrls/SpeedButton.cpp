/*
 * Stores a speed button's glyph and flat look and reports a content change, in SetFlat just when
 * the value differs.
 */
#include "qtz/platform/Buttons.h"

namespace qtz {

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

}  // namespace qtz
