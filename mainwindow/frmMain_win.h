// The main window. Its load carries the start-up on: it builds the window,
// reads its settings, sets ReadyFlag and shows itself, after which the
// program lives on the message loop. Later work adds the single-instance
// guard, the system-menu hook, the menus, the settings rows and the panels
// to the steps of Load.
#pragma once
#include <windows.h>

class frmMain {
public:
    static constexpr const wchar_t* kClassName = L"QuillmaraMain";

    // The one main window of the process.
    static frmMain& Instance();

    // The load handler: false when the window could not be made.
    bool Load();
    HWND hWnd() const { return hwnd_; }

private:
    bool CreateFrame();
    void RestorePlacement();
    void ShowWindowNow();
    // Closing is refused while the window is not ready or a batch runs.
    bool QueryUnload() const;

    static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    int showState_ = SW_SHOWNORMAL;
};
