// A template's tip reaches the user in an information box, and reading goes
// on once the box is closed.
#include "compose/ScriptTipBox_win.h"

#include <gtest/gtest.h>

#include "ComposeTestSupport.h"
#include "base/WideText_win.h"
#include "compose/ReadImageSettings.h"
#include "forms/RealInput_win.h"

namespace {
// What the timer callbacks look for (caption, text, state) and what they find. The width starts at
// -1, a value the script never sets, so a callback that never reached the box shows up in the
// check.
struct BoxWatch {
    std::wstring caption, text;
    bool foundText = false;
    int32_t widthWhileShown = -1;
    const CompositionState* state = nullptr;
};
// A global, because a timer callback has no parameter through which the test could hand it data.
BoxWatch g_watch;

// Returning TRUE goes on to the next window; FALSE ends the search with the handle stored through
// `lp`.
BOOL CALLBACK FindOwnBox(HWND wnd, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    // #32770 is the system's window class for dialogs, message boxes included. The process check
    // keeps a box of another program from being answered.
    if (pid != GetCurrentProcessId() || std::wstring(cls) != L"#32770" || !IsWindowVisible(wnd)) return TRUE;
    if (WindowText(wnd) != g_watch.caption) return TRUE;
    *reinterpret_cast<HWND*>(lp) = wnd;
    return FALSE;
}

BOOL CALLBACK FindText(HWND child, LPARAM) {
    // The whole text must be equal, so a shortened tip would not count as found.
    if (WindowText(child) == g_watch.text) g_watch.foundText = true;
    return TRUE;
}

// The box once it is up, its timer `id` then ended; none before.
HWND BoxUp(UINT_PTR id) {
    HWND box = nullptr;
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&box));
    // Ended as soon as the box is found, so the callback acts on it once. Until then the timer
    // keeps firing and looking.
    if (box) KillTimer(nullptr, id);
    return box;
}

// Presses Enter on the box's default button once the box is up.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = BoxUp(id);
    if (!box) return;
    EnumChildWindows(box, FindText, 0);
    // Taken while the box still holds up the reading of the script, so it shows what had been
    // applied by then.
    g_watch.widthWhileShown = g_watch.state->Settings.ImageFrameWidth;
    HWND button = GetDlgItem(box, IDOK);
    // Without a button under IDOK the keys go to the box itself.
    HWND target = button ? button : box;
    // Posted, not sent: the callback returns first and the box's own message loop then handles the
    // key.
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(target, WM_KEYUP, VK_RETURN, 0);
}

// Closes a box the answer missed, so a fault cannot hang the run.
void CALLBACK SafetyClose(HWND, UINT, UINT_PTR id, DWORD) {
    // One shot: the timer ends whether or not a box is found.
    KillTimer(nullptr, id);
    HWND box = nullptr;
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&box));
    if (box) PostMessageW(box, WM_CLOSE, 0, 0);
}

using ScriptTipBoxTest = ComposeTest;
}  // namespace

TEST_F(ScriptTipBoxTest, TipShowsInAnInformationBoxAndReadingGoesOnAfterEnter) {
    App().ProductName = u"QuillmaraTipTest";
    CompositionState state;
    // Set before the timers start, since their callbacks read it.
    g_watch = BoxWatch{L"QuillmaraTipTest", L"请先选择一张图片", false, -1, &state};
    KeyedRows rows;
    // Without a window the id argument is ignored and the system returns a new one, which
    // KillTimer needs. The callbacks run from the message loop of the box, while ReadImageSettings
    // is waiting on this same thread.
    const UINT_PTR answer = SetTimer(nullptr, 0, 100, AnswerBox);
    const UINT_PTR safety = SetTimer(nullptr, 0, 10000, SafetyClose);
    const DWORD start = GetTickCount();
    ReadImageSettings(state, rows,
                      u"ScriptSetting###ImageFrameWidth###5\r\nScriptTip###请先选择一张图片\r\n"
                      u"ScriptSetting###ImageFrameWidth###9\r\n",
                      ShowScriptTipBox);
    const DWORD elapsed = GetTickCount() - start;
    // Usually ended already by BoxUp; this covers a run in which no box came up.
    KillTimer(nullptr, answer);
    KillTimer(nullptr, safety);
    EXPECT_TRUE(g_watch.foundText) << "the box holds the tip";
    // The script sets 5 before the tip and 9 after it, so 5 here and 9 at the end prove the order.
    EXPECT_EQ(g_watch.widthWhileShown, 5) << "the box is up before the lines after the tip are read";
    EXPECT_EQ(state.Settings.ImageFrameWidth, 9);
    // The safety timer fires after 10 seconds, so a box closed by it cannot pass this limit.
    EXPECT_LT(elapsed, 9000u) << "closed by the safety timer, not by Enter";
}

