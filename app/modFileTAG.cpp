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
    if (size < 12) return std::nullopt;
    uint8_t trailer[12];
    in.seekg(size - 12);
    if (!in.read(reinterpret_cast<char*>(trailer), 12)) return std::nullopt;
    const int64_t start = ReadSignedLE32(trailer);
    const int64_t length = ReadSignedLE32(trailer + 4);
    const int64_t nameLength = ReadSignedLE32(trailer + 8);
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
    if (!entry || entry->empty()) return false;
    const std::vector<uint8_t> name = ToAnsiBytes(LastPathComponent(entryFile));

    const fs::path tagged = PathFromText(taggedFile);
    std::error_code ec;
    const bool existed = fs::exists(tagged, ec);
    const uint64_t oldSize = existed ? fs::file_size(tagged, ec) : 0;
    if (ec || oldSize + entry->size() + name.size() + 12 > kMaxFormatFileSize) return false;

    std::vector<uint8_t> tail = *entry;
    tail.insert(tail.end(), name.begin(), name.end());
    AppendLE32(tail, static_cast<uint32_t>(oldSize + 1));
    AppendLE32(tail, static_cast<uint32_t>(entry->size()));
    AppendLE32(tail, static_cast<uint32_t>(name.size()));

    bool ok;
    {
        std::ofstream out(tagged, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
        out.close();
        ok = !out.fail();
    }
    // Take back a partly written tail.
    if (!ok && existed) fs::resize_file(tagged, oldSize, ec);
    if (!ok && !existed) fs::remove(tagged, ec);
    return ok;
}

std::optional<std::vector<uint8_t>> FileTagRead(std::u16string_view taggedFile) {
    std::optional<TaggedEntry> e = ReadTrailer(taggedFile);
    if (!e) return std::nullopt;
    return std::move(e->data);
}

bool FileTagExtract(std::u16string_view taggedFile) {
    const std::optional<TaggedEntry> e = ReadTrailer(taggedFile);
    if (!e) return false;
    const std::u16string name = LastPathComponent(FromAnsiBytes(e->name));
    if (!IsPlainFileName(name)) return false;
    const size_t cut = taggedFile.find_last_of(u"\\/");
    const std::u16string folder(cut == std::u16string_view::npos ? std::u16string_view{} : taggedFile.substr(0, cut + 1));
    return WriteWholeFile(PathFromText(folder + name), e->data);
}
