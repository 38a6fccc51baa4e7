/*
 * Makes the given path absolute and hands it to the shell only when it names something that
 * exists; a failed check returns false before the shell is reached.
 */
#include "controls/ShellOpenPath_win.h"

#include <vector>

#include "forms/Dialogs_win.h"

namespace {
bool IsDeviceOrRawPath(const std::wstring& p) {
    return p.size() >= 4 && (p[0] == L'\\' || p[0] == L'/') && (p[1] == L'\\' || p[1] == L'/') &&
           (p[2] == L'?' || p[2] == L'.') && (p[3] == L'\\' || p[3] == L'/');
}

std::wstring Absolute(const std::wstring& path) {
    // Without a buffer the call returns the length including the terminator; the second call
    // returns it without, so a result that fills the buffer means failure.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (written == 0 || written >= buffer.size()) return {};
    return std::wstring(buffer.data(), written);
}
}  // namespace

bool OpenExistingPath(HWND owner, const std::wstring& path) {
    if (path.empty() || path.find(L'\0') != std::wstring::npos || IsDeviceOrRawPath(path)) return false;
    const std::wstring full = Absolute(path);
    // Checked again because resolving can itself give a device path, as the name NUL may become
    // \\.\NUL.
    if (full.empty() || IsDeviceOrRawPath(full)) return false;
    if (GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    return Dialogs().ShellOpen(owner, L"open", full, L"", L"", SW_SHOWNORMAL);
}
