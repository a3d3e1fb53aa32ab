// The numeric label's texts: FormatValue in every display type, and the octal, binary, angle and
// date-time helpers behind it, checked against the rules their texts follow.

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "qtz/controls/QTZ_NumFormat.h"
#include "qtz/platform/DateTime.h"

using namespace qtz;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// CutAt compares and skips it as a string, so the number of bytes it takes up does not matter.
constexpr const char* DegreeSign = "\u00B0";

// What is being checked, printed when a check fails.
struct TContext {
    const char* Call = "";
    double Value = 0;
    int Precision = 0;
    bool Comma = false, ForcePlusSign = false;
    std::string Text;
};
// Global because PrintContext takes no arguments. It is more than a record for failures: Decorated
// and Undecorated read Comma and ForcePlusSign from it, so it has to be filled before any of the
// checks run.
TContext Context;

void PrintContext() {
    // %.17g is enough to read the same double back, and %a shows its bits without any decimal
    // rounding.
    std::fprintf(stderr, "  %s value %.17g (%a) precision %d%s%s\n  text [", Context.Call,
                 Context.Value, Context.Value, Context.Precision, Context.Comma ? " comma" : "",
                 Context.ForcePlusSign ? " plus" : "");
    // The text may hold arbitrary bytes from the input. As unsigned char, a byte from 128 up
    // prints as two hex digits instead of a sign-extended int.
    for (unsigned char c : Context.Text)
        std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "]\n");
}

// Values where the texts change behaviour.
const double Specials[] = {
    // not a number, infinities and zeros
    NaN, -NaN, Inf, -Inf, 0.0, -0.0,
    // the ends of the double's range and subnormals
    0x1p-1074, -0x1p-1074, 0x1p-1022, -0x1p-1022, 1.7976931348623157e308, -1.7976931348623157e308,
    1e308, -1e308, 1e-308, 1e300, 1e-300,
    // the bounds of the pattern and integer types, 2^53, 2^63, 2^64 and 10^18
    0x1p31, -0x1p31, 2147483647.0, 2147483647.5, 4294967295.0, 4294967295.5, 0x1p32, 0x1p53,
    -0x1p53, 0x1p63, -0x1p63, 0x1p64, -0x1p64, 1e18, -1e18, 1e15, 1e17,
    // rounding ties and small values
    0.5, -0.5, 2.5, -2.5, 0.125, 0.005, 1e-5, 60.0,
    // the bounds of the date-time serials
    -693594.0, -693593.0, 2958465.0, 2958466.0, 46378.5};

double PickSpecial(FuzzedDataProvider& In) {
    return Pick(In, Specials);
}

// Mixes exact boundary values, arbitrary bit patterns, near misses of the boundaries, short
// decimals and shifted boundaries, since random bits alone would seldom land on a rounding tie or
// a range limit.
double PickValue(FuzzedDataProvider& In) {
    switch (In.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            return PickSpecial(In);
        case 1:
            // Reaches every double, among them NaNs with any payload and subnormals.
            return std::bit_cast<double>(In.ConsumeIntegral<uint64_t>());
        case 2: {  // a special moved by a few units in the last place
            double Value = PickSpecial(In);
            return Nudged(Value, In.ConsumeIntegralInRange<int>(-8, 8));
        }
        case 3:
            return ShortDecimal(In, -335, 312);
        default: {  // a special plus a small whole or half offset
            // Offsets run from -1000 to 1000 in steps of 0.5. Added to a date-time bound they give
            // the days and noons around it; on something like 1e300 they are lost in rounding.
            double Offset = In.ConsumeIntegralInRange<int>(-2000, 2000) / 2.0;
            return PickSpecial(In) + Offset;
        }
    }
}

