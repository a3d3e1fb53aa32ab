// The cell cursor: the cell under the pointer drawn in a colour of its own.
#pragma once

#include <QColor>
#include <QObject>

#include "qtz/widgets/Plot3DWidget.h"

namespace qtz::view {

class TCellCursor : public QObject {
    Q_OBJECT
public:
    // Marks cells of Plot's surface once switched on; off at first, in a crimson that stands
    // out of the viewer's colour scale.
    explicit TCellCursor(TPlot3DWidget* Plot, QObject* Parent = nullptr);
    ~TCellCursor() override;

    // Marks no cell while it lives, without a repaint: the cursor belongs on the screen, not
    // in a picture drawn off it.
    class THidden {
    public:
        explicit THidden(TCellCursor& Cursor);
        ~THidden();
        THidden(const THidden&) = delete;
        THidden& operator=(const THidden&) = delete;

    private:
        TCellCursor& FCursor;
        int FColumn, FRow;
    };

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
    // Marks no cell, without a repaint: for new data, whose next paint comes anyway.
    void forget();

private:
    void repaint();

    TPlot3DWidget* FPlot;
    bool FOn = false;
    QColor FColor;
    // What the paint reads, on several threads at once: changed only between paints.
    TColor FMark;
    int FColumn = 0;
    int FRow = 0;
};

}  // namespace qtz::view
