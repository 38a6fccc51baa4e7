/*
 * Tests the quick scheme window frmTip with a timer fired by hand and a clock the test sets. Load
 * builds the window on recording services; the tests then send it mouse and key messages, or call
 * TickAt to move the clock and fire Timer1. The outcome is read from `written`, `rows` and
 * `composition`. What the window writes goes to `written` and not back into `stored`, so a value
 * it is to find must be put into `stored` before Load.
 */
#include "windows/frmTip_win.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ISettingsRows.h"
#include "app/ProgramValuesGuard.h"
#include "app/SettingsTable.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "base/Text.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "windows/ICompositionRequests.h"

namespace {
// The reading methods answer like an empty table; what counts here is the order of the writes and
// of the refresh switches.
struct Rows : ISettingsRows {
    std::vector<std::u16string> writes;
    std::vector<bool> refresh;
    int32_t ListCount() const override { return 0; }
    std::u16string ListKey(int32_t) const override { return {}; }
    std::u16string List(int32_t) const override { return {}; }
    std::u16string ListFromKey(std::u16string_view) const override { return {}; }
    void SetListFromKey(std::u16string_view k, std::u16string_view t) override {
        writes.push_back(std::u16string(k) + u"=" + std::u16string(t));
    }
    void SetComboListIndexFromKey(std::u16string_view k, int32_t p) override {
        // A "#" marks a choice by position and "=" a text, so the two kinds of write can share one
        // list.
        writes.push_back(std::u16string(k) + u"#" + NumberText(p));
    }
    void SetRefresh(bool on) override { refresh.push_back(on); }
};

struct Composition : ICompositionRequests {
    int32_t creates = 0;
    void OpenImage(const std::u16string&, bool, bool) override {}
    void CreateImage(const std::u16string& f, bool save) override {
        // Checked here so that it holds for each composition in these tests: no file name, and no
        // saving.
        EXPECT_TRUE(f.empty());
        EXPECT_FALSE(save);
        ++creates;
    }
};

struct TipFixture : ::testing::Test {
    ProgramValuesGuard keep;
    ManualTimerService timers;
    DialogRecorder dialogs;
    Rows rows;
    Composition composition;
    std::map<std::u16string, std::u16string> stored;
    std::vector<std::u16string> written;
    // The clock does not start at 0, so the window has to measure from its load and cannot use the
    // plain reading.
    int64_t now = 100000;
    int32_t pickers = 0;
    std::function<void()> duringPicker;
    std::unique_ptr<frmTip> form;

    void SetUp() override {
        // In place before Load, so that Timer1 runs on the manual service and moves only when a
        // test fires it.
        SetTimerService(&timers);
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
        SetTheme(0xE1D6D5);
    }
    void TearDown() override {
        // Many tests have closed the window already; the check avoids unloading it twice.
        if (form && form->Loaded()) form->Unload();
        // The window goes while its timer service is still installed. `timers` is a member of this
        // fixture and must not be in use afterwards.
        form.reset();
        SetTimerService(nullptr);
    }
    static void SetTheme(int32_t color) {
        AppState& a = App();
        a.ProductName = u"Quillmara";
        a.ThemeStyle = 14;
        a.ThemeColor = color;
        // The text colour and the lighter and darker shades are worked out from the one colour, so
        // a test needs to name only that.
        a.ThemeTextColor = ThemeTextColorFor(color);
        a.ThemeLightColor = AdjustColorLightness(color, 0.15f);
        a.ThemeDarkColor = AdjustColorLightness(color, -0.15f);
    }
    frmTip& Load() {
        // The callbacks start empty and are filled by name below.
        WelcomeWindowServices s{rows, composition, {}, {}, {}, {}, {}, {}};
        s.readSetting = [this](std::u16string_view name) {
            auto it = stored.find(std::u16string(name));
            // Missing names get the program's default, for example "1" for ShowTip and "0" for
            // UserMode.
            return it != stored.end() ? it->second : SettingDefaultText(name, {});
        };
        s.writeSetting = [this](std::u16string_view n, std::u16string_view v) {
            written.push_back(std::u16string(n) + u"=" + std::u16string(v));
        };
        s.setMaskKind = [](int32_t k) { App().MaskKind = k; };
        s.showTemplatePicker = [this] {
            ++pickers;
            if (duringPicker) duringPicker();
        };
        s.clockMs = [this] { return now; };
        // Assigning destroys the window of an earlier Load, so a reference from that call must not
        // be used after this line.
        form = std::make_unique<frmTip>(std::move(s));
        EXPECT_TRUE(form->Load());
        // Shown without being activated, so a test that needs the focus sets it itself.
        ShowWindow(form->hWnd(), SW_SHOWNA);
        return *form;
    }
    // A countdown tick `ms` after the load.
    void TickAt(int64_t ms, int64_t loadedAt) {
        // The clock moves before the timer fires, because the tick works from the time it reads.
        now = loadedAt + ms;
        timers.Fire(form->Timer1);
    }
    static LPARAM At(int32_t x, int32_t y) { return MAKELPARAM(x, y); }
    // Two heights allow a press on one row and a release on another. DoEvents then runs whatever
    // the release posted, before the test looks.
    void PressAndRelease(HWND w, int32_t downY, int32_t upY) {
        SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, At(40, downY));
        SendMessageW(w, WM_LBUTTONUP, 0, At(40, upY));
        DoEvents();
    }
};
}  // namespace

