// The geometry of the drawing primitives, apart from any drawing: outline
// paths of the shaped rectangle, star and triangle points, hatch line sets,
// gradient rectangles and corner flaps. All coordinates are the integers the
// paths are built from (single values rounded half to even).
#pragma once
#include <cstdint>
#include <vector>

struct PathPoint {
    int32_t x = 0, y = 0;
    bool operator==(const PathPoint&) const = default;
};

// One step of an outline path: a line, or an arc of the ellipse in a box from
// a start angle sweeping clockwise (degrees, y pointing down).
struct PathStep {
    enum Kind { Line, Arc } kind = Line;
    PathPoint from, to;                 // Line
    int32_t x = 0, y = 0, w = 0, h = 0;  // Arc box
    float start = 0, sweep = 0;         // Arc angles
    bool operator==(const PathStep&) const = default;
};

// Corner styles: 0 arc, 1 straight cut, 2 cut with a folded flap, 3 cut with
// a curled flap. Corners in the order top left, top right, bottom left,
// bottom right.
struct CornerSet {
    int16_t topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
};

// The closed outline of the shaped rectangle, clockwise from the top edge.
std::vector<PathStep> RoundRectOutline(float x1, float y1, float x2, float y2, const CornerSet& styles,
                                       const CornerSet& radii);

// The corner flaps (styles 2 and 3), in the order top right, bottom right,
// bottom left, top left.
struct CornerFlap {
    int32_t style = 0;                    // 2 fold, 3 curl
    std::vector<PathPoint> fold;          // the fold triangle, in path order
    int32_t arcX = 0, arcY = 0, arcSize = 0;  // curl: the circle's square
    float arcStart = 0;                   // curl: start angle, sweep 90
    PathPoint curlFrom, curlTo;           // curl: the chord back to the start
    PathPoint p1, p2;                     // gradient from light p1 to grey p2
};
std::vector<CornerFlap> RoundRectFlaps(float x1, float y1, float x2, float y2, const CornerSet& styles,
                                       const CornerSet& radii);

// Linear gradient rectangle for a fill direction 1..7 over the box L, T, R, B.
struct GradientRect {
    bool valid = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool swapColors = false;  // colour 2 first
    bool byAngle = false;     // directions 1-4: an angle brush
    float angle = 0;          // byAngle
    bool tileFlip = false;    // wrap tile-flip-X (else tile)
    float tilt = 0;           // direction 7: extra rotation of the bands
};
GradientRect GradientRectFor(int32_t direction, float L, float T, float R, float B);

// Star points in path order I(h), O(h), I(h+s), ... ending on the last inner
// point (which meets the first when the teeth divide 360). The tooth count is
// held within 1..719, where the step is a whole number of degrees.
std::vector<PathPoint> StarPoints(int32_t cx, int32_t cy, int16_t innerRadius, int16_t depth, int16_t teeth);
int32_t StarStartAngle(int16_t teeth);
int32_t StarStep(int16_t teeth);

// Triangle or arrowhead (outlineKind 1) points, 0 right, 1 down, 2 left,
// 3 up; any other direction gives none.
std::vector<PathPoint> TrianglePoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t direction,
                                      int16_t outlineKind);

struct HatchLine {
    float x1, y1, x2, y2;
    bool operator==(const HatchLine&) const = default;
};
// Parallel lines over a box: 0 horizontal, 1 vertical, 2 diagonal down-right,
// 3 diagonal down-left. A spacing below 1 counts as 1.
std::vector<HatchLine> HatchLines(float x1, float y1, float x2, float y2, int16_t direction, int32_t spacing);

// The two shades of the canvas checkerboard.
struct CheckerShades {
    int32_t light = 0, dark = 0;
};
CheckerShades CheckerShadesOf(int32_t color);
