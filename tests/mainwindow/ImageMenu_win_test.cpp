// The Image menu on the loaded main window: its options, the effect list,
// switching every effect off and the pen panel in the pop-up panel.
#include "mainwindow/menus/ImageMenu_win.h"

#include "CommandFixture_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/canvas/CanvasState.h"

namespace {
// The effect list and the pen list share one pop-up panel. The tests tell them apart by
// App().ToolMode, 2 for the effects and 1 for the pen, and by the rows.
class ImageMenu : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        RegisterImageMenu(Context(), &requests);
    }
    // Dereferences the result of the search without a check, so the control has to exist on the
    // loaded form.
    ctlListbox& Panel() { return *FindControlAs<ctlListbox>(*form, u"Listbox4"); }
    bool Checked(OptionMark mark) { return form->Options().Checked(mark); }
};
}  // namespace

TEST_F(ImageMenu, OptionsToggleAndComposeOnlyWhereTheyShow) {
    const struct {
        int16_t index;
        OptionMark mark;
        bool composes;
    } cases[] = {
        {8, OptionMark::HighQuality, true},
        {37, OptionMark::ShowImageReflection, true},
        {39, OptionMark::ShowImageReflectionBlurEffect, true},
        {42, OptionMark::ImageStyle, true},
        {12, OptionMark::ImageRegion, false},
        {15, OptionMark::ImageRegionAuto, false},
        {22, OptionMark::ImageEffectSuperposition, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const bool before = Checked(c.mark);
        // Counted as a difference because the recorder is not cleared between cases. Two clicks on
        // a composing option must add exactly 2, on the others 0.
        const int32_t creates = requests.creates;
        Dispatch(u"mnuImageOption", c.index);
        EXPECT_EQ(Checked(c.mark), !before);
        Dispatch(u"mnuImageOption", c.index);  // and back: turning it off composes too
        EXPECT_EQ(Checked(c.mark), before);
        EXPECT_EQ(requests.creates - creates, c.composes ? 2 : 0);
    }
    EXPECT_EQ(Stored(L"HighQuality"), L"<none>");  // the mark alone holds the option
}

TEST_F(ImageMenu, RatioLockCaption) {
    // Fixes the starting state: the first click then turns the option off and the second turns it
    // on, which gives the two captions in this order.
    form->Options().SetChecked(OptionMark::ImageRegion, true);
    Dispatch(u"mnuImageOption", 12);
    auto* lock = FindControlAs<ctlButton>(*form, u"Button5", 1);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->Caption(), u"限制比率 [无效]");
    Dispatch(u"mnuImageOption", 12);
    EXPECT_EQ(lock->Caption(), u"限制比率 [启用]");
}

TEST_F(ImageMenu, NotReadyDropsEveryClick) {
    // One effect is stored as on, so that item 23 would have something to switch off if its click
    // were not dropped.
    Store(L"ImageEffect4", L"True");
    const bool reflection = Checked(OptionMark::ShowImageReflection);
    App().Window.Set(WindowState::Loading);
    for (int16_t index : {8, 11, 12, 15, 21, 22, 23, 37, 39, 42, 75}) Dispatch(u"mnuImageOption", index);
    App().Window.Set(WindowState::Idle);
    EXPECT_EQ(Checked(OptionMark::ShowImageReflection), reflection);
    EXPECT_EQ(requests.creates, 0);
    EXPECT_FALSE(Panel().Visible());
    EXPECT_EQ(Stored(L"ImageEffect4"), L"True");
}

TEST_F(ImageMenu, EffectListShowsTheStoreAndChangesNothing) {
    Store(L"ImageEffect3", L"True");
    Store(L"ImageEffect118", L"True");
    int32_t changes = 0;
    Panel().ItemChange.Connect([&](int32_t, int32_t) {
        // Counts only the changes raised while Refresh is on. Filling and ticking the rows may
        // raise the event, but with Refresh off, or opening the list would look like the user's
        // own choice.
        if (Panel().Refresh()) ++changes;  // a change the panel's handler would act on
    });
    Dispatch(u"mnuImageOption", 21);
    ctlListbox& panel = Panel();
    EXPECT_EQ(App().ToolMode, 2);
    // 118 effects after two leading rows, so effect n stands at index n + 1: effect 3 at 4 and
    // effect 118 at 119. Index 5, effect 4, is the unticked neighbour.
    ASSERT_EQ(panel.ListCount(), 120);
    EXPECT_EQ(panel.List(2), u"001. 亮");
    EXPECT_EQ(panel.List(119), u"118. 卡通画");
    EXPECT_EQ(panel.ListKey(4), u"ImageEffect3");
    EXPECT_TRUE(panel.ListIndexChecked(4));
    EXPECT_TRUE(panel.ListIndexChecked(119));
    EXPECT_FALSE(panel.ListIndexChecked(5));
    EXPECT_EQ(panel.ListTipText(), u"启用 2 图片效果");
    EXPECT_EQ(panel.Height(), 275);
    EXPECT_EQ(panel.Width(), 200);
    EXPECT_TRUE(panel.Visible());
    // Refresh has to be on again once the list is filled, or later clicks by the user would go
    // unnoticed.
    EXPECT_TRUE(panel.Refresh());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(requests.creates, 0);
    // An effect that was never stored stays unstored; showing the list must not write defaults.
    EXPECT_EQ(Stored(L"ImageEffect1"), L"<none>");
}

