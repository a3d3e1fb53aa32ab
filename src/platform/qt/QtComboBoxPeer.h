// The peer of a combo box.
#pragma once

#include "QtPeer.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

// Mirrors a combo box with Qt's, whose entries the control draws; a choice, the list opening
// and the list closing go to the model.
class TQtComboBoxPeer : public TQtPeer {
public:
    TQtComboBoxPeer(TQtPeerHost* Host, TCustomComboBox* Control, QWidget* Parent);

    void SurfaceChanged(const TRect&) override;
    // The list is about to open, or has closed.
    void Opening();
    void Closed();

protected:
    void Sync() override;

private:
    TCustomComboBox* FCombo;
};

}  // namespace qtz
