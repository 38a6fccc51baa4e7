// Smoothing and sharpening: 3 x 3 (and one 5 x 5) neighbourhood filters
// over the inner pixels; the outermost ring is never changed. Smooth,
// sharpen and the blurs filter in place, so the pixels above and to the
// left enter with their new values; soften and ink read the loaded pixels.
#include <algorithm>
#include <vector>

#include "base/Numbers.h"

#include "render/effects/modImageEffect.h"

void modImageEffect::EffectSmooth() {
    const ptrdiff_t up = -EffectPixels.stride;
    ForEachInnerPixel([up](uint8_t* p, int32_t, int32_t) {
        for (int c = kBlue; c <= kRed; ++c)
            p[c] = static_cast<uint8_t>((p[c] + p[c - 4] + p[c + 4] + p[c + up] + p[c - up]) / 5);
    });
}

void modImageEffect::EffectSharpen(int32_t strength) {
    // A strength of -8 has no divisor: the effect is abandoned.
    if (strength + 8 == 0) return;
    const ptrdiff_t down = EffectPixels.stride;
    ForEachInnerPixel([&](uint8_t* p, int32_t, int32_t) {
        for (int c = kBlue; c <= kRed; ++c) {
            const uint8_t* q = p + c;
            const int32_t around = q[-down - 4] + q[-down] + q[-down + 4] + q[-4] + q[4] + q[down - 4] +
                                   q[down] + q[down + 4];
            p[c] = ClampByte(((strength + 24) * q[0] - 2 * around) / (strength + 8));
        }
    });
}

void modImageEffect::EffectBlur() {
    const ptrdiff_t down = EffectPixels.stride;
    ForEachInnerPixel([down](uint8_t* p, int32_t, int32_t) {
        for (int c = kBlue; c <= kRed; ++c) {
            const uint8_t* q = p + c;
            p[c] = static_cast<uint8_t>(
                (q[-down - 4] + q[-down] + q[-down + 4] + q[-4] + q[4] + q[down - 4] + q[down] + q[down + 4]) / 8);
        }
    });
}

void modImageEffect::EffectBlurMore() {
    // Next to the ring the 5 x 5 window reaches one pixel past the picture;
    // those cells take the nearest edge pixel. Each row keeps the sums of the
    // five rows' values per column and slides a five-column total along
    // them; a value written goes into its column and the total at once, so
    // the pixels to the left enter with their new values as before.
    std::vector<int32_t> columns(static_cast<size_t>(width_) * 3);
    auto column = [&](int32_t x, int c) -> int32_t& { return columns[std::clamp(x, 0, width_ - 1) * 3 + c]; };
    for (int32_t y = 1; y <= height_ - 2; ++y) {
        const uint8_t* rows[5];
        for (int32_t dy = -2; dy <= 2; ++dy) rows[dy + 2] = EffectPixels.row(std::clamp(y + dy, 0, height_ - 1));
        for (int32_t x = 0; x < width_; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = static_cast<size_t>(x) * 4 + c;
                columns[x * 3 + c] = rows[0][i] + rows[1][i] + rows[2][i] + rows[3][i] + rows[4][i];
            }
        int32_t sums[3];
        for (int c = 0; c < 3; ++c)
            sums[c] = column(-1, c) + column(0, c) + column(1, c) + column(2, c) + column(3, c);
        uint8_t* p = EffectPixels.px(1, y);
        for (int32_t x = 1; x <= width_ - 2; ++x, p += 4) {
            for (int c = 0; c < 3; ++c) {
                if (p[kAlpha] != 0) {
                    const int32_t v = sums[c] / 25;
                    column(x, c) += v - p[c];
                    sums[c] += v - p[c];
                    p[c] = static_cast<uint8_t>(v);
                }
                sums[c] += column(x + 3, c) - column(x - 2, c);
            }
        }
        EffectProgress(RowPercent(y));
    }
}

template <typename Pick>
void modImageEffect::PickFromWindow(uint8_t start, Pick pick) {
    FilterFromSource([&](const SourceWindow& w, int) {
        uint8_t v = start;
        for (int dy = -1; dy <= 1; ++dy) v = pick(pick(pick(v, w(-1, dy)), w(0, dy)), w(1, dy));
        return v;
    });
}

void modImageEffect::EffectSoften() {
    PickFromWindow(0, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

void modImageEffect::EffectInk() {
    PickFromWindow(255, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}
