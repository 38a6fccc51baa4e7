#include "forms/OffscreenPicture_win.h"

#include <utility>

OffscreenPicture::OffscreenPicture(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) return;
    bitmap_.reset(CreateBitmap(width, height, static_cast<UINT>(GetDeviceCaps(dc_.get(), PLANES)),
                               static_cast<UINT>(GetDeviceCaps(dc_.get(), BITSPIXEL)), nullptr));
    if (!bitmap_) {
        dc_.reset();
        return;
    }
    oldBitmap_ = SelectObject(dc_.get(), bitmap_.get());
    if (!oldBitmap_) {
        bitmap_.reset();
        dc_.reset();
        return;
    }
    width_ = width;
    height_ = height;
}

OffscreenPicture::~OffscreenPicture() { Release(); }

OffscreenPicture::OffscreenPicture(OffscreenPicture&& o) noexcept
    : dc_(std::move(o.dc_)),
      bitmap_(std::move(o.bitmap_)),
      oldBitmap_(std::exchange(o.oldBitmap_, nullptr)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)) {}

OffscreenPicture& OffscreenPicture::operator=(OffscreenPicture&& o) noexcept {
    if (this != &o) {
        Release();
        dc_ = std::move(o.dc_);
        bitmap_ = std::move(o.bitmap_);
        oldBitmap_ = std::exchange(o.oldBitmap_, nullptr);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

void OffscreenPicture::Release() {
    // The bitmap cannot be deleted while it is selected.
    if (dc_ && oldBitmap_) SelectObject(dc_.get(), oldBitmap_);
    oldBitmap_ = nullptr;
    bitmap_.reset();
    dc_.reset();
    width_ = height_ = 0;
}
