// Helpers of the control tests under Wine: a shown (not activated) test
// form with the timer seams installed, posted mouse messages, and pixel
// reads of what a window shows.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/WindowTimers_win.h"
#include "forms/DibSection_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/Timer_win.h"
#include "forms/FormsTestUtil_win.h"

// A form of pixel scale, placed away from the screen's corner and shown
// without activation, with manual timers: nothing ticks unless a test fires.
struct ControlForm {
    ManualTimerService timers;
    WindowTimerRecorder windowTimers;
    TestForm form;
    explicit ControlForm(int32_t width = 400, int32_t height = 300) {
        SetTimerService(&timers);
        form.Load();
        // Twips: 15 per pixel at 96 dpi.
        form.Move(200 * 15.0f, 150 * 15.0f, width * 15.0f, height * 15.0f);
        ShowInactive(form);
        DoEvents();
    }
    ~ControlForm() {
        form.Unload();
        SetTimerService(nullptr);
    }
};

// Posts a mouse message at (x, y) of the window's client area and lets it run.
inline void PostMouse(HWND wnd, UINT msg, int32_t x, int32_t y, WPARAM keys = 0) {
    PostMessageW(wnd, msg, keys, MAKELPARAM(x, y));
    DoEvents();
}

// What the window shows now, read through its own DC.
inline DibSection CaptureWindow(HWND wnd) {
    UpdateWindow(wnd);
    RECT r{};
    GetClientRect(wnd, &r);
    DibSection shot(r.right > 0 ? r.right : 1, r.bottom > 0 ? r.bottom : 1);
    HDC dc = GetDC(wnd);
    BitBlt(shot.dc(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(wnd, dc);
    return shot;
}

// Pixels as DIBs read them: 0x00RRGGBB of a 0x00BBGGRR colour.
inline uint32_t RgbOf(int32_t color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// How many pixels two captures differ in; -1 when their sizes differ.
inline int32_t Differences(DibSection a, DibSection b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int32_t n = 0;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) ++n;
    return n;
}
