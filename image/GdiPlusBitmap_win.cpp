/*
 * Starts GDI+ at the last stored row and steps backwards: for 10 x 3 pixels, at byte 80 with
 * stride -40.
 */
#include "image/GdiPlusBitmap_win.h"

Gdiplus::GpBitmap* UprightBitmap(const uint8_t* bits, int32_t width, int32_t height, Gdiplus::PixelFormat format) {
    Gdiplus::GpBitmap* bmp = nullptr;
    const INT stride = width * 4;
    BYTE* top = const_cast<BYTE*>(bits) + static_cast<size_t>(height - 1) * stride;
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, -stride, format, top, &bmp) != Gdiplus::Ok)
        return nullptr;
    return bmp;
}
