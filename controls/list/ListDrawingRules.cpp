/*
 * Stateless arithmetic that sizes and centres a picture in a box and spreads a colour change over
 * evenly spaced steps.
 */
#include "controls/list/ListDrawingRules.h"

#include <cmath>

#include "base/Numbers.h"

double FitRatio(int32_t sw, int32_t sh, int32_t bw, int32_t bh) {
    if (sw == 0 || sh == 0) return 1.0;
    if (bw == 0 || bh == 0) return 0.0;
    const double rw = static_cast<double>(sw) / bw, rh = static_cast<double>(sh) / bh;
    // The side that overfills its box the more sets the ratio: 200 x 100 in a 50 x 50 box gives rw
    // 4 and rh 2, so 50 / 200 = 0.25.
    return rh >= rw ? static_cast<double>(bh) / sh : static_cast<double>(bw) / sw;
}

ThumbPlacement PlaceThumb(int32_t pw, int32_t ph, int32_t x, int32_t y, int32_t width, int32_t height) {
    const float r = static_cast<float>(FitRatio(pw, ph, width, height));
    ThumbPlacement p;
    p.width = RoundHalfEven(static_cast<double>(pw) * r);
    p.height = RoundHalfEven(static_cast<double>(ph) * r);
    p.x = x + (p.width < width ? RoundHalfEven((width - p.width) / 2.0) : 0);
    p.y = y + (p.height < height ? RoundHalfEven((height - p.height) / 2.0) : 0);
    return p;
}

float SafeDivide(double a, double b) {
    if (a == 0 || b == 0) return 0.0f;
    const double q = a / b;
    return std::isfinite(q) ? static_cast<float>(q) : 0.0f;
}

std::vector<int32_t> ColorRamp(int32_t count, int32_t first, int32_t last) {
    std::vector<int32_t> ramp;
    if (count < 0) return ramp;
    const auto channel = [](int32_t c, int shift) { return (c >> shift) & 0xFF; };
    float step[3];
    // With count 0 SafeDivide makes the steps 0, and the ramp is the single colour `first`.
    for (int i = 0; i < 3; ++i) step[i] = SafeDivide(channel(last, 8 * i) - channel(first, 8 * i), count);
    ramp.reserve(static_cast<size_t>(count) + 1);
    for (int32_t k = 0; k <= count; ++k) {
        int32_t color = 0;
        // Each colour is computed from `first`, not from the one before, so rounding does not
        // build up: 0 to 255 with count 2 gives 0, 128, 255.
        for (int i = 0; i < 3; ++i)
            color |= ClampByte(RoundHalfEven(channel(first, 8 * i) + static_cast<double>(step[i]) * k)) << (8 * i);
        ramp.push_back(color);
    }
    return ramp;
}
