// The button's angle gradient: a linear two-colour gradient at any whole
// degree, worked out here as a colour table and an integer walk over the
// pixels, so the Win32 side only hands the finished rows to GDI.
//
// The angle runs counter-clockwise from the positive x axis with y pointing
// up; colour1 lies on the side away from that direction. 0 runs left to
// right, 90 bottom to top, 180 right to left, 270 top to bottom.
#pragma once
#include <cstdint>
#include <vector>

struct AngleGradientWalk {
    int32_t quadrant = 0;  // 0 to 3
    int32_t rest = 0;      // degrees within the quadrant, 0 to 89
    int32_t steps = 1;     // colour table entries: the rectangle's length along the direction
    int32_t sx = 0;        // per column, in thousandths of a table entry
    int32_t sy = 0;        // per walked row
    bool swapColors = false;
    bool bottomUp = true;  // rows walked from the bottom row upward
};

// Nothing to walk (steps 0) when width or height is below 1.
AngleGradientWalk PlanAngleGradient(int32_t width, int32_t height, float angle);

// The table from colour1 to colour2 (0x00BBGGRR, system colours resolved
// beforehand), each entry a DIB pixel: bytes blue, green, red, 0. Channels
// step by truncating division; a one-entry table holds c1 / 2 + c2 / 2.
std::vector<uint32_t> AngleGradientTable(int32_t color1, int32_t color2, int32_t steps);

// The table entry of every pixel, rows top-down, left to right.
std::vector<int32_t> AngleGradientIndices(int32_t width, int32_t height, const AngleGradientWalk& walk);

// The finished picture as a bottom-up 32-bit DIB (the first row in memory is
// the bottom row); empty when width or height is below 1.
std::vector<uint32_t> AngleGradientPixels(int32_t width, int32_t height, float angle, int32_t color1, int32_t color2);
