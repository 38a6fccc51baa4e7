// The path model against GDI+ itself: the same figures added both ways give
// the same points and types (within 0.01; GDI+ on Wine sometimes ends an arc
// with a Bezier of no length, which is left out before comparing).
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "base/GdiPlusSession_win.h"
#include "render/wordart/clsWApath.h"
#include "render/wordart/clsWApath_win.h"

using namespace Gdiplus;

namespace {
// Adds the same figure to a PathModel and to a GDI+ path and requires equal types and nearly equal
// points. A Figure carries both recipes; the fixture runs them on fresh paths and hands the
// results to ExpectSamePath, which reads the GDI+ path back into a model, drops Beziers of no
// length from both sides and compares. The last test takes the other route: it has a clsWApath
// lend a GDI+ path and appends that path to another clsWApath.
PathModel WithoutEmptyBeziers(PathModel m) {
    // Starting at 1 gives each segment a point before it to be measured from, and i + 2 keeps the
    // three-point look-ahead and erase in range. After an erase the index stays put, because the
    // next segment has moved into its place.
    for (size_t i = 1; i + 2 < m.types.size();) {
        const bool bezier = PointKind(m.types[i]) == kPathBezier;
        bool empty = bezier;
        // All three points must lie within 0.01 of the previous one on both axes. A loop that
        // returns to its start but has distant control points is therefore kept.
        for (size_t k = 0; bezier && k < 3; ++k)
            empty = empty && std::fabs(m.points[i + k].x - m.points[i - 1].x) < 0.01f &&
                    std::fabs(m.points[i + k].y - m.points[i - 1].y) < 0.01f;
        if (empty) {
            // The removed end point may carry the close or marker flag, so its flags are read
            // before the erase and moved to the point before it. Dropping an end of 0x83 after a
            // 0x03 turns that 0x03 into 0x83; otherwise a closed figure would look open.
            const uint8_t flags = m.types[i + 2] & static_cast<uint8_t>(~kPathKindMask);
            m.points.erase(m.points.begin() + static_cast<ptrdiff_t>(i), m.points.begin() + static_cast<ptrdiff_t>(i) + 3);
            m.types.erase(m.types.begin() + static_cast<ptrdiff_t>(i), m.types.begin() + static_cast<ptrdiff_t>(i) + 3);
            m.types[i - 1] |= flags;
        } else {
            i += bezier ? 3 : 1;
        }
    }
    return m;
}

void ExpectSamePath(const PathModel& ours, GpPath* theirs, const char* what) {
    const auto gdip = ModelFromGdipPath(theirs);
    ASSERT_TRUE(gdip) << what;
    const PathModel a = WithoutEmptyBeziers(ours), b = WithoutEmptyBeziers(*gdip);
    // Fatal, because the loop below indexes both models by the count of the first.
    ASSERT_EQ(a.Count(), b.Count()) << what;
    EXPECT_EQ(a.types, b.types) << what;
    for (int32_t i = 0; i < a.Count(); ++i) {
        EXPECT_NEAR(a.points[static_cast<size_t>(i)].x, b.points[static_cast<size_t>(i)].x, 0.01) << what << " " << i;
        EXPECT_NEAR(a.points[static_cast<size_t>(i)].y, b.points[static_cast<size_t>(i)].y, 0.01) << what << " " << i;
    }
}

// One figure built both ways. The two callbacks must make matching calls in the same order; `what`
// only labels failures.
struct Figure {
    const char* what;
    std::function<void(PathModel&)> ours;
    std::function<void(GpPath*)> theirs;
};

class AgainstGdiPlus : public ::testing::Test {
protected:
    // As a fixture member it is built before the test body runs and destroyed after it, so GDI+
    // outlives the paths local to Check and to the tests.
    GdiPlusSession gdiplus;
    void Check(const Figure& f) {
        PathModel m;
        f.ours(m);
        GdipPath p;
        // A fatal failure leaves Check here, so the recipe never runs on a path that was not
        // created.
        ASSERT_EQ(DllExports::GdipCreatePath(FillModeAlternate, p.put()), Ok);
        f.theirs(p.get());
        ExpectSamePath(m, p.get(), f.what);
    }
};

TEST_F(AgainstGdiPlus, ArcsOnCirclesAndEllipses) {
    const struct {
        // The rows cover sweeps beyond one turn both ways (400 and -400), backward sweeps, a
        // negative start angle, exact half and full turns, and boxes away from the origin.
        float x, y, w, h, start, sweep;
    } arcs[] = {
        {0, 0, 100, 50, 30, 120}, {0, 0, 100, 100, 180, 360}, {0, 0, 100, 50, 180, -180}, {0, 0, 100, 50, 10, 400},
        {0, 0, 100, 40, 30, 330}, {0, 0, 100, 40, 10, -100},  {0, 0, 100, 40, 45, -90},   {0, -60, 200, 100, 180, 180},
        {30, 30, 140, 140, 180, 360}, {0, 0, 100, 100, 0, 135}, {5, 7, 80, 30, -30, 45},  {0, 0, 100, 40, 0, -400},
    };
    for (const auto& a : arcs) {
        // The lambdas hold `a` by reference, which is fine because Check runs both before it
        // returns.
        Check({"arc", [&](PathModel& m) { m.AddArc(a.x, a.y, a.w, a.h, a.start, a.sweep); },
               [&](GpPath* p) { DllExports::GdipAddPathArc(p, a.x, a.y, a.w, a.h, a.start, a.sweep); }});
    }
}

TEST_F(AgainstGdiPlus, ClosedShapesAndJoins) {
    const PathPoint poly[4] = {{0, 0}, {10, 20}, {30, -10}, {50, 0}};
    // The same four points in GDI+'s own type; change both tables together.
    const PointF polyF[4] = {{0, 0}, {10, 20}, {30, -10}, {50, 0}};
    const Figure figures[] = {
        {"ellipse", [](PathModel& m) { m.AddEllipse(10, 20, 100, 50); },
         [](GpPath* p) { DllExports::GdipAddPathEllipse(p, 10, 20, 100, 50); }},
        {"pie", [](PathModel& m) { m.AddPie(0, 0, 100, 50, 30, 120); },
         [](GpPath* p) { DllExports::GdipAddPathPie(p, 0, 0, 100, 50, 30, 120); }},
        {"pie backwards", [](PathModel& m) { m.AddPie(0, 0, 100, 40, 30, -120); },
         [](GpPath* p) { DllExports::GdipAddPathPie(p, 0, 0, 100, 40, 30, -120); }},
        // (After a rectangle GDI+ on Wine joins the next line to the closed
        // figure; a closed figure ends here whatever closed it.)
        {"line, ellipse, line", [](PathModel& m) { m.AddLine(20, 20, 30, 30); m.AddEllipse(0, 0, 10, 10); m.AddLine(40, 40, 50, 50); },
         [](GpPath* p) {
             DllExports::GdipAddPathLine(p, 20, 20, 30, 30);
             DllExports::GdipAddPathEllipse(p, 0, 0, 10, 10);
             DllExports::GdipAddPathLine(p, 40, 40, 50, 50);
         }},
        {"line then arc from its end", [](PathModel& m) { m.AddLine(0, 0, 100, 50); m.AddArc(0, 0, 100, 100, 0, 90); },
         [](GpPath* p) {
             DllExports::GdipAddPathLine(p, 0, 0, 100, 50);
             // The arc begins at (100, 50), exactly where the line ends, so a shared point gives 2
             // + 3 = 5 points and a repeated one 6.
             DllExports::GdipAddPathArc(p, 0, 0, 100, 100, 0, 90);
         }},
        {"polygon and polyline", [&](PathModel& m) { m.AddLines(poly); m.AddPolygon(poly); m.AddLines(poly); },
         [&](GpPath* p) {
             DllExports::GdipAddPathLine2(p, polyF, 4);
             // The closed polygon sits between two open polylines, so the second polyline has to
             // begin a new figure.
             DllExports::GdipAddPathPolygon(p, polyF, 4);
             DllExports::GdipAddPathLine2(p, polyF, 4);
         }},
        {"Beziers joined", [](PathModel& m) {
             const PathPoint a[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, b[4] = {{7, 7}, {1, 2}, {3, 4}, {5, 6}};
             m.AddBeziers(a);
             m.AddBeziers(b);
         },
         [](GpPath* p) {
             DllExports::GdipAddPathBezier(p, 0, 0, 0, 100, 100, 100, 100, 0);
             // This Bezier starts at (7, 7), not at the previous end (100, 0), so a line must
             // bridge the gap before its three curve points.
             DllExports::GdipAddPathBezier(p, 7, 7, 1, 2, 3, 4, 5, 6);
         }},
        {"marker and close", [](PathModel& m) { m.AddLine(0, 0, 10, 0); m.SetMarker(); m.AddLine(20, 0, 30, 0); m.CloseFigure(); m.AddLine(1, 1, 2, 2); },
         [](GpPath* p) {
             DllExports::GdipAddPathLine(p, 0, 0, 10, 0);
             DllExports::GdipSetPathMarker(p);
             DllExports::GdipAddPathLine(p, 20, 0, 30, 0);
             // After the close, the next line must start a figure, although the marker earlier did
             // not end one.
             DllExports::GdipClosePathFigure(p);
             DllExports::GdipAddPathLine(p, 1, 1, 2, 2);
         }},
    };
    for (const Figure& f : figures) Check(f);
}

// Wine rounds the end control points of a cardinal curve to whole numbers;
// these curves have whole end controls, so both agree everywhere.
TEST_F(AgainstGdiPlus, CardinalCurves) {
    const PathPoint pts[3] = {{0, 0}, {100, 0}, {100, 100}};
    const PointF ptsF[3] = {{0, 0}, {100, 0}, {100, 100}};
    // The end controls lie 0.3 x tension x 100 from their end points: 0, 15, 30, 60 and -30, all
    // whole.
    for (float tension : {0.0f, 0.5f, 1.0f, 2.0f, -1.0f}) {
        // The line ends on the curve's first point, so joining is checked along with the control
        // points.
        Check({"curve", [&](PathModel& m) { m.AddLine(-10, 0, 0, 0); m.AddCurve(pts, tension); },
               [&](GpPath* p) {
                   DllExports::GdipAddPathLine(p, -10, 0, 0, 0);
                   DllExports::GdipAddPathCurve2(p, ptsF, 3, tension);
               }});
    }
}

TEST_F(AgainstGdiPlus, LentPathAndCopiesOfGdiPlusPaths) {
    clsWApath path;
    // A path with nothing appended lends no GDI+ path.
    EXPECT_EQ(path.handle(), nullptr);
    path.Append_Wave(0, 0, 100, 0, 10, 2, true);
    path.Append_Ellipse(0, 0, 20, 10);
    GpPath* lent = path.handle();
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(path.handle(), lent) << "kept until the path changes";
    ExpectSamePath(*path.Model(), lent, "lent");
    clsWApath copy;
    ASSERT_TRUE(copy.Append_Path(lent, false));
    // Type bytes include the close and marker flags, so this shows that both survive the trip
    // through GDI+.
    EXPECT_EQ(copy.Model()->types, path.Model()->types);
    EXPECT_EQ(copy.MarkerCount(), 2);
    // A GDI+ path of fewer than two points is refused.
    GdipPath one;
    const PointF single[1] = {{1, 1}};
    DllExports::GdipCreatePath(FillModeAlternate, one.put());
    DllExports::GdipAddPathLine2(one.get(), single, 1);
    EXPECT_FALSE(copy.Append_Path(one.get(), false));
}
}  // namespace
