// The small GDI+ and GDI drawing primitives: pictures drawn scaled, hatch
// lines, dashed lines and rectangles, text at a point or in a rectangle, a
// two-colour gradient fill and text with a one-pixel shadow.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <span>
#include <string_view>

// -1 stands for the picture's own value in every size and source argument.
void DrawPictureGdip(HDC dc, IPicture* picture, float x, float y, float width, float height, float srcX, float srcY,
                     float srcWidth, float srcHeight);
void DrawImageBytesGdip(HDC dc, std::span<const uint8_t> bytes, float x, float y, float width, float height,
                        float srcX, float srcY, float srcWidth, float srcHeight);
// Directions: 0 horizontal, 1 vertical, 2 diagonal down-right, 3 down-left.
void DrawHatchLines(HDC dc, float x1, float y1, float x2, float y2, float penWidth, uint8_t alpha, int32_t color,
                    int16_t direction, int32_t spacing);
// Font size in pixels; style bits 1 bold, 2 italic, 4 underline, 8 strikeout.
void DrawTextGdip(HDC dc, std::wstring_view text, float x, float y, std::wstring_view fontName, float fontSize,
                  int32_t fontStyle, uint8_t alpha, int32_t color, int32_t textRenderingHint);
void DrawDashLine(HDC dc, float x1, float y1, float x2, float y2, float penWidth, uint8_t alpha, int32_t color,
                  int32_t dashStyle);
void DrawDashRectangle(HDC dc, float x, float y, float width, float height, int16_t penWidth, int32_t color,
                       uint8_t alpha, int32_t dashStyle);
// Alignment 0 near, 1 centre, 2 far, both ways; the colour is ARGB; the font
// size in points.
void DrawTextInRect(HDC dc, float x, float y, float width, float height, std::wstring_view text, int32_t alignment,
                    uint32_t argb, std::wstring_view fontName, int16_t fontSize, int32_t fontStyle);
// Mode 0 horizontal, 1 vertical.
void DrawGradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode, int32_t color1,
                  int32_t color2);
// The text in the shadow colour at (x + 1, y + 1), then in the fore colour;
// the DC's text colour is left at the fore colour.
void DrawShadowText(HDC dc, int32_t x, int32_t y, std::wstring_view text, int32_t foreColor, int32_t shadowColor);
