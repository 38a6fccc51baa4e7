/*
 * Keeps an archive as one open stream plus an in-memory directory of its entries. Opening reads
 * the header and walks the records into entries_, and lookups, extraction and deletion then work
 * from that list without walking the file again. Reads go through ReadAt, which adds base_ and
 * checks against fileSize_, so the same code serves a whole file and a window inside one.
 * Appending writes the record to disk but changes the count and total only in memory, so
 * UpDateHeader has to follow before the archive is closed. Deletion builds a complete new archive
 * in memory, swaps it in and opens it again.
 */
#include "app/clsFilePKZ.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"

namespace fs = std::filesystem;

namespace {
// The sum of the fields HeaderBytes writes: 3 signature, 1 version, 4 count, 2 data start and 4
// total length.
constexpr uint64_t kHeaderSize = 14;
constexpr int16_t kFirstEntryPosition = 15;  // 1-based position of offset 14
constexpr size_t kMaxNameBytes = 0x7FFF;     // the name length is a signed 16-bit field
}  // namespace

clsFilePKZ::clsFilePKZ(std::vector<uint8_t>* sharedByteBuffer) : shared_(sharedByteBuffer) {}

std::u16string clsFilePKZ::Signature() const { return FromAnsiBytes(signature_); }

// Both tests are needed because IsOpen(bool) can set the flag while no file is open. Clearing the
// stream state keeps an earlier failed operation from making the next seek or write fail.
bool clsFilePKZ::Ready() {
    if (!isOpen_ || !file_.is_open()) return false;
    file_.clear();
    return true;
}

// Renews only the stream, writable_ and fileSize_. The header fields and entries_ stay, which lets
// Writable switch modes in the middle of a session. The mode has no trunc, so existing content is
// kept and a missing file is not created.
bool clsFilePKZ::OpenFile(bool forWriting) {
    if (file_.is_open()) file_.close();
    file_.clear();
    std::ios::openmode mode = std::ios::in | std::ios::binary;
    if (forWriting) mode |= std::ios::out;
    file_.open(PathFromText(fileName_), mode);
    writable_ = forWriting && file_.is_open();
    if (!file_.is_open()) return false;
    file_.seekg(0, std::ios::end);
    const std::streamoff end = file_.tellg();
    fileSize_ = end < 0 ? 0 : static_cast<uint64_t>(end);
    file_.clear();
    return true;
}

// An archive opened for reading is reopened for writing when a member first
// writes into it.
bool clsFilePKZ::Writable() {
    if (!Ready() || embedded_) return false;
    if (writable_) return true;
    if (OpenFile(true)) return true;
    OpenFile(false);  // keep reading what could be read before
    return false;
}

bool clsFilePKZ::ReadAt(uint64_t offset, void* out, size_t count) {
    // The offset is tested first so that the subtraction cannot wrap. With fileSize_ 20, offset 18
    // and count 4, only 2 bytes remain and the read is refused.
    if (offset > fileSize_ || count > fileSize_ - offset) return false;
    file_.seekg(static_cast<std::streamoff>(base_ + offset));
    if (count > 0) file_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    const bool ok = static_cast<bool>(file_);
    file_.clear();
    return ok;
}

// Builds the header from the members. The count lands at byte 4, the data start at 8 and the total
// at 10, the offsets that ReadHeader, UpDateHeader and DeleteEntry rely on.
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
    isOpen_ = false;
    entries_.clear();
    base_ = 0;
    embedded_ = false;
    if (!OpenFile(false)) return false;
    return ReadHeader();
}

bool clsFilePKZ::OpenAchiveAt(uint64_t start, uint64_t length) {
    isOpen_ = false;
    entries_.clear();
    base_ = 0;
    embedded_ = true;
    if (!OpenFile(false)) return false;
    // fileSize_ is still the size of the whole carrier file here. For a file of 1000 bytes, start
    // 900 with length 200 fails because only 100 bytes follow the start.
    if (start > fileSize_ || length > fileSize_ - start) {
        file_.close();
        return false;
    }
    base_ = start;
    // From here on fileSize_ means the window's length, which makes ReadAt refuse anything beyond
    // the window.
    fileSize_ = length;
    return ReadHeader();
}

bool clsFilePKZ::ReadHeader() {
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
    // A directory that breaks off early does not fail the opening. entries_ is then shorter than
    // count_, and FindEntry and DeleteEntry test for that.
    ReadDirectory();
    return true;
}

