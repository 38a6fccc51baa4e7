// Artistic colour formulas that chain a pixel's channels through one
// another, the old-photo toning and the underwater smoothing. The chained
// formulas store their results wrapped to 8 bits: that is their look.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/Numbers.h"
#include "render/effects/modImageEffect.h"

namespace {
// Squaring drops the sign: 50 and -50 both give 20. Results can exceed a byte: 255 gives 520, of
// which StoreWrapped keeps 8.
int32_t SquareOver125(int32_t v) { return RoundHalfEven(static_cast<double>(v) * v / 125.0); }

// Working channels of one pixel, stored back with their low 8 bits.
struct Rgb {
    int32_t R, G, B;
    explicit Rgb(const uint8_t* p) : R(p[kRed]), G(p[kGreen]), B(p[kBlue]) {}
    void StoreWrapped(uint8_t* p) const {
        p[kRed] = static_cast<uint8_t>(R);
        p[kGreen] = static_cast<uint8_t>(G);
        p[kBlue] = static_cast<uint8_t>(B);
    }
};

// abs(sin(arctan(n / d)) x 125 + 20) rounded, for n, d >= 0. A positive
// value over 0 is +infinity (arctan pi/2); 0 / 0 has no result and the
// channel keeps its value.
void UnrealStep(int32_t n, int32_t d, int32_t& channel) {
    if (d == 0 && n == 0) return;
    const double angle = d == 0 ? std::numbers::pi / 2 : std::atan(static_cast<double>(n) / d);
    // The sine lies in 0..1 here, so results run from 20 to 145 and fit a byte. Equal n and d give
    // 108, d = 0 with a positive n gives 145.
    channel = RoundHalfEven(std::abs(std::sin(angle) * 125 + 20));
}
}  // namespace

