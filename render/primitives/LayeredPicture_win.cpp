/*
 * A 32-bit bitmap section selected into a memory DC carries the pixels from the GDI+ drawing to
 * UpdateLayeredWindow.
 */
#include "render/primitives/LayeredPicture_win.h"

#include <objidl.h>
#include <gdiplus.h>

#include "app/modWindowServices_win.h"
#include "base/BitmapInfo_win.h"
#include "base/GdiPlusSession_win.h"
#include "base/GdipObjects_win.h"
#include "base/WinHandles_win.h"
#include "image/GdiPlusDecode_win.h"

int32_t ShowPngLayeredWindow(const std::wstring& file, HWND wnd, HDC dc, int32_t width, int32_t height) {
    UniqueMemoryDC memory(CreateCompatibleDC(dc));
    BITMAPINFO info = BitmapInfo32(width, height);
    void* bits = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HGDIOBJ old = (memory && bitmap) ? SelectObject(memory.get(), bitmap.get()) : nullptr;
    if (old) {
        GdiPlusSession session;
        if (session) {
            // Graphics and image are released at the end of this block, before `session` ends.
            GdipGraphics graphics;
            const GdipImage image = DecodeImageFile(file);
            if (image && Gdiplus::DllExports::GdipCreateFromHDC(memory.get(), graphics.put()) == Gdiplus::Ok) {
                UINT w = 0, h = 0;
                Gdiplus::DllExports::GdipGetImageWidth(image.get(), &w);
                Gdiplus::DllExports::GdipGetImageHeight(image.get(), &h);
                Gdiplus::DllExports::GdipDrawImageRectI(graphics.get(), image.get(), 0, 0, static_cast<INT>(w),
                                                        static_cast<INT>(h));
            }
        }
    }
    // UpdateLayeredWindow works only on a window that is already layered, so this comes first.
    SetLayered(wnd, true);
    if (old) {
        SIZE size{width, height};
        POINT source{0, 0};
        // The constant alpha multiplies each pixel's own: an opaque pixel shows at 200 / 255,
        // about 78 percent.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA};
        UpdateLayeredWindow(wnd, dc, nullptr, &size, memory.get(), &source, 0, &blend, ULW_ALPHA);
        // The bitmap must leave the DC before the owners are destroyed: `bitmap` goes first, and
        // GDI does not delete a bitmap that is still selected.
        SelectObject(memory.get(), old);
    }
    return 0;
}
