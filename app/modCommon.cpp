#include "app/modCommon.h"

#include "base/SystemVersion.h"

std::u16string WithBackslash(std::u16string_view path) {
    std::u16string out(path);
    if (out.empty() || out.back() != u'\\') out.push_back(u'\\');
    return out;
}

void AppendBackslash(std::u16string& path) {
    if (path.empty()) return;
    if (path.back() != u'\\') path.push_back(u'\\');
}

std::u16string TextAfterLast(std::u16string_view text, char16_t separator) {
    const size_t pos = text.rfind(separator);
    if (pos == std::u16string_view::npos) return std::u16string(text);
    return std::u16string(text.substr(pos + 1));
}

std::u16string TextBefore(std::u16string_view text, char16_t separator, bool fromEnd) {
    const size_t pos = fromEnd ? text.rfind(separator) : text.find(separator);
    if (pos == std::u16string_view::npos) return std::u16string(text);
    return std::u16string(text.substr(0, pos));
}

std::u16string GetBaseName(std::u16string_view text, char16_t separator) {
    if (separator != u'.') return TextBefore(text, separator, true);
    const size_t dot = text.rfind(u'.');
    const size_t slash = text.rfind(u'\\');
    // 1-based positions as the rule is stated: b is 0 without a backslash.
    const size_t d = dot == std::u16string_view::npos ? 0 : dot + 1;
    const size_t b = slash == std::u16string_view::npos ? 0 : slash + 1;
    if (d > b) return std::u16string(text.substr(b, d - b - 1));
    // No dot, or the last dot lies in a folder name: the text after that dot
    // (C:\my.dir\file gives dir\file), else the whole text.
    if (d > 0) return std::u16string(text.substr(d));
    return std::u16string(text);
}

int32_t GetWindowsGeneration() {
    const SystemVersion v = CurrentSystemVersion();
    if (v.platformId != 2) return 0;
    if (v.major == 5 && v.minor > 0) return 1;
    if (v.major == 6 && v.minor == 0) return 2;
    return 0;
}
