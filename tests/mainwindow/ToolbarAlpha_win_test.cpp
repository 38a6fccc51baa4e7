// The toolbar alphas set on the real main window's controls, and the crop
// toolbar's painted background.
#include <map>

#include "../forms/FormsTestUtil_win.h"
#include "MainFrameFixture_win.h"

struct Alpha : MainFrameTest {
    void Choose(int16_t index, bool buttonsOnly) {
        form->Options().Choose(RadioMenu::ToolbarOpacity, index);
        form->Options().SetChecked(OptionMark::ToolbarOpacityButton, buttonsOnly);
    }
    uint8_t ListAlpha(const char16_t* name) { return List(name).Transparent(); }

    // A 640 x 480 window without the settings panel, the work area's
    // 400 x 300 picture at its corner, the splitter bar Button1 (7 x 100)
    // and the scheme button Button3 (110 x 24) at the points given, each
    // of their paints shown at once, not faded in.
    PictureBox& PlaceWorkAreaAndButtons(POINT bar, POINT scheme) {
        SetClientSize(640, 480);
        Find(u"Listbox1")->SetVisible(false);
        PictureBox& work = Picture(u"picDraw");
        work.Move(0, 0, 400, 300);
        work.SetVisible(true);
        Button(u"Button1").Move(static_cast<float>(bar.x), static_cast<float>(bar.y), 7, 100);
        Button(u"Button3").Move(static_cast<float>(scheme.x), static_cast<float>(scheme.y), 110, 24);
        Button(u"Button3").SetVisible(true);
        for (const char16_t* name : {u"Button1", u"Button3"}) Button(name).SetShowEffect(false);
        return work;
    }
    // What a button shows at (x, y) of its own picture.
    static COLORREF Pixel(ctlButton& b, int32_t x, int32_t y) { return GetPixel(b.Canvas().Shown().dc(), x, y); }
    // The work area's picture drawn on: a part of it in one colour.
    void FillWorkArea(RECT r, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(Picture(u"picDraw").hDC(), &r, brush);
        DeleteObject(brush);
    }
    // A control's own look `own` under the picture behind at the alpha.
    static void ExpectBlend(COLORREF shown, COLORREF own, COLORREF behind, int alpha, const char* what) {
        for (int shift : {0, 8, 16}) {
            const int o = (own >> shift) & 0xFF, b = (behind >> shift) & 0xFF;
            EXPECT_NEAR(static_cast<int>((shown >> shift) & 0xFF), o + (b - o) * alpha / 255.0, 1.5)
                << what << ", channel at bit " << shift;
        }
    }
};

TEST_F(Alpha, OpacityIndexGivesTheBarsAAndTheFieldsA2) {
    struct Case {
        int16_t index;
        int a, a2;
    } cases[] = {{0, 150, 120}, {4, 90, 60}, {9, 15, 0}};
    Find(u"Button3")->SetVisible(true);
    for (const Case& c : cases) {
        Choose(c.index, false);
        Hooks().setControlTransparent(false);
        EXPECT_EQ(Bar(u"ctlScrollbar1").Transparent(), c.a) << c.index;
        EXPECT_EQ(Bar(u"ctlScrollbar2").Transparent(), c.a) << "hidden, set all the same";
        EXPECT_EQ(Button(u"Button1").Transparent(), c.a);
        EXPECT_EQ(Button(u"Button2").Transparent(), c.a);
        EXPECT_EQ(Button(u"Button3").Transparent(), c.a2);
        EXPECT_EQ(Field(u"Text1").Transparent(), c.a2);
        EXPECT_EQ(Field(u"Text2").Transparent(), c.a2);
    }
}

TEST_F(Alpha, OpaqueSetsZeroButButtonsOnlyKeepsTheCropButtons) {
    Choose(0, false);
    Find(u"picTop")->SetVisible(true);
    Hooks().setControlTransparent(false);
    ASSERT_EQ(Button(u"Button5", 0).Transparent(), 150);
    Hooks().setControlTransparent(true);
    EXPECT_EQ(Button(u"Button1").Transparent(), 0);
    EXPECT_EQ(Button(u"Button5", 0).Transparent(), 0);
    EXPECT_EQ(Field(u"Text1").Transparent(), 0);

    Hooks().setControlTransparent(false);
    Choose(0, true);
    Hooks().setControlTransparent(true);
    EXPECT_EQ(Button(u"Button1").Transparent(), 0);
    EXPECT_EQ(Button(u"Button5", 1).Transparent(), 150) << "buttons only: the crop buttons keep theirs";
}

