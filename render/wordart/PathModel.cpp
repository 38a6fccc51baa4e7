#include "render/wordart/PathModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

// The angle of the ellipse's parameter at which its point lies on the ray of
// `degrees` from the centre: GDI+ takes arc angles as angles on screen, not
// as parameter angles. Kept within a quarter turn of the screen angle so
// whole turns survive.
double ParameterAngle(double degrees, double rx, double ry) {
    const double r = degrees * kDegree;
    const double base = std::atan2(std::fabs(rx) * std::sin(r), std::fabs(ry) * std::cos(r)) / kDegree;
    return base + 360.0 * NearestEven((degrees - base) / 360.0);
}
}  // namespace

bool PathModel::LastFigureOpen() const { return !types.empty() && !(types.back() & kPathClose); }

void PathModel::BeginRun(PathPoint p, bool newFigure) {
    if (!newFigure && LastFigureOpen()) {
        if (points.back() == p) return;
        points.push_back(p);
        types.push_back(kPathLine);
        return;
    }
    points.push_back(p);
    types.push_back(kPathStart);
}

bool PathModel::AddLine(float x1, float y1, float x2, float y2) {
    BeginRun({x1, y1});
    points.push_back({x2, y2});
    types.push_back(kPathLine);
    return true;
}

bool PathModel::AddLines(std::span<const PathPoint> pts) {
    if (pts.empty()) return false;
    BeginRun(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) {
        points.push_back(pts[i]);
        types.push_back(kPathLine);
    }
    return true;
}

bool PathModel::AddBeziers(std::span<const PathPoint> pts) {
    if (pts.size() < 4 || (pts.size() - 1) % 3 != 0) return false;
    BeginRun(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) {
        points.push_back(pts[i]);
        types.push_back(kPathBezier);
    }
    return true;
}

// Quarter turns of the parameter angle at most per Bezier, each with the
// usual control distance 4/3 tan(quarter of its sweep).
void PathModel::AppendArcBeziers(float x, float y, float width, float height, float startAngle, float sweepAngle,
                                 bool newFigure) {
    const double rx = width / 2.0, ry = height / 2.0;
    const double cx = x + rx, cy = y + ry;
    const double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    const double from = ParameterAngle(startAngle, rx, ry);
    // A turn at most, however large the angles are.
    const double to = from + std::clamp(ParameterAngle(startAngle + sweep, rx, ry) - from, -360.0, 360.0);
    auto at = [&](double t) { return PathPoint{static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))}; };
    double t0 = from;
    BeginRun(at(t0 * kDegree), newFigure);
    while (std::fabs(to - t0) > 1e-6) {
        const double t1 = t0 + std::clamp(to - t0, -90.0, 90.0);
        const double a0 = t0 * kDegree, a1 = t1 * kDegree;
        const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4.0);
        const PathPoint p0 = at(a0), p3 = at(a1);
        const PathPoint c1{static_cast<float>(p0.x - k * rx * std::sin(a0)), static_cast<float>(p0.y + k * ry * std::cos(a0))};
        const PathPoint c2{static_cast<float>(p3.x + k * rx * std::sin(a1)), static_cast<float>(p3.y - k * ry * std::cos(a1))};
        for (const PathPoint& p : {c1, c2, p3}) {
            points.push_back(p);
            types.push_back(kPathBezier);
        }
        t0 = t1;
    }
}

bool PathModel::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    if (width == 0 || height == 0 || sweepAngle == 0) return true;  // GDI+ adds nothing and reports success
    AppendArcBeziers(x, y, width, height, startAngle, sweepAngle, false);
    return true;
}

bool PathModel::AddCurve(std::span<const PathPoint> pts, float tension) {
    if (pts.size() < 2) return false;
    // Each control point lies along the chord of its neighbours, at 0.3 of
    // the tension (the end points count as their own outer neighbours).
    const float k = 0.3f * tension;
    const size_t n = pts.size();
    auto p = [&](ptrdiff_t i) { return pts[static_cast<size_t>(std::clamp<ptrdiff_t>(i, 0, static_cast<ptrdiff_t>(n) - 1))]; };
    BeginRun(pts[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        const auto s = static_cast<ptrdiff_t>(i);
        const PathPoint a = p(s), b = p(s + 1), before = p(s - 1), after = p(s + 2);
        const PathPoint c1{a.x + k * (b.x - before.x), a.y + k * (b.y - before.y)};
        const PathPoint c2{b.x - k * (after.x - a.x), b.y - k * (after.y - a.y)};
        for (const PathPoint& q : {c1, c2, b}) {
            points.push_back(q);
            types.push_back(kPathBezier);
        }
    }
    return true;
}

bool PathModel::AddEllipse(float x, float y, float width, float height) {
    AppendArcBeziers(x, y, width, height, 0, 360, true);
    types.back() |= kPathClose;
    return true;
}

bool PathModel::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    if (width == 0 || height == 0 || sweepAngle == 0) return true;
    BeginRun({x + width / 2, y + height / 2}, true);
    AppendArcBeziers(x, y, width, height, startAngle, sweepAngle, false);
    types.back() |= kPathClose;
    return true;
}

bool PathModel::AddPolygon(std::span<const PathPoint> pts) {
    if (pts.size() < 3) return false;
    BeginRun(pts[0], true);
    for (size_t i = 1; i < pts.size(); ++i) {
        points.push_back(pts[i]);
        types.push_back(kPathLine);
    }
    types.back() |= kPathClose;
    return true;
}

bool PathModel::AddRectangle(float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return true;  // GDI+ adds nothing and reports success
    const PathPoint corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    AddPolygon(corners);
    return true;
}

void PathModel::AddPath(const PathModel& other, bool connect) {
    if (other.Empty()) return;
    const bool join = connect && LastFigureOpen();
    const size_t first = points.size();
    points.insert(points.end(), other.points.begin(), other.points.end());
    types.insert(types.end(), other.types.begin(), other.types.end());
    if (join) types[first] = static_cast<uint8_t>((types[first] & ~kPathKindMask) | kPathLine);
}

void PathModel::SetMarker() {
    if (!types.empty()) types.back() |= kPathMarker;
}

void PathModel::ClearMarkers() {
    for (uint8_t& t : types) t &= static_cast<uint8_t>(~kPathMarker);
}

void PathModel::CloseFigure() {
    if (!types.empty()) types.back() |= kPathClose;
}

void PathModel::CloseAllFigures() {
    for (size_t i = 0; i < types.size(); ++i) {
        const bool lastOfFigure = i + 1 == types.size() || PointKind(types[i + 1]) == kPathStart;
        if (lastOfFigure) types[i] |= kPathClose;
    }
}

bool PathModel::IsWellFormed() const {
    if (points.empty() || points.size() != types.size() || PointKind(types[0]) != kPathStart) return false;
    for (const PathPoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (size_t i = 1; i < types.size();) {
        const uint8_t kind = PointKind(types[i]);
        if (kind == kPathBezier) {
            if (i + 2 >= types.size() || PointKind(types[i + 1]) != kPathBezier ||
                PointKind(types[i + 2]) != kPathBezier)
                return false;
            i += 3;
        } else if (kind == kPathStart || kind == kPathLine) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}
