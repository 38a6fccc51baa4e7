// Noise and distortion effects: random noise, fog and scatter drawn from the
// module's random source, block averages, a woodcut filter, line and ripple
// patterns by row, a cartoon posterising and a logarithmic grain.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/Numbers.h"
#include "base/RandomSource.h"

#include "render/effects/modImageEffect.h"

void modImageEffect::EffectNoise(int32_t amount) {
    // Each pixel depends on its own loaded value only, so the working copy
    // can be read in place of the loaded one.
    const double span = 2.0 * amount + 1.0;
    RandomSource& rnd = *random_;
    ForEachVisiblePixelInOrder([&](uint8_t* p) {
        for (int c = kBlue; c <= kRed; ++c) p[c] = ClampByte(RoundHalfEven(p[c] + rnd.Next() * span - amount));
    });
}

void modImageEffect::EffectFog(int16_t strength) {
    RandomSource& rnd = *random_;
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = EffectPixels.row(y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[kAlpha] == 0) continue;
            // The offset is a 16-bit value; one outside that range has no
            // value and ends the effect.
            const int32_t o = RoundHalfEven(rnd.Next() * strength - 2);
            if (o < INT16_MIN || o > INT16_MAX) return;
            for (int c = kBlue; c <= kRed; ++c) {
                const int32_t v = std::abs(p[c] + o);
                p[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
        }
        EffectProgress(RowPercent(y));
    }
}

void modImageEffect::EffectDiffuse(int16_t radius) {
    const int32_t half = RoundHalfEven(radius / 2.0);
    RandomSource& rnd = *random_;
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = EffectPixels.row(y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[kAlpha] == 0) continue;
            int32_t dx = RoundHalfEven(rnd.Next() * radius - half);
            int32_t dy = RoundHalfEven(rnd.Next() * radius - half);
            // A step off the picture on one axis stays in the pixel's own
            // column or row.
            if (x + dx < 0 || x + dx >= width_) dx = 0;
            if (y + dy < 0 || y + dy >= height_) dy = 0;
            // In place: the source may already carry a scattered colour.
            const uint8_t* s = EffectPixels.px(x + dx, y + dy);
            p[kBlue] = s[kBlue];
            p[kGreen] = s[kGreen];
            p[kRed] = s[kRed];
        }
        EffectProgress(RowPercent(y));
    }
}

void modImageEffect::EffectPixelate(int32_t blockSize) {
    // A block size of 0 has no blocks: the effect is abandoned.
    if (blockSize <= 0) return;
    const int64_t a = blockSize;
    const int32_t blocks = static_cast<int32_t>((width_ + a - 1) / a);
    std::vector<std::array<int64_t, 3>> sums(static_cast<size_t>(blocks));
    std::vector<std::array<uint8_t, 3>> means(static_cast<size_t>(blocks));
    for (int64_t top = 0; top < height_; top += a) {
        const int32_t rows = static_cast<int32_t>(std::min<int64_t>(a, height_ - top));
        // The block averages (transparent pixels included) come from the
        // loaded values: this band of rows is still unchanged here.
        for (auto& s : sums) s = {0, 0, 0};
        for (int32_t y = 0; y < rows; ++y) {
            const uint8_t* p = EffectPixels.row(static_cast<int32_t>(top) + y);
            for (int32_t x = 0; x < width_; ++x, p += 4) {
                auto& s = sums[static_cast<size_t>(x / a)];
                s[0] += p[kBlue];
                s[1] += p[kGreen];
                s[2] += p[kRed];
            }
        }
        for (int32_t b = 0; b < blocks; ++b) {
            const int64_t cols = std::min<int64_t>(a, width_ - b * a);
            for (int c = 0; c < 3; ++c) means[b][c] = static_cast<uint8_t>(sums[b][c] / (cols * rows));
        }
        for (int32_t y = 0; y < rows; ++y) {
            uint8_t* p = EffectPixels.row(static_cast<int32_t>(top) + y);
            for (int32_t x = 0; x < width_; ++x, p += 4) {
                if (p[kAlpha] == 0) continue;
                const auto& m = means[static_cast<size_t>(x / a)];
                p[kBlue] = m[0];
                p[kGreen] = m[1];
                p[kRed] = m[2];
            }
            EffectProgress(RowPercent(static_cast<int32_t>(top) + y));
        }
    }
}

void modImageEffect::EffectWoodcut() {
    FilterFromSource([](const SourceWindow& w, int) {
        const int32_t s = 2 * (w(-1, -1) - w(1, 1)) + w(0, -1) + w(-1, 0) - w(0, 1) - w(1, 0) + w(0, 0);
        return ClampByte(s / 2 + 50);
    });
}

