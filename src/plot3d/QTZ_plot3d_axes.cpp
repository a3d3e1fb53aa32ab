// TPlot3D: tick marks and labels of one axis along a screen segment.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "QTZ_plot3d_renderer.h"
#include "qtz/base/QTZ_axis.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"

namespace qtz {

namespace {

using detail::TickLength;
constexpr size_t MaxLabelLength = 14;

// First + count x Step; where count x Step alone overflows, the exact sum rounded once.
double TickValue(double First, int count, double Step) {
    const double v = First + count * Step;
    return std::isinf(v) ? std::fma(count, Step, First) : v;
}

// Point at fraction t of the way from Start to End, in whole pixels.
int32_t Interpolate(int32_t Start, int32_t End, double t) {
    const double Offset = std::nearbyint(t * (static_cast<double>(End) - Start));
    if (std::isnan(Offset)) return Start;
    // The offset may exceed 32 bits; beyond 2^33 the sum saturates whatever Start is.
    return SaturateToInt32(int64_t{Start} +
                           static_cast<int64_t>(std::clamp(Offset, -0x1p33, 0x1p33)));
}

}  // namespace

// A tick within 1e-14 of the range from zero reads as zero, never as -0 or 1E-17.
std::string detail::TickLabel(double Value, double RangeLow, double RangeHigh, int Decimals) {
    const double RangeWidth = RangeHigh - RangeLow;
    // A range wider than the largest double is measured in halves.
    const double Share =
        std::isinf(RangeWidth) ? Value / 2 / (RangeHigh / 2 - RangeLow / 2) : Value / RangeWidth;
    std::string Text;
    if (std::fabs(Share) < 1e-14) {
        if (std::fabs(RangeWidth) > 100000)
            Text = Decimals == 0 ? "0" : "0.0";
        else
            Text = FormatTickLabel(0.0, Decimals);
    } else {
        Text = FormatTickLabel(Value, Decimals);
    }
    if (Text.size() > MaxLabelLength) Text.resize(MaxLabelLength);
    return Text;
}

void TPlot3D::DrawScale(TCanvas* Canvas, TP3ScaleKind ScaleKind, int StartX, int StartY, int EndX,
                        int EndY, double RangeLow, double RangeHigh) {
    // The label handler may store another canvas; the rest of this axis goes there.
    TCanvas* C = Canvas;
    if (!C) return;
    TColor Color = FColorZCoords;
    int DecPlace = FDecPlaceZ, MinTick = FMinTickZ;
    if (ScaleKind == skX) {
        Color = FColorXCoords;
        DecPlace = FDecPlaceX;
        MinTick = FMinTickX;
    } else if (ScaleKind == skY) {
        Color = FColorYCoords;
        DecPlace = FDecPlaceY;
        MinTick = FMinTickY;
    }
    // A font set on the plot itself, as an application's font is, replaces the 8 points.
    if (ParentFont())
        C->Font()->SetSize(8);
    else
        C->Font()->Assign(Font());
    C->Pen()->SetColor(Color);
    C->Font()->SetColor(Color);
    const int Decimals = AutoDecimals(DecPlace, RangeLow, RangeHigh);
    C->Brush()->SetStyle(bsClear);

    double First = 0, Step = 0;
    CalcTickSpacing(MinTick, RangeLow, RangeHigh, First, Step);
    const int H = C->TextHeight("0");

    const bool TicksDown = detail::TicksHangDown(FViewAngleX);
    const int s = FViewAngleX > 180 ? -1 : 1;
    const double a = FViewAngleZ / 180 * std::numbers::pi;
    const bool FacingFront = FViewAngleZ <= 90 || FViewAngleZ > 270;

    const std::vector<std::string>& Texts =
        TickLabels(ScaleKind, MinTick, Decimals, RangeLow, RangeHigh, First, Step);
    for (size_t count = 0; count < Texts.size(); ++count) {
        const double v = TickValue(First, static_cast<int>(count), Step);
        const double t = ShareOfSpan(v, RangeLow, RangeHigh);
        const int32_t X = Interpolate(StartX, EndX, t);
        const int32_t Y = Interpolate(StartY, EndY, t);

        int32_t TX = X, TY = Y, dy = 0;
        if (ScaleKind == skZ) {
            TX = SaturateToInt32(int64_t{X} + TickLength);
            dy = -(H / 2);
        } else if (TicksDown) {
            TY = SaturateToInt32(int64_t{Y} + TickLength);
        } else {
            TY = SaturateToInt32(int64_t{Y} - TickLength);
            dy = -H;
        }
        C->MoveTo(X, Y);
        C->LineTo(TX, TY);

        std::string Label = Texts[count];
        if (OnBeforeDrawScaleLabel) {
            const TLiveness Self(*this);
            OnBeforeDrawScaleLabel(this, C, ScaleKind, Label, X, Y);
            if (!Self.Alive() || !C) return;
        }

        const int64_t w = C->TextWidth(Label) / 2;
        int64_t LX = int64_t{TX} + 3;
        if (ScaleKind == skX) {
            const int64_t Shift = int64_t{s} * RoundToInt32(std::sin(a) * w);
            LX = FacingFront ? TX - w - Shift : TX - w + Shift;
        } else if (ScaleKind == skY) {
            const int64_t Shift = int64_t{s} * RoundToInt32(std::cos(a) * w);
            LX = FViewAngleZ <= 180 ? TX - w + Shift : TX - w - Shift;
        }
        const int32_t Left = SaturateToInt32(LX), Top = SaturateToInt32(int64_t{TY} + dy);
        TChartLayout& Layout = FRenderer->Layout;
        if (Layout.LabelsApart || Layout.Covers) {
            const TSize Extent = C->TextExtent(Label);
            const TRect Box{Left, Top, SaturateToInt32(int64_t{Left} + Extent.cx),
                            SaturateToInt32(int64_t{Top} + Extent.cy)};
            if (Layout.LabelsApart && !Layout.TakeLabel(Box)) continue;
            Layout.Cover(Box);
        }
        C->TextOut(Left, Top, Label);
    }
}

const std::vector<std::string>& TPlot3D::TickLabels(TP3ScaleKind ScaleKind, int MinTick,
                                                    int Decimals, double RangeLow, double RangeHigh,
                                                    double First, double Step) {
    return FRenderer->TickLabels(ScaleKind, MinTick, Decimals, RangeLow, RangeHigh, First, Step);
}

const std::vector<std::string>& TPlot3D::TRenderer::TickLabels(TP3ScaleKind ScaleKind, int MinTick,
                                                               int Decimals, double RangeLow,
                                                               double RangeHigh, double First,
                                                               double Step) {
    TAxisLabels& Axis = FAxisLabels[std::min<int>(ScaleKind, skZ)];
    if (Axis.MinTick == MinTick && Axis.Decimals == Decimals && Axis.RangeLow == RangeLow &&
        Axis.RangeHigh == RangeHigh && !Axis.Texts.empty())
        return Axis.Texts;
    Axis = TAxisLabels{MinTick, Decimals, RangeLow, RangeHigh, std::move(Axis.Texts)};
    Axis.Texts.clear();
    const double Dir = RangeHigh > RangeLow ? 1 : -1;
    int count = 0;
    // The first tick is always drawn; the last lies within a thousandth of a step beyond
    // RangeHigh.
    do {
        Axis.Texts.push_back(
            detail::TickLabel(TickValue(First, count, Step), RangeLow, RangeHigh, Decimals));
        ++count;
    } while (Dir * (TickValue(First, count, Step) - RangeHigh) <= 0.001 * std::fabs(Step));
    return Axis.Texts;
}

}  // namespace qtz
