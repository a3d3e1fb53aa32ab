// The scroll bar, the check box and the label.
#include <algorithm>
#include <cstdint>

#include "qtz/platform/StdCtrls.h"

namespace qtz {

// --- TScrollBar -------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    StateChanged({pcContent});
}

int TScrollBar::MaxPosition() const {
    // Min..Max may span the whole 32-bit range, wider than an int holds.
    return SaturateToInt32(std::max<int64_t>(FMin, int64_t{FMax} - std::max(FPageSize - 1, 0)));
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (APosition == FPosition && AMin == FMin && AMax == FMax) return;
    // Taken before the new values go in, so that Settle can compare it with the position left
    // after clamping. A position asked for beyond the end thus causes no Change if the bar already
    // stood there.
    const int OldPosition = FPosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    Settle(OldPosition);
}

void TScrollBar::SetPageSize(int Value) {
    // A negative page counts as 0, for which KeyDown moves by FLargeChange instead.
    Value = std::max(Value, 0);
    if (Value == FPageSize) return;
    const int OldPosition = FPosition;
    FPageSize = Value;
    Settle(OldPosition);
}

void TScrollBar::SetSmallChange(int Value) {
    // At least 1, so that an arrow key moves towards its own end and does not stand still or turn
    // back.
    FSmallChange = std::max(Value, 1);
    StateChanged({pcContent});
}

void TScrollBar::SetLargeChange(int Value) {
    FLargeChange = std::max(Value, 1);
    StateChanged({pcContent});
}

void TScrollBar::Validate() {
    // Each line relies on the one before. With Min 10 and Max 5, Max becomes 10, the page shrinks
    // to at most 1 and the position can be nothing but 10.
    FMax = std::max(FMax, FMin);
    FPageSize = SaturateToInt32(std::min<int64_t>(FPageSize, int64_t{FMax} - FMin + 1));
    FPosition = std::clamp(FPosition, FMin, MaxPosition());
}

void TScrollBar::Settle(int OldPosition) {
    // While loading the settings are stored as given; Loaded settles them.
    if (ComponentState().Contains(csLoading)) return;
    Validate();
    StateChanged({pcContent});
    // A narrower range or a larger page can move the position too, and counts as a change like any
    // other.
    if (FPosition != OldPosition) Change();
}

void TScrollBar::Loaded() {
    // The inherited part runs before the stored values are settled.
    TWinControl::Loaded();
    // Settled silently: the stored settings describe the starting state, not a change.
    Validate();
    StateChanged({pcContent});
}

void TScrollBar::KeyDown(uint16_t& Key, TShiftState Shift) {
    // Handlers run by the inherited call may destroy the scroll bar, so no field is read until its
    // survival is known.
    const TLiveness Self(*this);
    TWinControl::KeyDown(Key, Shift);
    if (!Self.Alive()) return;
    const int64_t Page = FPageSize > 0 ? FPageSize : FLargeChange;
    // In 64 bits: a step from near either end of the 32-bit range must not wrap.
    int64_t Target;
    switch (Key) {
        case VK_LEFT:
        case VK_UP:
            Target = int64_t{FPosition} - FSmallChange;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            Target = int64_t{FPosition} + FSmallChange;
            break;
        case VK_PRIOR:
            Target = FPosition - Page;
            break;
        case VK_NEXT:
            Target = FPosition + Page;
            break;
        case VK_HOME:
            Target = FMin;
            break;
        case VK_END:
            Target = MaxPosition();
            break;
        default:
            return;
    }
    // Marks the key as used, even at an end of the range where the position stays. Other keys have
    // returned above with Key untouched.
    Key = 0;
    // With a last position of 90, paging down by 10 from 85 aims at 95 and stops at 90.
    SetPosition(SaturateToInt32(std::clamp<int64_t>(Target, FMin, MaxPosition())));
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

// --- TCheckBox --------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    // Setting the same state again neither reports nor clicks.
    if (Value == FState) return;
    FState = Value;
    StateChanged({pcContent});
    // The click follows the report, so a handler finds the new state in place. A state set during
    // loading does not count as a click.
    if (!ComponentState().Contains(csLoading)) Click();
}

void TCheckBox::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    StateChanged({pcContent});
}

void TCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked:
            SetState(cbChecked);
            break;
        case cbChecked:
            // Grayed is left out of the cycle unless FAllowGrayed is set, but a box already grayed
            // still moves on to unchecked.
            SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbUnchecked);
            break;
    }
}

// --- TLabel -----------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Invalidate();
}

void TLabel::Paint() {
    TCanvas* C = Canvas();
    if (!C) return;
    // The font has to be set before the caption is measured below, or the alignment would use the
    // wrong width.
    C->SetFont(Font());
    if (!FTransparent) {
        C->Brush()->SetColor(Color());
        C->FillRect(ClientRect());
    }
    C->Brush()->SetStyle(bsClear);
    const int64_t TextWidth = C->TextWidth(Caption());
    int64_t X = 0;
    if (FAlignment == taRightJustify) X = Width() - TextWidth;
    // Text of 50 in a width of 200 starts at 75. Text wider than the label gives a negative start
    // and runs past both edges.
    if (FAlignment == taCenter) X = (Width() - TextWidth) / 2;
    if (Enabled()) {
        C->TextOut(SaturateToInt32(X), 0, Caption());
        return;
    }
    // Greyed: an embossed highlight beneath the shadow-coloured text.
    C->Font()->SetColor(clBtnHighlight);
    // One pixel right and down, and drawn first, so that the shadow text covers all but a thin
    // edge of it.
    C->TextOut(SaturateToInt32(X + 1), 1, Caption());
    C->Font()->SetColor(clBtnShadow);
    C->TextOut(SaturateToInt32(X), 0, Caption());
}

}  // namespace qtz
