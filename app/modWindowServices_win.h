// Small window services: one constant opacity for a whole top-level window,
// the timer that closes the program's own message box after a delay and the
// system's folder dialog. The picture file shown as a layered window is
// render/primitives/LayeredPicture_win.h (it decodes through image/).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// Adds or removes the window's layered style; false when the system refuses.
bool SetLayered(HWND wnd, bool layered);
// 0 applied, 1 alpha outside 0..255 (window unchanged), 2 a system call failed.
int32_t MakeWindowTransparent(HWND wnd, int32_t alpha);
// 0, or 2 when a system call failed.
int32_t MakeWindowOpaque(HWND wnd);
// The main window's opacity menu: index 4 removes the layered style.
void ApplyMainWindowOpacity(HWND wnd, int32_t index);

// The auto-close timer's id; callers set it on one of their windows with
// kMessageBoxDelay (kMessageBoxDelayInComposition inside the composition),
// then show a box whose caption is ProductName.
inline constexpr UINT_PTR kMessageBoxTimerId = 0x5000;
inline constexpr UINT kMessageBoxDelay = 5000;
inline constexpr UINT kMessageBoxDelayInComposition = 3000;

// Kills its timer; for kMessageBoxTimerId closes this process's dialog
// captioned ProductName through its OK command (nothing else receives a
// keystroke), or does nothing when the box is gone.
void CALLBACK MessageBoxTimerProc(HWND wnd, UINT msg, UINT_PTR idEvent, DWORD time);

// The folder dialog (file-system folders only, status text, new style)
// with the title, preselecting `preselect` and showing the path under the
// cursor as status text. The chosen folder, or empty when cancelled.
std::wstring BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& preselect);
// The dialog's callback: preselection at start, status text on each change.
int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM lParam, LPARAM data);
