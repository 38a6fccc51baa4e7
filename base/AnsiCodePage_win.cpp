/*
 * Converts between UTF-16 and ANSI bytes by asking the system twice, first without a buffer for
 * the size, then to fill a result of exactly that size.
 */
#include <windows.h>

#include <climits>

#include "base/AnsiCodePage.h"

std::vector<uint8_t> ToAnsiBytes(std::u16string_view text) {
    // The system takes int lengths and treats 0 as an error. With an explicit count no terminating
    // null is added.
    if (text.empty() || text.size() > INT_MAX) return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int count = static_cast<int>(text.size());
    const int need = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
    if (need <= 0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(need));
    WideCharToMultiByte(CP_ACP, 0, wide, count, reinterpret_cast<char*>(out.data()), need, nullptr, nullptr);
    return out;
}

std::u16string FromAnsiBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const auto* narrow = reinterpret_cast<const char*>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    const int need = MultiByteToWideChar(CP_ACP, 0, narrow, count, nullptr, 0);
    // A failed conversion looks the same to the caller as empty input.
    if (need <= 0) return {};
    std::u16string out(static_cast<size_t>(need), u'\0');
    MultiByteToWideChar(CP_ACP, 0, narrow, count, reinterpret_cast<wchar_t*>(out.data()), need);
    return out;
}
