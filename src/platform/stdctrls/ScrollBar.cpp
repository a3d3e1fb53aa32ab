/*
 * Keeps a scroll bar's range, page size and position consistent and reports moves. SetParams and
 * SetPageSize store their values as given and pass the old position to Settle, which validates
 * them and calls Change if the position ended up elsewhere. KeyDown turns a key into a target
 * within the range and hands it to SetPosition.
 */
#include "qtz/platform/StdCtrls.h"

#include <algorithm>
#include <cstdint>

namespace qtz {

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
    const int OldPosition = FPosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    Settle(OldPosition);
}

void TScrollBar::SetPageSize(int Value) {
    Value = std::max(Value, 0);
    if (Value == FPageSize) return;
    const int OldPosition = FPosition;
    FPageSize = Value;
    Settle(OldPosition);
}

void TScrollBar::SetSmallChange(int Value) {
    FSmallChange = std::max(Value, 1);
    StateChanged({pcContent});
}

void TScrollBar::SetLargeChange(int Value) {
    FLargeChange = std::max(Value, 1);
    StateChanged({pcContent});
}

void TScrollBar::Validate() {
    // The order matters: the page is limited by the settled range, and the position by both. Min
    // 0, Max 50 and a page of 200 give a page of 51, which leaves 0 as the sole position. Raising
    // FMax first also keeps the clamp's bounds in order.
    FMax = std::max(FMax, FMin);
    FPageSize = SaturateToInt32(std::min<int64_t>(FPageSize, int64_t{FMax} - FMin + 1));
    FPosition = std::clamp(FPosition, FMin, MaxPosition());
}

void TScrollBar::Settle(int OldPosition) {
    // While loading the settings are stored as given; Loaded settles them.
    if (ComponentState().Contains(csLoading)) return;
    Validate();
    StateChanged({pcContent});
    // Called last, with the new state already stored and reported, as the handler may read it.
    if (FPosition != OldPosition) Change();
}

void TScrollBar::Loaded() {
    TWinControl::Loaded();
    // Settled silently: the stored settings describe the starting state, not a change.
    Validate();
    StateChanged({pcContent});
}

void TScrollBar::KeyDown(uint16_t& Key, TShiftState Shift) {
    const TLiveness Self(*this);
    TWinControl::KeyDown(Key, Shift);
    if (!Self.Alive()) return;
    // A page size takes precedence over the large change.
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
    Key = 0;
    SetPosition(SaturateToInt32(std::clamp<int64_t>(Target, FMin, MaxPosition())));
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

}  // namespace qtz
