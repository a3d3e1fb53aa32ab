/*
 * Keeps a Qt scroll bar and the model's in step: valueChanged sets the model's position, and Sync
 * copies range, steps and position back with signals blocked, so mirroring is not taken for input.
 */
#include "QtScrollBarPeer.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "QtScrollBarWidget.h"

namespace qtz {

TQtScrollBarPeer::TQtScrollBarPeer(TQtPeerHost* Host, TScrollBar* Control, QWidget* Parent)
    : TQtPeer(Host, Control, new TQtScrollBarWidget(Parent)), FBar(Control) {
    auto* Bar = static_cast<QScrollBar*>(Widget());
    Bar->setAttribute(Qt::WA_NoMousePropagation);
    QObject::connect(Bar, &QScrollBar::valueChanged, this, [this](int Value) {
        if (!Syncing()) Dispatch([&] { FBar->SetPosition(Value); });
    });
}

void TQtScrollBarPeer::Sync() {
    auto* Bar = static_cast<QScrollBar*>(Widget());
    const QSignalBlocker Blocker(Bar);
    Bar->setOrientation(FBar->Kind() == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    Bar->setRange(FBar->Min(), FBar->MaxPosition());
    Bar->setSingleStep(FBar->SmallChange());
    Bar->setPageStep(FBar->PageSize() > 0 ? FBar->PageSize() : FBar->LargeChange());
    // Set after the range, since Qt clamps the value: 50 under an old maximum of 10 would become
    // 10.
    Bar->setValue(FBar->Position());
}

}  // namespace qtz
