/*
 * Creates the pixel memory together with the DC that draws into it, then hands out row pointers
 * into that memory.
 */
#include "forms/DibSection_win.h"

#include "base/BitmapInfo_win.h"

DibSection::DibSection(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    WindowDC screen(nullptr);
    // The negative height makes the rows run downwards, so row y starts y * width() pixels after
    // bits_.
    BITMAPINFO info = BitmapInfo32(width, -height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (Adopt(CreateCompatibleDC(screen.get()), bitmap, width, height)) bits_ = static_cast<uint32_t*>(bits);
}

uint32_t* DibSection::Row(int32_t y) { return const_cast<uint32_t*>(std::as_const(*this).Row(y)); }

const uint32_t* DibSection::Row(int32_t y) const {
    GdiFlush();
    return bits_ + static_cast<size_t>(y) * static_cast<size_t>(width());
}

uint32_t DibSection::Pixel(int32_t x, int32_t y) { return Row(y)[x] & 0xFFFFFF; }
