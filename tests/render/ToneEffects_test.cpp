#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

TEST(AutoLevels, StretchesEachChannelOverItsVisibleRange) {
    // Blue 50..150, green 0..255, red 20..30; the transparent pixel's bytes
    // lie outside those ranges and must not widen them.
    const std::vector<Bgra> in = {{50, 0, 20}, {150, 255, 30}, {100, 7, 25}, {0, 40, 255, 0}};
    const std::vector<Bgra> out = AfterEffect(8, 2, 2, in);
    EXPECT_EQ(out[0], (Bgra{0, 0, 0}));
    EXPECT_EQ(out[1], (Bgra{255, 255, 255}));
    EXPECT_EQ(out[2], (Bgra{128, 7, 128})) << "127.5 rounds to even 128; green spans 0..255 already";
    EXPECT_EQ(out[3], in[3]);
}

TEST(AutoLevels, AFlatChannelStaysAsItIs) {
    // No blue at all, and one green value: only red is stretched.
    const std::vector<Bgra> in = {{0, 90, 10}, {0, 90, 20}, {0, 90, 30}};
    const std::vector<Bgra> out = AfterEffect(8, 3, 1, in);
    EXPECT_EQ(out, (std::vector<Bgra>{{0, 90, 0}, {0, 90, 128}, {0, 90, 255}}));
    EXPECT_EQ(AfterEffect(8, 2, 2, std::vector<Bgra>(4, Grey(0, 0))), std::vector<Bgra>(4, Grey(0, 0)))
        << "no visible pixel";
}

}  // namespace
