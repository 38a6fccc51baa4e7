// The single-byte codes of the hidden text in pixels: each character is kept
// as one byte of its code in the system's ANSI code page.
#pragma once
#include <cstdint>
#include <functional>

struct SingleByteCodes {
    // The low byte of the character's code (a double-byte character loses
    // its upper byte).
    std::function<uint8_t(char16_t)> lowByte;
    // The character whose one-byte code this is.
    std::function<char16_t(uint8_t)> character;
};

// The system's ANSI code page (code page 936 on a Chinese Windows; UTF-8 in
// the native build, where only ASCII comes back unchanged).
SingleByteCodes SystemAnsiCodes();
