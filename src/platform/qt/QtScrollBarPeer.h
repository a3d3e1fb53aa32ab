// The peer of a scroll bar.
#pragma once

#include "QtPeer.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

// Mirrors a scroll bar with Qt's; a value the user sets becomes the model's position.
class TQtScrollBarPeer : public TQtPeer {
public:
    TQtScrollBarPeer(TQtPeerHost* Host, TScrollBar* Control, QWidget* Parent);

protected:
    void Sync() override;

private:
    TScrollBar* FBar;
};

}  // namespace qtz
