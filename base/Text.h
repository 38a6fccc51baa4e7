// Text helpers for portable code. Portable texts are UTF-16 (std::u16string),
// so lengths and positions agree with the Windows build's wide strings.
#pragma once
#include <string>
#include <string_view>
#include <vector>

std::u16string Utf8ToU16(std::string_view utf8);
std::string U16ToUtf8(std::u16string_view text);

// Splits on every occurrence of a separator (such as "||" or "###"); an
// empty text gives one empty field, as the program's stored lists expect.
std::vector<std::u16string> SplitText(std::u16string_view text, std::u16string_view separator);
std::u16string JoinText(const std::vector<std::u16string>& fields, std::u16string_view separator);

// Decimal text of a number, as the settings store writes it.
std::u16string NumberText(long long value);
