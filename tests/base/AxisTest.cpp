#include "qtz/base/QTZ_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace qtz;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Max = std::numeric_limits<double>::max();
constexpr double Tiny = std::numeric_limits<double>::denorm_min();

// The tick values an axis scale walks through: from First in steps of Step up to and including
// High, within a thousandth of a step. Capped so that a faulty step cannot hang the test.
std::vector<double> Ticks(int MinTick, double Low, double High) {
    double First = 0, Step = 0;
    CalcTickSpacing(MinTick, Low, High, First, Step);
    double Dir = High > Low ? 1.0 : -1.0;
    std::vector<double> Values;
    for (int Count = 0; Count < 1000; ++Count) {
        double Value = First + Count * Step;
        if (Count > 0 && Dir * (Value - High) > 0.001 * std::fabs(Step)) break;
        Values.push_back(Value);
    }
    return Values;
}

std::vector<std::string> Labels(const std::vector<double>& Values, int Decimals) {
    std::vector<std::string> Texts;
    for (double Value : Values) Texts.push_back(FormatTickLabel(Value, Decimals));
    return Texts;
}

}  // namespace

struct TickCase {
    int MinTick;
    double Low, High;
    double Step;
    std::vector<double> Ticks;
};

class TickSpacing : public testing::TestWithParam<TickCase> {};

TEST_P(TickSpacing, GivesStepAndTicks) {
    const TickCase& c = GetParam();
    double First = 0, Step = 0;
    CalcTickSpacing(c.MinTick, c.Low, c.High, First, Step);
    EXPECT_EQ(Step, c.Step);
    std::vector<double> Values = Ticks(c.MinTick, c.Low, c.High);
    ASSERT_EQ(Values.size(), c.Ticks.size());
    for (size_t i = 0; i < Values.size(); ++i)
        EXPECT_NEAR(Values[i], c.Ticks[i], 1e-12 * std::fabs(c.Step)) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TickSpacing,
    testing::Values(
        // the sample window's three axes
        TickCase{3, -1.2, 1.2, 0.5, {-1, -0.5, 0, 0.5, 1}},
        TickCase{3, -1, 120, 20, {0, 20, 40, 60, 80, 100, 120}},
        TickCase{3, -5, 15, 5, {-5, 0, 5, 10, 15}}, TickCase{3, -1, 1, 0.5, {-1, -0.5, 0, 0.5, 1}},
        // raw spacing exactly 5 and 20 take the next smaller multiplier, 10 stays
        TickCase{2, 0, 10, 2, {0, 2, 4, 6, 8, 10}}, TickCase{2, 0, 40, 10, {0, 10, 20, 30, 40}},
        TickCase{5, 0, 50, 10, {0, 10, 20, 30, 40, 50}},
        // a reversed range runs down from Low
        TickCase{3, 1, -1, -0.5, {1, 0.5, 0, -0.5, -1}},
        // the first tick is the first multiple at or beyond Low, within a thousandth of a step
        TickCase{4, 0.3, 2.1, 0.2, {0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0}},
        TickCase{2, 1.0004, 3, 0.5, {1, 1.5, 2, 2.5, 3}},
        TickCase{3, -0.37, -0.01, 0.1, {-0.3, -0.2, -0.1}},
        TickCase{3, 0, 3e6, 1e6, {0, 1e6, 2e6, 3e6}}, TickCase{20, 0, 2e-5, 1e-6, [] {
                                                                   std::vector<double> v;
                                                                   for (int i = 0; i <= 20; ++i)
                                                                       v.push_back(i * 1e-6);
                                                                   return v;
                                                               }()}));

