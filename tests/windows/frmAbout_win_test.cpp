/*
 * Drives a real about box with a hand-fired timer and checks its pixels, its countdown, its links
 * and its button colours. The fixture sets the theme and texts before the form is loaded, because
 * the form reads them as it opens. Time passes for Timer1 only when a test calls Fire, so a
 * countdown of half a minute runs at once. Message boxes and shell calls end in the recorder,
 * where the tests read them back.
 */
#include "windows/frmAbout_win.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "forms/DialogRecorder_win.h"
#include "forms/DibSection_win.h"
#include "forms/MessageLoop_win.h"

namespace {
// 0x00RRGGBB of a 0x00BBGGRR colour, as the surfaces keep their pixels.
uint32_t Rgb(int32_t colorref) {
    // Unsigned, so that the right shift brings in no sign bits. 0xFFFCFB becomes 0xFBFCFF: red and
    // blue change places, green stays.
    const auto c = static_cast<uint32_t>(colorref);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Smallest rectangle round the added points, with all four edges inclusive. It starts inside out,
// so the first Add sets every edge; right stays -1 until then, which is what Empty tests.
struct Box {
    int32_t left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    void Add(int32_t x, int32_t y) {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
    bool Empty() const { return right < 0; }
};

// Members are destroyed in reverse order: the form goes first, while the recorder and the timers
// it uses still exist, and keep goes last.
struct AboutFixture : ::testing::Test {
    ProgramValuesGuard keep;
    ManualTimerService timers;
    DialogRecorder dialogs;
    std::unique_ptr<frmAbout> form;

    void SetUp() override {
        SetTimerService(&timers);
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
        AppState& a = App();
        a.ProductName = u"Quillmara";
        a.ThemeStyle = 14;
        a.ThemeColor = 0xE1D6D5;
        a.ThemeTextColor = 0;
        // As the main window's theme application leaves them.
        a.ThemeLightColor = AdjustColorLightness(a.ThemeColor, 0.15f);
        a.ThemeDarkColor = AdjustColorLightness(a.ThemeColor, -0.15f);
    }
    void TearDown() override {
        // The form must unload while the timer service is still set, and some tests have already
        // closed it.
        if (form && form->Loaded()) form->Unload();
        form.reset();
        SetTimerService(nullptr);
    }
    frmAbout& Load() {
        form = std::make_unique<frmAbout>(AboutLinks{u"https://home.example/q", u"author@mail.example"});
        EXPECT_TRUE(form->Load());
        ShowWindow(form->hWnd(), SW_SHOWNA);
        return *form;
    }
    // Press and release at the same point inside the button make one click; DoEvents then handles
    // whatever the click has posted.
    void Click(ctlButton& b) {
        SendMessageW(b.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        SendMessageW(b.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        DoEvents();
    }
};
}  // namespace

TEST_F(AboutFixture, TheFirstTickDrawsTheLineAtOnceWithItsShadowAndTheRule) {
    frmAbout& f = Load();
    RECT client{};
    GetClientRect(f.hWnd(), &client);
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(client.bottom, 293);
    EXPECT_EQ(f.Caption(), u"Quillmara");
    EXPECT_TRUE(GetWindowLongPtrW(f.hWnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(timers.IntervalOf(f.Timer1), 1u);
    ASSERT_TRUE(timers.Fire(f.Timer1));
    // The first interval of 1 ms brings the text up without a visible wait; from then on the box
    // counts in seconds.
    EXPECT_EQ(timers.IntervalOf(f.Timer1), 1000u);

    // Grey text from (10, 273) and its white shadow one pixel right and
    // down: the text's pixels are darker than the background (&HFFFCFB),
    // the shadow's lighter; the edges of the glyphs are smoothed.
    DibSection& dib = f.Canvas().Buffer();
    const uint32_t background = Rgb(0xFFFCFB);
    // The background is 0xFBFCFF here. Red below 0xF0 counts as text; white shadow pixels pass by
    // their green, 0xFF against 0xFC, since the background's blue is already at its highest.
    Box dark, light;
    bool exactGrey = false;
    // Starts just below the banner, whose last row is 249, and runs to the end of the client area.
    for (int32_t y = 250; y < 293; ++y)
        for (int32_t x = 0; x < 500; ++x) {
            const uint32_t p = dib.Pixel(x, y);
            if (p == background) continue;
            if (((p >> 16) & 255) < 0xF0) dark.Add(x, y);
            else if ((p & 255) > (background & 255) || ((p >> 8) & 255) > ((background >> 8) & 255)) light.Add(x, y);
            // Smoothed edges are only blends, so at least one pixel must carry the full text
            // colour.
            exactGrey = exactGrey || p == 0x808080;
        }
    ASSERT_FALSE(dark.Empty());
    ASSERT_FALSE(light.Empty());
    EXPECT_TRUE(exactGrey);
    EXPECT_GE(dark.left, 10);
    EXPECT_LE(dark.left, 12);
    EXPECT_GE(dark.top, 273);
    EXPECT_LE(dark.bottom, 292);
    // All four edges must move by one: a shadow of another size or offset would fail at least one
    // of them.
    EXPECT_EQ(light.left, dark.left + 1) << "dark " << dark.left << "," << dark.top;
    EXPECT_EQ(light.top, dark.top + 1);
    EXPECT_EQ(light.right, dark.right + 1);
    EXPECT_EQ(light.bottom, dark.bottom + 1);
    // The background beside the line, and the rule under the banner.
    EXPECT_EQ(dib.Pixel(300, 288), Rgb(0xFFFCFB));
    DibSection& banner = f.Picture1->Canvas().Buffer();
    for (int32_t x : {0, 250, 499}) EXPECT_EQ(banner.Pixel(x, 249), Rgb(0xE1D6D5)) << x;
}

TEST_F(AboutFixture, ClosesAtTheTickThatShowsZero) {
    frmAbout& f = Load();
    // Ticks n = 0 to 29 leave the box open; the 31st closes it.
    for (int32_t n = 0; n < 30; ++n) ASSERT_TRUE(timers.Fire(f.Timer1)) << n;
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.Ticks(), 30);
    timers.Fire(f.Timer1);  // n = 30: "0s"
    EXPECT_FALSE(f.Loaded());
}

TEST_F(AboutFixture, OkClosesAtOnce) {
    frmAbout& f = Load();
    timers.Fire(f.Timer1);
    Click(*f.Button1);
    EXPECT_FALSE(f.Loaded());
}

TEST_F(AboutFixture, TheLinksOpenThroughTheShellAndLeaveTheBoxCounting) {
    frmAbout& f = Load();
    timers.Fire(f.Timer1);
    Click(*f.Button2[0]);
    Click(*f.Button2[1]);
    ASSERT_EQ(dialogs.shells.size(), 2u);
    EXPECT_EQ(dialogs.shells[0].verb, L"Open");
    EXPECT_EQ(dialogs.shells[0].file, L"https://home.example/q");
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
    // The subject carries the program title given to FillLanguageTexts in SetUp, and its spaces
    // and Chinese text are expected unescaped.
    EXPECT_EQ(dialogs.shells[1].file,
              L"mailto:author@mail.example?subject=Quillmara 1.0 beta 使用问题&body=请提出建议或详细描述错误情况：");
    EXPECT_TRUE(dialogs.shells[1].parameters.empty());
    EXPECT_TRUE(dialogs.shells[1].directory.empty());
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(timers.IsRunning(f.Timer1));
}

TEST_F(AboutFixture, ButtonsTakeTheThemeShades) {
    frmAbout& f = Load();
    for (ctlButton* b : {f.Button1, f.Button2[0], f.Button2[1]}) {
        // Each channel is the theme colour's moved by the same amount: E1 D6 D5 plus 3 gives E4 D9
        // D8 for hover, and minus 26 gives C7 BC BB for pressed. The border takes the theme colour
        // unchanged.
        EXPECT_EQ(b->BackColorHover(), 14997976);  // &HE4D9D8
        EXPECT_EQ(b->BackColorPressed(), 0xC7BCBB);
        EXPECT_EQ(b->BorderColorHover(), 0xE1D6D5);
    }
    EXPECT_EQ(f.Button1->Caption(), u"确定");
    EXPECT_EQ(f.Button2[0]->Caption(), u"软件主页");
    EXPECT_EQ(f.Button2[1]->Caption(), u"联系作者");
}
