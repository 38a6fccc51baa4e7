// Small window services: one constant opacity for a whole top-level window,
// and the timer that closes the program's own message box after a delay.
#pragma once
#include <windows.h>

#include <cstdint>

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