// Specifiers, quotes and separators, so that built patterns hit every piece of the pattern
// language; a raw string covers the rest.
std::string PickPattern(FuzzedDataProvider& In) {
    if (In.ConsumeBool()) return In.ConsumeRandomLengthString(24);
    static const char* const Pieces[] = {"d",    "dd", "ddd", "dddd", "m",   "mm",    "mmm",
                                         "mmmm", "y",  "yy",  "yyyy", "h",   "hh",    "n",
                                         "nn",   "s",  "ss",  "z",    "zzz", "am/pm", "AM/pm",
                                         "'",    "\"", "-",   " ",    ":",   "/",     "x"};
    std::string Pattern;
    // Zero pieces give an empty pattern. Neighbours run together, so "m" followed by "mm" is read
    // as "mmm".
    for (int Count = In.ConsumeIntegralInRange<int>(0, 8); Count > 0; --Count)
        Pattern += Pick(In, Pieces);
    return Pattern;
}

bool HasNul(const std::string& Text) {
    // Searches the whole stored length, so bytes behind the first NUL count as well.
    return Text.find('\0') != std::string::npos;
}

// Half a unit at 10^-Decimals.
long double HalfUnit(int Decimals) {
    // For two decimals this is 0.005.
    return 0.5L * std::pow(10.0L, -Decimals);
}

// Half a unit of the Count-th significant digit of Value.
long double HalfSignificantUnit(double Value, int Count) {
    // Zero has no first significant digit to count from, so it gets no tolerance.
    if (Value == 0) return 0;
    // The exponent is the one of the form 0.d1d2... x 10^E: 123.4 has E = 3, so for Count 2 the
    // result is 0.5 x 10^1 = 5, half of the tens digit.
    return 0.5L * std::pow(10.0L, DecimalExponent(Value) - Count);
}

// A value halfway between two texts rounds away from zero, where its 18 significant digits hold
// it exactly.
void RequireTieAwayFromZero(std::string_view Text, double Value, int Decimals) {
    if (!IsDecimalTie(Value, Decimals) || DecimalExponent(Value) + Decimals + 1 > 18) return;
    // At a tie both neighbours are equally far off, so the distance check accepts either one.
    // Comparing magnitudes tells them apart: 2.5 without decimals has to read 3, and -2.5 has to
    // read -3.
    Require(std::fabs(Parse(Text)) > std::fabs(Value), "halves round away from zero");
}

// An optional "-", the integer digits without leading zeros, then "." and exactly Decimals
// digits when Decimals > 0.
bool IsFixedText(std::string_view Text, int Decimals) {
    // Takes off one minus only, so a second one fails as a non-digit below.
    if (!Text.empty() && Text.front() == '-') Text.remove_prefix(1);
    size_t Point = Text.find('.');
    // Without a point, Point is npos and substr takes the whole text.
    std::string_view Whole = Text.substr(0, Point);
    // "0" passes, while an empty whole part and "00" or "07" do not.
    if (Whole.empty() || !AllDigits(Whole) || (Whole.size() > 1 && Whole.front() == '0'))
        return false;
    if (Decimals == 0) return Point == std::string_view::npos;
    if (Point == std::string_view::npos) return false;
    std::string_view Fraction = Text.substr(Point + 1);
    // With Decimals 2, "1.50" passes and "1.5" does not.
    return static_cast<int>(Fraction.size()) == Decimals && AllDigits(Fraction);
}

// The last step of FormatValue for the numeric display types: the decimal mark, then the plus.
std::string Decorated(std::string Raw, double Value) {
    // Runs over the whole text, so an overflow indicator passed through here changes too: "n.a."
    // becomes "n,a," when Comma is set.
    if (Context.Comma)
        std::replace(Raw.begin(), Raw.end(), '.', ',');
    else
        std::replace(Raw.begin(), Raw.end(), ',', '.');
    // The value decides, not the text: 0.001 without decimals becomes "+0". Zeros and NaN are not
    // greater than 0 and get no plus, while positive infinity does.
    if (Context.ForcePlusSign && Value > 0) Raw.insert(0, 1, '+');
    return Raw;
}

// The raw text of a number back from the decorated one.
std::string Undecorated(std::string Text, double Value) {
    // The same condition as in Decorated. The plus comes off first, so the checks that follow meet
    // a digit or a minus in front.
    if (Context.ForcePlusSign && Value > 0) {
        Require(!Text.empty() && Text.front() == '+', "a positive value gets a plus");
        Text.erase(0, 1);
    }
    // Looks for the mark that was not chosen, so a text that mixes both fails before the next line
    // makes them alike.
    Require(Text.find(Context.Comma ? '.' : ',') == std::string::npos, "one decimal mark");
    std::replace(Text.begin(), Text.end(), ',', '.');
    return Text;
}

