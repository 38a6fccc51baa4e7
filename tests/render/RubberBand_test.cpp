/*
 * Takes a rubber band through its three steps: start from a path's box and a grab point, update
 * with the mouse position and a drag mode, finish to get the path's new place and scale. The band
 * is a square around the path, and the offsets are the margins between the two.
 */
#include "render/wordart/RubberBand.h"

#include <gtest/gtest.h>

TEST(RubberBand, MoveEndsWhereTheGrabPointWent) {
    // A 30 x 40 path at (100, 200), grabbed at (120, 220).
    auto band = StartRubberBand(100, 200, 30, 40, 120, 220);
    // The side 50 is the diagonal of 30 x 40. The path sits in the middle, with margins (50 - 30)
    // / 2 = 10 and (50 - 40) / 2 = 5, so the square starts at (90, 195).
    ASSERT_TRUE(band);
    EXPECT_EQ(band->side, 50);
    EXPECT_EQ(band->offsetX, 10);
    EXPECT_EQ(band->offsetY, 5);
    EXPECT_EQ(band->x, 90);
    EXPECT_EQ(band->y, 195);
    UpdateRubberBand(*band, 130, 240, 0);
    const RubberBandResult r = FinishRubberBand(*band);
    EXPECT_EQ(r.newX, 110);
    EXPECT_EQ(r.newY, 220);
    EXPECT_EQ(r.scaleX, 1.0f);
    EXPECT_EQ(r.scaleY, 1.0f);
}

TEST(RubberBand, EachModeDragsItsEdges) {
    // Square 50 at (90, 195), grabbed at its bottom-right corner; the mouse
    // moves by (10, 10).
    struct Case {
        int32_t mode, x, y, width, height;
    };
    // Dragging a left or top edge shifts the origin and shrinks the size by the same 10, so the
    // opposite edge stays put; right and bottom edges change the size only.
    const Case cases[] = {
        {1, 100, 195, 40, 50}, {2, 100, 205, 40, 40}, {3, 90, 205, 50, 40}, {4, 90, 205, 60, 40},
        {5, 90, 195, 60, 50},  {6, 90, 195, 60, 60},  {7, 90, 195, 50, 60}, {8, 100, 195, 40, 60},
        {9, 90, 195, 50, 50},  // unknown: redrawn only
    };
    for (const Case& c : cases) {
        auto band = StartRubberBand(100, 200, 30, 40, 140, 245);
        ASSERT_TRUE(band);
        UpdateRubberBand(*band, 150, 255, c.mode);
        EXPECT_EQ(band->x, c.x) << c.mode;
        EXPECT_EQ(band->y, c.y) << c.mode;
        EXPECT_EQ(band->width, c.width) << c.mode;
        EXPECT_EQ(band->height, c.height) << c.mode;
    }
}

TEST(RubberBand, TopEdgeDraggedTwiceKeepsTheBottom) {
    auto band = StartRubberBand(100, 200, 30, 40, 115, 195);
    ASSERT_TRUE(band);
    const int32_t bottom = band->y + band->height;
    UpdateRubberBand(*band, 115, 185, 3);
    EXPECT_EQ(band->y + band->height, bottom);
    UpdateRubberBand(*band, 115, 170, 3);
    EXPECT_EQ(band->y + band->height, bottom);
    // The bottom is 195 + 50 = 245. The mouse went up 25 in all, so the top is at 170 and the
    // height is 75.
    EXPECT_EQ(band->height, 75);
}

TEST(RubberBand, ScaledEndAndEmptyPath) {
    auto band = StartRubberBand(100, 200, 30, 40, 140, 245);
    ASSERT_TRUE(band);
    UpdateRubberBand(*band, 150, 255, 6);
    const RubberBandResult r = FinishRubberBand(*band);
    EXPECT_FLOAT_EQ(r.scaleX, 1.2f);
    EXPECT_FLOAT_EQ(r.scaleY, 1.2f);
    EXPECT_EQ(r.newX, 102);  // 1.2 x 10 + 90
    EXPECT_EQ(r.newY, 201);  // 1.2 x 5 + 195
    EXPECT_FALSE(StartRubberBand(5, 5, 0, 0, 0, 0));
}
