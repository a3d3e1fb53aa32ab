/*
 * Turns a date serial, a double holding whole days plus a fraction of a day, into text by a
 * pattern. The serial is first split into a day number and milliseconds, then decoded into
 * calendar and clock fields. The pattern is cut into tokens, and a first pass over them looks for
 * am/pm, because it changes how an hour written earlier is shown. A second pass builds the text
 * and remembers whether the last specifier was an hour, which decides if "m" means minutes or
 * months.
 */
#include "qtz/platform/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace qtz {

namespace {

constexpr int64_t MsPerDay = 86400000;
constexpr int64_t FirstValidDay = -693593;  // 1 January 0001
constexpr int64_t LastValidDay = 2958465;   // 31 December 9999
// This places day 0 at 30 December 1899.
constexpr int64_t UnixEpochDay = 25569;     // 1 January 1970

const char* const ShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
const char* const ShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};

struct TDateTimeParts {
    int Year = 0, Month = 0, Day = 0, DayOfWeek = 0;  // DayOfWeek: 0 is Sunday
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// The day number and the milliseconds of the day, the time rounded to the nearest millisecond;
// false unless the day lies in the years 1 to 9999.
bool SplitValidSerial(double DateTime, int64_t& DayNumber, int64_t& Milliseconds) {
    // Keeps the conversion below in range; the exact bounds follow.
    if (!(std::fabs(DateTime) < 1e9)) return false;
    // Truncation and the absolute fraction make the time run forward from midnight for negative
    // serials too: -1.25 gives day -1 and 0.25 * 86400000 = 21600000 ms, which is 06:00 on that
    // day, not 18:00 on the day before.
    double Whole = std::trunc(DateTime);
    DayNumber = static_cast<int64_t>(Whole);
    Milliseconds = static_cast<int64_t>(std::nearbyint(std::fabs(DateTime - Whole) * MsPerDay));
    // A fraction such as 0.9999999999 rounds up to a full day. Carrying it over keeps Milliseconds
    // below MsPerDay, so the hour never becomes 24.
    if (Milliseconds == MsPerDay) {
        ++DayNumber;
        Milliseconds = 0;
    }
    // Tested after the carry, so a time that rounds past the end of 31 December 9999 is rejected.
    return DayNumber >= FirstValidDay && DayNumber <= LastValidDay;
}

// The proleptic Gregorian date of a day number.
TDateTimeParts DecodeDate(int64_t DayNumber) {
    // Years run from March here, which puts the leap day last. Day 25569 gives Days 719468, Era 4,
    // DayOfEra 135080, YearOfEra 369, DayOfYear 306 and MonthFromMarch 10, hence 1 January of 369
    // + 1600 + 1 = 1970.
    int64_t Days = DayNumber - UnixEpochDay + 719468;  // counted from 1 March 0000
    // An era is the 400 years, or 146097 days, after which the calendar repeats. The adjustment
    // for negative values turns truncating division into rounding down.
    int64_t Era = (Days >= 0 ? Days : Days - 146096) / 146097;
    int64_t DayOfEra = Days - Era * 146097;
    // Takes out the leap days gone by so that dividing by 365 is exact. Day 1460, the first leap
    // day of an era, gives (1460 - 1) / 365 = 3 and so still belongs to year 3.
    int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
    int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    // Five months from March have 31 + 30 + 31 + 30 + 31 = 153 days, and the pattern repeats.
    // DayOfYear 305 gives 1527 / 153 = 9, December, and the day 305 - 275 + 1 = 31.
    int64_t MonthFromMarch = (5 * DayOfYear + 2) / 153;
    TDateTimeParts Parts;
    Parts.Day = static_cast<int>(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
    Parts.Month = static_cast<int>(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    Parts.Year = static_cast<int>(YearOfEra + Era * 400 + (Parts.Month <= 2 ? 1 : 0));
    // The remainder is negative for days before day 0, and adding 7 lifts it above zero.
    Parts.DayOfWeek = static_cast<int>(((DayNumber % 7) + 7 + 6) % 7);  // day 0 was a Saturday
    return Parts;
}

// A piece of a pattern: a specifier (lower case) or literal text.
struct TPatternToken {
    std::string Specifier;  // empty for literal text
    std::string Text;       // as written
};

// The length of the piece a run of Run letters Letter starts with.
size_t SpecifierLength(char Letter, size_t Run) {
    // Longer runs are taken in pieces: "ddddd" becomes "dddd" and "d". There is no two-letter form
    // of z, so "zz" becomes two single ones. Zero marks a letter that is literal text.
    switch (Letter) {
        case 'd':
        case 'm':
        case 'y':
            return Run < 4 ? Run : 4;
        case 'h':
        case 'n':
        case 's':
            return Run < 2 ? Run : 2;
        case 'z':
            return Run >= 3 ? 3 : 1;
        default:
            return 0;
    }
}

// std::tolower is undefined for negative values other than EOF, hence the cast for bytes above
// 127.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithAmPm(const std::string& Format, size_t At) {
    static const char AmPm[] = "am/pm";
    for (size_t k = 0; k < 5; ++k)
        if (At + k >= Format.size() || Lower(Format[At + k]) != AmPm[k]) return false;
    return true;
}

std::vector<TPatternToken> Tokenize(const std::string& Format) {
    std::vector<TPatternToken> Tokens;
    size_t i = 0;
    while (i < Format.size()) {
        char c = Format[i];
        if (c == '"' || c == '\'') {
            // Quoted text has no escapes and ends at the next quote of the same kind; without one
            // it runs to the end of the pattern.
            size_t Close = Format.find(c, i + 1);
            size_t End = Close == std::string::npos ? Format.size() : Close;
            Tokens.push_back({"", Format.substr(i + 1, End - i - 1)});
            i = Close == std::string::npos ? End : Close + 1;
            continue;
        }
        if (StartsWithAmPm(Format, i)) {
            Tokens.push_back({"am/pm", Format.substr(i, 5)});
            i += 5;
            continue;
        }
        // The run is measured once and cut into pieces, so a long run costs its length.
        const char Letter = Lower(c);
        size_t Run = 0;
        while (i + Run < Format.size() && Lower(Format[i + Run]) == Letter) ++Run;
        // Only the run's last letter can start an am/pm, which the outer loop takes.
        while (Run > 0 && !StartsWithAmPm(Format, i)) {
            const size_t Length = SpecifierLength(Letter, Run);
            if (Length == 0) {
                Tokens.push_back({"", std::string(1, Format[i])});
                ++i;
                --Run;
                continue;
            }
            // Text keeps the letters as written, while the lower-case Specifier is what
            // SpecifierText compares.
            Tokens.push_back({std::string(Length, Letter), Format.substr(i, Length)});
            i += Length;
            Run -= Length;
        }
    }
    return Tokens;
}

std::string Padded(int Value, int Digits) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "%0*d", Digits, Value);
    return Text;
}

