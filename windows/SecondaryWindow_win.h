// What every modal secondary window does as it opens over the main window:
// it stands centred over its owner and takes the owner's icon.
#pragma once
#include <windows.h>

// Centred over `owner`, or over the work area without one.
void CentreWindowOver(HWND window, HWND owner);
// The owner's big icon (its class icon when it has set none) for both
// sizes of `window`; nothing without an owner or an icon.
void TakeOwnerIcon(HWND window, HWND owner);