TEST_F(TipFixture, LoadListsTheRowsAndDressesTheWindow) {
    frmTip& f = Load();
    EXPECT_EQ(f.Caption(), u"快速方案");
    ASSERT_EQ(f.ctlListbox1->ListCount(), 31);
    EXPECT_EQ(f.ctlListbox1->List(0), u"自定义编辑");
    EXPECT_EQ(f.ctlListbox1->ListKey(0), u"0");
    EXPECT_EQ(f.ctlListbox1->List(9), u"手机墙纸 240x320");
    EXPECT_EQ(f.ctlListbox1->List(27), u"图标 (256x256)");
    // Keys are not positions: row 30 has key "27". The stored UserMode is the position.
    EXPECT_EQ(f.ctlListbox1->ListKey(30), u"27");
    EXPECT_EQ(f.ctlListbox1->List(30), u"按钮 (180x32)");
    // No picture, comment or check box on any row.
    for (int32_t i = 0; i < 31; ++i) {
        EXPECT_FALSE(f.ctlListbox1->ListIndexChecked(i)) << i;
        EXPECT_TRUE(f.ctlListbox1->ListComment(i).empty()) << i;
    }
    EXPECT_EQ(f.ctlListbox1->ItemHeight(), 30);
    EXPECT_EQ(f.ctlListbox1->ListIndex(), 0);  // UserMode missing: "0"
    EXPECT_EQ(f.Check1->Value(), 1);           // ShowTip missing: "1"
    EXPECT_EQ(f.Check1->Caption(), u"程序启动时显示");
    EXPECT_EQ(f.Label2->Caption(), UiText(114));
    EXPECT_GT(f.Label2->Width(), 100.0f);  // sized to its text
    EXPECT_EQ(f.Button1->BackColor(), App().ThemeLightColor);
    RECT client{};
    GetClientRect(f.hWnd(), &client);
    EXPECT_EQ(client.right, 516);
    EXPECT_EQ(client.bottom, 390);
    EXPECT_FALSE(GetWindowLongPtrW(f.hWnd(), GWL_STYLE) & WS_MINIMIZEBOX);
    // The first tick is due after 1 ms; once the countdown runs, the interval is 10 ms.
    EXPECT_EQ(timers.IntervalOf(f.Timer1), 1u);
}

TEST_F(TipFixture, UserModeSelectsItsRowOrNone) {
    // Positions run from 0 to 30, so "30" is the last row, and "31" and "-1" select nothing.
    const struct {
        const char16_t* userMode;
        int32_t selected;
    } cases[] = {{u"30", 30}, {u"4", 4}, {u"31", -1}, {u"-1", -1}};
    for (const auto& c : cases) {
        stored[u"UserMode"] = c.userMode;
        frmTip& f = Load();
        EXPECT_EQ(f.ctlListbox1->ListIndex(), c.selected) << U16ToUtf8(c.userMode);
        f.Unload();
    }
}

