// Portable texts (char16_t) and Win32 texts (wchar_t) hold the same UTF-16
// units on Windows; these copy between them.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWide(std::u16string_view t) { return std::wstring(t.begin(), t.end()); }
inline std::u16string ToU16(std::wstring_view t) { return std::u16string(t.begin(), t.end()); }

// A window's caption as GetWindowTextW gives it.
inline std::wstring WindowText(HWND wnd) {
    const int n = GetWindowTextLengthW(wnd);
    if (n <= 0) return {};
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(wnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}
