#include "qtz/platform/Dialogs.h"

#include <utility>

namespace qtz {

namespace {

TColorDialogExecutor& InstalledColorDialogExecutor() {
    static TColorDialogExecutor Executor;
    return Executor;
}

}  // namespace

TColorDialogExecutor SetColorDialogExecutor(TColorDialogExecutor Executor) {
    return std::exchange(InstalledColorDialogExecutor(), std::move(Executor));
}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TColorDialog::Execute() {
    // A copy, so an executor that installs another one keeps running safely.
    const TColorDialogExecutor Executor = InstalledColorDialogExecutor();
    if (!Executor) return false;
    TColor Chosen = FColor;
    if (!Executor(this, Chosen)) return false;
    FColor = Chosen;
    return true;
}

}  // namespace qtz
