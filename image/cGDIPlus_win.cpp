#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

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