TEST_F(Alpha, ButtonsOnlyWithPanelsShownMakesListsAndFieldsOpaque) {
    Find(u"Listbox1")->SetVisible(true);
    Find(u"Listbox2")->SetVisible(true);
    Find(u"Listbox3")->SetVisible(false);
    Choose(4, false);
    Hooks().setControlTransparent(false);
    ASSERT_EQ(ListAlpha(u"Listbox1"), 90);
    ASSERT_EQ(ListAlpha(u"Listbox3"), 0) << "hidden: not set";
    Choose(4, true);
    Hooks().setControlTransparent(false);
    EXPECT_EQ(ListAlpha(u"Listbox1"), 0);
    EXPECT_EQ(ListAlpha(u"Listbox2"), 0);
    EXPECT_EQ(Field(u"Text1").Transparent(), 0);
    EXPECT_EQ(Field(u"Text2").Transparent(), 0);
    EXPECT_EQ(Button(u"Button1").Transparent(), 90);
    EXPECT_EQ(Bar(u"ctlScrollbar1").Transparent(), 90);
}

TEST_F(Alpha, HiddenSchemeCornerPopUpAndCropButtonsKeepTheirValues) {
    Choose(0, false);
    for (const char16_t* name : {u"Button3", u"Button4", u"Listbox4"}) Find(name)->SetVisible(true);
    Find(u"picTop")->SetVisible(true);
    Hooks().setControlTransparent(false);
    for (const char16_t* name : {u"Button3", u"Button4", u"Listbox4"}) Find(name)->SetVisible(false);
    Find(u"picTop")->SetVisible(false);
    Find(u"Button5", 0)->SetVisible(false);
    Find(u"Button5", 1)->SetVisible(false);
    Choose(9, false);
    Hooks().setControlTransparent(false);
    EXPECT_EQ(Button(u"Button3").Transparent(), 120);
    EXPECT_EQ(Button(u"Button4").Transparent(), 150);
    EXPECT_EQ(ListAlpha(u"Listbox4"), 120);
    EXPECT_EQ(Button(u"Button5", 0).Transparent(), 150);
    EXPECT_EQ(Button(u"Button1").Transparent(), 15);
    EXPECT_EQ(Field(u"Text2").Transparent(), 0);
}

TEST_F(Alpha, CropToolbarGradientRunsFromWhiteToTheLightShade) {
    Hooks().applyThemeColor(false);
    ASSERT_EQ(App().ThemeLightColor, 0xFFFCFB);
    auto& toolbar = Picture(u"picTop");
    toolbar.Move(0, 0, 600, 30);
    toolbar.SetVisible(true);
    Choose(4, true);
    Hooks().setControlTransparent(false);
    HDC dc = toolbar.hDC();
    EXPECT_EQ(GetPixel(dc, 300, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 300, 29), 0xFFFCFBu);
}

// A see-through control blends the work area's picture where it lies over
// it: after a change, the one over changed pixels shows the new picture
// (blended with the toolbar's alpha over its own look), while one over
// pixels that stayed, and a call that finds nothing changed, paint nothing.
TEST_F(Alpha, OnlyAControlOverChangedPixelsBlendsTheWorkAreaAgain) {
    PlaceWorkAreaAndButtons({40, 40}, {200, 200});
    ctlButton& over = Button(u"Button1");    // a = 90
    ctlButton& beside = Button(u"Button3");  // a2 = 60
    Find(u"ctlScrollbar1")->Move(420, 10, 100, 17);
    Find(u"ctlScrollbar1")->SetVisible(true);
    // Each control's own look, with nothing behind it blended in.
    Choose(4, false);
    Hooks().setControlTransparent(true);
    const COLORREF ownOver = Pixel(over, 3, 50), ownBeside = Pixel(beside, 20, 12);

    FillWorkArea({0, 0, 400, 300}, RGB(255, 0, 0));
    Hooks().setControlTransparent(false);
    ExpectBlend(Pixel(over, 3, 50), ownOver, RGB(255, 0, 0), 90, "over, red behind");
    ExpectBlend(Pixel(beside, 20, 12), ownBeside, RGB(255, 0, 0), 60, "beside, red behind");


    // Blue under the first control only.
    FillWorkArea({30, 30, 60, 160}, RGB(0, 0, 255));
    const uint64_t besideDrawn = beside.Canvas().Generation();
    Hooks().setControlTransparent(false);
    ExpectBlend(Pixel(over, 3, 50), ownOver, RGB(0, 0, 255), 90, "over, blue behind");
    EXPECT_EQ(beside.Canvas().Generation(), besideDrawn) << "nothing changed behind it";

    // Nothing drawn since: no control is painted again.
    const uint64_t overDrawn = over.Canvas().Generation();
    const uint64_t statusDrawn = Field(u"Text1").Canvas().Generation();
    const uint64_t barDrawn = Bar(u"ctlScrollbar1").Canvas().Generation();
    Hooks().setControlTransparent(false);
    EXPECT_EQ(over.Canvas().Generation(), overDrawn);
    EXPECT_EQ(beside.Canvas().Generation(), besideDrawn);
    EXPECT_EQ(Field(u"Text1").Canvas().Generation(), statusDrawn) << "the same alpha again";
    EXPECT_EQ(Bar(u"ctlScrollbar1").Canvas().Generation(), barDrawn) << "the same alpha again";
}

