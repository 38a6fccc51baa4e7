/*
 * Applies one effect to small hand-made pictures and compares whole results. Four 3 x 3 blocks
 * that meet at a pixel compete for its new value, while the outer two rows and columns,
 * transparent pixels and flat areas must stay as they were.
 */
#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

constexpr int16_t kUnderwater = 22;

TEST(Underwater, TakesTheMeanOfTheCalmestBlockPerChannel) {
    // 6 x 5: only row 2, columns 2 and 3, lie two pixels inside every edge.
    const std::vector<Bgra> in = {
        {165, 77, 202}, {24, 37, 48},    {187, 29, 109},  {19, 44, 222},  {214, 35, 123}, {46, 217, 30},
        {63, 114, 31},  {203, 25, 113},  {23, 68, 148},   {214, 73, 60},  {157, 92, 52},  {96, 190, 49},
        {32, 30, 105},  {254, 218, 160}, {238, 232, 185}, {153, 127, 92}, {124, 41, 153}, {253, 175, 229},
        {147, 37, 60},  {214, 84, 175},  {77, 250, 215},  {20, 39, 160},  {174, 179, 254}, {233, 35, 47},
        {138, 242, 33}, {31, 158, 228},  {145, 197, 177}, {11, 236, 181}, {86, 59, 252},  {30, 111, 147},
    };
    std::vector<Bgra> expected = in;
    // Each channel picks its own block: blue comes from the lower right one, 1028 / 9 = 114, green
    // from the upper right one, 741 / 9 = 82.
    expected[2 * 6 + 2] = {114, 82, 185};
    expected[2 * 6 + 3] = {141, 110, 174};
    EXPECT_EQ(AfterEffect(kUnderwater, 6, 5, in), expected);
}

TEST(Underwater, ATieGoesToTheFirstBlock) {
    // Blocks 1, 3 and 4 of the centre pixel all spread 279; their means are
    // 23, 23 and 43.
    const uint8_t grey[5][5] = {{90, 0, 0, 90, 30}, {30, 0, 0, 0, 30}, {0, 0, 90, 30, 90},
                                {0, 0, 90, 0, 30},  {0, 0, 30, 30, 0}};
    std::vector<Bgra> in;
    for (const auto& row : grey)
        for (uint8_t v : row) in.push_back(Grey(v));
    std::vector<Bgra> expected = in;
    // Spread sums the distances from the truncated mean: block 1 has mean 210 / 9 = 23 and 67 + 67
    // + 7 + 6 x 23 = 279. If the last tie won, this would be 43.
    expected[12] = Grey(23);
    EXPECT_EQ(AfterEffect(kUnderwater, 5, 5, in), expected);
}

TEST(Underwater, SmallFlatAndTransparentPicturesKeepTheirPixels) {
    const std::vector<Bgra> noisy = {{1, 2, 3}, {200, 100, 0}, {9, 9, 9}, {0, 255, 0}};
    EXPECT_EQ(AfterEffect(kUnderwater, 4, 4, std::vector<Bgra>(16, noisy[1])), std::vector<Bgra>(16, noisy[1]));
    std::vector<Bgra> in(25);
    for (size_t i = 0; i < in.size(); ++i) in[i] = noisy[i % 4];
    in[12].a = 0;
    EXPECT_EQ(AfterEffect(kUnderwater, 5, 5, in)[12], in[12]) << "the only pixel it could change is transparent";
    EXPECT_EQ(AfterEffect(kUnderwater, 7, 7, std::vector<Bgra>(49, noisy[0])), std::vector<Bgra>(49, noisy[0]));
}

}  // namespace
