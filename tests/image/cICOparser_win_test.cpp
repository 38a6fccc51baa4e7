#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "image/ImageTestUtil.h"
#include "image/cICOparser.h"

namespace {

using Px = std::array<uint8_t, 4>;

// A 2 x 2 32-bit colour bitmap of the given pixel bytes, top row first.
HBITMAP Colour(const std::array<Px, 4>& px) {
    BITMAPINFO bi = BitmapInfo32(2, -2);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp) std::memcpy(bits, px.data(), 16);
    return bmp;
}

// A monochrome mask of `rows` rows, 2 pixels wide; each row one byte
// (the top bits), top row first.
HBITMAP Mask(std::initializer_list<uint8_t> rows) {
    std::vector<uint8_t> words;
    for (uint8_t r : rows) words.insert(words.end(), {r, 0});  // rows of 16 bits
    return CreateBitmap(2, static_cast<int>(rows.size()), 1, 1, words.data());
}

HICON MakeIcon(bool icon, HBITMAP colour, HBITMAP mask) {
    ICONINFO info{};
    info.fIcon = icon;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON h = CreateIconIndirect(&info);
    if (colour) DeleteObject(colour);
    DeleteObject(mask);
    return h;
}

constexpr Px kClear{0, 0, 0, 0};

TEST(cICOparserWin, IconAndCursorHandles) {
    struct Case {
        const char* what;
        bool icon;
        std::array<Px, 4> colour;
        std::initializer_list<uint8_t> mask;
        std::vector<Px> want;
        int32_t type, alpha;
    };
    const Px a{10, 20, 30, 255}, b{40, 50, 60, 255};
    const Case cases[] = {
        {"icon with its own alpha", true, {{{200, 100, 50, 128}, a, a, b}}, {0, 0}, {{100, 50, 25, 128}, a, a, b}, 8, 2},
        {"cursor with its own alpha", false, {{a, {0, 0, 0, 0}, b, b}}, {0, 0}, {a, kClear, b, b}, 12, 1},
        // Mask rows: top row left pixel masked (bit 7), bottom row right pixel (bit 6).
        {"icon from its mask", true, {{{10, 20, 30, 0}, {40, 50, 60, 0}, {10, 20, 30, 0}, {40, 50, 60, 0}}},
         {0x80, 0x40}, {kClear, b, a, kClear}, 3, 1},
        {"cursor from its mask", false, {{{10, 20, 30, 0}, {40, 50, 60, 0}, {10, 20, 30, 0}, {40, 50, 60, 0}}},
         {0x00, 0x00}, {a, b, a, b}, 5, 0},
    };
    for (const Case& c : cases) {
        HICON h = MakeIcon(c.icon, Colour(c.colour), Mask(c.mask));
        ASSERT_TRUE(h) << c.what;
        c32bppDIB image;
        cICOparser reader;
        const bool ok = reader.ConvertstdPicTo32bpp(h, image);
        DestroyIcon(h);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(StoredPixels(image), c.want) << c.what;
        EXPECT_EQ(image.ImageType(), c.type) << c.what;
        EXPECT_EQ(image.Alpha(), c.alpha) << c.what;
        EXPECT_EQ(reader.IconCount(), 1) << c.what;
    }
    c32bppDIB image;
    EXPECT_FALSE(cICOparser().ConvertstdPicTo32bpp(nullptr, image));
}

TEST(cICOparserWin, TwoColourIcon) {
    // Double-height mask: upper half the AND mask, lower half the image (XOR).
    // AND: top row left masked. (The drawn image colours are the system's.)
    HICON h = MakeIcon(true, nullptr, Mask({0x80, 0x00, 0x00, 0x40}));
    ASSERT_TRUE(h);
    c32bppDIB image;
    const bool ok = cICOparser().ConvertstdPicTo32bpp(h, image);
    DestroyIcon(h);
    ASSERT_TRUE(ok);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(StoredPixel(image, 0, 0), kClear);
    EXPECT_EQ(StoredPixel(image, 0, 1)[3], 255);
    EXPECT_EQ(StoredPixel(image, 1, 0)[3], 255);
    EXPECT_EQ(StoredPixel(image, 1, 1)[3], 255);
    EXPECT_EQ(image.ImageType(), 3);
    EXPECT_EQ(image.Alpha(), 1);
}

}  // namespace
