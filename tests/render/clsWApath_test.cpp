// The word-art path object: waves, angle, brushes, boxes, the world
// transform, sections and their copies.
#include <gtest/gtest.h>

#include <vector>

#include "WordArtTestUtil.h"
#include "render/wordart/clsWApath.h"

namespace {
// Each wave is one Bezier, so two waves make 1 + 2 * 3 = 7 points. Both controls sit at the middle
// of the wave's span, one on either side, at 3 times the given 10: the first wave runs from x = 0
// to 50 with controls at (25, 30) and (25, -30).
TEST(WordArtPathWave, TwoWavesAndTheRefusedCount) {
    clsWApath path;
    ASSERT_TRUE(path.Append_Wave(0, 0, 100, 0, 10, 2));
    std::vector<PathPoint> pts;
    ASSERT_EQ(path.GetPathData(&pts), 7);
    const PathPoint expected[7] = {{0, 0}, {25, 30}, {25, -30}, {50, 0}, {75, 30}, {75, -30}, {100, 0}};
    for (int i = 0; i < 7; ++i) ExpectPoint(pts[static_cast<size_t>(i)], expected[i].x, expected[i].y);

    // Refused before anything happens: the caches stay as they were.
    path.SetCachePathPoints(true);
    // Read with caching on; a successful append would have switched caching off, so the flag shows
    // that the refusal came first.
    const double length = path.Length();
    EXPECT_FALSE(path.Append_Wave(0, 0, 100, 0, 10, 0));
    EXPECT_TRUE(path.CachePathPoints());
    EXPECT_EQ(path.GetPathData(), 7);
    EXPECT_EQ(path.Length(), length);
}

TEST(WordArtPathWave, VerticalWavePutsItsControlsBeside) {
    clsWApath path;
    // Without a count there is one wave. The controls leave the midpoint (10, 50) at right angles
    // to the run, by 3 * 5 = 15 each way.
    path.Append_Wave(10, 0, 10, 100, 5);
    std::vector<PathPoint> pts;
    ASSERT_EQ(path.GetPathData(&pts), 4);
    ExpectPoint(pts[1], 25, 50);
    ExpectPoint(pts[2], -5, 50);
}

// Whole turns are dropped and the sign is kept, so -400.5 becomes -40.5 rather than 319.5.
TEST(WordArtPathState, AngleIsKeptWithinATurn) {
    const struct {
        float in, out;
    } cases[] = {{-400.5f, -40.5f}, {370.25f, 10.25f}, {720, 0}, {-30, -30}};
    for (const auto& c : cases) {
        clsWApath path;
        path.SetAngle(c.in);
        EXPECT_FLOAT_EQ(path.Angle(), c.out) << c.in;
    }
}

TEST(WordArtPathState, AnyAppendEndsPointCachingAndAResetPathIsEmpty) {
    clsWApath path;
    // Reset leaves no sections and no box but a scale of 1, whereas a fresh object has scales of
    // 0.
    path.Reset();
    EXPECT_EQ(path.MarkerCount(), 0);
    BoxF box;
    EXPECT_FALSE(path.GetBoundingBox(false, box));
    EXPECT_FLOAT_EQ(path.ScaleX(), 1);
    path.SetCachePathPoints(true);
    path.Append_Line(0, 0, 5, 5);
    EXPECT_FALSE(path.CachePathPoints());
}

// Brush finds a key without regard to case and creates a missing one at the end of the order; an
// empty key gives null.
TEST(WordArtPathBrushes, KeyedOrderRemovalAndZOrder) {
    clsWApath path;
    const auto shadow = path.Brush(u"Shadow");
    const auto fill = path.Brush(u"Fill");
    const auto edge = path.Brush(u"Edge");
    EXPECT_EQ(path.Brush(u"FILL"), fill);
    EXPECT_EQ(path.Brush(u""), nullptr);
    path.SetBrush(u"Fill", nullptr);
    EXPECT_EQ(path.BrushKeys(), (std::vector<std::u16string>{u"Shadow", u"Edge"}));
    // Asking for a removed key makes a new brush, spelt as in this call. The local fill still
    // holds the old one, so its address cannot be reused and unequal pointers prove a new object.
    const auto fresh = path.Brush(u"fill");
    EXPECT_NE(fresh, fill);
    EXPECT_EQ(path.BrushKeys(), (std::vector<std::u16string>{u"Shadow", u"Edge", u"fill"}));
    EXPECT_FALSE(path.BrushZOrder(u"absent", true));
    EXPECT_FALSE(path.BrushZOrder(u"", true));
    // False moves the key to the end of the order, true to the front.
    EXPECT_TRUE(path.BrushZOrder(u"shadow", false));
    EXPECT_EQ(path.BrushKeys(), (std::vector<std::u16string>{u"Edge", u"fill", u"Shadow"}));
    EXPECT_TRUE(path.BrushZOrder(u"FILL", true));
    EXPECT_EQ(path.BrushKeys(), (std::vector<std::u16string>{u"fill", u"Edge", u"Shadow"}));
    // A set brush replaces in place and is due for new gradient bounds.
    auto other = std::make_shared<clsGDIbrush>();
    path.SetBrush(u"edge", other);
    EXPECT_EQ(path.Brush(u"Edge"), other);
    EXPECT_EQ(path.BrushCount(), 3);
}

TEST(WordArtPathBrushes, PathChangesAskGradientsForNewBounds) {
    clsWApath path;
    auto b = path.Brush(u"Fill");
    b->SetGradientStyle(1);
    b->SetGradientAttributes(0xFF, 0xFF0000);
    path.Append_Rectangle(0, 0, 10, 10);
    EXPECT_TRUE(b->UpdateGradientBounds());
    // Assigning the gradient settles the request for new bounds; the next path change raises it
    // again, even ClosePath, which adds no point.
    ASSERT_TRUE(b->AssignGradientBrush(path.Model()));
    EXPECT_FALSE(b->UpdateGradientBounds());
    path.ClosePath();
    EXPECT_TRUE(b->UpdateGradientBounds());
}

TEST(WordArtPathBoxes, BoundingPointsOfTheTightBox) {
    clsWApath path;
    path.Append_Rectangle(10, 20, 30, 40);
    std::array<PathPoint, 4> pts;
    // The points go round from the top left. Right and bottom name the last covered unit, not the
    // edge: 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59.
    ASSERT_EQ(path.GetBoundingPoints_PTR(true, false, pts), 4);
    ExpectPoint(pts[0], 10, 20);
    ExpectPoint(pts[1], 39, 20);
    ExpectPoint(pts[2], 39, 59);
    ExpectPoint(pts[3], 10, 59);
}

TEST(WordArtPathBoxes, LooseAndTightBoxesOfACurve) {
    clsWApath path;
    path.Append_Bezier(0, 0, 0, 100, 100, 100, 100, 0);
    EXPECT_FLOAT_EQ(path.RawHeight(false), 100);
    // The loose box takes in the control points, the tight one only the curve, which peaks at t =
    // 0.5: 0.375 * 100 + 0.375 * 100 = 75.
    EXPECT_NEAR(path.RawHeight(true), 75, 1e-4);
    std::array<int32_t, 4> box;
    ASSERT_TRUE(path.GetBoundingBox_Long(true, box));
    EXPECT_EQ(box, (std::array<int32_t, 4>{0, 0, 100, 75}));
}

TEST(WordArtPathTransform, MoveOnCentreAndOffset) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 100, 50);
    path.SetScaleX(2);
    // The last flag centres the scaled 200 x 50 box on the point: left 300 - 100, top 200 - 25.
    ASSERT_TRUE(path.Move(300, 200, false, true));
    EXPECT_FLOAT_EQ(path.DisplayLeft(), 200);
    EXPECT_FLOAT_EQ(path.DisplayTop(), 175);
    // Move sets the position outright, Offset adds to it.
    path.Move(5, 6);
    path.Offset(1, 2);
    EXPECT_FLOAT_EQ(path.DisplayLeft(), 6);
    EXPECT_FLOAT_EQ(path.DisplayTop(), 8);
    // With scale 2 the box's left lands on the display position.
    const auto m = path.WorldTransform();
    ASSERT_TRUE(m);
    ExpectPoint(m->Map({0, 0}), 6, 8);
    ExpectPoint(m->Map({100, 50}), 206, 58);
}

