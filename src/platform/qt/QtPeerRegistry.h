// Which peer mirrors a control of which class.
#pragma once

#include <QWidget>
#include <functional>
#include <typeinfo>

#include "QtPeer.h"
#include "qtz/platform/Controls.h"

namespace qtz {

// Makes the peer of a control, with its widget inside ParentWidget (nullptr: a window).
using TQtPeerFactory =
    std::function<TQtPeer*(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget)>;

// Makes the peers of the controls of class Class and of the classes derived from it that have
// no factory of their own; replaces the factory Class had.
void RegisterQtPeer(const std::type_info& Class, TQtPeerFactory Factory);

// Creates the peer that fits Control: made by the factory of its class, or of the nearest
// class it derives from that has one; nullptr when there is none (a windowless control drawn
// on its parent's surface).
TQtPeer* CreateQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget);

// Whether the peer CreateQtPeer makes for Control is a native Qt widget of its kind (a combo
// box, a scroll bar, ...) rather than one that presents the control's surface.
bool ShowsNativeQtWidget(const TControl& Control);

}  // namespace qtz
