// The side panels, splitter bars and toolbar buttons of the real main
// window, driven through the controls' events.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/DialogRecorder_win.h"
#include "MainFrameFixture_win.h"
#include "../forms/RealInput_win.h"

namespace {
// Records Listbox1's Left at every move and, through a message posted at
// each move, where it stood whenever pending messages were let run.
struct SlideRecorder {
    // moves gets an entry synchronously, inside the move itself; pumped gets one only when the
    // posted message is handled. Comparing the two shows whether the slide let messages run
    // between its steps.
    std::vector<int32_t> moves, pumped;
    HWND panel = nullptr, sink = nullptr;
    static constexpr UINT kPumped = WM_APP + 42;

    int32_t last = 0;

    // The starting Left is read before the panel is subclassed, so a step that leaves the panel in
    // place isn't recorded. The sink has to exist before the panel's procedure can post to it.
    // Both subclasses keep this object's address, so it must stay where it is until it is
    // destroyed.
    explicit SlideRecorder(Control& listbox) : panel(listbox.hWnd()) {
        last = Left();
        sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        SetWindowSubclass(sink, &SinkProc, 1, reinterpret_cast<DWORD_PTR>(this));
        SetWindowSubclass(panel, &PanelProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    // The panel's procedure is removed first, so nothing more is posted to a sink that is being
    // taken down, and neither procedure can be called with the address of a dead object.
    ~SlideRecorder() {
        RemoveWindowSubclass(panel, &PanelProc, 1);
        RemoveWindowSubclass(sink, &SinkProc, 1);
        DestroyWindow(sink);
    }
    // GetWindowRect gives screen coordinates; mapping the rectangle's two corner points to the
    // parent gives the same client coordinates that WINDOWPOS uses for a child.
    int32_t Left() const {
        RECT r{};
        GetWindowRect(panel, &r);
        MapWindowPoints(nullptr, GetParent(panel), reinterpret_cast<POINT*>(&r), 2);
        return r.left;
    }
    static LRESULT CALLBACK PanelProc(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
        auto* self = reinterpret_cast<SlideRecorder*>(ref);
        const auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        // lp is a WINDOWPOS only for this message, so the message test has to stay first in the
        // condition; it keeps pos from being read for others.
        if (m == WM_WINDOWPOSCHANGED && !(pos->flags & SWP_NOMOVE) && pos->x != self->last) {
            self->last = pos->x;
            self->moves.push_back(pos->x);
            // Posted, not sent: the sink sees it only when the thread's queue is next pumped.
            PostMessageW(self->sink, kPumped, 0, 0);
        }
        return DefSubclassProc(w, m, wp, lp);
    }
    static LRESULT CALLBACK SinkProc(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
        auto* self = reinterpret_cast<SlideRecorder*>(ref);
        if (m == kPumped) {
            // Left is read on delivery, not carried in the message. Had the slide not pumped
            // between its steps, the entries would show where the panel ended, such as -210 seven
            // times, instead of -30, -60 and so on.
            self->pumped.push_back(self->Left());
            return 0;
        }
        return DefSubclassProc(w, m, wp, lp);
    }
};

// Gives the first n entries, or fewer if there are fewer, so that later moves by the layout after
// the slide don't affect the comparison.
std::vector<int32_t> Head(const std::vector<int32_t>& v, size_t n) {
    return {v.begin(), v.begin() + std::min(n, v.size())};
}
}  // namespace

// Runs the real window from a known starting layout. Open and closed are judged by the visibility
// of Listbox1 and Listbox2, not by their positions, and a slide is started through the
// slideSettingsPanel hook, where true closes and false opens.
struct Panels : MainFrameTest {
    void SetUp() override {
        MainFrameTest::SetUp();
        SetClientSize(900, 623);  // Button1 600 high: 623 - 0 - 23
        // RefreshNow is edit mode, without which clicks on the bars open nothing; AutoShowTools is
        // what the hover needs. Tests that check a refusal switch one of them off.
        form->Options().SetChecked(OptionMark::RefreshNow, true);
        form->Options().SetChecked(OptionMark::AutoShowTools, true);
        // Open with the panel at home, the element panel closed.
        Find(u"Listbox1")->SetVisible(true);
        Find(u"Listbox2")->SetVisible(false);
        Find(u"Listbox3")->SetVisible(false);
        Hooks().resize();
    }
    bool SettingsOpen() { return Find(u"Listbox1")->Visible(); }
    bool ElementsOpen() { return Find(u"Listbox2")->Visible(); }
};

TEST_F(Panels, ClosingSlidesInStepsOfThirtyOnGenerationOneAndLetsMessagesRunAtEach) {
    InjectWindowsGeneration1();
    // 210 wide in steps of 30 makes the seven moves expected below.
    ASSERT_EQ(Find(u"Listbox1")->Width(), 210);
    SlideRecorder rec(*Find(u"Listbox1"));
    Hooks().slideSettingsPanel(true);
    DoEvents();
    // Step 0 leaves a panel at 0 where it is; every other step moves it.
    EXPECT_EQ(Head(rec.moves, 7), (std::vector<int32_t>{-30, -60, -90, -120, -150, -180, -210}));
    EXPECT_EQ(Head(rec.pumped, 7), (std::vector<int32_t>{-30, -60, -90, -120, -150, -180, -210}))
        << "messages run while the panel stands at each step";
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(Find(u"Button1")->Left(), 0) << "the layout after the slide";
    EXPECT_EQ(Find(u"Button1")->ToolTipText(), UiText(237));
    EXPECT_EQ(Field(u"Text1").Text(), UiText(367));
}

TEST_F(Panels, OtherGenerationsMoveInOneStep) {
    // The panel is opened again at the start of each round, so each closing starts from 0. The
    // recorder is made only after that opening and its messages are done, so the single -210 is
    // the first entry.
    for (int32_t major : {6, 5}) {
        SystemVersion v;
        v.platformId = 2;
        v.major = major;
        v.minor = 0;  // 6.0 is generation 2, 5.0 generation 0
        OverrideSystemVersion(v);
        Hooks().slideSettingsPanel(false);
        DoEvents();
        SlideRecorder rec(*Find(u"Listbox1"));
        Hooks().slideSettingsPanel(true);
        EXPECT_EQ(Head(rec.moves, 1), (std::vector<int32_t>{-210})) << major;
        EXPECT_FALSE(SettingsOpen());
    }
    OverrideSystemVersion(std::nullopt);  // Wine's own: Windows 7, generation 0
    Hooks().slideSettingsPanel(false);
    EXPECT_EQ(Find(u"Listbox1")->Left(), 0);
    EXPECT_TRUE(SettingsOpen());
    EXPECT_EQ(Find(u"Button1")->Left(), 209);
    EXPECT_EQ(Field(u"Text1").Text(), UiText(452));
    EXPECT_EQ(Find(u"Button1")->ToolTipText(), UiText(238));
}

TEST_F(Panels, TheSlideGivesReadyFlagBackAsItFoundIt) {
    // The argument is whether the panel is open, so the first round closes it with the flag true
    // and the second opens it with the flag false.
    for (bool ready : {true, false}) {
        App().Window.Set(ready ? WindowState::Idle : WindowState::Loading);
        Hooks().slideSettingsPanel(SettingsOpen());
        EXPECT_EQ(App().ReadyFlag(), ready);
    }
}

TEST_F(Panels, SettingsBarHoverOpensBetweenASixthAndAHalf) {
    Hooks().slideSettingsPanel(true);
    ctlButton& bar = Button(u"Button1");
    ASSERT_EQ(bar.Height(), 600);
    // The bar is 600 high: a sixth is 100, half is 300, and both bounds are excluded. 50 and 400
    // lie outside the zone.
    for (float y : {100.f, 300.f, 50.f, 400.f}) {
        bar.MouseMove.Raise(0, 0, 3, y);
        EXPECT_FALSE(SettingsOpen()) << y;
    }
    form->Options().SetChecked(OptionMark::AutoShowTools, false);
    bar.MouseMove.Raise(0, 0, 3, 150);
    EXPECT_FALSE(SettingsOpen()) << "panel awareness off";
    form->Options().SetChecked(OptionMark::AutoShowTools, true);
    // The same point, 150, is raised under each refusing condition and again once both are lifted,
    // so the opening at the end shows that nothing but the conditions held it back.
    App().DragInProgress = true;
    bar.MouseMove.Raise(0, 0, 3, 150);
    EXPECT_FALSE(SettingsOpen()) << "a drag across the bar";
    App().DragInProgress = false;
    bar.MouseMove.Raise(0, 0, 3, 150);
    EXPECT_TRUE(SettingsOpen());
    bar.MouseMove.Raise(0, 0, 3, 150);
    EXPECT_TRUE(SettingsOpen()) << "the hover never closes";
}

TEST_F(Panels, ElementBarHoverOpensInTheMiddleFifth) {
    SetClientSize(1000, 623);
    // Closed first, so the bar spans the full 1000 that the next check requires; its middle fifth
    // then runs from 400 to 600, bounds excluded.
    Hooks().slideSettingsPanel(true);
    ctlButton& bar = Button(u"Button2");
    ASSERT_EQ(bar.Width(), 1000);
    for (float x : {400.f, 600.f}) {
        bar.MouseMove.Raise(0, 0, x, 3);
        EXPECT_FALSE(ElementsOpen()) << x;
    }
    bar.MouseMove.Raise(0, 0, 500, 3);
    EXPECT_TRUE(ElementsOpen());
    EXPECT_TRUE(Find(u"Listbox3")->Visible());
    bar.MouseMove.Raise(0, 0, 500, 3);
    EXPECT_TRUE(ElementsOpen()) << "an open panel: nothing";
}

TEST_F(Panels, ElementBarClickSlidesTheSettingsPanelOutThenToggles) {
    ASSERT_TRUE(SettingsOpen());
    Button(u"Button2").Click.Raise();
    EXPECT_FALSE(SettingsOpen());
    EXPECT_TRUE(ElementsOpen());
    // The top is at 426 with the panel open; closed, the bar goes down to 623 - 8 - 23 = 592.
    EXPECT_EQ(Find(u"Button2")->Top(), 623 - 197);
    EXPECT_EQ(Find(u"Button2")->ToolTipText(), UiText(238));
    EXPECT_EQ(Field(u"Text1").Text(), UiText(327));
    Button(u"Button2").Click.Raise();
    EXPECT_FALSE(ElementsOpen());
    EXPECT_FALSE(Find(u"Listbox3")->Visible());
    EXPECT_EQ(Find(u"Button2")->Top(), 623 - 8 - 23);
    EXPECT_EQ(Field(u"Text1").Text(), UiText(367));

    // Three refusals follow, each tested alone: the edit mode mark and the crop view are put back
    // before the next condition is tried.
    form->Options().SetChecked(OptionMark::RefreshNow, false);
    Button(u"Button2").Click.Raise();
    EXPECT_FALSE(ElementsOpen()) << "out of edit mode";
    form->Options().SetChecked(OptionMark::RefreshNow, true);
    Find(u"picRegion")->SetVisible(true);
    Button(u"Button2").Click.Raise();
    EXPECT_FALSE(ElementsOpen()) << "in the crop view";
    Find(u"picRegion")->SetVisible(false);
    App().Window.Set(WindowState::Loading);
    Button(u"Button2").Click.Raise();
    EXPECT_FALSE(ElementsOpen()) << "not ready";
}

TEST_F(Panels, SettingsBarClickTogglesAndOpeningClosesTheElementPanel) {
    Hooks().slideSettingsPanel(true);
    Hooks().toggleElementPanel();
    ASSERT_TRUE(ElementsOpen());
    Button(u"Button1").Click.Raise();
    EXPECT_TRUE(SettingsOpen());
    EXPECT_FALSE(ElementsOpen());
    EXPECT_EQ(Find(u"Button2")->Top(), 623 - 8 - 23);
    Button(u"Button1").Click.Raise();
    EXPECT_FALSE(SettingsOpen());
    form->Options().SetChecked(OptionMark::RefreshNow, false);
    Button(u"Button1").Click.Raise();
    EXPECT_FALSE(SettingsOpen()) << "out of edit mode";
}

TEST_F(Panels, CornerButtonClosesWhicheverPanelIsOpen) {
    Button(u"Button4").Click.Raise();
    EXPECT_FALSE(SettingsOpen());
    Hooks().toggleElementPanel();
    Button(u"Button4").Click.Raise();
    EXPECT_FALSE(ElementsOpen());
    // The third click finds both panels closed and must not open one, unlike the bars' clicks,
    // which toggle.
    Button(u"Button4").Click.Raise();
    EXPECT_FALSE(SettingsOpen() || ElementsOpen()) << "both closed: nothing";
}

TEST_F(Panels, SchemeButtonLeftShowsTheWelcomeWindowThenMaskOrCompose) {
    int welcomes = 0;
    std::vector<int16_t> maskFiles;
    // A count takes the place of showing the window. This handler and the ones below keep
    // references to the test's locals, so they are valid only while it runs.
    Hooks().showWelcome = [&] { ++welcomes; };
    form->Commands().Register(u"mnuImageMaskFile", [&](std::u16string_view, int16_t i) { maskFiles.push_back(i); });
    int compositions = 0;
    // Copied before the hook is replaced; calling through Hooks().resize inside the replacement
    // would call itself without end.
    const auto resize = Hooks().resize;
    Hooks().resize = [&] {
        ++compositions;  // every composition ends with one layout
        resize();
    };

    Context().composer.CreateImage(u"", false);
    // Measured instead of assumed: one composition may lay out more than once, and the checks
    // below compare with this number.
    const int perComposition = compositions;  // the layouts of one composition
    ASSERT_GT(perComposition, 0);
    compositions = 0;

    List(u"Listbox1").SetEnabled(false);  // a template in force
    Button(u"Button3").MouseUp.Raise(kLeftButton, 0, 5, 5);
    EXPECT_EQ(welcomes, 0);

    List(u"Listbox1").SetEnabled(true);
    Button(u"Button3").MouseUp.Raise(kLeftButton, 0, 5, 5);
    EXPECT_EQ(welcomes, 1);
    EXPECT_EQ(maskFiles, (std::vector<int16_t>{0})) << "UserMode 0 (unset) takes the mask away";
    EXPECT_EQ(compositions, 0);

    WriteSetting(L"UserMode", L"5");
    Button(u"Button3").MouseUp.Raise(kLeftButton, 0, 5, 5);
    EXPECT_EQ(welcomes, 2);
    EXPECT_EQ(maskFiles.size(), 1u);
    EXPECT_EQ(compositions, perComposition) << "composed once";

    App().Window.Set(WindowState::Loading);
    Button(u"Button3").MouseUp.Raise(kLeftButton, 0, 5, 5);
    EXPECT_EQ(welcomes, 2) << "not ready";
}

TEST_F(Panels, SchemeButtonLeftInTheCropViewEndsTheSelectionFirst) {
    std::vector<std::string> calls;
    // Ending the selection hides the crop view, as the crop view's own does.
    Hooks().endRegionSelect = [&](bool showWorkArea) {
        calls.push_back(showWorkArea ? "end(true)" : "end(false)");
        Find(u"picRegion")->SetVisible(false);
    };
    Hooks().showWelcome = [&] { calls.push_back("welcome"); };
    DialogRecorder dialogs;
    Find(u"picRegion")->SetVisible(true);
    Button(u"Button3").MouseUp.Raise(kLeftButton, 0, 5, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"end(true)", "welcome"}));
}

