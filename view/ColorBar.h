// The plot's colour scale as a vertical bar with its values, drawn from the plot's own
// colour coding so that the two always agree.
#pragma once

#include <QWidget>

#include "qtz/widgets/Plot3DWidget.h"

namespace qtz::view {

class TColorBar : public QWidget {
    Q_OBJECT
public:
    // Labels along the bar, ends included.
    static constexpr int LabelCount = 5;

    explicit TColorBar(TPlot3DWidget* Plot, QWidget* Parent = nullptr);

    // The strip of the bar that holds the colours, in the widget's pixels.
    QRect barRect() const;
    // The row of the strip that shows Value: ColorScaleHigh at its top, ColorScaleLow at its
    // bottom, values beyond them at the ends.
    int rowOf(double Value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // The value the strip's row Row shows.
    double valueAt(int Row) const;
    QString label(double Value) const;

    TPlot3DWidget* FPlot;
};

}  // namespace qtz::view
