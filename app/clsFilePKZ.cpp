#include "app/clsFilePKZ.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"

namespace fs = std::filesystem;

namespace {
constexpr uint64_t kHeaderSize = 14;
constexpr int16_t kFirstEntryPosition = 15;  // 1-based position of offset 14
constexpr size_t kMaxNameBytes = 0x7FFF;     // the name length is a signed 16-bit field
}  // namespace

clsFilePKZ::clsFilePKZ(std::vector<uint8_t>* sharedByteBuffer) : shared_(sharedByteBuffer) {}

std::u16string clsFilePKZ::Signature() const { return FromAnsiBytes(signature_); }

bool clsFilePKZ::Ready() {
    if (!isOpen_ || !file_.is_open()) return false;
    file_.clear();
    return true;
}

uint64_t clsFilePKZ::StreamSize() {
    file_.clear();
    file_.seekg(0, std::ios::end);
    const std::streamoff end = file_.tellg();
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

bool clsFilePKZ::ReadAt(uint64_t offset, void* out, size_t count) {
    if (offset > StreamSize() || count > StreamSize() - offset) return false;
    file_.seekg(static_cast<std::streamoff>(offset));
    if (count > 0) file_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    const bool ok = static_cast<bool>(file_);
    file_.clear();
    return ok;
}

std::vector<uint8_t> clsFilePKZ::HeaderBytes() const {
    std::vector<uint8_t> h(signature_, signature_ + 3);
    h.push_back(version_);
    AppendLE32(h, static_cast<uint32_t>(count_));
    AppendLE16(h, static_cast<uint16_t>(dataStart_));
    AppendLE32(h, static_cast<uint32_t>(totalLength_));
    return h;
}

void clsFilePKZ::ClearHeader() {
    signature_[0] = signature_[1] = signature_[2] = ' ';
    version_ = 0;
    count_ = 0;
    dataStart_ = 0;
    totalLength_ = 0;
}

bool clsFilePKZ::OpenAchive() {
    if (file_.is_open()) file_.close();
    isOpen_ = false;
    file_.clear();
    file_.open(PathFromText(fileName_), std::ios::in | std::ios::out | std::ios::binary);
    if (!file_.is_open()) return false;
    uint8_t h[kHeaderSize];
    if (!ReadAt(0, h, sizeof h)) {
        file_.close();
        return false;
    }
    std::copy_n(h, 3, signature_);
    version_ = h[3];
    count_ = ReadSignedLE32(h + 4);
    dataStart_ = static_cast<int16_t>(ReadLE16(h + 8));
    totalLength_ = ReadSignedLE32(h + 10);
    isOpen_ = true;
    return true;
}

bool clsFilePKZ::CreateAchive() {
    if (file_.is_open()) file_.close();
    isOpen_ = false;
    signature_[0] = 'P';
    signature_[1] = 'K';
    signature_[2] = 'Z';
    version_ = 1;
    dataStart_ = kFirstEntryPosition;
    count_ = 0;
    totalLength_ = 0;
    file_.clear();
    file_.open(PathFromText(fileName_), std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file_.is_open()) return false;
    const std::vector<uint8_t> h = HeaderBytes();
    file_.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
    file_.flush();
    if (!file_) {
        file_.close();
        return false;
    }
    isOpen_ = true;
    return true;
}

bool clsFilePKZ::AppendEntry(std::span<const uint8_t> name, std::span<const uint8_t> bytes) {
    if (!Ready() || name.size() > kMaxNameBytes || count_ == std::numeric_limits<int32_t>::max() ||
        bytes.size() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max() - std::max(totalLength_, 0)))
        return false;
    std::vector<uint8_t> record;
    record.reserve(6 + name.size());
    AppendLE16(record, static_cast<uint16_t>(name.size()));
    record.insert(record.end(), name.begin(), name.end());
    AppendLE32(record, static_cast<uint32_t>(bytes.size()));
    file_.seekp(0, std::ios::end);
    file_.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    if (!bytes.empty()) file_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file_.flush();
    if (!file_) {
        file_.clear();
        return false;
    }
    ++count_;
    totalLength_ += static_cast<int32_t>(bytes.size());
    return true;
}

bool clsFilePKZ::AddFile(std::u16string_view srcFile) {
    if (!Ready()) return false;
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(srcFile));
    if (!bytes) return false;
    return AppendEntry(ToAnsiBytes(LastPathComponent(srcFile)), *bytes);
}

bool clsFilePKZ::AddByteFile(std::u16string_view srcFileName, std::span<const uint8_t> bytes) {
    return AppendEntry(ToAnsiBytes(srcFileName), bytes);
}

bool clsFilePKZ::UpDateHeader() {
    if (!Ready()) return false;
    uint8_t field[4];
    WriteLE32(field, count_);
    file_.seekp(4);
    file_.write(reinterpret_cast<const char*>(field), 4);
    WriteLE32(field, totalLength_);
    file_.seekp(10);
    file_.write(reinterpret_cast<const char*>(field), 4);
    file_.flush();
    const bool ok = static_cast<bool>(file_);
    file_.clear();
    return ok;
}

void clsFilePKZ::CloseAchive() {
    if (!isOpen_) return;
    if (file_.is_open()) file_.close();
    ClearHeader();
    isOpen_ = false;
}