void modImageEffect::EffectFreeze(float factor) {
    const double f = factor;
    ForEachVisiblePixel([&](uint8_t* p) {
        Rgb c(p);
        // Each step uses the channels already replaced above it, so the order matters. With factor
        // 1, the pixel 100, 80, 60 gets red |100 - 80 - 60| = 40, green |80 - 60 - 40| = 20 and
        // blue |60 - 40 - 20| = 0.
        c.R = RoundHalfEven(std::abs((c.R - c.G - c.B) * f));
        c.G = RoundHalfEven(std::abs((c.G - c.B - c.R) * f));
        c.B = RoundHalfEven(std::abs((c.B - c.R - c.G) * f));
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectLiquefy() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        // Red's loaded value plays no part. From 100, 150, 50 red becomes 100² / 125 = 80, green
        // 30² / 125 = 7 and blue 73² / 125 = 43.
        c.R = SquareOver125(c.G - c.B);
        c.G = SquareOver125(c.R - c.B);
        c.B = SquareOver125(c.R - c.G);
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectYellow() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        // Blue must come first, since red and green build on it. A grey of 100 gets blue 0, red 80
        // and green 51, hence the yellow tone.
        c.B = SquareOver125(c.G - c.R);
        c.R = SquareOver125(c.G - c.B);
        c.G = SquareOver125(c.B + c.R);
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectDarkMoon() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        c.R = std::abs(c.R - 64);
        // Green and blue both come from the new red, so they end up equal: a loaded red of 200
        // gives 136, 72, 72.
        c.G = std::abs(c.R - 64);
        c.B = std::abs(c.R - 64);
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectDecay() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        c.R = std::abs(c.G - 64);
        c.G = std::abs(c.G - 64);
        // Reads the green just stored, unlike red above: a loaded green of 200 gives 136, 136, 72.
        c.B = std::abs(c.G - 64);
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectPurpleRain() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        // Sums past 255 wrap only when stored. Red and green of 200 make a new red of 300, which
        // is stored as 44, yet the blue step still adds the full 300.
        c.R = RoundHalfEven(std::abs(c.G + c.R / 2.0));
        c.G = RoundHalfEven(std::abs(c.B + c.G / 2.0));
        c.B = RoundHalfEven(std::abs(c.R + c.B / 2.0));
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectGhost() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        // Red stays as loaded, so these two steps do not depend on each other.
        c.G = RoundHalfEven(std::abs(c.R + c.G / 2.0));
        c.B = RoundHalfEven(std::abs(c.R + c.B / 2.0));
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectUnreal() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        // The later steps take the new red and green, so these three lines cannot be reordered.
        UnrealStep(c.G, c.B, c.R);
        UnrealStep(c.R, c.B, c.G);
        UnrealStep(c.R, c.G, c.B);
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectFlame() {
    ForEachVisiblePixel([](uint8_t* p) {
        Rgb c(p);
        // The mean must be taken before red and blue change. For 200, 100, 60 it is 120: red
        // becomes 320, stored as 64, and blue |60 - 120| = 60. Pixels whose red does not exceed
        // blue stay unchanged.
        const int32_t a = RoundHalfEven((c.R + c.G + c.B) / 3.0);
        if (c.R > c.B) {
            c.R = std::abs(c.R + a);
            c.B = std::abs(c.B - a);
        }
        c.StoreWrapped(p);
    });
}

void modImageEffect::EffectAquarium() {
    ForEachVisiblePixel([](uint8_t* p) {
        // Decided once from the loaded bytes, before the loop overwrites them. Doubling happens
        // only when no channel is above 127, so it reaches 254 at most.
        const bool light = p[kRed] > 127 || p[kGreen] > 127 || p[kBlue] > 127;
        for (int ch = kBlue; ch <= kRed; ++ch)
            p[ch] = static_cast<uint8_t>(light ? RoundHalfEven(p[ch] / 2.0) : p[ch] * 2);
    });
}

void modImageEffect::EffectOldPhoto() {
    ForEachVisiblePixel([](uint8_t* p) {
        // The three parts are rounded separately and add up to 255 for white, so grey fits a byte
        // before the tint. Black becomes 64, 24, 8, a dark brown.
        const int32_t grey =
            RoundHalfEven(p[kBlue] * 0.114) + RoundHalfEven(p[kGreen] * 0.587) + RoundHalfEven(p[kRed] * 0.299);
        p[kRed] = static_cast<uint8_t>(std::min(grey + 64, 255));
        p[kGreen] = static_cast<uint8_t>(std::min(grey + 24, 255));
        p[kBlue] = static_cast<uint8_t>(std::min(grey + 8, 255));
    });
}

void modImageEffect::EffectUnderwater() {
    // Each channel takes the mean of the calmest of the four 3 x 3 blocks
    // that have the pixel as a corner; the two outermost rows and columns
    // stay as they are.
    LoadedRows src(EffectPixels, width_, 2);
    // A picture with fewer than five rows or columns has no pixel to treat and stays unchanged.
    for (int32_t y = 2; y <= height_ - 3; ++y) {
        src.Keep(y);
        for (int32_t x = 2; x <= width_ - 3; ++x) {
            uint8_t* p = EffectPixels.px(x, y);
            if (p[kAlpha] == 0) continue;
            for (int ch = kBlue; ch <= kRed; ++ch) {
                // Nine values at most 255 away from their mean spread 2295 at most, so the first
                // block always replaces this start value.
                int32_t bestSpread = 99999, bestMean = p[ch];
                for (int block = 0; block < 4; ++block) {
                    // Bit 0 of `block` picks columns x..x+2 over x-2..x, bit 1 does the same for
                    // the rows.
                    const int32_t x0 = (block & 1) ? x : x - 2;
                    const int32_t y0 = (block & 2) ? y : y - 2;
                    int32_t v[9], sum = 0;
                    for (int j = 0; j < 3; ++j) {
                        const uint8_t* s = src.row(y0 + j) + static_cast<size_t>(x0) * 4 + ch;
                        for (int i = 0; i < 3; ++i) sum += v[j * 3 + i] = s[i * 4];
                    }
                    const int32_t mean = sum / 9;
                    int32_t spread = 0;
                    for (int32_t value : v) spread += std::abs(value - mean);
                    // On equal spreads the earlier block wins, so the block order is part of the
                    // result.
                    if (spread < bestSpread) {
                        bestSpread = spread;
                        bestMean = mean;
                    }
                }
                p[ch] = static_cast<uint8_t>(bestMean);
            }
        }
        EffectProgress(RowPercent(y));
    }
}
