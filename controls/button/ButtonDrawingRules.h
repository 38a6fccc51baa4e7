// The plain rules of the button's drawing helpers, apart from the drawing.
#pragma once
#include <cstdint>

// The style bits of a font style value: 1 or 3 bold, 2 or 3 italic, 4
// underline, 8 strike-out; any other value regular (0).
int32_t TextPathFontStyle(int32_t style);

// Placement of a text in its box by a numeric-keypad alignment (1 bottom
// left ... 5 centre ... 9 top right): 0 near, 1 centre, 2 far, as the
// graphics library's string alignments count. Others: near, near.
struct TextPathPlacement {
    int32_t horizontal = 0;
    int32_t vertical = 0;
    bool operator==(const TextPathPlacement&) const = default;
};
TextPathPlacement TextPathAlignment(int32_t alignment);

// The soft light's ellipse for a picture of width x height: left 0, top
// R(height x 0.6), the whole width and height, so only its upper part shows.
struct LightSpotEllipse {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const LightSpotEllipse&) const = default;
};
LightSpotEllipse LightSpotBox(float scaleWidth, float scaleHeight);
// The centre's alpha by the painted status: 150 normal, 90 hover, 30 pressed.
int32_t LightSpotAlpha(int32_t kind);
