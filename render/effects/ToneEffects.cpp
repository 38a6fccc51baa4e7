// Brightness, contrast, gamma and automatic levels. Each pixel's new
// channels depend only on its own loaded values, so the procedures work on
// the loaded pixels in place; the per-value results are tables.
#include <array>
#include <cmath>
#include <vector>

#include "base/Numbers.h"
#include "render/effects/PointEffectRows.h"
#include "render/effects/modImageEffect.h"

void modImageEffect::EffectBrightness(int16_t percent) {
    const float f = static_cast<float>((percent + 100) / 100.0);
    std::array<uint8_t, 256> table;
    for (int32_t i = 0; i < 256; ++i) table[i] = ClampByte(RoundHalfEven(i * static_cast<double>(f)));
    // The menu's factors are products the vector loop gives exactly.
    if (const auto scale = FixedPointScaleFor(table.data(), f)) {
        ForEachRowInBands([&](int32_t y) { ScaleChannelsRow(EffectPixels.row(y), width_, *scale); });
        return;
    }
    ApplyChannelTables(table.data(), table.data(), table.data());
}

void modImageEffect::EffectContrast(int16_t percent) {
    // Around the pixel's own mean: a grey pixel never changes. A new channel
    // depends on its value and the mean only, so the results are a table
    // over both (the same doubles, rounded once per entry).
    const double k = static_cast<float>(percent / 100.0);
    if (k == 0.5 || k == -0.5) {  // the menu's two: integer halves
        ForEachRowInBands([&](int32_t y) { HalfContrastRow(EffectPixels.row(y), width_, k > 0); });
        return;
    }
    std::vector<uint8_t> table(256 * 256);  // [mean][value]
    for (int32_t m = 0; m < 256; ++m)
        for (int32_t v = 0; v < 256; ++v) table[m * 256 + v] = ClampByte(RoundHalfEven((v - m) * k + v));
    ForEachVisiblePixel([&](uint8_t* p) {
        const uint8_t* byValue = &table[((p[kBlue] + p[kGreen] + p[kRed]) / 3) * 256];
        for (int c = kBlue; c <= kRed; ++c) p[c] = byValue[p[c]];
    });
}

void modImageEffect::EffectGamma(int16_t gamma) {
    const float g = static_cast<float>(gamma / 100.0);
    const double e = 1.0 / static_cast<double>(g);
    std::array<uint8_t, 256> table;
    for (int32_t i = 0; i < 256; ++i) table[i] = ClampByte(RoundHalfEven(std::pow(i / 255.0, e) * 255.0));
    ApplyChannelTables(table.data(), table.data(), table.data());
}

void modImageEffect::EffectAutoLevels() {
    std::array<int32_t, 3> hi{0, 0, 0};
    std::array<int32_t, 3> lo{255, 255, 255};
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* p = EffectPixels.row(y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[kAlpha] == 0) continue;
            for (int c = 0; c < 3; ++c) {
                if (p[c] > hi[c]) hi[c] = p[c];
                if (p[c] < lo[c]) lo[c] = p[c];
            }
        }
    }
    // A flat channel (hi = lo) has nothing to stretch and stays as it is.
    std::array<std::array<uint8_t, 256>, 3> tables;
    for (int c = 0; c < 3; ++c) {
        for (int32_t v = 0; v < 256; ++v) {
            tables[c][v] = hi[c] > lo[c]
                               ? static_cast<uint8_t>(RoundHalfEven((v - lo[c]) * 255.0 / (hi[c] - lo[c])))
                               : static_cast<uint8_t>(v);
        }
    }
    ApplyChannelTables(tables[kBlue].data(), tables[kGreen].data(), tables[kRed].data());
}
