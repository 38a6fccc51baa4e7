// Input as a person gives it, through the system's input queue (SendInput):
// the pointer moved onto a window, wheel notches, clicks and keys. The
// system routes each to the window it would route a person's to, so a test
// proves the path a person takes rather than the handler it aims at.
#pragma once
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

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

inline void Send(std::vector<INPUT> in) { SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)); }

inline INPUT MouseEvent(DWORD flags) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = flags;
    return i;
}

inline INPUT PointerAt(POINT screen) {
    INPUT i = MouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    i.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    i.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    return i;
}

inline void MoveTo(POINT screen) {
    Send({PointerAt(screen)});
    Settle(100);
}

// A left click at a window's client point: with `heldMs` 0 the press and
// the release come back to back, as a touchpad's tap gives them.
inline void Click(HWND window, POINT client, int32_t heldMs = 0) {
    ClientToScreen(window, &client);
    MoveTo(client);
    if (heldMs == 0) {
        Send({MouseEvent(MOUSEEVENTF_LEFTDOWN), MouseEvent(MOUSEEVENTF_LEFTUP)});
    } else {
        Send({MouseEvent(MOUSEEVENTF_LEFTDOWN)});
        Settle(heldMs);
        Send({MouseEvent(MOUSEEVENTF_LEFTUP)});
    }
    Settle(150);
}

inline void KeyStroke(WORD vk, bool shift = false) {
    std::vector<INPUT> in;
    const auto key = [&](WORD v, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = v;
        i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(v, MAPVK_VK_TO_VSC));
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (shift) key(VK_SHIFT, false);
    key(vk, false);
    key(vk, true);
    if (shift) key(VK_SHIFT, true);
    Send(in);
}

// Typed key by key, `msPerKey` apart, as a person types: the keys come
// from a thread of their own at that pace whatever the window is doing,
// while this thread lets the messages run (a key may come while a handler
// runs). Returns once the last key is sent; the keys of the plain ASCII
// characters.
inline void Type(std::wstring_view text, int32_t msPerKey) {
    std::atomic<bool> done{false};
    std::thread typist([&] {
        for (const wchar_t c : text) {
            const SHORT scan = VkKeyScanW(c);
            KeyStroke(static_cast<WORD>(LOBYTE(scan)), (HIBYTE(scan) & 1) != 0);
            Sleep(static_cast<DWORD>(msPerKey));
        }
        done = true;
    });
    while (!done) {
        DoEvents();
        Sleep(5);
    }
    typist.join();
}

}  // namespace real_input
