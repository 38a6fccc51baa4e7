// GDI+ bitmaps laid over pixels in memory, so that a picture the program
// already holds reaches GDI+ without being encoded and decoded again.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

// A bitmap over 32-bit bottom-up rows, made upright by a negative stride:
// nothing is turned in place, so the pixels are never changed. The rows must
// outlive the bitmap; null when GDI+ refuses.
Gdiplus::GpBitmap* UprightBitmap(const uint8_t* bits, int32_t width, int32_t height, Gdiplus::PixelFormat format);
