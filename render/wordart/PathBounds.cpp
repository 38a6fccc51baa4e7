/*
 * Measures a path's bounding box in two ways, both collecting points in an Extent. LooseBounds
 * takes in each stored point, Bezier control points included, so its box can be larger than the
 * drawn shape. CurveBounds replaces the control points with the places where a curve turns back in
 * x or y.
 */
#include "render/wordart/PathBounds.h"

#include <algorithm>
#include <cmath>

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
PathPoint BezierPoint(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, float t) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

namespace {
struct Extent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Without this flag the zero defaults would pull the origin into each box.
    bool any = false;
    void Add(double x, double y) {
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    BoxF Box() const {
        if (!any) return {};
        return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                static_cast<float>(maxY - minY)};
    }
};

// Parameters in (0, 1) where one coordinate of the cubic turns: the roots of
// its derivative, a quadratic in t.
int TurningPoints(double p0, double p1, double p2, double p3, double out[2]) {
    // These are the derivative's coefficients divided by 3, which leaves the roots unchanged. For
    // 0, 4, 4, 0 they are a = 0, b = -8, c = 4, so the turn is at t = 0.5, where the curve reaches
    // 3 and not 4.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    int n = 0;
    auto keep = [&](double t) {
        // The ends are left out because CurveBounds adds them itself.
        if (t > 0 && t < 1) out[n++] = t;
    };
    // Dividing by a vanishing a would fail, so the linear equation is solved instead; if b
    // vanishes too, there is no single turning point.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) keep(-c / b);
        return n;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    const double r = std::sqrt(disc);
    keep((-b + r) / (2 * a));
    keep((-b - r) / (2 * a));
    return n;
}

void AddBezierExtremes(Extent& e, PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3) {
    // Each axis gives at most two parameters.
    double ts[4];
    int n = TurningPoints(p0.x, p1.x, p2.x, p3.x, ts);
    n += TurningPoints(p0.y, p1.y, p2.y, p3.y, ts + n);
    for (int i = 0; i < n; ++i) {
        const double t = ts[i], u = 1 - t;
        const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        e.Add(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
    }
}
}  // namespace

BoxF LooseBounds(const PathModel& path) {
    Extent e;
    for (const PathPoint& p : path.points) e.Add(p.x, p.y);
    return e.Box();
}

BoxF CurveBounds(const PathModel& path) {
    Extent e;
    const auto& pts = path.points;
    const size_t n = std::min(pts.size(), path.types.size());
    for (size_t i = 0; i < n; ++i) {
        // A cubic needs the point before it and two after it. Bezier points without these are
        // added as plain points.
        if (PointKind(path.types[i]) == kPathBezier && i > 0 && i + 2 < n) {
            AddBezierExtremes(e, pts[i - 1], pts[i], pts[i + 1], pts[i + 2]);
            e.Add(pts[i + 2].x, pts[i + 2].y);
            // Together with the loop's own increment this skips the three points of the segment.
            i += 2;
        } else {
            e.Add(pts[i].x, pts[i].y);
        }
    }
    return e.Box();
}
