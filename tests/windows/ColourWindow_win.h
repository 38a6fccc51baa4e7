// A top-level window of one flat colour at a fixed place on the screen, for
// the screen copies to find.
#pragma once
#include <windows.h>

#include "base/WinHandles_win.h"
#include "forms/MessageLoop_win.h"

class ColourWindow {
public:
    // `style` WS_POPUP has no frame; WS_OVERLAPPEDWINDOW a frame and title.
    ColourWindow(RECT place, COLORREF colour, DWORD style = WS_POPUP) : brush_(CreateSolidBrush(colour)) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        wc.hbrBackground = static_cast<HBRUSH>(brush_.get());
        UnregisterClassW(kClass, wc.hInstance);
        RegisterClassW(&wc);
        wnd_ = CreateWindowExW(WS_EX_TOPMOST, kClass, L"colour", style | WS_VISIBLE, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, nullptr, nullptr, wc.hInstance,
                               nullptr);
        SetForegroundWindow(wnd_);
        UpdateWindow(wnd_);
        DoEvents();
    }
    ~ColourWindow() {
        DestroyWindow(wnd_);
        UnregisterClassW(kClass, GetModuleHandleW(nullptr));
    }
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;
    HWND hWnd() const { return wnd_; }

private:
    static constexpr const wchar_t* kClass = L"QmColourTestWindow";
    UniqueGdiObject brush_;
    HWND wnd_ = nullptr;
};
