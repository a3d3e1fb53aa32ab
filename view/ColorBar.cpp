#include "view/ColorBar.h"

#include <QFontMetrics>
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
    connect(FPlot, &TPlot3DWidget::rendered, this, qOverload<>(&QWidget::update));
}

QRect TColorBar::barRect() const {
    const int Half = fontMetrics().height() / 2;
    return QRect(Margin, Margin + Half, StripWidth, std::max(1, height() - 2 * (Margin + Half)));
}

int TColorBar::rowOf(double Value) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const QRect Bar = barRect();
    const double Low = Plot.ColorScaleLow(), High = Plot.ColorScaleHigh();
    const double Share = std::clamp((Value - Low) / (High - Low), 0.0, 1.0);
    return Bar.top() + static_cast<int>(std::lround((1 - Share) * (Bar.height() - 1)));
}

double TColorBar::valueAt(int Row) const {
    const TPlot3D& Plot = *FPlot->Plot();
    const QRect Bar = barRect();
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

QSize TColorBar::minimumSizeHint() const {
    // Room for labels as long as the axes' longest, whatever the scale: a bar that grew with
    // its labels would resize the plot and draw it once more.
    const QFontMetrics Metrics = fontMetrics();
    const int Text = Metrics.horizontalAdvance(QStringLiteral("-0.00000000000"));
    return QSize(2 * Margin + StripWidth + TickLength + 4 + Text, 4 * Metrics.height());
}

void TColorBar::paintEvent(QPaintEvent*) {
    const TPlot3D& Plot = *FPlot->Plot();
    QPainter Painter(this);
    const QRect Bar = barRect();
    for (int Row = Bar.top(); Row <= Bar.bottom(); ++Row)
        Painter.fillRect(Bar.left(), Row, Bar.width(), 1,
                         ToQColor(Plot.ValueToColor(valueAt(Row))));
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawRect(Bar.adjusted(0, 0, -1, -1));

    const int Ascent = fontMetrics().ascent() / 2;
    const double Low = Plot.ColorScaleLow(), High = Plot.ColorScaleHigh();
    for (int I = 0; I < LabelCount; ++I) {
        const double Value = Low + (High - Low) * I / (LabelCount - 1);
        const int Row = rowOf(Value);
        Painter.drawLine(Bar.right() + 1, Row, Bar.right() + TickLength, Row);
        Painter.drawText(Bar.right() + TickLength + 4, Row + Ascent, label(Value));
    }
}

}  // namespace qtz::view
