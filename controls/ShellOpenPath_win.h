// Opening a text through the shell for the program's own controls. A text
// the user can type must not start whatever handler an address or protocol
// names, so only a text that, made absolute, names an existing file or
// folder is opened, with the verb "open" and nothing else.
#pragma once
#include <windows.h>

#include <string>

// The absolute path the shell would be given, or "" when the text names no
// existing file or folder (device and "\\?\" paths included).
std::wstring ShellOpenTarget(const std::wstring& text);
// Opens the target through the dialog seam; false when there is none or the
// shell refused it.
bool ShellOpenExisting(HWND owner, const std::wstring& text);
