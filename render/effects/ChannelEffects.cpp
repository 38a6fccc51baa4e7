// Greyscale, sepia, inversion, channel removal and permutations, and the
// fixed colour steps. Every new channel depends only on the pixel's own
// loaded values, so the procedures work on the loaded pixels in place.
#include <array>
#include <cstdlib>

#include "app/Numbers.h"
#include "render/effects/modImageEffect.h"

void modImageEffect::EffectGreyscale() {
    // Per-channel products as tables: the same doubles, summed in the same
    // order, as computing them for each pixel.
    std::array<double, 256> tg, tr, tb;
    for (int32_t i = 0; i < 256; ++i) {
        tg[i] = i * 0.59;
        tr[i] = i * 0.30;
        tb[i] = i * 0.11;
    }
    ForEachVisiblePixel([&](uint8_t* p) {
        const uint8_t grey = ClampByte(RoundHalfEven(tg[p[kGreen]] + tr[p[kRed]] + tb[p[kBlue]]));
        p[kBlue] = p[kGreen] = p[kRed] = grey;
    });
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

void modImageEffect::EffectInvert(int16_t channel) {
    const bool blue = channel == 0 || channel == 1;
    const bool green = channel == 0 || channel == 2;
    const bool red = channel == 0 || channel == 3;
    std::array<uint8_t, 256> same, inverted;
    for (int32_t i = 0; i < 256; ++i) {
        same[i] = static_cast<uint8_t>(i);
        inverted[i] = static_cast<uint8_t>(255 - i);
    }
    ApplyChannelTables(blue ? inverted.data() : same.data(), green ? inverted.data() : same.data(),
                       red ? inverted.data() : same.data());
}

void modImageEffect::EffectRemoveChannel(int16_t channel) {
    const bool valid = channel >= 1 && channel <= 3;
    const int c = channel - 1;
    for (int32_t y = 0; y < height_; ++y) {
        if (valid) {
            uint8_t* p = EffectPixels.row(y) + c;
            for (int32_t x = 0; x < width_; ++x, p += 4) *p = 0;
        }
        EffectProgress(RowPercent(y));
    }
}

void modImageEffect::PermuteChannels(int red, int green, int blue) {
    ForEachVisiblePixel([=](uint8_t* p) {
        const uint8_t s[3] = {p[kBlue], p[kGreen], p[kRed]};
        p[kRed] = s[red];
        p[kGreen] = s[green];
        p[kBlue] = s[blue];
    });
}

// Each name lists the loaded channels the new red, green and blue take.
void modImageEffect::EffectSwapBGR() { PermuteChannels(kBlue, kGreen, kRed); }
void modImageEffect::EffectSwapBRG() { PermuteChannels(kBlue, kRed, kGreen); }
void modImageEffect::EffectSwapGBR() { PermuteChannels(kGreen, kBlue, kRed); }
void modImageEffect::EffectSwapGRB() { PermuteChannels(kGreen, kRed, kBlue); }
void modImageEffect::EffectSwapRBG() { PermuteChannels(kRed, kBlue, kGreen); }

namespace {
// Table adding step to the channels a channel code (1 red, 2 green, 3 blue,
// 4 all) picks, clamped into 0..255.
struct StepTables {
    std::array<uint8_t, 256> same, stepped;
    StepTables(int32_t step) {
        for (int32_t i = 0; i < 256; ++i) {
            same[i] = static_cast<uint8_t>(i);
            stepped[i] = ClampByte(i + step);
        }
    }
    const uint8_t* For(int16_t code, int16_t wanted) const {
        return code == wanted || code == 4 ? stepped.data() : same.data();
    }
};
}  // namespace

void modImageEffect::EffectIncreaseColour(int16_t channelCode) {
    const StepTables t(32);
    ApplyChannelTables(t.For(channelCode, 3), t.For(channelCode, 2), t.For(channelCode, 1));
}

void modImageEffect::EffectReduceColour(int16_t channelCode) {
    const StepTables t(-32);
    ApplyChannelTables(t.For(channelCode, 3), t.For(channelCode, 2), t.For(channelCode, 1));
}
