// The peer of a radio group.
#pragma once

#include <vector>

#include "QtPeer.h"
#include "qtz/platform/ExtCtrls.h"

class QRadioButton;

namespace qtz {

// Mirrors a radio group with a group box of radio buttons, one per item; a click on a button
// asks the model to check its item.
class TQtRadioGroupPeer : public TQtPeer {
public:
    TQtRadioGroupPeer(TQtPeerHost* Host, TRadioGroup* Control, QWidget* Parent);

    std::vector<QWidget*> FocusWidgets() const override;
    // The buttons take the focus, the frame around them does not; the group is one tab stop,
    // at the button the focus enters by.
    void SyncFocus() override;
    void FocusSet() override;

protected:
    // The buttons' keys and focus are the group's.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void Sync() override;

private:
    // The checked button, or the first while none is.
    QRadioButton* EntryButton() const;
    void Rebuild();
    // The classic arrangement: columns of equal width below the caption, rows sharing the
    // height that is left.
    void Arrange();

    TRadioGroup* FGroup;
    std::vector<QRadioButton*> FButtons;
};

}  // namespace qtz
