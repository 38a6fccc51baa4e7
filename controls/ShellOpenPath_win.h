// Opening what a control's caption names with the shell's "open". A caption
// may be typed, so only a path is opened: made absolute, it must name an
// existing file or folder; addresses, protocol texts ("http://", "mailto:")
// and device or raw paths (\\?\, \\.\) open nothing.
#pragma once
#include <windows.h>

#include <string>

// True when the path was handed to the shell.
bool OpenExistingPath(HWND owner, const std::wstring& path);
