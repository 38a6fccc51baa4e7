/*
 * Runs black-and-white effects, chosen by index, on small pictures and compares the result as one
 * string per row: W, B, or a dot for a transparent pixel. The ordered dither depends only on a
 * pixel's brightness and position, while the diffusion kernels compare with the picture's mean and
 * pass errors on, so there one changed input can alter later pixels.
 */
#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

using Rows = std::vector<std::string>;

// The 6 x 5 picture is larger than the matrix, so its fifth column and row show the pattern
// starting again. Black has sum 0 but level 1, which is why some dots stay white.
TEST(OrderedDither, FollowsTheFourByFourMatrixFromTheTopLeft) {
    // Level (sum \ 48) + 1: black below the matrix threshold.
    EXPECT_EQ(BlackWhiteRows(AfterEffect(34, 6, 5, std::vector<Bgra>(30, Grey(0))), 6),
              (Rows{"WBBBWB", "BBBBBB", "BBBBBB", "BBBBBB", "WBBBWB"}))
        << "level 1 is white only where the threshold is 1";
    EXPECT_EQ(BlackWhiteRows(AfterEffect(34, 4, 4, std::vector<Bgra>(16, Grey(112))), 4),
              (Rows{"WBWB", "BWBW", "WBWB", "BWBW"}))
        << "sum 336: level 8";
    EXPECT_EQ(BlackWhiteRows(AfterEffect(34, 4, 4, std::vector<Bgra>(16, Grey(255))), 4),
              (Rows{"WWWW", "WWWW", "WWWW", "WWWW"}));
}

// A 6 x 4 picture of greys (blue = green = red) whose mean is its threshold.
const uint8_t kGreys[4][6] = {{102, 119, 130, 182, 196, 195},
                              {107, 188, 142, 195, 183, 173},
                              {132, 78, 137, 165, 139, 192},
                              {187, 73, 169, 131, 141, 122}};

TEST(DiffusionDither, EachKernelAndLevelSpreadsItsOwnError) {
    std::vector<Bgra> in;
    for (const auto& row : kGreys)
        for (uint8_t v : row) in.push_back(Grey(v));
    struct Case {
        int16_t index;
        const char* what;
        Rows out;
    };
    const Case cases[] = {
        {29, "Floyd-Steinberg level 3", {"BWBWWB", "WWWWBW", "BBWBWW", "WWBWBW"}},
        {31, "Floyd-Steinberg level 10", {"BWBWWW", "BWWBWB", "WBBWWW", "WBWBBW"}},
        {33, "Floyd-Steinberg level 20", {"BBWWWW", "BWBWWB", "WBWBWW", "WBWBWB"}},
        {98, "Burkes level 10", {"BBWWWW", "BWWBWB", "WBBWWW", "WBWBBB"}},
        {97, "Stucki level 10", {"BBWWWW", "BWBWWB", "WBWBBW", "WBWWBW"}},
    };
    // The mean is 3578 / 24, about 149, so the first grey, 102, turns black. The second, 119, then
    // needs about 30 of that error to turn white: it gets it at Floyd-Steinberg levels 3 and 10,
    // but not in the other three cases.
    for (const Case& c : cases) EXPECT_EQ(BlackWhiteRows(AfterEffect(c.index, 6, 4, in), 6), c.out) << c.what;
}

TEST(DiffusionDither, TransparentPixelsNeitherCountNorSpread) {
    const uint8_t greys[3][5] = {{40, 90, 130, 170, 220}, {60, 110, 125, 140, 200}, {10, 250, 128, 5, 180}};
    std::vector<Bgra> in;
    for (const auto& row : greys)
        for (uint8_t v : row) in.push_back(Grey(v));
    in[2].a = 0;
    in[13].a = 0;
    const std::vector<Bgra> out = AfterEffect(31, 5, 3, in);
    // The 13 visible greys sum to 1723, and 1723 / 13 = 132; counting the hidden 130 and 5 would
    // lower the threshold to 123.
    EXPECT_EQ(BlackWhiteRows(out, 5), (Rows{"BB.WW", "BWBWB", "BWB.W"})) << "mean of the visible pixels: 132";
    EXPECT_EQ(out[2], in[2]);
}

TEST(DiffusionDither, AUniformPictureAlternatesFromAWhiteStart) {
    // Mean equals every pixel: the first is white, its error darkens the next.
    EXPECT_EQ(BlackWhiteRows(AfterEffect(31, 4, 1, std::vector<Bgra>(4, Grey(128))), 4), (Rows{"WBWB"}));
    EXPECT_EQ(BlackWhiteRows(AfterEffect(31, 3, 1, std::vector<Bgra>(3, Grey(20))), 3), (Rows{"WBW"}))
        << "a dark picture still comes out half white";
}

}  // namespace
