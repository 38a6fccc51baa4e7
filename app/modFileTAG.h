// The program-info trailer: a named entry appended to a file (every picture
// the composition saves), closed by 12 bytes that say where it starts:
//   entry bytes (D), entry name (N bytes, ANSI code page, no terminator),
//   start (int32, the 1-based position of the entry's first byte),
//   D (int32), N (int32), all little-endian.
// There is no signature: a reader simply takes a file's last 12 bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Appends `entryFile` (its bytes, then its last path component as the name)
// and the trailer to `taggedFile`, which is created when missing. Fails, the
// tagged file left as it was, when a path is empty, the entry file is
// missing or empty, or the result would pass the 32-bit positions.
bool FileTagAppend(std::u16string_view taggedFile, std::u16string_view entryFile);
// The same from memory: appends exactly what an entry file of these bytes
// named `entryName` (its last path component counts) would, so no entry file
// has to be written and deleted. Fails, the tagged file left as it was, as
// FileTagAppend does.
bool FileTagAppendBytes(std::u16string_view taggedFile, std::u16string_view entryName,
                        std::span<const uint8_t> entry);
// The same onto the file's bytes in memory, for a writer that then writes
// the file once. Fails, the bytes left as they were, as FileTagAppendBytes.
bool FileTagAppendToBytes(std::vector<uint8_t>& tagged, std::u16string_view entryName,
                          std::span<const uint8_t> entry);

// The entry of the trailer at the end of `taggedFile`. Fails unless the file
// holds a trailer whose start is at least 1, whose D is at least 1, whose N is
// not negative, and whose entry and name lie inside the file before it.
std::optional<std::vector<uint8_t>> FileTagRead(std::u16string_view taggedFile);

// Writes that entry into the folder of `taggedFile` under the last path
// component of its stored name (replacing a file of that name). Fails as
// FileTagRead does, when the name is empty or not a plain file name, and
// when it names the tagged file itself.
bool FileTagExtract(std::u16string_view taggedFile);
