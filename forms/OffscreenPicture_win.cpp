/*
 * Creates a memory DC and a matching bitmap, and leaves the picture empty for sizes below 1.
 */
#include "forms/OffscreenPicture_win.h"

OffscreenPicture::OffscreenPicture(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    // CreateCompatibleBitmap on this DC would give a monochrome bitmap, since a new memory DC
    // holds one.
    HBITMAP bitmap = CreateBitmap(width, height, static_cast<UINT>(GetDeviceCaps(dc, PLANES)),
                                  static_cast<UINT>(GetDeviceCaps(dc, BITSPIXEL)), nullptr);
    Adopt(dc, bitmap, width, height);
}
