// The combo box widget of a combo box's peer.
#pragma once

#include <QComboBox>
#include <QPointer>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

class TQtComboBoxPeer;

// Without its peer (the control is gone, the widget not yet) it reaches nothing of the model.
class TQtComboWidget : public QComboBox {
public:
    TQtComboWidget(TCustomComboBox* Combo, QWidget* Parent);
    void SetPeer(TQtComboBoxPeer* Peer);

    void showPopup() override;
    void hidePopup() override;

protected:
    // The native frame and drop button, with the selected entry drawn by DrawItem where the
    // model places it, left of the drop button.
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<TQtComboBoxPeer> FPeer;
    TCustomComboBox* FCombo;
    TBitmap FItem;
};

}  // namespace qtz
