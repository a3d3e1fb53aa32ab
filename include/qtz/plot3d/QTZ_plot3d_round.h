/// @file
/// Conversions of reals to pixels and colour channels, and the share of a value along a span,
/// as the plot computes them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qtz {

/// Value rounded to the nearest integer, ties to even (2.5 gives 2, 3.5 gives 4), and
/// saturated to the 32-bit range; NaN gives 0.
inline int32_t RoundToInt32(double Value) {
#if defined(__SSE2__)
    // Inside the range the conversion instruction rounds as nearbyint does, in the current
    // rounding mode, without the library call; NaN and the ends take the path below.
    if (std::fabs(Value) < 2147483647.0) return _mm_cvtsd_si32(_mm_set_sd(Value));
#endif
    if (std::isnan(Value)) return 0;
    const double Rounded = std::nearbyint(Value);
    if (Rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (Rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Rounded);
}

/// Where Value lies between Low (0) and High (1), not limited to 0..1; a span wider than the
/// largest double is measured in halves. Low and High must differ.
inline double ShareOfSpan(double Value, double Low, double High) {
    const double Span = High - Low;
    if (std::isinf(Span)) return (Value / 2 - Low / 2) / (High / 2 - Low / 2);
    return (Value - Low) / Span;
}

}  // namespace qtz
