// Bridges between 32-bit cDIB images and GDI+ bitmaps, and drawing a cDIB
// with constant opacity. A bitmap made from a cDIB holds its memory rows
// upside down (memory row r = bitmap row Height - 1 - r) in the 32-bit ARGB
// format (straight alpha); bringing a bitmap back turns it again, so a round
// trip leaves every pixel where it was. GDI+ must be running.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <ocidl.h>

#include <cstdint>
#include <memory>

#include "base/WinHandles_win.h"
#include "palette/dib/cDIB.h"

// Owner of a GDI+ image or bitmap.
struct GdipImageDeleter {
    void operator()(Gdiplus::GpImage* image) const {
        if (image) Gdiplus::DllExports::GdipDisposeImage(image);
    }
};
using UniqueGdipBitmap = std::unique_ptr<Gdiplus::GpBitmap, GdipImageDeleter>;

// A new bitmap of the image's size holding its pixels; null for an image
// that is not 32 bits or when GDI+ fails.
UniqueGdipBitmap DIBToGdipBitmap(const cDIB& dib);
// The bitmap's pixels into the 32-bit image of the same size.
bool GdipBitmapToDIB(cDIB& dib, Gdiplus::GpBitmap* bitmap);
// Draws the whole source over the whole target (both 32 bits), bicubic when
// HighQuality, else nearest neighbour, composited over the target's pixels.
bool ResizeDIB(const cDIB& source, cDIB& target, bool HighQuality);
// Draws a 32-bit image through GDI+ with its alpha scaled by Alpha / 255;
// a source size of 0 means the whole image. `Blend` has no effect. False
// for other depths or when GDI+ fails.
bool DrawDIBAlpha(const cDIB& dib, HDC hdc, int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t xSrc,
                  int32_t ySrc, int32_t SrcWidth, int32_t SrcHeight, uint8_t Alpha, bool Blend, bool Interpolate);
// A picture object holding a screen-compatible copy of the image; null
// without an image.
ComPtr<IPicture> DibToPicture(const cDIB& dib);
