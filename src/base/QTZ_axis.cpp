#include "qtz/base/QTZ_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qtz/base/QTZ_DecimalText.h"

namespace qtz {

namespace {

// The decimal logarithm of the raw tick spacing |High - Low| / MinTick, also where the width
// overflows or the quotient underflows.
double LogRawSpacing(int MinTick, double Low, double High) {
    double Width = std::fabs(High - Low);
    // Half the width never overflows.
    if (std::isinf(Width))
        return std::log10(std::fabs(High / 2 - Low / 2) / MinTick) + std::log10(2.0);
    double Raw = Width / MinTick;
    if (Raw < std::numeric_limits<double>::min()) return std::log10(Width) - std::log10(MinTick);
    return std::log10(Raw);
}

// Multiplier x 10^Decade as the nearest double: dividing by an exact power of ten keeps 0.2 and
// 0.5 exact; decades below the double's range fall back to a rounded power.
double ScaledPowerOfTen(int Multiplier, int Decade) {
    if (Decade >= 0) return Multiplier * std::pow(10.0, Decade);
    if (Decade >= -308) return Multiplier / std::pow(10.0, -Decade);
    return Multiplier * std::pow(10.0, Decade);
}

}  // namespace

void CalcTickSpacing(int MinTick, double Low, double High, double& First, double& Step) {
    double Dir = High > Low ? 1.0 : -1.0;
    if (!std::isfinite(Low) || !std::isfinite(High) || Low == High) {
        First = Low;
        Step = Dir;
        return;
    }
    double L = LogRawSpacing(std::max(MinTick, 1), Low, High);
    double F = L - std::trunc(L);
    if (std::fabs(F) < 1e-10 || std::fabs(F) > 0.9999999999) {
        F = 0;
        L = std::nearbyint(L);
    }
    if (L < 0 && F != 0) L -= 1;
    if (F < 0) F += 1;
    int Decade = static_cast<int>(std::trunc(L));
    int Multiplier = 5;
    if (F < std::log10(2.0) + 1e-10)
        Multiplier = 1;
    else if (F < std::log10(5.0) + 1e-10)
        Multiplier = 2;
    // The smallest denormal is the finest step a double can take, 10^308 the largest round one
    // (a range wider than the largest double over a single interval would ask for 2 x 10^308).
    Step = Dir * std::clamp(ScaledPowerOfTen(Multiplier, Decade),
                            std::numeric_limits<double>::denorm_min(), 1e308);

    double Quotient = std::trunc(Low / Step);
    First = (Quotient - 1) * Step;
    // One step before Low may lie beyond the largest double.
    if (std::isinf(First)) First = Quotient * Step;
    while (Dir * (Low - First) > 0.001 * std::fabs(Step)) {
        double Next = First + Step;
        // A step below the resolution of First cannot reach Low: start at Low itself.
        if (Next == First) {
            First = Low;
            break;
        }
        First = Next;
    }
    // Where Step is below the resolution of Low, rounding can carry First steps past it.
    if (Dir * (First - Low) > std::fabs(Step)) First = Low;
}

int AutoDecimals(int DecPlace, double Low, double High) {
    if (DecPlace != -2) return DecPlace;
    double Width = std::fabs(High - Low);
    if (!(Width < 1000000) || Width <= 0.0001) return -1;
    if (Width >= 100) return 0;
    return 2 - static_cast<int>(std::nearbyint(std::log(Width) / 2.5));
}

std::string FormatTickLabel(double Value, int Decimals) {
    if (!std::isfinite(Value)) return NonFiniteText(Value);
    if (Value == 0) Value = 0.0;  // a negative zero is not a negative value
    if (Decimals >= 0) {
        TDecimalDigits Digits =
            std::fabs(Value) < 10 ? ExpandFixed(Value, 17) : ExpandSignificant(Value, 18);
        return FixedText(RoundToDecimals(Digits, Decimals), Decimals, mzKeepMinus);
    }
    TDecimalDigits Digits = RoundToSignificant(ExpandSignificant(Value, 18), 2);
    std::string Text = Value < 0 ? "" : " ";  // the sign's place
    Text += ExponentText(Digits, 4, true, mzKeepMinus);
    return Text;
}

}  // namespace qtz
