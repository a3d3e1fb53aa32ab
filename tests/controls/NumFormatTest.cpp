/*
 * Checks how numbers become display text, with tables of value, format settings and expected
 * string, and with random values compared against an exact decimal reference. One parameterised
 * test serves all the tables, passing each row through a helper that fixes the date pattern, the
 * undefined text and the overflow indicator. The digit and angle helpers that can be called on
 * their own are tested directly at the end. The rows also record how kinds differ in rounding:
 * fixed and angle text round halves away from zero, integer and pattern kinds to the even
 * neighbour.
 */
#include "qtz/controls/QTZ_NumFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "tests/base/ExactDecimal.h"

using namespace qtz;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Passed in as the text for values a kind cannot show, so a row expecting it tests for overflow.
const std::string Overflow = "*********";
const std::string Deg = "\u00B0";

// Supplies the three text arguments that the tables do not vary, leaving a row to state just the
// kind, value, precision and two switches.
std::string Format(TDisplay DisplayType, double Value, int Precision, bool Comma = false,
                   bool ForcePlusSign = false) {
    return FormatValue(DisplayType, Value, Precision, Comma, ForcePlusSign, "mmm-dd, yyyy",
                       "undefined", Overflow);
}

struct ValueCase {
    TDisplay DisplayType;
    double Value;
    int Precision;
    bool Comma;
    bool ForcePlusSign;
    std::string Text;
};

// Lets GoogleTest print a failing row in readable form. It shares the unnamed namespace with
// ValueCase so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& Out, const ValueCase& c) {
    return Out << int(c.DisplayType) << " " << c.Value << " p" << c.Precision
               << (c.Comma ? " comma" : "") << (c.ForcePlusSign ? " plus" : "") << " -> " << c.Text;
}

}  // namespace

// Stands outside the unnamed namespace; the tables below each add a named group of rows to it.
class FormatValueCases : public testing::TestWithParam<ValueCase> {};

TEST_P(FormatValueCases, GivesTheText) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(Format(c.DisplayType, c.Value, c.Precision, c.Comma, c.ForcePlusSign), c.Text);
}

// Precision counts decimals and is held to 0 to 15, so -3 acts as 0 and 20 as 15. Halves round
// away from zero: 2.5 gives 3 and -2.5 gives -3. A negative value that rounds to zero loses its
// minus, while 0.001 keeps a forced plus; exact zero takes none. From a magnitude of 1e18 the
// general form takes over.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatValueCases,
    testing::Values(ValueCase{dtFixP, 3.14159, 2, false, false, "3.14"},
                    ValueCase{dtFixP, -2.5, 2, false, false, "-2.50"},
                    ValueCase{dtFixP, -2.5, 2, true, false, "-2,50"},
                    ValueCase{dtFixP, 3.14159, 2, false, true, "+3.14"},
                    ValueCase{dtFixP, 0, 2, false, true, "0.00"},
                    ValueCase{dtFixP, 0.001, 2, false, true, "+0.00"},
                    ValueCase{dtFixP, -0.001, 2, false, false, "0.00"},
                    ValueCase{dtFixP, 2.5, 0, false, false, "3"},
                    ValueCase{dtFixP, -2.5, 0, false, false, "-3"},
                    ValueCase{dtFixP, 0.125, 2, false, false, "0.13"},
                    ValueCase{dtFixP, 999.996, 2, false, false, "1000.00"},
                    ValueCase{dtFixP, 123456789012345678.0, 2, false, false,
                              "123456789012345680.00"},
                    ValueCase{dtFixP, 1e18, 2, false, false, "1E18"},  // general form
                    ValueCase{dtFixP, -2.5e20, 2, true, false, "-2,5E20"},
                    ValueCase{dtFixP, 1.0 / 3, 20, false, false, "0.333333333333333"},
                    ValueCase{dtFixP, 2.5, -3, false, false, "3"}));

