// Black-and-white effects: a fixed threshold, the charcoal grey, an ordered
// 4 x 4 dither and three error-diffusion dithers. Each writes one value into
// blue, green and red and leaves alpha alone.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "base/Numbers.h"
#include "render/effects/modImageEffect.h"

namespace {
int32_t GreyLevel(const uint8_t* p) { return (p[kBlue] + p[kGreen] + p[kRed]) / 3; }

void SetGrey(uint8_t* p, uint8_t v) { p[kBlue] = p[kGreen] = p[kRed] = v; }
}  // namespace

void modImageEffect::EffectThreshold(int32_t colour) {
    // Red sits in the low byte: 0x204080 means red 0x80, green 0x40, blue 0x20.
    const int32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    ForEachVisiblePixel([=](uint8_t* p) {
        // Black needs all three channels strictly below their limits; one channel at its limit is
        // enough for white.
        const bool dark = p[kRed] < red && p[kGreen] < green && p[kBlue] < blue;
        SetGrey(p, dark ? 0 : 255);
    });
}

void modImageEffect::EffectCharcoal() {
    ForEachVisiblePixel([](uint8_t* p) {
        const int32_t R = p[kRed], G = p[kGreen], B = p[kBlue];
        // Each line feeds its uncapped result to the next; only the mean caps the three at 255. A
        // grey of 100 gives 78, 54 and 47, whose mean is stored as 60.
        const int32_t r1 = RoundHalfEven(std::abs(R * (2 * G - B + R)) / 256.0);
        const int32_t g1 = RoundHalfEven(std::abs(r1 * (2 * B - G + r1)) / 256.0);
        const int32_t b1 = RoundHalfEven(std::abs(g1 * (2 * B - g1 + r1)) / 256.0);
        const int32_t sum = std::min(r1, 255) + std::min(g1, 255) + std::min(b1, 255);
        SetGrey(p, static_cast<uint8_t>(RoundHalfEven(sum / 3.0)));
    });
}

void modImageEffect::EffectOrderedDither() {
    static constexpr int8_t threshold[4][4] = {{1, 13, 4, 16}, {9, 5, 12, 8}, {3, 15, 2, 14}, {11, 7, 10, 6}};
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = EffectPixels.row(y);
        const int8_t* t = threshold[y % 4];
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[kAlpha] == 0) continue;
            // Maps the channel sum 0..765 to 1..16, the range of the table. A grey of 128 gives
            // 384 / 48 + 1 = 9, so nine of the sixteen cells turn white.
            const int32_t level = (p[kBlue] + p[kGreen] + p[kRed]) / 48 + 1;
            SetGrey(p, level < t[x % 4] ? 0 : 255);
        }
        EffectProgress(RowPercent(y));
    }
}

// How an error spreads from a pixel at x, y. Taps may only point to pixels not yet visited, to the
// right in the same row or in rows below, and `dy` must not exceed `rowsBelow`, because it indexes
// the error rows in DiffuseBW.
struct modImageEffect::DiffusionKernel {
    struct Tap {
        int32_t dx, dy, weight;
    };
    int32_t divisor;
    int32_t rowsBelow;  // 1 or 2
    std::vector<Tap> taps;
};

void modImageEffect::DiffuseBW(const DiffusionKernel& kernel, int32_t level) {
    // The threshold is the picture's own mean grey over its visible pixels.
    int64_t sum = 0, count = 0;
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* p = EffectPixels.row(y);
        for (int32_t x = 0; x < width_; ++x, p += 4)
            if (p[kAlpha] != 0) {
                sum += GreyLevel(p);
                ++count;
            }
    }
    // A wholly transparent picture has no mean, and the division below would be by zero.
    if (count == 0) return;
    const int32_t t = static_cast<int32_t>(sum / count);

    // Each tap's share of every error -255..255, truncated toward zero.
    std::vector<std::array<int32_t, 511>> shares(kernel.taps.size());
    // Worked out once per tap, then looked up at e + 255. With the weights 7, 3, 5, 1 over 16 an
    // error of 100 gives 43, 18, 31 and 6; the 2 lost to truncation are not passed on.
    for (size_t k = 0; k < kernel.taps.size(); ++k)
        for (int32_t e = -255; e <= 255; ++e) shares[k][e + 255] = e * kernel.taps[k].weight / kernel.divisor;

    // errors[d] collects what row y + d is to receive, with errors[0] for the row in work.
    std::vector<std::vector<int32_t>> errors(kernel.rowsBelow + 1, std::vector<int32_t>(width_, 0));
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = EffectPixels.row(y);
        std::vector<int32_t>& current = errors[0];
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            // Errors gathered for a transparent pixel are dropped here, not handed on to its
            // neighbours.
            if (p[kAlpha] == 0) continue;
            // A level of 0 cannot scale the incoming error; it is left out.
            const int32_t incoming = level != 0 ? current[x] * 10 / level : 0;
            // A level of 10 takes the error as it is, 20 halves it and 5 doubles it. The clamp
            // also keeps `e` within -255..255, the range of the share table.
            const int32_t v = std::clamp(GreyLevel(p) + incoming, 0, 255);
            const bool white = v >= t;
            SetGrey(p, white ? 255 : 0);
            // A pixel of 180 turned white leaves -75, which darkens its neighbours; one turned
            // black leaves its whole value, which lightens them.
            const int32_t e = v - (white ? 255 : 0);
            for (size_t k = 0; k < kernel.taps.size(); ++k) {
                const DiffusionKernel::Tap& tap = kernel.taps[k];
                const int32_t tx = x + tap.dx;
                // Shares that fall beyond the side or last row are lost, not redirected to other
                // taps.
                if (tx < 0 || tx >= width_ || y + tap.dy >= height_) continue;
                errors[tap.dy][tx] += shares[k][e + 255];
            }
        }
        // The next row's errors move to the front. The finished row goes to the back, where it
        // serves a new row further down and so must be zeroed first.
        std::rotate(errors.begin(), errors.begin() + 1, errors.end());
        std::fill(errors.back().begin(), errors.back().end(), 0);
        EffectProgress(RowPercent(y));
    }
}

void modImageEffect::EffectDitherBW(int32_t level) {
    // Floyd-Steinberg.
    static const DiffusionKernel kernel{16, 1, {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
    DiffuseBW(kernel, level);
}

void modImageEffect::EffectBurkeBW(int32_t level) {
    static const DiffusionKernel kernel{
        32, 1, {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}};
    DiffuseBW(kernel, level);
}

void modImageEffect::EffectStuckiBW(int32_t level) {
    // Reaches two rows down, so DiffuseBW keeps three error rows; the twelve weights add up to the
    // divisor 42.
    static const DiffusionKernel kernel{42,
                                        2,
                                        {{1, 0, 8},
                                         {2, 0, 4},
                                         {-2, 1, 2},
                                         {-1, 1, 4},
                                         {0, 1, 8},
                                         {1, 1, 4},
                                         {2, 1, 2},
                                         {-2, 2, 1},
                                         {-1, 2, 2},
                                         {0, 2, 4},
                                         {1, 2, 2},
                                         {2, 2, 1}}};
    DiffuseBW(kernel, level);
}
