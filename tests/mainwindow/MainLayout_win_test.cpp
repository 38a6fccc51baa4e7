// The layout applied to the real main window: the resize places the
// pieces, the crop view lands on whole pixels, the scroll bars move the
// work area, and the animated-GIF preview's mouse reaches the work area.
#include <vector>

#include "MainFrameFixture_win.h"

// Puts the window into a known state for each test: edit mode on, panels and crop view hidden,
// work area shown. The base SetUp has to run first, because it loads the form and makes the
// controls that Find returns.
struct Layout : MainFrameTest {
    void SetUp() override {
        MainFrameTest::SetUp();
        form->Options().SetChecked(OptionMark::RefreshNow, true);
        Find(u"Listbox1")->SetVisible(false);
        Find(u"Listbox2")->SetVisible(false);
        Find(u"Listbox3")->SetVisible(false);
        Find(u"picRegion")->SetVisible(false);
        Find(u"picTop")->SetVisible(false);
        Find(u"picDraw")->SetVisible(true);
        // A 1000 x 800 picture on a work area as large as the screen.
        App().OutputWidth = 1000;
        // The output size is set directly and no picture is composed, so the work area does not
        // get its size from a composition and is sized by hand in the next step.
        App().OutputHeight = 800;
        Find(u"picDraw")->Move(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
};

TEST_F(Layout, ResizePlacesBarsButtonsAndScrollBars) {
    // The expected ranges and positions assume this screen size, for example 1280 - 900 = 380. On
    // another screen the test stops here instead of reporting a row of misleading differences.
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    // SetClientSize pumps the messages before it returns, so the layout has run and the controls
    // can be read at once.
    SetClientSize(900, 600);
    EXPECT_TRUE(Find(u"Button3")->Visible());
    EXPECT_EQ(Find(u"Button3")->Left(), 900 - Find(u"Button3")->Width() - 60);
    EXPECT_EQ(Find(u"Button1")->Left(), 0);
    EXPECT_EQ(Find(u"Button1")->Height(), 600 - 23);
    EXPECT_EQ(Find(u"Button2")->Top(), 600 - 8 - 23);
    EXPECT_EQ(Find(u"Button2")->Width(), 900);
    ctlScrollbar& h = Bar(u"ctlScrollbar1");
    ctlScrollbar& v = Bar(u"ctlScrollbar2");
    EXPECT_TRUE(h.Visible());
    EXPECT_EQ(h.Max(), 380);
    EXPECT_EQ(h.Value(), 190);
    EXPECT_EQ(h.SmallChange(), 10);
    EXPECT_EQ(h.Left(), 7);
    EXPECT_EQ(h.Top(), 600 - 8 - 23 - 17);
    EXPECT_EQ(h.Width(), 900 - 7 - 17);
    EXPECT_TRUE(v.Visible());
    EXPECT_EQ(v.Max(), 424);
    EXPECT_EQ(v.Left(), 900 - 17);
    EXPECT_EQ(v.Height(), 600 - 8 - 23 - 17 + 1);
    EXPECT_TRUE(Find(u"Button4")->Visible());
    EXPECT_EQ(Find(u"Button4")->Left(), 883);
    // The work area sits at the negated values of the bars, 190 and 212, which centres it: (900 -
    // 1280) / 2 and (600 - 1024) / 2.
    EXPECT_EQ(Find(u"picDraw")->Left(), -190);
    EXPECT_EQ(Find(u"picDraw")->Top(), -212);

    SetClientSize(900, 820);  // 800 fits: the vertical bar goes
    EXPECT_FALSE(v.Visible());
    EXPECT_TRUE(Find(u"Button4")->Visible()) << "the horizontal bar still needs it";
}

TEST_F(Layout, ScrollingMovesTheWorkAreaToTheEdges) {
    SetClientSize(900, 600);
    ctlScrollbar& h = Bar(u"ctlScrollbar1");
    // Setting the value moves the work area within the call, with no message pumping in between.
    // At 380 its left is -380, and -380 + 1280 = 900.
    h.SetValue(h.Max());
    const Control& area = *Find(u"picDraw");
    EXPECT_EQ(area.Left() + area.Width(), 900) << "Value = max puts the right edge at W";
    h.SetValue(0);
    EXPECT_EQ(area.Left(), 0);
    ctlScrollbar& v = Bar(u"ctlScrollbar2");
    // The range of 424 gives a top of -424, and -424 + 1024 = 600.
    v.SetValue(v.Max());
    EXPECT_EQ(area.Top() + area.Height(), 600) << "the full client height, status bar included";
}

// The bars lie over the work area's edges: the window under a point of a
// bar's arrow is the bar, and a click there, posted to that window as the
// system would, scrolls the picture.
TEST_F(Layout, TheScrollBarsLieAboveTheWorkAreaAndTheirArrowsScroll) {
    SetClientSize(900, 600);
    ctlScrollbar& h = Bar(u"ctlScrollbar1");
    ctlScrollbar& v = Bar(u"ctlScrollbar2");
    ASSERT_TRUE(h.Visible() && v.Visible());
    struct Case {
        ctlScrollbar* bar;
        const char* name;
    };
    for (const Case& c : {Case{&h, "horizontal"}, Case{&v, "vertical"}}) {
        SCOPED_TRACE(c.name);
        // Both this rectangle and WindowFromPoint use screen coordinates. Mouse messages carry
        // client coordinates, so the point is converted only after the lookup.
        RECT r{};
        GetWindowRect(c.bar->hWnd(), &r);
        // 8 px inside the far end: the middle of the right or lower arrow.
        POINT at = c.bar == &h ? POINT{r.right - 8, (r.top + r.bottom) / 2} : POINT{(r.left + r.right) / 2, r.bottom - 8};
        HWND under = WindowFromPoint(at);
        EXPECT_EQ(under, c.bar->hWnd()) << "the work area lies above the bar";
        // The position is read before the click because the check is relative: one small step of
        // 10 takes the horizontal value from 190 to 200 and the work area's left from -190 to
        // -200.
        const int32_t before = c.bar->Value();
        const float left = Find(u"picDraw")->Left(), top = Find(u"picDraw")->Top();
        ScreenToClient(under, &at);
        // The messages go to the window found under the point, not straight to the bar. If the
        // work area covered the bar, it would receive the click and the value would not change.
        PostMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        PostMessageW(under, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageW(under, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        DoEvents();
        EXPECT_EQ(c.bar->Value(), before + c.bar->SmallChange());
        if (c.bar == &h) EXPECT_EQ(Find(u"picDraw")->Left(), left - c.bar->SmallChange());
        else EXPECT_EQ(Find(u"picDraw")->Top(), top - c.bar->SmallChange());
    }
}

TEST_F(Layout, OutOfEditModeTheWorkAreaIsCentredAboveTheStatusBar) {
    form->Options().SetChecked(OptionMark::RefreshNow, false);
    // The option is switched off first, so that the layout run by this resize already sees it. The
    // odd height makes the centred top a whole number.
    SetClientSize(900, 601);
    EXPECT_FALSE(Bar(u"ctlScrollbar1").Visible());
    EXPECT_FALSE(Bar(u"ctlScrollbar2").Visible());
    EXPECT_FALSE(Find(u"Button4")->Visible());
    EXPECT_FALSE(Find(u"Button3")->Visible());
    EXPECT_EQ(Find(u"picDraw")->Top(), -223) << "(601 - 1024 - 23) / 2 = -223";
}

TEST_F(Layout, CropViewTopOfHalfAPixelIsDrawnAtTheEvenPixel) {
    // The theme's shades are set before the resize paints the background, as the pixels read at
    // the end are compared with them.
    Hooks().applyThemeColor(false);
    Find(u"picTop")->SetVisible(true);
    Find(u"picTop")->Move(0, 0, 900, 30);
    Find(u"picRegion")->Move(0, 0, 400, 200);
    Find(u"picRegion")->SetVisible(true);
    SetClientSize(900, 600);
    // The top is (600 - 8 + 30 - 23 - 200) / 2 = 199.5 and lands on 200, the even neighbour. The
    // left needs no rounding: (900 - 400) / 2 = 250.
    EXPECT_EQ(Find(u"picRegion")->Top(), 200) << "199.5";
    EXPECT_EQ(Find(u"picRegion")->Left(), 250);
    EXPECT_FALSE(Find(u"Button3")->Visible());
    EXPECT_EQ(Find(u"Button1")->Top(), 30);
    // The window's background: 10-pixel squares of the light shade &HFFFCFB
    // + 0.2 (white) and - 0.15 (&HD9D6D5), white at the top left.
    HDC dc = form->Canvas().hDC();
    // A COLORREF holds blue, green, red from the high byte down, so 0xD9D6D5 has red D5. The
    // points lie in the first square, its right neighbour and the one diagonally below, which is
    // white again.
    EXPECT_EQ(GetPixel(dc, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 11, 1), 0xD9D6D5u);
    EXPECT_EQ(GetPixel(dc, 11, 11), 0xFFFFFFu);
}

TEST_F(Layout, MinimisedWindowChangesNothing) {
    SetClientSize(900, 600);
    const float before = Find(u"Button2")->Top();
    ShowWindow(form->hWnd(), SW_MINIMIZE);
    DoEvents();
    // The hook is called directly, so the layout code certainly runs while the window is
    // minimised, whatever messages the minimising itself caused.
    Hooks().resize();
    EXPECT_EQ(Find(u"Button2")->Top(), before);
    ShowWindow(form->hWnd(), SW_RESTORE);
}

TEST_F(Layout, PreviewMouseReachesTheWorkAreaInItsPixels) {
    struct Hit {
        int16_t button, shift;
        float x, y;
    };
    // One list for each event, so an event passed on as the wrong kind shows up as a wrong count.
    std::vector<Hit> downs, moves, ups;
    Control& area = *Find(u"picDraw");
    area.MouseDown.Connect([&](int16_t b, int16_t s, float x, float y) { downs.push_back({b, s, x, y}); });
    area.MouseMove.Connect([&](int16_t b, int16_t s, float x, float y) { moves.push_back({b, s, x, y}); });
    area.MouseUp.Connect([&](int16_t b, int16_t s, float x, float y) { ups.push_back({b, s, x, y}); });
    auto& gif = *FindControlAs<ctlAniGIF>(*form, u"ctlAniGIF1");
    // The preview's position is the offset to be added to its mouse points: (5, 7) becomes (305,
    // 127) in the work area.
    gif.Move(300, 120, gif.Width(), gif.Height());
    gif.MouseDown.Raise(kLeftButton, kShiftMask, 5, 7);
    gif.MouseMove.Raise(kLeftButton, 0, 6, 8);
    gif.MouseUp.Raise(kRightButton, kCtrlMask, 0, 0);
    // The count is asserted before the first entry is read, because indexing an empty vector is
    // undefined. It also shows that the event was passed on exactly once.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, 305);
    EXPECT_EQ(downs[0].y, 127);
    EXPECT_EQ(downs[0].button, kLeftButton);
    EXPECT_EQ(downs[0].shift, kShiftMask);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 306);
    ASSERT_EQ(ups.size(), 1u);
    // A point of (0, 0) leaves the offset alone, 300 and 120.
    EXPECT_EQ(ups[0].x, 300);
    EXPECT_EQ(ups[0].y, 120);
    EXPECT_EQ(ups[0].button, kRightButton);
}