// Precision counts significant digits here, with at least 2, and trailing zeros are dropped. An
// exponent appears when the integer part needs more digits than that or the value is below 0.0001.
// The choice follows rounding: 99.6 at 2 digits becomes 100, which needs three, so the text is
// 1E2.
INSTANTIATE_TEST_SUITE_P(General, FormatValueCases,
                         testing::Values(ValueCase{dtFloat, 123, 0, false, false, "1.2E2"},
                                         ValueCase{dtFloat, 0.00001234, 0, false, false, "1.2E-5"},
                                         ValueCase{dtFloat, 0.0001234, 0, false, false, "0.00012"},
                                         ValueCase{dtFloat, 12, 0, false, false, "12"},
                                         ValueCase{dtFloat, 99.6, 2, false, false, "1E2"},
                                         ValueCase{dtFloat, 1234.5, 3, false, false, "1.23E3"},
                                         ValueCase{dtFloat, 1234.5, 5, false, false, "1234.5"},
                                         ValueCase{dtFloat, 100, 4, false, false, "100"},
                                         ValueCase{dtFloat, -0.001, 2, true, false, "-0,001"},
                                         ValueCase{dtFloat, 0, 2, false, true, "0"},
                                         ValueCase{dtFloat, 0.5, 2, false, true, "+0.5"}));

// The mantissa has Precision significant digits, at least 2, and keeps its trailing zeros; the
// exponent has a sign and three digits. Rounding can raise the exponent: 9.996 at 3 digits becomes
// 10.0 and is written 1.00E+001.
INSTANTIATE_TEST_SUITE_P(Exponent, FormatValueCases,
                         testing::Values(ValueCase{dtExp, 1234.5, 3, false, false, "1.23E+003"},
                                         ValueCase{dtExp, 0.000123, 3, false, false, "1.23E-004"},
                                         ValueCase{dtExp, -1234.5, 3, true, false, "-1,23E+003"},
                                         ValueCase{dtExp, 9.996, 3, false, false, "1.00E+001"},
                                         ValueCase{dtExp, 0, 0, false, false, "0.0E+000"},
                                         ValueCase{dtExp, 1e-300, 2, false, true, "+1.0E-300"}));

// Floating kinds spell these values out, and angle kinds add the degree sign but no minutes or
// seconds. Integer, pattern and date kinds have no digits for them and return the indicator.
INSTANTIATE_TEST_SUITE_P(NotANumber, FormatValueCases,
                         testing::Values(ValueCase{dtFloat, NaN, 2, false, false, "NAN"},
                                         ValueCase{dtFixP, Inf, 2, false, true, "+INF"},
                                         ValueCase{dtExp, -Inf, 2, false, false, "-INF"},
                                         ValueCase{dtHex, NaN, 4, false, false, Overflow},
                                         ValueCase{dtHex, Inf, 4, false, false, Overflow},
                                         ValueCase{dtBin, NaN, 4, false, false, Overflow},
                                         ValueCase{dtOct, NaN, 4, false, false, Overflow},
                                         ValueCase{dtZeroInt, NaN, 4, false, false, Overflow},
                                         ValueCase{dtInt, NaN, 0, false, false, Overflow},
                                         ValueCase{dtInt, -Inf, 0, false, false, Overflow},
                                         ValueCase{dtDateTime, NaN, 0, false, false, Overflow},
                                         ValueCase{dtDeg, NaN, 2, false, false, "NAN" + Deg},
                                         ValueCase{dtDegMin, Inf, 2, false, false, "INF" + Deg},
                                         ValueCase{dtDegMinSec, -Inf, 2, false, false,
                                                   "-INF" + Deg}));

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatValueCases,
    testing::Values(ValueCase{dtHex, 255, 4, false, false, "00FF"},
                    ValueCase{dtHex, 65536, 4, false, false, "0000"},  // high digits dropped
                    ValueCase{dtHex, -1, 4, false, false, "FFFF"},
                    ValueCase{dtHex, 4294967295.0, 8, false, false, "FFFFFFFF"},
                    ValueCase{dtHex, 4294967295.4, 4, false, false, Overflow},
                    ValueCase{dtHex, -2147483648.0, 15, false, false, "80000000"},
                    ValueCase{dtHex, -2147483648.5, 8, false, false, Overflow},
                    ValueCase{dtHex, 2.5, 2, false, false, "02"},  // ties to even
                    ValueCase{dtHex, 255, 0, false, false, ""},
                    ValueCase{dtHex, 255, 4, true, true, "00FF"},  // raw text kept
                    ValueCase{dtBin, 5, 8, false, false, "00000101"},
                    ValueCase{dtBin, -1, 8, false, false, "11111111"},
                    ValueCase{dtBin, 5, 15, false, true, "000000000000101"},
                    ValueCase{dtBin, 5, 0, false, false, ""},
                    ValueCase{dtBin, 4294967296.0, 8, false, false, Overflow},
                    ValueCase{dtOct, 8, 3, false, false, "010"},
                    ValueCase{dtOct, 8, 3, false, true, "+010"},
                    ValueCase{dtOct, 8, 15, false, false, "00000000010"},  // at most 11
                    ValueCase{dtOct, -1, 12, false, false, "37777777777"},
                    ValueCase{dtOct, 8, 0, false, true, "+"},
                    ValueCase{dtOct, 4294967296.0, 3, false, true, "+" + Overflow}));

