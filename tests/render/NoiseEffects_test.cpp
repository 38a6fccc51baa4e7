#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/RandomSource.h"
#include "render/EffectTestUtil.h"

namespace {

// Effect `index` drawing from a generator seeded with `seed`.
std::vector<Bgra> AfterSeeded(int16_t index, int32_t w, int32_t h, const std::vector<Bgra>& pixels, uint32_t seed) {
    c32bppDIB image(HeapPixelAllocator());
    FillPicture(image, w, h, pixels);
    RandomSource random(seed);
    modImageEffect module;
    module.SetRandomSource(random);
    module.ApplyImageEffect(image, index, false);
    return PicturePixels(image);
}

TEST(NoiseEffects, NoiseStaysWithinTheAmountAndDrawsEachChannel) {
    const std::vector<Bgra> out = AfterSeeded(13, 40, 40, std::vector<Bgra>(1600, Grey(128)), 7);
    int low = 255, high = 0, differing = 0;
    for (const Bgra& p : out) {
        for (int v : {p.b, p.g, p.r}) low = std::min(low, v), high = std::max(high, v);
        differing += p.b != p.g || p.g != p.r;
    }
    EXPECT_GE(low, 78);
    EXPECT_LE(high, 179);
    EXPECT_LE(low, 80);
    EXPECT_GE(high, 177);
    EXPECT_GT(differing, 1500);
    // Blue, green, red in this order: Nearest(c + Rnd x 101 - 50).
    RandomSource same(7);
    uint8_t first[3];
    for (uint8_t& v : first) v = ClampByte(RoundHalfEven(128 + same.Next() * 101 - 50));
    EXPECT_EQ(out[0], (Bgra{first[0], first[1], first[2], 255}));
    // On white about half of the draws stay at 255 after clamping.
    const std::vector<Bgra> white = AfterSeeded(14, 40, 40, std::vector<Bgra>(1600, Grey(255)), 8);
    int at255 = 0;
    for (const Bgra& p : white) at255 += (p.b == 255) + (p.g == 255) + (p.r == 255);
    EXPECT_NEAR(at255, 2400, 200);
}

TEST(NoiseEffects, TransparentPixelsDrawNoNumbers) {
    // The visible pixel after a transparent one gets the first draws.
    for (int16_t index : {13, 57, 66}) {
        const Bgra hidden{9, 9, 9, 0};
        const std::vector<Bgra> two = AfterSeeded(index, 2, 1, {hidden, Grey(100)}, 3);
        const std::vector<Bgra> one = AfterSeeded(index, 1, 1, {Grey(100)}, 3);
        EXPECT_EQ(two[0], hidden) << index;
        if (index != 57) {
            EXPECT_EQ(two[1], one[0]) << index;
        }
    }
}

TEST(NoiseEffects, FogAddsOneOffsetToAllThreeChannelsAndFoldsUp) {
    const std::vector<Bgra> out = AfterSeeded(66, 30, 30, std::vector<Bgra>(900, Grey(0)), 11);
    RandomSource same(11);
    bool folded = false;
    for (const Bgra& p : out) {
        const int32_t o = RoundHalfEven(same.Next() * 50 - 2);
        ASSERT_EQ(p, Grey(static_cast<uint8_t>(std::abs(o))));
        folded |= o < 0;
    }
    EXPECT_TRUE(folded) << "no negative offset drawn";
    // Clamped to 255 on top.
    for (const Bgra& p : AfterSeeded(67, 10, 10, std::vector<Bgra>(100, Grey(250)), 12)) EXPECT_GE(p.b, 248);
}

TEST(NoiseEffects, DiffuseStaysInsideThePicture) {
    // Column x has blue x, row y green y. In place a pixel may take a colour
    // already moved from its left or above (so from further up, or further
    // right through the row above), never one from beyond its reach below,
    // and in a single row never one beyond its reach to the right.
    const int32_t w = 12, h = 10;
    std::vector<Bgra> in;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) in.push_back(Bgra{uint8_t(x), uint8_t(y), 0, 255});
    for (const auto& [index, reach] : {std::pair{57, 1}, {58, 2}, {59, 4}, {60, 8}}) {
        const std::vector<Bgra> out = AfterSeeded(static_cast<int16_t>(index), w, h, in, 5);
        for (int32_t i = 0; i < w * h; ++i) {
            ASSERT_LT(out[i].b, w) << index;
            ASSERT_LE(out[i].g, std::min(h - 1, i / w + reach)) << index;
        }
        const std::vector<Bgra> row(in.begin(), in.begin() + w);
        const std::vector<Bgra> moved = AfterSeeded(static_cast<int16_t>(index), w, 1, row, 9);
        for (int32_t x = 0; x < w; ++x) {
            ASSERT_LE(moved[x].b, std::min(w - 1, x + reach)) << index;
            ASSERT_EQ(moved[x].g, 0) << index;
        }
    }
    // One column: every pixel keeps to its column.
    std::vector<Bgra> column;
    for (int y = 0; y < 20; ++y) column.push_back(Bgra{uint8_t(y), 200, 0, 255});
    for (const Bgra& p : AfterSeeded(60, 1, 20, column, 6)) EXPECT_EQ(p.g, 200);
}

