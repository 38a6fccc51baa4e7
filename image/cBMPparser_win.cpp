// Picture objects and bitmap handles to 32-bit images.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "base/Numbers.h"
#include "base/WinHandles_win.h"
#include "image/BitmapRows_win.h"
#include "image/GdiSelection_win.h"
#include "image/OwnDCSelection.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/cBMPparser.h"
#include "image/modParsers.h"

namespace {

// HIMETRIC (1/100 mm) to screen pixels.
int32_t HimetricToPixels(OLE_XSIZE_HIMETRIC himetric, int32_t dpi) {
    // An inch is 2540 HIMETRIC or 1440 twips. At 96 dpi a pixel is 15 twips, so 2540 gives 1440 /
    // 15 = 96 pixels.
    return RoundHalfEven(static_cast<double>(himetric) * 1440.0 / 2540.0 / (1440.0 / dpi));
}

void SetAllAlpha(c32bppDIB& image, uint8_t value) {
    const PixelView view = image.View();
    for (int32_t r = 0; r < view.rows; ++r) {
        uint8_t* p = view.row(r);
        for (int32_t x = 0; x < image.Width(); ++x) p[x * 4 + 3] = value;
    }
}

// Copies a 32-bit bitmap into the image: straight from its pixel buffer
// when it is a DIB section, else through GetDIBits. False when neither works.
bool Copy32(HBITMAP bitmap, const BITMAP& info, c32bppDIB& cHost) {
    const size_t bytes = static_cast<size_t>(cHost.Width()) * cHost.Height() * 4;
    // `bmBits` is set only for DIB sections. The row width must match too, because the block is
    // copied in one piece.
    if (info.bmBits && info.bmWidthBytes == cHost.Width() * 4) {
        std::memcpy(cHost.BitsPointer(), info.bmBits, bytes);
        return true;
    }
    return GetBitmapRows32(bitmap, cHost);
}

// Tries to copy a 32-bit bitmap with its alpha; any other depth, or a failed copy, is drawn
// through GDI and becomes opaque.
bool ConvertHandle(HBITMAP handle, c32bppDIB& cHost) {
    BITMAP info{};
    // GetObjectW returns the number of bytes it filled in, so a handle that yields no complete
    // BITMAP is refused before the image is touched.
    if (GetObjectW(handle, sizeof(info), &info) != sizeof(info)) return false;
    const int32_t height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    if (!cHost.InitializeDIB(info.bmWidth, height)) return false;
    const bool copied = info.bmBitsPixel == 32 && Copy32(handle, info, cHost);
    if (copied) {
        int32_t alphaState = 0, kind = 0;
        ValidateAlphaChannel(cHost.View(), true, alphaState, kind);
        cHost.SetAlpha(alphaState);
        c32bppDIBInternal::SetImageType(cHost, kind);
        return true;
    }
    bool drawn = false;
    {
        const OwnDCSelection selected(cHost);
        HDC target = selected.dc();
        UniqueMemoryDC source(CreateCompatibleDC(target));
        if (target && source) {
            GdiSelection bitmap(source.get(), handle);
            // BitBlt converts from any colour depth, but the alpha bytes afterwards mean nothing;
            // hence SetAllAlpha below.
            drawn = BitBlt(target, 0, 0, cHost.Width(), height, source.get(), 0, 0, SRCCOPY) != 0;
        }
        // Ends the drawing before the pixels are written directly.
        GdiFlush();
    }
    if (!drawn) {
        // The image was already set up for the new size, so it is emptied rather than left with
        // undrawn pixels.
        cHost.DestroyDIB();
        return false;
    }
    SetAllAlpha(cHost, 255);
    cHost.SetAlpha(kAlphaNone);
    c32bppDIBInternal::SetImageType(cHost, 1);
    return true;
}

// Lets the picture object draw itself into the image at screen size, then repairs the alpha, which
// GDI drawing does not maintain. Metafiles may leave areas untouched, and those become
// transparent; other kinds become fully opaque.
bool ConvertPicture(IPicture* picture, c32bppDIB& cHost) {
    SHORT type = PICTYPE_NONE;
    if (FAILED(picture->get_Type(&type)) || type == PICTYPE_NONE || type == PICTYPE_UNINITIALIZED) return false;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    int32_t dpiX = 96, dpiY = 96;
    {
        WindowDC screen(nullptr);
        dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
        dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    const int32_t w = HimetricToPixels(hmWidth, dpiX), h = HimetricToPixels(hmHeight, dpiY);
    if (!cHost.InitializeDIB(w, h)) return false;
    const bool metafile = type == PICTYPE_METAFILE || type == PICTYPE_ENHMETAFILE;
    // Untouched metafile pixels keep alpha 255, which tells them apart.
    if (metafile) std::memset(cHost.BitsPointer(), 255, static_cast<size_t>(w) * h * 4);
    bool drawn = false;
    {
        const OwnDCSelection selected(cHost);
        HDC dc = selected.dc();
        // HIMETRIC heights run upwards, so the source starts at the full height and extends by a
        // negative one; otherwise the picture would come out upside down.
        drawn = dc && SUCCEEDED(picture->Render(dc, 0, 0, w, h, 0, hmHeight, hmWidth, -hmHeight, nullptr));
        GdiFlush();
    }
    if (!drawn) {
        cHost.DestroyDIB();
        return false;
    }
    if (metafile) {
        bool anyClear = false;
        const PixelView view = cHost.View();
        for (int32_t r = 0; r < view.rows; ++r) {
            uint8_t* p = view.row(r);
            for (int32_t x = 0; x < w; ++x, p += 4) {
                // The marks are reversed here: 255 means never drawn and becomes fully clear,
                // anything else was drawn and becomes opaque.
                if (p[3] == 255) {
                    std::memset(p, 0, 4);
                    anyClear = true;
                } else {
                    p[3] = 255;
                }
            }
        }
        // One untouched pixel is enough for the image to count as having alpha.
        cHost.SetAlpha(anyClear ? kAlphaSimple : kAlphaNone);
    } else {
        SetAllAlpha(cHost, 255);
        cHost.SetAlpha(kAlphaNone);
    }
    // The PICTYPE value serves directly as the image type; PICTYPE_BITMAP is 1, the number
    // ConvertHandle sets for an opaque bitmap.
    c32bppDIBInternal::SetImageType(cHost, type);
    return true;
}

}  // namespace

bool cBMPparser::ConvertstdPicTo32bpp(IPicture* stdPic, HBITMAP__* handle, c32bppDIB& cHost, int32_t) {
    // The picture object wins when both are given, and the handle is not tried if it fails.
    if (stdPic) return ConvertPicture(stdPic, cHost);
    if (!handle) return false;
    return ConvertHandle(handle, cHost);
}
