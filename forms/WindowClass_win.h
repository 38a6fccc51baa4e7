// The window classes of the forms' own windows and the hand-off of the
// object that owns a window: CreateWindowExW gets the owner as its creation
// parameter, WM_NCCREATE puts it into GWLP_USERDATA, and the class's
// procedure finds it there for every later message.
#pragma once
#include <windows.h>

// Double clicks on, an arrow cursor, no background brush (the owners paint
// their whole client area). True when registered now or before.
bool RegisterFormsClass(const wchar_t* name, WNDPROC procedure);

// The owner of a window, stored at WM_NCCREATE; null before that.
template <typename Owner>
Owner* WindowOwner(HWND wnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(wnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}
