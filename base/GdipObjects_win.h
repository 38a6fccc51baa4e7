// RAII owners of GDI+ flat-interface objects.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <utility>

// The release function is part of the type, so an owner is no larger than its pointer and cannot
// be mixed up with one that frees differently. GDI+ must still be running when an owner lets go of
// its object, so owners have to end before GdiplusShutdown.
template <typename T, Gdiplus::GpStatus(WINGDIPAPI* Release)(T*)>
class GdipOwner {
public:
    GdipOwner() = default;
    explicit GdipOwner(T* p) : p_(p) {}
    ~GdipOwner() { reset(); }
    GdipOwner(const GdipOwner&) = delete;
    GdipOwner& operator=(const GdipOwner&) = delete;
    // The source is left null, so its destructor releases nothing.
    GdipOwner(GdipOwner&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    GdipOwner& operator=(GdipOwner&& o) noexcept {
        // Without this test a self-move would delete the object it should keep.
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    T* get() const { return p_; }
    // For out parameters of GDI+ create calls: the held object is released first, since the call
    // overwrites the pointer unseen. The address is good only while this owner exists.
    T** put() {
        reset();
        return &p_;
    }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) Release(p_);
        // Cleared so that a later reset or the destructor does not release it twice.
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

using GdipGraphics = GdipOwner<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics>;
using GdipPath = GdipOwner<Gdiplus::GpPath, Gdiplus::DllExports::GdipDeletePath>;
using GdipBrush = GdipOwner<Gdiplus::GpBrush, Gdiplus::DllExports::GdipDeleteBrush>;
using GdipPen = GdipOwner<Gdiplus::GpPen, Gdiplus::DllExports::GdipDeletePen>;
using GdipImage = GdipOwner<Gdiplus::GpImage, Gdiplus::DllExports::GdipDisposeImage>;
using GdipRegion = GdipOwner<Gdiplus::GpRegion, Gdiplus::DllExports::GdipDeleteRegion>;
using GdipMatrix = GdipOwner<Gdiplus::GpMatrix, Gdiplus::DllExports::GdipDeleteMatrix>;
using GdipImageAttributes = GdipOwner<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes>;
using GdipFontFamily = GdipOwner<Gdiplus::GpFontFamily, Gdiplus::DllExports::GdipDeleteFontFamily>;
using GdipFont = GdipOwner<Gdiplus::GpFont, Gdiplus::DllExports::GdipDeleteFont>;
using GdipStringFormat = GdipOwner<Gdiplus::GpStringFormat, Gdiplus::DllExports::GdipDeleteStringFormat>;

// A graphics object on a DC with the given smoothing mode; empty when GDI+
// refuses the DC.
inline GdipGraphics GraphicsOn(HDC dc, int smoothingMode) {
    GdipGraphics g;
    // After a failure g is empty, so the next line skips the smoothing call. That call's own
    // status is not looked at: a refused mode still returns the graphics object.
    if (Gdiplus::DllExports::GdipCreateFromHDC(dc, g.put()) != Gdiplus::Ok) g.reset();
    if (g) Gdiplus::DllExports::GdipSetSmoothingMode(g.get(), static_cast<Gdiplus::SmoothingMode>(smoothingMode));
    return g;
}