std::string SpecifierText(const TPatternToken& Token, const TDateTimeParts& Parts, bool TwelveHour,
                          bool AfterHour) {
    const std::string& S = Token.Specifier;
    int Hour = Parts.Hour;
    // Midnight and noon both show as 12, and 13 becomes 1.
    if (TwelveHour) Hour = Hour % 12 == 0 ? 12 : Hour % 12;
    if (S == "d") return std::to_string(Parts.Day);
    if (S == "dd") return Padded(Parts.Day, 2);
    if (S == "ddd") return ShortDayNames[Parts.DayOfWeek];
    if (S == "dddd") return LongDayNames[Parts.DayOfWeek];
    if (S == "m") return std::to_string(AfterHour ? Parts.Minute : Parts.Month);
    if (S == "mm") return Padded(AfterHour ? Parts.Minute : Parts.Month, 2);
    if (S == "mmm") return ShortMonthNames[Parts.Month - 1];
    if (S == "mmmm") return LongMonthNames[Parts.Month - 1];
    if (S == "y" || S == "yy") return Padded(Parts.Year % 100, 2);
    if (S == "yyy" || S == "yyyy") return Padded(Parts.Year, 4);
    if (S == "h") return std::to_string(Hour);
    if (S == "hh") return Padded(Hour, 2);
    if (S == "n") return std::to_string(Parts.Minute);
    if (S == "nn") return Padded(Parts.Minute, 2);
    if (S == "s") return std::to_string(Parts.Second);
    if (S == "ss") return Padded(Parts.Second, 2);
    if (S == "z") return std::to_string(Parts.Millisecond);
    if (S == "zzz") return Padded(Parts.Millisecond, 3);
    // am/pm: the half of the specifier as written
    return Parts.Hour < 12 ? Token.Text.substr(0, 2) : Token.Text.substr(3, 2);
}

}  // namespace

bool IsValidDateTime(double DateTime) {
    int64_t DayNumber = 0, Milliseconds = 0;
    return SplitValidSerial(DateTime, DayNumber, Milliseconds);
}

std::string FormatDateTime(const std::string& Format, double DateTime) {
    int64_t DayNumber = 0, Milliseconds = 0;
    if (!SplitValidSerial(DateTime, DayNumber, Milliseconds)) return {};
    TDateTimeParts Parts = DecodeDate(DayNumber);
    Parts.Hour = static_cast<int>(Milliseconds / 3600000);
    Parts.Minute = static_cast<int>(Milliseconds / 60000 % 60);
    Parts.Second = static_cast<int>(Milliseconds / 1000 % 60);
    Parts.Millisecond = static_cast<int>(Milliseconds % 1000);

    std::vector<TPatternToken> Tokens = Tokenize(Format);
    bool TwelveHour = false;
    // Has to finish before any text is built, since am/pm usually follows the hour it affects.
    for (const TPatternToken& Token : Tokens) TwelveHour = TwelveHour || Token.Specifier == "am/pm";

    std::string Text;
    bool AfterHour = false;
    for (const TPatternToken& Token : Tokens) {
        if (Token.Specifier.empty()) {
            Text += Token.Text;
            continue;
        }
        Text += SpecifierText(Token, Parts, TwelveHour, AfterHour);
        // Literal text skips this line, so the colon in "h:mm am/pm" does not break the link
        // between hour and minutes: 0.5625 gives "1:30 pm". Any other specifier in between turns
        // "m" back into the month.
        AfterHour = Token.Specifier == "h" || Token.Specifier == "hh";
    }
    return Text;
}

}  // namespace qtz