// dtZeroInt is limited to signed 32 bits and pads the digits without counting the sign, so -12 at
// 4 gives -0012. Its range is tested before rounding, hence 2147483647.5 overflows. dtInt reaches
// signed 64 bits: -2 to the power 63 fits, while the same positive value is one too large.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatValueCases,
    testing::Values(ValueCase{dtZeroInt, -12, 4, false, false, "-0012"},
                    ValueCase{dtZeroInt, 2147483647.5, 4, false, false, Overflow},
                    ValueCase{dtZeroInt, 2147483647.5, 4, false, true, "+" + Overflow},
                    ValueCase{dtZeroInt, 2147483647.0, 4, false, false, "2147483647"},
                    ValueCase{dtZeroInt, -2147483648.0, 4, false, false, "-2147483648"},
                    ValueCase{dtZeroInt, -0.4, 3, false, false, "000"},
                    ValueCase{dtZeroInt, 7, 3, false, true, "+007"},
                    ValueCase{dtInt, 2.5, 0, false, false, "2"},
                    ValueCase{dtInt, 3.5, 5, false, false, "4"},  // Precision ignored
                    ValueCase{dtInt, -7.5, 0, false, false, "-8"},
                    ValueCase{dtInt, 3.5, 0, false, true, "+4"},
                    ValueCase{dtInt, 9.2e18, 0, false, false, "9200000000000000000"},
                    ValueCase{dtInt, -9223372036854775808.0, 0, false, false,
                              "-9223372036854775808"},
                    ValueCase{dtInt, 9223372036854775808.0, 0, false, false, Overflow}));

// dtState ignores the value, even NaN. Dates count days from 30 December 1899, which makes 46378
// the 22nd of December 2026. The two overflow rows lie outside the years 1 to 9999; -693594 is the
// day before year 1 begins.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormatValueCases,
    testing::Values(ValueCase{dtState, 3.5, 2, true, true, "undefined"},
                    ValueCase{dtState, NaN, 2, false, false, "undefined"},
                    ValueCase{dtDateTime, 46378, 2, true, true, "Dec-22, 2026"},
                    ValueCase{dtDateTime, 1e7, 2, false, false, Overflow},
                    ValueCase{dtDateTime, -693594, 2, false, false, Overflow}));

// Fractions are split by 60: 10.5125 leaves 0.5125 degrees, or 30.75 minutes, whose 0.75 is 45
// seconds. Whole minutes fill two places and the last part three plus its decimals, padded with
// spaces, so 5.00 gains a blank. The minus survives even when the digits shown are all zero,
// unlike in the fixed form.
INSTANTIATE_TEST_SUITE_P(
    Angles, FormatValueCases,
    testing::Values(ValueCase{dtDeg, 12.3456, 2, false, false, "12.35" + Deg},
                    ValueCase{dtDeg, 12.3456, 2, true, false, "12,35" + Deg},
                    ValueCase{dtDeg, 12.3456, 2, false, true, "+12.35" + Deg},
                    ValueCase{dtDeg, -0.001, 2, false, false, "-0.00" + Deg},
                    ValueCase{dtDeg, 1.5, 15, false, false, "1.50000000" + Deg},  // at most 8
                    ValueCase{dtDegMin, 12.5, 2, false, false, "12" + Deg + " 30.00'"},
                    ValueCase{dtDegMin, 12.0833, 2, false, false, "12" + Deg + "  5.00'"},
                    ValueCase{dtDegMin, -0.5, 2, true, false, "-0" + Deg + " 30,00'"},
                    ValueCase{dtDegMin, 10.99999, 0, false, false, "10" + Deg + "  60'"},
                    ValueCase{dtDegMinSec, 10.5125, 0, false, false, "10" + Deg + " 30'  45\""},
                    ValueCase{dtDegMinSec, 10.0125, 0, false, false, "10" + Deg + "  0'  45\""},
                    ValueCase{dtDegMinSec, -10.5125, 1, false, false,
                              "-10" + Deg + " 30' 45.0\""}));

