// The button's drawing helpers. Each draws into the DC it is given and keeps
// nothing between calls; system colours are resolved where they reach GDI
// or GDI+ (the colour routines themselves keep their arithmetic).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// A two-colour gradient at the angle (AngleGradient.h) over width x height
// at (x, y), replacing what is there; nothing below 1 x 1.
void FillAngleGradient(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, float angle, int32_t color1,
                       int32_t color2);

// A straight solid line without its end point.
void DrawPenLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t color);

// The soft light rising from the bottom of a picture of the control's size:
// kind is the painted status (1, 2 or 3).
void DrawLightSpot(HDC dc, int32_t kind, int32_t lightColor, float scaleWidth, float scaleHeight);

// How DrawTextPath draws: a gradient fill (mode 0 horizontal, 1 vertical,
// 2 and 3 diagonal, tiled and mirrored beyond the box's size at the DC's
// origin), an outline when its width is above 0, a shadow when asked.
struct TextPathStyle {
    std::wstring fontName;
    float fontSize = 12.0f;  // pixels
    int32_t gradientMode = 0;
    int32_t color1 = 0;
    int32_t color2 = 0;
    int32_t outlineColor = 0;
    int32_t shadowColor = 0;
    uint8_t alpha1 = 255;
    uint8_t alpha2 = 255;
    uint8_t outlineAlpha = 255;
    uint8_t shadowAlpha = 255;
    float outlineWidth = 0.0f;
    bool shadow = false;
    int32_t alignment = 7;  // keypad: 7 top left
    int32_t shadowOffset = 0;
    float rotation = 0.0f;  // degrees, about the DC's origin
};

// The text as a filled and outlined path in the box (x1, y1) to (x2, y2);
// fontStyle comes back reduced to the style drawn (TextPathFontStyle).
// False only when the graphics library does not start.
bool DrawTextPath(HDC dc, const std::wstring& text, float x1, float y1, float x2, float y2, int32_t& fontStyle,
                  const TextPathStyle& style);
