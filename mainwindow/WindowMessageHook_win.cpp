/*
 * Puts a handler in front of a window's own procedure by subclassing it. Attach first releases an
 * earlier window, and messages the handler declines go on down the chain.
 */
#include "mainwindow/WindowMessageHook_win.h"

#include <commctrl.h>

#include "app/DispatchFrame_win.h"

bool WindowMessageHook::Attach(HWND window, Handler handler) {
    Detach();
    if (!window) return false;
    handler_ = std::move(handler);
    // The object's address is the subclass id, so several hooks can sit on one window and Detach
    // removes its own.
    if (!SetWindowSubclass(window, &Proc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
        return false;
    window_ = window;
    return true;
}

void WindowMessageHook::Detach() {
    if (window_) RemoveWindowSubclass(window_, &Proc, reinterpret_cast<UINT_PTR>(this));
    window_ = nullptr;
}

LRESULT CALLBACK WindowMessageHook::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    const DispatchFrame frame(wnd);
    auto* self = reinterpret_cast<WindowMessageHook*>(data);
    // The handler does not see this last message.
    if (msg == WM_NCDESTROY) {
        self->Detach();
        return DefSubclassProc(wnd, msg, wp, lp);
    }
    LRESULT result = 0;
    if (self->handler_ && self->handler_(msg, wp, lp, result)) return result;
    return DefSubclassProc(wnd, msg, wp, lp);
}
