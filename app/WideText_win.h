// Portable texts (char16_t) and Win32 texts (wchar_t) hold the same UTF-16
// units on Windows; these copy between them, and to and from the system's
// ANSI code page.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWide(std::u16string_view t) { return std::wstring(t.begin(), t.end()); }
inline std::u16string ToU16(std::wstring_view t) { return std::u16string(t.begin(), t.end()); }

inline std::wstring AnsiToWide(std::string_view bytes, UINT codePage = CP_ACP) {
    if (bytes.empty()) return {};
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

inline std::string WideToAnsi(std::wstring_view text, UINT codePage = CP_ACP) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}
