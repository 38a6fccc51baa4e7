#include "render/layers/CanvasBackground_win.h"

#include "render/primitives/DrawShapes_win.h"
#include "render/primitives/ShapeGeometry.h"

HBRUSH CreateCheckerBrush(int16_t cellSize, HDC dc, int32_t color1, int32_t color2) {
    const int n = cellSize;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2 * n, 2 * n);
    HBRUSH result = nullptr;
    if (mem && bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        HBRUSH b1 = CreateSolidBrush(static_cast<COLORREF>(color1)), b2 = CreateSolidBrush(static_cast<COLORREF>(color2));
        const RECT cells[4] = {{0, 0, n, n}, {n, 0, 2 * n, n}, {0, n, n, 2 * n}, {n, n, 2 * n, 2 * n}};
        FillRect(mem, &cells[0], b1);
        FillRect(mem, &cells[1], b2);
        FillRect(mem, &cells[2], b2);
        FillRect(mem, &cells[3], b1);
        DeleteObject(b1);
        DeleteObject(b2);
        SelectObject(mem, old);
        result = CreatePatternBrush(bmp);
    }
    if (bmp) DeleteObject(bmp);
    if (mem) DeleteDC(mem);
    return result;
}

void FillCanvasBackground(HDC dc, int32_t w, int32_t h, int32_t backColor, bool, int32_t backStyle) {
    if (!dc) return;
    if (backStyle == 0) {
        const CheckerShades s = CheckerShadesOf(backColor);
        HBRUSH brush = CreateCheckerBrush(10, dc, s.light, s.dark);
        if (!brush) return;
        const RECT r{0, 0, w, h};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    } else if (backStyle == 1 || backStyle == 2) {
        RoundRectShape shape;
        shape.x1 = 0;
        shape.y1 = 0;
        shape.x2 = static_cast<float>(w);
        shape.y2 = static_cast<float>(h);
        shape.fill.kind = FillKind::Solid;
        shape.fill.color1 = backColor;
        shape.pen.kind = FillKind::Solid;
        shape.pen.width = 1;
        shape.pen.color = backColor;
        DrawRoundRectShape(dc, shape);
    }
}
