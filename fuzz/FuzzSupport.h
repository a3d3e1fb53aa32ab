// What the fuzz targets share: failing a check, and picking numbers and reading their texts.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

// Prints what the target was checking; a target that keeps such a record sets it.
inline void (*PrintFuzzContext)() = nullptr;

// A broken check is a finding: say what broke and stop.
inline void Require(bool Condition, const char* What) {
    if (Condition) return;
    std::fprintf(stderr, "broken: %s\n", What);
    if (PrintFuzzContext) PrintFuzzContext();
    std::abort();
}

// One entry of a table.
template <typename T, size_t N>
T Pick(FuzzedDataProvider& In, const T (&Table)[N]) {
    return Table[In.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

// Value moved by Steps units in the last place.
inline double Nudged(double Value, int Steps) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    for (; Steps > 0; --Steps) Value = std::nextafter(Value, Inf);
    for (; Steps < 0; ++Steps) Value = std::nextafter(Value, -Inf);
    return Value;
}

// The double nearest to a decimal of up to eight digits with an exponent in the given range, so
// that ties such as 0.125 or 2.675 come up often.
inline double ShortDecimal(FuzzedDataProvider& In, int LeastExponent, int GreatestExponent) {
    char Text[48];
    std::snprintf(Text, sizeof Text, "%lldE%d",
                  static_cast<long long>(In.ConsumeIntegralInRange<int64_t>(-99999999, 99999999)),
                  In.ConsumeIntegralInRange<int>(LeastExponent, GreatestExponent));
    double Value = 0;
    std::from_chars(Text, Text + std::char_traits<char>::length(Text), Value);
    return Value;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool AllDigits(std::string_view Text) {
    return std::all_of(Text.begin(), Text.end(), IsDigit);
}

// The whole text as a number, in the extended precision so that 18 significant digits survive.
inline long double Parse(std::string_view Text) {
    long double Result = 0;
    auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Result);
    Require(Error == std::errc() && End == Text.data() + Text.size(), "text reads as a number");
    return Result;
}

// The decimal exponent E with 10^(E-1) <= |Value| < 10^E, or one more near a power of ten.
inline int DecimalExponent(long double Value) {
    long double Magnitude = std::fabs(Value);
    int E = static_cast<int>(std::floor(std::log10(Magnitude))) + 1;
    if (Magnitude >= std::pow(10.0L, E)) ++E;
    return E;
}

// Whether Value lies exactly halfway between two texts with Decimals decimals, that is whether
// Value x 2^(Decimals + 1) is an odd integer.
inline bool IsDecimalTie(double Value, int Decimals) {
    if (Decimals > 100) return false;
    double Scaled = std::ldexp(Value, Decimals + 1);
    return std::fabs(Scaled) < 0x1p53 && std::trunc(Scaled) == Scaled && std::fmod(Scaled, 2) != 0;
}

// The text's number lies within Tolerance of Value; a little extra covers reading the text into
// a long double.
inline void RequireNear(std::string_view Text, double Value, long double Tolerance,
                        const char* What) {
    long double Read = Parse(Text);
    long double Slack = 4 * std::numeric_limits<long double>::epsilon() *
                        std::max(std::fabs(Read), std::fabs(static_cast<long double>(Value)));
    Require(std::fabs(Read - Value) <= Tolerance * (1 + 1e-12L) + Slack, What);
}

// The text the pack must show for a value that is not finite, written out independently.
inline std::string ExpectedNonFiniteText(double Value) {
    if (std::isnan(Value)) return "NAN";
    return Value < 0 ? "-INF" : "INF";
}
