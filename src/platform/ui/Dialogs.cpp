#include "qtz/platform/Dialogs.h"

#include <mutex>
#include <utility>

namespace qtz {

namespace {

// One for the process; dialogs on any thread read it while a host may replace it.
struct TInstalledExecutor {
    std::mutex Lock;
    TColorDialogExecutor Executor;
};

TInstalledExecutor& InstalledColorDialogExecutor() {
    static TInstalledExecutor Installed;
    return Installed;
}

TColorDialogExecutor CurrentColorDialogExecutor() {
    TInstalledExecutor& Installed = InstalledColorDialogExecutor();
    const std::lock_guard Guard(Installed.Lock);
    return Installed.Executor;
}

}  // namespace

TColorDialogExecutor SetColorDialogExecutor(TColorDialogExecutor Executor) {
    TInstalledExecutor& Installed = InstalledColorDialogExecutor();
    const std::lock_guard Guard(Installed.Lock);
    return std::exchange(Installed.Executor, std::move(Executor));
}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TColorDialog::Execute() {
    // A copy, so an executor that installs another one keeps running safely.
    const TColorDialogExecutor Executor = CurrentColorDialogExecutor();
    if (!Executor) return false;
    TColor Chosen = FColor;
    if (!Executor(this, Chosen)) return false;
    FColor = Chosen;
    return true;
}

}  // namespace qtz
