// The light (gloss) and texture (line hatching) overlays of the picture: the
// alphas a strength gives, the clip rectangle inside the margin and the back
// shape's frame, and the shape or line set of every style. Pure arithmetic;
// the drawing is in PictureOverlays_win.
#pragma once
#include <cstdint>
#include <optional>

#include "render/primitives/ShapeGeometry.h"

// Strength index s 0..9 (10 % to 100 %): A1 = 20 (s + 1),
// A2 = 10 (s + 1) div 4, A3 = 25 (s + 1), each held within 0..255.
struct OverlayAlphas {
    uint8_t A1 = 0, A2 = 0, A3 = 0;
    bool operator==(const OverlayAlphas&) const = default;
};
OverlayAlphas OverlayStrengthAlphas(uint8_t strength);

// The picture's own shape that the overlay is clipped to: inset by the
// margin and half the back-shape frame (rounded half to even).
struct OverlayClip {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const OverlayClip&) const = default;
};
OverlayClip OverlayClipRect(int32_t width, int32_t height, int32_t margin, int32_t backFrameWidth);

// One light style's shape: a rectangle by its corners, or an ellipse by its
// whole-pixel position and size; a white linear gradient from alphaFrom at
// its start edge to alphaTo.
struct LightShape {
    enum Kind { Rectangle, Ellipse } kind = Rectangle;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Rectangle
    int32_t x = 0, y = 0, width = 0, height = 0;  // Ellipse
    float angle = 0;              // degrees about the image's top-left corner
    int32_t gradientDirection = 1;  // 1 vertical (top to bottom), 2 horizontal
    bool pictureCorners = false;  // the picture's corner styles and radii
    uint8_t alphaFrom = 0, alphaTo = 0;
    bool operator==(const LightShape&) const = default;
};
// Styles 1 to 11 on a picture of width x height; none for any other style.
std::optional<LightShape> LightStyleShape(int32_t style, int32_t width, int32_t height, int32_t margin,
                                          int32_t backFrameWidth, uint8_t strength);

// A texture style's lines over the whole picture, in the directions of
// DrawHatchLines (0 horizontal, 1 vertical, 2 down-right, 3 down-left).
struct TextureLines {
    int16_t direction = 0;
    int32_t spacing = 1;
    bool operator==(const TextureLines&) const = default;
};
// Styles 1 to 6; none for any other style.
std::optional<TextureLines> TextureStyleLines(int32_t style);
