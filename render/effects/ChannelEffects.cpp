// Greyscale, sepia, inversion, channel removal and permutations, and the
// fixed colour steps. Every new channel depends only on the pixel's own
// loaded values, so the procedures work on the loaded pixels in place.
#include <cstdlib>

#include "base/Numbers.h"
#include "render/effects/PointEffectRows.h"
#include "render/effects/modImageEffect.h"

void modImageEffect::EffectGreyscale() {
    ForEachRowInBands([&](int32_t y) { GreyscaleRow(EffectPixels.row(y), width_); });
}

void modImageEffect::EffectSepia(int16_t divisor) {
    const double d = divisor;
    ForEachVisiblePixel([&](uint8_t* p) {
        // With a divisor of 0 the first step has no result and red keeps
        // its loaded value for the later steps.
        const int32_t r1 = d != 0 ? RoundHalfEven(std::abs(p[kGreen] * p[kBlue]) / d) : p[kRed];
        const int32_t g1 = RoundHalfEven(std::abs(static_cast<int64_t>(p[kBlue]) * r1) / 256.0);
        const int32_t b1 = RoundHalfEven(std::abs(static_cast<int64_t>(r1) * g1) / 256.0);
        // Light colours come out above 255 with the stronger tone; clamping
        // keeps them light instead of wrapping them into green specks.
        p[kRed] = ClampByte(r1);
        p[kGreen] = ClampByte(g1);
        p[kBlue] = ClampByte(b1);
    });
}

namespace {
// The bits of the array channels 1 blue, 2 green, 3 red (0: all three).
uint32_t ChannelBits(int16_t channel) {
    switch (channel) {
        case 0: return 0x00FFFFFFu;
        case 1: return 0x000000FFu;
        case 2: return 0x0000FF00u;
        case 3: return 0x00FF0000u;
        default: return 0;
    }
}

// The bits a channel code (1 red, 2 green, 3 blue, 4 all) picks.
uint32_t CodeBits(int16_t code) {
    switch (code) {
        case 1: return 0x00FF0000u;
        case 2: return 0x0000FF00u;
        case 3: return 0x000000FFu;
        case 4: return 0x00FFFFFFu;
        default: return 0;
    }
}
}  // namespace

void modImageEffect::EffectInvert(int16_t channel) {
    const uint32_t bits = ChannelBits(channel);
    MapVisibleWords([bits](uint32_t v) { return v ^ bits; });
}

void modImageEffect::EffectRemoveChannel(int16_t channel) {
    const uint32_t keep = channel >= 1 && channel <= 3 ? ~ChannelBits(channel) : ~0u;
    // Copies in the closure: the byte stores could otherwise change them.
    const int32_t width = width_;
    ForEachRowInBands([this, width, keep](int32_t y) {
        uint8_t* __restrict row = EffectPixels.row(y);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t v;
            std::memcpy(&v, row + 4 * x, 4);
            v &= keep;
            std::memcpy(row + 4 * x, &v, 4);
        }
    });
}

void modImageEffect::PermuteChannels(int red, int green, int blue) {
    const uint32_t rs = 8 * red, gs = 8 * green, bs = 8 * blue;
    MapVisibleWords([=](uint32_t v) {
        return (v & 0xFF000000u) | (((v >> rs) & 0xFF) << 16) | (((v >> gs) & 0xFF) << 8) | ((v >> bs) & 0xFF);
    });
}

// Each name lists the loaded channels the new red, green and blue take.
void modImageEffect::EffectSwapBGR() { PermuteChannels(kBlue, kGreen, kRed); }
void modImageEffect::EffectSwapBRG() { PermuteChannels(kBlue, kRed, kGreen); }
void modImageEffect::EffectSwapGBR() { PermuteChannels(kGreen, kBlue, kRed); }
void modImageEffect::EffectSwapGRB() { PermuteChannels(kGreen, kRed, kBlue); }
void modImageEffect::EffectSwapRBG() { PermuteChannels(kRed, kBlue, kGreen); }

// Steps of 32 on the chosen bytes, saturating, four bytes at a time: the
// low seven bits of each byte take the step without carrying into the next
// byte, and the top bits tell where a byte went past 255 (or below 0).
void modImageEffect::EffectIncreaseColour(int16_t channelCode) {
    const uint32_t step = CodeBits(channelCode) & 0x20202020u;
    MapVisibleWords([step](uint32_t v) {
        const uint32_t high = v & 0x80808080u;
        const uint32_t t = (v & 0x7F7F7F7Fu) + step;
        const uint32_t over = (high & t) >> 7;
        return (t ^ high) | (over * 0xFFu);
    });
}

void modImageEffect::EffectReduceColour(int16_t channelCode) {
    const uint32_t step = CodeBits(channelCode) & 0x20202020u;
    MapVisibleWords([step](uint32_t v) {
        const uint32_t low = ~v & 0x80808080u;
        const uint32_t t = (v | 0x80808080u) - step;
        const uint32_t under = (low & ~t) >> 7;
        return (t ^ low) & ~(under * 0xFFu);
    });
}
