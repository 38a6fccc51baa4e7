// Filled shapes through GDI+: the shaped rectangle with a style and radius
// per corner, ellipses, toothed stars, triangles and arrows, and polygons.
// Fill types: 0 none, 1 solid, 2 centre gradient, 3 linear gradient (by
// direction 1..7), 4 texture. Colours are 0x00BBGGRR with a separate alpha.
// GDI+ must be running; each call makes and frees its own objects.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/primitives/ShapeGeometry.h"

struct RoundRectShape {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t fillType = 0;
    std::span<const uint8_t> texture;  // encoded picture bytes, fill type 4
    float penWidth = 0;
    int32_t penKind = 0;               // 0 none, 1 solid, 4 texture from penTextureFile
    int32_t color1 = 0, color2 = 0, penColor = 0, shadeColor = 0;
    std::wstring penTextureFile;
    int32_t textureRotateFlip = 0, penTextureRotateFlip = 0;
    CornerSet cornerStyles, cornerRadii;
    int32_t gradientDirection = 1;
    uint8_t alpha1 = 255, alpha2 = 255, penAlpha = 255, shadeAlpha = 255;
    float angle = 0;                   // rotation about the DC origin
    bool shadeLine = false;
    int32_t dashStyle = 0;
    int32_t smoothingMode = 2;
};
void DrawRoundRectShape(HDC dc, const RoundRectShape& shape);
// The same with a picture object (its bitmap) as the fill texture.
void DrawRoundRectPicture(HDC dc, const RoundRectShape& shape, IPicture* texture);

struct EllipseShape {
    int16_t x = 0, y = 0, width = 0, height = 0;
    int32_t fillType = 0;
    int16_t penWidth = 0;
    int32_t penKind = 0;  // above 0: a solid outline
    int32_t penColor = 0, color1 = 0, color2 = 0;
    int32_t gradientDirection = 1;
    std::wstring textureFile;
    int32_t textureRotateFlip = 0;
    uint8_t alpha1 = 255, alpha2 = 255, penAlpha = 255;
    float angle = 0;
};
void DrawEllipseShape(HDC dc, const EllipseShape& shape);

struct StarShape {
    int32_t cx = 0, cy = 0;
    int16_t innerRadius = 0, depth = 0, teeth = 5;
    int32_t fillType = 0;
    int16_t penWidth = 0;
    int32_t penKind = 0;  // 1 solid, 4 texture from penTextureFile
    int32_t penColor = 0, color1 = 0, color2 = 0;
    std::wstring textureFile, penTextureFile;
    int32_t textureRotateFlip = 0, penTextureRotateFlip = 0;
    int32_t gradientDirection = 1;
    uint8_t alpha1 = 255, alpha2 = 255, penAlpha = 255;
};
void DrawStarShape(HDC dc, const StarShape& shape);

struct TriangleShape {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t fillType = 0;
    int16_t penWidth = 0;
    int32_t penKind = 0;
    int32_t penColor = 0, color1 = 0, color2 = 0;
    std::wstring textureFile, penTextureFile;
    int32_t textureRotateFlip = 0, penTextureRotateFlip = 0;
    int32_t gradientDirection = 1;
    int16_t direction = 0;    // 0 right, 1 down, 2 left, 3 up
    int16_t outlineKind = 0;  // 1 arrowhead with a notch
    uint8_t alpha1 = 255, alpha2 = 255, penAlpha = 255;
    float angle = 0;
};
void DrawTriangleShape(HDC dc, const TriangleShape& shape);

struct PolygonShape {
    // The corners; callers pass one point more than the polygon has (the
    // last is not part of it).
    std::vector<PathPoint> points;
    int32_t fillType = 0;  // 1 solid, 2 centre gradient, 4 texture
    std::span<const uint8_t> texture, penTexture;
    float penWidth = 0;
    int32_t penKind = 0;   // 1 solid, 4 texture from penTexture
    int32_t fillColor = 0, penColor = 0;
    int32_t textureRotateFlip = 0, penTextureRotateFlip = 0;
    uint8_t fillAlpha = 255, penAlpha = 255;
    float angle = 0;
};
void FillPolygonRegion(HDC dc, const PolygonShape& shape);
