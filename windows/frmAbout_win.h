// The about box: a small fixed window over the main window with the title
// text and an OK button (UI text 101). Modal; nothing is passed or returned.
#pragma once
#include <windows.h>

class frmAbout {
public:
    // Shows the box owned by `owner` and returns when it closes.
    static void ShowModal(HWND owner);
};
