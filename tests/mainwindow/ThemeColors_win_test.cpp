// The theme pushed into the real main window's controls, the palette
// swatches' fade and colour dialog, and their places in the status bar.
#include <array>
#include <vector>

#include "forms/DialogRecorder_win.h"
#include "forms/ScreenMetrics_win.h"
#include "../forms/RealInput_win.h"
#include "MainFrameFixture_win.h"

namespace {
// The system's dialog hands back the custom colours the user picked.
struct PickingDialogs : DialogRecorder {
    COLORREF picked = 0x123456;
    bool ChooseColor(CHOOSECOLORW& request) override {
        // The recorder runs first, so it sees the custom colours as the program passed them,
        // before the first slot is overwritten.
        const bool ok = DialogRecorder::ChooseColor(request);
        // The slot is written whatever the answer was, so a cancelled dialog hands back custom
        // colours too.
        request.lpCustColors[0] = picked;
        return ok;
    }
};
}  // namespace

// Watches a theme change from two sides: themeSteps collects the colours the theme passes through,
// and compositions counts layouts as a sign that the picture was composed. Both start empty for
// each test, after the default theme has been applied once.
struct Theme : MainFrameTest {
    std::vector<int32_t> themeSteps;  // the theme colour whenever Button1 takes a new back colour
    int compositions = 0;
    void NoteStep() {
        // Repeats in a row are dropped, so several notices under one theme colour count as one
        // step.
        if (themeSteps.empty() || themeSteps.back() != App().ThemeColor) themeSteps.push_back(App().ThemeColor);
    }
    void SetUp() override {
        MainFrameTest::SetUp();
        // Applied before the handler is connected, so this first colouring does not show up in
        // themeSteps.
        Hooks().applyThemeColor(false);
        form->ControlPropertyChanged.Connect([this](UserControl& c, std::u16string_view key) {
            if (c.Name() == u"Button1" && key == u"BackColor") NoteStep();
        });
        const auto resize = Hooks().resize;
        // The earlier hook is captured by value and still called, so the layout happens as usual.
        // Captured by reference to the hook itself, it would call this lambda without end.
        Hooks().resize = [this, resize] {
            ++compositions;  // each composition ends with one layout
            resize();
        };
    }
    // Raises the swatch's MouseUp directly, without pointer or keyboard, so a modifier counts
    // through the shift argument alone.
    void ClickSwatch(int16_t index, int16_t shift = 0) {
        Button(u"Button6", index).MouseUp.Raise(kLeftButton, shift, 4, 4);
    }
};

// Compares the real controls with the values the colour functions give for 0xE1D6D5. Nothing is
// applied here, since SetUp has done it.
TEST_F(Theme, DefaultThemeInEveryControl) {
    EXPECT_EQ(App().ThemeTextColor, 0);
    EXPECT_EQ(App().ThemeLightColor, 0xFFFCFB);
    EXPECT_EQ(App().ThemeDarkColor, 0xBBB0AF);
    EXPECT_EQ(form->Canvas().BackColor(), 0xFFFCFB);
    for (const auto& [name, index, rounded] : {std::tuple{u"Button1", kNoIndex, false}, {u"Button2", kNoIndex, false},
                                               {u"Button3", kNoIndex, true}, {u"Button4", kNoIndex, false},
                                               {u"Button5", int16_t(0), true}, {u"Button5", int16_t(1), true}}) {
        SCOPED_TRACE(ToWide(name) + std::to_wstring(index));
        ctlButton& b = Button(name, index);
        EXPECT_EQ(b.Style(), 14);
        EXPECT_EQ(b.ForeColor(), 0);
        EXPECT_EQ(b.BackColor(), 0xE1D6D5);
        EXPECT_EQ(b.BackColorHover(), 14997976);
        EXPECT_EQ(b.BackColorPressed(), 0xC7BCBB);
        EXPECT_EQ(b.BorderColorHover(), 0xE1D6D5);
        EXPECT_EQ(b.ShowBorder(), 1);
        EXPECT_EQ(b.ShowCorner(), rounded);
        EXPECT_TRUE(b.ShowEffect());
        EXPECT_TRUE(b.Refresh());
    }
    const int32_t palette[] = {0xFF80FF, 0xE1D6D5, 0xC0C0C0, 0x808080, 0x7C5445, 0x2B2B2B};
    // At rest the swatches all look like the bar; a swatch's own colour appears on hover.
    for (int16_t n = 0; n < 6; ++n) {
        ctlButton& swatch = Button(u"Button6", n);
        EXPECT_EQ(swatch.BackColor(), 0xE1D6D5) << n;
        EXPECT_EQ(swatch.BackColorHover(), palette[n]) << n;
    }
    EXPECT_EQ(Button(u"Button6", 4).BorderColorHover(), 0x7F5748);
    EXPECT_EQ(Button(u"Button6", 4).BackColorPressed(), 0x623A2B);
    for (const char16_t* name : {u"Listbox1", u"Listbox2", u"Listbox3", u"Listbox4"}) {
        ctlListbox& list = List(name);
        EXPECT_EQ(list.ItemColor(), 0xFFFCFB) << ToWide(name);
        EXPECT_EQ(list.BackColor(), 0xFFFCFB);
        EXPECT_EQ(list.ItemColorPressed(), 0xBBB0AF);
        EXPECT_EQ(list.GridLineColor(), 0xF2EFEE);
        EXPECT_TRUE(list.Refresh());
    }
    EXPECT_EQ(Field(u"Text1").BackColor(), 0xE1D6D5);
    EXPECT_EQ(Field(u"Text1").ProgressColor(), 0xBBB0AF);
    EXPECT_EQ(Field(u"Text2").BorderColor(), 0xE1D6D5);
    EXPECT_EQ(Field(u"Text2").ShowBorder(), 1);
    EXPECT_FALSE(Field(u"Text2").ShowCorner());
}

