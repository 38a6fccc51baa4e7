// Pieces of the PNG format that the reader and the writer share (its fields
// are big-endian: base/ByteOrder.h).
#pragma once
#include <cstdint>
#include <vector>

#include "base/ByteOrder.h"

inline constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Adam7 passes 1 to 7, then the whole image as pass 8 (non-interlaced
// images are decoded as that pass).
struct PassGeometry {
    int32_t startRow, startColumn, rowStep, columnStep;
};
inline constexpr PassGeometry kPasses[8] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                            {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}, {0, 0, 1, 1}};

inline int32_t PngChannels(uint8_t colorType) {
    switch (colorType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

inline int64_t PngRowBytes(int32_t bitsPerPixel, int64_t width) { return (bitsPerPixel * width + 7) / 8; }

inline int32_t PassExtent(int32_t size, int32_t start, int32_t step) {
    return size / step + (size % step > start ? 1 : 0);
}

// The bytes of the inflated image data: every row of every pass with its
// filter byte.
inline int64_t PngInflatedSize(int32_t width, int32_t height, int32_t bitsPerPixel, bool interlaced) {
    if (!interlaced) return (PngRowBytes(bitsPerPixel, width) + 1) * height;
    int64_t size = 0;
    for (int p = 0; p < 7; ++p) {
        const int32_t cols = PassExtent(width, kPasses[p].startColumn, kPasses[p].columnStep);
        const int32_t rows = PassExtent(height, kPasses[p].startRow, kPasses[p].rowStep);
        if (cols > 0 && rows > 0) size += static_cast<int64_t>(rows) * (PngRowBytes(bitsPerPixel, cols) + 1);
    }
    return size;
}

// The Paeth predictor; ties go to left, then above, then upper-left.
// (Written without branches on the distances so it compiles to selects.)
inline uint8_t PaethPredictor(int32_t a, int32_t b, int32_t c) {
    const int32_t pa = b > c ? b - c : c - b;                  // |p - a|, p = a + b - c
    const int32_t pb = a > c ? a - c : c - a;                  // |p - b|
    const int32_t pc = a + b > 2 * c ? a + b - 2 * c : 2 * c - a - b;  // |p - c|
    const int32_t bc = pb <= pc ? b : c;
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : bc);
}
