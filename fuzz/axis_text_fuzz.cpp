// The axis scale helpers: tick spacing over any range, the tick walk of a scale, the automatic
// label decimals and the label texts, checked against the rules they follow.

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "qtz/base/QTZ_DecimalText.h"
#include "qtz/base/QTZ_axis.h"

using namespace qtz;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Max = std::numeric_limits<double>::max();

// What is being checked, printed when a check fails.
struct TContext {
    const char* Call = "";
    int MinTick = 0;
    double Low = 0, High = 0, First = 0, Step = 0;
    double Value = 0;
    int Decimals = 0;
    std::string Text;
};
TContext Context;

void PrintContext() {
    const TContext& c = Context;
    std::fprintf(stderr,
                 "  %s MinTick %d Low %.17g (%a) High %.17g (%a)\n"
                 "  First %.17g Step %.17g value %.17g (%a) decimals %d text [%s]\n",
                 c.Call, c.MinTick, c.Low, c.Low, c.High, c.High, c.First, c.Step, c.Value, c.Value,
                 c.Decimals, c.Text.c_str());
}

// Bounds where the spacing changes behaviour: not-a-number, infinities, the ends of the double's
// range, subnormals, zero, round values and values just off them.
const double Specials[] = {NaN,    Inf,  -Inf,  0.0,    -0.0,  0x1p-1074, 0x1p-1022,
                           Max,    -Max, 1e308, -1e308, 1e300, 1e-300,    1e-310,
                           1.0,    -1.0, 1.2,   -1.2,   10.0,  120.0,     1e6,
                           0.0001, 1e16, 1e18,  0x1p53, 2.5,   0.1,       -5.0};

double PickSpecial(FuzzedDataProvider& In) {
    double Value = Pick(In, Specials);
    return In.ConsumeBool() ? -Value : Value;
}

double PickValue(FuzzedDataProvider& In) {
    switch (In.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return PickSpecial(In);
        case 1:
            return std::bit_cast<double>(In.ConsumeIntegral<uint64_t>());
        case 2:
            return Nudged(PickSpecial(In), In.ConsumeIntegralInRange<int>(-8, 8));
        default:
            return ShortDecimal(In, -330, 300);
    }
}

// High anywhere, or close to Low: equal, a few units in the last place away, or a small
// relative distance away.
double PickHigh(FuzzedDataProvider& In, double Low) {
    switch (In.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return PickValue(In);
        case 1:
            return Nudged(Low, In.ConsumeIntegralInRange<int>(-64, 64));
        case 2:
            return Low * (1 + In.ConsumeIntegralInRange<int>(-1000, 1000) * 1e-12);
        default:
            return Low + ShortDecimal(In, -330, 300);
    }
}

