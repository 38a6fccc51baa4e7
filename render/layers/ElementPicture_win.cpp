/*
 * Decodes an image file with GDI+ and draws it, fitted, into a DIB of the element's size. The DIB
 * is first filled by hand, transparent inside the target rectangle and opaque black outside, and
 * the image is then drawn over the transparent part, so its own alpha survives.
 */
#include "render/layers/ElementPicture_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "base/GdiPlusSession_win.h"
#include "base/GdipObjects_win.h"
#include "image/GdiPlusBitmap_win.h"
#include "image/GdiPlusDecode_win.h"
#include "render/primitives/FittedPlacement.h"

namespace {
// The right and bottom edges are outside: x = 10 with width 5 covers columns 10 to 14.
bool Inside(const PlacementRect& r, int32_t x, int32_t y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}
}  // namespace

bool LoadElementPicture(std::span<const uint8_t> bytes, int32_t width, int32_t height, c32bppDIB& picture) {
    using namespace Gdiplus;
    if (width <= 0 || height <= 0) return false;
    // Declared before the GDI+ objects so that it is destroyed after them; they must be released
    // while GDI+ is still running.
    GdiPlusSession session;
    if (!session) return false;
    GdipImage image = DecodeImageBytes(bytes);
    if (!image) return false;
    UINT w = 0, h = 0;
    DllExports::GdipGetImageWidth(image.get(), &w);
    DllExports::GdipGetImageHeight(image.get(), &h);
    const FittedPlacement p = ComputeFittedPlacement(static_cast<int32_t>(w), static_cast<int32_t>(h), width, height,
                                                     true, true, false);
    // Bytes that do not decode have already returned, so in that case the caller's picture is
    // untouched.
    if (!picture.InitializeDIB(width, height)) return false;
    // Transparent where the picture goes, opaque black beside it; rows are
    // bottom-up, premultiplied blue, green, red, alpha.
    uint8_t* bits = picture.BitsPointer();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* px = bits + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
            px[0] = px[1] = px[2] = 0;
            px[3] = Inside(p.target, x, y) ? 0 : 255;
        }
    {
        // The inner block ends the drawing objects before SetAlpha: g is released first, then the
        // target it draws on.
        GdipImage target(UprightBitmap(bits, width, height, PixelFormat32bppPARGB));
        GdipGraphics g;
        if (!target || DllExports::GdipGetImageGraphicsContext(target.get(), g.put()) != Ok) return false;
        DllExports::GdipSetInterpolationMode(g.get(), InterpolationModeHighQualityBicubic);
        DllExports::GdipDrawImageRectRectI(g.get(), image.get(), p.target.x, p.target.y, p.target.width,
                                           p.target.height, p.source.x, p.source.y, p.source.width, p.source.height,
                                           UnitPixel, nullptr, nullptr, nullptr);
    }
    picture.SetAlpha(2);
    return true;
}
