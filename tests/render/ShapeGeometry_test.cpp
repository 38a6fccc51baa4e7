/*
 * Checks the pure geometry behind the drawn shapes: each function turns a box, a count or a style
 * into points, lines, path steps or colours, and nothing is drawn. Expected values are worked out
 * by hand for small boxes. Numbers outside the known kinds give an empty list or an invalid
 * result, while star counts and a hatch spacing of 0 are brought into range instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "render/primitives/ShapeGeometry.h"

namespace {

TEST(StarPoints, TwelveTeethAlternateBetweenTheRadii) {
    const std::vector<PathPoint> pts = StarPoints(50, 50, 40, 10, 12);
    // Inner points run from 8 to 368 degrees in steps of 30, which makes 13. The one at 368 has
    // reached 8 + 360 and gets no outer point, so 13 + 12 = 25.
    ASSERT_EQ(pts.size(), 25u);
    EXPECT_EQ(pts.front(), pts.back()) << "the last inner point meets the first";
    std::set<std::pair<int, int>> distinct;
    for (const PathPoint& p : pts) distinct.insert({p.x, p.y});
    EXPECT_EQ(distinct.size(), 24u);
    // First inner point at 8 degrees, radius 40; first outer at 23, radius 50.
    EXPECT_EQ(pts[0], (PathPoint{90, 56}));
    EXPECT_EQ(pts[1], (PathPoint{96, 70}));
    for (size_t i = 0; i < pts.size(); ++i) {
        const double r = std::hypot(pts[i].x - 50, pts[i].y - 50);
        // Each coordinate is rounded by at most 0.5, which moves a point by at most 0.71; 0.8
        // allows for that.
        EXPECT_NEAR(r, i % 2 ? 50 : 40, 0.8) << i;
    }
}

TEST(StarPoints, UnevenCountsAndLimits) {
    // The start angle is a quarter of a tooth: 360 / 7 / 4 = 12.86, rounded to 13. The step is 360
    // / 7 = 51.4, rounded to 51.
    EXPECT_EQ(StarStartAngle(7), 13);
    EXPECT_EQ(StarStep(7), 51);
    EXPECT_EQ(StarStartAngle(12), 8);   // 7.5 rounds to the even 8
    EXPECT_EQ(StarStep(5), 72);
    EXPECT_EQ(StarStartAngle(5), 18);
    // Inner points at 13, 64, ... 370 (eight), each followed by its outer
    // point, since 370 is still below 13 + 360: the last tooth overlaps.
    EXPECT_EQ(StarPoints(0, 0, 40, 10, 7).size(), 16u);
    EXPECT_TRUE(StarPoints(50, 50, 0, 10, 12).empty()) << "radius 0 draws nothing";
    // Counts the step cannot serve are held within 1..719 instead of
    // dividing by zero or looping for ever.
    EXPECT_EQ(StarStep(0), 360);
    EXPECT_EQ(StarStep(-3), 360);
    // 360 / 720 = 0.5 would round to the even 0 and the angle would never advance; held at 719,
    // the step rounds to 1.
    EXPECT_EQ(StarStep(720), 1);
    EXPECT_EQ(StarStep(30000), 1);
    EXPECT_FALSE(StarPoints(0, 0, 10, 5, 0).empty());
    EXPECT_LT(StarPoints(0, 0, 10, 5, 32000).size(), 1000u);
}

TEST(TrianglePoints, PlainAndArrowheads) {
    // Directions 0 to 3 point right, down, left and up. A last argument of 1 adds a fourth point
    // that notches the base by a third of the depth, here 30 / 3 = 10.
    EXPECT_EQ(TrianglePoints(0, 0, 30, 20, 0, 1), (std::vector<PathPoint>{{0, 0}, {30, 10}, {0, 20}, {10, 10}}));
    EXPECT_EQ(TrianglePoints(0, 0, 30, 20, 0, 0), (std::vector<PathPoint>{{0, 0}, {30, 10}, {0, 20}}));
    EXPECT_EQ(TrianglePoints(0, 0, 30, 21, 1, 1), (std::vector<PathPoint>{{30, 0}, {15, 21}, {0, 0}, {15, 7}}));
    EXPECT_EQ(TrianglePoints(0, 0, 30, 20, 2, 1), (std::vector<PathPoint>{{30, 20}, {0, 10}, {30, 0}, {20, 10}}));
    EXPECT_EQ(TrianglePoints(0, 0, 30, 20, 3, 0), (std::vector<PathPoint>{{0, 20}, {15, 0}, {30, 20}}));
    EXPECT_TRUE(TrianglePoints(0, 0, 30, 20, 4, 0).empty());
}

TEST(HatchLines, DiagonalsReachOneBoxWidthOutside) {
    const std::vector<HatchLine> l = HatchLines(0, 0, 100, 50, 2, 5);
    // The start x runs from -100 to 100 in steps of 5, both ends included, which makes 41. Each
    // line moves one box width sideways over the box height, so starting outside is what covers
    // the corners.
    ASSERT_EQ(l.size(), 41u);
    EXPECT_EQ(l.front(), (HatchLine{-100, 0, 0, 50}));
    EXPECT_EQ(l[1], (HatchLine{-95, 0, 5, 50}));
    EXPECT_EQ(l.back(), (HatchLine{100, 0, 200, 50}));
    const std::vector<HatchLine> down = HatchLines(0, 0, 100, 50, 3, 10);
    EXPECT_EQ(down.front(), (HatchLine{0, 0, -100, 50}));
    EXPECT_EQ(down.back(), (HatchLine{200, 0, 100, 50}));
    EXPECT_EQ(HatchLines(0, 0, 10, 10, 0, 3).size(), 4u);  // y 0, 3, 6, 9
    EXPECT_EQ(HatchLines(0, 0, 10, 10, 1, 0).size(), 11u) << "spacing 0 counts as 1";
    EXPECT_TRUE(HatchLines(0, 0, 10, 10, 4, 3).empty());
}

TEST(RoundRectOutline, CornersAndPlainRectangles) {
    // The corners are listed from the top left, then the top right. Style 0 is a round corner and
    // style 1 a straight cut.
    CornerSet styles{1, 1, 1, 1}, none{};
    const std::vector<PathStep> plain = RoundRectOutline(0, 0, 50, 40, styles, none);
    ASSERT_EQ(plain.size(), 4u) << "radii 0: a rectangle whatever the styles";
    EXPECT_EQ(plain[1].from, (PathPoint{50, 0}));
    EXPECT_EQ(plain[1].to, (PathPoint{50, 40}));

    // Radius 10 at the top right only, cut: the top edge stops 10 before the
    // corner and the right edge starts 10 below it; no arc.
    CornerSet cut{0, 1, 0, 0}, r10{0, 10, 0, 0};
    const std::vector<PathStep> c = RoundRectOutline(0, 0, 50, 40, cut, r10);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].to, (PathPoint{40, 0}));
    EXPECT_EQ(c[1].from, (PathPoint{50, 10}));

    CornerSet round{};
    const std::vector<PathStep> a = RoundRectOutline(0, 0, 50, 40, round, r10);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[1].kind, PathStep::Arc);
    // The arc's box is twice the radius wide and ends at the right edge: 50 - 20 = 30. Angle 270
    // is its topmost point, where the top edge arrives.
    EXPECT_EQ(a[1].x, 30);
    EXPECT_EQ(a[1].w, 20);
    EXPECT_EQ(a[1].start, 270);
}

TEST(RoundRectFlaps, FoldAndCurlGeometry) {
    CornerSet styles{3, 2, 0, 0}, radii{8, 10, 0, 0};
    const std::vector<CornerFlap> f = RoundRectFlaps(0, 0, 50, 40, styles, radii);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].style, 2) << "top right first";
    EXPECT_EQ(f[0].fold, (std::vector<PathPoint>{{40, 0}, {40, 10}, {50, 10}}));
    EXPECT_EQ(f[0].p1, (PathPoint{40, 10}));
    // The midpoint of the cut from (40, 0) to (50, 10).
    EXPECT_EQ(f[0].p2, (PathPoint{45, 5}));
    EXPECT_EQ(f[1].style, 3);
    // The curl's circle is centred on the corner itself, so its box starts one radius before it,
    // at 0 - 8, and is 2 x 8 = 16 wide.
    EXPECT_EQ(f[1].arcX, -8);
    EXPECT_EQ(f[1].arcSize, 16);
    EXPECT_EQ(f[1].arcStart, 0);
    EXPECT_EQ(f[1].p2, (PathPoint{4, 4}));
}

TEST(GradientRect, DirectionsAndTheirBoxes) {
    // The box runs from x 20 to x 100, so its own width would be 80; the expected 101 is 100 + 1.
    const GradientRect d2 = GradientRectFor(2, 20, 0, 100, 50);
    EXPECT_TRUE(d2.valid);
    EXPECT_EQ(d2.x, 20);
    EXPECT_EQ(d2.width, 101) << "the right edge plus one, not the box width";
    EXPECT_EQ(d2.angle, 0);
    const GradientRect d5 = GradientRectFor(5, 0, 0, 100, 50);
    EXPECT_EQ(d5.y, 15);
    EXPECT_TRUE(d5.swapColors);
    EXPECT_TRUE(d5.tileFlip);
    EXPECT_EQ(GradientRectFor(6, 0, 0, 100, 50).height, 25);
    EXPECT_EQ(GradientRectFor(7, 0, 0, 100, 50).tilt, -5);
    EXPECT_FALSE(GradientRectFor(0, 0, 0, 10, 10).valid);
    EXPECT_FALSE(GradientRectFor(8, 0, 0, 10, 10).valid);
}

TEST(CheckerShades, LightAndDark) {
    EXPECT_EQ(CheckerShadesOf(0xFFFFFF).light, 0xFFFFFF);
    // 216.75 is 85 percent of 255, and the 51 below is a fifth of it.
    EXPECT_EQ(CheckerShadesOf(0xFFFFFF).dark, 0xD9D9D9);  // 216.75 -> 217
    EXPECT_EQ(CheckerShadesOf(0).light, 0x333333);        // 51
    EXPECT_EQ(CheckerShadesOf(0).dark, 0);
}

}  // namespace
