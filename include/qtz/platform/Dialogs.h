/// @file
/// The common dialogs. Headless they have nothing to show: a desktop host (or a test) installs
/// an executor that runs the real dialog.
#pragma once

#include <functional>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Graphics.h"

namespace qtz {

class TColorDialog;

/// Shows Dialog to the user, starting from Color. Returns whether the user confirmed; when
/// confirmed, Color holds the chosen colour.
using TColorDialogExecutor = std::function<bool(TColorDialog* Dialog, TColor& Color)>;

/// Installs the executor that every colour dialog of the process runs; returns the one it
/// replaces. An empty executor (the headless default) never confirms.
TColorDialogExecutor SetColorDialogExecutor(TColorDialogExecutor Executor);

/// Lets the user choose a colour.
class TColorDialog : public TComponent {
public:
    /// A colour dialog owned by AOwner (null for none), starting from clBlack.
    explicit TColorDialog(TComponent* AOwner);

    /// The colour the dialog starts from, and after a confirmed Execute the chosen one; any
    /// value is accepted.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    ///@}

    /// Runs the dialog through the installed executor and returns whether the user confirmed;
    /// Color changes only then. Whatever the executor throws passes to the caller.
    virtual bool Execute();

private:
    TColor FColor = clBlack;
};

}  // namespace qtz
