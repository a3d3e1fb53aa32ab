/// @file
/// Date-time serials and their texts. A serial counts days since 30 December 1899; its fraction
/// is the time of day (for negative serials the fraction's sign is ignored: -1.25 is
/// 29 December 1899, 06:00).
#pragma once

#include <string>

namespace qtz {

/// True for a finite serial whose date, after rounding the time to milliseconds, lies in the
/// years 1 to 9999.
bool IsValidDateTime(double DateTime);

/// The serial written by the pattern Format. Specifiers, with letters in any case:
///
/// | Specifier     | Writes                                                      |
/// |---------------|-------------------------------------------------------------|
/// | `d`, `dd`     | the day of the month, 1..31; `dd` with two digits           |
/// | `ddd`, `dddd` | the short (Sun..Sat) or full (Sunday..Saturday) day name    |
/// | `m`, `mm`     | the month, 1..12; `mm` with two digits                      |
/// | `mmm`, `mmmm` | the short (Jan..Dec) or full (January..December) month name |
/// | `yy`, `yyyy`  | the year with two or four digits; `y` reads as `yy`, `yyy` as `yyyy` |
/// | `h`, `hh`     | the hour, 0..23; `hh` with two digits                       |
/// | `n`, `nn`     | the minute, 0..59; `nn` with two digits                     |
/// | `s`, `ss`     | the second, 0..59; `ss` with two digits                     |
/// | `z`, `zzz`    | the millisecond, 0..999; `zzz` with three digits            |
/// | `am/pm`       | "am" before noon, "pm" after, in the letter case written    |
///
/// With `am/pm` anywhere in the pattern the hours run 12, 1..11. An `m` or `mm` right after an
/// `h` or `hh` specifier (literal text between them allowed) is the minute. Longer runs of a
/// letter are read from the left in the longest pieces above (`dddddd` is `dddd` then `dd`).
/// Text in single or double quotes is copied without the quotes (an unclosed quote runs to the
/// end); every other character is copied as it is. An empty pattern gives an empty text; an
/// invalid serial (see IsValidDateTime) gives an empty text too. Nothing is thrown.
std::string FormatDateTime(const std::string& Format, double DateTime);

}  // namespace qtz