void CheckTickLabel(double Value, int Decimals) {
    Context.Call = "FormatTickLabel";
    Context.Value = Value;
    Context.Decimals = Decimals;
    std::string Text = FormatTickLabel(Value, Decimals);
    Context.Text = Text;
    Require(Text.find('\0') == std::string::npos, "no NUL");
    if (!std::isfinite(Value))
        return Require(Text == ExpectedNonFiniteText(Value), "non-finite text");
    long double Magnitude = std::fabs(static_cast<long double>(Value));
    if (Decimals >= 0) {
        std::string_view Body = Text;
        Require((Body.front() == '-') == (Value < 0), "minus exactly on negative values");
        if (Body.front() == '-') Body.remove_prefix(1);
        size_t Point = Body.find('.');
        std::string_view Whole = Body.substr(0, Point);
        Require(!Whole.empty() && AllDigits(Whole) && (Whole.size() == 1 || Whole.front() != '0'),
                "integer digits without leading zeros");
        if (Decimals == 0) {
            Require(Point == std::string_view::npos, "no point without decimals");
        } else {
            Require(Point != std::string_view::npos &&
                        Body.size() - Point - 1 == size_t(Decimals) &&
                        AllDigits(Body.substr(Point + 1)),
                    "exactly the decimals asked for");
        }
        // The digits come from 17 decimals below 10 and from 18 significant digits above.
        long double Expansion = Magnitude < 10 ? 0.5e-17L
                                : Value == 0   ? 0
                                             : 0.5L * std::pow(10.0L, DecimalExponent(Value) - 18);
        RequireNear(Text, Value, 0.5L * std::pow(10.0L, -Decimals) + Expansion,
                    "fixed label within half a unit of its last decimal");
        // A half rounds away from zero where the expanded digits hold it exactly.
        int Held = Magnitude < 10 ? 17 : 18 - DecimalExponent(Value);
        if (IsDecimalTie(Value, Decimals) && Decimals + 1 <= Held)
            Require(std::fabs(Parse(Text)) > Magnitude, "halves round away from zero");
        return;
    }
    Require(Text.size() == 10, "exponent label of ten characters");
    Require(Text[0] == (Value < 0 ? '-' : ' '), "blank or minus in front");
    Require(IsDigit(Text[1]) && Text[2] == '.' && IsDigit(Text[3]) && Text[4] == 'E' &&
                (Text[5] == '+' || Text[5] == '-') && AllDigits(std::string_view(Text).substr(6)),
            "d.dE+dddd");
    if (Value == 0) return Require(Text == " 0.0E+0000", "zero label");
    Require(Text[1] != '0', "first digit not zero");
    std::string Number = Text[0] == '-' ? Text : Text.substr(1);
    long double Unit = std::pow(10.0L, DecimalExponent(Value));
    RequireNear(Number, Value, 0.5L * Unit * 1e-2L + 0.5L * Unit * 1e-18L,
                "exponent label within half a unit of its second digit");
}

// The rounding of a digit string to any number of decimals, as the fixed labels use it: decimals
// beyond the 18 digits keep them all, and a value below a tenth of the last unit rounds to zero.
void CheckRoundToDecimals(double Value, int Decimals) {
    Context.Call = "RoundToDecimals";
    Context.Value = Value;
    Context.Decimals = Decimals;
    TDecimalDigits Digits = ExpandSignificant(Value, 18);
    TDecimalDigits Rounded = RoundToDecimals(Digits, Decimals);
    int64_t Kept = int64_t{Digits.Exponent} + Decimals;
    if (Kept >= 18)
        Require(Rounded.Digits == Digits.Digits && Rounded.Exponent == Digits.Exponent,
                "every digit kept");
    if (Kept < 0) Require(IsZero(Rounded), "rounded to zero");
}

void CheckAutoDecimals(int DecPlace, double Low, double High) {
    Context.Call = "AutoDecimals";
    int Decimals = AutoDecimals(DecPlace, Low, High);
    Context.Decimals = Decimals;
    if (DecPlace != -2) return Require(Decimals == DecPlace, "a fixed setting passes through");
    double Width = std::fabs(High - Low);
    if (std::isnan(Width) || Width >= 1000000 || Width <= 0.0001)
        return Require(Decimals == -1, "exponent form outside 0.0001..1000000");
    if (Width >= 100) return Require(Decimals == 0, "no decimals from 100 on");
    Require(Decimals >= 0 && Decimals <= 6, "0 to 6 decimals below 100");
}

// The tick values of a scale as DrawScale walks them: v = First + count x Step, on while
// dir x (v - High) <= 0.001 x |Step|. Returns the number of ticks, or -1 past Cap.
int CountTicks(double First, double Step, double High, int Dir, int Cap) {
    for (int Count = 1;; ++Count) {
        if (Count > Cap) return -1;
        if (Dir * (First + Count * Step - High) > 0.001 * std::fabs(Step)) return Count;
    }
}

