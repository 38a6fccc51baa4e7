#include "app/modXpThemeSupport_win.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <uxtheme.h>

#include "app/WinHandles_win.h"

namespace {
bool& InitFlag() {
    static bool done = false;
    return done;
}
}  // namespace

bool IsComCtl6Loaded() {
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    if (!comctl) return false;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
    if (!getVersion) return false;
    DLLVERSIONINFO info{};
    info.cbSize = sizeof(info);  // the 20-byte version structure
    if (FAILED(getVersion(&info))) return false;
    return info.dwMajorVersion > 5;
}

void InitThemedControls() {
    if (InitFlag()) return;
    if (IsComCtl6Loaded()) {
        // shell32 stays loaded for the process: its themed dialogs need it.
        LoadLibraryW(L"shell32.dll");
        INITCOMMONCONTROLSEX icc{};
        icc.dwSize = sizeof(icc);
        icc.dwICC = ICC_USEREX_CLASSES;
        InitCommonControlsEx(&icc);
    }
    InitFlag() = true;
}

bool ThemedControlsInitialised() { return InitFlag(); }

bool pvIsThemed() {
    return IsAppThemed() && IsThemeActive() && (GetThemeAppProperties() & STAP_ALLOW_CONTROLS) != 0;
}

COLORREF pvTranslateColor(int32_t oleColor) {
    if (oleColor < 0) return GetSysColor(oleColor & 0xFF);
    return static_cast<COLORREF>(oleColor);
}

void pvDrawRect(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color) {
    UniqueGdiObject brush(CreateSolidBrush(color));
    if (!brush) return;
    const RECT r{x, y, x + width, y + height};
    FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}
