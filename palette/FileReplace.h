// Whole-file reading and writing for the palette and icon files, with paths
// given as program texts (UTF-16).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The whole file into `bytes`; False when it is missing, unreadable or
// larger than maxBytes.
bool ReadWholeFile(std::u16string_view path, std::vector<uint8_t>& bytes, uint64_t maxBytes);

// Makes `bytes` the content of the file. The bytes go to a temporary file
// beside it first, which then takes the file's place, so an existing file is
// never left half written.
bool ReplaceWholeFile(std::u16string_view path, std::span<const uint8_t> bytes);