TEST(NoiseEffects, PixelateAveragesBlocksCutOffByTheEdge) {
    // Block size 4 on 10 x 5: columns 0-3, 4-7, 8-9 and rows 0-3, 4.
    std::vector<std::vector<uint8_t>> rows(5, std::vector<uint8_t>(10));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) rows[y][x] = static_cast<uint8_t>(x * 10 + y);
    std::vector<Bgra> in = Greys(rows);
    in[1 * 10 + 4].a = 0;  // the first column of a block, transparent
    const std::vector<Bgra> out = AfterEffect(63, 10, 5, in);
    // Block (0..3, 0..3): mean of x * 10 + y is 15 + 1.5, truncated 16.
    struct Case {
        int x, y;
        uint8_t v;
    };
    for (const Case& c : {Case{0, 0, 16}, Case{3, 3, 16}, Case{5, 1, 56}, Case{7, 2, 56}, Case{8, 0, 86},
                          Case{9, 3, 86}, Case{0, 4, 19}, Case{9, 4, 89}})
        EXPECT_EQ(out[c.y * 10 + c.x], Grey(c.v)) << c.x << "," << c.y;
    EXPECT_EQ(out[1 * 10 + 4], in[1 * 10 + 4]);
}

TEST(NoiseEffects, WoodcutTruncatesTowardZero) {
    // s = 2 (UL - DR) + U + L - D - R + c, then s \ 2 + 50.
    EXPECT_EQ(AfterEffect(61, 3, 3, Greys({{100, 50, 7}, {40, 60, 30}, {9, 20, 10}}))[4], Grey(190));
    EXPECT_EQ(AfterEffect(61, 3, 3, Greys({{0, 0, 7}, {0, 1, 0}, {9, 0, 2}}))[4], Grey(49));  // -3 \ 2 = -1
}

TEST(NoiseEffects, LineTextureByRowPhase) {
    std::vector<Bgra> white(2 * 11, Grey(255)), black(2 * 11, Grey(0));
    const std::vector<Bgra> out = AfterEffect(115, 2, 11, white);
    const uint8_t expected[11] = {243, 230, 243, 250, 250, 243, 230, 243, 250, 250, 243};
    for (int y = 0; y < 11; ++y) EXPECT_EQ(out[2 * y + 1], Grey(expected[y])) << "row " << y + 1;
    EXPECT_EQ(AfterEffect(115, 2, 11, black), black);
}

TEST(NoiseEffects, WaterRippleMovesRowsInPlace) {
    // Shifts of rows 1 to 8: 4, 5, 1, -4, -5, -1, 3, 5. Row 3 goes to 2,
    // row 4 to 8, row 6 to 7, then row 7 (now row 6's) to 4 and row 8 (now
    // row 4's) to 3; rows 1, 2 and 5 go off the picture.
    const auto in = Greys({{10}, {20}, {30}, {40}, {50}, {60}, {70}, {80}});
    EXPECT_EQ(AfterEffect(116, 1, 8, in), Greys({{10}, {30}, {40}, {60}, {50}, {60}, {60}, {40}}));
    // A transparent pixel moves nothing and takes nothing.
    auto clear = in;
    clear[3].a = 0;  // row 4
    clear[7].a = 0;  // row 8
    EXPECT_EQ(AfterEffect(116, 1, 8, clear)[7], clear[7]);
    EXPECT_EQ(AfterEffect(116, 1, 8, clear)[3], clear[3]);
}

TEST(NoiseEffects, CartoonPushesBrightUpAndDarkDownAndLeavesMixedAlone) {
    struct Case {
        Bgra in, out;
    };
    for (const Case& c : {Case{Grey(255), Grey(255)}, Case{Grey(0), Grey(0)},
                          Case{Bgra{200, 230, 251, 255}, Bgra{255, 255, 251, 255}},
                          Case{Bgra{100, 30, 3, 255}, Bgra{45, 0, 3, 255}},
                          Case{Bgra{121, 121, 121, 255}, Bgra{176, 176, 176, 255}},
                          Case{Bgra{200, 120, 200, 255}, Bgra{200, 120, 200, 255}},
                          Case{Bgra{200, 50, 200, 255}, Bgra{200, 50, 200, 255}}})
        EXPECT_EQ(AfterEffect(117, c.in), c.out) << c.in;
}

TEST(NoiseEffects, GrainIsLogarithmicAndTakesTheEdgePixelOutside) {
    // Flat: 4 ln(c+1) - ln + 3 ln = 6 ln(c+1), whole part, plus c.
    EXPECT_EQ(AfterEffect(997, Grey(0)), Grey(0));
    EXPECT_EQ(AfterEffect(997, Grey(100)), Grey(127));  // 6 ln 101 = 27.69
    EXPECT_EQ(AfterEffect(997, Grey(250)), Grey(255));
    // [0, 255]: the left pixel's t is ln 256 = 5.55; the right one clamps.
    EXPECT_EQ(AfterEffect(997, 2, 1, {Grey(0), Grey(255)}), (std::vector<Bgra>{Grey(5), Grey(255)}));
    // The same picture always gives the same result.
    const auto in = Greys({{3, 90, 17}, {250, 0, 64}});
    EXPECT_EQ(AfterEffect(997, 3, 2, in), AfterEffect(997, 3, 2, in));
}

}  // namespace
