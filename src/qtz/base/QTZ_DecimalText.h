// Decimal texts of doubles: exact expansion, half-up rounding of the digit string, and the fixed
// and exponent texts built from it. The separator written is always ".".
#pragma once

#include <cstdint>
#include <string>

namespace qtz {

// The magnitude of a number as a digit string: |value| = 0.Digits x 10^Exponent.
// Digits holds '0'..'9'; its first digit is not zero unless the value is zero (an all-zero or
// empty Digits). Trailing zeros are kept: they are digits that were asked for.
struct TDecimalDigits {
    bool Negative = false;  // the sign bit of the value the digits came from
    std::string Digits;
    int Exponent = 0;
};

// Whether a text whose digits are all zero keeps the "-" of a negative value (-0.2 with no
// decimals reads "-0" with mzKeepMinus, "0" with mzDropMinus).
enum TMinusOnZero : uint8_t { mzKeepMinus, mzDropMinus };

// |Value| expanded exactly and rounded to nearest (ties to even) at Count significant digits
// (at least 1). Zero gives Count zeros and Exponent 1. Value must be finite; a non-finite value
// gives zero digits.
TDecimalDigits ExpandSignificant(double Value, int Count);

// |Value| expanded exactly and rounded to nearest (ties to even) at Decimals places after the
// point (at least 0), leading zeros removed. A value that rounds to zero gives empty Digits.
// Value must be finite; a non-finite value gives zero digits.
TDecimalDigits ExpandFixed(double Value, int Decimals);

// The digit string rounded half up (away from zero) to Decimals places after the point; a carry
// out of the first digit adds a digit in front.
TDecimalDigits RoundToDecimals(const TDecimalDigits& Number, int Decimals);

// The digit string rounded half up (away from zero) to Count significant digits (at least 1);
// the result has exactly Count digits.
TDecimalDigits RoundToSignificant(const TDecimalDigits& Number, int Count);

// The digit string without its trailing zeros (zero becomes empty Digits).
TDecimalDigits TrimTrailingZeros(const TDecimalDigits& Number);

bool IsZero(const TDecimalDigits& Number);

// The text of a value that has no digits: "NAN", "INF" or "-INF".
std::string NonFiniteText(double Value);

// Fixed-point text: an optional "-", the integer digits (at least "0"), then, when Decimals > 0,
// "." and exactly Decimals digits. Digits beyond Decimals are cut, not rounded: round first.
std::string FixedText(const TDecimalDigits& Number, int Decimals, TMinusOnZero MinusOnZero);

// Exponent text: an optional "-", the first digit, "." and the further digits when there are
// any, "E", the exponent's sign ("+" only when PlusOnExponent) and the exponent Exponent - 1
// with at least ExponentDigits digits. The mantissa shows every digit of Number.
std::string ExponentText(const TDecimalDigits& Number, int ExponentDigits, bool PlusOnExponent,
                         TMinusOnZero MinusOnZero);

}  // namespace qtz
