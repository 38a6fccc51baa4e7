#include "controls/button/AngleGradient.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"

namespace {
// A pixel of the DIB (bytes blue, green, red, 0) as 0x00BBGGRR.
int32_t Colour(uint32_t px) {
    return MakeRGB(static_cast<int32_t>((px >> 16) & 255), static_cast<int32_t>((px >> 8) & 255),
                   static_cast<int32_t>(px & 255));
}
// The pixel at (x, y) counted from the top of the bottom-up DIB.
int32_t At(const std::vector<uint32_t>& dib, int32_t w, int32_t h, int32_t x, int32_t y) {
    return Colour(dib[static_cast<size_t>(h - 1 - y) * w + x]);
}
constexpr int32_t A = 0x000A1428;  // (40, 20, 10)
constexpr int32_t B = 0x00C8B4A0;  // (160, 180, 200)
}  // namespace

TEST(AngleGradient, WorkedWalksTakeTheseEntries) {
    struct Case {
        int32_t w, h;
        float angle;
        int32_t quadrant, rest, steps, sx, sy;
        bool swap;
        std::vector<int32_t> indices;  // rows top-down
    };
    const Case cases[] = {
        // 45 degrees on 4 x 3: entry 4 (colour2 itself) is never taken.
        {4, 3, 45.0f, 0, 45, 5, 707, 707, false, {1, 2, 2, 3, 0, 1, 2, 2, 0, 0, 1, 2}},
        // 135 degrees: colours exchanged, rows walked from the top.
        {4, 3, 135.0f, 3, 45, 5, 707, 707, true, {0, 0, 1, 2, 0, 1, 2, 2, 1, 2, 2, 3}},
        {3, 2, 270.0f, 2, 0, 2, 0, 1000, true, {1, 1, 1, 0, 0, 0}},
        {3, 2, 0.0f, 1, 0, 3, 1000, 0, false, {0, 1, 2, 0, 1, 2}},
        {3, 2, 270.4f, 2, 0, 2, 0, 1000, true, {1, 1, 1, 0, 0, 0}},
        {3, 2, -90.0f, 2, 0, 2, 0, 1000, true, {1, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const AngleGradientWalk w = PlanAngleGradient(c.w, c.h, c.angle);
        EXPECT_EQ(w.quadrant, c.quadrant) << c.angle;
        EXPECT_EQ(w.rest, c.rest) << c.angle;
        EXPECT_EQ(w.steps, c.steps) << c.angle;
        EXPECT_EQ(w.sx, c.sx) << c.angle;
        EXPECT_EQ(w.sy, c.sy) << c.angle;
        EXPECT_EQ(w.swapColors, c.swap) << c.angle;
        EXPECT_EQ(AngleGradientIndices(c.w, c.h, w), c.indices) << c.angle;
    }
}

TEST(AngleGradient, VerticalAndHorizontalBands) {
    // 270 on 100 x 30: 30 entries, top row exactly A, bottom row exactly B,
    // every column of a row alike.
    const auto down = AngleGradientPixels(100, 30, 270.0f, A, B);
    EXPECT_EQ(PlanAngleGradient(100, 30, 270.0f).steps, 30);
    for (int32_t x = 0; x < 100; ++x) {
        EXPECT_EQ(At(down, 100, 30, x, 0), A);
        EXPECT_EQ(At(down, 100, 30, x, 29), B);
        EXPECT_EQ(At(down, 100, 30, x, 14), At(down, 100, 30, 0, 14));
    }
    // 0 on 100 x 30: 100 entries, left column A, right column B.
    const auto across = AngleGradientPixels(100, 30, 0.0f, A, B);
    EXPECT_EQ(PlanAngleGradient(100, 30, 0.0f).steps, 100);
    for (int32_t y = 0; y < 30; ++y) {
        EXPECT_EQ(At(across, 100, 30, 0, y), A);
        EXPECT_EQ(At(across, 100, 30, 99, y), B);
    }
    // 90 walks the same entries as 270 with the table reversed (so upside
    // down), 180 those of 0; the tables step by truncation, so the colours
    // in between may differ by one from an exact mirror.
    const auto upWalk = PlanAngleGradient(100, 30, 90.0f), downWalk = PlanAngleGradient(100, 30, 270.0f);
    const auto backWalk = PlanAngleGradient(100, 30, 180.0f), acrossWalk = PlanAngleGradient(100, 30, 0.0f);
    EXPECT_TRUE(!upWalk.swapColors && downWalk.swapColors);
    EXPECT_TRUE(backWalk.swapColors && !acrossWalk.swapColors);
    EXPECT_EQ(AngleGradientIndices(100, 30, upWalk), AngleGradientIndices(100, 30, downWalk));
    EXPECT_EQ(AngleGradientIndices(100, 30, backWalk), AngleGradientIndices(100, 30, acrossWalk));
    const auto upPixels = AngleGradientPixels(100, 30, 90.0f, A, B);
    EXPECT_EQ(At(upPixels, 100, 30, 0, 29), A);
    EXPECT_EQ(At(upPixels, 100, 30, 0, 0), B);
    const auto backPixels = AngleGradientPixels(100, 30, 180.0f, A, B);
    EXPECT_EQ(At(backPixels, 100, 30, 99, 10), A);
    EXPECT_EQ(At(backPixels, 100, 30, 0, 10), B);
}

TEST(AngleGradient, TablesStepByTruncatingDivision) {
    const auto up = AngleGradientTable(MakeRGB(0, 255, 0), MakeRGB(255, 0, 0), 4);
    const auto reds = std::vector<int32_t>{SplitRGB(Colour(up[0])).red, SplitRGB(Colour(up[1])).red,
                                           SplitRGB(Colour(up[2])).red, SplitRGB(Colour(up[3])).red};
    EXPECT_EQ(reds, (std::vector<int32_t>{0, 85, 170, 255}));
    EXPECT_EQ(SplitRGB(Colour(up[1])).green, 170);  // 255 down to 0: 255, 170, 85, 0
    // One entry: c1 / 2 + c2 / 2 per channel (red 1 and 3 give 0 + 1).
    const auto one = AngleGradientPixels(1, 1, 270.0f, MakeRGB(1, 10, 0), MakeRGB(3, 20, 255));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Colour(one[0]), MakeRGB(1, 15, 127));
}

TEST(AngleGradient, EmptyRectanglesDrawNothing) {
    EXPECT_TRUE(AngleGradientPixels(0, 5, 0.0f, A, B).empty());
    EXPECT_TRUE(AngleGradientPixels(5, -1, 0.0f, A, B).empty());
    EXPECT_EQ(PlanAngleGradient(0, 5, 0.0f).steps, 0);
}
