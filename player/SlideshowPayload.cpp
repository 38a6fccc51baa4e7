/*
 * Finds the archive behind a program's code and hands out its entries. Open takes the length from
 * the file's end, derives the archive's byte range, gives it to `pkz_` and probes the counted
 * entries; Name and Read depend on an Open that returned None. Extraction delivers into `buffer_`,
 * whose address `pkz_` holds, and Read moves the bytes on to the caller.
 */
#include "player/SlideshowPayload.h"

#include <fstream>

#include "base/BinaryFile.h"
#include "base/ByteOrder.h"

namespace {
constexpr uint64_t kLengthField = 4;
constexpr uint64_t kArchiveHeader = 14;
}  // namespace

PayloadRefusal SlideshowPayload::Open(std::u16string_view programFile) {
    pkz_.CloseAchive();
    std::ifstream file(PathFromText(programFile), std::ios::binary);
    if (!file) return PayloadRefusal::Unreadable;
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end < 0) return PayloadRefusal::Unreadable;
    const uint64_t size = static_cast<uint64_t>(end);
    if (size < kLengthField + kArchiveHeader) return PayloadRefusal::TooShort;
    uint8_t field[kLengthField];
    file.seekg(static_cast<std::streamoff>(size - kLengthField));
    if (!file.read(reinterpret_cast<char*>(field), sizeof field)) return PayloadRefusal::Unreadable;
    file.close();

    const int32_t playerLength = ReadSignedLE32(field);
    if (playerLength < 1) return PayloadRefusal::BadLength;
    const uint64_t start = static_cast<uint64_t>(playerLength) - 1;
    const uint64_t tail = size - kLengthField;
    // For 1000 bytes and L = 801, start is 800, tail 996 and the archive 196 bytes long. `start >
    // tail` comes first because the unsigned difference would wrap.
    if (start > tail || tail - start < kArchiveHeader) return PayloadRefusal::BadLength;

    pkz_.FileName(programFile);
    if (!pkz_.OpenAchiveAt(start, tail - start)) return PayloadRefusal::Unreadable;
    if (pkz_.Signature() != u"PKZ") {
        pkz_.CloseAchive();
        return PayloadRefusal::NotAnArchive;
    }
    // Every counted entry must be there with all its bytes.
    const int32_t count = pkz_.FileCount();
    bool whole = count >= kSlideshowFixedEntries;
    for (int32_t i = 0; whole && i < count; ++i) whole = pkz_.GetFileLength(i).has_value();
    if (!whole) {
        pkz_.CloseAchive();
        return PayloadRefusal::Damaged;
    }
    return PayloadRefusal::None;
}

std::u16string SlideshowPayload::Name(int32_t index) { return pkz_.GetFileInfo(index).value_or(u""); }

std::optional<std::vector<uint8_t>> SlideshowPayload::Read(int32_t index) {
    // The previous Read moved from the buffer; clearing returns it to a known empty state.
    buffer_.clear();
    if (!pkz_.ExtractFile(index)) return std::nullopt;
    return std::move(buffer_);
}
