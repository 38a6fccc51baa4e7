/*
 * Runs the 3 x 3 and wider filters on small grey pictures and compares the bytes with hand-worked
 * results. Effects 9 to 12 write into the pixels they read, so scan order shapes the result, while
 * 96 reads the loaded pixels only. The outer ring keeps its values but still feeds the pixels
 * inside it.
 */
#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

TEST(SmoothingEffects, FilterInPlaceFromTheTopLeft) {
    // The second inner pixel sees the first one's new value: smoothing it
    // from the loaded values would give 58, blurring 71.
    const auto in = Greys({{0, 10, 20, 30}, {40, 100, 0, 70}, {80, 90, 100, 110}});
    // Effect 9 averages a pixel with its four direct neighbours: (100 + 10 + 40 + 0 + 90) / 5 =
    // 48, then (0 + 20 + 48 + 70 + 100) / 5 = 47, cut down from 47.6.
    EXPECT_EQ(AfterEffect(9, 4, 3, in), Greys({{0, 10, 20, 30}, {40, 48, 47, 70}, {80, 90, 100, 110}}));
    EXPECT_EQ(AfterEffect(11, 4, 3, in), Greys({{0, 10, 20, 30}, {40, 42, 59, 70}, {80, 90, 100, 110}}));
}

TEST(SmoothingEffects, SharpenDrivesABrightPixelUpAndItsNeighboursDown) {
    std::vector<std::vector<uint8_t>> rows(5, std::vector<uint8_t>(5, 10));
    rows[2][2] = 100;
    auto expected = rows;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) expected[y][x] = 0;
    // The 40 is the right neighbour and the three below, 10 each; the left one is also 0 by then.
    expected[2][2] = 252;  // (26 x 100 - 2 x 40) \ 10, its upper neighbours already 0
    EXPECT_EQ(AfterEffect(10, 5, 5, Greys(rows)), Greys(expected));
}

TEST(SmoothingEffects, BlurMoreTakesTheEdgePixelForCellsOutsideThePicture) {
    // The window is 5 x 5. For the first inner pixel, row 0 and column 0 count twice: 1607 / 25 =
    // 64.
    const auto in = Greys({{0, 30, 60, 90}, {200, 10, 250, 40}, {5, 15, 25, 35}, {100, 0, 255, 7}});
    EXPECT_EQ(AfterEffect(12, 4, 4, in),
              Greys({{0, 30, 60, 90}, {200, 64, 64, 40}, {5, 70, 63, 35}, {100, 0, 255, 7}}));
}

TEST(SmoothingEffects, SoftenThenInkRemovesAThinDarkLine) {
    std::vector<std::vector<uint8_t>> rows(5, std::vector<uint8_t>(7, 200));
    for (int x = 2; x <= 4; ++x) rows[2][x] = 0;
    c32bppDIB image(HeapPixelAllocator());
    FillPicture(image, 7, 5, Greys(rows));
    modImageEffect module;
    // Both effects run on the same image, so the second works on the first one's result. Effect 95
    // lifts the line to its brightest neighbours, and 96, which takes the darkest, then finds no
    // dark pixel to spread.
    module.ApplyImageEffect(image, 95, false);
    module.ApplyImageEffect(image, 96, false);
    EXPECT_EQ(PicturePixels(image), std::vector<Bgra>(35, Grey(200)));
    // Ink alone reads the loaded pixels only: the line widens to its ring.
    const std::vector<Bgra> inked = AfterEffect(96, 7, 5, Greys(rows));
    EXPECT_EQ(inked[1 * 7 + 1], Grey(0));
    EXPECT_EQ(inked[3 * 7 + 5], Grey(0));
    EXPECT_EQ(inked[1 * 7 + 0], Grey(200)) << "the ring is never changed";
}

TEST(SmoothingEffects, FlatAreasAndThinPicturesStayAsTheyAre) {
    for (int16_t index : {9, 10, 11, 12, 95, 96}) {
        EXPECT_EQ(AfterEffect(index, 6, 6, std::vector<Bgra>(36, Grey(77))), std::vector<Bgra>(36, Grey(77)))
            << index;
        // The same six values serve as 2 x 3 and 3 x 2; neither shape has a pixel off the ring.
        const std::vector<Bgra> thin = {Grey(0), Grey(255), Grey(9), Grey(30), Grey(200), Grey(1)};
        EXPECT_EQ(AfterEffect(index, 2, 3, thin), thin) << index;
        EXPECT_EQ(AfterEffect(index, 3, 2, thin), thin) << index;
    }
}

TEST(SmoothingEffects, ATransparentPixelKeepsItsBytesButStillCountsAsANeighbour) {
    std::vector<Bgra> in(9, Grey(0));
    in[4] = Grey(50);
    in[1] = Bgra{240, 240, 240, 0};
    const std::vector<Bgra> out = AfterEffect(95, 3, 3, in);
    EXPECT_EQ(out[4], Grey(240));
    in[4].a = 0;
    EXPECT_EQ(AfterEffect(95, 3, 3, in)[4], in[4]);
}

}  // namespace
