// The native build's ANSI code page is UTF-8, the Linux locale's encoding.
#include "base/AnsiCodePage.h"

#include "base/Text.h"

std::vector<uint8_t> ToAnsiBytes(std::u16string_view text) {
    const std::string utf8 = U16ToUtf8(text);
    return std::vector<uint8_t>(utf8.begin(), utf8.end());
}

std::u16string FromAnsiBytes(std::span<const uint8_t> bytes) {
    return Utf8ToU16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
