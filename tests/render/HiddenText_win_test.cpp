#include <windows.h>

#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"
#include "render/effects/modImageEffect_win.h"

namespace {

TEST(HiddenTextWin, KeepsTheLowByteInCodePage936) {
    // U+4E2D is D6 D0 in code page 936; 'a' comes back as itself.
    c32bppDIB image;
    FillPicture(image, 9, 2, std::vector<Bgra>(18, Grey(0)));
    std::wstring text = L"\u4E2Da";
    ApplyImageEffect(image.handle(), 9, 2, 998, text, false);
    EXPECT_EQ(PicturePixels(image)[9].b, 0xD0);
    EXPECT_EQ(PicturePixels(image)[12].b, 'a');
    std::wstring back;
    ApplyImageEffect(image.handle(), 9, 2, 999, back, false);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1], L'a');
}

}  // namespace
