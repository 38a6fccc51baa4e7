/*
 * Computes the coordinates of shaped rectangles, corner flaps, gradients, stars, triangles and
 * hatches, and leaves drawing to the caller. Each function works from its arguments alone, so
 * there is no shared state and no order of calls between them. Path coordinates are worked out in
 * floating point and rounded as late as possible through R and P; hatch lines are returned as
 * floats. RoundRectOutline and RoundRectFlaps take the same box, styles and radii and fit
 * together: the outline leaves a gap at a cut corner, and the flap is built around that corner.
 * StarPoints relies on the two angle functions to give it a step of at least one degree.
 */
#include "render/primitives/ShapeGeometry.h"

#include <cmath>
#include <numbers>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"

namespace {
int32_t R(double v) { return RoundHalfEven(v); }
PathPoint P(double x, double y) { return {R(x), R(y)}; }
PathStep LineStep(double ax, double ay, double bx, double by) {
    PathStep s;
    s.kind = PathStep::Line;
    s.from = P(ax, ay);
    s.to = P(bx, by);
    return s;
}
PathStep ArcStep(double x, double y, int32_t size, float start) {
    PathStep s;
    s.kind = PathStep::Arc;
    s.x = R(x);
    s.y = R(y);
    s.w = s.h = size;
    s.start = start;
    s.sweep = 90;
    return s;
}
int32_t Doubled(int16_t r) { return static_cast<int16_t>(r * 2); }  // a 16-bit product
}  // namespace

std::vector<PathStep> RoundRectOutline(float x1, float y1, float x2, float y2, const CornerSet& st,
                                       const CornerSet& r) {
    std::vector<PathStep> p;
    // Four zero radii need no corner handling, so the sides meet directly at the box corners.
    const int16_t sum = static_cast<int16_t>(r.topLeft + r.topRight + r.bottomLeft + r.bottomRight);
    if (sum == 0) {
        p.push_back(LineStep(x1, y1, x2, y1));
        p.push_back(LineStep(x2, y1, x2, y2));
        p.push_back(LineStep(x2, y2, x1, y2));
        p.push_back(LineStep(x1, y2, x1, y1));
        return p;
    }
    // Each side stops short of its corners by their radii. For x1 = 0, x2 = 100, y1 = 0 and radii
    // 10 and 20, the top side runs from x 10 to x 80 and the right side starts at (100, 20). A
    // non-zero style adds no step between them, so joining the two ends gives the straight cut.
    p.push_back(LineStep(x1 + r.topLeft, y1, x2 - r.topRight, y1));
    // The arc's box has twice the radius as its side and touches both edges. With x2 = 100, y1 = 0
    // and radius 20 it spans x 60 to 100, and the quarter from 270 degrees runs from (80, 0) to
    // (100, 20), exactly where the two sides end and begin.
    if (st.topRight == 0 && r.topRight > 0)
        p.push_back(ArcStep(x2 - Doubled(r.topRight), y1, Doubled(r.topRight), 270));
    p.push_back(LineStep(x2, y1 + r.topRight, x2, y2 - r.bottomRight));
    if (st.bottomRight == 0 && r.bottomRight > 0)
        p.push_back(ArcStep(x2 - Doubled(r.bottomRight), y2 - Doubled(r.bottomRight), Doubled(r.bottomRight), 0));
    p.push_back(LineStep(x2 - r.bottomRight, y2, x1 + r.bottomLeft, y2));
    if (st.bottomLeft == 0 && r.bottomLeft > 0)
        p.push_back(ArcStep(x1, y2 - Doubled(r.bottomLeft), Doubled(r.bottomLeft), 90));
    p.push_back(LineStep(x1, y2 - r.bottomLeft, x1, y1 + r.topLeft));
    if (st.topLeft == 0 && r.topLeft > 0) p.push_back(ArcStep(x1, y1, Doubled(r.topLeft), 180));
    return p;
}

