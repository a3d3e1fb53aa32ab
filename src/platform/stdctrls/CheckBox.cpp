/*
 * Holds a check box's state and alignment. Toggle picks the next state and leaves the rest to
 * SetState, which stores it, reports it and then clicks.
 */
#include "qtz/platform/StdCtrls.h"

namespace qtz {

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (Value == FState) return;
    FState = Value;
    StateChanged({pcContent});
    // Setting the state from code clicks too, except during loading.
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
            // With FAllowGrayed the cycle is unchecked, checked, grayed, unchecked.
            SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbUnchecked);
            break;
    }
}

}  // namespace qtz
