// A 32-bit top-down DIB section with a memory DC of its own: the persistent
// picture of a surface. Pixels are bytes blue, green, red, 0, rows from the
// top; the bitmap stays selected into the DC for its whole life and the DC's
// first bitmap is selected back before either is deleted.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/WinHandles_win.h"

class DibSection {
public:
    DibSection() = default;
    // Width and height of at least 1; an empty section when creation fails.
    DibSection(int32_t width, int32_t height);
    ~DibSection();
    DibSection(DibSection&& other) noexcept;
    DibSection& operator=(DibSection&& other) noexcept;
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    explicit operator bool() const { return bits_ != nullptr; }
    HDC dc() const { return dc_.get(); }
    HBITMAP bitmap() const { return static_cast<HBITMAP>(bitmap_.get()); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Row y from the top; GDI's pending drawing is flushed first.
    uint32_t* Row(int32_t y);
    uint32_t Pixel(int32_t x, int32_t y);  // 0x00RRGGBB

private:
    void Release();

    UniqueMemoryDC dc_;
    UniqueGdiObject bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