// Turned about the box centre (50, 25): x' = -y + 75, y' = x - 25.
TEST(WordArtPathTransform, QuarterTurnAboutTheBoxCentre) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 100, 50);
    path.SetAngle(90);
    const auto m = path.WorldTransform();
    ASSERT_TRUE(m);
    ExpectPoint(m->Map({0, 0}), 75, -25);
    ExpectPoint(m->Map({100, 50}), 25, 75);
    float x = 0, y = 0;
    ASSERT_TRUE(path.GetFirstDisplayPoint(x, y));
    EXPECT_NEAR(x, 75, 0.001);
    EXPECT_NEAR(y, -25, 0.001);
}

TEST(WordArtPathTransform, UnusableTransforms) {
    clsWApath fresh;
    EXPECT_FALSE(fresh.WorldTransform());  // no path, scales 0
    clsWApath dot;
    dot.Append_Line(5, 5, 5, 5);  // a box without width and height
    EXPECT_FALSE(dot.WorldTransform());
    clsWApath flat;
    flat.Append_Line(0, 0, 10, 0);
    // A line without height can still be transformed, as TransformedCopy shows; the zero scale
    // makes this one unusable.
    flat.SetScaleY(0);
    EXPECT_FALSE(flat.WorldTransform());
    EXPECT_FALSE(flat.ApplyTransformations());
    std::array<PathPoint, 4> pts;
    EXPECT_EQ(flat.GetBoundingPoints_PTR(false, true, pts), 0);
}

