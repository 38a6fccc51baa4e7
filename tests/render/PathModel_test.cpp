// The path model's building rules: how figures join, the Bezier forms of
// arcs and curves (hand-computed), refusals, and the two boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WordArtTestUtil.h"
#include "render/wordart/PathBounds.h"
#include "render/wordart/PathModel.h"

namespace {
// Builds small paths on a PathModel and compares its type bytes and points with values worked out
// by hand. In a type byte the low bits give the kind (0x00 start, 0x01 line, 0x03 Bezier), 0x20 is
// a marker and 0x80 closes the figure. The order of calls matters within a test: whether the last
// figure is still open when the next shape arrives decides if that shape joins it or starts
// afresh. Two later tests fill in or spoil a model to probe the well-formedness check, and the
// last compares the two bounding boxes.
TEST(PathModelJoining, RunsContinueAnOpenFigureWithoutRepeatingItsLastPoint) {
    PathModel m;
    m.AddLine(0, 0, 10, 0);
    m.AddLine(10, 0, 10, 10);   // starts where the figure ends
    m.AddLine(20, 20, 30, 30);  // joins by a line
    // Six end points go in and five come out: the second (10, 0) is dropped, while (20, 20)
    // differs from (10, 10) and stays as a line point, so 0x00 appears once.
    EXPECT_EQ(m.types, (std::vector<uint8_t>{0x00, 0x01, 0x01, 0x01, 0x01}));
    ASSERT_EQ(m.Count(), 5);
    ExpectPoint(m.points[3], 20, 20);
}

TEST(PathModelJoining, ClosedShapesStandAloneAndEndTheFigure) {
    PathModel m;
    m.AddLine(20, 20, 30, 30);
    m.AddRectangle(0, 0, 10, 10);
    m.AddLine(40, 40, 50, 50);
    // The rectangle takes four points, with the close flag on its last corner (0x81) and no
    // repeated first corner. The line before it stays open, and the line after it needs a new
    // 0x00.
    EXPECT_EQ(m.types, (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x01, 0x01, 0x81, 0x00, 0x01}));
}

TEST(PathModelJoining, MarkersDoNotStartFiguresButClosingDoes) {
    PathModel m;
    m.AddLine(0, 0, 10, 0);
    m.SetMarker();
    m.AddLine(20, 0, 30, 0);
    // The marker is a flag on the point that was last when it was set: 0x01 becomes 0x21 at index
    // 1, and the next line still joins.
    EXPECT_EQ(m.types, (std::vector<uint8_t>{0x00, 0x21, 0x01, 0x01}));
    m.CloseFigure();
    m.AddLine(40, 0, 50, 0);
    EXPECT_EQ(m.types.back(), 0x01);
    // Four points stood before the close, so index 4 is the first point of the line added after
    // it.
    EXPECT_EQ(m.types[4], 0x00);
}

TEST(PathModelJoining, ConnectedPathContinuesOnlyAnOpenFigure) {
    PathModel other;
    other.AddLine(100, 0, 110, 0);
    other.AddRectangle(0, 0, 5, 5);
    PathModel open;
    open.AddLine(0, 0, 10, 0);
    open.AddPath(other, true);
    // Connecting turns only the other path's first 0x00 into 0x01; the rectangle inside it keeps
    // its own start at index 4.
    EXPECT_EQ(open.types, (std::vector<uint8_t>{0x00, 0x01, 0x01, 0x01, 0x00, 0x01, 0x01, 0x81}));
    PathModel closed;
    closed.AddRectangle(0, 0, 5, 5);
    closed.AddPath(other, true);
    // The rectangle's four points are closed, so the first appended point, index 4, stays a start
    // although connecting was asked for.
    EXPECT_EQ(closed.types[4], 0x00);
    PathModel apart;
    apart.AddLine(0, 0, 10, 0);
    apart.AddPath(other, false);
    EXPECT_EQ(apart.types[2], 0x00);
}

