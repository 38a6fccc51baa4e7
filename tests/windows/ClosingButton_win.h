// A window's closing button worked through its own window, as the mouse
// does: hover, press, release. The button is hooked when its press shows
// (Status 2); the release runs its Click, which unloads the form, and the
// button's window is gone once that event has returned.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/button/ctlButton_win.h"

inline void PressAndReleaseToClose(ctlButton& button, int32_t x, int32_t y) {
    const LPARAM at = MAKELPARAM(x, y);
    const HWND wnd = button.hWnd();
    SendMessageW(wnd, WM_MOUSEMOVE, 0, at);
    SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(button.Status(), 2) << "hooked: the press shows";
    // The button belongs to the unloaded form from here on.
    SendMessageW(wnd, WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(IsWindow(wnd));
}
