// Date-time serials and their texts. A serial counts days since 30 December 1899; its fraction
// is the time of day (for negative serials the fraction's sign is ignored: -1.25 is
// 29 December 1899, 06:00).
#pragma once

#include <string>

namespace qtz {

// True for a finite serial whose date, after rounding the time to milliseconds, lies in the
// years 1 to 9999.
bool IsValidDateTime(double DateTime);

// The serial written by the pattern Format. Specifiers (letters in any case):
//   d     day of the month, 1..31          dd    two digits, 01..31
//   ddd   short day name, Sun..Sat         dddd  full day name, Sunday..Saturday
//   m     month, 1..12                     mm    two digits, 01..12
//   mmm   short month name, Jan..Dec       mmmm  full month name, January..December
//   yy    year, two digits                 yyyy  year, four digits (y and yyy read as yy, yyyy)
//   h     hour, 0..23                      hh    two digits
//   n     minute, 0..59                    nn    two digits
//   s     second, 0..59                    ss    two digits
//   z     millisecond, 0..999              zzz   three digits
//   am/pm "am" before noon, "pm" after, in the letter case written; with am/pm anywhere in
//         the pattern the hours run 12, 1..11
// An m or mm right after an h or hh specifier (literal text between them allowed) is the
// minute. Longer runs of a letter are read from the left in the longest pieces above (dddddd is
// dddd then dd). Text in single or double quotes is copied without the quotes (an unclosed
// quote runs to the end); every other character is copied as it is. An empty pattern gives an
// empty text; an invalid serial (see IsValidDateTime) gives an empty text too.
std::string FormatDateTime(const std::string& Format, double DateTime);

}  // namespace qtz
