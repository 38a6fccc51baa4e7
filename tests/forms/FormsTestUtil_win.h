// Small helpers of the forms tests: a form whose load runs a test's code,
// and the client area of a window captured through WM_PRINTCLIENT.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "forms/DibSection_win.h"
#include "forms/Form_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/UserControl_win.h"

class TestForm : public Form, public IDesignerContainer {
public:
    explicit TestForm(std::function<void(TestForm&)> load = {}, std::u16string name = u"frmTest")
        : Form(std::move(name)), load_(std::move(load)) {
        // Without a caption Wine does not wait for a window manager when the
        // window is hidden (Xvfb has none).
        SetBorderStyle(0);
    }

    // A form designer's container: its user controls are in design mode.
    bool designMode = false;
    bool UserMode() const override { return !designMode; }

    std::function<void(bool& cancel, UnloadMode mode)> onQueryUnload;
    std::function<void(bool& cancel)> onUnload;
    std::function<void(int16_t& key, int16_t shift)> onKeyDown;

protected:
    void Form_Load() override {
        SetScaleMode(kScalePixels);
        if (load_) load_(*this);
    }
    void Form_QueryUnload(bool& cancel, UnloadMode mode) override {
        if (onQueryUnload) onQueryUnload(cancel, mode);
    }
    void Form_Unload(bool& cancel) override {
        if (onUnload) onUnload(cancel);
    }
    void Form_KeyDown(int16_t& key, int16_t shift) override {
        if (onKeyDown) onKeyDown(key, shift);
    }

private:
    std::function<void(TestForm&)> load_;
};

// Shows a form without activating it. Under Xvfb (no window manager) Wine
// waits two seconds for an activated window to be withdrawn when it is
// hidden or destroyed; tests that need no activation avoid that.
inline void ShowInactive(Form& form) { ShowWindow(form.hWnd(), SW_SHOWNA); }

// What a window shows of its client area, as it paints it into a DC.
inline DibSection PrintClient(HWND wnd) {
    RECT r{};
    GetClientRect(wnd, &r);
    DibSection shot(r.right > 0 ? r.right : 1, r.bottom > 0 ? r.bottom : 1);
    SendMessageW(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.dc()), PRF_CLIENT);
    return shot;
}

// 0x00RRGGBB of a COLORREF, as DIB pixels read.
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
