// Pieces of the PNG format that the reader and the writer share (its fields
// are big-endian: base/ByteOrder.h).
#pragma once
#include <cstdint>
#include <vector>

#include "base/ByteOrder.h"

inline constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// The Paeth predictor; ties go to left, then above, then upper-left.
// (Written without branches on the distances so it compiles to selects.)
inline uint8_t PaethPredictor(int32_t a, int32_t b, int32_t c) {
    const int32_t pa = b > c ? b - c : c - b;                  // |p - a|, p = a + b - c
    const int32_t pb = a > c ? a - c : c - a;                  // |p - b|
    const int32_t pc = a + b > 2 * c ? a + b - 2 * c : 2 * c - a - b;  // |p - c|
    const int32_t bc = pb <= pc ? b : c;
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : bc);
}
