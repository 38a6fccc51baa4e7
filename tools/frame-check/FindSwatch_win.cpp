// Prints the screen centre of a palette swatch of the running main window:
// the index-th of the small square children of its status bar, counted from
// the left. Usage: find-swatch.exe INDEX  (prints "X Y", or nothing).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {
struct Search {
    HWND main = nullptr;
    std::vector<RECT> squares;
};

BOOL CALLBACK FindMain(HWND w, LPARAM lp) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    if (std::wcscmp(cls, L"QmForm") == 0 && IsWindowVisible(w) && GetMenu(w)) {
        reinterpret_cast<Search*>(lp)->main = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindSquares(HWND w, LPARAM lp) {
    RECT r{}, parent{};
    GetWindowRect(w, &r);
    GetWindowRect(GetParent(w), &parent);
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    // A swatch: a square of 10 to 20 pixels in a bar 18 to 30 pixels high.
    const LONG barHeight = parent.bottom - parent.top;
    if (width == height && width >= 10 && width <= 20 && barHeight >= 18 && barHeight <= 30)
        reinterpret_cast<Search*>(lp)->squares.push_back(r);
    return TRUE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int index = argc > 1 ? _wtoi(argv[1]) : 0;
    Search s;
    EnumWindows(&FindMain, reinterpret_cast<LPARAM>(&s));
    if (!s.main) return 1;
    EnumChildWindows(s.main, &FindSquares, reinterpret_cast<LPARAM>(&s));
    std::sort(s.squares.begin(), s.squares.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    if (index < 0 || index >= static_cast<int>(s.squares.size())) return 2;
    const RECT& r = s.squares[index];
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return 0;
}
