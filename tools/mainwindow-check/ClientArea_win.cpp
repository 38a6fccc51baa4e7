// Prints where the main window's client area lies on the screen, as
// "LEFT TOP WIDTH HEIGHT" in pixels: the first visible top-level window whose
// title begins with "Quillmara". Exit code 1 when there is none.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {
BOOL CALLBACK Pick(HWND window, LPARAM found) {
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    if (!IsWindowVisible(window) || std::wcsncmp(title, L"Quillmara", 9) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
}  // namespace

int wmain() {
    HWND window = nullptr;
    EnumWindows(Pick, reinterpret_cast<LPARAM>(&window));
    if (!window) return 1;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}
