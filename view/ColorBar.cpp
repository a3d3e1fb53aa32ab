/*
 * Paints a strip of colours with labelled ticks, asking the plot for the colour of each pixel row.
 * valueAt maps rows to values for the colours, and rowOf maps values back to rows for the ticks,
 * both over barRect. The label width feeds the size hint, and the plot's rendered signal both
 * repaints the bar and tells the layout when that width has changed.
 */
#include "view/ColorBar.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qtz/base/QTZ_axis.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz::view {

namespace {
constexpr int StripWidth = 18;
constexpr int Margin = 8;
constexpr int TickLength = 4;
}  // namespace

TColorBar::TColorBar(TPlot3DWidget* Plot, QWidget* Parent) : QWidget(Parent), FPlot(Plot) {
    // Every change of the colours, the scale or the Z labels' format draws the plot anew.
    connect(FPlot, &TPlot3DWidget::rendered, this, [this] {
        update();
        // Laid out on Qt's next turn: the plot is drawing now.
        if (const int Width = labelWidth(); Width != FLabelWidth) {
            // Remembered so that the next render with labels of the same width asks for no new
            // layout.
            FLabelWidth = Width;
            updateGeometry();
        }
    });
    FLabelWidth = labelWidth();
}

void TColorBar::fitLabels() {
    FLabelWidth = labelWidth();
    updateGeometry();
    // updateGeometry alone would leave the layout to a later turn of the event loop; activate does
    // it now.
    if (QWidget* Parent = parentWidget(); Parent && Parent->layout()) Parent->layout()->activate();
}

QRect TColorBar::barRect() const {
    // Half a text line stays free at each end, as the end labels are centred on the strip's first
    // and last rows and would be cut off.
    const int Half = fontMetrics().height() / 2;
    return QRect(Margin, Margin + Half, StripWidth, std::max(1, height() - 2 * (Margin + Half)));
}

int TColorBar::rowOf(double Value) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const QRect Bar = barRect();
    const double Low = Plot.ColorScaleLow(), High = Plot.ColorScaleHigh();
    // On a scale from 0 to 10 with a bar 101 rows high, 7.5 gives a share of 0.75 and lands 25
    // rows below the top, since rows grow downwards and values upwards.
    const double Share = std::clamp((Value - Low) / (High - Low), 0.0, 1.0);
    return Bar.top() + static_cast<int>(std::lround((1 - Share) * (Bar.height() - 1)));
}

double TColorBar::valueAt(int Row) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const QRect Bar = barRect();
    // A strip one row high has no span to divide by and shows the top value.
    const double Share = Bar.height() > 1 ? 1 - double(Row - Bar.top()) / (Bar.height() - 1) : 1;
    return Plot.ColorScaleLow() + Share * (Plot.ColorScaleHigh() - Plot.ColorScaleLow());
}

QString TColorBar::label(double Value) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const int Decimals =
        AutoDecimals(Plot.DecPlaceZ(), Plot.ColorScaleLow(), Plot.ColorScaleHigh());
    return QString::fromStdString(FormatTickLabel(Value, Decimals));
}

QSize TColorBar::sizeHint() const {
    return minimumSizeHint() + QSize(0, 200);
}

double TColorBar::labelValue(int Index) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const double Low = Plot.ColorScaleLow(), High = Plot.ColorScaleHigh();
    // On a scale from 0 to 10 the labels are 0, 2.5, 5, 7.5 and 10.
    return Low + (High - Low) * Index / (LabelCount - 1);
}

int TColorBar::labelWidth() const {
    const QFontMetrics Metrics = fontMetrics();
    int Widest = 0;
    for (int I = 0; I < LabelCount; ++I)
        Widest = std::max(Widest, Metrics.horizontalAdvance(label(labelValue(I))));
    return Widest;
}

// The 4 is the gap paintEvent leaves between tick and text, so the two must change together.
QSize TColorBar::minimumSizeHint() const {
    // As wide as the labels, that the plot beside it has the rest.
    return QSize(2 * Margin + StripWidth + TickLength + 4 + labelWidth(),
                 4 * fontMetrics().height());
}

void TColorBar::paintEvent(QPaintEvent*) {
    const TPlot3D& Plot = *FPlot->Plot();
    QPainter Painter(this);
    const QRect Bar = barRect();
    for (int Row = Bar.top(); Row <= Bar.bottom(); ++Row)
        Painter.fillRect(Bar.left(), Row, Bar.width(), 1,
                         ToQColor(Plot.ValueToColor(valueAt(Row))));
    Painter.setPen(palette().color(QPalette::WindowText));
    // A one pixel pen draws the right and bottom edges just outside the rectangle given; one pixel
    // less keeps the frame on the strip.
    Painter.drawRect(Bar.adjusted(0, 0, -1, -1));

    // drawText takes the baseline, so half the ascent below the tick's row centres the digits on
    // the tick.
    const int Ascent = fontMetrics().ascent() / 2;
    for (int I = 0; I < LabelCount; ++I) {
        const double Value = labelValue(I);
        const int Row = rowOf(Value);
        Painter.drawLine(Bar.right() + 1, Row, Bar.right() + TickLength, Row);
        Painter.drawText(Bar.right() + TickLength + 4, Row + Ascent, label(Value));
    }
}

}  // namespace qtz::view
