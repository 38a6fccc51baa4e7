/*
 * Copies pixels out of a DC, a DIB section or a picture object into a shared vector and stretches
 * them back onto a DC. The copying functions go through a DibSection, whose rows can be read as
 * one block from Row(0). Failure gives an empty picture, which Draw ignores.
 */
#include "forms/SurfacePicture_win.h"

#include <algorithm>

#include "app/ThemeButtonState.h"
#include "base/BitmapInfo_win.h"
#include "forms/DibSection_win.h"
#include "forms/ScreenMetrics_win.h"

SurfacePicture::SurfacePicture(int32_t width, int32_t height, std::vector<uint32_t> pixels)
    : width_(width), height_(height) {
    // The count must match the size exactly, since Pixel and Draw index by width and height
    // without a further check; a mismatch leaves an empty picture.
    if (width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height))
        pixels_ = std::make_shared<std::vector<uint32_t>>(std::move(pixels));
    else
        width_ = height_ = 0;
}

SurfacePicture SurfacePicture::FromDC(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height) {
    DibSection copy(width, height);
    if (!copy || !BitBlt(copy.dc(), 0, 0, width, height, dc, x, y, SRCCOPY)) return {};
    const uint32_t* first = copy.Row(0);
    return SurfacePicture(width, height, std::vector<uint32_t>(first, first + static_cast<size_t>(width) * height));
}

void SurfacePicture::Refill(const DibSection& from) {
    const int32_t w = from.width(), h = from.height();
    if (!from || w < 1 || h < 1) {
        *this = {};
        return;
    }
    const uint32_t* first = from.Row(0);  // rows follow each other, top first
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // With a use count of one nobody else sees the pixels, so overwriting them is allowed; writing
    // into shared ones would change every copy.
    if (pixels_ && pixels_.use_count() == 1 && width_ == w && height_ == h) {
        std::copy(first, first + count, pixels_->begin());
        return;
    }
    *this = SurfacePicture(w, h, std::vector<uint32_t>(first, first + count));
}

SurfacePicture SurfacePicture::FromPicture(IPicture* picture) {
    if (!picture) return {};
    OLE_HANDLE handle = 0;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    // A zero handle means the picture object holds no image.
    if (FAILED(picture->get_Handle(&handle)) || handle == 0 || FAILED(picture->get_Width(&hmWidth)) ||
        FAILED(picture->get_Height(&hmHeight)))
        return {};
    // The object reports its size in units of 0.01 mm, so both sides are converted at the screen's
    // resolution.
    const int32_t w = HimetricToPixel(hmWidth, TwipsPerPixelX());
    const int32_t h = HimetricToPixel(hmHeight, TwipsPerPixelY());
    DibSection canvas(w, h);
    if (!canvas) return {};
    // HIMETRIC heights run upwards: the source starts at the picture's top.
    if (FAILED(picture->Render(canvas.dc(), 0, 0, w, h, 0, hmHeight, hmWidth, -hmHeight, nullptr))) return {};
    const uint32_t* first = canvas.Row(0);
    return SurfacePicture(w, h, std::vector<uint32_t>(first, first + static_cast<size_t>(w) * h));
}

void SurfacePicture::Draw(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height) const {
    if (empty() || width < 1 || height < 1) return;
    // The negative height tells GDI that the rows run from the top down.
    BITMAPINFO info = BitmapInfo32(width_, -height_);
    // Shrinking drops rows and columns instead of combining their colours.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, x, y, width, height, 0, 0, width_, height_, pixels_->data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
