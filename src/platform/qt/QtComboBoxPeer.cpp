/*
 * Connects a combo box of the model with the widget and delegate that draw it. The widget reports
 * the list through Opening and Closed, and a choice arrives by the activated signal. Sync carries
 * entries and selection the other way.
 */
#include "QtComboBoxPeer.h"

#include <QSignalBlocker>

#include "QtComboWidget.h"
#include "QtItemDelegate.h"
#include "QtPeerParts.h"

namespace qtz {

TQtComboBoxPeer::TQtComboBoxPeer(TQtPeerHost* Host, TCustomComboBox* Control, QWidget* Parent)
    : TQtPeer(Host, Control, new TQtComboWidget(Control, Parent)), FCombo(Control) {
    auto* Box = static_cast<TQtComboWidget*>(Widget());
    Box->SetPeer(this);
    Box->setAttribute(Qt::WA_NoMousePropagation);
    Box->setItemDelegate(new TQtItemDelegate(this, Control, Box));
    // Qt emits activated for a user's choice only, so setCurrentIndex in Sync does not come back
    // as one.
    QObject::connect(Box, &QComboBox::activated, this,
                     [this](int Index) { Dispatch([&] { FCombo->SelectItem(Index); }); });
}

void TQtComboBoxPeer::SurfaceChanged(const TRect&) {
    if (Widget() && Widget()->isVisible()) Widget()->repaint();
}

void TQtComboBoxPeer::Opening() {
    Dispatch([&] { FCombo->OpenList(); });
}

void TQtComboBoxPeer::Closed() {
    // The widget reports every hidePopup, even when the model already counts the list as closed.
    if (FCombo->DroppedDown()) Dispatch([&] { FCombo->CloseList(); });
}

void TQtComboBoxPeer::Sync() {
    auto* Box = static_cast<QComboBox*>(Widget());
    const QSignalBlocker Blocker(Box);
    const TStrings* Items = FCombo->Items();
    // Refilled only when the entries differ, as clearing would disturb a list that is open.
    if (!ShowsItems(Items, Box->count(), [Box](int I) { return Box->itemText(I); })) {
        Box->clear();
        for (int I = 0; I < Items->Count(); ++I)
            Box->addItem(QString::fromStdString(Items->Strings(I)));
    }
    // Comes after the refill, since adding to an empty QComboBox may select its first entry; -1
    // selects none.
    Box->setCurrentIndex(FCombo->ItemIndex());
    Box->setMaxVisibleItems(FCombo->DropDownCount());
    Box->update();
}

}  // namespace qtz
