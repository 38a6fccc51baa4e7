// Texts inside the program's own file formats (archive entry names, the
// picture trailer's entry name, enciphered texts) are bytes in the system's
// ANSI code page. On Windows that is the user's code page (CP_ACP); the
// native build uses UTF-8, the Linux locale's encoding.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::vector<uint8_t> ToAnsiBytes(std::u16string_view text);
std::u16string FromAnsiBytes(std::span<const uint8_t> bytes);