TEST_F(TipFixture, TheMutedColourFollowsTheThemeText) {
    // Dark theme colour: white text, darkened by 0.25; light: black, lightened.
    const struct {
        // White darkened by 0.25 leaves 255 x 0.75 = 191, which is 0xBF; black lightened by 0.25
        // gives 255 x 0.25 = 64 rounded, which is 0x40.
        int32_t theme, muted;
    } cases[] = {{0x303030, 0xBFBFBF}, {0xE1D6D5, 0x404040}};
    for (const auto& c : cases) {
        // Set before Load, as the window takes its colours while loading.
        SetTheme(c.theme);
        frmTip& f = Load();
        EXPECT_EQ(f.Label3->ForeColor(), c.muted);
        EXPECT_EQ(f.Check1->ForeColor(), c.muted);
        EXPECT_EQ(f.Button1->ForeColor(), c.muted);
        EXPECT_EQ(f.Label2->ForeColor(), App().ThemeTextColor);
        f.Unload();
    }
}

TEST_F(TipFixture, CountdownShowsTheSecondsByTimeAndClosesAtThreeThousandWithoutComposing) {
    const int64_t loadedAt = now;
    frmTip& f = Load();
    const struct {
        int64_t ms;
        const char16_t* caption;
    } ticks[] = {{0, u"31s"}, {490, u"31s"}, {500, u"30s"}, {1500, u"30s"}, {1510, u"29s"},
                 {2490, u"29s"}, {29510, u"1s"}, {29999, u"1s"}};
    for (const auto& t : ticks) {
        // Eight ticks cover almost 30 seconds, so the caption must follow the clock and not the
        // number of ticks.
        TickAt(t.ms, loadedAt);
        EXPECT_EQ(f.Button1->Caption(), std::u16string(t.caption) + u" 自动关闭窗口 (Esc)") << t.ms;
        EXPECT_TRUE(f.Loaded());
    }
    EXPECT_EQ(timers.IntervalOf(f.Timer1), 10u);
    TickAt(30000, loadedAt);
    EXPECT_FALSE(f.Loaded());
    // Running out of time closes the window without composing, unlike a click on Button1.
    EXPECT_EQ(composition.creates, 0);
    EXPECT_EQ(written, (std::vector<std::u16string>{u"ShowTip=1"}));
}

TEST_F(TipFixture, AReleaseOnTheBackgroundStopsTheCountdownAndKeepsTheWindow) {
    frmTip& f = Load();
    // A point inside the 516 x 390 client area where the window itself, not a control, gets the
    // click.
    SendMessageW(f.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(300, 360));
    SendMessageW(f.hWnd(), WM_LBUTTONUP, 0, At(300, 360));
    DoEvents();
    EXPECT_FALSE(timers.IsRunning(f.Timer1));
    // The button carries the countdown text, so it goes when the countdown stops.
    EXPECT_FALSE(f.Button1->Visible());
    EXPECT_TRUE(f.Loaded());
}

