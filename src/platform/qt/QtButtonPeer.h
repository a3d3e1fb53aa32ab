// The peer of a button: a bitmap button with Qt's push button, a speed button with its tool
// button.
#pragma once

#include "QtPeer.h"
#include "qtz/platform/Buttons.h"

class QPushButton;
class QToolButton;

namespace qtz {

// Mirrors a button of class TModel with Qt's button TButton; a click runs the model's Click.
template <class TModel, class TButton>
class TQtButtonPeer : public TQtPeer {
public:
    TQtButtonPeer(TQtPeerHost* Host, TModel* Control, QWidget* Parent);

protected:
    void Sync() override;

private:
    TModel* FButton;
};

extern template class TQtButtonPeer<TBitBtn, QPushButton>;
extern template class TQtButtonPeer<TSpeedButton, QToolButton>;

}  // namespace qtz
