// Greyscale, contrast and brightness run in integer vector loops; these set
// every colour there is against the effects' formulas in doubles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "render/EffectTestUtil.h"

namespace {

// Nearest integer with halves to the even neighbour, from the floor: exact
// for these magnitudes, and independent of the rounding the code uses.
int32_t NearestEven(double d) {
    const double f = std::floor(d);
    const double rest = d - f;
    auto n = static_cast<int32_t>(f);
    if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
    return n;
}

uint8_t ToByte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// The formulas of brightness and contrast as tables over value (and mean):
// 2^24 pixels through the formula itself would make the test slow.
std::function<Bgra(Bgra)> Brightness(int percent) {
    const double f = static_cast<float>((percent + 100) / 100.0);
    std::array<uint8_t, 256> t;
    for (int32_t v = 0; v < 256; ++v) t[v] = ToByte(NearestEven(v * f));
    return [t](Bgra p) { return Bgra{t[p.b], t[p.g], t[p.r], p.a}; };
}

std::function<Bgra(Bgra)> Contrast(int percent) {
    const double k = static_cast<float>(percent / 100.0);
    std::vector<uint8_t> t(256 * 256);  // [mean][value]
    for (int32_t m = 0; m < 256; ++m)
        for (int32_t v = 0; v < 256; ++v) t[m * 256 + v] = ToByte(NearestEven((v - m) * k + v));
    return [t](Bgra p) {
        const uint8_t* c = &t[(p.b + p.g + p.r) / 3 * 256];
        return Bgra{c[p.b], c[p.g], c[p.r], p.a};
    };
}

Bgra Greyscale(Bgra p) {
    const uint8_t g = ToByte(NearestEven(p.g * 0.59 + p.r * 0.30 + p.b * 0.11));
    return Bgra{g, g, g, p.a};
}

struct FormulaCase {
    int16_t index;
    std::function<Bgra(Bgra)> expected;
};

const std::vector<FormulaCase>& Cases() {
    static const std::vector<FormulaCase> cases = {
        {0, Brightness(20)}, {1, Brightness(50)}, {2, Brightness(-20)}, {3, Brightness(-50)},
        {4, Contrast(50)},   {5, Contrast(-50)},  {50, Greyscale},
    };
    return cases;
}

// Runs effect index on a copy of the pixels (w x h, top row first) on one
// thread and checks every pixel: visible ones against the formula, hidden
// ones unchanged. Stops at the first few differences.
void ExpectFormula(const FormulaCase& c, int32_t w, int32_t h, const std::vector<Bgra>& pixels) {
    c32bppDIB image(HeapPixelAllocator());
    image.InitializeDIB(w, h);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(image.BitsPointer() + image.PixelOffset(0, y), &pixels[static_cast<size_t>(y) * w], 4 * size_t(w));
    modImageEffect module;
    module.SetEffectThreads(1);
    module.ApplyImageEffect(image, c.index, false);
    int failures = 0;
    for (int32_t y = 0; y < h && failures < 5; ++y) {
        const uint8_t* row = image.BitsPointer() + image.PixelOffset(0, y);
        for (int32_t x = 0; x < w && failures < 5; ++x) {
            const Bgra in = pixels[static_cast<size_t>(y) * w + x];
            const Bgra want = in.a == 0 ? in : c.expected(in);
            const Bgra got{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
            if (got != want) {
                ADD_FAILURE() << "effect " << c.index << " at " << x << ", " << y << " from " << in << ": " << got
                              << " instead of " << want;
                ++failures;
            }
        }
    }
}

static_assert(sizeof(Bgra) == 4);

TEST(PointEffectRows, EveryColourGetsTheFormulasBytes) {
    // 4096 x 4096 holds each of the 2^24 colours once; the greyscale's
    // halves (59 g + 30 r + 11 b ending in 50) and every mean and value of
    // the contrast are among them.
    const int32_t side = 4096;
    std::vector<Bgra> all(static_cast<size_t>(side) * side);
    for (uint32_t i = 0; i < all.size(); ++i)
        all[i] = Bgra{uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16), 255};
    for (const FormulaCase& c : Cases()) ExpectFormula(c, side, side, all);
}

TEST(PointEffectRows, HiddenPixelsAndRowEndsAreKept) {
    // 1001 is not a multiple of the vector's four pixels; a third of the
    // pixels are hidden (alpha 0) or see-through.
    const int32_t w = 1001, h = 7;
    const std::vector<Bgra> pixels = RandomPixels(w * h, 5, true);
    for (const FormulaCase& c : Cases()) ExpectFormula(c, w, h, pixels);
    for (int32_t w2 = 1; w2 <= 9; ++w2) {
        const std::vector<Bgra> narrow = RandomPixels(w2 * 3, 6 + w2, true);
        for (const FormulaCase& c : Cases()) ExpectFormula(c, w2, 3, narrow);
    }
}

}  // namespace