TEST_F(TipFixture, Button1ComposesOnceAndCloses) {
    frmTip& f = Load();
    PressAndRelease(f.Button1->hWnd(), 10, 10);
    EXPECT_EQ(composition.creates, 1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(written, (std::vector<std::u16string>{u"ShowTip=1"}));
}

TEST_F(TipFixture, EscClosesFromTheListTheButtonAndTheHeaderButNotFromTheCheckBox) {
    const struct {
        const char* where;
        bool closes;
    } cases[] = {{"list", true}, {"button", true}, {"header", true}, {"check box", false}};
    for (const auto& c : cases) {
        written.clear();
        frmTip& f = Load();
        // Held as std::string so that == compares the letters; two char pointers would compare by
        // address.
        const std::string where = c.where;
        HWND target = where == "list"     ? f.ctlListbox1->hWnd()
                      : where == "button" ? f.Button1->hWnd()
                      : where == "header" ? f.Text1->hWnd()
                                          : f.Check1->hWnd();
        SetFocus(target);
        // Sent to whichever window has the focus after SetFocus. The last argument stands for one
        // key press with the scan code of Esc.
        SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        DoEvents();
        EXPECT_EQ(!f.Loaded(), c.closes) << where;
        EXPECT_EQ(composition.creates, 0) << where;
        // The check box case leaves the window open, so it is closed here before the next Load.
        if (f.Loaded()) f.Unload();
    }
}

TEST_F(TipFixture, EveryCloseStoresTheCheckBox) {
    frmTip& f = Load();
    f.Check1->SetValue(0);
    SendMessageW(f.hWnd(), WM_CLOSE, 0, 0);  // the close box
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(written, (std::vector<std::u16string>{u"ShowTip=0"}));
    // Stored "0" opens with the box clear.
    stored[u"ShowTip"] = u"0";
    EXPECT_EQ(Load().Check1->Value(), 0);
}

TEST_F(TipFixture, ASchemeRowAsksAppliesComposesOnceAndCloses) {
    frmTip& f = Load();
    dialogs.messageAnswers.push_back(IDYES);
    // Rows are 30 high, so 4 * 30 + 15 = 135 is the middle of row 4.
    PressAndRelease(f.ctlListbox1->hWnd(), 4 * 30 + 15, 4 * 30 + 15);  // key "1"
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"是否应用选定的方案？ 图片圆角按钮化");
    // Both bits are masked but only MB_YESNO is expected, which means that Yes is the default
    // button.
    EXPECT_EQ(dialogs.messages[0].style & (MB_YESNO | MB_DEFBUTTON2), static_cast<UINT>(MB_YESNO));
    // The position 4 is stored, not the key "1", and it comes before the ShowTip written at the
    // close.
    EXPECT_EQ(written.front(), u"UserMode=4");
    EXPECT_EQ(rows.writes.size(), 16u);
    EXPECT_EQ(rows.refresh, (std::vector<bool>{false, true}));
    EXPECT_EQ(composition.creates, 1);
    EXPECT_EQ(App().MaskKind, -1);
    EXPECT_FALSE(f.Loaded());
}

TEST_F(TipFixture, NoKeepsTheWindowCountingAndAReleaseOffThePressedRowDoesNothing) {
    const int64_t loadedAt = now;
    frmTip& f = Load();
    dialogs.messageAnswers.push_back(IDNO);
    PressAndRelease(f.ctlListbox1->hWnd(), 5 * 30 + 15, 5 * 30 + 15);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(rows.writes.empty());
    EXPECT_TRUE(f.Loaded());
    TickAt(1000, loadedAt);
    // One second after the load, 31 - 1 = 30: the answer No did not stop or restart the countdown.
    EXPECT_EQ(f.Button1->Caption(), u"30s 自动关闭窗口 (Esc)");
    // Pressed on row 6, released on row 7: the list selects nothing new.
    PressAndRelease(f.ctlListbox1->hWnd(), 6 * 30 + 15, 7 * 30 + 15);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(f.Loaded());
}

TEST_F(TipFixture, TheCountdownWaitsWhileThePickerIsOpen) {
    const int64_t loadedAt = now;
    frmTip& f = Load();
    // The picker stays open past the 30 seconds; ticks keep coming.
    duringPicker = [&] {
        // 40000 and 60000 are past the limit of 30000 that closes the window elsewhere, yet with
        // the picker open it must stay loaded.
        for (int64_t ms : {20000, 40000, 60000}) TickAt(ms, loadedAt);
        EXPECT_TRUE(f.Loaded());
    };
    PressAndRelease(f.ctlListbox1->hWnd(), 2 * 30 + 15, 2 * 30 + 15);  // "gif"
    EXPECT_EQ(pickers, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    // This row picks the GIF kind before opening the picker, and does so without a question.
    EXPECT_EQ(App().MaskKind, 1);
    EXPECT_TRUE(written == (std::vector<std::u16string>{u"ShowTip=1"}));  // no UserMode, no ImageMask
    // The return from the picker composes once and closes the window.
    EXPECT_EQ(composition.creates, 1);
    EXPECT_FALSE(f.Loaded());
}
