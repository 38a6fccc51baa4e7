/*
 * Shifts the brightness of one rectangle in a 32-bit pixel buffer: the float corners become a
 * clipped whole-pixel box, a 256-entry table is filled with the shifted value of each possible
 * byte, and the loops then replace three bytes of each pixel through that table.
 */
#include "render/effects/modImageEffect1.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Numbers.h"

BrightenBounds BrightenArea(int32_t Width, int32_t Height, float X1, float Y1, float X2, float Y2) {
    if (Y2 < Y1) std::swap(Y1, Y2);
    if (X2 < X1) std::swap(X1, X2);
    const auto clip = [](float v, int32_t limit) { return std::clamp(RoundHalfEven(v), 0, std::max(limit, 0)); };
    return BrightenBounds{clip(X1, Width), clip(Y1, Height), clip(X2, Width), clip(Y2, Height)};
}

void BrightenRectPixels(std::span<uint8_t> BottomUpRows, int32_t Width, int32_t Height, int16_t Delta, float X1,
                        float Y1, float X2, float Y2) {
    if (Width <= 0 || Height <= 0) return;
    const size_t rowBytes = static_cast<size_t>(Width) * 4;
    // Dividing the buffer size avoids the product rowBytes * Height, which could overflow where
    // size_t is 32 bits.
    if (BottomUpRows.size() / rowBytes < static_cast<size_t>(Height)) return;
    const BrightenBounds r = BrightenArea(Width, Height, X1, Y1, X2, Y2);
    std::array<uint8_t, 256> table;
    for (int32_t c = 0; c < 256; ++c) table[c] = ClampByte(c + Delta);
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
        // The last row in memory is the top one: with Height 10, y = 0 is buffer row 9.
        uint8_t* p = BottomUpRows.data() + rowBytes * static_cast<size_t>(Height - 1 - y);
        for (int32_t x = r.Left; x < r.Right; ++x) {
            uint8_t* q = p + 4 * static_cast<size_t>(x);
            q[0] = table[q[0]];
            q[1] = table[q[1]];
            q[2] = table[q[2]];
        }
    }
}
