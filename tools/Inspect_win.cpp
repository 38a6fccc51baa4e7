// What the user checks read from the running program's windows (built and
// run through uc_inspect of tools/user-check.sh). A CAPTION names the
// visible top-level window of that caption, or else the first whose caption
// begins with it:
//   inspect.exe box [SECONDS [CAPTION]]  waits up to SECONDS (default 0)
//                         for a visible message box captioned "Quillmara"
//                         (or whose caption begins with CAPTION) and
//                         prints its text (UTF-8, its line breaks as "|")
//                         on the first line, then
//                         one line "X Y CAPTION" per button (screen
//                         centre); exit 2 when none came
//   inspect.exe boxes SECONDS  waits up to SECONDS for a first such box,
//                         then until none has been shown for 1.5 s, and
//                         prints the text of each box seen, one a line
//                         (for boxes that close themselves); exit 2 when
//                         none came
//   inspect.exe row [LIST] N  the screen point in the value column of row
//                         N of a side list of the main window: LIST
//                         "settings" (the default: the settings panel, the
//                         tallest visible list, over 300 pixels high) or
//                         "editor" (the element editor, the leftmost list
//                         of the element panel along the bottom, 300
//                         pixels high at the most); exit 2 when it is not
//                         shown
//   inspect.exe settings  prints 1 when the settings panel is shown, else 0
//   inspect.exe client [CAPTION]  where the client area of the main window
//                         (or of the window CAPTION) lies on the screen:
//                         "LEFT TOP WIDTH HEIGHT"; exit 2 without
//   inspect.exe point CAPTION X Y  the screen point of client point (X, Y)
//                         of the window CAPTION; exit 2 without
//   inspect.exe file-name SECONDS  waits for the system's file dialog and
//                         prints the screen centre of its file-name field,
//                         the length of the text in it and the dialog's
//                         caption ("X Y LENGTH CAPTION"); exit 2 without
//   inspect.exe swatch N  the screen centre of the N-th palette swatch (from
//                         0) of the main window's status bar, counted from
//                         the left; exit 2 without
//   inspect.exe window CAPTION  where the window CAPTION lies on the
//                         screen, frame included: "LEFT TOP WIDTH HEIGHT";
//                         exit 2 without
//   inspect.exe work-area  the screen's work area: "LEFT TOP WIDTH HEIGHT"
//   inspect.exe keyboard  the caption of the window in front, then on a line
//                         of its own the caption of the top-level window
//                         that holds the keyboard focus (empty for none)
//   inspect.exe list-item TEXT  the screen centre of the item TEXT of the
//                         drop-down list shown; exit 2 without
//   inspect.exe list-shown  exit 0 while a drop-down list is shown, else 2
//   inspect.exe main-state  the main window's state: "enabled" or
//                         "disabled", then "normal", "maximised" or
//                         "minimised"; exit 2 without
//   inspect.exe tree [CAPTION]  every visible child window of the main
//                         window (or of the window CAPTION): "CLASS LEFT
//                         TOP WIDTH HEIGHT" (screen pixels); exit 2 without
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {
void PrintUtf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring TextOf(HWND w) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(w, buffer, 1024);
    return buffer;
}

std::wstring ClassOf(HWND w) {
    wchar_t buffer[64] = {};
    GetClassNameW(w, buffer, 64);
    return buffer;
}

template <typename F>
void EachTopLevel(F f) {
    EnumWindows([](HWND w, LPARAM lp) -> BOOL { return (*reinterpret_cast<F*>(lp))(w) ? TRUE : FALSE; },
                reinterpret_cast<LPARAM>(&f));
}

template <typename F>
void EachChild(HWND parent, F f) {
    EnumChildWindows(parent, [](HWND w, LPARAM lp) -> BOOL { (*reinterpret_cast<F*>(lp))(w); return TRUE; },
                     reinterpret_cast<LPARAM>(&f));
}

// A message box captioned "Quillmara", or whose caption begins with
// `captionStart`.
HWND FindBox(const std::wstring& captionStart = {}) {
    HWND box = nullptr;
    EachTopLevel([&](HWND w) {
        const std::wstring caption = TextOf(w);
        if (IsWindowVisible(w) && ClassOf(w) == L"#32770" &&
            (captionStart.empty() ? caption == L"Quillmara" : caption.rfind(captionStart, 0) == 0))
            box = w;
        return box == nullptr;
    });
    return box;
}

HWND FindMain() {
    HWND main = nullptr;
    EachTopLevel([&](HWND w) {
        if (IsWindowVisible(w) && ClassOf(w) == L"QmForm" && GetMenu(w)) main = w;
        return main == nullptr;
    });
    return main;
}

