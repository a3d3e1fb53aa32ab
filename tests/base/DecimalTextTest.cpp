/*
 * Checks the path from a double to its decimal text: expansion to a digit string, rounding of that
 * string, and writing it in fixed or exponent form. Random samples are compared with the exact
 * big-integer arithmetic of the exact namespace, while hand-written tables pin ties, carries,
 * signs and extreme exponents. Numbers pass between the steps as a sign, digits and an exponent
 * that stand for 0.Digits x 10^Exponent. The generators have fixed seeds, so a failing value comes
 * back on the next run. One fixture changes the process-wide numeric locale and has to restore it.
 */
#include "qtz/base/QTZ_DecimalText.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "tests/base/ExactDecimal.h"

using namespace qtz;

namespace {

// Normalizing strips leading and trailing zeros, so "1200" and "12" with the same exponent compare
// equal, and a string of zeros equals an empty one.
exact::TDecimal AsExact(const TDecimalDigits& Number) {
    return exact::Normalized({Number.Negative, Number.Digits, Number.Exponent});
}

// Builds a number by hand: "9996" with exponent 1 is 0.9996 x 10^1, or 9.996.
TDecimalDigits Digits(bool Negative, std::string Text, int Exponent) {
    return TDecimalDigits{Negative, std::move(Text), Exponent};
}

// The sign is compared even when no digits remain, so a negative value rounded away to zero must
// still be marked negative. Value only labels a failure.
void ExpectSameNumber(const exact::TDecimal& Expected, const TDecimalDigits& Actual, double Value) {
    exact::TDecimal Got = AsExact(Actual);
    EXPECT_EQ(Expected.Negative, Got.Negative) << Value;
    EXPECT_EQ(Expected.Digits, Got.Digits) << Value;
    if (!Expected.Digits.empty()) {
        EXPECT_EQ(Expected.Exponent, Got.Exponent) << Value;
    }
}

}  // namespace

TEST(DecimalExpansion, SignificantDigitsAreTheExactValueRoundedToNearestEven) {
    std::mt19937 Random(11);
    for (double Value : exact::SampleValues(1, 3000)) {
        // Counts run from 1 to 25, past the digits that many samples have, so the size check below
        // also demands padding with zeros.
        int Count = static_cast<int>(Random() % 25) + 1;
        TDecimalDigits Number = ExpandSignificant(Value, Count);
        ASSERT_EQ(Number.Digits.size(), static_cast<size_t>(Count)) << Value;
        exact::TDecimal Reference = exact::RoundNearestEven(exact::Expand(Value), Count);
        ExpectSameNumber(exact::Normalized(Reference), Number, Value);
    }
}

TEST(DecimalExpansion, DecimalPlacesAreTheExactValueRoundedToNearestEven) {
    std::mt19937 Random(12);
    for (double Value : exact::SampleValues(2, 3000)) {
        int Decimals = static_cast<int>(Random() % 26);
        TDecimalDigits Number = ExpandFixed(Value, Decimals);
        exact::TDecimal Exact = exact::Expand(Value);
        // Exponent digits stand before the point, so Exponent + Decimals is the number of leading
        // digits to keep. 2.25 has exponent 1, and one decimal keeps two digits, "22". A sum below
        // zero leaves nothing.
        exact::TDecimal Reference = exact::RoundNearestEven(Exact, Exact.Exponent + Decimals);
        ExpectSameNumber(exact::Normalized(Reference), Number, Value);
    }
}

TEST(DecimalExpansion, ZeroAndNonFiniteValuesGiveZeroDigits) {
    TDecimalDigits Zero = ExpandSignificant(0.0, 3);
    EXPECT_EQ(Zero.Digits, "000");
    // Exponent 1 puts one digit before the point, which lets the exponent form write a zero as
    // E+0000.
    EXPECT_EQ(Zero.Exponent, 1);
    EXPECT_TRUE(ExpandSignificant(-0.0, 3).Negative);
    // Nothing of 0.004 reaches the second decimal, so the result is an empty string and not a row
    // of zeros.
    EXPECT_TRUE(ExpandFixed(0.004, 2).Digits.empty());
    for (double Value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(IsZero(ExpandSignificant(Value, 5)));
        EXPECT_TRUE(IsZero(ExpandFixed(Value, 5)));
    }
}

// Switches the numeric locale to one that writes a decimal comma, as a desktop application
// does when it takes the user's settings, and back again.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null name only asks for the current locale. The answer is copied because a later
        // setlocale call may overwrite the buffer it points to.
        Saved = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "ru_RU.UTF-8", "ru_RU.utf8", "de_DE", "fr_FR"}) {
            // setlocale returns null and changes nothing when a locale is not installed. One that
            // is installed but writes a point proves nothing here, so the search goes on.
            if (std::setlocale(LC_NUMERIC, Name) &&
                std::strcmp(std::localeconv()->decimal_point, ".") != 0)
                return;
        }
        // The loop may have left a locale with a decimal point switched on, so the saved one is
        // put back before skipping.
        std::setlocale(LC_NUMERIC, Saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, Saved.c_str()); }

    std::string Saved;
};

