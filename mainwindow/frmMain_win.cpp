#include "mainwindow/frmMain_win.h"

#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/WideText_win.h"
#include "app/modMain.h"

namespace {
int32_t TwipsToPixels(int32_t twips, int32_t dpi) { return static_cast<int32_t>(static_cast<int64_t>(twips) * dpi / 1440); }

int32_t ReadNumber(const char16_t* name) {
    const auto stored = TextToLong(ToU16(ReadSetting(name)));
    if (stored) return *stored;
    return TextToLong(SettingDefaultText(name, CurrentSettingEnvironment())).value_or(0);
}
}  // namespace

frmMain& frmMain::Instance() {
    static frmMain form;
    return form;
}

bool frmMain::Load() {
    if (!CreateFrame()) return false;
    RestorePlacement();
    App().ReadyFlag = true;
    ShowWindowNow();
    return true;
}

bool frmMain::CreateFrame() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &frmMain::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    hwnd_ = CreateWindowExW(0, kClassName, ToWide(App().AppTitleText).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 900, 600, nullptr, nullptr, instance, this);
    return hwnd_ != nullptr;
}

void frmMain::RestorePlacement() {
    // Sizes are stored in twips; the position and size only for the normal state.
    const int32_t state = TextToLong(ToU16(ReadSetting(u"WindowState"))).value_or(0);
    HDC screen = GetDC(nullptr);
    const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    if (state == 0) {
        const int32_t w = TwipsToPixels(ReadNumber(u"WindowWidth"), dpiX);
        const int32_t h = TwipsToPixels(ReadNumber(u"WindowHeight"), dpiY);
        const int32_t x = TwipsToPixels(ReadNumber(u"WindowPosX"), dpiX);
        const int32_t y = TwipsToPixels(ReadNumber(u"WindowPosY"), dpiY);
        if (w > 0 && h > 0) SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        showState_ = SW_SHOWNORMAL;
    } else {
        showState_ = state == 1 ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED;
    }
}

void frmMain::ShowWindowNow() {
    ShowWindow(hwnd_, showState_);
    UpdateWindow(hwnd_);
}

bool frmMain::QueryUnload() const { return App().ReadyFlag && App().BatchIdle; }

LRESULT CALLBACK frmMain::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* form = static_cast<frmMain*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->hwnd_ = wnd;
    }
    auto* form = reinterpret_cast<frmMain*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(wnd, msg, wp, lp);
    return form->OnMessage(msg, wp, lp);
}

LRESULT frmMain::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:
        if (!QueryUnload()) return 0;
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        App().ReadyFlag = false;
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}