// The window CAPTION: of that caption, or else the first whose caption begins
// with it.
HWND FindCaptioned(const std::wstring& caption) {
    HWND exact = nullptr, begins = nullptr;
    EachTopLevel([&](HWND w) {
        if (!IsWindowVisible(w)) return true;
        const std::wstring text = TextOf(w);
        if (text == caption) exact = w;
        else if (!begins && text.rfind(caption, 0) == 0) begins = w;
        return exact == nullptr;
    });
    return exact ? exact : begins;
}

HWND WaitForBox(int seconds, const std::wstring& captionStart = {}) {
    HWND box = FindBox(captionStart);
    for (int i = 0; !box && i < seconds * 10; ++i) {
        Sleep(100);
        box = FindBox(captionStart);
    }
    return box;
}

// The box's text on one line, its line breaks as "|".
std::wstring BoxLine(HWND box) {
    std::wstring line;
    EachChild(box, [&](HWND w) {
        if (ClassOf(w) != L"Static") return;
        for (const wchar_t c : TextOf(w))
            if (c == L'\n') line += L'|';
            else if (c != L'\r') line += c;
    });
    return line;
}

int Boxes(int seconds) {
    HWND box = WaitForBox(seconds);
    if (!box) return 2;
    std::vector<HWND> seen;
    for (int quiet = 0; quiet < 15; Sleep(100)) {
        box = FindBox();
        if (!box) {
            ++quiet;
            continue;
        }
        quiet = 0;
        if (std::find(seen.begin(), seen.end(), box) != seen.end()) continue;
        seen.push_back(box);
        PrintUtf8(BoxLine(box));
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

int Box(int seconds, const std::wstring& captionStart) {
    HWND box = WaitForBox(seconds, captionStart);
    if (!box) return 2;
    std::vector<HWND> buttons;
    EachChild(box, [&](HWND w) {
        if (ClassOf(w) == L"Button") buttons.push_back(w);
    });
    PrintUtf8(BoxLine(box));
    std::printf("\n");
    for (HWND b : buttons) {
        RECT r{};
        GetWindowRect(b, &r);
        std::printf("%ld %ld ", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PrintUtf8(TextOf(b));
        std::printf("\n");
    }
    return 0;
}

int Point(const std::wstring& caption, int x, int y) {
    HWND found = FindCaptioned(caption);
    if (!found) return 2;
    POINT p{x, y};
    ClientToScreen(found, &p);
    std::printf("%ld %ld\n", p.x, p.y);
    return 0;
}

int Client(HWND window) {
    if (!window) return 2;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}

// The explorer-style dialog's file-name field: the combo box cmb13 (0x47C),
// or the plain field edt1 (0x480) of some dialogs.
int FileName(int seconds) {
    for (int i = 0; i <= seconds * 10; ++i, Sleep(100)) {
        HWND dialog = nullptr;
        EachTopLevel([&](HWND w) {
            if (IsWindowVisible(w) && ClassOf(w) == L"#32770" && TextOf(w) != L"Quillmara") dialog = w;
            return dialog == nullptr;
        });
        if (!dialog) continue;
        HWND field = GetDlgItem(dialog, 0x47C);
        if (!field || !IsWindowVisible(field)) field = GetDlgItem(dialog, 0x480);
        if (!field || !IsWindowVisible(field)) continue;
        // The text is the edit's inside the combo box, asked for with the
        // message itself: GetWindowText does not send it to a window of
        // another process.
        HWND edit = field;
        EachChild(field, [&](HWND w) {
            if (ClassOf(w) == L"Edit") edit = w;
        });
        RECT r{};
        GetWindowRect(field, &r);
        std::printf("%ld %ld %d ", (r.left + r.right) / 2, (r.top + r.bottom) / 2,
                    static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)));
        PrintUtf8(TextOf(dialog));
        std::printf("\n");
        return 0;
    }
    return 2;
}

// The side lists: the windows holding a visible keyboard catcher (a combo
// box), each where it lies on the screen.
std::vector<RECT> ShownLists() {
    std::vector<RECT> lists;
    HWND main = FindMain();
    if (!main) return lists;
    EachChild(main, [&](HWND w) {
        if (!IsWindowVisible(w) || ClassOf(w) != L"ComboBox") return;
        HWND parent = GetParent(w);
        RECT r{};
        GetWindowRect(parent, &r);
        if (IsWindowVisible(parent)) lists.push_back(r);
    });
    return lists;
}

LONG HeightOf(const RECT& r) { return r.bottom - r.top; }

// The element panel's lists are 300 pixels high at the most; the settings
// panel's is taller.
constexpr LONG kLowList = 300;

// The shown list that `takes(list, the one taken so far or null)` takes last.
template <typename Takes>
bool PickList(RECT& found, Takes takes) {
    bool any = false;
    for (const RECT& r : ShownLists())
        if (takes(r, any ? &found : nullptr)) {
            found = r;
            any = true;
        }
    return any;
}

bool SettingsList(RECT& found) {
    return PickList(found, [](const RECT& r, const RECT* taken) {
        return HeightOf(r) > kLowList && (!taken || HeightOf(r) > HeightOf(*taken));
    });
}

bool EditorList(RECT& found) {
    return PickList(found, [](const RECT& r, const RECT* taken) {
        return HeightOf(r) <= kLowList && (!taken || r.left < taken->left);
    });
}

// The list's rows are 25 pixels high; its title column is 80 wide.
int Row(const std::wstring& list, int index) {
    RECT r{};
    const bool shown = list == L"editor" ? EditorList(r) : list == L"settings" && SettingsList(r);
    if (!shown) return 2;
    std::printf("%ld %ld\n", r.left + 80 + (r.right - r.left - 80) / 2, r.top + 25 * index + 12);
    return 0;
}

int Settings() {
    RECT r{};
    std::printf("%d\n", SettingsList(r) ? 1 : 0);
    return 0;
}

// A swatch: a square of 10 to 20 pixels in a bar 18 to 30 pixels high.
int Swatch(int index) {
    HWND main = FindMain();
    if (!main) return 2;
    std::vector<RECT> squares;
    EachChild(main, [&](HWND w) {
        RECT r{}, bar{};
        GetWindowRect(w, &r);
        GetWindowRect(GetParent(w), &bar);
        const LONG width = r.right - r.left, height = r.bottom - r.top, barHeight = bar.bottom - bar.top;
        if (width == height && width >= 10 && width <= 20 && barHeight >= 18 && barHeight <= 30) squares.push_back(r);
    });
    std::sort(squares.begin(), squares.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    if (index < 0 || index >= static_cast<int>(squares.size())) return 2;
    const RECT& r = squares[static_cast<size_t>(index)];
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return 0;
}

int Window(HWND window) {
    if (!window) return 2;
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

int WorkArea() {
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

// The focus of the thread whose window is in front: where the keys go.
int Keyboard() {
    const HWND front = GetForegroundWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    const bool known = front && GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info);
    const HWND focus = known ? info.hwndFocus : nullptr;
    PrintUtf8(front ? TextOf(front) : L"");
    std::printf("\n");
    PrintUtf8(focus ? TextOf(GetAncestor(focus, GA_ROOT)) : L"");
    std::printf("\n");
    return 0;
}

// A drop-down list is a top-level window of its own while it is shown.
HWND ShownList() {
    HWND list = nullptr;
    EachTopLevel([&](HWND w) {
        if (IsWindowVisible(w) && ClassOf(w) == L"ComboLBox") list = w;
        return list == nullptr;
    });
    return list;
}

int ListItem(const std::wstring& text) {
    const HWND list = ShownList();
    if (!list) return 2;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[256] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) >= 256) continue;
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
        RECT r{};
        if (text != item || SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)) == LB_ERR) continue;
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &centre);
        std::printf("%ld %ld\n", centre.x, centre.y);
        return 0;
    }
    return 2;
}

