// The slider under Wine: what its window shows for the thumb, the rail
// looks and the rail picture, and a vertical slider restored from its set.
#include <gtest/gtest.h>

#include <vector>

#include "ControlsTestUtil_win.h"
#include "controls/slider/SliderPictures_win.h"
#include "render/primitives/ResizedLoading_win.h"
#include "controls/slider/ctlSlider_win.h"
#include "forms/PropertySet.h"

namespace {
struct SliderLook : ::testing::Test {
    ControlForm host;
    ctlSlider* Add(const char16_t* name, const PropertySet* design = nullptr) {
        ctlSlider* s = host.form.Children().Add<ctlSlider>(name, kNoIndex, design);
        if (s) s->SetVisible(true);
        DoEvents();
        return s;
    }
};

int32_t CountNot(DibSection& shot, uint32_t rgb) {
    int32_t n = 0;
    for (int32_t y = 0; y < shot.height(); ++y)
        for (int32_t x = 0; x < shot.width(); ++x)
            if ((shot.Pixel(x, y) & 0xFFFFFF) != rgb) ++n;
    return n;
}

// A picture of one colour, w x h, for the rail.
ComPtr<IPicture> SolidPicture(int32_t w, int32_t h, COLORREF color) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    {
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, bitmap);
        UniqueGdiObject brush(CreateSolidBrush(color));
        RECT r{0, 0, w, h};
        FillRect(mem, &r, static_cast<HBRUSH>(brush.get()));
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    return BitmapToPicture(bitmap);
}
}  // namespace

TEST_F(SliderLook, WhiteBackgroundShowsOnlyTheThumbsBorder) {
    ctlSlider* s = Add(u"sldWhite");
    ASSERT_NE(s, nullptr);
    s->Move(10, 10, 108, 16);
    s->SetRailStyle(4);  // no rail, so only the thumb differs from white
    s->SetBackColor(0xFFFFFF);
    DibSection shot = CaptureWindow(s->hWnd());
    ASSERT_EQ(shot.width(), 108);
    const uint32_t border = 0xCCCCCC, white = 0xFFFFFF;  // 255 less 0.2 of 255 is 204
    // The thumb at the min end is 8 x 16; its border, its corners white.
    for (int32_t y = 1; y < 15; ++y) {
        EXPECT_EQ(shot.Pixel(0, y) & 0xFFFFFF, border) << y;
        EXPECT_EQ(shot.Pixel(7, y) & 0xFFFFFF, border) << y;
    }
    for (int32_t x = 1; x < 7; ++x) {
        EXPECT_EQ(shot.Pixel(x, 0) & 0xFFFFFF, border) << x;
        EXPECT_EQ(shot.Pixel(x, 15) & 0xFFFFFF, border) << x;
    }
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 15}, {7, 15}})
        EXPECT_EQ(shot.Pixel(x, y) & 0xFFFFFF, white);
    // The fill lets the background through: all that is not white is border.
    EXPECT_EQ(CountNot(shot, white), 2 * 14 + 2 * 6);

    // Over a rail, the keyed fill shows the rail under the thumb.
    s->SetRailStyle(0);
    DibSection railed = CaptureWindow(s->hWnd());
    EXPECT_NE(railed.Pixel(3, 6) & 0xFFFFFF, white);
    EXPECT_EQ(railed.Pixel(3, 2) & 0xFFFFFF, white);
}

TEST_F(SliderLook, RailStylesWithoutAnEdgeDrawNoRail) {
    ctlSlider* s = Add(u"sldRail");
    ASSERT_NE(s, nullptr);
    s->Move(10, 10, 108, 16);
    s->SetBackColor(0x808080);
    s->SetEnabled(false);  // no thumb: only the rail can differ from the fill
    struct Case {
        int32_t style;
        bool drawn;
    };
    for (Case c : std::vector<Case>{{0, true}, {1, true}, {2, true}, {3, true}, {98, true},
                                    {4, false}, {5, false}, {-1, false}, {99, false}}) {
        s->SetRailStyle(c.style);
        DibSection shot = CaptureWindow(s->hWnd());
        EXPECT_EQ(CountNot(shot, 0x808080) > 0, c.drawn) << c.style;
    }
}

TEST_F(SliderLook, ARailPictureMakesTheSliderItsOwnSizeInEitherOrientation) {
    ctlSlider* s = Add(u"sldPicture");
    ASSERT_NE(s, nullptr);
    s->Move(10, 10, 300, 40);
    ComPtr<IPicture> rail = SolidPicture(20, 4, RGB(0, 0, 255));
    ASSERT_TRUE(rail);
    s->SetRailPicture(rail.get());
    s->SetRailStyle(99);
    for (int32_t orientation : {0, 1, 0}) {
        s->SetOrientation(orientation);
        RECT r{};
        GetClientRect(s->hWnd(), &r);
        EXPECT_EQ(r.right, 120) << orientation;
        EXPECT_EQ(r.bottom, 16) << orientation;
    }
    // The picture is stretched between the paddings (3 pixels), the thumb aside.
    s->SetEnabled(false);
    DibSection shot = CaptureWindow(s->hWnd());
    EXPECT_EQ(shot.Pixel(3, 8) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot.Pixel(116, 8) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(shot.Pixel(2, 8) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(shot.Pixel(117, 8) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(SliderLook, AVerticalSliderFromItsSetHasTheTallThumbAtTheBottomForMin) {
    PropertySet saved;
    saved.WriteInt32(u"Orientation", 1, 0);
    saved.WriteColor(u"BackColor", 0xFFFFFF, static_cast<int32_t>(0x8000000F));
    saved.WriteInt32(u"RailStyle", 4, 2);
    saved.SetValueText(u"Width", u"40");
    saved.SetValueText(u"Height", u"100");
    ctlSlider* s = Add(u"sldSaved", &saved);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Model().ThumbWidth(), 16);
    EXPECT_EQ(s->Model().ThumbHeight(), 8);
    RECT r{};
    GetClientRect(s->hWnd(), &r);
    EXPECT_EQ(r.right, 16);
    ASSERT_EQ(r.bottom, 100);
    EXPECT_EQ(s->Model().ThumbTop(), 92);
    DibSection shot = CaptureWindow(s->hWnd());
    // The thumb's border stands in the bottom eight rows only.
    EXPECT_EQ(shot.Pixel(0, 93) & 0xFFFFFF, 0xCCCCCCu);
    EXPECT_EQ(shot.Pixel(8, 92) & 0xFFFFFF, 0xCCCCCCu);
    EXPECT_EQ(CountNot(shot, 0xFFFFFF), 2 * 14 + 2 * 6);

    s->SetValue(100);
    EXPECT_EQ(s->Model().ThumbTop(), 0);
}