TEST(TickLabels, SampleWindowAndDefaultRangesGiveRoundLabels) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Labels(Ticks(3, -1.2, 1.2), 1), (Texts{"-1.0", "-0.5", "0.0", "0.5", "1.0"}));
    EXPECT_EQ(Labels(Ticks(3, -1, 120), 0), (Texts{"0", "20", "40", "60", "80", "100", "120"}));
    EXPECT_EQ(Labels(Ticks(3, -5, 15), 2), (Texts{"-5.00", "0.00", "5.00", "10.00", "15.00"}));
    EXPECT_EQ(Labels(Ticks(3, -1, 1), AutoDecimals(-2, -1, 1)),
              (Texts{"-1.00", "-0.50", "0.00", "0.50", "1.00"}));
    EXPECT_EQ(Labels(Ticks(3, 0, 3e6), AutoDecimals(-2, 0, 3e6)),
              (Texts{" 0.0E+0000", " 1.0E+0006", " 2.0E+0006", " 3.0E+0006"}));
}

TEST(TickLabels, FixedAndExponentTexts) {
    struct Case {
        double Value;
        int Decimals;
        const char* Text;
    } Cases[] = {
        {2000000, -1, " 2.0E+0006"},
        {-0.000015, -1, "-1.5E-0005"},
        {0, -1, " 0.0E+0000"},
        {-0.0, -1, " 0.0E+0000"},
        {1.25, -1, " 1.3E+0000"},  // half up on the digit string
        {9.96, -1, " 1.0E+0001"},  // the carry moves the exponent
        {-3, -2, "-3.0E+0000"},    // every negative count is the exponent form
        {1e-300, -1, " 1.0E-0300"},
        {12345, 12, "12345.000000000000"},
        {-0.2, 0, "-0"},  // a negative value keeps its sign
        {-0.004, 2, "-0.00"},
        {-0.0, 2, "0.00"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.25, 1, "0.3"},
        {0.125, 2, "0.13"},
        {99.96, 1, "100.0"},
        {-1.2, 1, "-1.2"},
        // below 10 the digits come from 17 decimals, from 10 on from 18 significant digits
        {0.1, 20, "0.10000000000000001000"},
        {12.1, 20, "12.09999999999999960000"},
        {1e20, 0, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
        {Inf, -1, "INF"},
        {-Inf, 0, "-INF"},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(FormatTickLabel(c.Value, c.Decimals), c.Text) << c.Value << " " << c.Decimals;
}

TEST(AutoDecimals, PicksFromTheRangeWidth) {
    struct Case {
        int DecPlace;
        double Low, High;
        int Decimals;
    } Cases[] = {
        {-2, 0, 2, 2},       {-2, 0, 10, 1},     {-2, 0, 50, 0},       {-2, 0, 0.1, 3},
        {-2, 0, 100, 0},     {-2, 0, 999999, 0}, {-2, 0, 1000000, -1}, {-2, 0, 0.0001, -1},
        {-2, 0, 0.00011, 6}, {-2, 1, -1, 2},     {-2, -Max, Max, -1},  {-2, 0, std::nan(""), -1},
        {3, 0, 1e9, 3},      {-1, 0, 1, -1},     {0, 0, 0.001, 0},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(AutoDecimals(c.DecPlace, c.Low, c.High), c.Decimals)
            << c.DecPlace << " " << c.Low << " " << c.High;
}

// Ranges at the ends of the double's scale: the spacing must stay finite and non-zero, the
// first tick at the start of the range, and the tick walk short.
TEST(TickSpacingLimits, ExtremeRangesGiveUsableTicks) {
    struct Case {
        double Low, High;
    } Cases[] = {
        {-Max, Max},
        {Max, -Max},
        {-1e308, 1.7e308},
        {0, Tiny},
        {Tiny, 0},
        {0, 3 * Tiny},
        {1e-310, 2e-310},
        {1e300, std::nextafter(1e300, Inf)},
        {-1e300, std::nextafter(-1e300, 0.0)},
        {1, std::nextafter(1.0, 2.0)},
        {1e16, 1e16 + 2},
        {Max, std::nextafter(Max, 0.0)},
        // a few units in the last place: the step falls below the resolution of the first tick
        {2.6854607426685108e-16, 2.6854607426685118e-16},
        {-0.0014474775390624999, -0.0014474775390625003},
        // the first multiple below Low rounds to a value several steps past it
        {1e6, 999999.99999999965},
        {-1e6, -999999.99999999965},
    };
    for (const Case& c : Cases) {
        for (int MinTick : {1, 2, 3, 9, 20}) {
            double First = 0, Step = 0;
            CalcTickSpacing(MinTick, c.Low, c.High, First, Step);
            SCOPED_TRACE(testing::Message() << c.Low << " .. " << c.High << " / " << MinTick);
            ASSERT_TRUE(std::isfinite(First));
            ASSERT_TRUE(std::isfinite(Step));
            EXPECT_EQ(Step > 0, c.High > c.Low);
            double Dir = c.High > c.Low ? 1.0 : -1.0;
            EXPECT_LE(Dir * (c.Low - First), 0.001 * std::fabs(Step));
            EXPECT_LE(Dir * (First - c.High), 0.001 * std::fabs(Step));
            EXPECT_LE(Dir * (First - c.Low), std::fabs(Step));  // no tick skipped at the start
            // about 2.5 x MinTick + 2; rounding at the double's resolution adds a few
            EXPECT_LE(Ticks(MinTick, c.Low, c.High).size(), 3 * MinTick + 4);
        }
    }
}

TEST(TickSpacingLimits, EqualOrNonFiniteBoundsGiveAUnitStep) {
    struct Case {
        double Low, High, Step;
    } Cases[] = {{1, 1, -1}, {0, Inf, 1}, {-Inf, 0, 1}, {std::nan(""), 1, -1}};
    for (const Case& c : Cases) {
        double First = 0, Step = 0;
        CalcTickSpacing(3, c.Low, c.High, First, Step);
        EXPECT_EQ(Step, c.Step) << c.Low << " " << c.High;
        EXPECT_TRUE(First == c.Low || (std::isnan(First) && std::isnan(c.Low)));
    }
}

// Over random well-conditioned ranges the step is 1, 2 or 5 times a power of ten, between two
// fifths of the raw spacing and the raw spacing, and First is the first multiple of it at or
// beyond Low.
TEST(TickSpacingLimits, RandomRangesKeepTheStepRules) {
    std::mt19937_64 Random(5);
    std::uniform_real_distribution<double> Mantissa(-10, 10);
    for (int i = 0; i < 4000; ++i) {
        double Scale = std::pow(10.0, static_cast<int>(Random() % 60) - 30);
        double Low = Mantissa(Random) * Scale, High = Mantissa(Random) * Scale;
        if (Low == High) continue;
        int MinTick = static_cast<int>(Random() % 19) + 2;
        double First = 0, Step = 0;
        CalcTickSpacing(MinTick, Low, High, First, Step);
        SCOPED_TRACE(testing::Message() << Low << " .. " << High << " / " << MinTick);

        double Raw = std::fabs(High - Low) / MinTick;
        double Size = std::fabs(Step);
        EXPECT_LE(Size, Raw * (1 + 1e-9));
        EXPECT_GE(Size, 0.4 * Raw * (1 - 1e-9));
        double Leading = Size / std::pow(10.0, std::floor(std::log10(Size) + 1e-12));
        EXPECT_TRUE(std::fabs(Leading - 1) < 1e-9 || std::fabs(Leading - 2) < 1e-9 ||
                    std::fabs(Leading - 5) < 1e-9)
            << Size;
        EXPECT_EQ(Step > 0, High > Low);

        double Dir = High > Low ? 1.0 : -1.0;
        EXPECT_LE(Dir * (Low - First), 0.001 * Size * (1 + 1e-6));
        EXPECT_GT(Dir * (Low - First), -Size * (1 - 0.001 + 1e-6));  // no multiple skipped
        double Multiple = First / Step;
        EXPECT_NEAR(Multiple, std::nearbyint(Multiple), 1e-6 * std::max(1.0, std::fabs(Multiple)));
    }
}
