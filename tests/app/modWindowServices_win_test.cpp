#include "TestPaths.h"
#include "app/modWindowServices_win.h"

#include <gtest/gtest.h>

#include "app/modMain.h"
#include "app/ProgramValuesGuard.h"
#include "base/WinHandles_win.h"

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
    const ProgramValuesGuard keep;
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

// ---- the folder dialog and the layered picture window ----

#include <string>

#include "TempFolder_win.h"

namespace {
WPARAM g_browseAnswer = IDOK;
std::wstring g_browseWanted;
int g_browseTicks = 0;

BOOL CALLBACK FindOwnDialog(HWND wnd, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (pid == GetCurrentProcessId() && std::wstring(cls) == L"#32770" && IsWindowVisible(wnd)) {
        *reinterpret_cast<HWND*>(lp) = wnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindWantedText(HWND child, LPARAM lp) {
    wchar_t text[MAX_PATH + 1] = {};
    GetWindowTextW(child, text, MAX_PATH + 1);
    if (CompareStringOrdinal(text, -1, g_browseWanted.c_str(), -1, TRUE) != CSTR_EQUAL) return TRUE;
    *reinterpret_cast<bool*>(lp) = true;
    return FALSE;
}

// Answers the folder dialog once it is up. OK waits until the status text
// shows the preselected folder (the dialog selects it asynchronously, which
// takes seconds under Wine on a loaded machine), or gives up after a minute.
void CALLBACK AnswerBrowse(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    bool shown = false;
    if (g_browseAnswer == IDOK) EnumChildWindows(dialog, FindWantedText, reinterpret_cast<LPARAM>(&shown));
    if (g_browseAnswer == IDOK && !shown && ++g_browseTicks < 300) return;
    KillTimer(nullptr, id);
    PostMessageW(dialog, WM_COMMAND, g_browseAnswer, 0);
}

std::wstring Browse(WPARAM answer, const std::wstring& preselect) {
    g_browseAnswer = answer;
    g_browseWanted = preselect;
    g_browseTicks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, AnswerBrowse);
    const std::wstring chosen = BrowseForFolder(nullptr, L"选择文件夹", preselect);
    KillTimer(nullptr, timer);
    return chosen;
}
}  // namespace

TEST(WindowServices, FolderDialogPreselectsAndCancels) {
    // At the drive's root, not in the temporary folder: Wine finds the
    // preselected folder in the dialog's tree by each folder's entry, its
    // write time included, and the test programs beside this one keep
    // writing into the temporary folder, so there the walk could miss and
    // leave the selection on its parent.
    wchar_t windows[MAX_PATH + 1] = {};
    ASSERT_GE(GetSystemWindowsDirectoryW(windows, MAX_PATH), 3u);
    TempFolder dir(std::wstring(windows, 3));
    EXPECT_EQ(Browse(IDCANCEL, dir.path()), L"");
    std::wstring chosen = Browse(IDOK, dir.path());
    EXPECT_EQ(CompareStringOrdinal(chosen.c_str(), -1, dir.path().c_str(), -1, TRUE), CSTR_EQUAL)
        << "chosen: " << testing::PrintToString(chosen);
}
