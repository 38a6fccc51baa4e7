/*
 * Adds an About entry to the main window's system menu and subclasses the window to serve that
 * entry and dropped files. HookMainWindow keeps the form and the previous window procedure in one
 * shared MainHook. MainWindowProc passes the remaining messages on to that procedure.
 */
#include "app/modMain_win.h"

#include "app/WideText_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"

namespace {
struct MainHook {
    WNDPROC previous = nullptr;
    IMainWindowHook* form = nullptr;
};

MainHook& Hook() {
    static MainHook hook;
    return hook;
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
    // Set before the procedure is swapped, so the first message to arrive finds the form.
    Hook().form = &form;
    Hook().previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindowProc)));
}

LRESULT CALLBACK MainWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MainHook& hook = Hook();
    if (msg == WM_SYSCOMMAND && wParam == kAboutMenuId) {
        if (hook.form) hook.form->ShowAbout();
        return 0;
    }
    if (msg == WM_DROPFILES) {
        // With no form to take the drop, its handle is released here, or its memory would leak.
        if (hook.form) hook.form->DropFile(reinterpret_cast<HDROP>(wParam));
        else DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    // Until SetWindowLongPtrW has returned there is no previous procedure to call.
    if (!hook.previous) return DefWindowProcW(wnd, msg, wParam, lParam);
    return CallWindowProcW(hook.previous, wnd, msg, wParam, lParam);
}
