#include "mainwindow/MainWindowHook_win.h"

#include <commctrl.h>

#include "app/DispatchFrame_win.h"
#include "base/WideText_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"

namespace {
constexpr UINT_PTR kMainHookId = 1;

// Ahead of the window's own procedure through the system's subclass chain,
// so the hook is the form's own and a second install only replaces it.
LRESULT CALLBACK MainWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref) {
    const DispatchFrame frame(wnd);
    auto* form = reinterpret_cast<IMainWindowHook*>(ref);
    if (msg == WM_SYSCOMMAND && wParam == kAboutMenuId) {
        form->ShowAbout();
        return 0;
    }
    if (msg == WM_DROPFILES) {
        form->DropFile(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(wnd, MainWindowProc, kMainHookId);
    return DefSubclassProc(wnd, msg, wParam, lParam);
}
}  // namespace

void HookMainWindow(IMainWindowHook& form) {
    HWND wnd = form.hWnd();
    if (HMENU menu = GetSystemMenu(wnd, FALSE)) {
        AppendMenuW(menu, MF_SEPARATOR, kAboutMenuId, L"");
        const std::wstring text = ToWide(UiText(124)) + L" " + ToWide(App().AppTitleText);
        AppendMenuW(menu, MF_STRING, kAboutMenuId, text.c_str());
    }
    DrawMenuBar(wnd);
    SetWindowSubclass(wnd, MainWindowProc, kMainHookId, reinterpret_cast<DWORD_PTR>(&form));
}
