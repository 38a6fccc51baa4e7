// The header of an uncompressed 32-bit DIB, the one pixel layout the program
// hands to GDI: a positive height means rows bottom-up, a negative one top-down.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdlib>

inline BITMAPINFO BitmapInfo32(int32_t width, int32_t height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    bi.bmiHeader.biSizeImage = static_cast<DWORD>(static_cast<int64_t>(width) * std::abs(height) * 4);
    return bi;
}