void clsFilePKZ::ReadDirectory() {
    entries_.clear();
    if (dataStart_ < 1 || count_ < 1) return;
    // Turns the 1-based position into an offset: 15 becomes 14, the first byte after the header.
    uint64_t offset = static_cast<uint64_t>(dataStart_ - 1);
    // Each record takes at least 6 bytes: a damaged count cannot make the
    // walk longer than the file.
    while (static_cast<int32_t>(entries_.size()) < count_) {
        std::optional<Entry> e = ReadEntry(offset);
        if (!e) return;
        // The next record begins right after this one's data. A record at 14 with a 5-byte name
        // and 100 data bytes has its data at 25, so the next record is at 125.
        offset = e->dataOffset + static_cast<uint64_t>(e->length);
        entries_.push_back(std::move(*e));
    }
}

bool clsFilePKZ::CreateAchive() {
    if (file_.is_open()) file_.close();
    isOpen_ = false;
    base_ = 0;
    embedded_ = false;
    signature_[0] = 'P';
    signature_[1] = 'K';
    signature_[2] = 'Z';
    version_ = 1;
    dataStart_ = kFirstEntryPosition;
    count_ = 0;
    totalLength_ = 0;
    entries_.clear();
    file_.clear();
    // Opening for reading and writing at once means later appends need no reopening by Writable.
    file_.open(PathFromText(fileName_), std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    writable_ = file_.is_open();
    fileSize_ = 0;
    if (!file_.is_open()) return false;
    const std::vector<uint8_t> h = HeaderBytes();
    file_.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
    file_.flush();
    if (!file_) {
        file_.close();
        return false;
    }
    fileSize_ = h.size();
    isOpen_ = true;
    return true;
}

bool clsFilePKZ::AppendEntry(std::span<const uint8_t> name, std::span<const uint8_t> bytes) {
    // The new total must still fit a signed 32-bit field: with 2147483600 stored, at most 47 more
    // bytes are accepted. A negative total read from a file counts as 0, since subtracting it
    // would overflow.
    if (!Writable() || name.size() > kMaxNameBytes || count_ == std::numeric_limits<int32_t>::max() ||
        bytes.size() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max() - std::max(totalLength_, 0)))
        return false;
    std::vector<uint8_t> record;
    record.reserve(6 + name.size());
    AppendLE16(record, static_cast<uint16_t>(name.size()));
    record.insert(record.end(), name.begin(), name.end());
    AppendLE32(record, static_cast<uint32_t>(bytes.size()));
    file_.seekp(0, std::ios::end);
    const std::streamoff at = file_.tellp();
    file_.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    if (!bytes.empty()) file_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file_.flush();
    if (!file_ || at < 0) {
        file_.clear();
        return false;
    }
    const uint64_t start = static_cast<uint64_t>(at);
    // ReadAt refuses offsets past fileSize_, so it must grow for the new entry to be readable in
    // this session.
    fileSize_ = std::max(fileSize_, start + record.size() + bytes.size());
    // Entries appended after a damaged one cannot be reached by walking.
    if (static_cast<int32_t>(entries_.size()) == count_)
        entries_.push_back({std::vector<uint8_t>(name.begin(), name.end()), start + record.size(),
                            static_cast<int32_t>(bytes.size())});
    ++count_;
    totalLength_ += static_cast<int32_t>(bytes.size());
    return true;
}

bool clsFilePKZ::AddFile(std::u16string_view srcFile) {
    if (!Ready()) return false;
    // The source is read completely before anything is appended, so an unreadable file leaves the
    // archive untouched.
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(srcFile));
    if (!bytes) return false;
    return AppendEntry(ToAnsiBytes(LastPathComponent(srcFile)), *bytes);
}

bool clsFilePKZ::AddByteFile(std::u16string_view srcFileName, std::span<const uint8_t> bytes) {
    return AppendEntry(ToAnsiBytes(srcFileName), bytes);
}

// Overwrites only the count at byte 4 and the total at byte 10. Entries appended since the last
// call lie beyond the stored count, so a later opening would not list them without this step.
bool clsFilePKZ::UpDateHeader() {
    if (!Writable()) return false;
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
    entries_.clear();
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
    // The sign is tested first because a negative length would turn into a huge unsigned number.
    // The subtraction cannot wrap: the length field was just read inside the file, so dataOffset
    // is at most fileSize_.
    if (e.length < 0 || static_cast<uint64_t>(e.length) > fileSize_ - e.dataOffset) return std::nullopt;
    return e;
}

std::optional<clsFilePKZ::Entry> clsFilePKZ::FindEntry(int32_t index) {
    // count_ is the header's claim and entries_ what the walk really found, so an index must lie
    // within both.
    if (!Ready() || index < 0 || index >= count_ || static_cast<size_t>(index) >= entries_.size()) return std::nullopt;
    return entries_[static_cast<size_t>(index)];
}

