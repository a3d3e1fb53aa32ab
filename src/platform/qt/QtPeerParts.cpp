/*
 * Paints one combo box entry by letting the control draw it into a bitmap, which is then copied to
 * the widget's painter, with the focus mark on top.
 */
#include "QtPeerParts.h"

#include <QPen>
#include <algorithm>

#include "QtReported.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

void DrawFocusRect(QPainter& Painter, const QRect& R) {
    Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    // A one-pixel pen reaches one pixel past the right and bottom, so a 10 by 10 R is passed as 9
    // by 9.
    Painter.drawRect(R.adjusted(0, 0, -1, -1));
}

void DrawEntry(QPainter& Painter, TCustomComboBox* Combo, TBitmap& Item, int Index, const QRect& R,
               TOwnerDrawState State) {
    // Drawn at the screen's device pixel ratio, as sharp as the native frame around it.
    const double Ratio =
        std::clamp(Painter.device()->devicePixelRatio(), TBitmap::MinScale, TBitmap::MaxScale);
    Item.SetLogicalSize(R.width(), R.height(), Ratio);
    RunReported([&] { Combo->DrawItemOn(&Item, Index, Rect(0, 0, R.width(), R.height()), State); });
    Painter.drawImage(QRectF(R), BitmapImage(Item));
    if (State.Contains(odFocused)) DrawFocusRect(Painter, R);
}

}  // namespace qtz