// General form with Significant digits (already raised to at least 2).
void CheckGeneralForm(const std::string& Raw, double Value, int Significant) {
    // Comes first, because the digit rules below have no meaning for infinities and NaN.
    if (!std::isfinite(Value))
        return Require(Raw == ExpectedNonFiniteText(Value), "non-finite text");
    // True for negative zero as well, so "-0" is refused.
    if (Value == 0) return Require(Raw == "0", "zero reads 0");
    Require(Raw.front() == '-' || IsDigit(Raw.front()), "starts with a digit or -");
    Require((Raw.front() == '-') == (Value < 0), "minus exactly on negative values");
    size_t Mark = Raw.find('E');
    // Without an "E", Mark is npos and the mantissa is the whole text.
    std::string_view Mantissa = std::string_view(Raw).substr(0, Mark);
    if (Mantissa.front() == '-') Mantissa.remove_prefix(1);
    if (Mantissa.find('.') != std::string_view::npos)
        Require(Mantissa.back() != '0', "no trailing zeros after the point");
    std::string Digits;
    for (char c : Mantissa)
        if (c != '.') Digits += c;
    Require(!Digits.empty() && AllDigits(Digits), "mantissa digits");
    // Zeros at either end only fill places: "0.0012" and "1200" both leave "12", two significant
    // digits. If there are only zeros, the string ends up empty and the check below fails, so a
    // value other than zero may not read as 0.
    Digits.erase(0, Digits.find_first_not_of('0'));
    Digits.erase(Digits.find_last_not_of('0') + 1);
    Require(!Digits.empty() && static_cast<int>(Digits.size()) <= Significant,
            "at most the significant digits asked for");

    // Where the first digit sits after rounding: |shown| = 0.d1... x 10^Shown.
    int Shown = 0;
    if (Mark != std::string::npos) {
        Require(Mantissa.size() == 1 || (Mantissa.size() > 2 && Mantissa[1] == '.'),
                "one digit before the point");
        Require(Mantissa.front() != '0', "no zero in front");
        std::string_view Exponent = std::string_view(Raw).substr(Mark + 1);
        if (!Exponent.empty() && Exponent.front() == '-') Exponent.remove_prefix(1);
        Require(!Exponent.empty() && AllDigits(Exponent) &&
                    (Exponent.size() == 1 || Exponent.front() != '0'),
                "exponent without plus or leading zeros");
        // One more than the printed exponent, as d.ddd x 10^n is 0.dddd x 10^(n+1): "1.5E5" gives
        // 6.
        Shown = std::atoi(Raw.c_str() + Mark + 1) + 1;
        // The notation is judged by the rounded number. With 3 digits 999.6 rounds to 1000, which
        // gives Shown = 4, more than 3, so "1E3" is right although 999.6 itself has only three
        // whole digits.
        Require(Shown < -3 || Shown > Significant, "scientific only outside -3..p");
    } else {
        size_t Point = Mantissa.find('.');
        std::string_view Whole = Mantissa.substr(0, Point);
        Require(!Whole.empty() && (Whole.size() == 1 || Whole.front() != '0'), "no leading zeros");
        if (Whole != "0") {
            // The digits before the point give the exponent directly: "12.5" is 0.125 x 10^2, so
            // Shown is 2.
            Shown = static_cast<int>(Whole.size());
        } else {
            Require(Point != std::string_view::npos, "a fraction after 0");
            std::string_view Fraction = Mantissa.substr(Point + 1);
            // Counts the zeros behind the point: "0.0012" has two, so Shown is -2. The digit check
            // above has made sure that a non-zero digit exists here.
            Shown = -static_cast<int>(Fraction.find_first_not_of('0'));
        }
        // The counterpart of the scientific branch: "0.00012" gives -3 and may stay fixed, while
        // 0.000012 would give -4 and needs an exponent.
        Require(Shown >= -3 && Shown <= Significant, "fixed notation only inside -3..p");
    }
    // For 123.456 with 5 digits the first term is 0.005. The second leaves room for a text built
    // from the value's 18 significant digits rather than from its exact binary value.
    RequireNear(Raw, Value,
                HalfSignificantUnit(Value, Significant) + HalfSignificantUnit(Value, 18),
                "general form within half a unit of its last digit");
}

