#include "qtz/base/QTZ_DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qtz {

namespace {

// The exact binary value expanded and rounded to nearest, always with "." as the point: the C
// library's conversions would write the decimal mark of the process's numeric locale.
std::string PrintMagnitude(std::chars_format Format, double Magnitude, int Precision) {
    // Room for the 309 integer digits of the largest double, the point and an exponent.
    std::string Text(static_cast<size_t>(Precision) + 320, '\0');
    char* End =
        std::to_chars(Text.data(), Text.data() + Text.size(), Magnitude, Format, Precision).ptr;
    Text.resize(static_cast<size_t>(End - Text.data()));
    return Text;
}

// Keeps the first Keep digits (Keep may be negative or exceed the digit count) and rounds half up
// on the digit that follows.
TDecimalDigits RoundAt(const TDecimalDigits& Number, int64_t Keep) {
    if (Keep >= static_cast<int64_t>(Number.Digits.size())) return Number;
    TDecimalDigits Result{Number.Negative, {}, 0};
    if (Keep < 0) return Result;
    bool RoundUp = Number.Digits[static_cast<size_t>(Keep)] >= '5';
    Result.Digits = Number.Digits.substr(0, static_cast<size_t>(Keep));
    Result.Exponent = Number.Exponent;
    if (!RoundUp) return Result;
    for (auto Digit = Result.Digits.rbegin(); Digit != Result.Digits.rend(); ++Digit) {
        if (*Digit != '9') {
            ++*Digit;
            return Result;
        }
        *Digit = '0';
    }
    Result.Digits.insert(Result.Digits.begin(), '1');
    Result.Exponent += 1;
    return Result;
}

// The digit at decimal position Position of the number (0 is the first digit, before the point
// when Exponent is 1), '0' outside the digit string.
char DigitAt(const TDecimalDigits& Number, int64_t Position) {
    if (Position < 0 || Position >= static_cast<int64_t>(Number.Digits.size())) return '0';
    return Number.Digits[static_cast<size_t>(Position)];
}

std::string MinusSign(const TDecimalDigits& Number, TMinusOnZero MinusOnZero) {
    bool Minus = Number.Negative && (MinusOnZero == mzKeepMinus || !IsZero(Number));
    return Minus ? "-" : "";
}

}  // namespace

TDecimalDigits ExpandSignificant(double Value, int Count) {
    Count = std::max(Count, 1);
    TDecimalDigits Result{std::signbit(Value), std::string(static_cast<size_t>(Count), '0'), 1};
    if (!std::isfinite(Value)) return Result;
    // d.ddd...e<exp>
    std::string Text = PrintMagnitude(std::chars_format::scientific, std::fabs(Value), Count - 1);
    size_t Mark = Text.find('e');
    Result.Digits = Text.substr(0, 1) + (Count > 1 ? Text.substr(2, Mark - 2) : "");
    Result.Exponent = std::atoi(Text.c_str() + Mark + 1) + 1;
    return Result;
}

TDecimalDigits ExpandFixed(double Value, int Decimals) {
    Decimals = std::max(Decimals, 0);
    TDecimalDigits Result{std::signbit(Value), {}, 0};
    if (!std::isfinite(Value)) return Result;
    std::string Text = PrintMagnitude(std::chars_format::fixed, std::fabs(Value), Decimals);
    size_t Point = Text.find('.');
    int IntegerDigits = static_cast<int>(Point == std::string::npos ? Text.size() : Point);
    if (Point != std::string::npos) Text.erase(Point, 1);
    size_t First = Text.find_first_not_of('0');
    if (First == std::string::npos) return Result;
    Result.Digits = Text.substr(First);
    Result.Exponent = IntegerDigits - static_cast<int>(First);
    return Result;
}

TDecimalDigits RoundToDecimals(const TDecimalDigits& Number, int Decimals) {
    // In 64 bits, so that decimals near the ends of the int range keep every digit or none.
    return RoundAt(Number, int64_t{Number.Exponent} + Decimals);
}

TDecimalDigits RoundToSignificant(const TDecimalDigits& Number, int Count) {
    Count = std::max(Count, 1);
    TDecimalDigits Result = Number;
    Result.Digits.resize(std::max(Result.Digits.size(), static_cast<size_t>(Count)), '0');
    Result = RoundAt(Result, Count);
    // A carry out of the first digit leaves one zero too many.
    Result.Digits.resize(static_cast<size_t>(Count));
    return Result;
}

TDecimalDigits TrimTrailingZeros(const TDecimalDigits& Number) {
    TDecimalDigits Result = Number;
    size_t Last = Result.Digits.find_last_not_of('0');
    Result.Digits.resize(Last == std::string::npos ? 0 : Last + 1);
    return Result;
}

bool IsZero(const TDecimalDigits& Number) {
    return Number.Digits.find_first_not_of('0') == std::string::npos;
}

std::string NonFiniteText(double Value) {
    if (std::isnan(Value)) return "NAN";
    return Value < 0 ? "-INF" : "INF";
}

std::string FixedText(const TDecimalDigits& Number, int Decimals, TMinusOnZero MinusOnZero) {
    std::string Text = MinusSign(Number, MinusOnZero);
    if (Number.Exponent <= 0 || IsZero(Number)) {
        Text += '0';
    } else {
        for (int Position = 0; Position < Number.Exponent; ++Position)
            Text += DigitAt(Number, Position);
    }
    if (Decimals > 0) {
        Text += '.';
        for (int Decimal = 0; Decimal < Decimals; ++Decimal)
            Text += DigitAt(Number, int64_t{Number.Exponent} + Decimal);
    }
    return Text;
}

std::string ExponentText(const TDecimalDigits& Number, int ExponentDigits, bool PlusOnExponent,
                         TMinusOnZero MinusOnZero) {
    std::string Text = MinusSign(Number, MinusOnZero);
    Text += DigitAt(Number, 0);
    if (Number.Digits.size() > 1) Text += '.' + Number.Digits.substr(1);
    int Exponent = IsZero(Number) ? 0 : Number.Exponent - 1;
    Text += 'E';
    if (Exponent < 0)
        Text += '-';
    else if (PlusOnExponent)
        Text += '+';
    std::string Magnitude = std::to_string(std::abs(Exponent));
    if (static_cast<int>(Magnitude.size()) < ExponentDigits)
        Magnitude.insert(0, static_cast<size_t>(ExponentDigits) - Magnitude.size(), '0');
    return Text + Magnitude;
}

}  // namespace qtz
