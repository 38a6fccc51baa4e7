// Input as a person gives it, through the system's input queue (SendInput):
// the pointer moved onto a window, wheel notches, clicks and keys. The
// system routes each to the window it would route a person's to, so a test
// proves the path a person takes rather than the handler it aims at.
#pragma once
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

#include "forms/MessageLoop_win.h"

namespace real_input {

// Lets the program's messages run until `done` holds or `ms` have passed;
// whether it held.
inline bool RunUntil(const std::function<bool()>& done, int ms = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Lets the messages the input made so far run.
inline void Settle(int ms = 150) {
    RunUntil([] { return false; }, ms);
}

// The pointer onto the client point (x, y) of `wnd`; the screen point.
inline POINT PointerTo(HWND wnd, int32_t x, int32_t y) {
    POINT at{x, y};
    ClientToScreen(wnd, &at);
    SetCursorPos(at.x, at.y);
    return at;
}

inline void Send(INPUT input) { SendInput(1, &input, sizeof(INPUT)); }

inline void Wheel(int32_t delta) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = static_cast<DWORD>(delta);
    Send(in);
}

inline void LeftClick() {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    Send(in);
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Send(in);
}

inline void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    Send(in);
}

inline void Tap(WORD vk) {
    Key(vk, false);
    Key(vk, true);
}

}  // namespace real_input
