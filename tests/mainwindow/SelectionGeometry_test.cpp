// Where the selection overlay goes: origin, box, corners, handle centres and
// the caption's size rule.
#include "mainwindow/canvas/SelectionGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

// Both halves are needed to pin the rule: rounding halves up would give 23 for 22.5, and cutting
// them off would give 13 for 13.5, so only half-to-even passes both.
TEST(SelectionGeometry, PictureOriginRoundsHalvesToEven) {
    // (400 - 240) / 2 = 80; (330 - 150 - 10 - 20) / 2 = 75.
    EXPECT_EQ(PictureOrigin(400, 330, 240, 150, 10, 20), (WorkAreaPoint{80, 75}));
    // 22.5 gives 22, 13.5 gives 14.
    EXPECT_EQ(PictureOrigin(245, 57, 200, 10, 10, 10), (WorkAreaPoint{22, 14}));
    // A picture larger than the work area lies left of and above it.
    EXPECT_EQ(PictureOrigin(100, 100, 300, 100, 0, 0), (WorkAreaPoint{-100, 0}));
}

// Both texts split at the "x". The position is added to the picture's origin, 80 + 120 = 200 and
// 75 + 45 = 120, while the size is taken as it stands.
TEST(SelectionGeometry, ElementBoxFromItsTexts) {
    EXPECT_EQ(ElementSelectionBox({80, 75}, u"120x45", u"110x110"), (SelectionBox{200, 120, 110, 110}));
    EXPECT_EQ(ElementSelectionBox({0, 0}, u"0x-1", u"240x30"), (SelectionBox{0, -1, 240, 30}));
    // A position without numbers adds nothing, so the box stays at the origin; fractions in the
    // size are kept.
    EXPECT_EQ(ElementSelectionBox({10, 10}, u"中心", u"83.3333333333333x62.5"),
              (SelectionBox{10, 10, 83.3333333333333f, 62.5f}));
    // The corners lie one unit right of and below the box: 200 + 1 = 201, then 201 + 110 = 311.
    EXPECT_EQ(SelectionCorners({200, 120, 110, 110}), (RectCorners{201, 121, 311, 231}));
}

// The order is four corners, then the middles of the left, right, top and bottom sides; (10 + 71)
// / 2 = 40.5.
TEST(SelectionGeometry, HandlesOnTheSameEightPointsEitherWay) {
    const RectCorners forward{10, 20, 71, 41};
    const auto c = HandleCentres(forward);
    const std::array<HandleCentre, 8> expected{
        {{10, 20}, {71, 20}, {10, 41}, {71, 41}, {10, 30.5f}, {71, 30.5f}, {40.5f, 20}, {40.5f, 41}}};
    EXPECT_EQ(c, expected);
    // Swapped corners give the same points in another order, so both lists are sorted by x, then
    // y, before comparing.
    auto sorted = [](std::array<HandleCentre, 8> a) {
        std::sort(a.begin(), a.end(), [](auto p, auto q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
        return a;
    };
    EXPECT_EQ(sorted(HandleCentres({71, 41, 10, 20})), sorted(c));
}

// An extent of exactly 60 fails, as in 65 - 5. The differences keep their sign, so swapped corners
// give -61 and fail too.
TEST(SelectionGeometry, CaptionNeedsBothExtentsAboveSixty) {
    const struct {
        RectCorners r;
        bool fits;
    } cases[] = {
        {{0, 0, 61, 61}, true},   {{0, 0, 60, 61}, false},  {{0, 0, 61, 60}, false},
        {{5, 5, 65, 65}, false},  {{61, 61, 0, 0}, false},  {{0.5f, 0, 60.5f, 100}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptionFits(c.r), c.fits) << c.r.x1 << "," << c.r.x2 << "," << c.r.y2;
}

// The far edges are 80 + 240 = 320 and 75 + 150 = 225. Both still count as inside, and half a unit
// beyond does not.
TEST(SelectionGeometry, InsideThePictureEdgesIncluded) {
    const WorkAreaPoint o{80, 75};
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{80, 75, true}, {320, 225, true}, {321, 100, false}, {79.5f, 100, false},
                 {100, 225.5f, false}, {200, 120, true}};
    for (const auto& c : cases) EXPECT_EQ(InsidePicture(o, 240, 150, c.x, c.y), c.inside) << c.x << "," << c.y;
}
