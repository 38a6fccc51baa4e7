// Small helpers of the button's window tests: a borderless pixel-scaled form
// holding one button, and pixel comparisons.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "controls/button/ctlButton_win.h"
#include "forms/DibSection_win.h"
#include "forms/Form_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/Timer_win.h"

class ButtonTestForm : public Form {
public:
    ButtonTestForm() : Form(u"frmButtonTest") { SetBorderStyle(0); }

protected:
    void Form_Load() override { SetScaleMode(kScalePixels); }
};

// A loaded form of 300 x 200 pixels, shown without activation (Xvfb has no
// window manager to wait for), and a button on it. With `design` the button
// is loaded from that set, else it is a new instance.
struct ButtonOnForm {
    ButtonTestForm form;
    ctlButton* button = nullptr;
    explicit ButtonOnForm(int32_t x, int32_t y, int32_t w, int32_t h, const PropertySet* design = nullptr,
                          bool show = true) {
        form.Load();
        form.Move(0, 0, 300.0f * TwipsPerPixelX(), 200.0f * TwipsPerPixelY());
        if (show) ShowWindow(form.hWnd(), SW_SHOWNA);
        button = form.Children().Add<ctlButton>(u"Button1", kNoIndex, design);
        if (button) button->Move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    }
    ~ButtonOnForm() { form.Unload(); }
    uint32_t Pixel(int32_t x, int32_t y) { return button->Canvas().Buffer().Pixel(x, y); }
};

// The manual timer service for the span of a test.
struct ManualTimers {
    ManualTimerService service;
    ManualTimers() { SetTimerService(&service); }
    ~ManualTimers() { SetTimerService(nullptr); }
};

// 0x00RRGGBB of red, green and blue.
inline uint32_t Px(int32_t r, int32_t g, int32_t b) { return static_cast<uint32_t>((r << 16) | (g << 8) | b); }
// 0x00RRGGBB of a 0x00BBGGRR colour.
inline uint32_t PxOf(uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
inline bool Near(uint32_t a, uint32_t b, int32_t tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int32_t>((a >> shift) & 255) - static_cast<int32_t>((b >> shift) & 255)) > tolerance)
            return false;
    return true;
}
