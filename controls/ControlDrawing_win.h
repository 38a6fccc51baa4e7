// GDI drawing shared by the program's own controls.
#pragma once
#include <windows.h>

#include <cstdint>

// A straight solid line of the width in the colour (system colours
// resolved), from (x1, y1) to (x2, y2) without the end point; the DC's pen
// is given back and the new one deleted.
void PenLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t color);