// Fixed form with Decimals decimals; 10^18 and above take the general form with 18 digits.
void CheckFixedForm(const std::string& Raw, double Value, int Decimals) {
    if (!std::isfinite(Value))
        return Require(Raw == ExpectedNonFiniteText(Value), "non-finite text");
    // At this size the whole part alone needs 19 digits, more than the 18 that are kept, so
    // Decimals plays no part any more.
    if (std::fabs(Value) >= 1e18) {
        Require(Raw.find('E') != std::string::npos, "exponent from 10^18 on");
        return CheckGeneralForm(Raw, Value, 18);
    }
    Require(IsFixedText(Raw, Decimals), "fixed text with exactly the decimals asked for");
    long double Read = Parse(Raw);
    // The sign depends on the digits shown: with two decimals -0.004 has to read "0.00", and
    // -0.006 has to read "-0.01".
    Require((Raw.front() == '-') == (Value < 0 && Read != 0),
            "minus on negative values unless all shown digits are zero");
    RequireNear(Raw, Value, HalfUnit(Decimals) + HalfSignificantUnit(Value, 18),
                "fixed form within half a unit of its last decimal");
    // Needed besides the distance check, which lets 0.125 with two decimals pass as 0.12 as well
    // as 0.13; only 0.13 is right.
    RequireTieAwayFromZero(Raw, Value, Decimals);
}

// Exponent form with Significant digits (already raised to at least 2).
void CheckExponentForm(const std::string& Raw, double Value, int Significant) {
    if (!std::isfinite(Value))
        return Require(Raw == ExpectedNonFiniteText(Value), "non-finite text");
    std::string_view Text = Raw;
    // Unlike the fixed form, only the value counts here. Negative zero is not below 0, so it takes
    // no minus.
    Require((Text.front() == '-') == (Value < 0), "minus exactly on negative values");
    if (Text.front() == '-') Text.remove_prefix(1);
    size_t Length = static_cast<size_t>(Significant) + 1;  // digits and point
    // The width does not vary: with 4 digits, 123.5 reads "1.235E+002", which is 5 characters for
    // the mantissa and 5 for the exponent. Three exponent digits are enough for any double.
    Require(Text.size() == Length + 5, "d.ddd, E, sign and three exponent digits");
    Require(IsDigit(Text[0]) && Text[1] == '.' && AllDigits(Text.substr(2, Length - 2)),
            "mantissa");
    Require(Text[Length] == 'E' && (Text[Length + 1] == '+' || Text[Length + 1] == '-') &&
                AllDigits(Text.substr(Length + 2)),
            "exponent");
    if (Value == 0) {
        // With 4 digits the text is "0.000E+000". Zero is handled apart because the next check
        // asks for a first digit other than 0.
        Require(Text == "0." + std::string(static_cast<size_t>(Significant) - 1, '0') + "E+000",
                "zero text");
        return;
    }
    Require(Text[0] != '0', "first digit not zero");
    RequireNear(Raw, Value,
                HalfSignificantUnit(Value, Significant) + HalfSignificantUnit(Value, 18),
                "exponent form within half a unit of its last digit");
}

// The nearest integer, ties to even.
double Rounded(double Value) {
    // Follows the current rounding mode, which is to nearest even unless it has been changed: 2.5
    // gives 2 and 3.5 gives 4. The decimal forms above round such halves away from zero instead.
    return std::nearbyint(Value);
}

