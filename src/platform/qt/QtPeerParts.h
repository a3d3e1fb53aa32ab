// Pieces that several peers draw or compare alike.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>

#include "qtz/platform/Classes.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

// The dotted rectangle the platform draws just inside R to show the focus.
void DrawFocusRect(QPainter& Painter, const QRect& R);

// Whether a widget's Count entries, TextAt(I) the text of each, show the texts of Items.
template <class TTextAt>
bool ShowsItems(const TStrings* Items, int Count, TTextAt TextAt) {
    if (Count != Items->Count()) return false;
    for (int I = 0; I < Count; ++I)
        if (TextAt(I) != QString::fromStdString(Items->Strings(I))) return false;
    return true;
}

// Draws entry Index of Combo at R through the control's DrawItem on Item, then the focus
// rectangle around a focused entry.
void DrawEntry(QPainter& Painter, TCustomComboBox* Combo, TBitmap& Item, int Index, const QRect& R,
               TOwnerDrawState State);

}  // namespace qtz
