/*
 * Draws a line with a pen made for each call.
 */
#include "controls/ControlDrawing_win.h"

#include "base/WinHandles_win.h"
#include "forms/Surface_win.h"

void PenLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t color) {
    UniqueGdiObject pen(CreatePen(PS_SOLID, width, ResolveColor(color)));
    if (!pen) return;
    HGDIOBJ old = SelectObject(dc, pen.get());
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    // The pen must leave the DC before its owner deletes it on return.
    if (old) SelectObject(dc, old);
}