std::vector<CornerFlap> RoundRectFlaps(float x1, float y1, float x2, float y2, const CornerSet& st,
                                       const CornerSet& rr) {
    std::vector<CornerFlap> flaps;
    struct Corner {
        int16_t style, r;
        double cx, cy;
        int sx, sy;  // inward direction on each axis
        float start;
    };
    // The start angles belong to a circle centred on the corner itself, and pick the quarter of it
    // that lies inside the rectangle: at the top right, from 90 (down) to 180 (left).
    const Corner corners[] = {
        {st.topRight, rr.topRight, x2, y1, -1, +1, 90},
        {st.bottomRight, rr.bottomRight, x2, y2, -1, -1, 180},
        {st.bottomLeft, rr.bottomLeft, x1, y2, +1, -1, 270},
        {st.topLeft, rr.topLeft, x1, y1, +1, +1, 0},
    };
    for (const Corner& c : corners) {
        // The radius is not tested here, so a style 2 or 3 corner with radius 0 still yields a
        // flap, with its points all on the corner.
        if (c.style != 2 && c.style != 3) continue;
        CornerFlap f;
        f.style = c.style;
        const double r = c.r;
        // The points at distance r on the horizontal and the vertical edge.
        const PathPoint onH = P(c.cx + c.sx * r, c.cy), onV = P(c.cx, c.cy + c.sy * r);
        // Both gradient points lie on the corner's inward diagonal. For corner (100, 0) and radius
        // 10, p1 is (90, 10) and p2 is (95, 5), the middle of the cut. The halving is an integer
        // division, so radius 5 gives 2.
        f.p1 = P(c.cx + c.sx * r, c.cy + c.sy * r);
        f.p2 = P(c.cx + c.sx * (c.r / 2), c.cy + c.sy * (c.r / 2));
        if (c.style == 2) {
            // Right angle at p1; the vertex order follows the outline.
            if (c.start == 90 || c.start == 270) f.fold = {onH, f.p1, onV};
            else f.fold = {onV, f.p1, onH};
        } else {
            f.arcX = R(c.cx - r);
            f.arcY = R(c.cy - r);
            f.arcSize = static_cast<int16_t>(c.r * 2);
            f.arcStart = c.start;
            // The arc runs from the start angle through 90 degrees; its chord
            // closes it.
            const double a0 = c.start * std::numbers::pi / 180, a1 = (c.start + 90) * std::numbers::pi / 180;
            // These are the two ends of the quarter arc. For corner (100, 0), radius 10 and start
            // 90 they are (100, 10) and (90, 0).
            f.curlFrom = P(c.cx + r * std::cos(a0), c.cy + r * std::sin(a0));
            f.curlTo = P(c.cx + r * std::cos(a1), c.cy + r * std::sin(a1));
        }
        flaps.push_back(std::move(f));
    }
    return flaps;
}

// The last but one parameter is R_ because a plain R would hide the rounding function used in the
// body.
GradientRect GradientRectFor(int32_t direction, float L, float T, float R_, float B) {
    GradientRect g;
    const int32_t l = R(L), t = R(T), w = R(static_cast<double>(R_) + 1), h = R(static_cast<double>(B) + 1);
    switch (direction) {
        case 1: case 2: case 3: case 4:
            g = {true, l, t, w, h, false, true, direction == 1 ? 90.0f : direction == 2 ? 0.0f : direction == 3 ? 45.0f : 135.0f,
                 false, 0};
            break;
        // Directions 5 to 7 place their band by fractions of B: with B = 100, 5 starts at y 30, 6
        // is 50 high and 7 starts at y 50.
        case 5: g = {true, l, R(0.3 * B), w, h, true, false, 0, true, 0}; break;
        case 6: g = {true, l, t, w, R(0.5 * B), false, false, 0, true, 0}; break;
        case 7: g = {true, l, R(0.5 * B), w, h, true, false, 0, true, -5}; break;
        // An unknown direction leaves the defaults, so the caller sees valid == false.
        default: break;
    }
    return g;
}

int32_t StarStartAngle(int16_t teeth) {
    // The upper limit keeps the step above zero: 360 / 719 rounds to 1, while 360 / 720 is 0.5 and
    // rounds half to even to 0, which would keep the loop in StarPoints from ending. The lower
    // limit avoids dividing by zero.
    const int32_t n = teeth < 1 ? 1 : (teeth > 719 ? 719 : teeth);
    return R(360.0 / n / 4);
}

