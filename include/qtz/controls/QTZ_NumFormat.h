/// @file
/// The texts of the numeric label's display types: FormatValue and its digit and angle
/// helpers. Pure text operations; they draw and measure nothing.
#pragma once

#include <cstdint>
#include <string>

namespace qtz {

/// How the numeric label writes its value. Precision is the label's Precision, 0..15.
enum TDisplay : uint8_t {
    dtFloat,     ///< General form with Precision significant digits (at least 2).
    dtFixP,      ///< Fixed point with Precision decimals.
    dtExp,       ///< Exponent form with Precision significant digits (at least 2).
    dtHex,       ///< The last Precision (up to 8) hex digits of the rounded value's 32 bits.
    dtZeroInt,   ///< The rounded value with at least Precision digits, filled with zeros.
    dtInt,       ///< The rounded value; Precision is ignored.
    dtDateTime,  ///< A date-time serial written by the label's DTFormat pattern.
    dtState,     ///< The label's StateText, whatever the value.
    dtBin,       ///< The last Precision (up to 32) binary digits of the rounded value's 32 bits.
    dtOct,       ///< The last Precision (up to 11) octal digits of the rounded value's 32 bits.
    dtDeg,       ///< Degrees with Precision (up to 8) decimals and the degree sign.
    dtDegMin,    ///< Whole degrees, then minutes with Precision (up to 8) decimals.
    dtDegMinSec  ///< Whole degrees and minutes, then seconds with Precision (up to 8) decimals.
};

/// The fields of an angle text (see AngleText).
enum TAngleKind : uint8_t {
    akDegrees,   ///< Degrees only.
    akDegMin,    ///< Degrees and minutes.
    akDegMinSec  ///< Degrees, minutes and seconds.
};

/// The text of Value in the given display type. Precision is clamped to 0..15; integer types
/// round to the nearest integer, ties to even. Except for dtHex, dtDateTime, dtState and dtBin,
/// the decimal mark becomes "," when Comma is set and "." otherwise, and with ForcePlusSign a
/// positive Value gets a leading "+", also when its text rounds to zero or is
/// OverflowIndicator. OverflowIndicator stands for values the type cannot show: outside
/// -2^31..2^32 - 1 for dtHex, dtBin and dtOct, outside the 32-bit range for dtZeroInt, not a
/// number, infinite or beyond 64 bits for dtInt, and serials outside the years 1..9999 for
/// dtDateTime; NaN fails every range test. The general, fixed and exponent forms write NaN and
/// the infinities as "NAN", "INF" and "-INF".
std::string FormatValue(TDisplay DisplayType, double Value, int Precision, bool Comma,
                        bool ForcePlusSign, const std::string& DTFormat,
                        const std::string& StateText, const std::string& OverflowIndicator);

/// The count (limited to 1..11) least significant octal digits of n, most significant first.
std::string OctalDigits(uint32_t n, uint8_t count);

/// The count (limited to 1..32) least significant binary digits of n, most significant first.
std::string BinaryDigits(uint32_t n, uint8_t count);

/// An angle x in degrees as degrees, degrees and minutes, or degrees, minutes and seconds, the
/// last field with Decimals (limited to 0..8) decimals and "." as the separator; the degree sign
/// is U+00B0. The degree field carries the sign of x, the minutes and seconds are taken from
/// its magnitude, and no field carries into the next (a minute field may read 60.00). A
/// non-finite x gives its text ("NAN", "INF", "-INF") and the degree sign.
std::string AngleText(TAngleKind Kind, int Decimals, double x);

}  // namespace qtz
