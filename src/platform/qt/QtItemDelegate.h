// What draws the entries of a combo box peer's open list.
#pragma once

#include <QAbstractItemDelegate>
#include <QPointer>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

class TQtComboBoxPeer;

// Draws each entry of the open list through the control's DrawItem.
class TQtItemDelegate : public QAbstractItemDelegate {
public:
    TQtItemDelegate(TQtComboBoxPeer* Peer, TCustomComboBox* Combo, QObject* Parent);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override;

private:
    QPointer<TQtComboBoxPeer> FPeer;
    TCustomComboBox* FCombo;
    mutable TBitmap FItem;
};

}  // namespace qtz
