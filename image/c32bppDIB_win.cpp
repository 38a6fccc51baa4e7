// The Windows part of c32bppDIB: pixels in a DIB section, the own memory DC,
// GDI regions and GDI+ tokens.
#include <windows.h>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus.h"
#include "image/modParsers_win.h"

namespace {
class DibSectionAllocatorImpl final : public IPixelAllocator {
public:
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
        if (b.handle) DeleteObject(static_cast<HBITMAP>(b.handle));
        b = PixelBuffer{};
    }
};

HDC CreateScreenCompatibleDC() {
    WindowDC screen(nullptr);
    return CreateCompatibleDC(screen.get());
}
}  // namespace

IPixelAllocator& DibSectionAllocator() {
    static DibSectionAllocatorImpl allocator;
    return allocator;
}

void c32bppDIB::ReleaseOwnDC() {
    if (!ownDC_) return;
    HDC dc = static_cast<HDC>(ownDC_);
    if (ownDCPrevBitmap_) SelectObject(dc, static_cast<HGDIOBJ>(ownDCPrevBitmap_));
    DeleteDC(dc);
    ownDC_ = nullptr;
    ownDCPrevBitmap_ = nullptr;
}

void c32bppDIB::TakeDIBOutOfOwnDC() {
    if (ownDC_ && ownDCPrevBitmap_) {
        SelectObject(static_cast<HDC>(ownDC_), static_cast<HGDIOBJ>(ownDCPrevBitmap_));
        ownDCPrevBitmap_ = nullptr;
    }
}

void c32bppDIB::PutDIBIntoOwnDC() {
    if (ownDC_ && !ownDCPrevBitmap_ && buffer_.handle)
        ownDCPrevBitmap_ = SelectObject(static_cast<HDC>(ownDC_), static_cast<HGDIOBJ>(buffer_.handle));
}

void c32bppDIB::CreateOwnDCIfManaged() {
    if (manageOwnDC_ && !ownDC_) ownDC_ = CreateScreenCompatibleDC();
}

void c32bppDIB::SetManageOwnDC(bool manage) {
    if (!manage) {
        ReleaseOwnDC();
    } else if (!ownDC_ && HasImage()) {
        ownDC_ = CreateScreenCompatibleDC();  // created, the DIB not selected
    }
    manageOwnDC_ = manage;
}

HDC__* c32bppDIB::LoadDIBinDC(bool bLoad) {
    if (bLoad) {
        // Only a DIB section can be selected (not heap pixels of a test).
        if (!HasImage() || GetObjectType(static_cast<HGDIOBJ>(buffer_.handle)) != OBJ_BITMAP) return nullptr;
        if (!ownDC_) ownDC_ = CreateScreenCompatibleDC();
        if (!ownDC_) return nullptr;
        PutDIBIntoOwnDC();
        return static_cast<HDC>(ownDC_);
    }
    TakeDIBOutOfOwnDC();
    if (!manageOwnDC_ && ownDC_) {
        DeleteDC(static_cast<HDC>(ownDC_));
        ownDC_ = nullptr;
    }
    ownDCPrevBitmap_ = nullptr;
    return nullptr;
}

HRGN__* c32bppDIB::CreateRegion(int32_t Style, int32_t xOffset, int32_t yOffset) const {
    if (!HasImage() || Style < 0 || Style > 2) return nullptr;
    HRGN rgn = RegionFromAlpha(*this, Style);
    if (rgn && (xOffset || yOffset)) OffsetRgn(rgn, xOffset, yOffset);
    return rgn;
}

uintptr_t c32bppDIB::CreateGDIplusToken() {
    cGDIPlus own;
    cGDIPlus& bridge = cachedGdiPlus_ ? *cachedGdiPlus_ : own;
    uintptr_t token = 0;
    return bridge.isGDIplusOk(token, true) ? token : 0;
}

bool c32bppDIB::DestroyGDIplusToken(uintptr_t Token) {
    if (Token == 0) return false;
    cGDIPlus own;
    cGDIPlus& bridge = cachedGdiPlus_ ? *cachedGdiPlus_ : own;
    bridge.GdiPlusStartStop(Token, true);
    return false;
}
