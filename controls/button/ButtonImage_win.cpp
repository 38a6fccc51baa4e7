// PaintImage: a bitmap or icon made see-through by its mask colour or its
// own mask, with a soft shadow, blended at a constant alpha. The work runs
// on a bottom-up 32-bit picture that lives for one call.
#include <span>
#include <vector>

#include "app/modXpThemeSupport_win.h"
#include "base/BitmapInfo_win.h"
#include "controls/button/ButtonImagePasses.h"
#include "controls/button/ctlButton_win.h"
#include "forms/BitmapDC_win.h"

namespace {
// bits_ is set only when Adopt succeeds. It points into the section's memory, so a span from
// Pixels must not be used after the picture is gone.
class WorkingPicture : public BitmapDC {
public:
    WorkingPicture(int32_t width, int32_t height) {
        if (width < 1 || height < 1) return;
        WindowDC screen(nullptr);
        HDC dc = CreateCompatibleDC(screen.get());
        const BITMAPINFO info = BitmapInfo32(width, height);  // rows bottom-up
        void* bits = nullptr;
        HBITMAP section = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (Adopt(dc, section, width, height)) bits_ = static_cast<uint32_t*>(bits);
    }
    std::span<uint32_t> Pixels() {
        // GDI may batch drawing calls; the flush completes them before the memory is touched
        // directly. Without a picture the span is empty and the passes do nothing.
        GdiFlush();
        if (!bits_) return {};
        return {bits_, static_cast<size_t>(width()) * static_cast<size_t>(height())};
    }

private:
    uint32_t* bits_ = nullptr;
};

// A bitmap selected into a memory DC for one copy.
void CopyBitmap(HDC target, HBITMAP source, int32_t width, int32_t height, DWORD rop) {
    UniqueMemoryDC dc(CreateCompatibleDC(target));
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc.get(), source);
    BitBlt(target, 0, 0, width, height, dc.get(), 0, 0, rop);
    // A bitmap can be selected into only one DC at a time, so it is taken out again to leave it
    // free for its next use.
    SelectObject(dc.get(), old);
}

// The icon's mask inverted into a monochrome bitmap of the picture's size,
// read back in the picture's own 32-bit layout.
std::vector<uint32_t> InvertedMask(HBITMAP mask, int32_t maskWidth, int32_t maskHeight, int32_t width, int32_t height) {
    // Starts as zeros, so a failure below yields a mask that makes the whole picture transparent.
    std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    UniqueGdiObject mono(CreateBitmap(width, height, 1, 1, nullptr));
    if (!dc || !mono) return out;
    HGDIOBJ old = SelectObject(dc.get(), mono.get());
    // A new bitmap's bits are undefined. Black keeps the margin outside the mask at 0, which
    // ApplyIconMask turns transparent.
    PatBlt(dc.get(), 0, 0, width, height, BLACKNESS);
    // In an icon's mask 0 marks the opaque pixels, so the inverted copy sets exactly those to
    // white.
    CopyBitmap(dc.get(), mask, maskWidth, maskHeight, NOTSRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a DC.
    SelectObject(dc.get(), old);
    BITMAPINFO info = BitmapInfo32(width, height);
    GetDIBits(dc.get(), static_cast<HBITMAP>(mono.get()), 0, static_cast<UINT>(height), out.data(), &info, DIB_RGB_COLORS);
    return out;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}
}  // namespace

void ctlButton::PaintImage(HANDLE hImage, HDC hdc, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t maxAlpha,
                           int32_t maskColor, int32_t shadowColor, int32_t shadowOpacity, int32_t xOffset,
                           int32_t yOffset) {
    xOffset = ShadowOffset(xOffset);
    yOffset = ShadowOffset(yOffset);
    if (!hImage) return;
    // An icon handle is not a GDI object, so GetObjectType does not report OBJ_BITMAP for it and
    // it takes the icon branch.
    const bool isBitmap = GetObjectType(hImage) == OBJ_BITMAP;
    HBITMAP source = nullptr;
    // The icon information hands out copies of both bitmaps.
    UniqueGdiObject iconColor, iconMask;
    if (isBitmap) {
        source = static_cast<HBITMAP>(hImage);
    } else {
        ICONINFO info{};
        if (!GetIconInfo(static_cast<HICON>(hImage), &info)) return;
        iconColor.reset(info.hbmColor);
        iconMask.reset(info.hbmMask);
        source = info.hbmColor;
    }
    const SIZE size = BitmapSize(source);
    const ImagePictureSize picture = WorkingPictureSize(size.cx, size.cy, xOffset, yOffset);
    WorkingPicture work(picture.width, picture.height);
    if (!work.dc()) return;
    if (isBitmap) {
        // The shadow's margin gets the mask colour first, so MaskColorToAlpha clears it along with
        // the image's own masked pixels. Icons need no fill because their inverted mask is 0
        // there.
        UniqueGdiObject brush(CreateSolidBrush(pvTranslateColor(maskColor)));
        const RECT all{0, 0, picture.width, picture.height};
        if (brush) FillRect(work.dc(), &all, static_cast<HBRUSH>(brush.get()));
    }
    // The copy goes to the top left, which in bottom-up memory leaves rows 0 to yOffset free
    // beneath the image, where the shadow falls.
    CopyBitmap(work.dc(), source, size.cx, size.cy, SRCCOPY);
    if (isBitmap) {
        MaskColorToAlpha(work.Pixels(), static_cast<int32_t>(pvTranslateColor(maskColor)));
    } else {
        const SIZE maskSize = BitmapSize(static_cast<HBITMAP>(iconMask.get()));
        ApplyIconMask(work.Pixels(), InvertedMask(static_cast<HBITMAP>(iconMask.get()), maskSize.cx, maskSize.cy,
                                                  picture.width, picture.height));
        iconColor.reset();
        iconMask.reset();
    }
    // -1 means no shadow; the margin stays part of the picture all the same.
    if (shadowColor != -1)
        AddDropShadow(work.Pixels(), picture.width, picture.height, static_cast<int32_t>(pvTranslateColor(shadowColor)),
                      shadowOpacity, xOffset, yOffset);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, maxAlpha, AC_SRC_ALPHA};
    // The whole picture, margin included, is stretched to w x h: a 16 x 16 image with both offsets
    // 1 keeps its own size only at 18 x 18. AC_SRC_ALPHA expects premultiplied colours, and
    // maxAlpha scales them and the alphas once more.
    AlphaBlend(hdc, x, y, w, h, work.dc(), 0, 0, picture.width, picture.height, blend);
}
