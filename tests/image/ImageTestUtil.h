// Small helpers for image tests: raw pixel bytes by picture coordinates.
#pragma once
#include <array>
#include <cstdint>

#include "image/c32bppDIB.h"

// Stored bytes (blue, green, red, alpha) of the pixel at x, y (y from the top).
inline std::array<uint8_t, 4> StoredPixel(const c32bppDIB& image, int32_t x, int32_t y) {
    const uint8_t* p = image.BitsPointer() + image.PixelOffset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline void StorePixel(c32bppDIB& image, int32_t x, int32_t y, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    uint8_t* p = image.BitsPointer() + image.PixelOffset(x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
}
