// Length of a path or a marked section and the point at a distance along it.
// Straight segments are exact; Beziers are flattened into 1 / precision steps.
#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "render/wordart/clsWApath.h"

namespace {
// Measures a path in one walk over its points and then finds positions by distance. MeasureLength
// fills each marked section's segment list with running lengths, and NavigatePath calls it first
// because it picks the section and NavigateInSection picks the segment from those lists. Lengths
// restart at every section, while the total covers the whole path. The lists stay until the path
// or the precision changes; the finer table for one segment outlives a call only while point
// caching is on.
float Distance(PathPoint a, PathPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

void clsWApath::SetCurveMeasurementPrecision(float Precision) {
    // Written as a negated range test so that NaN is refused too.
    if (!(Precision >= 0.001f && Precision <= 0.5f) || Precision == precision_) return;
    precision_ = Precision;
    // Curve lengths depend on the step size, so all are measured again on demand. Each list keeps
    // its (0, 0) entry because segments.back() is read without an empty check.
    for (MarkedSection& s : sections_) s.segments = {{0, 0}};
    totalLength_ = 0;
    lengthsMeasured_ = false;
    DropNavigationTables();
}

double clsWApath::Length(int32_t MarkerIndex) { return MeasureLength(MarkerIndex); }

// Index 0 is the whole path and sections count from 1; an index outside the table gives 0. The
// first call measures all sections, later calls only look up.
double clsWApath::MeasureLength(int32_t k) {
    if (!path_) return 0;
    auto result = [&]() -> double {
        const auto count = static_cast<int32_t>(sections_.size());
        if (k < 0 || k > count) return 0;
        if (k == 0 || (k == 1 && count == 1)) return totalLength_;
        return sections_[static_cast<size_t>(k - 1)].segments.back().length;
    };
    if (lengthsMeasured_) return result();
    if (!BuildMarkerTable()) return 0;
    // The default 0.02 gives 50 steps. 0.3 gives 3 steps, ending at 0.3, 0.6 and, as the last is
    // forced, 1.
    const int32_t steps = RoundHalfEven(1.0 / precision_);
    const auto& pts = path_->points;
    const auto& t = path_->types;
    const int32_t n = path_->Count();
    for (MarkedSection& s : sections_) s.segments = {{0, 0}};
    totalLength_ = 0;
    size_t s = 0;
    float L = 0;
    int32_t figureStart = 0;
    for (int32_t j = 1; j < n; ++j) {
        auto& list = sections_[std::min(s, sections_.size() - 1)].segments;
        const uint8_t kind = PointKind(t[j]);
        if (kind == kPathLine) {
            L += Distance(pts[j - 1], pts[j]);
            list.push_back({L, j});
        } else if (kind == kPathBezier && j + 2 < n) {
            PathPoint prev = pts[j - 1];
            for (int32_t d = 1; d <= steps; ++d) {
                const float u = d == steps ? 1.0f : static_cast<float>(d) * precision_;
                const PathPoint q = BezierPoint(pts[j - 1], pts[j], pts[j + 1], pts[j + 2], u);
                L += Distance(prev, q);
                prev = q;
            }
            // Moves to the curve's end point, whose close and marker flags are the ones tested
            // below.
            j += 2;
            list.push_back({L, j});
        } else if (kind == kPathStart) {
            figureStart = j;
        }
        // The closing edge is an entry of its own that ends at the figure's start. A closed 10 by
        // 10 square from point 0 gives (10, 1), (20, 2), (30, 3), (40, 0).
        if (t[j] & kPathClose) {
            L += Distance(pts[j], pts[figureStart]);
            list.push_back({L, figureStart});
        }
        // A marker on the last point starts no further section, since nothing follows it.
        if ((t[j] & kPathMarker) && j != n - 1) {
            totalLength_ += L;
            L = 0;
            ++s;
        }
    }
    totalLength_ += L;
    lengthsMeasured_ = true;
    return result();
}

PathPoint clsWApath::SectionEndPoint(const MarkedSection& s) const { return path_->points[s.end]; }

// The point `distance` (0 < distance < section length) into a section.
PathPoint clsWApath::NavigateInSection(MarkedSection& s, double distance) {
    const auto& list = s.segments;
    const auto& pts = path_->points;
    const auto& t = path_->types;
    if (list.size() < 2) return pts[s.first];
    // Finds the first segment that reaches the distance. With ends at 10, 20, 30 and 40, distance
    // 25 stops at the third, which runs from 20 to 30.
    size_t seg = 1;
    while (seg + 1 < list.size() && list[seg].length < distance) ++seg;
    const int32_t e = list[seg].end, p = list[seg - 1].end;
    // Lines and closing edges as the cubic (start, start, end, end).
    PathPoint c[4];
    // The first segment is left out because entry 0 holds index 0 whatever the section, so its
    // flags say nothing about this section.
    if (seg > 1 && (t[p] & kPathClose)) {
        c[0] = c[1] = pts[p];
        c[2] = c[3] = pts[e];
    } else if (PointKind(t[e]) == kPathLine) {
        c[0] = c[1] = pts[e - 1];
        c[2] = c[3] = pts[e];
    } else if (PointKind(t[e]) == kPathBezier && e >= 3) {
        c[0] = pts[e - 3];
        c[1] = pts[e - 2];
        c[2] = pts[e - 1];
        c[3] = pts[e];
    } else {
        c[0] = c[1] = c[2] = c[3] = pts[e];  // the zero-length closing of a one-point figure
    }
    const int32_t steps = RoundHalfEven(1.0 / precision_);
    // Even straight lines need the table: in the (start, start, end, end) form, u = 0.25 lies only
    // 0.15625 of the way along.
    if (s.tableSegment != static_cast<int32_t>(seg)) {
        s.table.assign(static_cast<size_t>(steps) + 1, 0);
        PathPoint prev = c[0];
        for (int32_t d = 1; d <= steps; ++d) {
            const float u = d == steps ? 1.0f : static_cast<float>(d) * precision_;
            const PathPoint q = BezierPoint(c[0], c[1], c[2], c[3], u);
            s.table[static_cast<size_t>(d)] = s.table[static_cast<size_t>(d - 1)] + Distance(prev, q);
            prev = q;
        }
        s.tableSegment = static_cast<int32_t>(seg);
    }
    // Positions inside a segment advance in whole path units.
    const double d = std::floor(distance - list[seg - 1].length);
    for (int32_t j = 1; j <= steps; ++j) {
        const float hi = s.table[static_cast<size_t>(j)], lo = s.table[static_cast<size_t>(j - 1)];
        if (hi >= d) {
            // A zero-length step would divide by zero, so it counts as its start. With d = 5
            // between 4 and 6 in step 3, f is 0.5 and u is 2.5 x 0.02 = 0.05.
            const double f = hi - lo == 0 ? 0.0 : (d - lo) / (hi - lo);
            return BezierPoint(c[0], c[1], c[2], c[3], static_cast<float>((j - 1 + f) * precision_));
        }
    }
    return c[3];
}

bool clsWApath::NavigatePath(double Distance, float& X, float& Y, int32_t MarkerIndex, bool UseTransformations) {
    const double len = MeasureLength(MarkerIndex);
    // Also stops an index out of range, whose length is 0, before it reaches the section table. X
    // and Y stay unchanged.
    if (len == 0) return false;
    const auto count = static_cast<int32_t>(sections_.size());
    bool ok = true;
    PathPoint pt;
    // Distances off either end still deliver the nearest end point, but the result is False.
    if (Distance <= 0) {
        pt = path_->points[sections_[static_cast<size_t>(std::max(MarkerIndex, 1) - 1)].first];
        ok = Distance == 0;
    } else if (len <= Distance) {
        pt = SectionEndPoint(sections_[static_cast<size_t>((MarkerIndex == 0 ? count : MarkerIndex) - 1)]);
        ok = Distance == len;
    } else {
        size_t k = MarkerIndex == 0 ? 0 : static_cast<size_t>(MarkerIndex - 1);
        if (MarkerIndex == 0) {
            // With sections of 40 and 60, distance 55 becomes 15 in the second, while exactly 40
            // stays in the first.
            while (k + 1 < sections_.size() && Distance > sections_[k].segments.back().length) {
                Distance -= sections_[k].segments.back().length;
                ++k;
            }
        }
        pt = NavigateInSection(sections_[k], Distance);
    }
    // With an unusable transform the point is returned in path coordinates and the result does not
    // change.
    if (UseTransformations && BuildWorldTransform()) pt = matrix_.Map(pt);
    X = pt.x;
    Y = pt.y;
    if (!cachePoints_) DropNavigationTables();
    return ok;
}
