#include "app/modWindowServices_win.h"

#include <gtest/gtest.h>

#include "app/modMain.h"

namespace {
HWND TopWindow() {
    return CreateWindowExW(0, L"STATIC", L"opacity", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

// Closes a box the timer left open, so a fault cannot hang the test run.
void CALLBACK SafetyClose(HWND wnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(wnd, id);
    if (HWND box = FindWindowW(L"#32770", L"QuillmaraBoxTest")) PostMessageW(box, WM_CLOSE, 0, 0);
}

bool IsLayered(HWND wnd) { return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

BYTE AlphaOf(HWND wnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags);
    return alpha;
}
}  // namespace

TEST(WindowServices, TransparencyRangeAndReadBack) {
    HWND wnd = TopWindow();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(MakeWindowTransparent(wnd, 256), 1);
    EXPECT_EQ(MakeWindowTransparent(wnd, -1), 1);
    EXPECT_FALSE(IsLayered(wnd));
    EXPECT_EQ(MakeWindowTransparent(wnd, 255), 0);
    EXPECT_TRUE(IsLayered(wnd));
    EXPECT_EQ(AlphaOf(wnd), 255);
    EXPECT_EQ(MakeWindowTransparent(wnd, 0), 0);
    EXPECT_EQ(AlphaOf(wnd), 0);
    EXPECT_EQ(MakeWindowOpaque(wnd), 0);
    EXPECT_FALSE(IsLayered(wnd));
    DestroyWindow(wnd);
}

TEST(WindowServices, MainWindowOpacityMenu) {
    HWND wnd = TopWindow();
    for (int index = 0; index < 4; ++index) {
        ApplyMainWindowOpacity(wnd, index);
        EXPECT_TRUE(IsLayered(wnd));
        EXPECT_EQ(AlphaOf(wnd), 195 + 15 * index);
    }
    ApplyMainWindowOpacity(wnd, 4);
    EXPECT_FALSE(IsLayered(wnd));
    DestroyWindow(wnd);
}

TEST(WindowServices, AutoClosingBoxReturnsItsDefaultAnswer) {
    App().ProductName = u"QuillmaraBoxTest";
    HWND owner = TopWindow();
    ASSERT_NE(SetTimer(owner, kMessageBoxTimerId, 300, MessageBoxTimerProc), 0u);
    SetTimer(owner, 1, 4000, SafetyClose);
    const DWORD start = GetTickCount();
    const int answer = MessageBoxW(owner, L"closes itself", L"QuillmaraBoxTest", MB_OK | MB_ICONQUESTION | MB_TASKMODAL);
    EXPECT_EQ(answer, IDOK);
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 250u);
    EXPECT_LT(elapsed, 3500u) << "closed by the safety timer, not by its own";
    KillTimer(owner, 1);
    // The timer fired once: a second box is not closed by it.
    EXPECT_FALSE(KillTimer(owner, kMessageBoxTimerId));
    DestroyWindow(owner);
}