int32_t StarStep(int16_t teeth) {
    const int32_t n = teeth < 1 ? 1 : (teeth > 719 ? 719 : teeth);
    return R(360.0 / n);
}

std::vector<PathPoint> StarPoints(int32_t cx, int32_t cy, int16_t r, int16_t d, int16_t teeth) {
    std::vector<PathPoint> pts;
    if (r == 0) return pts;
    const int32_t h = StarStartAngle(teeth), s = StarStep(teeth);
    const double outer = static_cast<int16_t>(r + d);
    auto at = [&](double angle, double radius) {
        const double rad = angle * std::numbers::pi / 180;
        return P(cx + radius * std::cos(rad), cy + radius * std::sin(rad));
    };
    // With 5 teeth h is 18 and s is 72, so the inner points lie at 18, 90, 162, 234, 306 and 378
    // degrees, with an outer point halfway between neighbours. The outer point is left out just
    // when a lands exactly on h + 360, where the star is back at its first point.
    for (int32_t a = h; a <= h + 360; a += s) {
        pts.push_back(at(a, r));
        if (a < h + 360) pts.push_back(at(a + s / 2.0, outer));
    }
    return pts;
}

std::vector<PathPoint> TrianglePoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t dir, int16_t kind) {
    const int32_t mx = R(x1 + (x2 - x1) / 2.0), my = R(y1 + (y2 - y1) / 2.0);
    // A third of the box is how far an arrowhead's notch is set in from its back edge: pointing
    // right over x 0 to 30, the fourth point is at x 10.
    const int32_t tw = R((x2 - x1) / 3.0), th = R((y2 - y1) / 3.0);
    const bool arrow = kind == 1;
    switch (dir) {
        case 0: return arrow ? std::vector<PathPoint>{{x1, y1}, {x2, my}, {x1, y2}, {x1 + tw, my}}
                             : std::vector<PathPoint>{{x1, y1}, {x2, my}, {x1, y2}};
        case 1: return arrow ? std::vector<PathPoint>{{x2, y1}, {mx, y2}, {x1, y1}, {mx, y1 + th}}
                             : std::vector<PathPoint>{{x2, y1}, {mx, y2}, {x1, y1}};
        case 2: return arrow ? std::vector<PathPoint>{{x2, y2}, {x1, my}, {x2, y1}, {x2 - tw, my}}
                             : std::vector<PathPoint>{{x2, y2}, {x1, my}, {x2, y1}};
        case 3: return arrow ? std::vector<PathPoint>{{x1, y2}, {mx, y1}, {x2, y2}, {mx, y2 - th}}
                             : std::vector<PathPoint>{{x1, y2}, {mx, y1}, {x2, y2}};
        default: return {};
    }
}

std::vector<HatchLine> HatchLines(float x1, float y1, float x2, float y2, int16_t direction, int32_t spacing) {
    std::vector<HatchLine> lines;
    // A step of zero or less would keep the loop below from reaching its end.
    if (spacing < 1) spacing = 1;
    int32_t from, to;
    switch (direction) {
        case 0: from = R(y1); to = R(y2); break;
        case 1: from = R(x1); to = R(x2); break;
        // A diagonal moves sideways by x2 on its way down, so its starting points must reach
        // beyond the box. For x1 = 0 and x2 = 100, direction 2 starts from -100 to 100 and
        // direction 3 from 0 to 200. The lines are not clipped here.
        case 2: from = R(static_cast<double>(x1) - x2); to = R(x2); break;
        case 3: from = R(x1); to = R(2.0 * x2); break;
        default: return lines;
    }
    // The 64-bit counter can pass the largest int32_t without overflowing when the end or the
    // spacing is large. If from is greater than to, the result is empty.
    for (int64_t d = from; d <= to; d += spacing) {
        const float v = static_cast<float>(d);
        switch (direction) {
            case 0: lines.push_back({x1, v, x2, v}); break;
            case 1: lines.push_back({v, y1, v, y2}); break;
            case 2: lines.push_back({v, y1, v + x2, y2}); break;
            default: lines.push_back({v, y1, v - x2, y2}); break;
        }
    }
    return lines;
}

CheckerShades CheckerShadesOf(int32_t color) {
    return {AdjustColorLightness(color, 0.2f), AdjustColorLightness(color, -0.15f)};
}
