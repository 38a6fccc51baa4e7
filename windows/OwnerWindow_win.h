// What the modal secondary windows take from the window that opens them:
// their place, centred over it, and its icon.
#pragma once
#include <windows.h>

// Centres `window` over `owner` (over the work area without an owner).
void CentreOverOwner(HWND window, HWND owner);
// Gives `window` the owner's icon, when it has one.
void TakeOwnerIcon(HWND window, HWND owner);
