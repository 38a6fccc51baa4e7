// Filled shapes through GDI+: the shaped rectangle with a style and radius
// per corner, ellipses, toothed stars, triangles and arrows, and polygons,
// each filled and outlined as its FillStyle and PenStyle say (ShapeStyles.h).
// GDI+ must be running; each call makes and frees its own objects.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/primitives/ShapeGeometry.h"
#include "render/primitives/ShapeStyles.h"

struct RoundRectShape {
    RoundRectShape() = default;
    // The rectangle between two corners, with every other part as above.
    RoundRectShape(float left, float top, float right, float bottom) : x1(left), y1(top), x2(right), y2(bottom) {}

    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    FillStyle fill;  // texture: the picture in memory, else the bytes
    PenStyle pen;    // Solid (dashed by dashStyle) or Texture from the file
    int32_t shadeColor = 0;
    uint8_t shadeAlpha = 255;
    bool shadeLine = false;
    CornerSet cornerStyles, cornerRadii;
    float angle = 0;  // rotation about the DC origin
    int32_t smoothingMode = 2;
};
void DrawRoundRectShape(HDC dc, const RoundRectShape& shape);
// The same with a picture object (its bitmap) as the fill texture.
void DrawRoundRectPicture(HDC dc, const RoundRectShape& shape, IPicture* texture);

struct EllipseShape {
    int16_t x = 0, y = 0, width = 0, height = 0;
    FillStyle fill;  // texture from the file
    PenStyle pen;    // any kind but None: a solid outline
    float angle = 0;
};
void DrawEllipseShape(HDC dc, const EllipseShape& shape);

struct StarShape {
    int32_t cx = 0, cy = 0;
    int16_t innerRadius = 0, depth = 0, teeth = 5;
    FillStyle fill;  // texture from the file
    PenStyle pen;    // Solid, or Texture from the file
};
void DrawStarShape(HDC dc, const StarShape& shape);

struct TriangleShape {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    FillStyle fill;  // texture from the file
    PenStyle pen;    // Solid, or Texture from the file
    int16_t direction = 0;    // 0 right, 1 down, 2 left, 3 up
    int16_t outlineKind = 0;  // 1 arrowhead with a notch
    float angle = 0;
};
void DrawTriangleShape(HDC dc, const TriangleShape& shape);

struct PolygonShape {
    // The corners; callers pass one point more than the polygon has (the
    // last is not part of it).
    std::vector<PathPoint> points;
    FillStyle fill;  // Solid, CentreGradient (color1 throughout) or Texture from the bytes
    PenStyle pen;    // Solid, or Texture from the bytes
    float angle = 0;
};
void FillPolygonRegion(HDC dc, const PolygonShape& shape);
