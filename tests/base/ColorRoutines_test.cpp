#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"

namespace {

struct LightnessCase {
    int32_t color;
    float factor;
    int32_t expected;
};

TEST(ColorRoutines, AdjustColorLightnessUsesTheSingleFactorAndRoundsHalfToEven) {
    const LightnessCase cases[] = {
        {0xFFFFFF, -0.1f, 0xE5E5E5},  // single -0.1 is a hair below -0.1: 229.4999... -> 229
        {MakeRGB(0, 214, 0), -0.3f, MakeRGB(0, 137, 0)},
        {0xE1D6D5, 0.2f, 0xFFFFFF},
        {0x000000, 0.25f, 0x404040},           // 63.75 -> 64
        {0xFFFFFF, 0.2f, 0xFFFFFF},
        {MakeRGB(100, 100, 100), -0.15f, MakeRGB(62, 62, 62)},
        {MakeRGB(0, 1, 0), 0.5f, MakeRGB(128, 128, 128)},  // 127.5 -> 128 and 128.5 -> 128
        {0x123456, 0.0f, 0x123456},
        {0x000000, -0.5f, 0x000000},           // clamped at 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdjustColorLightness(c.color, c.factor), c.expected)
            << std::hex << "colour " << c.color << " factor " << c.factor;
    }
}

TEST(ColorRoutines, SplitRGBUsesTruncatingDivision) {
    const ChannelTriple m1 = SplitRGB(-1);
    EXPECT_EQ(m1.red, 255);
    EXPECT_EQ(m1.green, 0);
    EXPECT_EQ(m1.blue, 0);
    const ChannelTriple c = SplitRGB(0x563412);
    EXPECT_EQ(c.red, 0x12);
    EXPECT_EQ(c.green, 0x34);
    EXPECT_EQ(c.blue, 0x56);
    for (int32_t v : {0, 1, 0xFF, 0x100, 0xFFFF, 0x10000, 0xABCDEF, 0xFFFFFF}) {
        const ChannelTriple t = SplitRGB(v);
        EXPECT_EQ(MakeRGB(t.red, t.green, t.blue), v);
    }
}

TEST(ColorRoutines, MakeRGBDoesNotMask) { EXPECT_EQ(MakeRGB(300, 0, 0), 300); }

TEST(ColorRoutines, BlendColorRoundsHalfToEvenWithoutClamping) {
    EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 0.0f), 0x000000);
    EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 1.0f), 0xFFFFFF);
    // 0 + 255 * 0.5 = 127.5 -> 128; 1 + 2 * 0.25 = 1.5 -> 2
    EXPECT_EQ(BlendColor(0x000000, 0x0000FF, 0.5f), 128);
    EXPECT_EQ(BlendColor(MakeRGB(1, 0, 0), MakeRGB(3, 0, 0), 0.25f), 2);
    // A ratio above 1 leaves the range: 0 + 200 * 1.5 = 300, not clamped.
    EXPECT_EQ(BlendColor(0, MakeRGB(200, 0, 0), 1.5f), 300);
}

TEST(ColorRoutines, ColorARGBPutsAlphaOnTop) {
    EXPECT_EQ(ColorARGB(255, 18, 52, 86), 0xFF123456u);
    EXPECT_EQ(ColorARGB(256, 18, 52, 86), 0x00123456u);
}

TEST(Numbers, RoundHalfEvenTiesAndLimits) {
    // Halves go to the even neighbour on both sides of zero; 2^23 + 0.5 is
    // where single precision could no longer hold the half; the 32-bit ends
    // saturate and NaN gives 0.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},
        {-0.7, -1},
        {8388608.5, 8388608},
        {8388609.5, 8388610},
        {2147483646.5, 2147483646},
        {2147483646.7, 2147483647},
        {-2147483648.4, -2147483647 - 1},
        {-2147483647.5, -2147483647 - 1},
        {1e300, 2147483647},
        {-1e300, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(Numbers, NearestEvenKeepsTheWholeRange) {
    // The same halves as above, and no 32-bit limit: just below 2^52 the
    // half still rounds, from 2^52 on every double is whole; infinities and
    // NaN come back unchanged.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value, expected;
    } cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {-0.5, 0.0},
        {-2.5, -2.0},
        {-0.7, -1.0},
        {0.49999999999999994, 0.0},
        {8388608.5, 8388608.0},
        {2147483647.5, 2147483648.0},
        {-2147483648.5, -2147483648.0},
        {4503599627370495.5, 4503599627370496.0},
        {-4503599627370494.5, -4503599627370494.0},
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
        {-inf, -inf},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestEven(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(NearestEven(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Numbers, NearestEvenIntoIsEmptyWhereTheRoundedValueDoesNotFit) {
    // The range is that of the rounded value: a half above the top rounds
    // out of it or back in, by which neighbour is even.
    EXPECT_EQ(NearestEvenInto<int16_t>(32766.5), int16_t{32766});
    EXPECT_EQ(NearestEvenInto<int16_t>(32767.5), std::nullopt);
    EXPECT_EQ(NearestEvenInto<int16_t>(-32768.5), int16_t{-32768});
    EXPECT_EQ(NearestEvenInto<int16_t>(-32769.5), std::nullopt);
    EXPECT_EQ(NearestEvenInto<int32_t>(2147483647.4), 2147483647);
    EXPECT_EQ(NearestEvenInto<int32_t>(2147483647.5), std::nullopt);
    EXPECT_EQ(NearestEvenInto<int32_t>(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(NearestEvenInto<int32_t>(-std::numeric_limits<double>::infinity()), std::nullopt);
}

}  // namespace
