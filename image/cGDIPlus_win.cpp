#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/WinHandles_win.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/cGDIPlus.h"
#include "image/modParsers_win.h"

cGDIPlus::~cGDIPlus() { GdiPlusStartStop(ownToken_, true); }

bool cGDIPlus::GdiPlusStartStop(uintptr_t& token, bool shutdown) {
    if (!shutdown) {
        Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
        ULONG_PTR t = 0;
        const Gdiplus::Status st = Gdiplus::GdiplusStartup(&t, &input, nullptr);
        if (st != Gdiplus::Ok) {
            token = 0;
            return false;
        }
        token = t;
        return token != 0;
    }
    if (heldImage_) {
        Gdiplus::DllExports::GdipDisposeImage(static_cast<Gdiplus::GpImage*>(heldImage_));
        heldImage_ = nullptr;
    }
    if (token) {
        Gdiplus::GdiplusShutdown(token);
        token = 0;
    }
    heldOrientation_ = 0;
    return false;
}

bool cGDIPlus::isGDIplusOk(uintptr_t& gdiToken, bool KeepToken) {
    if (ownToken_) return true;
    if (!DllExportExists(L"gdiplus.dll", "GdiplusStartup")) return false;
    const bool started = GdiPlusStartStop(gdiToken, false);
    if (started && !KeepToken) GdiPlusStartStop(gdiToken, true);
    return started;
}

bool cGDIPlus::Available(uintptr_t globalToken) {
    if (globalToken || ownToken_) return true;
    if (!DllExportExists(L"gdiplus.dll", "GdiplusStartup")) return false;
    return GdiPlusStartStop(ownToken_, false);
}

namespace {
// A memory stream holding a copy of the bytes; it frees its block itself.
ComPtr<IStream> StreamOverCopy(std::span<const uint8_t> bytes) {
    ComPtr<IStream> stream;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!mem) return stream;
    if (!bytes.empty()) {
        void* p = GlobalLock(mem);
        if (!p) {
            GlobalFree(mem);
            return stream;
        }
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem);
    }
    if (FAILED(CreateStreamOnHGlobal(mem, TRUE, stream.put()))) {
        GlobalFree(mem);
        return stream;
    }
    if (bytes.empty()) {
        ULARGE_INTEGER zero{};
        stream->SetSize(zero);
    }
    return stream;
}
}  // namespace

bool cGDIPlus::LoadWithGdiPlus(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& image,
                               uintptr_t token) {
    using namespace Gdiplus;
    if (!Available(token)) return false;
    GpImage* gp = nullptr;
    if (!fileName.empty()) {
        const std::wstring name(fileName.begin(), fileName.end());
        DllExports::GdipLoadImageFromFile(name.c_str(), &gp);
    } else {
        ComPtr<IStream> stream = StreamOverCopy(bytes);
        if (stream) DllExports::GdipLoadImageFromStream(stream.get(), &gp);
    }
    if (!gp) return false;
    bool ok = false;
    RectF bounds;
    Unit unit = UnitPixel;
    if (DllExports::GdipGetImageBounds(gp, &bounds, &unit) == Ok) {
        const int32_t w = static_cast<int32_t>(std::nearbyint(bounds.Width));
        const int32_t h = static_cast<int32_t>(std::nearbyint(bounds.Height));
        if (image.InitializeDIB(w, h)) {
            HDC dc = image.LoadDIBinDC(true);
            GpGraphics* g = nullptr;
            if (dc && DllExports::GdipCreateFromHDC(dc, &g) == Ok && g) {
                ok = DllExports::GdipDrawImageRectRectI(g, gp, 0, 0, w, h, static_cast<INT>(bounds.X),
                                                        static_cast<INT>(bounds.Y), w, h, UnitPixel, nullptr,
                                                        nullptr, nullptr) == Ok;
                DllExports::GdipDeleteGraphics(g);
            }
            image.LoadDIBinDC(false);
        }
    }
    DllExports::GdipDisposeImage(gp);
    if (!ok) {
        image.DestroyDIB();
        return false;
    }
    int32_t state = 0, kind = 0;
    ValidateAlphaChannel(image.View(), false, state, kind);
    image.SetAlpha(state);
    c32bppDIBInternal::SetImageType(image, 10);
    return true;
}