TEST_F(Panels, SchemeButtonOtherButtonsPopUpTheMaskMenuUnderItsLeftEdge) {
    DialogRecorder dialogs;
    List(u"Listbox1").SetEnabled(false);  // tested only for the left button
    Control& scheme = *Find(u"Button3");
    Button(u"Button3").MouseUp.Raise(kRightButton, 0, 5, 5);
    ASSERT_EQ(dialogs.menus.size(), 1u);
    // The menu's expected origin is the button's bottom left corner. Left and Top are relative to
    // the form's client area, while menu positions are screen coordinates, so the point is
    // converted.
    POINT at{static_cast<LONG>(scheme.Left()), static_cast<LONG>(scheme.Top() + scheme.Height())};
    ClientToScreen(form->hWnd(), &at);
    EXPECT_EQ(dialogs.menus[0].x, at.x);
    EXPECT_EQ(dialogs.menus[0].y, at.y);
}

TEST_F(Panels, RatioLockButtonTwiceRestoresLockAndCaption) {
    const bool locked = form->Options().Checked(OptionMark::ImageRegion);
    Button(u"Button5", 1).MouseUp.Raise(kLeftButton, 0, 1, 1);
    EXPECT_EQ(form->Options().Checked(OptionMark::ImageRegion), !locked);
    // Text 106 is the word for on and 107 the word for off. The lock was just flipped, so one that
    // was on has to show 107 here and 106 after the second press, which uses the right button and
    // flips it as well.
    EXPECT_EQ(Button(u"Button5", 1).Caption(), UiText(454) + u" [" + UiText(locked ? 107 : 106) + u"]");
    Button(u"Button5", 1).MouseUp.Raise(kRightButton, 0, 1, 1);
    EXPECT_EQ(form->Options().Checked(OptionMark::ImageRegion), locked);
    EXPECT_EQ(Button(u"Button5", 1).Caption(), UiText(454) + u" [" + UiText(locked ? 106 : 107) + u"]");
    if (locked) {
        EXPECT_EQ(Button(u"Button5", 1).Caption(), u"限制比率 [启用]");
    }
}

