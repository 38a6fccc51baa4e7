// Drags with the left button through SendInput, as a hand on the mouse
// would: press at (x1, y1), move to (x2, y2) in STEPS equal steps, release.
// The press composes the picture without the dragged element, and the work
// area takes no move while it composes: the moves wait two seconds.
// Usage: send-drag.exe X1 Y1 X2 Y2 STEPS (screen pixels).
#include <windows.h>

#include <cstdlib>

namespace {
void MoveTo(int x, int y) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
    Sleep(150);
}
void Button(DWORD flag) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flag;
    SendInput(1, &in, sizeof in);
    Sleep(150);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) return 2;
    const int x1 = _wtoi(argv[1]), y1 = _wtoi(argv[2]), x2 = _wtoi(argv[3]), y2 = _wtoi(argv[4]);
    const int steps = _wtoi(argv[5]) > 0 ? _wtoi(argv[5]) : 1;
    MoveTo(x1, y1);
    Button(MOUSEEVENTF_LEFTDOWN);
    Sleep(2000);
    for (int i = 1; i <= steps; ++i) MoveTo(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    Sleep(500);
    Button(MOUSEEVENTF_LEFTUP);
    return 0;
}