// The separator choice reaches into the caller's own indicator, in both directions, for a kind
// such as dtZeroInt. Hex text is returned raw, so its indicator keeps the point. The value 1e10
// exceeds the range of both kinds.
TEST(FormatValue, CommaAlsoNormalisesAnIndicatorWithACommaOrPoint) {
    EXPECT_EQ(FormatValue(dtZeroInt, 1e10, 2, true, false, "", "", "over.flow"), "over,flow");
    EXPECT_EQ(FormatValue(dtZeroInt, 1e10, 2, false, false, "", "", "over,flow"), "over.flow");
    EXPECT_EQ(FormatValue(dtHex, 1e10, 2, true, false, "", "", "over.flow"), "over.flow");
}

TEST(FormatValue, FixedFormMatchesTheExactDecimalReference) {
    // Fixed seeds for the precisions and the sample values make a failure repeatable.
    std::mt19937 Random(21);
    for (double Value : exact::SampleValues(7, 4000)) {
        if (std::fabs(Value) >= 1e18) continue;  // those take the general form
        // Covers 0 to 15, the full range of decimals the fixed form can give.
        int Precision = static_cast<int>(Random() % 16);
        std::string Reference = exact::FixedHalfUpText(Value, Precision, false);
        EXPECT_EQ(Format(dtFixP, Value, Precision), Reference) << Value << " p" << Precision;
        // Changes the reference in place, so the comparison with a point has to come before this
        // line.
        std::replace(Reference.begin(), Reference.end(), '.', ',');
        EXPECT_EQ(Format(dtFixP, Value, Precision, true), Reference) << Value;
    }
}

TEST(PatternDigits, CountPadsWithZerosOrKeepsTheLowDigitsWithinItsCap) {
    // The count is raised to at least 1 and capped at the digits 32 bits can need: 11 in octal, 32
    // in binary. Shorter counts keep the low digits, so 6, binary 110, at count 2 gives 10. The
    // literal 0123 is itself octal, which is why its last two digits are 23.
    struct Case {
        std::string Text, Expected;
    } Cases[] = {
        {OctalDigits(8, 3), "010"},
        {OctalDigits(8, 0), "0"},  // count at least 1
        {OctalDigits(0xFFFFFFFF, 11), "37777777777"},
        {OctalDigits(0xFFFFFFFF, 200), "37777777777"},  // at most 11
        {OctalDigits(0123, 2), "23"},
        {BinaryDigits(5, 8), "00000101"},
        {BinaryDigits(5, 0), "1"},
        {BinaryDigits(0x80000001, 40), "10000000000000000000000000000001"},
        {BinaryDigits(6, 2), "10"},
    };
    for (const Case& c : Cases) EXPECT_EQ(c.Text, c.Expected);
}

// A count of -1 acts as 0, so 2.5 rounds to 3, and 9 acts as 8. For -0.0 the sign has to come from
// the sign bit, since a comparison with zero would not find it negative.
TEST(AngleText, DecimalsAreLimitedToZeroToEightAndANegativeZeroKeepsItsSign) {
    EXPECT_EQ(AngleText(akDegrees, -1, 2.5), "3" + Deg);
    EXPECT_EQ(AngleText(akDegMin, 9, 1.5), "1" + Deg + " 30.00000000'");
    EXPECT_EQ(AngleText(akDegMinSec, 2, 0.25), "0" + Deg + " 15'  0.00\"");
    EXPECT_EQ(AngleText(akDegMin, 1, -0.0), "-0" + Deg + "  0.0'");
}
