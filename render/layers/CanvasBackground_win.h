// The work area's background: a 10-pixel checkerboard of two shades of one
// colour anchored at the DC origin, or a solid colour.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/WinHandles_win.h"

// BackStyle 0 checkerboard, 1 and 2 solid, anything else nothing.
void FillCanvasBackground(HDC dc, int32_t canvasWidth, int32_t canvasHeight, int32_t backColor, bool highQuality,
                          int32_t backStyle);
// A pattern brush of 2N x 2N with color1 at the top left; empty when the
// system refuses.
UniqueGdiObject CreateCheckerBrush(int16_t cellSize, HDC dc, int32_t color1, int32_t color2);
