/*
 * Reads a GDI bitmap into a heap buffer as 32-bit rows, has BrightenRectPixels change the
 * rectangle there and writes the whole picture back. A failure at any step before the write leaves
 * the bitmap as it was.
 */
#include "render/effects/modImageEffect1_win.h"

#include <new>
#include <memory>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "render/effects/modImageEffect1.h"

void BrightenRect(HDC hDC, HBITMAP hBitmap, int16_t Delta, float X1, float Y1, float X2, float Y2) {
    BITMAP bm{};
    if (!hBitmap || GetObjectW(hBitmap, sizeof(bm), &bm) == 0) return;
    const int32_t width = bm.bmWidth, height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    const int64_t bytes = static_cast<int64_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || bytes > 0x7FFFFFFF) return;

    UniqueMemoryDC dc(CreateCompatibleDC(hDC));
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
    if (!dc || !buffer) return;
    // BrightenRectPixels finds its rows from the end of the buffer, so this order must stay
    // bottom-up, and the same header must describe the write-back.
    BITMAPINFO bi = BitmapInfo32(width, height);  // bottom-up rows
    if (GetDIBits(dc.get(), hBitmap, 0, static_cast<UINT>(height), buffer.get(), &bi, DIB_RGB_COLORS) == 0) return;
    BrightenRectPixels(std::span<uint8_t>(buffer.get(), static_cast<size_t>(bytes)), width, height, Delta, X1, Y1,
                       X2, Y2);
    SetDIBits(hDC, hBitmap, 0, static_cast<UINT>(height), buffer.get(), &bi, DIB_RGB_COLORS);
}
