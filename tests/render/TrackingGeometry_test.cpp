#include "render/wordart/TrackingGeometry.h"

#include <gtest/gtest.h>

namespace {
// An unrotated 100 x 50 object at (0, 0), scale 1.
constexpr TrackedObject kBox{0, 0, 100, 50, 1, 1, 0};
}  // namespace

TEST(TrackingGeometry, HandlesSitOnCornersSidesAndAboveTheTopRight) {
    // The corners as the object reports them: the last pixel, not past it.
    const std::array<PathPoint, 4> corners = {PathPoint{0, 0}, {99, 0}, {99, 49}, {0, 49}};
    const auto p = HandlePlaces(corners);
    const HandleCorner expected[11] = {
        {-100, -100}, {-4, 20}, {-4, -4}, {46, -4}, {95, -4}, {95, 20},  // 24.5 - 4 = 20.5 goes to 20
        {95, 45},     {46, 45}, {-4, 45}, {95, -18}, {-4, 59},
    };
    for (int n = 0; n < 11; ++n) EXPECT_EQ(p[n], expected[n]) << n;

    // Turned upside down: the rotation handles stay outside the object.
    const auto flipped = HandlePlaces({PathPoint{99, 49}, {0, 49}, {0, 0}, {99, 0}});
    EXPECT_EQ(flipped[kTrackRotateTop], (HandleCorner{-4, 59}));
    EXPECT_EQ(flipped[kTrackRotateBottom], (HandleCorner{95, -18}));
}

TEST(TrackingGeometry, SizingKeepsTheOppositeSideOrTheCentre) {
    struct Case {
        int32_t mode;
        double dx, dy;
        bool shift;
        float scaleX, scaleY, left, top;
    };
    const Case cases[] = {
        {kTrackRight, 20, 0, false, 1.2f, 1.0f, 0, 0},
        {kTrackRight, 20, 0, true, 1.2f, 1.2f, -10, -5},  // aspect and centre kept
        {kTrackLeft, 10, 0, false, 0.9f, 1.0f, 10, 0},    // the right side stays at 100
        {kTrackTop, 0, 10, false, 1.0f, 0.8f, 0, 10},     // the bottom stays at 50
        {kTrackBottom, 0, 10, false, 1.0f, 1.2f, 0, 0},
        {kTrackTopLeft, 10, 10, false, 0.9f, 0.8f, 10, 10},
        {kTrackTopRight, 10, 10, false, 1.1f, 0.8f, 0, 10},
        {kTrackBottomRight, 10, 10, false, 1.1f, 1.2f, 0, 0},
        {kTrackBottomLeft, 10, 10, false, 0.9f, 1.2f, 10, 0},
        {kTrackTop, 0, 10, true, 0.8f, 0.8f, 10, 5},  // the width follows the height
    };
    for (const Case& c : cases) {
        const DragOutcome r = DragTo(BeginDrag(c.mode, kBox), c.dx, c.dy, c.shift);
        ASSERT_EQ(r.kind, DragOutcome::kSized) << c.mode;
        EXPECT_NEAR(r.scaleX, c.scaleX, 1e-5) << c.mode;
        EXPECT_NEAR(r.scaleY, c.scaleY, 1e-5) << c.mode;
        EXPECT_NEAR(r.left, c.left, 1e-4) << c.mode;
        EXPECT_NEAR(r.top, c.top, 1e-4) << c.mode;
    }
}

TEST(TrackingGeometry, SizingFollowsTheObjectsAxes) {
    // Turned 90 degrees clockwise, the right side faces down: dragging it
    // 20 down widens the object and keeps its left side (on top) in place.
    const TrackedObject turned{0, 0, 100, 50, 1, 1, 90};
    const DragOutcome r = DragTo(BeginDrag(kTrackRight, turned), 0, 20, false);
    EXPECT_NEAR(r.scaleX, 1.2f, 1e-5);
    EXPECT_NEAR(r.scaleY, 1.0f, 1e-5);
    EXPECT_NEAR(r.left, -10, 1e-4);  // centre (50, 35), 120 wide
    EXPECT_NEAR(r.top, 10, 1e-4);

    // Shift keeps the proportions as shown, also of an object scaled unevenly.
    const TrackedObject stretched{0, 0, 100, 50, 2, 1, 0};
    const DragOutcome s = DragTo(BeginDrag(kTrackRight, stretched), 20, 0, true);
    EXPECT_NEAR(s.scaleX * 100 / (s.scaleY * 50), 200.0 / 50.0, 1e-5);

    const TrackedObject flat{0, 0, 100, 0, 1, 1, 0};
    EXPECT_EQ(DragTo(BeginDrag(kTrackRight, flat), 20, 0, false).kind, DragOutcome::kNothing);
}

TEST(TrackingGeometry, TurningAndMoving) {
    const DragStart top = BeginDrag(kTrackRotateTop, kBox);
    EXPECT_NEAR(DragTo(top, 50, 50, false).angle, 26.565, 1e-3);  // atan(50 / 100)
    EXPECT_EQ(DragTo(top, 50, 50, true).angle, 15.0f);
    EXPECT_EQ(DragTo(top, 0, 0, false).angle, 0.0f);  // at rest: the angle it has
    // The lower handle: the same turn from the other end.
    EXPECT_NEAR(DragTo(BeginDrag(kTrackRotateBottom, kBox), -50, -50, false).angle, 26.565, 1e-3);
    const TrackedObject turned{0, 0, 100, 50, 1, 1, 30};
    EXPECT_NEAR(DragTo(BeginDrag(kTrackRotateTop, turned), 0, 0, false).angle, 30, 1e-4);

    const DragOutcome moved = DragTo(BeginDrag(kTrackMove, {5, 7, 100, 50, 2, 2, 45}), 10, -3, true);
    EXPECT_EQ(moved.kind, DragOutcome::kMoved);
    EXPECT_EQ(moved.left, 15);
    EXPECT_EQ(moved.top, 4);
}

TEST(TrackingGeometry, VectorAngleAndSnap) {
    struct Case {
        double x, y, degrees;
    };
    const Case cases[] = {
        {1, 0, 0},   {0, 1, 90},  {-1, 0, 180}, {0, -1, 270}, {1, -1, 315},
        {1e-9, -5, 270},  // a component below 1e-8 counts as 0
        {0, 0, 90},
    };
    for (const Case& c : cases) EXPECT_NEAR(VectorAngle(c.x, c.y), c.degrees, 1e-9) << c.x << " " << c.y;
    EXPECT_EQ(SnapAngle15(26.57), 15.0f);
    EXPECT_EQ(SnapAngle15(29.6), 30.0f);  // rounded first
    EXPECT_EQ(SnapAngle15(14.4), 0.0f);
    EXPECT_EQ(SnapAngle15(359.6), 360.0f);
}