std::optional<clsFilePKZ::Entry> clsFilePKZ::ReadEntry(uint64_t offset) {
    uint8_t lengthField[2];
    if (!ReadAt(offset, lengthField, 2)) return std::nullopt;
    Entry e;
    e.name.resize(ReadLE16(lengthField));
    uint8_t dataField[4];
    if (!ReadAt(offset + 2, e.name.data(), e.name.size()) || !ReadAt(offset + 2 + e.name.size(), dataField, 4))
        return std::nullopt;
    e.length = ReadSignedLE32(dataField);
    e.dataOffset = offset + 6 + e.name.size();
    if (e.length < 0 || static_cast<uint64_t>(e.length) > StreamSize() - e.dataOffset) return std::nullopt;
    return e;
}

std::optional<clsFilePKZ::Entry> clsFilePKZ::FindEntry(int32_t index) {
    if (!Ready() || index < 0 || index >= count_ || dataStart_ < 1) return std::nullopt;
    uint64_t offset = static_cast<uint64_t>(dataStart_ - 1);
    for (int32_t i = 0;; ++i) {
        std::optional<Entry> e = ReadEntry(offset);
        if (!e || i == index) return e;
        offset = e->dataOffset + static_cast<uint64_t>(e->length);
    }
}

bool clsFilePKZ::ReadData(const Entry& entry, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(entry.length));
    return ReadAt(entry.dataOffset, out.data(), out.size());
}

bool clsFilePKZ::ExtractFile(int32_t index, std::u16string_view destination) {
    const std::optional<Entry> e = FindEntry(index);
    if (!e) return false;
    if (e->length == 0) return true;
    if (destination.empty() && !shared_) return false;
    std::vector<uint8_t> data;
    if (!ReadData(*e, data)) return false;
    if (!destination.empty()) return WriteWholeFile(PathFromText(destination), data);
    *shared_ = std::move(data);
    return true;
}

bool clsFilePKZ::ExtractAll(std::u16string_view destination) {
    if (!Ready() || dataStart_ < 1) return false;
    bool allWritten = true;
    uint64_t offset = static_cast<uint64_t>(dataStart_ - 1);
    for (int32_t i = 0; i < count_; ++i) {
        const std::optional<Entry> e = ReadEntry(offset);
        if (!e) return false;  // nothing further can be found in a damaged archive
        offset = e->dataOffset + static_cast<uint64_t>(e->length);
        const std::u16string name = LastPathComponent(FromAnsiBytes(e->name));
        if (e->length > 0) {
            std::vector<uint8_t> data;
            const bool written = IsPlainFileName(name) && ReadData(*e, data) &&
                                 WriteWholeFile(PathFromText(std::u16string(destination) + name), data);
            allWritten = allWritten && written;
        }
        if (extracting_) extracting_(i + 1, count_);
    }
    return allWritten;
}

std::optional<std::u16string> clsFilePKZ::GetFileInfo(int32_t index) {
    const std::optional<Entry> e = FindEntry(index);
    if (!e) return std::nullopt;
    return FromAnsiBytes(e->name);
}

std::optional<int32_t> clsFilePKZ::GetFileLength(int32_t index) {
    const std::optional<Entry> e = FindEntry(index);
    if (!e) return std::nullopt;
    return e->length;
}

bool clsFilePKZ::FailDelete(const char16_t* why) {
    if (error_) error_(std::u16string(u"Error:DeleteFile()\r\n") + why);
    return false;
}

bool clsFilePKZ::DeleteEntry(int32_t index) {
    if (!Ready() || index < 0 || index >= count_) return false;
    // Entries start after the header; one that claims to start inside it
    // cannot be rewritten faithfully.
    if (dataStart_ < kFirstEntryPosition) return FailDelete(u"The archive is damaged.");
    const fs::path archive = PathFromText(fileName_);
    fs::path copyPath = archive;
    copyPath += ".tmp";
    std::error_code ec;

    // The copy: the header as it stands in memory, then every other entry.
    std::vector<uint8_t> copy = HeaderBytes();
    int32_t total = totalLength_;
    uint64_t offset = static_cast<uint64_t>(dataStart_ - 1);
    copy.resize(offset);  // whatever lies between header and data start stays zero
    for (int32_t i = 0; i < count_; ++i) {
        const std::optional<Entry> e = ReadEntry(offset);
        if (!e) return FailDelete(u"The archive is damaged.");
        offset = e->dataOffset + static_cast<uint64_t>(e->length);
        if (i == index) {
            total -= e->length;
            continue;
        }
        std::vector<uint8_t> data;
        if (!ReadData(*e, data)) return FailDelete(u"The archive cannot be read.");
        AppendLE16(copy, static_cast<uint16_t>(e->name.size()));
        copy.insert(copy.end(), e->name.begin(), e->name.end());
        AppendLE32(copy, static_cast<uint32_t>(e->length));
        copy.insert(copy.end(), data.begin(), data.end());
    }
    WriteLE32(copy.data() + 4, count_ - 1);
    WriteLE32(copy.data() + 10, total);
    if (!WriteWholeFile(copyPath, copy)) {
        fs::remove(copyPath, ec);
        return FailDelete(u"The copy of the archive cannot be written.");
    }

    // Replace the archive with the finished copy; the old one stays until then.
    file_.close();
    isOpen_ = false;
    fs::permissions(archive, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(copyPath, archive, ec);
    const bool replaced = !ec;
    if (!replaced) fs::remove(copyPath, ec);
    if (!OpenAchive()) return FailDelete(u"The archive cannot be opened again.");
    return replaced || FailDelete(u"The archive cannot be replaced.");
}