TEST_F(DecimalCommaLocale, ExpansionIgnoresTheLocalesDecimalMark) {
    TDecimalDigits Fixed = ExpandFixed(-2.25, 2);
    EXPECT_EQ(Fixed.Digits, "225");
    EXPECT_EQ(Fixed.Exponent, 1);
    EXPECT_TRUE(Fixed.Negative);
    TDecimalDigits Significant = ExpandSignificant(0.125, 4);
    EXPECT_EQ(Significant.Digits, "1250");
    EXPECT_EQ(Significant.Exponent, 0);
    EXPECT_EQ(FixedText(RoundToDecimals(ExpandFixed(0.5, 17), 1), 1, mzKeepMinus), "0.5");
}

TEST(DecimalExpansion, ExactBinaryHalvesTieToEvenButDigitStringsRoundHalfUp) {
    // 0.125 is exact in binary: to nearest it ties to 0.12, the digit string rounds up to 0.13.
    EXPECT_EQ(ExpandFixed(0.125, 2).Digits, "12");
    // The tie goes to the even neighbour: 0.375 lies between 0.37 and 0.38 and moves up, while 2.5
    // below moves down to 2.
    EXPECT_EQ(ExpandFixed(0.375, 2).Digits, "38");
    EXPECT_EQ(ExpandSignificant(2.5, 1).Digits, "2");
    // Eighteen digits hold 0.125 exactly, so the tie survives the expansion and is settled by the
    // digit rounding, which goes up.
    EXPECT_EQ(FixedText(RoundToDecimals(ExpandSignificant(0.125, 18), 2), 2, mzDropMinus), "0.13");
    EXPECT_EQ(FixedText(RoundToDecimals(ExpandSignificant(2.5, 18), 0), 0, mzDropMinus), "3");
    // 2.675 lies below the halfway point in binary; its 18 digits say so.
    EXPECT_EQ(FixedText(RoundToDecimals(ExpandSignificant(2.675, 18), 2), 2, mzDropMinus), "2.67");
}

TEST(DigitRounding, HalfUpMatchesAddingHalfAUnit) {
    std::mt19937 Random(13);
    for (double Value : exact::SampleValues(3, 3000)) {
        TDecimalDigits Number = ExpandSignificant(Value, 18);
        // The reference rounds twice, as the tested path does: to even at 18 digits, then half up
        // on those digits. Rounding the exact value once could differ near a tie.
        exact::TDecimal Reference = exact::RoundNearestEven(exact::Expand(Value), 18);

        int Decimals = static_cast<int>(Random() % 20);
        ExpectSameNumber(
            exact::Normalized(exact::RoundHalfUp(Reference, Reference.Exponent + Decimals)),
            RoundToDecimals(Number, Decimals), Value);

        int Count = static_cast<int>(Random() % 18) + 1;
        TDecimalDigits Significant = RoundToSignificant(Number, Count);
        // The count holds even after a carry: the extra leading digit pushes out the last one.
        ASSERT_EQ(Significant.Digits.size(), static_cast<size_t>(Count)) << Value;
        ExpectSameNumber(exact::Normalized(exact::RoundHalfUp(Reference, Count)), Significant,
                         Value);
    }
}

TEST(DigitRounding, CarryOutOfTheFirstDigitAddsADigit) {
    TDecimalDigits Nines = Digits(false, "9996", 1);  // 9.996
    TDecimalDigits ToDecimals = RoundToDecimals(Nines, 2);
    // Rounding to decimals keeps the places after the point, so 9.996 becomes 10.00 with four
    // digits. Rounding to two significant digits below gives "10" for the same number.
    EXPECT_EQ(ToDecimals.Digits, "1000");
    EXPECT_EQ(ToDecimals.Exponent, 2);
    TDecimalDigits ToSignificant = RoundToSignificant(Nines, 2);
    EXPECT_EQ(ToSignificant.Digits, "10");
    EXPECT_EQ(ToSignificant.Exponent, 2);
    // 0.6 at no decimals: the carry creates the units digit.
    TDecimalDigits Six = RoundToDecimals(Digits(false, "6", 0), 0);
    EXPECT_EQ(Six.Digits, "1");
    EXPECT_EQ(Six.Exponent, 1);
    // The tenths digit of 0.09 is 0, and it alone decides, so the 9 behind it cannot round the
    // number up.
    EXPECT_TRUE(IsZero(RoundToDecimals(Digits(false, "9", -1), 0)));  // 0.09
    EXPECT_EQ(RoundToSignificant(Digits(false, "12", 1), 4).Digits, "1200");
}

