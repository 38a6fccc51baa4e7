#include "forms/MessageLoop_win.h"

#include "forms/Form_win.h"

namespace {
int16_t Modifiers() {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= kAltMask;
    return shift;
}

void Deliver(MSG& msg) {
    if (PreTranslateFormsMessage(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}
}  // namespace

bool PreTranslateFormsMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    Form* form = Form::FromHandle(GetAncestor(msg.hwnd, GA_ROOT));
    return form && form->HandleShortcut(static_cast<uint16_t>(msg.wParam), Modifiers());
}

int32_t RunMessageLoop() {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int32_t>(msg.wParam);
        if (got < 0) return -1;
        Deliver(msg);
    }
}

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Deliver(msg);
    }
}
