// Whole-file reading and writing for the program's own formats (cipher,
// archive, picture trailer), with paths given as program texts. Portable:
// std::filesystem turns UTF-16 paths into the platform's wide or UTF-8 form.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Every length inside these formats is a signed 32-bit number, so no file
// they read or write may be larger than this.
inline constexpr uint64_t kMaxFormatFileSize = 0x7FFFFFFF;

std::filesystem::path PathFromText(std::u16string_view text);

// The whole file, or nothing when it is missing, unreadable or larger than
// maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file,
                                                  uint64_t maxBytes = kMaxFormatFileSize);

// Makes `bytes` the whole content of `file` (created or cut to size).
bool WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// Like WriteWholeFile, but the old content stays in place until the new one
// has been written completely: the bytes go to a temporary file beside it,
// which then replaces the file.
bool ReplaceWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// A name of our own beside `file` that does not exist yet (for a copy that
// later replaces it).
std::filesystem::path SiblingTempPath(const std::filesystem::path& file);

// The part after the last "\" (or "/"), the whole text when there is none.
std::u16string LastPathComponent(std::u16string_view path);

// A name taken from a file's content may only name a file inside the folder
// it is written to: a last path component that is not empty, "." or "..",
// and holds no drive or stream colon and no control character.
bool IsPlainFileName(std::u16string_view name);

// Whether a full path may be opened as a plain local file: a drive letter,
// a colon and a backslash, no other colon (no alternate stream), and no
// component that names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// CONIN$, CONOUT$, with any extension). UNC shares, URLs and the "\\?\" and
// "\\.\" forms fail, so a path taken from a record or template never makes
// the program reach out of the machine. The caller makes the path absolute
// first; existence is not checked here.
bool IsPlainLocalPath(std::u16string_view fullPath);
