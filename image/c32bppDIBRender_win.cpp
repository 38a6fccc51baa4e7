// The Windows part of Render: AlphaBlend, the GDI+ bridge, and blending the
// own path's pixels onto a device through a 24-bit DIB section.
#include <windows.h>

#include <cstdlib>
#include <optional>

#include "base/ScopeGuard.h"
#include "base/SystemVersion.h"
#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/c32bppDIBRender.h"
#include "image/c32bppDIBRender_win.h"
#include "image/GdiSelection_win.h"
#include "image/OwnDCSelection.h"
#include "image/cGDIPlus.h"
#include "image/modParsers.h"

namespace {
// The DC a device path draws on: the host image's own (selected for the
// call) or the caller's.
class TargetDC {
public:
    // A host image takes precedence: `destinationDC` is then ignored and drawing goes to the DC of
    // the host's own selection.
    TargetDC(c32bppDIB* host, HDC destinationDC) {
        if (host) host_.emplace(*host);
        dc_ = host ? host_->dc() : destinationDC;
    }
    HDC get() const { return dc_; }

private:
    // Held as a member so that the host stays selected as long as `dc_` is in use; the object must
    // therefore outlive every drawing call on get().
    std::optional<OwnDCSelection> host_;
    HDC dc_ = nullptr;
};
}  // namespace

// Copies the job into the bridge's argument record and draws on the host's DC or the caller's. A
// null target skips the drawing and gives false.
bool RenderWithGdiPlusPath(c32bppDIB& image, HDC destinationDC, const RenderJob& j, float angle) {
    const TargetDC targetDC(j.destHostDIB, destinationDC);
    HDC target = targetDC.get();
    bool ok = false;
    if (target) {
        cGDIPlus::RenderArgs a;
        a.Angle = angle;
        a.Opacity = j.Opacity;
        a.destX = j.destX;
        a.destY = j.destY;
        a.destWidth = j.destWidth;
        a.destHeight = j.destHeight;
        a.srcX = j.srcX;
        a.srcY = j.srcY;
        a.srcWidth = j.srcWidth;
        a.srcHeight = j.srcHeight;
        a.HighQuality = j.HighQuality;
        a.grayScale = j.grayScale;
        a.token = image.gdiToken();
        a.LightAdjustment = j.LightAdjustment;
        if (image.KeepGDIplusActive()) {
            std::unique_ptr<ImageDeviceCache>& cache = c32bppDIBInternal::DeviceCache(image);
            // The bridge is created on the first call and stays with the image, so later calls
            // reuse it. The cast below relies on this cache holding nothing but a cGDIPlus.
            if (!cache) cache = std::make_unique<cGDIPlus>();
            ok = static_cast<cGDIPlus&>(*cache).RenderWithGdiPlus(image, target, a);
        } else {
            // Without KeepGDIplusActive the bridge lives for this one drawing only.
            cGDIPlus bridge;
            ok = bridge.RenderWithGdiPlus(image, target, a);
        }
    }
    // GDI may queue drawing calls per thread. The flush completes them before anyone touches a DIB
    // section's pixels directly.
    GdiFlush();
    return ok;
}

bool RenderWithAlphaBlend(c32bppDIB& image, HDC destinationDC, const RenderJob& j) {
    const TargetDC targetDC(j.destHostDIB, destinationDC);
    HDC target = targetDC.get();
    const OwnDCSelection mine(image);
    HDC source = mine.dc();
    bool ok = false;
    if (target && source) {
        // Platform 2 is the NT family of Windows.
        const bool halftone = j.SetHalfTone && CurrentSystemVersion().platformId == 2;
        int previousMode = 0;
        POINT previousOrigin{};
        if (halftone) {
            previousMode = SetStretchBltMode(target, HALFTONE);
            // HALFTONE stretching needs the brush origin set after the mode, or brush patterns can
            // be misaligned. The old origin is kept for the restore.
            SetBrushOrgEx(target, 0, 0, &previousOrigin);
        }
        const ScopeExit restoreMode([&] {
            // A previous mode of 0 means that SetStretchBltMode failed, so there is nothing to put
            // back.
            if (!halftone || !previousMode) return;
            SetStretchBltMode(target, previousMode);
            SetBrushOrgEx(target, previousOrigin.x, previousOrigin.y, nullptr);
        });
        BLENDFUNCTION bf{};
        bf.BlendOp = AC_SRC_OVER;
        // Percent to a byte, rounded down: 100 gives 255, 50 gives 127.
        bf.SourceConstantAlpha = static_cast<BYTE>(j.Opacity * 255 / 100);
        // With AC_SRC_ALPHA the source pixels must be premultiplied. With 0 their alpha byte is
        // ignored and the constant alpha alone decides.
        bf.AlphaFormat = image.Alpha() > 0 ? AC_SRC_ALPHA : 0;
        ok = AlphaBlend(target, j.destX, j.destY, j.destWidth, j.destHeight, source, j.srcX, j.srcY, j.srcWidth,
                        j.srcHeight, bf) != FALSE;
    }
    GdiFlush();
    return ok;
}

// Reads the device area into a 24-bit section, blends the picture's rows over it in memory, then
// writes the area back. The device thus supplies the background that the opacity works on.
bool BlendPixelsOntoDevice(HDC destinationDC, const PictureRef& picture, int32_t pictureX, int32_t pictureY,
                           int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t opacity255,
                           int32_t grayScale) {
    if (!destinationDC) return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;  // bottom-up
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    WindowDC screen(nullptr);
    UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;
    void* bits = nullptr;
    UniqueGdiObject section(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return false;
    {
        // The section is selected only while it is being filled, and the flush ends the BitBlt
        // before the loop reads `bits`.
        GdiSelection selected(memory.get(), section.get());
        BitBlt(memory.get(), 0, 0, width, height, destinationDC, destX, destY, SRCCOPY);
        GdiFlush();
    }
    const int32_t rowBytes = ScanWidth(24, width);
    for (int32_t k = 0; k < height; ++k) {  // k from the top
        const uint8_t* s = picture.PixelFromTop(picture.x + pictureX, pictureY + k);
        // The section is bottom-up while k counts from the top: with height 10, k = 0 goes to
        // stored row 9 and k = 9 to row 0.
        uint8_t* d = static_cast<uint8_t*>(bits) + static_cast<int64_t>(height - 1 - k) * rowBytes;
        BlendSpan(s, d, width, 3, opacity255, grayScale);
    }
    const int lines = SetDIBitsToDevice(destinationDC, destX, destY, width, height, 0, 0, 0, height, bits, &bi,
                                        DIB_RGB_COLORS);
    // SetDIBitsToDevice returns the number of lines set, so 0 counts as failure.
    return lines > 0;
}
