/*
 * Hooks a real window that is never shown and sends it the messages the hook has to deal with. The
 * window has its own procedure, which tells whether unhandled system commands are passed on, while
 * a fake IMainWindowHook records the calls the hook makes. The window must exist before it is
 * hooked, and the title text must be set before that, since the About caption contains it.
 */
#include "mainwindow/MainWindowHook_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "base/WideText_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/ProgramValuesGuard.h"

namespace {
int g_previousSysCommands = 0;

LRESULT CALLBACK FormProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The result 17 is given for this one command only, so getting it back from SendMessage proves
    // that the hook both forwards the message and returns the answer.
    if (msg == WM_SYSCOMMAND && wp == SC_KEYMENU + 1) {
        ++g_previousSysCommands;
        return 17;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

class FakeMainWindow : public IMainWindowHook {
public:
    explicit FakeMainWindow(HWND wnd) : wnd_(wnd) {}
    HWND hWnd() const override { return wnd_; }
    void DropFile(HDROP hDrop) override {
        drops.push_back(hDrop);
        // DragFinish frees the memory of the drop. The handles kept in drops may be compared
        // afterwards but not read.
        DragFinish(hDrop);
    }
    void ShowAbout() override { ++abouts; }
    std::vector<HDROP> drops;
    int abouts = 0;

private:
    HWND wnd_;
};

std::wstring MenuText(HMENU menu, int pos) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(pos), text, 256, MF_BYPOSITION);
    return text;
}
}  // namespace

TEST(MainWindowHook, AboutItemAndDroppedFiles) {
    const ProgramValuesGuard keep;
    App().AppTitleText = u"Quillmara 3.9.7 beta";
    FillLanguageTexts(Language(), nullptr, App().AppTitleText, u"Quillmara");
    WNDCLASSW wc{};
    wc.lpfnWndProc = FormProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MainHookTestForm";
    RegisterClassW(&wc);
    HWND wnd = CreateWindowExW(0, L"MainHookTestForm", L"form", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(wnd, nullptr);
    FakeMainWindow form(wnd);
    HookMainWindow(form);

    HMENU menu = GetSystemMenu(wnd, FALSE);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    // The About item has command id 0, which is why the WM_SYSCOMMAND sent below with wParam 0
    // counts as a click on it.
    EXPECT_EQ(GetMenuItemID(menu, count - 1), 0u);
    EXPECT_EQ(MenuText(menu, count - 1), L"关于 Quillmara 3.9.7 beta");
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(menu, static_cast<UINT>(count - 2), TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_SEPARATOR);

    EXPECT_EQ(SendMessageW(wnd, WM_SYSCOMMAND, 0, 0), 0);
    EXPECT_EQ(form.abouts, 1);
    // Other system commands reach the window's own procedure as before.
    EXPECT_EQ(SendMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU + 1, 0), 17);
    EXPECT_EQ(g_previousSysCommands, 1);
    EXPECT_EQ(form.abouts, 1);

    // GHND zeroes the block, so the single letter written behind the header is followed by the two
    // terminators that end a list of wide file names.
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + 4 * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    reinterpret_cast<wchar_t*>(files + 1)[0] = L'a';
    GlobalUnlock(drop);
    EXPECT_EQ(SendMessageW(wnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
    ASSERT_EQ(form.drops.size(), 1u);
    EXPECT_EQ(form.drops[0], reinterpret_cast<HDROP>(drop));
    DestroyWindow(wnd);
}
