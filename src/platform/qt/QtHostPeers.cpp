// The peers the host makes for the platform's controls.
#include <QPushButton>
#include <QToolButton>

#include "QtButtonPeer.h"
#include "QtCheckBoxPeer.h"
#include "QtComboBoxPeer.h"
#include "QtPeerRegistry.h"
#include "QtRadioGroupPeer.h"
#include "QtScrollBarPeer.h"
#include "QtSurfacePeer.h"
#include "qtz/platform/Buttons.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

namespace {

template <class TPeer, class TModel>
TQtPeer* NewPeer(TQtPeerHost* Host, TModel* Control, QWidget* Parent) {
    return new TPeer(Host, Control, Parent);
}

}  // namespace

TQtPeerRegistry& TQtPeerRegistry::Host() {
    static TQtPeerRegistry Registry = [] {
        TQtPeerRegistry Peers;
        // A native widget for each kind Qt has one of; any other windowed control, a form
        // among them, presents its surface, and a windowless one has no peer.
        Peers.Register<TScrollBar>(NewPeer<TQtScrollBarPeer, TScrollBar>, pwNative);
        Peers.Register<TCheckBox>(NewPeer<TQtCheckBoxPeer, TCheckBox>, pwNative);
        Peers.Register<TRadioGroup>(NewPeer<TQtRadioGroupPeer, TRadioGroup>, pwNative);
        Peers.Register<TBitBtn>(NewPeer<TQtButtonPeer<TBitBtn, QPushButton>, TBitBtn>, pwNative);
        Peers.Register<TSpeedButton>(
            NewPeer<TQtButtonPeer<TSpeedButton, QToolButton>, TSpeedButton>, pwNative);
        Peers.Register<TCustomComboBox>(NewPeer<TQtComboBoxPeer, TCustomComboBox>, pwNative);
        Peers.Register<TWinControl>(TQtSurfacePeer::InForm, pwSurface);
        return Peers;
    }();
    return Registry;
}

}  // namespace qtz
