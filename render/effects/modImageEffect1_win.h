// Rectangle brightening on a GDI bitmap.
#pragma once
#include <windows.h>

#include <cstdint>

// Adds Delta to red, green and blue of the pixels of the rectangle with
// corners (X1, Y1), (X2, Y2) (pixels, rows from the top, in either order) of
// the bitmap, clamped to 0..255. The pixels travel as 32-bit rows through a
// memory DC compatible with hDC, whatever the bitmap's own depth.
void BrightenRect(HDC hDC, HBITMAP hBitmap, int16_t Delta, float X1, float Y1, float X2, float Y2);
