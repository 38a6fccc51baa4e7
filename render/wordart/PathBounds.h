// Boxes and curve points of a path model: the loose box of all points (what
// GDI+ reports as a path's bounds) and the tight box of the curve itself.
#pragma once
#include "render/wordart/PathModel.h"

struct BoxF {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const BoxF&) const = default;
};

// The cubic through p0 (start), p1, p2 (controls) and p3 (end) at t.
PathPoint BezierPoint(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, float t);

// The box of every point, control points included. Zero for an empty path.
BoxF LooseBounds(const PathModel& path);

// The box of the outline itself: segment ends and the extremes of each
// Bezier, never its control points alone. The figures are taken as one
// closed figure, so the joins between them add nothing beyond their ends.
BoxF CurveBounds(const PathModel& path);