TEST_F(ImageMenu, SwitchingEveryEffectOff) {
    // Two on: both written off, one composition, the panel hidden.
    Store(L"ImageEffect3", L"True");
    Store(L"ImageEffect118", L"True");
    Dispatch(u"mnuImageOption", 21);
    Dispatch(u"mnuImageOption", 23);
    EXPECT_EQ(Stored(L"ImageEffect3"), L"False");
    EXPECT_EQ(Stored(L"ImageEffect118"), L"False");
    // Both effects are written before the picture is composed, so switching off two costs one
    // composition.
    EXPECT_EQ(requests.creates, 1);
    EXPECT_FALSE(Panel().Visible());
    // None on: the pen panel is hidden, nothing composed, the pen still draws.
    Dispatch(u"mnuImageOption", 75);
    ASSERT_TRUE(Panel().Visible());
    // The effects are stored as False by now, so nothing changes and the count stays at 1. Only
    // the panel goes; ToolMode keeps the pen.
    Dispatch(u"mnuImageOption", 23);
    EXPECT_FALSE(Panel().Visible());
    EXPECT_EQ(App().ToolMode, 1);
    EXPECT_EQ(requests.creates, 1);
}

// The first stored text matches the row of DrawPen3, which is marked and sets the tip. The second
// matches none of the five pens, so no row is marked and the tip is left alone.
TEST_F(ImageMenu, PenPanelMarksTheStoredPen) {
    const struct {
        const wchar_t* stored;
        const char16_t* markedKey;  // null: none
        std::u16string tip;
    } cases[] = {
        {L"线条", u"DrawPen3", u"线条 启用"},
        {L"Line", nullptr, u"kept"},
    };
    for (const auto& c : cases) {
        Store(L"DrawPenEnable", c.stored);
        // A marker text: it survives only if the command does not set the tip.
        Panel().SetListTipText(u"kept");
        // A selection that is not empty, so that its reset by the pen item can be seen.
        Context().canvas.SelectionRect = {1, 2, 3, 4};
        Dispatch(u"mnuImageOption", 75);
        ctlListbox& panel = Panel();
        EXPECT_EQ(App().ToolMode, 1);
        ASSERT_EQ(panel.ListCount(), 13);
        EXPECT_EQ(panel.Height(), 350);
        for (const char16_t* key : {u"DrawPen1", u"DrawPen2", u"DrawPen3", u"DrawPen4", u"DrawPen5"})
            EXPECT_EQ(panel.TitleTextFromKey(key), c.markedKey && std::u16string_view(key) == c.markedKey ? u"启用" : u"");
        EXPECT_EQ(panel.ListTipText(), c.tip);
        EXPECT_EQ(panel.ListFromKey(u"DrawPenWidth"), u"5");
        EXPECT_EQ(Context().canvas.SelectionRect, SelectionBox{});
    }
    EXPECT_EQ(requests.creates, 0);
}

TEST_F(ImageMenu, PanelsLeaveTheCropViewWithoutComposing) {
    for (int16_t index : {21, 75}) {
        // Entered again on each pass, since the item before it has left the view. Each item gives
        // one true in regionEnds, and the picture is shown without being composed.
        EnterCropView();
        Dispatch(u"mnuImageOption", index);
        EXPECT_FALSE(cropShown);
        EXPECT_TRUE(form->FindControl(u"picDraw")->Visible());
    }
    EXPECT_EQ(regionEnds, (std::vector<bool>{true, true}));
    EXPECT_EQ(requests.creates, 0);
}