// dtHex, dtBin, dtOct: the Count last digits in base Base of the low 32 bits of the rounded value.
void CheckPatternDigits(const std::string& Raw, double Value, int Count, int Base) {
    Require(static_cast<int>(Raw.size()) == Count, "digit count");
    // A count of 0, which comes from a precision of 0 or less, asks for an empty text, and there
    // is nothing to read.
    if (Count == 0) return;
    Require(std::all_of(Raw.begin(), Raw.end(),
                        [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }),
            "upper-case digits");
    uint64_t Read = 0;
    auto [End, Error] = std::from_chars(Raw.data(), Raw.data() + Raw.size(), Read, Base);
    // from_chars stops at the first digit the base does not have, such as an 8 in an octal text,
    // so the end has to be compared too. It takes lower-case letters as well, hence the separate
    // check above.
    Require(Error == std::errc() && End == Raw.data() + Raw.size(), "digits of the base");
    // Goes through int64_t because converting a negative double straight to an unsigned type is
    // undefined. The narrowing then keeps the low 32 bits, so -1 becomes FFFFFFFF.
    uint64_t Bits = static_cast<uint32_t>(static_cast<int64_t>(Rounded(Value)));
    uint64_t Modulus = 1;
    // Stops once Modulus exceeds Bits, as no digit is cut off from there on. For 300, which is 12C
    // in hex, and Count 2 it ends at 256, and 300 % 256 = 44 is the expected "2C".
    for (int i = 0; i < Count && Modulus <= Bits; ++i) Modulus *= static_cast<uint64_t>(Base);
    Require(Read == (Modulus > Bits ? Bits : Bits % Modulus), "low digits of the low 32 bits");
}

// Year, month and day from a date-time serial, worked out with the calendar of the standard
// library; false outside the years 1 to 9999.
struct TCivilTime {
    int Year;
    // WeekDay runs from 0 for Sunday to 6 for Saturday and indexes DayNames in CheckDateTime.
    unsigned Month, Day, WeekDay;
    int Hour, Minute, Second, Millisecond;
};
bool CivilTime(double Serial, TCivilTime& Time) {
    // Written as a negated comparison so that NaN is refused along with huge values; the
    // conversion to long long below needs a finite number in range.
    if (!(std::fabs(Serial) < 1e7)) return false;  // 27000 years either way
    double Whole = std::trunc(Serial);
    long long Day = static_cast<long long>(Whole);
    // The time of day counts forward from midnight on negative serials too: -1.25 is day -1 at
    // 06:00, not 18:00 of the day before.
    long long Ms = static_cast<long long>(std::nearbyint(std::fabs(Serial - Whole) * 86400000.0));
    if (Ms == 86400000) {
        ++Day;  // the time rounds up to the next midnight
        Ms = 0;
    }
    using namespace std::chrono;
    sys_days Date{days{Day - 25569}};  // serial 25569 is 1 January 1970
    year_month_day Civil{Date};
    Time.Year = static_cast<int>(Civil.year());
    Time.Month = static_cast<unsigned>(Civil.month());
    Time.Day = static_cast<unsigned>(Civil.day());
    Time.WeekDay = weekday{Date}.c_encoding();
    Time.Hour = static_cast<int>(Ms / 3600000);
    Time.Minute = static_cast<int>(Ms / 60000 % 60);
    Time.Second = static_cast<int>(Ms / 1000 % 60);
    Time.Millisecond = static_cast<int>(Ms % 1000);
    // Judged after the round-up to midnight, so the last half millisecond of the year 9999 already
    // belongs to 10000 and is invalid. Time may be filled in even when the result is false.
    return Time.Year >= 1 && Time.Year <= 9999;
}

void CheckDateTime(double Serial, const std::string& Pattern) {
    Context.Call = "FormatDateTime";
    TCivilTime Time{};
    bool Valid = CivilTime(Serial, Time);
    Require(IsValidDateTime(Serial) == Valid, "valid exactly in the years 1 to 9999");
    std::string Text = FormatDateTime(Pattern, Serial);
    Context.Text = Text;
    // The text for an arbitrary pattern is not worked out a second time here; it is only checked
    // for stray NULs. The fixed patterns below compare the fields themselves.
    Require(!HasNul(Text) || HasNul(Pattern), "no NUL of its own");
    if (!Valid) return Require(Text.empty(), "an invalid serial gives an empty text");

    static const char* const DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    char Expected[80];
    std::snprintf(Expected, sizeof Expected, "%04d-%02u-%02u %02d:%02d:%02d.%03d %s", Time.Year,
                  Time.Month, Time.Day, Time.Hour, Time.Minute, Time.Second, Time.Millisecond,
                  DayNames[Time.WeekDay]);
    // Stored in Context.Text before the comparison, so that a failure prints this text and not the
    // one from the random pattern.
    Context.Text = FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz ddd", Serial);
    Require(Context.Text == Expected, "date and time fields");
    // Hours 0 and 12 both read 12: five past midnight is "12:05 Am" and 13:05 is "1:05 Pm". The
    // marker keeps the letter case of the pattern.
    std::snprintf(Expected, sizeof Expected, "%d:%02d %s",
                  Time.Hour % 12 == 0 ? 12 : Time.Hour % 12, Time.Minute,
                  Time.Hour < 12 ? "Am" : "Pm");
    Context.Text = FormatDateTime("h:mm Am/Pm", Serial);
    Require(Context.Text == Expected, "twelve-hour clock, minutes after the hour");
}