TEST(PathModelJoining, CloseAllClosesEveryFigure) {
    PathModel m;
    m.AddLine(0, 0, 10, 0);
    PathModel other;
    other.AddLine(40, 0, 50, 0);
    // Passing false keeps two open figures in the model, so closing has to mark index 1 in the
    // middle as well as the last point.
    m.AddPath(other, false);
    m.CloseAllFigures();
    EXPECT_EQ(m.types, (std::vector<uint8_t>{0x00, 0x81, 0x00, 0x81}));
}

// A quarter of a circle of radius 50 about (50, 50): control distance
// 4/3 tan(22.5 degrees) x 50 = 27.614.
TEST(PathModelArcs, QuarterCircleIsOneBezier) {
    PathModel m;
    m.AddArc(0, 0, 100, 100, 0, 90);
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(m.types, (std::vector<uint8_t>{0x00, 0x03, 0x03, 0x03}));
    // With y pointing down, 0 degrees is the rightmost point and 90 degrees the lowest, so the arc
    // runs clockwise on screen.
    ExpectPoint(m.points[0], 100, 50);
    ExpectPoint(m.points[1], 100, 77.6142f);
    ExpectPoint(m.points[2], 77.6142f, 100);
    ExpectPoint(m.points[3], 50, 100);
}

// Angles are screen angles: 30 degrees on a 100 x 50 ellipse lies at the
// parameter atan2(50 sin 30, 25 cos 30) = 49.107 degrees.
TEST(PathModelArcs, EllipseArcsStartOnTheRayOfTheirAngle) {
    PathModel m;
    m.AddArc(0, 0, 100, 50, 30, 120);
    ASSERT_EQ(m.Count(), 4);  // 81.8 parameter degrees: one Bezier
    // x = 50 + 50 cos 49.107 and y = 25 + 25 sin 49.107. The arc ends at 150 degrees, the mirror
    // image, so its last x is 100 - 82.7327 at the same y.
    ExpectPoint(m.points[0], 82.7327f, 43.8982f);
    ExpectPoint(m.points[3], 17.2673f, 43.8982f);
}