TEST_F(Panels, FinishCropButtonRunsTheCropEntryOfTheImageMenu) {
    std::vector<int16_t> entries;
    form->Commands().Register(u"mnuImageOption", [&](std::u16string_view, int16_t i) { entries.push_back(i); });
    Button(u"Button5", 0).MouseUp.Raise(kRightButton, 0, 1, 1);
    EXPECT_EQ(entries, (std::vector<int16_t>{11}));
}

TEST_F(Panels, ShowSettingsBarHidesTheEditModeEntriesAndBars) {
    const char16_t* entries[] = {u"mnuSaveAs",      u"mnuSavePreview", u"mnuLine2",           u"mnuSaveTemplate",
                                 u"mnuSaveProgram", u"mnuLine4",       u"mnuBatchProcessing", u"mnuLine5"};
    Hooks().showSettingsBar(false);
    for (const char16_t* name : entries) {
        // Stops on a missing name before the next line uses the pointer; the second loop relies on
        // this check.
        ASSERT_NE(form->Menus().Find(name), nullptr) << ToWide(name);
        EXPECT_FALSE(form->Menus().Find(name)->Visible()) << ToWide(name);
    }
    for (const char16_t* name : {u"Button1", u"Button2", u"Button3"}) EXPECT_FALSE(Find(name)->Visible()) << ToWide(name);
    EXPECT_TRUE(form->Menus().Find(u"mnuOpen") == nullptr || form->Menus().Find(u"mnuOpen")->Visible());
    Hooks().showSettingsBar(true);
    for (const char16_t* name : entries) EXPECT_TRUE(form->Menus().Find(name)->Visible()) << ToWide(name);
    for (const char16_t* name : {u"Button1", u"Button2", u"Button3"}) EXPECT_TRUE(Find(name)->Visible());
}