TEST(WordArtPathTransform, OverrideReplacesTheTranslation) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 10, 10);
    // The last two values are the shift. The zeros are not used as the matrix's linear part, or
    // (1, 1) would land on (40, 50).
    path.OverrideWorldTransform(0, 0, 0, 0, 40, 50);
    EXPECT_TRUE(path.OverrideInForce());
    ExpectPoint(path.WorldTransform()->Map({1, 1}), 41, 51);
    path.Append_Line(0, 0, 1, 1);  // a change takes it out of force
    EXPECT_FALSE(path.OverrideInForce());
}

TEST(WordArtPathTransform, ApplyBakesScaleAndTurn) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 100, 50);
    path.SetScaleX(2);
    path.SetAngle(90);
    path.Move(500, 500);
    ASSERT_TRUE(path.ApplyTransformations());
    EXPECT_FLOAT_EQ(path.Angle(), 0);
    EXPECT_FLOAT_EQ(path.ScaleX(), 1);
    EXPECT_FLOAT_EQ(path.DisplayLeft(), 500);
    // A 200 x 50 box turned about its centre (100, 25) at the origin.
    BoxF box;
    // The turn maps x' = 125 - y and y' = x - 75, so x runs from 75 to 125 and y from -75 to 125.
    // The move to (500, 500) is not baked into the points.
    path.GetBoundingBox(true, box);
    EXPECT_NEAR(box.Left, 75, 1e-3);
    EXPECT_NEAR(box.Top, -75, 1e-3);
    EXPECT_NEAR(box.Width, 50, 1e-3);
    EXPECT_NEAR(box.Height, 200, 1e-3);
}

TEST(WordArtPathSections, MarkersDivideThePath) {
    clsWApath path;
    path.Append_Rectangle(0, 0, 10, 10, true);
    path.Append_Line(20, 0, 30, 0, true);
    path.Append_Line(30, 0, 30, 10);
    EXPECT_EQ(path.MarkerCount(), 3);
    // The closed rectangle's copy ends in an explicit line back to its start.
    const auto first = path.ClonePath(1);
    ASSERT_TRUE(first);
    // 0x20 is the section marker on the rectangle's fourth point; the added line stands in for the
    // close flag 0x80.
    EXPECT_EQ(first->types, (std::vector<uint8_t>{0x00, 0x01, 0x01, 0x21, 0x01}));
    ExpectPoint(first->points.back(), 0, 0);
    EXPECT_TRUE(first->winding);
    // A section that begins inside a figure starts at its first segment's start.
    const auto third = path.ClonePath(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->types, (std::vector<uint8_t>{0x00, 0x01}));
    ExpectPoint(third->points[0], 30, 0);
    // Sections count from 1; 0 asks for the whole path.
    EXPECT_FALSE(path.ClonePath(4));
    EXPECT_FALSE(path.ClonePath(-1));
    BoxF box;
    ASSERT_TRUE(path.GetBoundingBox(false, box, 2));
    EXPECT_EQ(box, (BoxF{20, 0, 10, 0}));
    path.ClearMarkers();
    EXPECT_EQ(path.MarkerCount(), 1);
    EXPECT_EQ(path.ClonePath(1)->Count(), path.GetPathData());
}

TEST(WordArtPathSections, TransformedCopy) {
    clsWApath path;
    path.Append_Line(0, 0, 10, 0);
    path.Move(100, 200);
    const auto moved = path.ClonePath(0, true);
    ASSERT_TRUE(moved);
    ExpectPoint(moved->points[1], 110, 200);
}

TEST(WordArtPathAppends, EveryKindAddsItsFigure) {
    const PathPoint three[3] = {{0, 0}, {10, 0}, {10, 10}};
    const PathPoint four[4] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    clsWApath path;
    EXPECT_TRUE(path.Append_Ellipse(0, 0, 10, 5));
    EXPECT_TRUE(path.Append_Pie(0, 0, 10, 10, 0, 90));
    EXPECT_TRUE(path.Append_PolygonPTR(three));
    EXPECT_TRUE(path.Append_LinesPTR(three));
    EXPECT_TRUE(path.Append_CurvePTR(three, 0.5f));
    // The flag sets a marker after this figure, so the arc that follows falls into the second
    // section counted below.
    EXPECT_TRUE(path.Append_BeziersPTR(four, true));
    EXPECT_TRUE(path.Append_Arc(0, 0, 10, 10, 0, 45));
    EXPECT_FALSE(path.Append_BeziersPTR({}));
    PathModel one;
    one.AddLines(std::span(three, 1));
    EXPECT_FALSE(path.Append_Path(one, false));
    EXPECT_FALSE(path.Append_String(0, 0, u"", u"Tahoma", 10));
    EXPECT_TRUE(path.Model()->IsWellFormed());
    EXPECT_EQ(path.MarkerCount(), 2);
}
}  // namespace
