#include "forms/MessageLoop_win.h"

#include "app/modMain.h"
#include "base/ScopeGuard.h"
#include "forms/Form_win.h"
#include "forms/ModalWindows_win.h"

namespace {
int16_t Modifiers() {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= kAltMask;
    return shift;
}

// The cut, copy, paste and undo keys of a text box. While a text box has
// the focus they are its own, also where a menu has them as shortcuts
// (quit on Ctrl+X would end the program while the user cuts text).
bool IsTextEditingKey(WPARAM key, int16_t shift) {
    if (shift == kCtrlMask) return key == 'X' || key == 'C' || key == 'V' || key == 'Z' || key == VK_INSERT;
    return shift == kShiftMask && (key == VK_DELETE || key == VK_INSERT);
}

// Some part of the window shows inside every window around it. A keyboard
// catcher parked outside its control is no text box the user types in.
bool ShowsToTheUser(HWND wnd) {
    if (!IsWindowVisible(wnd)) return false;
    RECT shown{};
    GetWindowRect(wnd, &shown);
    for (HWND outer = GetParent(wnd); outer && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD);
         wnd = outer, outer = GetParent(outer)) {
        RECT client{};
        GetClientRect(outer, &client);
        MapWindowPoints(outer, nullptr, reinterpret_cast<POINT*>(&client), 2);
        if (!IntersectRect(&shown, &shown, &client)) return false;
    }
    return true;
}

bool IsTextEditor(HWND wnd) {
    wchar_t cls[16] = {};
    return wnd && GetClassNameW(wnd, cls, 16) && lstrcmpiW(cls, L"Edit") == 0 && ShowsToTheUser(wnd);
}

bool IsPress(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK: case WM_XBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// What a pump takes: everything, or, while a press is handled (the window
// holds the user's input then), everything but the user's input (the mouse
// and the keys), which keeps its place and its order in the queue for the
// loop the press returns to.
UINT PumpFilter() {
    if (App().Window.Ask(Request::Input) != Answer::Hold) return PM_REMOVE;
    return PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE;
}
}  // namespace

void DeliverMessage(MSG& msg) {
    if (PreTranslateFormsMessage(msg)) return;
    TranslateMessage(&msg);
    if (!IsPress(msg.message)) {
        DispatchMessageW(&msg);
        return;
    }
    MainWindowState& window = App().Window;
    const ScopeExit handled([&window] { window.PressEnds(); });
    window.PressBegins();
    DispatchMessageW(&msg);
}

bool PreTranslateFormsMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    const int16_t shift = Modifiers();
    if (IsTextEditor(msg.hwnd) && IsTextEditingKey(msg.wParam, shift)) return false;
    Form* form = Form::FromHandle(GetAncestor(msg.hwnd, GA_ROOT));
    return form && !HeldByModalWindow(form->hWnd()) && form->HandleShortcut(static_cast<uint16_t>(msg.wParam), shift);
}

int32_t RunMessageLoop() {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int32_t>(msg.wParam);
        if (got < 0) return -1;
        DeliverMessage(msg);
    }
}

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PumpFilter())) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DeliverMessage(msg);
    }
}
