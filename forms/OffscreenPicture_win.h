// An off-screen picture for painting a control before it is shown: a memory
// DC compatible with the screen and a bitmap of the screen's format (the
// planes and bits per pixel that DC reports), no initial contents. The
// DC's first bitmap is selected back before the bitmap and the DC go.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/WinHandles_win.h"

class OffscreenPicture {
public:
    OffscreenPicture() = default;
    // An empty picture (dc() null) when the size is below 1 or creation fails.
    OffscreenPicture(int32_t width, int32_t height);
    ~OffscreenPicture();
    OffscreenPicture(OffscreenPicture&& other) noexcept;
    OffscreenPicture& operator=(OffscreenPicture&& other) noexcept;
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    explicit operator bool() const { return oldBitmap_ != nullptr; }
    HDC dc() const { return oldBitmap_ ? dc_.get() : nullptr; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    void Release();

    UniqueMemoryDC dc_;
    UniqueGdiObject bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
