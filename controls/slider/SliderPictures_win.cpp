/*
 * Builds the flat thumb as a bitmap picture and draws pictures of different kinds into a device
 * context. White ties the two halves together: MakeThumbPicture paints the corners white, and a
 * caller that passes white as the key to DrawKeyedPicture gets them left out, which makes the
 * thumb look rounded. Null pictures and empty sizes end the routines early, without drawing.
 */
#include "controls/slider/SliderPictures_win.h"

#include <olectl.h>

#include "app/ThemeButtonState.h"
#include "forms/ScreenMetrics_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {
// OLE_HANDLE is 32 bits; 64-bit GDI handles are sign-extended from it.
HGDIOBJ HandleOf(IPicture* picture) {
    OLE_HANDLE handle = 0;
    if (!picture || FAILED(picture->get_Handle(&handle)) || handle == 0) return nullptr;
    return static_cast<HGDIOBJ>(LongToHandle(static_cast<LONG>(handle)));
}

SHORT KindOf(IPicture* picture) {
    SHORT kind = PICTYPE_NONE;
    if (picture) picture->get_Type(&kind);
    return kind;
}

void FillPixels(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, COLORREF color) {
    UniqueGdiObject brush(CreateSolidBrush(color));
    // The old brush goes back before the function ends, because GDI does not delete a brush that
    // is still selected.
    HGDIOBJ old = SelectObject(dc, brush.get());
    PatBlt(dc, x, y, w, h, PATCOPY);
    SelectObject(dc, old);
}
}  // namespace

ComPtr<IPicture> MakeThumbPicture(int32_t width, int32_t height, COLORREF fill, COLORREF border) {
    if (width < 1 || height < 1) return {};
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    // Made from the screen's context, since a fresh memory context holds a monochrome bitmap and
    // would yield another one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
    if (!dc || !bitmap) {
        if (bitmap) DeleteObject(bitmap);
        return {};
    }
    HGDIOBJ old = SelectObject(dc.get(), bitmap);
    FillPixels(dc.get(), 0, 0, width, height, border);
    // Painting over the middle leaves a border one pixel wide: an 8 x 16 thumb has a 6 x 14 fill.
    FillPixels(dc.get(), 1, 1, width - 2, height - 2, fill);
    const COLORREF white = RGB(255, 255, 255);
    SetPixel(dc.get(), 0, 0, white);
    SetPixel(dc.get(), width - 1, 0, white);
    SetPixel(dc.get(), 0, height - 1, white);
    SetPixel(dc.get(), width - 1, height - 1, white);
    // The bitmap has to be free of this context before it is handed on, as DrawKeyedPicture
    // selects it into another.
    SelectObject(dc.get(), old);
    ComPtr<IPicture> picture = BitmapToPicture(bitmap);
    // On success the picture owns the bitmap; only on failure is it still ours to delete.
    if (!picture) DeleteObject(bitmap);
    return picture;
}

void DrawKeyedPicture(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF key) {
    HGDIOBJ handle = HandleOf(picture);
    if (!dc || !handle) return;
    const SHORT kind = KindOf(picture);
    if (kind == PICTYPE_BITMAP) {
        BITMAP info{};
        if (!GetObjectW(handle, sizeof(info), &info) || info.bmWidth < 1 || info.bmHeight < 1) return;
        UniqueMemoryDC memory(CreateCompatibleDC(dc));
        if (!memory) return;
        HGDIOBJ old = SelectObject(memory.get(), handle);
        // Matching pixels are left out across the whole bitmap, not just in the corners. Width and
        // height fall back to the bitmap's own size separately.
        TransparentBlt(dc, x, y, width < 0 ? info.bmWidth : width, height < 0 ? info.bmHeight : height, memory.get(), 0,
                       0, info.bmWidth, info.bmHeight, key);
        SelectObject(memory.get(), old);
    } else if (kind == PICTYPE_ICON) {
        OLE_XSIZE_HIMETRIC hw = 0;
        OLE_YSIZE_HIMETRIC hh = 0;
        picture->get_Width(&hw);
        picture->get_Height(&hh);
        // Icons ignore the key. Their size comes in HIMETRIC units and has to be converted to
        // pixels first.
        DrawStretchedPicture(dc, picture, x, y, width < 0 ? HimetricToPixel(hw, TwipsPerPixelX()) : width,
                             height < 0 ? HimetricToPixel(hh, TwipsPerPixelY()) : height);
    }
}

void DrawStretchedPicture(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!dc || !HandleOf(picture) || width < 1 || height < 1) return;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    // HIMETRIC heights run upwards: the source starts at the picture's top.
    picture->Render(dc, x, y, width, height, 0, hh, hw, -hh, nullptr);
}