// What moves takes its picture with it: a control that moved since the
// last pass blends what lies behind its new place, and where the work area
// no longer lies the window shows its own background again, not the old
// copy of the picture (edit mode off, the window maximised).
TEST_F(Alpha, AMovedControlAndAMovedWorkAreaLeaveNoOldPictureBehind) {
    PictureBox& work = PlaceWorkAreaAndButtons({40, 40}, {500, 350});
    ctlButton& bar = Button(u"Button1");     // a = 90
    ctlButton& scheme = Button(u"Button3");  // a2 = 60
    Choose(4, false);
    Hooks().setControlTransparent(true);
    const COLORREF ownBar = Pixel(bar, 3, 50), ownScheme = Pixel(scheme, 20, 12);
    FillWorkArea({0, 0, 400, 300}, RGB(255, 0, 0));
    FillWorkArea({300, 0, 400, 300}, RGB(0, 0, 255));
    Hooks().setControlTransparent(false);
    ExpectBlend(Pixel(bar, 3, 50), ownBar, RGB(255, 0, 0), 90, "the bar over red");

    // The bar moves over the blue part; nothing changed on the work area.
    bar.Move(320, 40, 7, 100);
    Hooks().setControlTransparent(false);
    ExpectBlend(Pixel(bar, 3, 50), ownBar, RGB(0, 0, 255), 90, "the bar moved over blue");

    // The work area moves right and down (as a maximised window centres
    // it): its old place shows the window's background, and the scheme
    // button, now over the picture, blends the picture.
    const COLORREF back = ResolveColor(form->Canvas().BackColor());
    work.Move(240, 180, 400, 300);
    Hooks().setControlTransparent(false);
    const DibSection shown = PrintClient(form->hWnd());
    EXPECT_EQ(GetPixel(shown.dc(), 20, 20), back) << "the work area's old place";
    EXPECT_EQ(GetPixel(shown.dc(), 230, 290), back);
    ExpectBlend(Pixel(scheme, 20, 12), ownScheme, RGB(255, 0, 0), 60, "the scheme button over the moved picture");
    ExpectBlend(Pixel(bar, 3, 50), ownBar, back, 90, "the bar, now over the window's background");
}

// A new picture behind a control costs it one paint and no change notice;
// a new alpha raises each of a button's four notices once.
TEST_F(Alpha, ANewBackgroundIsOnePaintAndANewAlphaNoticesOnce) {
    SetClientSize(640, 480);
    auto& work = Picture(u"picDraw");
    work.Move(0, 0, 640, 480);
    work.SetVisible(true);
    ctlListbox& panel = List(u"Listbox1");
    panel.SetVisible(true);
    Find(u"Button1")->Move(210, 0, 7, 400);
    std::map<std::u16string, int> notices;
    form->ControlPropertyChanged.Connect([&](UserControl& c, std::u16string_view key) {
        if (c.Name() == u"Button1" || c.Name() == u"Listbox1") ++notices[c.Name() + u"." + std::u16string(key)];
    });
    Choose(4, false);
    Hooks().setControlTransparent(false);
    std::vector<ListRepaint> repaints;
    panel.SetRepaintLog(&repaints);
    notices.clear();
    FillWorkArea({0, 0, 640, 480}, RGB(0, 160, 0));
    Hooks().setControlTransparent(false);
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"BlendBackgroundAgain"}}));
    EXPECT_TRUE(notices.empty());

    repaints.clear();
    Choose(0, false);
    Hooks().setControlTransparent(false);
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"Transparent"}}));
    EXPECT_EQ(notices, (std::map<std::u16string, int>{{u"Button1.Transparent", 1},
                                                       {u"Button1.TransparentDisable", 1},
                                                       {u"Button1.TransparentHover", 1},
                                                       {u"Button1.TransparentPressed", 1},
                                                       {u"Listbox1.Transparent", 1}}));
    panel.SetRepaintLog(nullptr);
    form->ControlPropertyChanged.Disconnect();
}