// Asks the file system whether both paths lead to the same file, so another spelling of the
// archive's path is recognised too. An error, such as a destination that does not exist yet,
// counts as a different file.
bool clsFilePKZ::IsTheArchive(const std::u16string& path) const {
    std::error_code ec;
    return fs::equivalent(PathFromText(path), PathFromText(fileName_), ec);
}

namespace {
// Windows compares file names without regard to case (ASCII letters are
// what the ANSI names of archives hold in practice).
std::u16string FoldedName(std::u16string name) {
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return name;
}
}  // namespace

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
    if (!destination.empty() && IsTheArchive(std::u16string(destination))) return false;
    if (!ReadData(*e, data)) return false;
    if (!destination.empty()) return ReplaceWholeFile(PathFromText(destination), data);
    *shared_ = std::move(data);
    return true;
}

// An entry that is refused or fails makes the result False but does not stop the loop; only an
// entry missing from the directory ends it early.
bool clsFilePKZ::ExtractAll(std::u16string_view destination) {
    if (!Ready()) return false;
    bool allWritten = true;
    std::vector<std::u16string> written;
    for (int32_t i = 0; i < count_; ++i) {
        const std::optional<Entry> e = FindEntry(i);
        if (!e) return false;  // nothing further can be found in a damaged archive
        const std::u16string name = LastPathComponent(FromAnsiBytes(e->name));
        if (e->length > 0) {
            const std::u16string target = std::u16string(destination) + name;
            const std::u16string folded = FoldedName(name);
            // A second entry of a name would silently replace the first.
            const bool repeated = std::find(written.begin(), written.end(), folded) != written.end();
            std::vector<uint8_t> data;
            // The order matters: the name, repetition and archive checks come before any reading
            // or writing, so a refused entry creates no file.
            const bool ok = IsPlainFileName(name) && !repeated && !IsTheArchive(target) && ReadData(*e, data) &&
                            ReplaceWholeFile(PathFromText(target), data);
            // Only names really written are remembered. If the first "a.txt" fails, a later
            // "A.TXT" may still be written.
            if (ok) written.push_back(folded);
            allWritten = allWritten && ok;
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

// Returns false in every case so that callers can report and fail in one return statement.
bool clsFilePKZ::FailDelete(const char16_t* why) {
    if (error_) error_(std::u16string(u"Error:DeleteFile()\r\n") + why);
    return false;
}

bool clsFilePKZ::DeleteEntry(int32_t index) {
    if (!Ready() || embedded_ || index < 0 || index >= count_) return false;
    // Entries start after the header; one that claims to start inside it
    // cannot be rewritten faithfully.
    if (dataStart_ < kFirstEntryPosition || entries_.size() < static_cast<size_t>(count_))
        return FailDelete(u"The archive is damaged.");

    // The copy: the header as it stands in memory, then every other entry.
    std::vector<uint8_t> copy = HeaderBytes();
    // dataStart_ is at least 15 here, so this never cuts into the 14 header bytes. A data start of
    // 21 gives 20 bytes, the last 6 of them zero.
    copy.resize(static_cast<size_t>(dataStart_ - 1));  // whatever lies between header and data start stays zero
    int32_t total = totalLength_;
    for (int32_t i = 0; i < count_; ++i) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        if (i == index) {
            total -= e.length;
            continue;
        }
        std::vector<uint8_t> data;
        if (!ReadData(e, data)) return FailDelete(u"The archive cannot be read.");
        AppendLE16(copy, static_cast<uint16_t>(e.name.size()));
        copy.insert(copy.end(), e.name.begin(), e.name.end());
        AppendLE32(copy, static_cast<uint32_t>(e.length));
        copy.insert(copy.end(), data.begin(), data.end());
    }
    // HeaderBytes wrote the old numbers, so they are patched in the copy while the members stay as
    // they are. Removing a 200-byte entry from 3 entries totalling 600 stores 2 and 400.
    WriteLE32(copy.data() + 4, count_ - 1);
    WriteLE32(copy.data() + 10, total);

    // The copy replaces the archive only once it is written whole; the
    // archive is closed for that, as Windows cannot replace an open file.
    file_.close();
    isOpen_ = false;
    const bool replaced = ReplaceWholeFile(PathFromText(fileName_), copy);
    // Runs whether or not the replacement worked, and reloads header and directory from what is
    // now on disk. After a success, the entries behind the removed one have moved down by one
    // index.
    if (!OpenAchive()) return FailDelete(u"The archive cannot be opened again.");
    return replaced || FailDelete(u"The copy of the archive cannot be written.");
}
