/*
 * Runs an effect of the module on a GDI bitmap by giving it a plane: a pointer to the top row and
 * a signed step to the next one. A suitable DIB section is exposed directly, so effects land in
 * its own memory; other bitmaps go through a temporary copy that is written back at the end. The
 * module is used in a fixed order of load, run, store and progress reset.
 */
#include "render/effects/modImageEffect_win.h"

#include <cstdlib>
#include <memory>

#include "base/BitmapInfo_win.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "render/effects/modImageEffect.h"

namespace {
// The pixels of a 32-bit uncompressed DIB section of exactly that size, as
// rows from the top; an empty plane for any other bitmap.
EffectPlane DibSectionPlane(HBITMAP bitmap, int32_t width, int32_t height) {
    DIBSECTION ds{};
    // For a bitmap that is not a DIB section GetObjectW fills only the smaller BITMAP part, so the
    // returned size tells the two apart.
    if (GetObjectW(bitmap, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits) return {};
    const BITMAPINFOHEADER& h = ds.dsBmih;
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth != width || std::abs(h.biHeight) != height)
        return {};
    if (ds.dsBm.bmWidthBytes != width * 4) return {};
    GdiFlush();  // drawing still queued for this bitmap lands first
    uint8_t* bits = static_cast<uint8_t*>(ds.dsBm.bmBits);
    const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(width) * 4;
    if (h.biHeight < 0) return EffectPlane{bits, rowBytes};
    // A bottom-up section keeps its top row last, so the plane starts there and steps backwards: 5
    // x 10 pixels start at bits + 180 with a step of -20.
    return EffectPlane{bits + rowBytes * (height - 1), -rowBytes};
}
}  // namespace

bool ApplyImageEffect(modImageEffect& module, HBITMAP BitmapHandle, int32_t Width, int32_t Height,
                      int16_t EffectIndex, std::wstring& Text, bool ShowProgress) {
    std::u16string text = ToU16(Text);
    module.SetShowProgress(ShowProgress);

    EffectPlane plane = DibSectionPlane(BitmapHandle, Width, Height);
    std::unique_ptr<uint8_t[]> copy;
    BITMAPINFO bi = BitmapInfo32(Width, -Height);  // top-down rows
    UniqueMemoryDC dc;
    const int64_t bytes = static_cast<int64_t>(Width) * Height * 4;
    if (!plane.top && Width > 0 && Height > 0 && bytes <= 0x7FFFFFFF) {
        // Not our kind of DIB section: transfer 32-bit top-down rows.
        WindowDC screen(nullptr);
        dc.reset(CreateCompatibleDC(screen.get()));
        copy.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]());
        if (dc && copy) {
            GetDIBits(dc.get(), BitmapHandle, 0, static_cast<UINT>(Height), copy.get(), &bi, DIB_RGB_COLORS);
            plane = EffectPlane{copy.get(), static_cast<ptrdiff_t>(Width) * 4};
        }
    }

    // Without a plane the module is loaded as 0 x 0 and the effect still runs, so Text passes
    // through it even when no pixels could be reached.
    module.LoadEffectPixels(plane, plane.top ? Width : 0, plane.top ? Height : 0);
    module.RunEffect(EffectIndex, text);
    module.StoreEffectPixels();
    // Only the transfer route has a copy to send back, and it must follow StoreEffectPixels so
    // that the stored result is what travels.
    if (copy && dc)
        SetDIBits(dc.get(), BitmapHandle, 0, static_cast<UINT>(Height), copy.get(), &bi, DIB_RGB_COLORS);
    module.EffectProgress(0);
    Text = ToWide(text);
    return true;
}

bool ApplyImageEffect(HBITMAP BitmapHandle, int32_t Width, int32_t Height, int16_t EffectIndex,
                      std::wstring& Text, bool ShowProgress) {
    return ApplyImageEffect(ImageEffectModule(), BitmapHandle, Width, Height, EffectIndex, Text, ShowProgress);
}
