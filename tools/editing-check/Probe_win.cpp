// What the editing check reads from the running main window:
//   probe.exe row LIST N    the screen point in the value column of row N of
//                           a side list: LIST "settings" (the settings panel,
//                           the tallest list) or "editor" (the element
//                           editor, the leftmost list of the element panel
//                           along the bottom); exit 2 when it is not shown
//   probe.exe settings      prints 1 when the settings panel is shown, else 0
// The lists are the windows holding a keyboard catcher (a combo box); their
// rows are 25 pixels high and the title column 80 wide.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {
HWND FindMain() {
    HWND main = nullptr;
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            wchar_t cls[64] = {};
            GetClassNameW(w, cls, 64);
            if (std::wcscmp(cls, L"QmForm") == 0 && IsWindowVisible(w) && GetMenu(w)) {
                *reinterpret_cast<HWND*>(lp) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&main));
    return main;
}

std::vector<RECT> ShownLists() {
    std::vector<RECT> lists;
    HWND main = FindMain();
    if (!main) return lists;
    EnumChildWindows(
        main,
        [](HWND w, LPARAM lp) -> BOOL {
            wchar_t cls[32] = {};
            GetClassNameW(w, cls, 32);
            HWND parent = GetParent(w);
            if (std::wcscmp(cls, L"ComboBox") == 0 && IsWindowVisible(w) && IsWindowVisible(parent)) {
                RECT r{};
                GetWindowRect(parent, &r);
                reinterpret_cast<std::vector<RECT>*>(lp)->push_back(r);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&lists));
    return lists;
}

bool SettingsList(RECT& found) {
    bool any = false;
    for (const RECT& r : ShownLists())
        if (r.bottom - r.top > 300 && (!any || r.bottom - r.top > found.bottom - found.top)) {
            found = r;
            any = true;
        }
    return any;
}

bool EditorList(RECT& found) {
    bool any = false;
    for (const RECT& r : ShownLists())
        if (r.bottom - r.top <= 300 && (!any || r.left < found.left)) {
            found = r;
            any = true;
        }
    return any;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"row" && argc > 3) {
        RECT r{};
        const bool shown = std::wstring(argv[2]) == L"editor" ? EditorList(r) : SettingsList(r);
        if (!shown) return 2;
        std::printf("%ld %ld\n", r.left + 80 + (r.right - r.left - 80) / 2, r.top + 25 * _wtoi(argv[3]) + 12);
        return 0;
    }
    if (what == L"settings") {
        RECT r{};
        std::printf("%d\n", SettingsList(r) ? 1 : 0);
        return 0;
    }
    return 1;
}
