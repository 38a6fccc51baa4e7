// Which window a modal window holds still, and which window is the one that
// takes input above it. A modal window (a modal form of ours, a message box,
// a system dialog) disables the window it was opened over until it ends; the
// system's dialogs enable their owner again as they close, whatever that
// owner was before, and a window brought to the front takes the keyboard
// even while it is disabled. So what runs while a modal window is open (a
// second start's hand-over, a composition it starts, a timer) owns its
// boxes by the window that takes input, and keys that reach a held window
// are not its own.
#pragma once
#include <windows.h>

// A modal window holds `window` still: its top-level window is disabled.
bool HeldByModalWindow(HWND window);

// The window a box or dialog asked for over `owner` belongs to: `owner`
// itself while it takes input (or when it is null); while a modal window
// holds it still, the uppermost enabled window of this thread above it that
// it owns, directly or through other windows (the modal window, ours or the
// system's, or the box in front of it), else `owner`.
HWND OwnerTakingInput(HWND owner);
