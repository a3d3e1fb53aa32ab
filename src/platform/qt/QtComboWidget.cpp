/*
 * Paints the closed combo box and sizes its list from the model. The style draws frame and arrow,
 * then DrawEntry fills the field between them. Opening and closing pass to the peer, which may
 * vanish while the model reacts, so FPeer is tested around those calls.
 */
#include "QtComboWidget.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "QtComboBoxPeer.h"
#include "QtListPopupStyle.h"
#include "QtPeerParts.h"
#include "QtReported.h"

namespace qtz {

TQtComboWidget::TQtComboWidget(TCustomComboBox* Combo, QWidget* Parent)
    : QComboBox(Parent), FCombo(Combo) {
    auto* Style = new TListPopupStyle;
    // setStyle takes no ownership; as a child, the style goes with the widget.
    Style->setParent(this);
    setStyle(Style);
}

void TQtComboWidget::SetPeer(TQtComboBoxPeer* Peer) {
    FPeer = Peer;
}

void TQtComboWidget::paintEvent(QPaintEvent*) {
    if (!FPeer) return;
    QStylePainter Painter(this);
    QStyleOptionComboBox Option;
    initStyleOption(&Option);
    Option.currentText.clear();
    Option.currentIcon = QIcon();
    Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
    if (FCombo->ItemIndex() < 0) return;
    const TRect Edit = FCombo->EditRect();
    const QRect Arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxArrow, this);
    // QRect's corners are inclusive while the model's right and bottom are exclusive, hence each -
    // 1. An edit rectangle of 3, 3, 117, 21 with the arrow at 100 gives columns 3 to 99 and rows 3
    // to 20.
    const QRect Field(QPoint(Edit.Left, Edit.Top),
                      QPoint(std::min(Edit.Right, Arrow.left()) - 1, Edit.Bottom - 1));
    if (Field.isEmpty()) return;
    // The closed box shows its entry selected only while it has the focus.
    TOwnerDrawState State;
    if (hasFocus()) State.Include(odSelected).Include(odFocused);
    if (!isEnabled()) State.Include(odDisabled);
    DrawEntry(Painter, FCombo, FItem, FCombo->ItemIndex(), Field, State);
}

void TQtComboWidget::showPopup() {
    // DropDown runs before the list shows, and may change it.
    if (FPeer) FPeer->Opening();
    // The model's reaction to Opening may have destroyed the control and its peer; FCombo must not
    // be touched then.
    if (!FPeer) return;
    // The list may be wider than the box, so that every entry shows whole.
    int Widest = 0;
    RunReported([&] {
        for (int I = 0; I < FCombo->Items()->Count(); ++I)
            Widest = std::max(Widest, FCombo->ItemWidth(I));
    });
    QAbstractItemView* List = view();
    // Room for the frame on both sides and a scroll bar: an entry of 180 with a frame of 1 and a
    // bar of 16 needs 198.
    List->setMinimumWidth(Widest + 2 * List->frameWidth() +
                          List->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void TQtComboWidget::hidePopup() {
    QComboBox::hidePopup();
    // Told last, so that the model reacts with the list already hidden.
    if (FPeer) FPeer->Closed();
}

}  // namespace qtz