TEST_F(Theme, StoredSwatchTextsReadAsDecimalHexOrTheirDefault) {
    WriteSetting(L"ThemeColorPalette1", L"255");
    WriteSetting(L"ThemeColorPalette2", L"&H00FF00");
    WriteSetting(L"ThemeColorPalette3", L"grey");
    // The stored texts are read when the theme is applied, so they must be written before this
    // call. The third text is no number, and its swatch falls back to its default 0xC0C0C0.
    Hooks().applyThemeColor(false);
    EXPECT_EQ(Button(u"Button6", 0).BackColorHover(), 255);
    EXPECT_EQ(Button(u"Button6", 1).BackColorHover(), 0x00FF00);
    EXPECT_EQ(Button(u"Button6", 2).BackColorHover(), 0xC0C0C0);
    // The lock on the window's painting is released: another lock succeeds.
    EXPECT_TRUE(LockWindowUpdate(form->hWnd()));
    // Windows lets one window at a time be locked, so the test gives its own lock back.
    LockWindowUpdate(nullptr);
}

TEST_F(Theme, FifthSwatchFadesInFiveStepsStoresAndComposesOnce) {
    // One composition's worth of layouts, as a plain composition gives.
    Context().composer.CreateImage(u"", false);
    // Measured rather than assumed to be one, because a composition may run more than one layout.
    const int perComposition = compositions;
    ASSERT_GT(perComposition, 0);
    // Both records are cleared so that what follows counts the click's work alone.
    compositions = 0;
    themeSteps.clear();
    ClickSwatch(4);
    EXPECT_EQ(themeSteps, (std::vector<int32_t>{0xCDBCB8, 0xB9A29B, 0xA4887F, 0x906E62, 0x7C5445}));
    EXPECT_EQ(App().ThemeColor, 0x7C5445);
    EXPECT_EQ(App().ThemeTextColor, 0xFFFFFF);
    // Stored as a decimal number: 8148037 is 0x7C5445.
    EXPECT_EQ(StoredSetting(L"DefaultThemeColor"), L"8148037");
    EXPECT_EQ(compositions, perComposition) << "only the last step composes";
    EXPECT_EQ(Field(u"Text1").BackColor(), 0x7C5445);
    EXPECT_EQ(Field(u"Text1").ForeColor(), 0xFFFFFF);
}

// Swatch 1 has the default theme's own colour, 0xE1D6D5, so the click finds nothing to change: no
// fade, no stored setting, no composition.
TEST_F(Theme, TheSwatchThatIsAlreadyTheThemeDoesNothing) {
    ClickSwatch(1);
    EXPECT_TRUE(themeSteps.empty());
    EXPECT_EQ(StoredSetting(L"DefaultThemeColor"), L"<none>");
    EXPECT_EQ(compositions, 0);
}

TEST_F(Theme, ControlClickAsksForTheSwatchsColour) {
    DialogRecorder dialogs;
    dialogs.colorAnswers.push_back(std::nullopt);  // Cancel
    ClickSwatch(4, kCtrlMask);
    // The checks below read the first record, so the test must stop if no dialog was asked for.
    ASSERT_EQ(dialogs.colors.size(), 1u);
    EXPECT_EQ(dialogs.colors[0].request.rgbResult, 0x7C5445u) << "starts at the swatch's colour";
    EXPECT_EQ(dialogs.colors[0].request.Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR));
    EXPECT_EQ(dialogs.colors[0].request.hwndOwner, form->hWnd());
    EXPECT_EQ(dialogs.colors[0].customColors, std::vector<COLORREF>(16, 0xFEFEFEFE)) << "64 bytes of 254";
    EXPECT_TRUE(themeSteps.empty()) << "Cancel changes nothing";
    EXPECT_EQ(StoredSetting(L"ThemeColorPalette5"), L"<none>");

    // Accepting the unchanged colour goes on like a plain click: the swatch's setting stays
    // unwritten, but the theme fades to its colour.
    dialogs.colorAnswers.push_back(0x7C5445);  // OK on its own colour
    ClickSwatch(4, kCtrlMask);
    EXPECT_EQ(StoredSetting(L"ThemeColorPalette5"), L"<none>") << "nothing new to store";
    EXPECT_EQ(App().ThemeColor, 0x7C5445) << "and the swatch is applied as the theme";
    // The cancelled click left themeSteps empty, so these five are the steps of this one fade.
    EXPECT_EQ(themeSteps.size(), 5u);
}

