/*
 * Appends a named entry with a 12-byte trailer to a file and later returns or extracts that entry.
 * Writing narrows from files to memory: one function loads the entry, the next loads the tagged
 * file, and the last lays out the tail in a byte vector, after which the file is replaced as a
 * whole. Both readers go through one function that checks the trailer's numbers against the file
 * size before it allocates. Appending again buries the earlier trailer inside the file, and
 * readers find the newest one.
 */
#include "app/modFileTAG.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"

namespace fs = std::filesystem;

namespace {

struct TaggedEntry {
    std::vector<uint8_t> data;
    std::vector<uint8_t> name;
};

std::optional<TaggedEntry> ReadTrailer(std::u16string_view taggedFile) {
    if (taggedFile.empty()) return std::nullopt;
    std::ifstream in(PathFromText(taggedFile), std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A shorter file cannot hold a trailer, and the seek below would land before its first byte.
    if (size < 12) return std::nullopt;
    uint8_t trailer[12];
    in.seekg(size - 12);
    if (!in.read(reinterpret_cast<char*>(trailer), 12)) return std::nullopt;
    const int64_t start = ReadSignedLE32(trailer);
    const int64_t length = ReadSignedLE32(trailer + 4);
    const int64_t nameLength = ReadSignedLE32(trailer + 8);
    // The sums are made in 64 bits, so three 32-bit values cannot overflow them. With 100 picture
    // bytes, a 5-byte entry and a 3-byte name, start is 101 and the file has 120 bytes: 100 + 5 +
    // 3 = 108 equals 120 - 12 and just fits.
    if (start < 1 || length < 1 || nameLength < 0 || start - 1 + length + nameLength > size - 12) return std::nullopt;
    TaggedEntry e;
    e.data.resize(static_cast<size_t>(length));
    e.name.resize(static_cast<size_t>(nameLength));
    in.seekg(start - 1);
    in.read(reinterpret_cast<char*>(e.data.data()), length);
    if (nameLength > 0) in.read(reinterpret_cast<char*>(e.name.data()), nameLength);
    if (!in) return std::nullopt;
    return e;
}

}  // namespace

bool FileTagAppend(std::u16string_view taggedFile, std::u16string_view entryFile) {
    if (taggedFile.empty() || entryFile.empty()) return false;
    const std::optional<std::vector<uint8_t>> entry = ReadWholeFile(PathFromText(entryFile));
    if (!entry) return false;
    return FileTagAppendBytes(taggedFile, entryFile, *entry);
}

bool FileTagAppendBytes(std::u16string_view taggedFile, std::u16string_view entryName,
                        std::span<const uint8_t> entry) {
    if (taggedFile.empty() || entryName.empty() || entry.empty()) return false;
    // The tagged file is written anew with its tail, so a full disk never
    // leaves a picture with half a trailer.
    const fs::path tagged = PathFromText(taggedFile);
    std::error_code ec;
    std::vector<uint8_t> bytes;
    // A missing file starts from no bytes, so its entry begins at position 1. One that exists but
    // cannot be read ends the call, as going on would replace its contents with the tail alone.
    if (fs::exists(tagged, ec)) {
        std::optional<std::vector<uint8_t>> old = ReadWholeFile(tagged);
        if (!old) return false;
        bytes = std::move(*old);
    }
    return FileTagAppendToBytes(bytes, entryName, entry) && ReplaceWholeFile(tagged, bytes);
}

bool FileTagAppendToBytes(std::vector<uint8_t>& bytes, std::u16string_view entryName,
                          std::span<const uint8_t> entry) {
    if (entryName.empty() || entry.empty()) return false;
    const std::vector<uint8_t> name = ToAnsiBytes(LastPathComponent(entryName));
    const uint64_t oldSize = bytes.size();
    // Tested before the first insert, so a refusal leaves the caller's bytes unchanged.
    if (oldSize + entry.size() + name.size() + 12 > kMaxFormatFileSize) return false;
    bytes.insert(bytes.end(), entry.begin(), entry.end());
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Positions count from 1, so 100 old bytes store 101. The order start, entry length, name
    // length must match ReadTrailer.
    AppendLE32(bytes, static_cast<uint32_t>(oldSize + 1));
    AppendLE32(bytes, static_cast<uint32_t>(entry.size()));
    AppendLE32(bytes, static_cast<uint32_t>(name.size()));
    return true;
}

std::optional<std::vector<uint8_t>> FileTagRead(std::u16string_view taggedFile) {
    std::optional<TaggedEntry> e = ReadTrailer(taggedFile);
    if (!e) return std::nullopt;
    return std::move(e->data);
}

bool FileTagExtract(std::u16string_view taggedFile) {
    const std::optional<TaggedEntry> e = ReadTrailer(taggedFile);
    if (!e) return false;
    // The stored name may hold a path; keeping its last component places the entry beside the
    // tagged file.
    const std::u16string name = LastPathComponent(FromAnsiBytes(e->name));
    if (!IsPlainFileName(name)) return false;
    const size_t cut = taggedFile.find_last_of(u"\\/");
    const std::u16string folder(cut == std::u16string_view::npos ? std::u16string_view{} : taggedFile.substr(0, cut + 1));
    // A trailer naming the tagged file itself would replace the picture with
    // the entry.
    const fs::path target = PathFromText(folder + name);
    std::error_code ec;
    // This compares the files themselves, not their names, so another spelling of the same file is
    // caught too. A target that does not exist yet yields false, and the extraction goes on.
    if (fs::equivalent(target, PathFromText(taggedFile), ec)) return false;
    return ReplaceWholeFile(target, e->data);
}
