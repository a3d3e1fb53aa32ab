// The peer of a check box.
#pragma once

#include "QtPeer.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

// Mirrors a check box with Qt's; a click asks the model for the next state.
class TQtCheckBoxPeer : public TQtPeer {
public:
    TQtCheckBoxPeer(TQtPeerHost* Host, TCheckBox* Control, QWidget* Parent);

protected:
    void Sync() override;

private:
    TCheckBox* FBox;
};

}  // namespace qtz
