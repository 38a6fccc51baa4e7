// Number rules shared by every layer: integer division truncates toward zero
// (C++'s own), rounding goes half to even, single-precision factors are used
// with their exact single value.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Nearest integer, halves to the even neighbour; values beyond the 32-bit
// range saturate and NaN gives 0 instead of being undefined.
//
// Inline and without std::nearbyint: mingw-w64 implements that as an x87
// routine that saves and restores the control word, some forty times slower
// under Wine than a conversion. The conversion instructions round in the
// current mode, which the program never changes from nearest-even, so the
// results are the same.
inline int32_t RoundHalfEven(double value) {
    if (value != value) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    // x87 builds: lrint is one fistp (long is 32 bits on Windows; the value
    // is in range here either way).
    return static_cast<int32_t>(std::lrint(value));
#endif
}

// The nearest whole number as a double, halves to even, for callers that
// check the range of the result themselves; NaN and infinities come back as
// they are. The same results as std::nearbyint in the nearest-even mode,
// without its x87 routine.
inline double NearestEven(double value) {
#if defined(__SSE2__)
    // Beyond 2^52 every double is whole already. Below, adding 2^52 leaves
    // no fraction bits, so the addition itself rounds, and taking 2^52 away
    // again is exact.
    constexpr double kNoFraction = 4503599627370496.0;
    if (!(std::fabs(value) < kNoFraction)) return value;
    const double big = std::copysign(kNoFraction, value);
    return (value + big) - big;
#else
    // x87 sums are kept at a wider precision, which would keep the fraction.
    return std::nearbyint(value);
#endif
}

// The nearest whole number, halves to even, as a T; nothing when it does not
// fit T (or is NaN).
template <typename T>
std::optional<T> NearestEvenInto(double value) {
    const double r = NearestEven(value);
    if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(r);
}

// Clamp into 0..255, the usual end of pixel arithmetic.
inline uint8_t ClampByte(int32_t v) {
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
