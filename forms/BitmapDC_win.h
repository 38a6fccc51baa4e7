// A memory DC with a bitmap of its own selected for the DC's whole life:
// the common part of the DIB sections and off-screen pictures of the forms.
// The DC's first bitmap is selected back before the bitmap and the DC go.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/WinHandles_win.h"

class BitmapDC {
public:
    BitmapDC() = default;
    ~BitmapDC() { Release(); }
    BitmapDC(BitmapDC&& other) noexcept;
    BitmapDC& operator=(BitmapDC&& other) noexcept;
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

    explicit operator bool() const { return oldBitmap_ != nullptr; }
    HDC dc() const { return oldBitmap_ ? dc_.get() : nullptr; }
    HBITMAP bitmap() const { return static_cast<HBITMAP>(bitmap_.get()); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

protected:
    // Takes both and selects the bitmap; on failure both are released.
    bool Adopt(HDC dc, HBITMAP bitmap, int32_t width, int32_t height);
    void Release();

private:
    UniqueMemoryDC dc_;
    UniqueGdiObject bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