TEST_F(Panels, EnableMainUITouchesTheSevenMenusTwoBarsAndThreeListsOnly) {
    const char16_t* menus[] = {u"mnuFileBase",      u"mnuActionBase", u"mnuCaptureBase", u"mnuImageMaskBase",
                               u"mnuImageOptionBase", u"mnuOptionBase", u"mnuHelpBase"};
    Hooks().enableMainUI(false);
    for (const char16_t* name : menus) {
        ASSERT_NE(form->Menus().Find(name), nullptr) << ToWide(name);
        EXPECT_FALSE(form->Menus().Find(name)->Enabled()) << ToWide(name);
    }
    // Buttons and lists are different types, so the name is first looked up as a ctlButton; what
    // isn't one is taken as a list.
    const auto enabled = [&](const char16_t* name) {
        if (auto* b = FindControlAs<ctlButton>(*form, name)) return b->Enabled();
        return List(name).Enabled();
    };
    for (const char16_t* name : {u"Button1", u"Button2", u"Listbox1", u"Listbox2", u"Listbox3"})
        EXPECT_FALSE(enabled(name)) << ToWide(name);
    EXPECT_TRUE(form->Menus().Find(u"mnuEditBase")->Enabled());
    for (const char16_t* name : {u"Button3", u"Listbox4"}) EXPECT_TRUE(enabled(name)) << ToWide(name);
    Hooks().enableMainUI(true);
    for (const char16_t* name : menus) EXPECT_TRUE(form->Menus().Find(name)->Enabled());
    for (const char16_t* name : {u"Button1", u"Button2", u"Listbox1", u"Listbox2", u"Listbox3"})
        EXPECT_TRUE(enabled(name)) << ToWide(name);
}