// Decimals at the ends of the int range, far beyond the digits a double has.
TEST(DigitRounding, ExtremeDecimalsKeepEveryDigitOrNone) {
    // Exponent plus decimals, here 301 + INT_MAX, does not fit an int, and neither does -322 +
    // INT_MIN below.
    TDecimalDigits Kept = RoundToDecimals(Digits(false, "125", 301), INT_MAX);
    EXPECT_EQ(Kept.Digits, "125");
    EXPECT_EQ(Kept.Exponent, 301);
    EXPECT_TRUE(IsZero(RoundToDecimals(Digits(false, "5", -322), INT_MIN)));
    EXPECT_TRUE(IsZero(RoundToDecimals(Digits(false, "9", 300), -INT_MAX)));
}

TEST(FixedText, MatchesTheExactDecimalReference) {
    std::mt19937 Random(14);
    for (double Value : exact::SampleValues(4, 4000)) {
        if (std::fabs(Value) >= 1e30) continue;  // keeps the texts short
        int Decimals = static_cast<int>(Random() % 16);
        TDecimalDigits Number = RoundToDecimals(ExpandSignificant(Value, 18), Decimals);
        EXPECT_EQ(FixedText(Number, Decimals, mzKeepMinus),
                  exact::FixedHalfUpText(Value, Decimals, true))
            << Value << " " << Decimals;
        // The two minus modes differ only where the text shows nothing but zeros: -0.004 at two
        // decimals is "-0.00" with the minus kept and "0.00" with it dropped.
        EXPECT_EQ(FixedText(Number, Decimals, mzDropMinus),
                  exact::FixedHalfUpText(Value, Decimals, false))
            << Value << " " << Decimals;
    }
}

// The writer only pads or cuts, so callers round first. Missing places before the point are filled
// too: "1" with exponent 3 gives 100, and an empty string still gives one 0.
TEST(FixedText, PadsOrCutsTheDigitsToTheDecimalsAndPlacesTheSign) {
    struct Case {
        TDecimalDigits Number;
        int Decimals;
        TMinusOnZero Minus;
        const char* Text;
    } Cases[] = {
        {Digits(false, "12345", 5), 0, mzDropMinus, "12345"},
        {Digits(false, "12345", 5), 3, mzDropMinus, "12345.000"},
        {Digits(true, "25", 1), 2, mzDropMinus, "-2.50"},
        {Digits(false, "5", -3), 4, mzDropMinus, "0.0005"},
        {Digits(false, "1", 3), 1, mzDropMinus, "100.0"},
        {Digits(true, "", 0), 0, mzKeepMinus, "-0"},
        {Digits(true, "", 0), 2, mzDropMinus, "0.00"},
        {Digits(false, "000", 1), 1, mzDropMinus, "0.0"},
        {Digits(false, "1234", 1), 1, mzDropMinus, "1.2"},  // cut, not rounded
    };
    for (const Case& c : Cases) EXPECT_EQ(FixedText(c.Number, c.Decimals, c.Minus), c.Text);
}

// The written exponent is one less than the stored one, because a digit moves in front of the
// point: "20" with exponent 7 is 2.0E+0006. ExponentDigits is a minimum width, so 18 is written
// whole at width 1, and a single digit gets no point.
TEST(ExponentText, OneDigitBeforeThePointAndTheExponentPaddedToItsDigits) {
    struct Case {
        TDecimalDigits Number;
        int ExponentDigits;
        bool Plus;
        TMinusOnZero Minus;
        const char* Text;
    } Cases[] = {
        {Digits(false, "20", 7), 4, true, mzKeepMinus, "2.0E+0006"},
        {Digits(true, "15", -4), 4, true, mzKeepMinus, "-1.5E-0005"},
        {Digits(false, "00", 1), 4, true, mzKeepMinus, "0.0E+0000"},
        {Digits(false, "123", 4), 3, true, mzDropMinus, "1.23E+003"},
        {Digits(false, "12", 3), 1, false, mzDropMinus, "1.2E2"},
        {Digits(false, "1", 19), 1, false, mzDropMinus, "1E18"},
        {Digits(false, "1", -310), 3, true, mzDropMinus, "1E-311"},
        {Digits(true, "000", 1), 3, true, mzDropMinus, "0.00E+000"},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(ExponentText(c.Number, c.ExponentDigits, c.Plus, c.Minus), c.Text);
}

TEST(DigitStrings, TrimmingDropsTrailingZerosAndAnyNonZeroDigitIsNotZero) {
    EXPECT_EQ(TrimTrailingZeros(Digits(false, "1200", 3)).Digits, "12");
    EXPECT_TRUE(TrimTrailingZeros(Digits(false, "000", 1)).Digits.empty());
    EXPECT_TRUE(IsZero(Digits(false, "", 0)));
    // Leading zeros do not make a number zero; one other digit anywhere is enough.
    EXPECT_FALSE(IsZero(Digits(false, "001", 0)));
}

TEST(NonFiniteText, NamesTheValue) {
    EXPECT_EQ(NonFiniteText(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(NonFiniteText(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(NonFiniteText(-std::numeric_limits<double>::infinity()), "-INF");
}
