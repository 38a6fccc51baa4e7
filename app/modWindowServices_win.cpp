#include "app/modWindowServices_win.h"

#include <string>

#include "app/WideText_win.h"
#include "app/WindowOpacity.h"
#include "app/modMain.h"

namespace {
bool SetLayered(HWND wnd, bool layered) {
    SetLastError(0);
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    if (style == 0 && GetLastError() != 0) return false;
    const LONG_PTR changed = layered ? (style | WS_EX_LAYERED) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    SetLastError(0);
    return SetWindowLongPtrW(wnd, GWL_EXSTYLE, changed) != 0 || GetLastError() == 0;
}

struct BoxSearch {
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK FindOwnBox(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<BoxSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (std::wstring(cls) != L"#32770") return TRUE;
    const int n = GetWindowTextLengthW(wnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(wnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    if (text != s->caption) return TRUE;
    s->found = wnd;
    return FALSE;
}
}  // namespace

int32_t MakeWindowTransparent(HWND wnd, int32_t alpha) {
    if (alpha < 0 || alpha > 255) return 1;
    if (!SetLayered(wnd, true)) return 2;
    if (!SetLayeredWindowAttributes(wnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA)) return 2;
    return 0;
}

int32_t MakeWindowOpaque(HWND wnd) { return SetLayered(wnd, false) ? 0 : 2; }

void ApplyMainWindowOpacity(HWND wnd, int32_t index) {
    if (const auto alpha = MainWindowOpacityAlpha(index)) MakeWindowTransparent(wnd, *alpha);
    else MakeWindowOpaque(wnd);
}

void CALLBACK MessageBoxTimerProc(HWND wnd, UINT, UINT_PTR idEvent, DWORD) {
    KillTimer(wnd, idEvent);
    if (idEvent != kMessageBoxTimerId) return;
    BoxSearch search{ToWide(App().ProductName)};
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&search));
    // The box's own OK command: its default answer, reaching no other program.
    if (search.found) PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}
