#include "controls/ShellOpenPath_win.h"

#include "forms/Dialogs_win.h"

std::wstring ShellOpenTarget(const std::wstring& text) {
    if (text.empty() || text.find(L'\0') != std::wstring::npos) return {};
    if (text.rfind(L"\\\\?\\", 0) == 0 || text.rfind(L"\\\\.\\", 0) == 0) return {};
    const DWORD need = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
    if (need == 0) return {};
    std::wstring full(need, L'\0');
    const DWORD got = GetFullPathNameW(text.c_str(), need, full.data(), nullptr);
    if (got == 0 || got >= need) return {};
    full.resize(got);
    if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) return {};
    if (GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    return full;
}

bool ShellOpenExisting(HWND owner, const std::wstring& text) {
    const std::wstring target = ShellOpenTarget(text);
    if (target.empty()) return false;
    return Dialogs().ShellOpen(owner, L"open", target, L"", L"", SW_SHOWNORMAL);
}
