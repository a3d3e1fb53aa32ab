/*
 * Highlights one grid cell by changing pixels of the plot's finished picture. Two bitmaps of equal
 * size take part: the offscreen one holds the last paint untouched, and the surface is what gets
 * written. A change of cell, colour or on/off state goes through cellBox for the pixels concerned,
 * then restore or mark, then show to ask the widget for a repaint. After a fresh render the event
 * filter puts the mark back just before the widget handles its paint event.
 */
#include "view/CellCursor.h"

#include <QEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "qtz/platform/qt/QtConvert.h"

namespace qtz::view {

namespace {

// The pick id of cell (Column, Row) of a grid of Columns vertices a row.
uint32_t CellId(int Column, int Row, int Columns) {
    // Ids run row by row from 1, with one cell fewer than vertices in a row: with 5 columns, cell
    // (2, 3) is 2 * 4 + 2 = 10.
    return static_cast<uint32_t>((Row - 1) * (Columns - 1) + Column);
}

}  // namespace

TCellCursor::TCellCursor(TPlot3DWidget* Plot, QObject* Parent)
    : QObject(Parent), FPlot(Plot), FColor(0xe8, 0x17, 0x5d) {
    connect(FPlot, &TPlot3DWidget::cellHovered, this, &TCellCursor::hover);
    connect(FPlot, &TPlot3DWidget::rendered, this, [this] { FPainted = true; });
    FPlot->installEventFilter(this);
}

// The cell is tracked while off too, so switching on marks the current one at once.
void TCellCursor::setOn(bool On) {
    if (On == FOn) return;
    FOn = On;
    const QRect Box = cellBox(FColumn, FRow);
    if (On)
        mark(Box);
    else
        restore(Box);
    show(Box);
}

void TCellCursor::setColor(const QColor& Color) {
    FColor = Color;
    if (!FOn) return;
    const QRect Box = cellBox(FColumn, FRow);
    // No restore is needed first: the new colour covers the same pixels as the old.
    mark(Box);
    show(Box);
}

void TCellCursor::hover(bool OverPlot, int Column, int Row) {
    if (!OverPlot) Column = Row = 0;
    if (Column == FColumn && Row == FRow) return;
    const QRect Old = cellBox(FColumn, FRow);
    FColumn = Column;
    FRow = Row;
    if (!FOn) return;
    const QRect New = cellBox(FColumn, FRow);
    // Restore comes before mark because the boxes of neighbouring cells overlap; the other way
    // round would wipe part of the new mark.
    restore(Old);
    mark(New);
    show(Old | New);
}

void TCellCursor::forget() {
    FColumn = FRow = 0;
}

// The flag is cleared by the first paint event after a render, even while off, so repaints asked
// for by show don't mark again.
bool TCellCursor::eventFilter(QObject* Watched, QEvent* Event) {
    // A paint presents a picture without the mark; the widget shows it next.
    if (Watched == FPlot && Event->type() == QEvent::Paint && std::exchange(FPainted, false) && FOn)
        mark(cellBox(FColumn, FRow));
    return QObject::eventFilter(Watched, Event);
}

QRect TCellCursor::cellBox(int Column, int Row) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const int Columns = Plot.DataGrid()->NrOfColumns(), Rows = Plot.DataGrid()->NrOfRows();
    // The last vertex column and row start no cell: 5 columns give cells 1 to 4.
    if (Column < 1 || Row < 1 || Column >= Columns || Row >= Rows) return {};
    const TBitmap& Kept = *Plot.OffscreenBitmap();
    const TBitmap& Shown = *Plot.Surface();
    const TPickBuffer* Pick = Kept.Device()->PickBuffer();
    const TIntMatrix& X = *Plot.VertexScreenX();
    const TIntMatrix& Y = *Plot.VertexScreenY();
    // restore and mark use the same pixel positions in all these buffers without further checks,
    // so any mismatch must end in an empty box here.
    if (!Pick || Pick->Width() != Kept.Width() || Pick->Height() != Kept.Height() ||
        Shown.Width() != Kept.Width() || Shown.Height() != Kept.Height() ||
        X.NrOfColumns() != Columns || X.NrOfRows() != Rows)
        return {};
    double Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
    // Once projected, any of the four corners can be the leftmost or topmost.
    for (const auto& [I, J] : {std::pair{Column, Row}, std::pair{Column, Row + 1},
                               std::pair{Column + 1, Row + 1}, std::pair{Column + 1, Row}}) {
        Left = std::min<double>(Left, X.Element(I, J));
        Right = std::max<double>(Right, X.Element(I, J));
        Top = std::min<double>(Top, Y.Element(I, J));
        Bottom = std::max<double>(Bottom, Y.Element(I, J));
    }
    // The outline reaches a pixel past the corners; the box stays within the picture.
    const double Scale = Kept.Scale();
    const auto Within = [](double V, int Extent) {
        // Clamped before the cast, since a double beyond int's range can't be converted.
        return static_cast<int>(std::clamp(V, 0.0, static_cast<double>(Extent)));
    };
    const int X0 = Within(std::floor((Left - 1) * Scale), Kept.Width());
    // An exclusive end: with Scale 1.5, Left 10 and Right 14 give X0 = 13 and X1 = 24, so pixels
    // 13 to 23.
    const int X1 = Within(std::ceil((Right + 2) * Scale), Kept.Width());
    const int Y0 = Within(std::floor((Top - 1) * Scale), Kept.Height());
    const int Y1 = Within(std::ceil((Bottom + 2) * Scale), Kept.Height());
    return X1 > X0 && Y1 > Y0 ? QRect(X0, Y0, X1 - X0, Y1 - Y0) : QRect();
}

