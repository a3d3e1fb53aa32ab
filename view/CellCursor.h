// The cell cursor: the cell under the pointer drawn in a colour of its own.
#pragma once

#include <QColor>
#include <QObject>
#include <QRect>

#include "qtz/widgets/Plot3DWidget.h"

namespace qtz::view {

// Marks the cell on the picture the plot shows, not in the plot's paint: a move redraws the
// pixels of the old and the new cell from the last paint, which the plot keeps, and the
// plot's surface is never painted for it. A picture drawn off the screen (an export) has no
// cursor.
class TCellCursor : public QObject {
    Q_OBJECT
public:
    // Marks cells of Plot's surface once switched on; off at first, in a crimson that stands
    // out of the viewer's colour scale.
    explicit TCellCursor(TPlot3DWidget* Plot, QObject* Parent = nullptr);

    bool isOn() const { return FOn; }
    QColor color() const { return FColor; }
    // The cell marked, or 0, 0 for none.
    int column() const { return FColumn; }
    int row() const { return FRow; }

public slots:
    void setOn(bool On);
    void setColor(const QColor& Color);
    // Follows the pointer: the cell it is over, or none when OverPlot is false.
    void hover(bool OverPlot, int Column, int Row);
    // Marks no cell, without drawing: for new data, whose next paint comes anyway.
    void forget();

protected:
    // Marks the cell again on a picture painted since.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The device pixels of the surface that cell (Column, Row) may have painted in the last
    // paint; empty for no cell or a picture whose record is not the surface's.
    QRect cellBox(int Column, int Row) const;
    // Puts the last paint's pixels back over Box.
    void restore(const QRect& Box);
    // Draws the marked cell's pixels of the last paint in the cursor's colour, but for the
    // mesh's, within Box.
    void mark(const QRect& Box);
    // Lets the widget show Box of its surface.
    void show(const QRect& Box);

    TPlot3DWidget* FPlot;
    bool FOn = false;
    QColor FColor;
    int FColumn = 0;
    int FRow = 0;
    // The plot painted anew since the cell was marked.
    bool FPainted = false;
};

}  // namespace qtz::view