TEST_F(Panels, EveryBarsKeysGoToTheWindowsKeyHandler) {
    std::vector<int16_t> keys;
    // Code and shift are packed into one number. The shifts used are 0, 1, 2 and 4, below 10, so
    // each pair stays distinct: F2 is 113, and with shift 1 it is recorded as 1131.
    Hooks().keyDown = [&](int16_t& code, int16_t shift) { keys.push_back(code * 10 + shift); };
    int16_t f2 = VK_F2;
    Button(u"Button1").KeyDown.Raise(f2, 0);
    Button(u"Button2").KeyDown.Raise(f2, 1);
    Button(u"Button3").KeyDown.Raise(f2, 2);
    Button(u"Button4").KeyDown.Raise(f2, 4);
    Button(u"Button5", 0).KeyDown.Raise(f2, 0);
    Button(u"Button5", 1).KeyDown.Raise(f2, 1);
    Button(u"Button6", 3).KeyDown.Raise(f2, 2);
    Bar(u"ctlScrollbar1").KeyDown.Raise(VK_F2, 0);
    Bar(u"ctlScrollbar2").KeyDown.Raise(VK_F2, 1);
    const int16_t k = VK_F2 * 10;
    EXPECT_EQ(keys, (std::vector<int16_t>{k, k + 1, k + 2, k + 4, k, k + 1, k + 2, k, k + 1}));
}