namespace {
// What the box of a long tip showed, and where.
struct LongTipWatch {
    RECT box{}, button{}, work{};
    std::wstring text;
    bool clicked = false;
};
LongTipWatch g_long;

BOOL CALLBACK ReadStatic(HWND child, LPARAM) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (std::wstring(cls) == L"Static" && GetWindowTextLengthW(child) > 0) {
        const std::wstring text = WindowText(child);
        // Keeps the longest text of the box's static controls, so a shorter label cannot take the
        // place of the tip.
        if (text.size() > g_long.text.size()) g_long.text = text;
    }
    return TRUE;
}

// Reads the box's place and clicks its button where it is on the screen,
// through the system's input queue.
void CALLBACK ClickOk(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = BoxUp(id);
    if (!box) return;
    GetWindowRect(box, &g_long.box);
    MONITORINFO monitor{};
    // GetMonitorInfoW requires the size to be filled in beforehand.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    // The work area is the monitor without the taskbar.
    g_long.work = monitor.rcWork;
    EnumChildWindows(box, ReadStatic, 0);
    HWND ok = GetDlgItem(box, IDOK);
    if (!ok) ok = GetDlgItem(box, IDCANCEL);
    // The timer has ended by now, so without a button the box stays up until SafetyClose, and
    // `clicked` stays false.
    if (!ok) return;
    GetWindowRect(ok, &g_long.button);
    // The click goes to whatever lies under the cursor, so the box is brought to the front first.
    SetForegroundWindow(box);
    SetCursorPos((g_long.button.left + g_long.button.right) / 2, (g_long.button.top + g_long.button.bottom) / 2);
    real_input::LeftClick();
    g_long.clicked = true;
}

// Edges may touch, but an empty rectangle is never within: one left at all zeros fails.
bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}
}  // namespace

// A tip of any length: the box stays within the work area with its button,
// which a click takes; what it shows begins with the tip.
TEST_F(ScriptTipBoxTest, ALongTipsBoxStaysOnTheScreenWithItsButton) {
    App().ProductName = u"QuillmaraTipTest";
    struct Case {
        const char* what;
        std::u16string tip;
    };
    std::u16string words = u"Begin ", letters = u"Begin";
    while (words.size() < (1u << 20)) words += u"lorem ipsum ";
    // Keeps "Begin" and fills the rest with x, which leaves no space at which a line could be
    // wrapped.
    letters.resize(1u << 20, u'x');
    std::u16string lines;
    while (lines.size() < (1u << 20)) lines += u"line\r\n";
    lines.insert(0, u"Begin\r\n");
    const Case cases[] = {
        {"a megabyte of words", words},
        {"a megabyte of one word", letters},
        {"a megabyte of short lines", lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the caption matters here, for finding the box. The state may be null because
        // AnswerBox, which reads it, is not used in this test.
        g_watch = BoxWatch{L"QuillmaraTipTest", L"", false, -1, nullptr};
        // Reset for each case, so a click or text from the previous box cannot count for this one.
        g_long = LongTipWatch{};
        const UINT_PTR click = SetTimer(nullptr, 0, 200, ClickOk);
        const UINT_PTR safety = SetTimer(nullptr, 0, 15000, SafetyClose);
        const DWORD start = GetTickCount();
        ShowScriptTipBox(c.tip);
        const DWORD elapsed = GetTickCount() - start;
        KillTimer(nullptr, click);
        KillTimer(nullptr, safety);
        // Stops here, because the rectangles below are filled in only on the way to a click.
        ASSERT_TRUE(g_long.clicked) << "no box with a button";
        EXPECT_TRUE(Within(g_long.box, g_long.work))
            << g_long.box.left << "," << g_long.box.top << " " << g_long.box.right << "," << g_long.box.bottom;
        EXPECT_TRUE(Within(g_long.button, g_long.box));
        EXPECT_EQ(g_long.text.substr(0, 5), L"Begin");
        // The tip has over a million characters, so the box must show a cut version of it.
        EXPECT_LT(g_long.text.size(), 100000u);
        EXPECT_LT(elapsed, 14000u) << "closed by the safety timer, not by the click";
    }
}
