#include "forms/DibSection_win.h"

#include <utility>

#include "base/BitmapInfo_win.h"

DibSection::DibSection(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    WindowDC screen(nullptr);
    dc_.reset(CreateCompatibleDC(screen.get()));
    if (!dc_) return;
    BITMAPINFO info = BitmapInfo32(width, -height);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits) {
        Release();
        return;
    }
    oldBitmap_ = SelectObject(dc_.get(), bitmap_.get());
    bits_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

DibSection::~DibSection() { Release(); }

DibSection::DibSection(DibSection&& o) noexcept
    : dc_(std::move(o.dc_)),
      bitmap_(std::move(o.bitmap_)),
      oldBitmap_(std::exchange(o.oldBitmap_, nullptr)),
      bits_(std::exchange(o.bits_, nullptr)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)) {}

DibSection& DibSection::operator=(DibSection&& o) noexcept {
    if (this != &o) {
        Release();
        dc_ = std::move(o.dc_);
        bitmap_ = std::move(o.bitmap_);
        oldBitmap_ = std::exchange(o.oldBitmap_, nullptr);
        bits_ = std::exchange(o.bits_, nullptr);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

void DibSection::Release() {
    if (dc_ && oldBitmap_) SelectObject(dc_.get(), oldBitmap_);
    oldBitmap_ = nullptr;
    bitmap_.reset();
    dc_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
}

uint32_t* DibSection::Row(int32_t y) {
    GdiFlush();
    return bits_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

uint32_t DibSection::Pixel(int32_t x, int32_t y) { return Row(y)[x] & 0xFFFFFF; }
