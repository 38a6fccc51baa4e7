/*
 * Moves, takes in and frees a DC and its bitmap, with a non-null oldBitmap_ as the sign that the
 * pair is complete.
 */
#include "forms/BitmapDC_win.h"

#include <utility>

BitmapDC::BitmapDC(BitmapDC&& o) noexcept
    : dc_(std::move(o.dc_)),
      bitmap_(std::move(o.bitmap_)),
      oldBitmap_(std::exchange(o.oldBitmap_, nullptr)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)) {}

// Frees its own pair first and empties the source, so one object restores and deletes each pair.
BitmapDC& BitmapDC::operator=(BitmapDC&& o) noexcept {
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

bool BitmapDC::Adopt(HDC dc, HBITMAP bitmap, int32_t width, int32_t height) {
    Release();
    dc_.reset(dc);
    bitmap_.reset(bitmap);
    // A missing DC or bitmap counts as a failed selection, and whichever of the two did arrive is
    // freed.
    oldBitmap_ = (dc && bitmap) ? SelectObject(dc, bitmap) : nullptr;
    if (!oldBitmap_) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void BitmapDC::Release() {
    // The bitmap cannot be deleted while it is selected.
    if (dc_ && oldBitmap_) SelectObject(dc_.get(), oldBitmap_);
    oldBitmap_ = nullptr;
    bitmap_.reset();
    dc_.reset();
    width_ = height_ = 0;
}
