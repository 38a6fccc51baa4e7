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
