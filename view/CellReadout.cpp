/*
 * Builds one line of text from a cell's indices, its two coordinates and its value, each number
 * with the decimals that its axis's setting and range ask for.
 */
#include "view/CellReadout.h"

#include "qtz/base/QTZ_axis.h"

namespace qtz::view {

namespace {

QString AxisText(double Value, int DecPlace, double Low, double High) {
    return QString::fromStdString(FormatTickLabel(Value, AutoDecimals(DecPlace, Low, High)));
}

double Coordinate(const std::vector<double>& Header, int Index) {
    // Indices count from 1 and the vector from 0, so column 3 reads Header[2]. Index 0 would wrap
    // to a huge offset: callers must pass a real cell.
    return Header.empty() ? Index : Header[static_cast<size_t>(Index - 1)];
}

}  // namespace

QString CellText(const TPlot3D& Plot, const TGridData& Grid, int Column, int Row) {
    const double X = Coordinate(Grid.X, Column);
    const double Y = Coordinate(Grid.Y, Row);
    return QStringLiteral("Column %1, row %2   X %3   Y %4   Z %5")
        .arg(Column)
        .arg(Row)
        .arg(AxisText(X, Plot.DecPlaceX(), Plot.RangeXLow(), Plot.RangeXHigh()))
        .arg(AxisText(Y, Plot.DecPlaceY(), Plot.RangeYLow(), Plot.RangeYHigh()))
        .arg(AxisText(Grid.At(Column, Row), Plot.DecPlaceZ(), Plot.RangeZLow(), Plot.RangeZHigh()));
}

}  // namespace qtz::view