void modImageEffect::EffectLineTexture(int16_t depth) {
    // One offset per row by its phase (the 1-based row number mod 5), from
    // -5 x depth as a 16-bit value.
    const int16_t deepest = static_cast<int16_t>(-5 * depth);
    const std::array<int32_t, 5> offsets = {RoundHalfEven(deepest / 5.0), RoundHalfEven(deepest / 2.0), deepest,
                                            RoundHalfEven(deepest / 2.0), RoundHalfEven(deepest / 5.0)};
    for (int32_t y = 0; y < height_; ++y) {
        std::array<uint8_t, 256> table;
        const int32_t o = offsets[static_cast<size_t>((y + 1) % 5)];
        for (int32_t c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c + o < 0 ? 0 : c + o);
        uint8_t* p = EffectPixels.row(y);
        for (int32_t x = 0; x < width_; ++x, p += 4)
            if (p[kAlpha] != 0) {
                p[kBlue] = table[p[kBlue]];
                p[kGreen] = table[p[kGreen]];
                p[kRed] = table[p[kRed]];
            }
        EffectProgress(RowPercent(y));
    }
}

void modImageEffect::EffectWaterRipple() {
    // Row y (from 1) moves by round(5 sin y) rows upward, in place from the
    // top: a row moved down is moved again when its new row is reached.
    for (int32_t y = 0; y < height_; ++y) {
        const int32_t target = y - RoundHalfEven(5.0 * std::sin(static_cast<double>(y) + 1.0));
        if (target >= 0 && target < height_) {
            const uint8_t* p = EffectPixels.row(y);
            uint8_t* t = EffectPixels.row(target);
            for (int32_t x = 0; x < width_; ++x, p += 4, t += 4) {
                // Transparent pixels keep their bytes on both ends: colour
                // moved into a pixel of alpha 0 would show once drawn.
                if (p[kAlpha] == 0 || t[kAlpha] == 0) continue;
                t[kBlue] = p[kBlue];
                t[kGreen] = p[kGreen];
                t[kRed] = p[kRed];
            }
        }
        EffectProgress(RowPercent(y));
    }
}

namespace {
// The cartoon passes on one pixel's blue, green and red: all three above
// 120 go up by the step, all three below go down; a channel that would
// leave 0..255 keeps its value.
void CartoonPasses(uint8_t* p, int32_t step, int32_t passes) {
    for (int32_t i = 0; i < passes; ++i) {
        int32_t move;
        if (p[0] > 120 && p[1] > 120 && p[2] > 120) move = step;
        else if (p[0] < 120 && p[1] < 120 && p[2] < 120) move = -step;
        else return;  // mixed or exactly 120: no pass changes it
        for (int c = 0; c < 3; ++c) {
            const int32_t v = p[c] + move;
            if (v >= 0 && v <= 255) p[c] = static_cast<uint8_t>(v);
        }
    }
}
}  // namespace

void modImageEffect::EffectCartoon(int16_t step, int16_t lastPass) {
    const int32_t move = 5 * static_cast<int32_t>(step);
    const int32_t passes = static_cast<int32_t>(lastPass) + 1;
    if (move < 0) {
        // A downward step can move a pixel between the classes: every pixel
        // runs its passes.
        ForEachVisiblePixel([&](uint8_t* p) { CartoonPasses(p, move, passes); });
        return;
    }
    // Otherwise a pixel stays in its class and each channel ends where a grey
    // pixel of that value ends.
    std::array<uint8_t, 256> table;
    for (int32_t c = 0; c < 256; ++c) {
        uint8_t grey[3] = {uint8_t(c), uint8_t(c), uint8_t(c)};
        CartoonPasses(grey, move, passes);
        table[c] = grey[0];
    }
    ForEachVisiblePixel([&](uint8_t* p) {
        const bool bright = p[kBlue] > 120 && p[kGreen] > 120 && p[kRed] > 120;
        const bool dark = p[kBlue] < 120 && p[kGreen] < 120 && p[kRed] < 120;
        if (!bright && !dark) return;
        p[kBlue] = table[p[kBlue]];
        p[kGreen] = table[p[kGreen]];
        p[kRed] = table[p[kRed]];
    });
}

void modImageEffect::EffectGrainNoise() {
    if (width_ <= 0) return;
    std::array<double, 256> ln;
    for (int32_t v = 0; v < 256; ++v) ln[v] = std::log(v + 1.0);
    LoadedRows src(EffectPixels, width_, 1);
    // Reads only the loaded pixels; neighbours outside the picture take the
    // nearest edge pixel. No progress is reported.
    for (int32_t y = 0; y < height_; ++y) {
        src.Keep(y);
        const uint8_t* up = src.row(y > 0 ? y - 1 : y);
        const uint8_t* mid = src.row(y);
        const uint8_t* down = src.row(y + 1 < height_ ? y + 1 : y);
        uint8_t* p = EffectPixels.row(y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[kAlpha] == 0) continue;
            const int32_t i = 4 * x, l = 4 * (x > 0 ? x - 1 : x), r = 4 * (x + 1 < width_ ? x + 1 : x);
            for (int c = kBlue; c <= kRed; ++c) {
                const uint8_t v = mid[i + c];
                const double t = 4 * ln[v] - ln[mid[l + c]] + ln[mid[r + c]] + ln[up[i + c]] + ln[down[i + c]];
                p[c] = ClampByte(static_cast<int32_t>(std::floor(t)) + v);
            }
        }
    }
}
