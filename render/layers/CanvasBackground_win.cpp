/*
 * Paints the canvas background either by tiling a small two-colour pattern brush over it or by
 * drawing one solid rectangle through the shared shape code. The checker brush is built on a
 * memory bitmap for each call and released with its owner when the fill is done.
 */
#include "render/layers/CanvasBackground_win.h"

#include "image/GdiSelection_win.h"

#include "render/primitives/DrawShapes_win.h"
#include "render/primitives/ShapeGeometry.h"

UniqueGdiObject CreateCheckerBrush(int16_t cellSize, HDC dc, int32_t color1, int32_t color2) {
    const int n = cellSize;
    UniqueMemoryDC mem(CreateCompatibleDC(dc));
    UniqueGdiObject bmp(CreateCompatibleBitmap(dc, 2 * n, 2 * n));
    if (!mem || !bmp) return {};
    {
        // The pattern brush copies the bitmap once it is out of the DC.
        GdiSelection selected(mem.get(), bmp.get());
        UniqueGdiObject b1(CreateSolidBrush(static_cast<COLORREF>(color1)));
        UniqueGdiObject b2(CreateSolidBrush(static_cast<COLORREF>(color2)));
        // Cells and brushes pair up by index: for n = 10 color1 fills the squares starting at (0,
        // 0) and (10, 10), color2 the other two, so the 20-pixel tile repeats without a seam.
        const RECT cells[4] = {{0, 0, n, n}, {n, 0, 2 * n, n}, {0, n, n, 2 * n}, {n, n, 2 * n, 2 * n}};
        const HBRUSH brushes[4] = {static_cast<HBRUSH>(b1.get()), static_cast<HBRUSH>(b2.get()),
                                   static_cast<HBRUSH>(b2.get()), static_cast<HBRUSH>(b1.get())};
        for (int i = 0; i < 4; ++i) FillRect(mem.get(), &cells[i], brushes[i]);
    }
    return UniqueGdiObject(CreatePatternBrush(static_cast<HBITMAP>(bmp.get())));
}

// The unnamed bool has no effect on the result, whichever style is drawn.
void FillCanvasBackground(HDC dc, int32_t w, int32_t h, int32_t backColor, bool, int32_t backStyle) {
    if (!dc) return;
    if (backStyle == 0) {
        const CheckerShades s = CheckerShadesOf(backColor);
        const UniqueGdiObject brush = CreateCheckerBrush(10, dc, s.light, s.dark);
        if (!brush) return;
        const RECT r{0, 0, w, h};
        FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    } else if (backStyle == 1 || backStyle == 2) {
        // Outline and fill share backColor, so the one-pixel pen leaves no visible border.
        RoundRectShape shape(0, 0, static_cast<float>(w), static_cast<float>(h));
        shape.fill.kind = FillKind::Solid;
        shape.fill.color1 = backColor;
        shape.pen.kind = FillKind::Solid;
        shape.pen.width = 1;
        shape.pen.color = backColor;
        DrawRoundRectShape(dc, shape);
    }
}