// F(v, w, n) of the angle texts: at least Width characters, spaces in front, then a fixed text
// with Decimals decimals and "-" on any negative value, negative zero included.
void CheckAngleField(std::string_view Field, double Value, size_t Width, int Decimals) {
    Require(Field.size() >= Width, "field width");
    size_t Start = Field.find_first_not_of(' ');
    // Spaces are allowed only if they bring the field to exactly Width, so a number that is wide
    // enough by itself has none.
    Require(Start != std::string_view::npos && (Start == 0 || Field.size() == Width),
            "padding only up to the width");
    Field.remove_prefix(Start);
    Require(IsFixedText(Field, Decimals), "field digits");
    // signbit also sees negative zero. An angle of -0.5 in degrees and minutes has the degree part
    // -0.0 and must read "-0", or the sign of the whole angle would be lost.
    Require((Field.front() == '-') == std::signbit(Value), "minus on any negative value");
    RequireNear(Field, Value, HalfUnit(Decimals) + HalfSignificantUnit(Value, 18),
                "field within half a unit of its last decimal");
    RequireTieAwayFromZero(Field, Value, Decimals);
}

// Splits Text at the first Mark; the part before goes to Head.
std::string_view CutAt(std::string_view& Text, std::string_view Mark, const char* What) {
    size_t At = Text.find(Mark);
    Require(At != std::string_view::npos, What);
    std::string_view Head = Text.substr(0, At);
    // Text continues behind the mark, so successive calls take the fields from left to right, and
    // an empty rest at the end shows that nothing follows.
    Text.remove_prefix(At + Mark.size());
    return Head;
}

void CheckAngleText(TAngleKind Kind, int Decimals, double x) {
    Context.Call = "AngleText";
    std::string Text = AngleText(Kind, Decimals, x);
    Context.Text = Text;
    // AngleText is given Decimals as it is and has to apply this limit itself; the copy here tells
    // what to expect.
    int d = std::clamp(Decimals, 0, 8);
    const std::string Degree = DegreeSign;
    if (!std::isfinite(x))
        return Require(Text == ExpectedNonFiniteText(x) + Degree, "non-finite angle");
    std::string_view Rest = Text;
    if (Kind == akDegrees) {
        CheckAngleField(CutAt(Rest, Degree, "degree sign"), x, 1, d);
        return Require(Rest.empty(), "nothing after the degree sign");
    }
    CheckAngleField(CutAt(Rest, Degree + " ", "degree sign and space"), std::trunc(x), 1, 0);
    // Taken from the magnitude, so only the degrees carry a sign: -12.5 is -12 degrees and 30
    // minutes.
    double Minutes = (std::fabs(x) - std::trunc(std::fabs(x))) * 60.0;
    // Two digits, a point and the decimals. Without decimals the width is still 3, so 30 minutes
    // then stand as " 30".
    size_t Width = static_cast<size_t>(d) + 3;
    if (Kind == akDegMin) {
        std::string_view Field = CutAt(Rest, "'", "apostrophe");
        // Minutes that round up to 60 keep the width too: 59.999 with two decimals reads "60.00",
        // five characters.
        Require(Field.size() == Width, "minutes below 60 fill the width exactly");
        CheckAngleField(Field, Minutes, Width, d);
        return Require(Rest.empty(), "nothing after the apostrophe");
    }
    std::string_view Whole = CutAt(Rest, "' ", "apostrophe and space");
    Require(Whole.size() == 2, "two-character minute field");
    // Whole minutes are cut off, not rounded, as the rest goes on to the seconds. For 12.5125
    // degrees, Minutes is 30.75, so 30 stands here and 0.75 x 60 = 45 in the seconds field.
    CheckAngleField(Whole, std::trunc(Minutes), 2, 0);
    std::string_view Field = CutAt(Rest, "\"", "double quote");
    Require(Field.size() == Width, "seconds below 60 fill the width exactly");
    CheckAngleField(Field, (Minutes - std::trunc(Minutes)) * 60.0, Width, d);
    Require(Rest.empty(), "nothing after the double quote");
}

