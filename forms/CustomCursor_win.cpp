/*
 * Turns a picture object into a cursor handle that the caller owns. An icon is copied directly,
 * while a bitmap is paired with a fresh monochrome mask and built into a cursor. Other picture
 * types and failed queries give an empty result.
 */
#include "forms/CustomCursor_win.h"

#include <olectl.h>

UniqueCursor CursorFromPicture(IPicture* picture) {
    if (!picture) return {};
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    if (FAILED(picture->get_Type(&type)) || FAILED(picture->get_Handle(&handle)) || handle == 0) return {};
    if (type == PICTYPE_ICON) {
        // A copy: the picture keeps its own icon.
        return UniqueCursor(CopyIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle))));
    }
    if (type != PICTYPE_BITMAP) return {};
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth < 1 || info.bmHeight < 1) return {};
    // An all-clear AND mask: every pixel of the bitmap shows.
    UniqueGdiObject mask(CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr));
    if (!mask) return {};
    {
        UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
        HGDIOBJ old = SelectObject(dc.get(), mask.get());
        // CreateBitmap got no initial bits, so the mask's contents are undefined until this fill.
        PatBlt(dc.get(), 0, 0, info.bmWidth, info.bmHeight, BLACKNESS);
        SelectObject(dc.get(), old);
    }
    ICONINFO cursor{};
    cursor.fIcon = FALSE;
    cursor.xHotspot = 0;
    cursor.yHotspot = 0;
    cursor.hbmMask = static_cast<HBITMAP>(mask.get());
    cursor.hbmColor = bitmap;
    // CreateIconIndirect copies both bitmaps, so the mask can be freed on return and the picture
    // keeps its own.
    return UniqueCursor(CreateIconIndirect(&cursor));
}
