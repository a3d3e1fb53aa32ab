#include "view/CellReadout.h"

#include <algorithm>
#include <cmath>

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

// Whether every coordinate of the axis is a whole number, as the indices are.
bool Whole(const std::vector<double>& Header) {
    return std::all_of(Header.begin(), Header.end(),
                       [](double V) { return std::isfinite(V) && V == std::trunc(V); });
}

// A whole coordinate as a whole number: a count or a year is not 1.00. Others in the number
// format of the axis's labels.
QString CoordinateText(const std::vector<double>& Header, int Index, int DecPlace, double Low,
                       double High) {
    const double Value = Coordinate(Header, Index);
    if (Whole(Header)) return QString::fromStdString(FormatTickLabel(Value, 0));
    return AxisText(Value, DecPlace, Low, High);
}

}  // namespace

QString PointText(const TPlot3D& Plot, const TGridData& Grid, int Column, int Row) {
    return QStringLiteral("Column %1, row %2   X %3   Y %4   Z %5")
        .arg(Column)
        .arg(Row)
        .arg(CoordinateText(Grid.X, Column, Plot.DecPlaceX(), Plot.RangeXLow(), Plot.RangeXHigh()))
        .arg(CoordinateText(Grid.Y, Row, Plot.DecPlaceY(), Plot.RangeYLow(), Plot.RangeYHigh()))
        .arg(AxisText(Grid.At(Column, Row), Plot.DecPlaceZ(), Plot.RangeZLow(), Plot.RangeZHigh()));
}

}  // namespace qtz::view
