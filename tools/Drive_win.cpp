// Drives the running main window as a user would, through SendInput:
//   drive.exe origin            prints the screen point of the picture's
//                               top-left pixel (the first pixel of the
//                               flat colour 0, 128, 255, scanning rows)
//   drive.exe add X Y DOWNS     right-clicks picture point (X, Y), opens the
//                               Add submenu and takes its item DOWNS down
//   drive.exe close             clicks the close box and answers Yes
//                               (Shift+Tab to the first button, Enter)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {
HWND FindMain() {
    struct S { HWND w = nullptr; } s;
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            wchar_t cls[64] = {};
            GetClassNameW(w, cls, 64);
            if (std::wcscmp(cls, L"QmForm") == 0 && IsWindowVisible(w) && GetMenu(w)) {
                reinterpret_cast<S*>(lp)->w = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.w;
}

bool Origin(POINT& p) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    bool found = false;
    const auto* px = static_cast<const uint8_t*>(bits);
    // A 20 x 20 block of the colour marks the picture (not a stray pixel).
    auto blue = [&](int x, int y) {
        const uint8_t* q = px + (static_cast<size_t>(y) * w + x) * 4;
        return q[0] == 255 && q[1] == 128 && q[2] == 0;
    };
    for (int y = 0; y + 20 < h && !found; ++y)
        for (int x = 0; x + 20 < w && !found; ++x)
            if (blue(x, y) && blue(x + 20, y) && blue(x, y + 20) && blue(x + 20, y + 20)) {
                p = {x, y};
                found = true;
            }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return found;
}

void Send(std::vector<INPUT> in) { SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)); }

void MoveTo(int x, int y) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    i.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send({i});
    Sleep(150);
}

void Click(DWORD down, DWORD up) {
    INPUT a{}, b{};
    a.type = b.type = INPUT_MOUSE;
    a.mi.dwFlags = down;
    b.mi.dwFlags = up;
    Send({a});
    Sleep(80);
    Send({b});
    Sleep(400);
}

void Key(WORD vk, bool shift = false) {
    std::vector<INPUT> in;
    auto k = [&](WORD v, bool upKey) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = v;
        i.ki.dwFlags = upKey ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (shift) k(VK_SHIFT, false);
    k(vk, false);
    k(vk, true);
    if (shift) k(VK_SHIFT, true);
    Send(in);
    Sleep(300);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 1;
    const std::wstring what = argv[1];
    if (what == L"origin") {
        POINT p{};
        if (!Origin(p)) return 2;
        std::printf("%ld %ld\n", p.x, p.y);
        return 0;
    }
    HWND main = FindMain();
    if (!main) return 3;
    SetForegroundWindow(main);
    Sleep(300);
    if (what == L"add" && argc >= 5) {
        POINT p{};
        if (!Origin(p)) return 2;
        MoveTo(p.x + _wtoi(argv[2]), p.y + _wtoi(argv[3]));
        Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        Sleep(500);
        Key(VK_DOWN);
        Key(VK_RIGHT);
        for (int i = 0; i < _wtoi(argv[4]); ++i) Key(VK_DOWN);
        Key(VK_RETURN);
        return 0;
    }
    if (what == L"close") {
        // The close box: the last caption button, at the top right.
        RECT r{};
        GetWindowRect(main, &r);
        const int frame = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
        const int x = r.right - frame - GetSystemMetrics(SM_CXSIZE) / 2;
        const int y = r.top + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYSIZE) / 2;
        const LRESULT hit = SendMessageW(main, WM_NCHITTEST, 0, MAKELPARAM(x, y));
        std::printf("close box at %d %d, hit %ld\n", x, y, static_cast<long>(hit));
        MoveTo(x, y);
        Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        Sleep(1500);
        Key(VK_TAB, true);
        Key(VK_RETURN);
        return 0;
    }
    return 1;
}
