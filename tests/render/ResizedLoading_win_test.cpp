/*
 * Feeds encoded pictures held in memory to the loaders and reads the size and single pixels back
 * from the GDI bitmap behind the IPicture they return. The width and height passed by reference
 * come back as the final size, while LoadedPicture() keeps the size of the source. That record is
 * shared between calls, so each test reads it after its own load.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"

#include "render/PngTestPictures.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {

// The colour at a point of a picture object's bitmap.
COLORREF PixelOf(IPicture* picture, int x, int y) {
    // GetPixel needs the bitmap selected into a device context, so a memory one is made for each
    // read. The old bitmap is selected back before DeleteDC, which leaves the picture's bitmap
    // free for the next call. The handle still belongs to the picture and is not deleted here.
    OLE_HANDLE h = 0;
    picture->get_Handle(&h);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(h)));
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// The BITMAP starts zeroed, so a handle GetObjectW cannot read gives 0 x 0 instead of stray
// values.
SIZE SizeOf(IPicture* picture) {
    OLE_HANDLE h = 0;
    picture->get_Handle(&h);
    BITMAP bm{};
    GetObjectW(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(h)), sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

TEST(ResizedLoading, PercentOfTheOwnSize) {
    const std::vector<uint8_t> png = PngOf(400, 300, false);
    ASSERT_FALSE(png.empty());
    int32_t w = -1, h = -1;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(png, w, h, 0xFFFFFF, false, true, 50);
    ASSERT_TRUE(pic);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(SizeOf(pic.get()).cx, 200);
    EXPECT_EQ(LoadedPicture().width, 400);
    EXPECT_EQ(LoadedPicture().height, 300);
}

// Centred at its own size, the 100 x 50 picture covers x 50 to 149 and y 75 to 124 of the 200 x
// 200 box. Point (60, 100) is then source column 10, in the transparent half, and (140, 100) is
// column 90, in the red half.
TEST(ResizedLoading, FittedOnTheBackColourAndTransparencyShowsIt) {
    const std::vector<uint8_t> png = PngOf(100, 50, true);
    int32_t w = 200, h = 200;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(png, w, h, 0x00FF00, true, true, 100);
    ASSERT_TRUE(pic);
    EXPECT_EQ(PixelOf(pic.get(), 10, 10), RGB(0, 255, 0)) << "outside the picture";
    EXPECT_EQ(PixelOf(pic.get(), 60, 100), RGB(0, 255, 0)) << "the transparent half";
    EXPECT_EQ(PixelOf(pic.get(), 140, 100), RGB(255, 0, 0)) << "the opaque half (red) at (50,75)+";
}

// The source shown with edit mode off: an icon as its 32 x 32 entry (GDI+
// alone takes the first, 16 x 16) and a TGA, which GDI+ does not read, at
// their own size with their colours.
TEST(ResizedLoading, IconsAndTgaAsTheLoadingChainReadsThem) {
    std::ifstream in(std::string(QM_FIXTURE_DIR) + "/ico/sizes.ico", std::ios::binary);
    const std::vector<uint8_t> icon{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(icon.empty());
    int32_t w = -1, h = -1;
    ASSERT_TRUE(LoadPictureResizedFromBytes(icon, w, h, 0xFFFFFF, false, true, 100));
    EXPECT_EQ(LoadedPicture().width, 32);
    EXPECT_EQ(LoadedPicture().height, 32);
    // A 2 x 2 TGA, 24 bits, rows bottom up: the bottom row blue, the top red.
    const std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
                                      255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    // Reset, because a load writes its result size into both.
    w = h = -1;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(tga, w, h, 0xFFFFFF, false, true, 100);
    ASSERT_TRUE(pic);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(PixelOf(pic.get(), 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(pic.get(), 0, 1), RGB(0, 0, 255));
}

TEST(ResizedLoading, UndecodableBytesGiveNothingAndKeepTheSize) {
    // Planted values: a failed load must leave the record of the last picture as it was.
    LoadedPicture() = {7, 8};
    std::vector<uint8_t> junk(100, 1);
    int32_t w = -1, h = -1;
    EXPECT_FALSE(LoadPictureResizedFromBytes(junk, w, h, 0, false, false, 100));
    EXPECT_EQ(LoadedPicture().width, 7);
    EXPECT_EQ(GetImageDimensions(L"C:\\no\\such.png").width, 0);
}

TEST(ResizedLoading, ThumbnailFillsTheBox) {
    const std::vector<uint8_t> png = PngOf(800, 600, false);
    ComPtr<IPicture> pic = LoadThumbnailFromBytes(png, 120, 90, -1, true, true);
    ASSERT_TRUE(pic);
    EXPECT_EQ(SizeOf(pic.get()).cx, 120);
    EXPECT_EQ(SizeOf(pic.get()).cy, 90);
    // 800 x 600 and 120 x 90 are both 4:3, so no margin remains; the points one pixel in from two
    // opposite corners must already be red.
    EXPECT_EQ(PixelOf(pic.get(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(pic.get(), 118, 88), RGB(255, 0, 0));
    EXPECT_EQ(LoadedPicture().width, 800);
}

}  // namespace
