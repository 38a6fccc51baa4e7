// Lengths and navigation along word-art paths.
#include <gtest/gtest.h>

#include <cmath>

#include "render/wordart/clsWApath.h"

namespace {
// Measures word-art paths and finds the point at a given distance along them. NavigateTo keeps the
// point and the success flag together, because a distance beyond either end of the line still
// yields that end along with false. Marker 0 means the whole path, and a higher number one
// section, counted from that section's start. The coordinates begin at -1 so that an expected 0
// cannot come from a value never written.
struct Nav {
    float x = -1, y = -1;
    bool ok = false;
};
Nav NavigateTo(clsWApath& path, double distance, int32_t marker = 0) {
    Nav n;
    n.ok = path.NavigatePath(distance, n.x, n.y, marker);
    return n;
}

TEST(WordArtPathNavigation, AlongAStraightLine) {
    clsWApath path;
    path.Append_Line(0, 0, 100, 0);
    EXPECT_DOUBLE_EQ(path.Length(), 100);
    const Nav at40 = NavigateTo(path, 40);
    EXPECT_TRUE(at40.ok);
    EXPECT_NEAR(at40.x, 40, 0.01);
    EXPECT_NEAR(at40.y, 0, 0.01);
    const Nav at407 = NavigateTo(path, 40.7);  // whole units inside a segment
    EXPECT_EQ(at407.x, at40.x);
    EXPECT_EQ(at407.y, at40.y);
    const struct {
        double distance;
        float x;
        bool ok;
    } ends[] = {{100, 100, true}, {150, 100, false}, {-5, 0, false}, {0, 0, true}};
    for (const auto& e : ends) {
        const Nav n = NavigateTo(path, e.distance);
        EXPECT_EQ(n.ok, e.ok) << e.distance;
        EXPECT_EQ(n.x, e.x) << e.distance;
        EXPECT_EQ(n.y, 0) << e.distance;
    }
}

TEST(WordArtPathNavigation, TheClosingEdgeCounts) {
    clsWApath path;
    // The closing side has to be measured too, or the length would be 30. A distance of 35 is
    // three sides and 5 more, going up from (0, 10) to (0, 5).
    path.Append_Rectangle(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(path.Length(), 40);
    const Nav n = NavigateTo(path, 35);
    EXPECT_NEAR(n.x, 0, 0.01);
    EXPECT_NEAR(n.y, 5, 0.01);
    // The end of a closed section is its figure's start.
    const Nav end = NavigateTo(path, 40);
    EXPECT_EQ(end.x, 0);
    EXPECT_EQ(end.y, 0);
}

TEST(WordArtPathNavigation, SectionsOfThirtyAndFifty) {
    clsWApath path;
    path.Append_Line(0, 0, 30, 0, true);
    path.Append_Line(30, 0, 80, 0);
    EXPECT_EQ(path.MarkerCount(), 2);
    EXPECT_DOUBLE_EQ(path.Length(1), 30);
    EXPECT_DOUBLE_EQ(path.Length(2), 50);
    EXPECT_DOUBLE_EQ(path.Length(3), 0);
    EXPECT_DOUBLE_EQ(path.Length(-1), 0);
    const Nav whole = NavigateTo(path, 40);
    EXPECT_NEAR(whole.x, 40, 0.01);  // 10 into section 2
    // The distance now counts from the start of section 2 at x = 30, so 10 leads to 40.
    const Nav second = NavigateTo(path, 10, 2);
    EXPECT_NEAR(second.x, 40, 0.01);
    EXPECT_FALSE(NavigateTo(path, 10, 3).ok);
}

// B(0.5) of (0,0), (0,100), (100,100), (100,0) is (50, 75): two chords of
// sqrt(50^2 + 75^2) = 90.1388.
TEST(WordArtPathNavigation, PrecisionSetsTheFlatteningSteps) {
    clsWApath path;
    path.Append_Bezier(0, 0, 0, 100, 100, 100, 100, 0);
    path.SetCurveMeasurementPrecision(0.5f);
    EXPECT_NEAR(path.Length(), 2 * std::hypot(50.0, 75.0), 1e-3);
    // These lie outside the accepted steps, of which 0.5 and 0.001 are tried here, and leave the
    // setting as it was.
    for (float ignored : {0.6f, 0.0005f, 0.0f}) {
        path.SetCurveMeasurementPrecision(ignored);
        EXPECT_FLOAT_EQ(path.CurveMeasurementPrecision(), 0.5f);
    }
    path.SetCurveMeasurementPrecision(0.001f);
    EXPECT_NEAR(path.Length(), 200.0, 1.0);  // the arch's true length is about 200
    // A chord is never longer than its piece of curve, so finer steps raise the length, from
    // 180.28 with two chords towards 200.
    EXPECT_GT(path.Length(), 2 * std::hypot(50.0, 75.0));
}

// Even distance 0 is refused here, since neither a lone point nor an empty path has a segment to
// stand on.
TEST(WordArtPathNavigation, OnePointHasNoLength) {
    clsWApath path;
    const PathPoint one[1] = {{3, 4}};
    path.Append_LinesPTR(one);
    EXPECT_DOUBLE_EQ(path.Length(), 0);
    EXPECT_FALSE(NavigateTo(path, 0).ok);
    clsWApath none;
    EXPECT_FALSE(NavigateTo(none, 0).ok);
}

TEST(WordArtPathNavigation, AlongACurveAndWithTransformations) {
    clsWApath path;
    path.Append_Arc(0, 0, 200, 200, 180, 180);  // the upper half of a circle of radius 100
    const double len = path.Length();
    EXPECT_NEAR(len, 100 * 3.14159265, 0.1);
    path.SetCachePathPoints(true);
    // Half of 314.16 is 157.08, cut to 157, so the point falls 0.08 short of the top, well within
    // the tolerance.
    const Nav top = NavigateTo(path, std::floor(len / 2));
    EXPECT_NEAR(top.x, 100, 0.6);
    EXPECT_NEAR(top.y, 0, 0.1);
    // Moved by (10, 20) in display coordinates.
    path.Move(10, 20);
    float x = 0, y = 0;
    // The arc's box has its top-left corner at (0, 0) and its start at (0, 100), which therefore
    // shows at (10, 120).
    ASSERT_TRUE(path.NavigatePath(0, x, y, 0, true));
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 120, 1e-4);
}
}  // namespace
