// cGDIPlus: the image container's bridge to GDI+. Made for a single call in
// almost every case. This declaration is portable; the native build has no
// GDI+ and every member reports failure there, which sends callers down their
// own-codec paths.
#pragma once
#include <cstdint>

class cGDIPlus {
public:
    cGDIPlus() = default;
    ~cGDIPlus();
    cGDIPlus(const cGDIPlus&) = delete;
    cGDIPlus& operator=(const cGDIPlus&) = delete;

    // Whether GDI+ can be started. Starts it into `gdiToken`; unless
    // KeepToken is True it is shut down again at once (a mere test).
    bool isGDIplusOk(uintptr_t& gdiToken, bool KeepToken = false);
    // Start (shutdown False) or end GDI+ for a token.
    bool GdiPlusStartStop(uintptr_t& token, bool shutdown);

    uintptr_t OwnToken() const { return ownToken_; }

private:
    uintptr_t ownToken_ = 0;    // a start made by the bridge itself
    void* heldImage_ = nullptr; // GDI+ bitmap over a container's pixels
    int32_t heldOrientation_ = 0;
};
