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

// The one way the program writes a file: `bytes` go to a new temporary file
// beside `file`, which replaces `file` only once it is complete (a read-only
// target is replaced all the same, keeping its other attributes). On any
// failure, a full disk or a locked target among them, the old file stays byte
// for byte and no temporary file remains.
bool ReplaceWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// Test seam: a disk with only `freeBytes` left (none: no limit). A write
// beyond it fails part-way, as on a full disk.
void OverrideFreeDiskSpace(std::optional<uint64_t> freeBytes);

// The part after the last "\" (or "/"), the whole text when there is none.
std::u16string LastPathComponent(std::u16string_view path);

// A name taken from a file's content may only name a file inside the folder
// it is written to: a last path component that is not empty, "." or "..",
// holds no drive or stream colon and no control character, does not end in
// a dot or a blank (Windows drops them, so "x9." would be stored as "x9"),
// and is no device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, in any
// case, with or without an extension).
bool IsPlainFileName(std::u16string_view name);

// Whether a full path may be opened as a plain local file: a drive letter,
// a colon and a backslash, no other colon (no alternate stream), and no
// component that names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// CONIN$, CONOUT$, with any extension). UNC shares, URLs and the "\\?\" and
// "\\.\" forms fail, so a path taken from a record or template never makes
// the program reach out of the machine. The caller makes the path absolute
// first; existence is not checked here.
bool IsPlainLocalPath(std::u16string_view fullPath);
