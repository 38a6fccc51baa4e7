// Number rules shared by every layer: integer division truncates toward zero
// (C++'s own), rounding goes half to even, single-precision factors are used
// with their exact single value.
#pragma once
#include <cstdint>

// Nearest integer, halves to the even neighbour; values beyond the 32-bit
// range (and NaN) saturate instead of being undefined.
int32_t RoundHalfEven(double value);

// Clamp into 0..255, the usual end of pixel arithmetic.
inline uint8_t ClampByte(int32_t v) {
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
