#include "view/CellCursor.h"

#include <QApplication>

#include "qtz/platform/qt/QtConvert.h"

namespace qtz::view {

TCellCursor::TCellCursor(TPlot3DWidget* Plot, QObject* Parent)
    : QObject(Parent), FPlot(Plot), FColor(0xe8, 0x17, 0x5d), FMark(FromQColor(FColor)) {
    connect(FPlot, &TPlot3DWidget::cellHovered, this, &TCellCursor::hover);
}

TCellCursor::~TCellCursor() {
    FPlot->Plot()->OnCellColor = nullptr;
}

void TCellCursor::setOn(bool On) {
    if (On == FOn) return;
    FOn = On;
    // Off, the plot keeps its paint without a handler per cell.
    if (On)
        FPlot->Plot()->OnCellColor = [this](TObject*, int CellX, int CellY, TColor& Color) {
            if (CellX == FColumn && CellY == FRow) Color = FMark;
        };
    else
        FPlot->Plot()->OnCellColor = nullptr;
    if (FColumn != 0) repaint();
}

void TCellCursor::setColor(const QColor& Color) {
    FColor = Color;
    FMark = FromQColor(Color);
    if (FOn && FColumn != 0) repaint();
}

void TCellCursor::hover(bool OverPlot, int Column, int Row) {
    if (!OverPlot) Column = Row = 0;
    if (Column == FColumn && Row == FRow) return;
    FColumn = Column;
    FRow = Row;
    // A drag paints on every movement anyway; the next of those shows the cell.
    if (FOn && QApplication::mouseButtons() == Qt::NoButton) repaint();
}

void TCellCursor::forget() {
    FColumn = FRow = 0;
}

TCellCursor::THidden::THidden(TCellCursor& Cursor)
    : FCursor(Cursor), FColumn(Cursor.FColumn), FRow(Cursor.FRow) {
    Cursor.forget();
}

TCellCursor::THidden::~THidden() {
    FCursor.FColumn = FColumn;
    FCursor.FRow = FRow;
}

void TCellCursor::repaint() {
    FPlot->Plot()->Paint();
}

}  // namespace qtz::view
