#include <gtest/gtest.h>

#include <vector>

#include "render/effects/modImageEffect1.h"

namespace {

TEST(modImageEffect1, TheRectangleIsOrderedRoundedAndClipped) {
    struct Case {
        float x1, y1, x2, y2;
        BrightenBounds r;
    };
    const Case cases[] = {
        {0, 0, 10, 8, {0, 0, 10, 8}},
        {10, 8, 0, 0, {0, 0, 10, 8}},          // corners in reverse order
        {2.5f, 1.5f, 6.5f, 3.5f, {2, 2, 6, 4}},  // halves to the even neighbour
        {-5, -1, 40, 30, {0, 0, 10, 8}},
        {12, 9, 20, 20, {10, 8, 10, 8}},  // outside: empty
    };
    for (const Case& c : cases) EXPECT_EQ(BrightenArea(10, 8, c.x1, c.y1, c.x2, c.y2), c.r) << c.x1 << "," << c.y1;
}

TEST(modImageEffect1, BrightenAddsTheStepClampedAndKeepsTheFourthByte) {
    // 3 x 2, bottom-up: the buffer's first row is the picture's lower row.
    std::vector<uint8_t> px = {255, 30, 100, 7, 255, 255, 255, 8, 1, 2, 3, 9,  // lower row
                               200, 60, 61, 10, 255, 255, 255, 11, 0, 0, 0, 12};
    const std::vector<uint8_t> before = px;
    BrightenRectPixels(px, 3, 2, -60, 0, 0, 3, 2);
    EXPECT_EQ(px, (std::vector<uint8_t>{195, 0, 40, 7, 195, 195, 195, 8, 0, 0, 0, 9,
                                        140, 0, 1, 10, 195, 195, 195, 11, 0, 0, 0, 12}));
    // Only the top row's second pixel, corners given the other way round.
    px = before;
    BrightenRectPixels(px, 3, 2, 100, 2, 1, 1, 0);
    std::vector<uint8_t> expected = before;
    for (int i = 16; i < 19; ++i) expected[i] = 255;
    EXPECT_EQ(px, expected);
    px = before;
    BrightenRectPixels(px, 3, 2, 10, 0, 0, 2.4f, 1);
    expected = before;
    for (int i : {12, 13, 14}) expected[i] = static_cast<uint8_t>(before[i] + 10);
    for (int i : {16, 17, 18}) expected[i] = 255;
    EXPECT_EQ(px, expected);
    // A buffer short of the picture is left alone.
    std::vector<uint8_t> shortOne(20, 100);
    BrightenRectPixels(shortOne, 3, 2, 50, 0, 0, 3, 2);
    EXPECT_EQ(shortOne, std::vector<uint8_t>(20, 100));
}

}  // namespace