int MainState() {
    HWND main = nullptr;
    EachTopLevel([&](HWND w) {
        if (ClassOf(w) == L"QmForm" && GetMenu(w)) main = w;
        return main == nullptr;
    });
    if (!main) return 2;
    std::printf("%s %s\n", IsWindowEnabled(main) ? "enabled" : "disabled",
                IsZoomed(main) ? "maximised" : IsIconic(main) ? "minimised" : "normal");
    return 0;
}

int Tree(HWND parent) {
    if (!parent) return 2;
    EachChild(parent, [&](HWND w) {
        if (!IsWindowVisible(w)) return;
        RECT r{};
        GetWindowRect(w, &r);
        PrintUtf8(ClassOf(w));
        std::printf(" %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    });
    return 0;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"box") return Box(argc > 2 ? _wtoi(argv[2]) : 0, argc > 3 ? argv[3] : L"");
    if (what == L"boxes" && argc > 2) return Boxes(_wtoi(argv[2]));
    if (what == L"row" && argc > 3) return Row(argv[2], _wtoi(argv[3]));
    if (what == L"row" && argc > 2) return Row(L"settings", _wtoi(argv[2]));
    if (what == L"settings") return Settings();
    if (what == L"client") return Client(argc > 2 ? FindCaptioned(argv[2]) : FindMain());
    if (what == L"point" && argc > 4) return Point(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
    if (what == L"file-name" && argc > 2) return FileName(_wtoi(argv[2]));
    if (what == L"swatch" && argc > 2) return Swatch(_wtoi(argv[2]));
    if (what == L"window" && argc > 2) return Window(FindCaptioned(argv[2]));
    if (what == L"work-area") return WorkArea();
    if (what == L"list-item" && argc > 2) return ListItem(argv[2]);
    if (what == L"keyboard") return Keyboard();
    if (what == L"list-shown") return ShownList() ? 0 : 2;
    if (what == L"main-state") return MainState();
    if (what == L"tree") return Tree(argc > 2 ? FindCaptioned(argv[2]) : FindMain());
    return 1;
}
