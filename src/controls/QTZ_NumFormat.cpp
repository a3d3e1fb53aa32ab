/*
 * Turns a double into display text: general, fixed or exponent form, integers, bit patterns, date
 * and time, or angles. FormatValue limits the precision, has RawText pick the form, then sets the
 * decimal sign and an optional plus on the texts it treats as numbers. The floating-point forms
 * expand the value to 18 significant digits and round those, while integer and pattern forms check
 * the range before converting and give the caller's overflow text outside it.
 */
#include "qtz/controls/QTZ_NumFormat.h"

#include <algorithm>
#include <cmath>

#include "qtz/base/QTZ_DecimalText.h"
#include "qtz/platform/DateTime.h"

namespace qtz {

namespace {

constexpr double PatternHigh = 4294967295.0;  // dtHex, dtBin, dtOct: up to 2^32 - 1
constexpr double Int32Low = -2147483648.0;
constexpr double Int32High = 2147483647.0;
constexpr double Int64Limit = 9223372036854775808.0;  // 2^63
constexpr const char* DegreeSign = "\u00B0";

// The nearest integer, ties to even.
int64_t RoundedValue(double Value) {
    // The cast is undefined for a value beyond int64_t, so callers check the range first.
    return static_cast<int64_t>(std::nearbyint(Value));
}

bool FitsInt64(double Value) {
    double Rounded = std::nearbyint(Value);
    // 2^63 itself is out while -2^63 is in. NaN fails both comparisons and so counts as not
    // fitting.
    return Rounded >= -Int64Limit && Rounded < Int64Limit;
}

std::string GeneralForm(double Value, int Significant) {
    if (!std::isfinite(Value)) return NonFiniteText(Value);
    Significant = std::max(Significant, 2);
    TDecimalDigits Digits =
        TrimTrailingZeros(RoundToSignificant(ExpandSignificant(Value, 18), Significant));
    if (IsZero(Digits)) return "0";
    int Count = static_cast<int>(Digits.Digits.size());
    // The value reads 0.DIGITS x 10^Exponent, so Count - Exponent is the number of decimals:
    // 123.45 has 5 digits and exponent 3, hence 2 decimals. 0.00012 has exponent -3 and stays
    // fixed; 0.000012 has -4 and goes to exponent form.
    if (Digits.Exponent >= -3 && Digits.Exponent <= Significant)
        return FixedText(Digits, std::max(0, Count - Digits.Exponent), mzDropMinus);
    return ExponentText(Digits, 1, false, mzDropMinus);
}

std::string FixedForm(double Value, int Decimals) {
    if (!std::isfinite(Value)) return NonFiniteText(Value);
    // From 1e18 on the integer part has more than 18 digits, beyond the expansion; GeneralForm
    // then writes an exponent.
    if (std::fabs(Value) >= 1e18) return GeneralForm(Value, 18);
    TDecimalDigits Digits = RoundToDecimals(ExpandSignificant(Value, 18), Decimals);
    return FixedText(Digits, Decimals, mzDropMinus);
}

std::string ExponentForm(double Value, int Significant) {
    if (!std::isfinite(Value)) return NonFiniteText(Value);
    Significant = std::max(Significant, 2);
    TDecimalDigits Digits = RoundToSignificant(ExpandSignificant(Value, 18), Significant);
    return ExponentText(Digits, 3, true, mzDropMinus);
}

std::string IntegerForm(int64_t Value, int MinDigits) {
    // Negating as unsigned also works for the lowest int64_t, which has no positive counterpart.
    // MinDigits leaves the sign out: -5 with 4 digits gives -0005.
    uint64_t Magnitude =
        Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    std::string Digits = std::to_string(Magnitude);
    if (static_cast<int>(Digits.size()) < MinDigits)
        Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
    return (Value < 0 ? "-" : "") + Digits;
}

// The Count (0 or more) least significant digits of n in base 2^Bits, most significant first.
std::string DigitsInBase(uint32_t n, int Count, unsigned Bits) {
    std::string Text(static_cast<size_t>(Count), '0');
    // Filled from the right: n = 31 with Count 3 and Bits 3 gives 037. Digits beyond Count are
    // dropped.
    for (auto Digit = Text.rbegin(); Digit != Text.rend(); ++Digit) {
        *Digit = "0123456789ABCDEF"[n & ((1u << Bits) - 1)];
        n >>= Bits;
    }
    return Text;
}

// F(v, w, n) of the angle texts: n decimals rounded half up, "-" on any negative value, padded
// on the left to Width characters.
std::string AngleField(double Value, int Width, int Decimals) {
    std::string Text = std::isfinite(Value)
                           ? FixedText(RoundToDecimals(ExpandSignificant(Value, 18), Decimals),
                                       Decimals, mzKeepMinus)
                           : NonFiniteText(Value);
    if (static_cast<int>(Text.size()) < Width)
        Text.insert(0, static_cast<size_t>(Width) - Text.size(), ' ');
    return Text;
}

double Frac(double Value) {
    return Value - std::trunc(Value);
}

std::string RawText(TDisplay DisplayType, double Value, int Precision, const std::string& DTFormat,
                    const std::string& StateText, const std::string& OverflowIndicator) {
    // NaN fails these comparisons and so ends as overflow. Negative values are let in and show as
    // two's complement: -1 in four hex digits is FFFF.
    bool InPatternRange = Value >= Int32Low && Value <= PatternHigh;
    // A lambda, so that the conversion runs only after a case has passed its range check.
    auto LowBits = [Value] { return static_cast<uint32_t>(RoundedValue(Value)); };
    switch (DisplayType) {
        case dtFloat:
            return GeneralForm(Value, Precision);
        case dtFixP:
            return FixedForm(Value, Precision);
        case dtExp:
            return ExponentForm(Value, Precision);
        case dtHex:
            if (!InPatternRange) return OverflowIndicator;
            return DigitsInBase(LowBits(), std::min(Precision, 8), 4);
        case dtZeroInt:
            if (!(Value >= Int32Low && Value <= Int32High)) return OverflowIndicator;
            return IntegerForm(RoundedValue(Value), Precision);
        case dtInt:
            if (!FitsInt64(Value)) return OverflowIndicator;
            return IntegerForm(RoundedValue(Value), 0);
        case dtDateTime:
            if (!IsValidDateTime(Value)) return OverflowIndicator;
            return FormatDateTime(DTFormat, Value);
        case dtState:
            return StateText;
        case dtBin:
            if (!InPatternRange) return OverflowIndicator;
            return DigitsInBase(LowBits(), Precision, 1);
        case dtOct:
            // Eleven octal digits hold all 32 bits.
            if (!InPatternRange) return OverflowIndicator;
            return DigitsInBase(LowBits(), std::min(Precision, 11), 3);
        case dtDeg:
            return AngleText(akDegrees, Precision, Value);
        case dtDegMin:
            return AngleText(akDegMin, Precision, Value);
        case dtDegMinSec:
            return AngleText(akDegMinSec, Precision, Value);
    }
    return OverflowIndicator;
}

// The raw texts of these types are patterns or free text, not numbers.
bool KeepsRawText(TDisplay DisplayType) {
    return DisplayType == dtHex || DisplayType == dtDateTime || DisplayType == dtState ||
           DisplayType == dtBin;
}

}  // namespace

std::string FormatValue(TDisplay DisplayType, double Value, int Precision, bool Comma,
                        bool ForcePlusSign, const std::string& DTFormat,
                        const std::string& StateText, const std::string& OverflowIndicator) {
    // Must come before RawText: DigitsInBase turns the count into a size, which a negative
    // precision would make huge.
    Precision = std::clamp(Precision, 0, 15);
    std::string Text =
        RawText(DisplayType, Value, Precision, DTFormat, StateText, OverflowIndicator);
    // Returning here keeps the dots and commas of a date format or state text as they are.
    if (KeepsRawText(DisplayType)) return Text;
    if (Comma)
        std::replace(Text.begin(), Text.end(), '.', ',');
    else
        std::replace(Text.begin(), Text.end(), ',', '.');
    // The value decides, not the rounded text: 0.001 with two fixed decimals reads +0.00.
    if (ForcePlusSign && Value > 0) Text.insert(0, 1, '+');
    return Text;
}

std::string OctalDigits(uint32_t n, uint8_t count) {
    return DigitsInBase(n, std::clamp<int>(count, 1, 11), 3);
}

std::string BinaryDigits(uint32_t n, uint8_t count) {
    return DigitsInBase(n, std::clamp<int>(count, 1, 32), 1);
}

std::string AngleText(TAngleKind Kind, int Decimals, double x) {
    int d = std::clamp(Decimals, 0, 8);
    if (!std::isfinite(x) || Kind == akDegrees) return AngleField(x, 1, d) + DegreeSign;
    // The sign stands on the degrees alone; minutes and seconds come from the absolute value. With
    // two decimals, -12.3125 gives -12 degrees 18.75 minutes, or -12 degrees 18 minutes 45.00
    // seconds.
    std::string Degrees = AngleField(std::trunc(x), 1, 0) + DegreeSign + " ";
    double Minutes = Frac(std::fabs(x)) * 60.0;
    // The width d + 3 makes room for two digits, the point and d decimals.
    if (Kind == akDegMin) return Degrees + AngleField(Minutes, d + 3, d) + "'";
    return Degrees + AngleField(std::trunc(Minutes), 2, 0) + "' " +
           AngleField(Frac(Minutes) * 60.0, d + 3, d) + "\"";
}

}  // namespace qtz
