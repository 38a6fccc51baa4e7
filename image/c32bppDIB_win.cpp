// The Windows part of c32bppDIB: pixels in DIB sections (and the memory DC
// they are selected into), GDI regions and GDI+ tokens.
#include <windows.h>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIB_win.h"
#include "image/cGDIPlus.h"
#include "image/modParsers_win.h"

namespace {
class DibSectionAllocatorImpl final : public IPixelAllocator {
public:
    // Gives an empty buffer when the section cannot be made. `bits` belongs to the section, so the
    // handle is the one thing to free.
    PixelBuffer Allocate(int32_t width, int32_t height) override {
        PixelBuffer b;
        BITMAPINFO bi = BitmapInfo32(width, height);  // positive: rows bottom-up
        WindowDC screen(nullptr);
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dib && bits) {
            b.bits = static_cast<uint8_t*>(bits);
            b.handle = dib;
        } else if (dib) {
            DeleteObject(dib);
        }
        return b;
    }
    void Release(PixelBuffer& b) override {
        // Deleting the section also frees its pixels. It must no longer be selected into a DC, as
        // GDI refuses to delete a selected bitmap.
        if (b.handle) DeleteObject(static_cast<HBITMAP>(b.handle));
        // Clearing the record makes a second Release harmless.
        b = PixelBuffer{};
    }
    SystemObject CreateMemoryDC() override {
        WindowDC screen(nullptr);
        // The deleter travels with the DC, so whoever holds the object needs no GDI call to end
        // it.
        return SystemObject(CreateCompatibleDC(screen.get()), [](void* dc) { DeleteDC(static_cast<HDC>(dc)); });
    }
    void* SelectPixels(void* dc, const PixelBuffer& b) override {
        // Only a DIB section can be selected (not heap pixels a test gave).
        if (!b.handle || GetObjectType(static_cast<HGDIOBJ>(b.handle)) != OBJ_BITMAP) return nullptr;
        // Returns the object that was selected before; the caller passes it to RestoreSelection
        // before the section is released or the DC deleted.
        return SelectObject(static_cast<HDC>(dc), static_cast<HGDIOBJ>(b.handle));
    }
    void RestoreSelection(void* dc, void* previous) override {
        SelectObject(static_cast<HDC>(dc), static_cast<HGDIOBJ>(previous));
    }
};
}  // namespace

IPixelAllocator& DibSectionAllocator() {
    // One allocator, built on first use, serves all callers; it has no data members.
    static DibSectionAllocatorImpl allocator;
    return allocator;
}

HRGN__* c32bppDIB::CreateRegion(int32_t Style, int32_t xOffset, int32_t yOffset) const {
    if (!HasImage() || Style < 0 || Style > 2) return nullptr;
    HRGN rgn = RegionFromAlpha(*this, Style);
    // OffsetRgn moves the region in place, so the same handle is returned.
    if (rgn && (xOffset || yOffset)) OffsetRgn(rgn, xOffset, yOffset);
    return rgn;
}

uintptr_t c32bppDIB::CreateGDIplusToken() {
    cGDIPlus own;
    // Uses the image's cached bridge when there is one, else a temporary that ends with this call.
    cGDIPlus& bridge = deviceCache_ ? static_cast<cGDIPlus&>(*deviceCache_) : own;
    uintptr_t token = 0;
    // 0 stands for "no token", and DestroyGDIplusToken ignores it.
    return bridge.isGDIplusOk(token, true) ? token : 0;
}

bool c32bppDIB::DestroyGDIplusToken(uintptr_t Token) {
    if (Token == 0) return false;
    cGDIPlus own;
    cGDIPlus& bridge = deviceCache_ ? static_cast<cGDIPlus&>(*deviceCache_) : own;
    bridge.GdiPlusStartStop(Token, true);
    return false;
}
