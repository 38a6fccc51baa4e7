// The main window's hook: an About item on its system menu and the shell's
// dropped files. HookMainWindow is called once by the main window's load,
// before the window accepts dropped files; the hook ends with the window.
#pragma once
#include <windows.h>
#include <shellapi.h>

// What the hook hands on to the main window.
class IMainWindowHook {
public:
    virtual ~IMainWindowHook() = default;
    virtual HWND hWnd() const = 0;
    // Takes over the drop handle (and releases it).
    virtual void DropFile(HDROP hDrop) = 0;
    // The about box, modal over the main window; returns when it closes.
    virtual void ShowAbout() = 0;
};

// The About item's command id (also the separator's). No system command
// has id 0, so a WM_SYSCOMMAND with wParam 0 comes from the item.
inline constexpr UINT kAboutMenuId = 0;

// Adds a separator and "关于 <AppTitleText>" to the system menu and puts the
// hook's window procedure in front of the window's own.
void HookMainWindow(IMainWindowHook& form);
