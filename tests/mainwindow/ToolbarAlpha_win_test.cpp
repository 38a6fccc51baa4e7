// The toolbar alphas set on the real main window's controls, and the crop
// toolbar's painted background.
#include "MainFrameFixture_win.h"

struct Alpha : MainFrameTest {
    void Choose(int16_t index, bool buttonsOnly) {
        form->Options().Choose(RadioMenu::ToolbarOpacity, index);
        form->Options().SetChecked(OptionMark::ToolbarOpacityButton, buttonsOnly);
    }
    uint8_t ListAlpha(const char16_t* name) { return List(name).Transparent(); }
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
    SetClientSize(640, 480);
    Find(u"Listbox1")->SetVisible(false);
    auto& work = Picture(u"picDraw");
    work.Move(0, 0, 400, 300);
    work.SetVisible(true);
    ctlButton& over = Button(u"Button1");    // a = 90
    ctlButton& beside = Button(u"Button3");  // a2 = 60
    over.Move(40, 40, 7, 100);
    beside.Move(200, 200, 110, 24);
    beside.SetVisible(true);
    for (ctlButton* b : {&over, &beside}) b->SetShowEffect(false);  // each paint shown at once, not faded in
    Find(u"ctlScrollbar1")->Move(420, 10, 100, 17);
    Find(u"ctlScrollbar1")->SetVisible(true);
    const auto pixel = [](ctlButton& b, int32_t x, int32_t y) { return GetPixel(b.Canvas().Shown().dc(), x, y); };
    const auto fill = [&](RECT r, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(work.hDC(), &r, brush);
        DeleteObject(brush);
    };
    // Each control's own look, with nothing behind it blended in.
    Choose(4, false);
    Hooks().setControlTransparent(true);
    const COLORREF ownOver = pixel(over, 3, 50), ownBeside = pixel(beside, 20, 12);
    const auto expectBlend = [](COLORREF shown, COLORREF own, COLORREF behind, int alpha, const char* what) {
        for (int shift : {0, 8, 16}) {
            const int o = (own >> shift) & 0xFF, b = (behind >> shift) & 0xFF;
            EXPECT_NEAR(static_cast<int>((shown >> shift) & 0xFF), o + (b - o) * alpha / 255.0, 1.5)
                << what << ", channel at bit " << shift;
        }
    };

    fill({0, 0, 400, 300}, RGB(255, 0, 0));
    Hooks().setControlTransparent(false);
    expectBlend(pixel(over, 3, 50), ownOver, RGB(255, 0, 0), 90, "over, red behind");
    expectBlend(pixel(beside, 20, 12), ownBeside, RGB(255, 0, 0), 60, "beside, red behind");


    // Blue under the first control only.
    fill({30, 30, 60, 160}, RGB(0, 0, 255));
    const uint64_t besideDrawn = beside.Canvas().Generation();
    Hooks().setControlTransparent(false);
    expectBlend(pixel(over, 3, 50), ownOver, RGB(0, 0, 255), 90, "over, blue behind");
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