// An empty box has its bottom above its top, so the loop doesn't run.
void TCellCursor::restore(const QRect& Box) {
    const TPlot3D& Plot = *FPlot->Plot();
    const TBitmap& Kept = *Plot.OffscreenBitmap();
    TBitmap& Shown = *Plot.Surface();
    for (int Y = Box.top(); Y <= Box.bottom(); ++Y)
        std::copy_n(Kept.ScanLine(Y) + Box.left(), Box.width(), Shown.ScanLine(Y) + Box.left());
}

// The id comes from FColumn and FRow, which must already name the cell that Box was computed for.
void TCellCursor::mark(const QRect& Box) {
    if (Box.isEmpty()) return;
    const TPlot3D& Plot = *FPlot->Plot();
    const TBitmap& Kept = *Plot.OffscreenBitmap();
    TBitmap& Shown = *Plot.Surface();
    const TPickBuffer& Pick = *Kept.Device()->PickBuffer();
    const uint32_t Id = CellId(FColumn, FRow, Plot.DataGrid()->NrOfColumns());
    const uint32_t Mark = ColorToPixel(FromQColor(FColor));
    // The mesh lines round the cell keep their colour.
    const bool Mesh = Plot.MeshVisible();
    const uint32_t MeshPixel = ColorToPixel(ColorToRGB(Plot.ColorMesh()));
    for (int Y = Box.top(); Y <= Box.bottom(); ++Y) {
        const uint32_t* Ids = Pick.ScanLine(Y);
        // The mesh test reads the kept picture, so an earlier mark can't affect it.
        const uint32_t* From = Kept.ScanLine(Y);
        uint32_t* To = Shown.ScanLine(Y);
        for (int X = Box.left(); X <= Box.right(); ++X)
            if (Ids[X] == Id && !(Mesh && From[X] == MeshPixel)) To[X] = Mark;
    }
}

void TCellCursor::show(const QRect& Box) {
    if (Box.isEmpty()) return;
    // Device pixels to the widget's logical ones, rounded outwards.
    const double Scale = FPlot->Plot()->Surface()->Scale();
    // Continuing that example, pixels 13 to 23 become logical 8 to 16.
    const QRect Logical(QPoint(static_cast<int>(std::floor(Box.left() / Scale)),
                               static_cast<int>(std::floor(Box.top() / Scale))),
                        QPoint(static_cast<int>(std::ceil((Box.right() + 1) / Scale)),
                               static_cast<int>(std::ceil((Box.bottom() + 1) / Scale))));
    FPlot->update(Logical);
}

}  // namespace qtz::view
