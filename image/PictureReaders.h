// The readers the loading chain offers bytes to, in one table so that the
// chain's order and claiming rules are tested with stand-in readers, and a
// reader that is not built into this program is simply absent (null).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class c32bppDIB;

struct PictureReaderSet {
    // Each "claims the bytes" result tells whether the reader took them as
    // its format, not whether a picture came out (the chain checks that).
    bool (*png)(std::span<const uint8_t> bytes, c32bppDIB& host, int64_t offset, int64_t length,
                uintptr_t token) = nullptr;
    // The PNG reader on an open file (Windows: a HANDLE), read from position 0.
    bool (*pngFile)(void* fileHandle, std::u16string_view fileName, c32bppDIB& host, uintptr_t token) = nullptr;
    bool (*gif)(std::span<const uint8_t> bytes, c32bppDIB& host, int64_t offset, int64_t length) = nullptr;
    bool (*ico)(std::span<const uint8_t> bytes, int32_t desiredWidth, int32_t desiredHeight, c32bppDIB& host,
                int64_t offset, int64_t length, int32_t bitDepth, uintptr_t token) = nullptr;
    bool (*bmp)(std::span<const uint8_t> bytes, c32bppDIB& host, int64_t offset, int64_t length) = nullptr;
    bool (*tga)(std::span<const uint8_t> bytes, c32bppDIB& host, int64_t offset, int64_t length) = nullptr;
    // GDI+: decodes a file (name not empty) or the bytes; true when it filled the host.
    bool (*gdiplus)(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host,
                    uintptr_t token) = nullptr;
    // GDI+ re-encoding of a decoded picture as PNG, for kept source bytes.
    bool (*gdiplusPng)(const c32bppDIB& host, std::vector<uint8_t>& out, uintptr_t token) = nullptr;
};

// The program's readers (or the set a test put in place).
const PictureReaderSet& PictureReaders();
// Tests replace the set; nullptr returns to the program's own.
void OverridePictureReaders(const PictureReaderSet* readers);
