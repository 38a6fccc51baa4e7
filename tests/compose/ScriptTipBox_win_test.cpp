// A template's tip reaches the user in an information box, and reading goes
// on once the box is closed.
#include "compose/ScriptTipBox_win.h"

#include <gtest/gtest.h>

#include "ComposeTestSupport.h"
#include "base/WideText_win.h"
#include "compose/ReadImageSettings.h"

namespace {
struct BoxWatch {
    std::wstring caption, text;
    bool foundText = false;
    int32_t widthWhileShown = -1;
    const CompositionState* state = nullptr;
};
BoxWatch g_watch;

BOOL CALLBACK FindOwnBox(HWND wnd, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (pid != GetCurrentProcessId() || std::wstring(cls) != L"#32770" || !IsWindowVisible(wnd)) return TRUE;
    if (WindowText(wnd) != g_watch.caption) return TRUE;
    *reinterpret_cast<HWND*>(lp) = wnd;
    return FALSE;
}

BOOL CALLBACK FindText(HWND child, LPARAM) {
    if (WindowText(child) == g_watch.text) g_watch.foundText = true;
    return TRUE;
}

// Presses Enter on the box's default button once the box is up.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, id);
    EnumChildWindows(box, FindText, 0);
    g_watch.widthWhileShown = g_watch.state->Settings.ImageFrameWidth;
    HWND button = GetDlgItem(box, IDOK);
    HWND target = button ? button : box;
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(target, WM_KEYUP, VK_RETURN, 0);
}

// Closes a box the answer missed, so a fault cannot hang the run.
void CALLBACK SafetyClose(HWND, UINT, UINT_PTR id, DWORD) {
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
    g_watch = BoxWatch{L"QuillmaraTipTest", L"请先选择一张图片", false, -1, &state};
    KeyedRows rows;
    const UINT_PTR answer = SetTimer(nullptr, 0, 100, AnswerBox);
    const UINT_PTR safety = SetTimer(nullptr, 0, 10000, SafetyClose);
    const DWORD start = GetTickCount();
    ReadImageSettings(state, rows,
                      u"ScriptSetting###ImageFrameWidth###5\r\nScriptTip###请先选择一张图片\r\n"
                      u"ScriptSetting###ImageFrameWidth###9\r\n",
                      ShowScriptTipBox);
    const DWORD elapsed = GetTickCount() - start;
    KillTimer(nullptr, answer);
    KillTimer(nullptr, safety);
    EXPECT_TRUE(g_watch.foundText) << "the box holds the tip";
    EXPECT_EQ(g_watch.widthWhileShown, 5) << "the box is up before the lines after the tip are read";
    EXPECT_EQ(state.Settings.ImageFrameWidth, 9);
    EXPECT_LT(elapsed, 9000u) << "closed by the safety timer, not by Enter";
}
