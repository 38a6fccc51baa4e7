// Path texts every window uses. A folder path "with a trailing backslash"
// ends in "\"; paths are plain texts, nothing here touches the file system.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The path with "\" appended unless it already ends in one; "" gives "\".
std::u16string WithBackslash(std::u16string_view path);

// Appends "\" when the last "\" is not the last character; "" stays "".
void AppendBackslash(std::u16string& path);

// The text after the last `separator`; the whole text when it is absent.
std::u16string TextAfterLast(std::u16string_view text, char16_t separator);

// The text before the first (or, with fromEnd, the last) `separator`; the
// whole text when it is absent.
std::u16string TextBefore(std::u16string_view text, char16_t separator, bool fromEnd);

// With ".": the file name between the last "\" and the last "."
// (C:\a\b.c.jpg gives b.c). With another separator: the text before its last
// occurrence. See the .cpp for the cases without a usable dot.
std::u16string GetBaseName(std::u16string_view text, char16_t separator);

// 1 on NT 5.1 and later 5.x, 2 on NT 6.0, 0 otherwise (from the injectable
// system version). The main window slides its settings panel only on 1.
int32_t GetWindowsGeneration();