TEST(PathModelArcs, SweepsSplitIntoQuarterTurnsAndClampToOneTurn) {
    struct Case {
        float start, sweep;
        int32_t points;
        PathPoint last;
    } cases[] = {
        {0, 135, 7, {14.6447f, 85.3553f}},
        {0, -90, 4, {50, 0}},
        {0, 360, 13, {100, 50}},
        {10, 400, 13, {99.2404f, 58.6824f}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        PathModel m;
        // An arc holds one start plus three points per Bezier: 135 degrees needs two (7 points), a
        // full turn four (13). A sweep of 400 is cut to 360, so it ends where it began, at 10
        // degrees. A zero sweep succeeds but adds nothing.
        EXPECT_TRUE(m.AddArc(0, 0, 100, 100, c.start, c.sweep));
        ASSERT_EQ(m.Count(), c.points) << c.start << " " << c.sweep;
        // back() on an empty vector is undefined, so the zero sweep is checked by its count alone.
        if (c.points) ExpectPoint(m.points.back(), c.last.x, c.last.y);
    }
}

TEST(PathModelArcs, EllipseAndPieAreClosedFigures) {
    PathModel e;
    e.AddEllipse(0, 0, 100, 50);
    ASSERT_EQ(e.Count(), 13);
    ExpectPoint(e.points[0], 100, 25);
    EXPECT_EQ(e.types.back(), 0x83);
    PathModel p;
    p.AddLine(0, 0, 5, 5);
    p.AddPie(0, 0, 100, 50, 30, 120);
    // The pie adds its centre, a line to the arc's start and one Bezier of three points: 1 + 1 + 3
    // = 5.
    ASSERT_EQ(p.Count(), 2 + 5);
    EXPECT_EQ(p.types[2], 0x00);
    ExpectPoint(p.points[2], 50, 25);
    EXPECT_EQ(p.types[3], 0x01);
    EXPECT_EQ(p.types.back(), 0x83);
}

// Control points along the chord of the neighbours at 0.3 x tension.
TEST(PathModelCurves, CardinalSplineControlPoints) {
    const PathPoint pts[3] = {{0, 0}, {100, 0}, {100, 100}};
    PathModel m;
    ASSERT_TRUE(m.AddCurve(pts, 1));
    ASSERT_EQ(m.Count(), 7);
    ExpectPoint(m.points[1], 30, 0);
    // The neighbours of (100, 0) are (0, 0) and (100, 100); 0.3 of that chord is (30, 30), taken
    // off here and added for points[4]. An end point uses the chord to its single neighbour.
    ExpectPoint(m.points[2], 70, -30);
    ExpectPoint(m.points[4], 130, 30);
    ExpectPoint(m.points[5], 100, 70);
    PathModel flat;
    flat.AddCurve(pts, 0);
    // Zero tension puts each control point onto its own curve point.
    ExpectPoint(flat.points[1], 0, 0);
    ExpectPoint(flat.points[2], 100, 0);
}

TEST(PathModelRefusals, WhatGdiPlusRefusesAddsNothing) {
    const PathPoint pts[5] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    PathModel m;
    EXPECT_FALSE(m.AddPolygon(std::span(pts, 2)));
    // Beziers need 1 + 3n points with n at least 1, so 5 leaves one over and 1 draws no curve.
    EXPECT_FALSE(m.AddBeziers(std::span(pts, 5)));
    EXPECT_FALSE(m.AddBeziers(std::span(pts, 1)));
    EXPECT_FALSE(m.AddCurve(std::span(pts, 1), 0.5f));
    EXPECT_FALSE(m.AddLines({}));
    // Shapes without a positive width and height count as success, unlike the refusals above, yet
    // add no points either.
    EXPECT_TRUE(m.AddRectangle(0, 0, 0, 5));
    EXPECT_TRUE(m.AddRectangle(0, 0, 5, -5));
    EXPECT_TRUE(m.AddArc(0, 0, 0, 10, 0, 90));
    EXPECT_TRUE(m.Empty());
}

TEST(PathModelShape, WellFormedPaths) {
    struct Case {
        std::vector<uint8_t> types;
        bool ok;
    } cases[] = {
        {{0x00, 0x01}, true},
        {{0x00, 0x03, 0x03, 0x03, 0x81}, true},
        {{0x00, 0x21, 0x00, 0xA1}, true},
        {{0x01, 0x01}, false},              // no start first
        {{0x00, 0x02}, false},              // kind 2 does not exist
        {{0x00, 0x03, 0x03}, false},        // a Bezier short of its end point
        {{0x00, 0x03, 0x01, 0x03}, false},  // Bezier points not in a row
        {{}, false},
    };
    for (const Case& c : cases) {
        PathModel m;
        m.types = c.types;
        // Every point gets the same default value, so only the type bytes differ between the
        // cases.
        m.points.resize(c.types.size());
        EXPECT_EQ(m.IsWellFormed(), c.ok) << ::testing::PrintToString(c.types);
    }
    PathModel nan;
    nan.AddLine(0, 0, NAN, 1);
    // The types are those of a valid line; the NaN coordinate alone makes the path malformed.
    EXPECT_FALSE(nan.IsWellFormed());
}

// y(t) = 300 t (1 - t) peaks at 75 for t = 0.5; the control points reach 100.
TEST(PathBoxes, TightBoxFollowsTheCurveLooseBoxTheControlPoints) {
    PathModel m;
    const PathPoint bz[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    m.AddBeziers(bz);
    EXPECT_EQ(LooseBounds(m), (BoxF{0, 0, 100, 100}));
    const BoxF tight = CurveBounds(m);
    // x runs steadily from 0 to 100, so the width equals that of the loose box and only the height
    // shrinks.
    EXPECT_FLOAT_EQ(tight.Width, 100);
    EXPECT_NEAR(tight.Height, 75, 1e-4);
    EXPECT_EQ(LooseBounds(PathModel{}), BoxF{});
}
}  // namespace
