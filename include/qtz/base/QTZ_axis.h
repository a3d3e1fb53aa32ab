/// @file
/// Tick spacing, label decimals and label texts of the plot's axis scales.
#pragma once

#include <string>

namespace qtz {

/// The tick step and the first tick of an axis from Low to High with at least MinTick intervals.
/// Step is 1, 2 or 5 times a power of ten, negative when High < Low; First is the first multiple
/// of Step at or beyond Low, within a thousandth of a step, or Low itself where Step is below the
/// resolution of Low. Step and First are finite and Step is not zero for any finite distinct Low
/// and High, even when High - Low overflows or underflows. For equal or non-finite bounds Step
/// is 1 when High > Low, else -1, and First is Low. A MinTick below 1 counts as 1.
void CalcTickSpacing(int MinTick, double Low, double High, double& First, double& Step);

/// The label decimals: DecPlace itself unless it is -2 (automatic), which picks from the width
/// |High - Low|: -1 (exponent form) for widths of 1000000 or more, of 0.0001 or less, or not a
/// number; 0 from 100 up; else 2 - round(ln(width) / 2.5), rounded to nearest with ties to even.
int AutoDecimals(int DecPlace, double Low, double High);

/// The label text of Value. Decimals >= 0: fixed point with that many decimals, from the value's
/// 18 significant digits (17 decimals below 10) rounded half up; a negative value keeps its "-"
/// even when its shown digits are all zero, a negative zero shows none. Any negative Decimals:
/// the ten-character exponent form, a blank or "-", d.d, "E", the exponent's sign and four
/// exponent digits ("-1.5E+0003"). Not-a-number gives "NAN", infinities "INF" and "-INF".
std::string FormatTickLabel(double Value, int Decimals);

}  // namespace qtz
