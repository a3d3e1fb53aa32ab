/// @file
/// Decimal texts of doubles: exact expansion, half-up rounding of the digit string, and the fixed
/// and exponent texts built from it. The decimal point written is always ".", whatever the locale.
#pragma once

#include <cstdint>
#include <string>

namespace qtz {

/// The magnitude of a number as a digit string: |value| = 0.Digits x 10^Exponent.
/// Trailing zeros are kept: they are digits that were asked for.
struct TDecimalDigits {
    /// The sign bit of the value the digits came from; true also for -0.0.
    bool Negative = false;
    /// The digits, '0'..'9'. The first is not '0' unless the number is zero, which is an
    /// all-zero or empty string.
    std::string Digits;
    /// The power of ten that 0.Digits is scaled by: 1 puts the point after the first digit.
    int Exponent = 0;
};

/// Whether a text whose digits are all zero keeps the "-" of a negative value.
enum TMinusOnZero : uint8_t {
    mzKeepMinus,  ///< -0.2 with no decimals reads "-0".
    mzDropMinus   ///< -0.2 with no decimals reads "0".
};

/// |Value| expanded exactly and rounded to nearest (ties to even) at Count significant digits;
/// a Count below 1 counts as 1. The result has exactly Count digits; zero gives Count zeros
/// and Exponent 1. A non-finite value gives the digits of zero.
TDecimalDigits ExpandSignificant(double Value, int Count);

/// |Value| expanded exactly and rounded to nearest (ties to even) at Decimals places after the
/// point, a Decimals below 0 counting as 0, with the leading zeros removed. A value that rounds
/// to zero, and a non-finite value, give empty Digits.
TDecimalDigits ExpandFixed(double Value, int Decimals);

/// The digit string rounded half up (away from zero) to Decimals places after the point; a
/// negative Decimals rounds to tens, hundreds and so on. A carry out of the first digit adds a
/// digit in front; a number below half a unit of the last place kept becomes zero (empty
/// Digits). A string that already ends at or before that place comes back as it is.
TDecimalDigits RoundToDecimals(const TDecimalDigits& Number, int Decimals);

/// The digit string rounded half up (away from zero) to Count significant digits, a Count below
/// 1 counting as 1; the result has exactly Count digits, padded with zeros where Number has
/// fewer.
TDecimalDigits RoundToSignificant(const TDecimalDigits& Number, int Count);

/// The digit string without its trailing zeros; zero becomes empty Digits.
TDecimalDigits TrimTrailingZeros(const TDecimalDigits& Number);

/// Whether every digit is zero, an empty string included.
bool IsZero(const TDecimalDigits& Number);

/// The text of a value that has no digits: "NAN" for not-a-number, else "INF" or "-INF".
std::string NonFiniteText(double Value);

/// Fixed-point text: an optional "-" (see TMinusOnZero), the integer digits (at least "0"),
/// then, when Decimals > 0, "." and exactly Decimals digits, padded with zeros. Digits beyond
/// Decimals are cut, not rounded: round first with RoundToDecimals.
std::string FixedText(const TDecimalDigits& Number, int Decimals, TMinusOnZero MinusOnZero);

/// Exponent text: an optional "-" (see TMinusOnZero), the first digit, "." and the further
/// digits when there are any, "E", the exponent's sign ("-", or "+" only when PlusOnExponent)
/// and the exponent Exponent - 1 (0 for zero) with at least ExponentDigits digits. The mantissa
/// shows every digit of Number: round first with RoundToSignificant.
std::string ExponentText(const TDecimalDigits& Number, int ExponentDigits, bool PlusOnExponent,
                         TMinusOnZero MinusOnZero);

}  // namespace qtz
