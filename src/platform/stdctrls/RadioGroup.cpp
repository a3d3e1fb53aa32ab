/*
 * Keeps the items, the chosen index and the column count of a radio group. Arrow keys and code
 * both choose through SetItemIndex, which clicks when the index changes. While loading, an index
 * is stored unchecked, as the items may still be to come; Loaded then brings it into range without
 * a click.
 */
#include "qtz/platform/ExtCtrls.h"

#include <algorithm>

namespace qtz {

TRadioGroup::TRadioGroup(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStrings>()) {
    SetTabStop(true);
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TRadioGroup::~TRadioGroup() = default;

int TRadioGroup::ValidIndex(int Value) const {
    // With three items, 7 becomes 2 and -5 becomes -1. An empty list makes both bounds -1.
    return std::clamp(Value, -1, FItems->Count() - 1);
}

void TRadioGroup::SetItemIndex(int Value) {
    if (!ComponentState().Contains(csLoading)) Value = ValidIndex(Value);
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    if (ComponentState().Contains(csLoading)) return;
    StateChanged({pcContent});
    Click();
}

void TRadioGroup::SetColumns(int Value) {
    Value = std::clamp(Value, 1, 16);
    if (Value == FColumns) return;
    FColumns = Value;
    StateChanged({pcContent});
}

void TRadioGroup::Loaded() {
    TWinControl::Loaded();
    FItemIndex = ValidIndex(FItemIndex);
    StateChanged({pcContent});
}

void TRadioGroup::KeyDown(uint16_t& Key, TShiftState Shift) {
    const TLiveness Self(*this);
    TWinControl::KeyDown(Key, Shift);
    if (!Self.Alive() || FItems->Count() == 0) return;
    const int Count = FItems->Count();
    int Next;
    switch (Key) {
        case VK_RIGHT:
        case VK_DOWN:
            // Wraps from the last item to the first; with nothing chosen, -1 leads to 0. Going
            // back from -1 or 0 leads to the last item.
            Next = (FItemIndex + 1) % Count;
            break;
        case VK_LEFT:
        case VK_UP:
            Next = FItemIndex <= 0 ? Count - 1 : FItemIndex - 1;
            break;
        default:
            return;
    }
    // The arrow key counts as used even when a single item leaves the index unchanged.
    Key = 0;
    SetItemIndex(Next);
}

void TRadioGroup::ItemsChanged() {
    // An index past the shortened list checks nothing; the items, not the user, changed it.
    if (!ComponentState().Contains(csLoading) && FItemIndex >= FItems->Count()) FItemIndex = -1;
    StateChanged({pcContent});
}

}  // namespace qtz
