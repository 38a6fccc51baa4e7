// Where the rulers beside the composed picture put their ticks, and where
// the picture lies on the work area.
#include "compose/RulerTicks.h"

#include <gtest/gtest.h>

namespace {
std::vector<int32_t> Labels(const std::vector<RulerTick>& ticks) {
    std::vector<int32_t> labels;
    for (const RulerTick& t : ticks) labels.push_back(t.label);
    return labels;
}

// In all the cases here the step equals the first two digits of the side: 255 gives 25 and 1920
// gives 19.
TEST(RulerTicks, StepsAndLabels) {
    struct Case {
        int32_t side;
        int32_t step;
        std::vector<int32_t> labels;
    };
    const Case cases[] = {
        {240, 24, {0, 24, 48, 72, 96, 120, 144, 168, 192, 216, 240}},
        {255, 25, {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250}},  // none at 255
        {50, 50, {0, 50}},
        {1920, 19, {}},  // checked by count below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(RulerStep(c.side), c.step);
        const auto ticks = HorizontalRulerTicks(c.side, c.side + 200, 100);
        // An empty list means the labels are not compared here, not that no ticks are expected.
        if (!c.labels.empty()) {
            EXPECT_EQ(Labels(ticks), c.labels);
        }
        // The origin differs (7 against 100), yet the labels must agree, as they count from the
        // picture's edge.
        EXPECT_EQ(Labels(VerticalRulerTicks(c.side, 7)), Labels(ticks));
    }
    EXPECT_EQ(RulerStep(1000), 10);
    EXPECT_EQ(RulerStep(640), 64);
    EXPECT_EQ(RulerStep(63), 63);
    // 19 * 101 = 1919, so with the tick at 0 there are 102.
    EXPECT_EQ(HorizontalRulerTicks(1920, 2120, 100).size(), 102u);  // 0..1919 by 19
}

TEST(RulerTicks, LongTicksAtBothEndsOnly) {
    const auto ticks = HorizontalRulerTicks(240, 400, 80);
    ASSERT_EQ(ticks.size(), 11u);
    // Positions include the picture's origin: label 0 lies at 80 and label 240 at 80 + 240 = 320.
    EXPECT_EQ(ticks.front().position, 80);
    EXPECT_EQ(ticks.back().position, 320);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].longTick, i == 0 || i == ticks.size() - 1) << i;
    // A 255-wide picture ends on a short tick.
    EXPECT_FALSE(HorizontalRulerTicks(255, 455, 100).back().longTick);
}

TEST(RulerTicks, PictureOriginRoundsHalvesToEven) {
    // (101 - 40) / 2 = 30.5 -> 30; (100 - 40 - 25) / 2 = 17.5 -> 18.
    const PictureOrigin o = PictureOriginOnWorkArea(101, 100, 40, 40, 25);
    // One half goes down and the other up, so neither truncation nor rounding halves upward would
    // pass both.
    EXPECT_EQ(o.x, 30);
    EXPECT_EQ(o.y, 18);
    EXPECT_DOUBLE_EQ(o.rawX, 30.5);
    EXPECT_DOUBLE_EQ(o.rawY, 17.5);
}
}  // namespace
