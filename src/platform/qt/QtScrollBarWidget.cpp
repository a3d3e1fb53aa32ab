/*
 * Paints Qt's scroll bar and, while it has the focus, a focus rectangle over the thumb, located
 * through the style.
 */
#include "QtScrollBarWidget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "QtPeerParts.h"

namespace qtz {

void TQtScrollBarWidget::paintEvent(QPaintEvent* Event) {
    QScrollBar::paintEvent(Event);
    if (!hasFocus()) return;
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    const QRect Thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &Option, QStyle::SC_ScrollBarSlider, this);
    QPainter Painter(this);
    // Inset by 2 pixels a side: a 40 by 16 thumb gets 36 by 12.
    DrawFocusRect(Painter, Thumb.adjusted(2, 2, -2, -2));
}

}  // namespace qtz