// Ctrl held as a person holds it while the pointer rests on the swatch:
// pressed, then a click, then released, at a person's pace and in one
// burst; no mouse move comes between the key and the click.
TEST_F(Theme, ControlHeldWhileThePointerRestsThenAClickAsksForTheColour) {
    ShowWindow(form->hWnd(), SW_SHOW);
    // Real input goes to whatever window lies under the pointer and has the foreground, so the
    // form has to be shown, on top and active before events are sent.
    SetWindowPos(form->hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetForegroundWindow(form->hWnd());
    real_input::Settle(200);
    HWND swatch = Find(u"Button6", 3)->hWnd();
    POINT at{6, 6};
    // The point is 6 pixels inside the swatch; the pointer is moved in screen coordinates, so it
    // is converted first.
    ClientToScreen(swatch, &at);
    for (const int32_t pace : {150, 0}) {
        SCOPED_TRACE(pace);
        DialogRecorder dialogs;
        dialogs.colorAnswers.push_back(std::nullopt);  // Cancel
        real_input::MoveTo(at);
        real_input::Settle(300);  // the pointer at rest
        using real_input::MouseEvent;
        if (pace > 0) {
            // False presses the key and true releases it, as the matching call after the click
            // shows.
            real_input::Key(VK_CONTROL, false);
            real_input::Settle(pace);
            real_input::Send({MouseEvent(MOUSEEVENTF_LEFTDOWN)});
            real_input::Settle(pace);
            real_input::Send({MouseEvent(MOUSEEVENTF_LEFTUP)});
            real_input::Settle(pace);
            real_input::Key(VK_CONTROL, true);
        } else {
            INPUT ctrl{};
            ctrl.type = INPUT_KEYBOARD;
            ctrl.ki.wVk = VK_CONTROL;
            INPUT ctrlUp = ctrl;
            ctrlUp.ki.dwFlags = KEYEVENTF_KEYUP;
            // All four events go in together, so Ctrl may already be up again when the window
            // handles the click. The click must then be judged by the key's state at that moment
            // in the message order, not by the keyboard's present state.
            real_input::Send({ctrl, MouseEvent(MOUSEEVENTF_LEFTDOWN), MouseEvent(MOUSEEVENTF_LEFTUP), ctrlUp});
        }
        real_input::Settle(300);
        // The recorder is new for each pace, so one dialog is expected each time. The checks on
        // themeSteps and compositions below cover both paces together, as those are not cleared in
        // between.
        ASSERT_EQ(dialogs.colors.size(), 1u) << "the colour dialog opened";
        EXPECT_EQ(dialogs.colors[0].request.rgbResult, 0x808080u) << "at the fourth swatch's colour";
        EXPECT_TRUE(themeSteps.empty()) << "Cancel changes nothing, nor did the click apply the swatch";
        EXPECT_EQ(compositions, 0);
    }
}

// Swatch 0 takes on the colour the theme already has. The new colour is stored, as decimal
// 14800597, and shows on hover at once, but applying it finds the theme unchanged and so neither
// fades nor composes.
TEST_F(Theme, ControlClickOnANewColourEqualToTheThemeStoresItWithoutAFade) {
    DialogRecorder dialogs;
    dialogs.colorAnswers.push_back(0xE1D6D5);
    ClickSwatch(0, kCtrlMask);
    EXPECT_EQ(Button(u"Button6", 0).BackColorHover(), 0xE1D6D5);
    EXPECT_EQ(StoredSetting(L"ThemeColorPalette1"), L"14800597");
    EXPECT_TRUE(themeSteps.empty());
    EXPECT_EQ(compositions, 0);
}

// The dialog needs Ctrl without Shift or Alt; with either one added the click applies the swatch.
// No answer is queued, since no dialog is expected.
TEST_F(Theme, ControlWithShiftOrAltIsAPlainClick) {
    DialogRecorder dialogs;
    ClickSwatch(3, kCtrlMask | kShiftMask);
    EXPECT_TRUE(dialogs.colors.empty());
    EXPECT_EQ(App().ThemeColor, 0x808080);
    ClickSwatch(2, kCtrlMask | kAltMask);
    EXPECT_TRUE(dialogs.colors.empty());
    EXPECT_EQ(App().ThemeColor, 0xC0C0C0);
}

TEST_F(Theme, TheNextDialogGetsTheCustomColoursChosenInTheLast) {
    PickingDialogs dialogs;
    // One answer is used up by each dialog, and this test opens two.
    dialogs.colorAnswers.push_back(std::nullopt);
    dialogs.colorAnswers.push_back(std::nullopt);
    ClickSwatch(2, kCtrlMask);
    ClickSwatch(5, kCtrlMask);
    ASSERT_EQ(dialogs.colors.size(), 2u);
    std::vector<COLORREF> expected(16, 0xFEFEFEFE);
    // Only the first slot was picked; the other fifteen keep their starting value, which shows
    // that the whole array is carried over from one dialog to the next.
    expected[0] = 0x123456;
    EXPECT_EQ(dialogs.colors[1].customColors, expected);
}

TEST_F(Theme, ASwatchClickDuringAFadeIsIgnored) {
    // The fade lets messages run after each step; a click that arrives then
    // (here: raised from the first step's repaint notice) starts no second fade.
    bool clicked = false;
    form->ControlPropertyChanged.Connect([&](UserControl& c, std::u16string_view key) {
        if (c.Name() == u"Button1" && key == u"BackColor") {
            // The fixture's recording is repeated in this handler. Should both handlers run,
            // NoteStep drops the second entry, so the list comes out the same.
            NoteStep();
            if (!clicked) {
                // Set before the click is raised, so a notice arriving during that click cannot
                // raise another.
                clicked = true;
                ClickSwatch(5);
            }
        }
    });
    ClickSwatch(4);
    // The steps run unbroken to the fifth swatch's colour. A second fade would have mixed in
    // colours on the way to 0x2B2B2B.
    EXPECT_EQ(themeSteps, (std::vector<int32_t>{0xCDBCB8, 0xB9A29B, 0xA4887F, 0x906E62, 0x7C5445}));
    EXPECT_EQ(App().ThemeColor, 0x7C5445);
    ClickSwatch(5);  // after the fade a click works again
    EXPECT_EQ(App().ThemeColor, 0x2B2B2B);
}

TEST_F(Theme, SwatchesStandAtTheRightEndOfTheStatusBar) {
    // The expected pixel places hold at 15 twips per pixel, so at another scale the test stops
    // here.
    ASSERT_EQ(TwipsPerPixelX(), 15);
    for (int16_t n = 0; n < 6; ++n) Find(u"Button6", n)->Move(0, 0, 12, 12);  // 180 twips
    // Changing the status bar's place and size is what makes the swatches line up; they were all
    // put at the corner just before. The last one lands at 533 + 80 = 613 and ends at 625, 12
    // pixels before the square at 637.
    Find(u"Text1")->Move(0, 500, 660, 23);
    DoEvents();
    for (int16_t n = 0; n < 6; ++n) {
        // (637 x 15 - 240 x 6 - 120 + 240 n) / 15 = 533 + 16 n pixels
        EXPECT_EQ(Find(u"Button6", n)->Left(), 533 + 16 * n) << n;
        // The 90 twips from the top are 6 pixels at this scale.
        EXPECT_EQ(Find(u"Button6", n)->Top(), 6) << n;
    }
}

// A function key pressed while a swatch has the focus runs its command
// once: the swatch hands it on, the status bar around it does not again.
TEST_F(Theme, AFunctionKeyOnAFocusedSwatchRunsOnce) {
    ShowWindow(form->hWnd(), SW_SHOW);
    SetForegroundWindow(form->hWnd());
    HWND swatch = Find(u"Button6", 2)->hWnd();
    SetFocus(swatch);
    // SetFocus can fail without stopping the test, and the keys below are posted to whichever
    // window has the focus.
    ASSERT_EQ(GetFocus(), swatch);
    const bool drawing = form->Options().Checked(OptionMark::ActionEnabled);
    // Two presses, each of which must flip the mark. If one press ran the command twice, the mark
    // would be back at its old value and the first check would fail. The second press also
    // restores the starting state.
    for (bool expected : {!drawing, drawing}) {
        // F6: element drawing on or off.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_F6, 0x00400001);
        // The two top bits mark the key as having been down and now being released; the lower bits
        // repeat the scan code and count of the press.
        PostMessageW(GetFocus(), WM_KEYUP, VK_F6, 0xC0400001);
        // The keys were posted, not sent, so the message queue has to run before the mark is read.
        DoEvents();
        EXPECT_EQ(form->Options().Checked(OptionMark::ActionEnabled), expected);
    }
}