void CheckDigitHelpers(uint32_t n, uint8_t Count) {
    Context.Call = "OctalDigits";
    Context.Text = OctalDigits(n, Count);
    // Eleven octal digits hold all 32 bits, and a count of 0 still gives one digit.
    size_t Octal = std::clamp<size_t>(Count, 1, 11);
    Require(Context.Text.size() == Octal, "octal count limited to 1..11");
    // The conversion of n to double is exact, since a double holds every 32-bit integer.
    CheckPatternDigits(Context.Text, n, static_cast<int>(Octal), 8);
    Context.Call = "BinaryDigits";
    Context.Text = BinaryDigits(n, Count);
    size_t Binary = std::clamp<size_t>(Count, 1, 32);
    CheckPatternDigits(Context.Text, n, static_cast<int>(Binary), 2);
}

struct TLabelTexts {
    // Random texts that may hold any byte, so a NUL in a result counts as a failure only if none
    // of the three contains one.
    std::string DTFormat, StateText, OverflowIndicator;
};

void CheckFormatValue(TDisplay DisplayType, double Value, int Precision, const TLabelTexts& Texts) {
    // Indexed by the TDisplay value, so the names have to stand in the order of the enumeration.
    static const char* const Names[] = {"dtFloat", "dtFixP",     "dtExp",      "dtHex", "dtZeroInt",
                                        "dtInt",   "dtDateTime", "dtState",    "dtBin", "dtOct",
                                        "dtDeg",   "dtDegMin",   "dtDegMinSec"};
    Context.Call = Names[DisplayType];
    std::string Text =
        FormatValue(DisplayType, Value, Precision, Context.Comma, Context.ForcePlusSign,
                    Texts.DTFormat, Texts.StateText, Texts.OverflowIndicator);
    // Kept before the first check, so that any failure can print it.
    Context.Text = Text;
    bool InputNul =
        HasNul(Texts.DTFormat) || HasNul(Texts.StateText) || HasNul(Texts.OverflowIndicator);
    Require(!HasNul(Text) || InputNul, "no NUL of its own");

    // FormatValue gets Precision unlimited and has to clamp it itself: -3 must act like 0, and 20
    // like 15.
    int p = std::clamp(Precision, 0, 15);
    const std::string& Overflow = Texts.OverflowIndicator;
    // From the lowest signed to the highest unsigned 32-bit integer, tested before rounding, so
    // 4294967295.5 is already outside. NaN fails both comparisons and counts as overflow.
    bool InPatternRange = Value >= -2147483648.0 && Value <= 4294967295.0;
    switch (DisplayType) {
        case dtFloat:
            return CheckGeneralForm(Undecorated(Text, Value), Value, std::max(p, 2));
        case dtFixP:
            return CheckFixedForm(Undecorated(Text, Value), Value, p);
        case dtExp:
            return CheckExponentForm(Undecorated(Text, Value), Value, std::max(p, 2));
        case dtHex:
            // Hex and binary give the indicator and the digits as they are, while octal below
            // passes both through the decimal mark and plus step.
            if (!InPatternRange) return Require(Text == Overflow, "hex overflow");
            return CheckPatternDigits(Text, Value, std::min(p, 8), 16);
        case dtBin:
            if (!InPatternRange) return Require(Text == Overflow, "binary overflow");
            // As p ends at 15, at most fifteen binary digits appear, and higher bits are cut off.
            return CheckPatternDigits(Text, Value, std::min(p, 32), 2);
        case dtOct:
            if (!InPatternRange)
                return Require(Text == Decorated(Overflow, Value), "octal overflow");
            return CheckPatternDigits(Undecorated(Text, Value), Value, std::min(p, 11), 8);
        case dtZeroInt: {
            // Tested on the unrounded value: -2147483648.3 overflows although it would round into
            // the range. The negation also sends NaN here.
            if (!(Value >= -2147483648.0 && Value <= 2147483647.0))
                return Require(Text == Decorated(Overflow, Value), "zero-filled overflow");
            long long n = static_cast<long long>(Rounded(Value));
            std::string Digits = std::to_string(std::llabs(n));
            // p counts digits without the sign, so -42 with p = 5 reads "-00042". Longer numbers
            // are not cut.
            if (static_cast<int>(Digits.size()) < p)
                Digits.insert(0, static_cast<size_t>(p) - Digits.size(), '0');
            return Require(Text == Decorated((n < 0 ? "-" : "") + Digits, Value),
                           "zero-filled integer");
        }
        case dtInt: {
            double r = Rounded(Value);
            // Tested after rounding, unlike dtZeroInt. Both bounds are exact doubles; 2^63 itself
            // is left out because the conversion to long long below could not hold it.
            if (!(r >= -0x1p63 && r < 0x1p63))
                return Require(Text == Decorated(Overflow, Value),
                               "indicator exactly when not finite or beyond 64 bits");
            // The sign comes from n but the plus from Value, so 0.4 with ForcePlusSign reads "+0".
            return Require(Text == Decorated(std::to_string(static_cast<long long>(r)), Value),
                           "rounded integer");
        }
        case dtDateTime:
            // Neither text is decorated, so points and commas in the date pattern stay as they
            // are. IsValidDateTime itself is compared with the calendar in CheckDateTime.
            if (!IsValidDateTime(Value)) return Require(Text == Overflow, "date-time overflow");
            return Require(Text == FormatDateTime(Texts.DTFormat, Value), "date-time text");
        case dtState:
            return Require(Text == Texts.StateText, "state text unchanged");
        case dtDeg:
            // Only the decoration is checked here, as CheckAngleText looks at the angle texts
            // themselves.
            return Require(Text == Decorated(AngleText(akDegrees, p, Value), Value), "degrees");
        case dtDegMin:
            return Require(Text == Decorated(AngleText(akDegMin, p, Value), Value),
                           "degrees and minutes");
        case dtDegMinSec:
            return Require(Text == Decorated(AngleText(akDegMinSec, p, Value), Value),
                           "degrees, minutes and seconds");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once before the first input, so the hook is in place before any check
    // can fail.
    PrintFuzzContext = PrintContext;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider In(Data, Size);
    double Value = PickValue(In);
    // Half of the inputs stay around the limits 0 and 15; the others use any int, to try the
    // clamping at its extremes.
    int Precision =
        In.ConsumeBool() ? In.ConsumeIntegralInRange<int>(-3, 20) : In.ConsumeIntegral<int>();
    // Replaces everything left from the previous input. A braced list is evaluated from left to
    // right, so the comma flag takes its bit from the input before the plus flag.
    Context = TContext{"", Value, Precision, In.ConsumeBool(), In.ConsumeBool(), ""};
    TLabelTexts Texts;
    Texts.DTFormat = PickPattern(In);
    Texts.StateText = In.ConsumeRandomLengthString(16);
    Texts.OverflowIndicator = In.ConsumeRandomLengthString(16);
    uint32_t Bits = In.ConsumeIntegral<uint32_t>();
    uint8_t Count = In.ConsumeIntegral<uint8_t>();

    // One value passes through all display types, from the first to the last of the enumeration,
    // which therefore has to run without gaps.
    for (int Type = dtFloat; Type <= dtDegMinSec; ++Type)
        CheckFormatValue(static_cast<TDisplay>(Type), Value, Precision, Texts);
    for (TAngleKind Kind : {akDegrees, akDegMin, akDegMinSec})
        CheckAngleText(Kind, Precision, Value);
    // Uses the same value as a serial, so most magnitudes test the invalid case, while the special
    // bounds and their neighbours test the calendar.
    CheckDateTime(Value, Texts.DTFormat);
    CheckDigitHelpers(Bits, Count);
    return 0;
}
