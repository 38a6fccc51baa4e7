#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "render/EffectTestUtil.h"
#include "render/effects/modImageEffect_win.h"

namespace {

using Rows = std::vector<std::string>;

// Ordered dither of black: white only where the matrix threshold is 1,
// which is the top-left pixel of every 4 x 4 cell.
const Rows kBlackDithered = {"WBBBWB", "BBBBBB", "BBBBBB", "BBBBBB", "WBBBWB"};

TEST(modImageEffectWin, ABottomUpDibSectionIsChangedFromItsTopRow) {
    c32bppDIB image;  // a DIB section, rows bottom-up
    FillPicture(image, 6, 5, std::vector<Bgra>(30, Grey(0)));
    ASSERT_NE(image.handle(), nullptr);
    std::wstring text;
    EXPECT_TRUE(ApplyImageEffect(image.handle(), 6, 5, 34, text, true));
    EXPECT_EQ(BlackWhiteRows(PicturePixels(image), 6), kBlackDithered);
}

TEST(modImageEffectWin, ATopDownDibSectionIsChangedFromItsTopRow) {
    BITMAPINFO bi = BitmapInfo32(6, -5);
    void* bits = nullptr;
    WindowDC screen(nullptr);
    UniqueGdiObject dib(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(dib && bits);
    std::vector<Bgra> px(30, Grey(0));
    std::memcpy(bits, px.data(), px.size() * 4);
    std::wstring text;
    ApplyImageEffect(static_cast<HBITMAP>(dib.get()), 6, 5, 34, text, false);
    std::memcpy(px.data(), bits, px.size() * 4);  // memory row 0 is the top row
    EXPECT_EQ(BlackWhiteRows(px, 6), kBlackDithered);
}

TEST(modImageEffectWin, OtherBitmapsTravelThroughGetDIBitsAndSetDIBits) {
    WindowDC screen(nullptr);
    UniqueGdiObject ddb(CreateCompatibleBitmap(screen.get(), 3, 2));
    ASSERT_TRUE(ddb);
    HBITMAP bitmap = static_cast<HBITMAP>(ddb.get());
    BITMAPINFO bi = BitmapInfo32(3, -2);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    const std::vector<Bgra> in = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90},
                                  {100, 110, 120}, {130, 140, 150}, {160, 170, 180}};
    ASSERT_EQ(SetDIBits(dc.get(), bitmap, 0, 2, in.data(), &bi, DIB_RGB_COLORS), 2);
    std::wstring text = L"unchanged";
    ApplyImageEffect(bitmap, 3, 2, 45, text, false);  // removes red whatever the alpha
    std::vector<Bgra> out(6);
    ASSERT_EQ(GetDIBits(dc.get(), bitmap, 0, 2, out.data(), &bi, DIB_RGB_COLORS), 2);
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].b, in[i].b);
        EXPECT_EQ(out[i].g, in[i].g);
        EXPECT_EQ(out[i].r, 0) << i;
    }
    EXPECT_EQ(text, L"unchanged");
}

TEST(modImageEffectWin, ASizeThatDoesNotMatchTheDibSectionIsTransferredAsGdiAllows) {
    c32bppDIB image;
    FillPicture(image, 4, 4, std::vector<Bgra>(16, Bgra{10, 20, 30, 255}));
    std::wstring text;
    // Fewer rows than the bitmap has: the copy covers what it covers, and
    // nothing outside it is touched or read past.
    ApplyImageEffect(image.handle(), 4, 2, 46, text, false);
    ApplyImageEffect(image.handle(), 0, 0, 46, text, false);
    ApplyImageEffect(image.handle(), -3, 5, 46, text, false);
    const std::vector<Bgra> out = PicturePixels(image);
    int inverted = 0;
    for (const Bgra& p : out) inverted += p == Bgra{245, 235, 225, 255};
    EXPECT_EQ(inverted, 8);
}

}  // namespace