// A click on the value of the settings panel's "图片尺寸" row shows its
// in-place box with the list of sizes dropped.
TEST_F(Panels, TheImageSizeRowOpensWithItsListDropped) {
    // The window has to be shown and in front, since the last checks ask Windows whether the
    // dropped list is really on screen.
    ShowWindow(form->hWnd(), SW_SHOW);
    SetForegroundWindow(form->hWnd());
    DoEvents();
    ctlListbox& panel = List(u"Listbox1");
    const int32_t row = panel.ListIndexFromKey(u"ImageSize");
    ASSERT_EQ(panel.ListKey(row), u"ImageSize");
    panel.SetListIndex(row);  // in view
    DoEvents();
    // Rows are 25 high and 12 is the middle of one: row 3 unscrolled gives 87. The scroll offset
    // is read after the row was brought into view. 170 falls in the value column; the next test
    // clicks at 40 for the name.
    const LPARAM at = MAKELPARAM(170, row * 25 + 12 - panel.ScrollOffset());
    PostMessageW(panel.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(panel.hWnd(), WM_LBUTTONUP, 0, at);
    DoEvents();
    ComboBox* box = panel.ComboEditor();
    ASSERT_TRUE(box->Visible());
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box->hWnd(), &info));
    EXPECT_TRUE(SendMessageW(box->hWnd(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(info.hwndList));
    SendMessageW(box->hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
}

// Esc on a settings row's dropped list closes the list and does nothing
// more: the window's key handler (whose Esc asks whether to quit) never
// sees it. The next Esc, with the list closed, reaches it as before. Real
// clicks and keys, the key held at a person's pace and tapped.
TEST_F(Panels, EscOnADroppedListClosesTheListAlone) {
    SetWindowPos(form->hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetForegroundWindow(form->hWnd());
    real_input::Settle(200);
    std::vector<int16_t> keys;
    Hooks().keyDown = [&](int16_t& code, int16_t) { keys.push_back(code); };
    DialogRecorder boxes;
    ctlListbox& panel = List(u"Listbox1");
    const int32_t row = panel.ListIndexFromKey(u"ImageSize");
    panel.SetListIndex(row);  // in view
    real_input::Settle(100);
    // Esc is held in the first round and released at once in the second; in both, the window must
    // see none of the key.
    for (const int32_t held : {120, 0}) {
        SCOPED_TRACE(held);
        // A click on the row above first: its name, which opens no box.
        real_input::Click(panel.hWnd(), {40, (row - 1) * 25 + 12 - panel.ScrollOffset()}, 100);
        keys.clear();
        real_input::Click(panel.hWnd(), {170, row * 25 + 12 - panel.ScrollOffset()}, 100);
        ComboBox* box = panel.ComboEditor();
        ASSERT_TRUE(box && box->Visible());
        ASSERT_TRUE(SendMessageW(box->hWnd(), CB_GETDROPPEDSTATE, 0, 0)) << "dropped";
        real_input::Key(VK_ESCAPE, false);
        real_input::Settle(held);
        real_input::Key(VK_ESCAPE, true);
        real_input::Settle(200);
        EXPECT_FALSE(SendMessageW(box->hWnd(), CB_GETDROPPEDSTATE, 0, 0)) << "the list closed";
        EXPECT_TRUE(keys.empty()) << "the window saw key " << (keys.empty() ? 0 : keys[0]);
        EXPECT_TRUE(boxes.messages.empty());
        // With the list closed the same key goes to the window. The recording hook stands in for
        // the real handler, so the key is noted and nothing asks about quitting.
        real_input::Tap(VK_ESCAPE);
        real_input::Settle(200);
        EXPECT_EQ(keys, (std::vector<int16_t>{VK_ESCAPE})) << "the next Esc is the window's";
        boxes.messages.clear();
    }
}

// F8 that leaves edit mode with the element panel open closes it too:
// outside edit mode neither its bar nor F2 could close it again. The key
// is real, held a moment and tapped.
TEST_F(Panels, LeavingEditModeByF8ClosesTheElementPanel) {
    SetWindowPos(form->hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetForegroundWindow(form->hWnd());
    real_input::Settle(200);
    DialogRecorder boxes;
    for (const int32_t held : {120, 0}) {
        SCOPED_TRACE(held);
        Button(u"Button2").Click.Raise();  // the settings panel slides out, the element panel opens
        ASSERT_TRUE(ElementsOpen());
        // Raising Click on the object doesn't move the keyboard focus, and a real F8 goes to the
        // window that has it.
        SetFocus(form->hWnd());
        real_input::Key(VK_F8, false);
        real_input::Settle(held);
        real_input::Key(VK_F8, true);
        real_input::Settle(300);
        // This has to stop the test on failure: F8 toggles, so if this press had no effect the
        // next one would switch edit mode off instead of on.
        ASSERT_FALSE(form->Options().Checked(OptionMark::RefreshNow)) << "edit mode off";
        EXPECT_FALSE(ElementsOpen());
        EXPECT_FALSE(Find(u"Listbox3")->Visible());
        EXPECT_EQ(Find(u"Button2")->Top(), 623 - 8 - 23) << "the bar back at the bottom";
        EXPECT_EQ(Find(u"Button2")->ToolTipText(), UiText(237));
        // Switches edit mode on again, so the second round's click on Button2 can open the panel.
        real_input::Tap(VK_F8);
        real_input::Settle(300);
        ASSERT_TRUE(form->Options().Checked(OptionMark::RefreshNow)) << "edit mode on";
        EXPECT_FALSE(ElementsOpen()) << "and the panel stays closed";
    }
}
