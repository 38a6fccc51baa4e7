// Smoothing and sharpening: 3 x 3 (and one 5 x 5) neighbourhood filters
// over the inner pixels; the outermost ring is never changed. Smooth,
// sharpen and the blurs filter in place, so the pixels above and to the
// left enter with their new values; soften and ink read the loaded pixels.
#include <algorithm>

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
    // those cells take the nearest edge pixel.
    ForEachInnerPixel([this](uint8_t* p, int32_t x, int32_t y) {
        int32_t sums[3] = {0, 0, 0};
        for (int32_t dy = -2; dy <= 2; ++dy) {
            const int32_t yy = std::clamp(y + dy, 0, height_ - 1);
            for (int32_t dx = -2; dx <= 2; ++dx) {
                const uint8_t* q = EffectPixels.px(std::clamp(x + dx, 0, width_ - 1), yy);
                for (int c = 0; c < 3; ++c) sums[c] += q[c];
            }
        }
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sums[c] / 25);
    });
}

template <typename Pick>
void modImageEffect::PickFromWindow(uint8_t start, Pick pick) {
    FilterFromSource([&](const uint8_t* q, ptrdiff_t down) {
        uint8_t v = start;
        for (ptrdiff_t dy = -1; dy <= 1; ++dy) {
            const uint8_t* r = q + dy * down - 4;
            v = pick(pick(pick(v, r[0]), r[4]), r[8]);
        }
        return v;
    });
}

void modImageEffect::EffectSoften() {
    PickFromWindow(0, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

void modImageEffect::EffectInk() {
    PickFromWindow(255, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}
