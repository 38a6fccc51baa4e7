// A 32-bit top-down DIB section with a memory DC of its own: the persistent
// picture of a surface. Pixels are bytes blue, green, red, 0, rows from the
// top.
#pragma once
#include <utility>

#include "forms/BitmapDC_win.h"

class DibSection : public BitmapDC {
public:
    DibSection() = default;
    // Width and height of at least 1; an empty section when creation fails.
    DibSection(int32_t width, int32_t height);
    DibSection(DibSection&& other) noexcept
        : BitmapDC(std::move(other)), bits_(std::exchange(other.bits_, nullptr)) {}
    DibSection& operator=(DibSection&& other) noexcept {
        BitmapDC::operator=(std::move(other));
        bits_ = std::exchange(other.bits_, nullptr);
        return *this;
    }

    // Row y from the top; GDI's pending drawing is flushed first.
    uint32_t* Row(int32_t y);
    const uint32_t* Row(int32_t y) const;
    uint32_t Pixel(int32_t x, int32_t y);  // 0x00RRGGBB

private:
    uint32_t* bits_ = nullptr;
};
