#include "windows/SecondaryWindow_win.h"

#include <cstdint>

void CentreWindowOver(HWND window, HWND owner) {
    RECT w{}, o{};
    GetWindowRect(window, &w);
    if (owner) GetWindowRect(owner, &o);
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &o, 0);
    const int32_t x = o.left + ((o.right - o.left) - (w.right - w.left)) / 2;
    const int32_t y = o.top + ((o.bottom - o.top) - (w.bottom - w.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TakeOwnerIcon(HWND window, HWND owner) {
    if (!owner) return;
    auto icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICON));
    if (!icon) return;
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}
