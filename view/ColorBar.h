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
    // Takes the width its labels need now and has the layout give the rest to the plot at
    // once: the plot, held from painting meanwhile, then draws only at its final size.
    void fitLabels();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // The value the strip's row Row shows.
    double valueAt(int Row) const;
    QString label(double Value) const;
    // The value of label Index, counted from the bottom.
    double labelValue(int Index) const;
    // The width of the widest label of the scale as it is now.
    int labelWidth() const;

    TPlot3DWidget* FPlot;
    // The label width the layout was last told of.
    int FLabelWidth = 0;
};

}  // namespace qtz::view
