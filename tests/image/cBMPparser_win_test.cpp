/*
 * Checks the conversion of Windows bitmap handles and picture objects into the 32-bit image. DIB
 * sections with chosen bytes go through the same alpha rules as 32-bit BMP files, while a
 * device-dependent bitmap carries no alpha and must come out opaque. A null handle and a handle of
 * another object kind are refused.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "image/ImageTestUtil.h"
#include "image/cBMPparser.h"
#include "image/modParsers_win.h"

namespace {

using Px = std::array<uint8_t, 4>;

// A 2 x 1 32-bit DIB section with the given pixel bytes (left first).
HBITMAP Section32(const Px& left, const Px& right) {
    // With a single row, the left pixel comes first in memory whether rows run up or down.
    BITMAPINFO bi = BitmapInfo32(2, 1);
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap and goes away with it; the caller has to release the
    // returned handle.
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp) {
        std::memcpy(bits, left.data(), 4);
        std::memcpy(static_cast<uint8_t*>(bits) + 4, right.data(), 4);
    }
    return bmp;
}

TEST(cBMPparserWin, BitmapHandles) {
    struct Case {
        const char* what;
        Px left, right;
        Px wantLeft, wantRight;
        int32_t type, alpha;
    };
    const Case cases[] = {
        {"straight alpha", {200, 100, 50, 128}, {1, 2, 3, 255}, {100, 50, 25, 128}, {1, 2, 3, 255}, 6, 2},
        {"premultiplied", {100, 50, 25, 128}, {0, 0, 0, 0}, {100, 50, 25, 128}, {0, 0, 0, 0}, 7, 2},
        {"no alpha", {1, 2, 3, 0}, {4, 5, 6, 0}, {1, 2, 3, 255}, {4, 5, 6, 255}, 1, 0},
    };
    for (const Case& c : cases) {
        UniqueGdiObject bmp(Section32(c.left, c.right));
        ASSERT_TRUE(bmp) << c.what;
        c32bppDIB image;
        ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(nullptr, static_cast<HBITMAP>(bmp.get()), image, 0)) << c.what;
        EXPECT_EQ(StoredPixel(image, 0, 0), c.wantLeft) << c.what;
        EXPECT_EQ(StoredPixel(image, 1, 0), c.wantRight) << c.what;
        EXPECT_EQ(image.ImageType(), c.type) << c.what;
        EXPECT_EQ(image.Alpha(), c.alpha) << c.what;
    }

    // A device-dependent bitmap is drawn in and comes out opaque.
    WindowDC screen(nullptr);
    UniqueGdiObject ddb(CreateCompatibleBitmap(screen.get(), 3, 2));
    ASSERT_TRUE(ddb);
    {
        // The inner scope ends the DC before the conversion, since a bitmap can be selected into
        // only one DC at a time.
        UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
        HGDIOBJ old = SelectObject(dc.get(), ddb.get());
        RECT all{0, 0, 3, 2};
        UniqueGdiObject brush(CreateSolidBrush(RGB(10, 20, 30)));
        FillRect(dc.get(), &all, static_cast<HBRUSH>(brush.get()));
        // Puts the old bitmap back, so that ddb is free for the reader to select.
        SelectObject(dc.get(), old);
    }
    c32bppDIB image;
    ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(nullptr, static_cast<HBITMAP>(ddb.get()), image, 0));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    // RGB(10, 20, 30) names red first, while the stored order is blue first, hence 30, 20, 10.
    EXPECT_EQ(StoredPixel(image, 2, 1), (Px{30, 20, 10, 255}));
    EXPECT_EQ(image.ImageType(), 1);

    EXPECT_FALSE(cBMPparser().ConvertstdPicTo32bpp(nullptr, nullptr, image, 0));
    // A valid GDI handle that is a brush, not a bitmap.
    EXPECT_FALSE(cBMPparser().ConvertstdPicTo32bpp(nullptr, reinterpret_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)), image, 0));
}

TEST(cBMPparserWin, BitmapPictureObject) {
    ComPtr<IPicture> picture = PictureFromHandle(Section32({5, 6, 7, 0}, {8, 9, 10, 0}), PICTYPE_BITMAP);
    ASSERT_TRUE(picture);
    c32bppDIB image;
    ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(picture.get(), nullptr, image, 0));
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 1);
    // The alpha bytes were 0 throughout, which counts as no alpha, so the pixels become opaque.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{5, 6, 7, 255}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{8, 9, 10, 255}));
    EXPECT_EQ(image.ImageType(), 1);
    EXPECT_EQ(image.Alpha(), 0);
}

}  // namespace
