// Colour channels multiplied by alpha, in the two roundings the program
// uses: truncating (the readers, the container's pixel access) and rounded
// to the nearest value (colours laid out by the composition steps). Each
// caller keeps the rounding its results were made with.
#pragma once
#include <cstdint>
#include <cstring>

inline uint8_t PremultiplyTruncated(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>(channel * alpha / 255);
}

inline uint8_t PremultiplyRounded(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

// Premultiplies the blue, green and red of one stored pixel (blue, green,
// red, alpha) by its alpha, truncating; alpha 0 clears the whole pixel.
inline void PremultiplyPixelTruncated(uint8_t* pixel) {
    const uint32_t a = pixel[3];
    if (a == 255) return;
    if (a == 0) {
        std::memset(pixel, 0, 4);
        return;
    }
    for (int c = 0; c < 3; ++c) pixel[c] = PremultiplyTruncated(pixel[c], a);
}
