/*
 * Checks that BrightenRect changes GDI bitmaps in place. Each case puts known pixels into a
 * bitmap, passes a device context, the bitmap's handle, a step and two corners, then reads the
 * same bitmap back. The cases cover a whole picture, a part with its corners reversed, and a
 * 24-bit bitmap.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "base/WinHandles_win.h"
#include "render/EffectTestUtil.h"
#include "render/effects/modImageEffect1_win.h"

namespace {

TEST(modImageEffect1Win, BrightenRectDimsTheWholeBitmap) {
    c32bppDIB image;  // a 32-bit DIB section
    // The fourth byte must come back as it went in, here 128 and 0 as well.
    const std::vector<Bgra> in = {Grey(255), Grey(30), Bgra{100, 200, 61, 128}, Grey(0, 0), Grey(255), Grey(60)};
    FillPicture(image, 3, 2, in);
    WindowDC screen(nullptr);
    BrightenRect(screen.get(), image.handle(), -60, 0, 0, 3, 2);
    EXPECT_EQ(PicturePixels(image), (std::vector<Bgra>{Grey(195), Grey(0), Bgra{40, 140, 1, 128}, Grey(0, 0),
                                                        Grey(195), Grey(0)}));
}

TEST(modImageEffect1Win, BrightenRectCountsRowsFromTheTopInEitherCornerOrder) {
    c32bppDIB image;
    FillPicture(image, 3, 2, std::vector<Bgra>(6, Grey(100)));
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    BrightenRect(dc.get(), image.handle(), 50, 3, 1, 1, 0);  // top row, columns 1 and 2
    EXPECT_EQ(PicturePixels(image),
              (std::vector<Bgra>{Grey(100), Grey(150), Grey(150), Grey(100), Grey(100), Grey(100)}));
}

TEST(modImageEffect1Win, BrightenRectConvertsOtherDepths) {
    WindowDC screen(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 2;
    bi.bmiHeader.biHeight = -1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdiObject dib(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(dib && bits);
    const uint8_t in[6] = {255, 128, 10, 20, 30, 40};
    std::memcpy(bits, in, 6);
    BrightenRect(screen.get(), static_cast<HBITMAP>(dib.get()), -60, 0, 0, 2, 1);
    // GDI may batch drawing, so it must be flushed before the section's memory is read directly.
    GdiFlush();
    uint8_t out[6];
    std::memcpy(out, bits, 6);
    // 255 - 60 = 195 and 128 - 60 = 68; the other four bytes would fall below zero and stop at 0.
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{195, 68, 0, 0, 0, 0}));
}

}  // namespace
