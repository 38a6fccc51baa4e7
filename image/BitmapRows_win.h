// Reading a GDI bitmap's pixels into an image of its size as 32-bit
// bottom-up rows, shared by the bitmap and icon conversions.
#pragma once
#include <windows.h>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"

inline bool GetBitmapRows32(HBITMAP bitmap, c32bppDIB& image) {
    BITMAPINFO bi = BitmapInfo32(image.Width(), image.Height());
    WindowDC screen(nullptr);
    return GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(image.Height()), image.BitsPointer(), &bi,
                     DIB_RGB_COLORS) == image.Height();
}
