/*
 * Draws and sizes the rows of the open list through the model. Both methods check FPeer first,
 * because the list may outlast the control and FCombo would then dangle.
 */
#include "QtItemDelegate.h"

#include <QStyle>
#include <QStyleOptionViewItem>

#include "QtComboBoxPeer.h"
#include "QtPeerParts.h"

namespace qtz {

TQtItemDelegate::TQtItemDelegate(TQtComboBoxPeer* Peer, TCustomComboBox* Combo, QObject* Parent)
    : QAbstractItemDelegate(Parent), FPeer(Peer), FCombo(Combo) {}

void TQtItemDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                            const QModelIndex& Index) const {
    if (!FPeer) return;
    TOwnerDrawState State;
    // The highlighted row counts as focused as well, since the list has one cursor.
    if (Option.state & QStyle::State_Selected) State.Include(odSelected).Include(odFocused);
    if (!(Option.state & QStyle::State_Enabled)) State.Include(odDisabled);
    DrawEntry(*Painter, FCombo, FItem, Index.row(), Option.rect, State);
}

QSize TQtItemDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const {
    // The width is the view's own; without a peer the rows collapse to height 0.
    return QSize(Option.rect.width(), FPeer ? FCombo->ItemHeight() : 0);
}

}  // namespace qtz