void CheckTickSpacing(int MinTick, double Low, double High, int Decimals) {
    Context.Call = "CalcTickSpacing";
    double First = NaN, Step = NaN;
    CalcTickSpacing(MinTick, Low, High, First, Step);
    Context.First = First;
    Context.Step = Step;
    int Dir = High > Low ? 1 : -1;
    if (!std::isfinite(Low) || !std::isfinite(High) || Low == High) {
        Require(Step == Dir, "a unit step for equal or non-finite bounds");
        Require(First == Low || (std::isnan(First) && std::isnan(Low)), "and First at Low");
        return;
    }
    Require(std::isfinite(First) && std::isfinite(Step) && Step != 0, "finite non-zero step");
    Require((Step > 0) == (Dir > 0), "the step runs from Low to High");
    long double Size = std::fabs(static_cast<long double>(Step));
    long double Ahead = Dir * (static_cast<long double>(First) - Low);
    Require(std::fabs(Ahead) <= Size * (1 + 1e-9L), "First within one step of Low");
    // The rounding of values around the bounds.
    double Resolution = std::max(
        std::ldexp(1.0,
                   std::ilogb(std::max({std::fabs(Low), std::fabs(High), std::fabs(First)})) - 52),
        std::numeric_limits<double>::denorm_min());
    Require(Ahead >= -0.001L * Size - Resolution, "First at or beyond Low");

    // The width in the extended range, which no double width overflows.
    long double Raw = std::fabs(static_cast<long double>(High) - Low) / std::max(MinTick, 1);
    if (Raw >= 1e-290L && Raw <= 1e307L) {
        Require(Size <= Raw * (1 + 1e-9L), "step at most the raw spacing");
        Require(Size >= 0.4L * Raw * (1 - 1e-9L), "step at least two fifths of the raw spacing");
        // The double nearest to m x 10^n, such as 9.9999999999999998e-17 for 1e-16.
        bool Round = false;
        for (long double Multiplier : {1.0L, 2.0L, 5.0L}) {
            long double Decade = std::log10(Size / Multiplier);
            Round = Round || std::fabs(Decade - std::nearbyint(Decade)) < 1e-12L;
        }
        Require(Round, "step 1, 2 or 5 times a power of ten");
    }
    if (MinTick > 20) return;  // the plot's scales ask for 2 to 20 intervals

    int Ticks = CountTicks(First, Step, High, Dir, 10000);
    Require(Ticks > 0, "the tick walk ends");
    // At most 2.5 x MinTick + 2 ticks for the plot's 2 to 20 intervals. Where the step is below
    // the resolution of the tick values, rounding them to doubles walks up to half a unit in the
    // last place further: that many steps more.
    long double Rounding = std::floor(2 * Resolution / Size);
    if (MinTick >= 2)
        Require(Ticks <= 5 * MinTick / 2 + 2 + Rounding, "at most 2.5 x MinTick + 2 ticks");
    for (int Count = 0; Count < Ticks; ++Count) CheckTickLabel(First + Count * Step, Decimals);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrintFuzzContext = PrintContext;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider In(Data, Size);
    int MinTick = In.ConsumeBool() ? In.ConsumeIntegralInRange<int>(2, 20)
                                   : In.ConsumeIntegralInRange<int>(INT_MIN, INT_MAX);
    double Low = PickValue(In);
    double High = PickHigh(In, Low);
    int DecPlace =
        In.ConsumeBool() ? In.ConsumeIntegralInRange<int>(-3, 13) : In.ConsumeIntegral<int>();
    double Value = PickValue(In);
    // Beyond a few hundred decimals a label is only a longer row of zeros.
    int Decimals = In.ConsumeIntegralInRange<int>(-400, 400);
    int AnyDecimals = In.ConsumeIntegral<int>();
    Context = TContext{"", MinTick, Low, High, 0, 0, 0, 0, ""};

    CheckAutoDecimals(DecPlace, Low, High);
    CheckTickSpacing(MinTick, Low, High, AutoDecimals(std::clamp(DecPlace, -2, 12), Low, High));
    CheckTickLabel(Value, Decimals);
    CheckRoundToDecimals(Value, AnyDecimals);
    return 0;
}
