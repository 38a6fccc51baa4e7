// Relief and edge effects: diagonal reliefs against the lower-right
// neighbour over the whole picture, 3 x 3 edge filters over the inner pixels
// (the outermost ring is never changed), and a fixed bit pattern.
#include <array>
#include <cstdlib>

#include "base/Numbers.h"

#include "render/effects/modImageEffect.h"

struct modImageEffect::ReliefOffsets {
    std::array<bool, 3> changed;
    std::array<int32_t, 3> offset;
};

void modImageEffect::DiagonalRelief(int32_t sign, const ReliefOffsets& o) {
    // The last row and column have no lower-right neighbour: the nearest
    // pixel inside the picture stands in. Either way the neighbour is read
    // before it is itself changed, so the results are those of the loaded
    // pixels without a copy.
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = EffectPixels.row(y);
        const uint8_t* below = EffectPixels.row(y + 1 < height_ ? y + 1 : y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[kAlpha] == 0) continue;
            const uint8_t* n = below + 4 * (x + 1 < width_ ? x + 1 : x);
            for (int c = kBlue; c <= kRed; ++c)
                if (o.changed[c]) {
                    const int32_t v = std::abs(sign * (p[c] - n[c]) + o.offset[c]);
                    p[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
                }
        }
        EffectProgress(RowPercent(y));
    }
}

void modImageEffect::EffectEmboss(int16_t blueOffset, int16_t greenOffset, int16_t redOffset) {
    DiagonalRelief(1, {{true, true, true}, {blueOffset, greenOffset, redOffset}});
}

// A coloured emboss keeps its own channel as loaded, tinting the relief.
void modImageEffect::EffectEmbossRed() { DiagonalRelief(1, {{true, true, false}, {128, 128, 0}}); }
void modImageEffect::EffectEmbossGreen() { DiagonalRelief(1, {{true, false, true}, {128, 0, 128}}); }
void modImageEffect::EffectEmbossBlue() { DiagonalRelief(1, {{false, true, true}, {0, 128, 128}}); }
void modImageEffect::EffectEngrave() { DiagonalRelief(-1, {{true, true, true}, {128, 128, 128}}); }

void modImageEffect::EffectEngraveDeeper() {
    FilterFromSource([](const SourceWindow& w, int) {
        const int32_t right = w(1, -1) + w(1, 0) + w(1, 1);
        const int32_t left = w(-1, -1) + w(-1, 0) + w(-1, 1);
        return ClampByte(right - left + 128);
    });
}

void modImageEffect::EffectErode(int16_t pattern) {
    // |c xor k| as a 16-bit value; its absolute value does not exist for
    // -32768, and such a channel keeps its value.
    std::array<uint8_t, 256> table;
    for (int32_t c = 0; c < 256; ++c) {
        const int16_t v = static_cast<int16_t>(c ^ pattern);
        table[c] = v == INT16_MIN ? static_cast<uint8_t>(c) : static_cast<uint8_t>(std::abs(v));
    }
    ApplyChannelTables(table.data(), table.data(), table.data());
}

namespace {
inline int32_t SumOfEight(const uint8_t* q, ptrdiff_t down) {
    return q[-down - 4] + q[-down] + q[-down + 4] + q[-4] + q[4] + q[down - 4] + q[down] + q[down + 4];
}
}  // namespace

void modImageEffect::EffectEdgeEnhance(int32_t mode) {
    // Mode -1 has no divisor: the effect is abandoned.
    const int64_t divisor = static_cast<int64_t>(mode) + 1;
    if (divisor == 0) return;
    const int64_t centre = static_cast<int64_t>(mode) + 9;
    // In place: the left neighbour and the row above are already enhanced.
    const ptrdiff_t down = EffectPixels.stride;
    ForEachInnerPixel([&](uint8_t* p, int32_t, int32_t) {
        for (int c = kBlue; c <= kRed; ++c) {
            const int64_t v = (centre * p[c] - SumOfEight(p + c, down)) / divisor;
            p[c] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    });
}

void modImageEffect::EffectEdges(int32_t colour) {
    const std::array<int32_t, 3> add = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    FilterFromSource([&](const SourceWindow& w, int c) {
        const int32_t around = w(-1, -1) + w(0, -1) + w(1, -1) + w(-1, 0) + w(1, 0) + w(-1, 1) + w(0, 1) + w(1, 1);
        return ClampByte(8 * w(0, 0) - around + add[c]);
    });
}

void modImageEffect::EffectConnectedEdges() {
    // The pixel less the darkest of its loaded 3 x 3 window.
    FilterFromSource([](const SourceWindow& w, int) {
        uint8_t low = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) low = w(dx, dy) < low ? w(dx, dy) : low;
        return static_cast<uint8_t>(w(0, 0) - low);
    });
}
