// The texts of the numeric label's display types.
#pragma once

#include <cstdint>
#include <string>

namespace qtz {

enum TDisplay : uint8_t {
    dtFloat,
    dtFixP,
    dtExp,
    dtHex,
    dtZeroInt,
    dtInt,
    dtDateTime,
    dtState,
    dtBin,
    dtOct,
    dtDeg,
    dtDegMin,
    dtDegMinSec
};

enum TAngleKind : uint8_t { akDegrees, akDegMin, akDegMinSec };

// The text of Value in the given display type. Precision is clamped to 0..15. The decimal
// mark becomes "," when Comma is set and a positive Value gets a leading "+" with ForcePlusSign
// (except for dtHex, dtDateTime, dtState and dtBin). OverflowIndicator stands for values the
// type cannot show: out of range for dtHex, dtBin, dtOct and dtZeroInt, not a number, infinite
// or beyond 64 bits for dtInt, and serials outside the years 1..9999 for dtDateTime.
std::string FormatValue(TDisplay DisplayType, double Value, int Precision, bool Comma,
                        bool ForcePlusSign, const std::string& DTFormat,
                        const std::string& StateText, const std::string& OverflowIndicator);

// The count (limited to 1..11) least significant octal digits of n, most significant first.
std::string OctalDigits(uint32_t n, uint8_t count);

// The count (limited to 1..32) least significant binary digits of n, most significant first.
std::string BinaryDigits(uint32_t n, uint8_t count);

// An angle x in degrees as degrees, degrees and minutes, or degrees, minutes and seconds, the
// last field with Decimals (limited to 0..8) decimals and "." as the separator; the degree sign
// is U+00B0. A non-finite x gives its text ("NAN", "INF", "-INF") and the degree sign.
std::string AngleText(TAngleKind Kind, int Decimals, double x);

}  // namespace qtz
