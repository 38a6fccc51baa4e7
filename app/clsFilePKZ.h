// clsFilePKZ: the program's uncompressed archive (templates ".spz" and the
// slideshow payload). Little-endian layout:
//   header (14 bytes): "PKZ", version 1, entry count (int32), data start
//   (int16, the 1-based position of the first entry, 15), total data length
//   (int32, the sum of all entries' data lengths);
//   entries back to back: name length L (16-bit), L name bytes in the ANSI
//   code page, data length D (int32), D data bytes.
// Entries are found by walking from the data start; they are addressed by
// 0-based index. Archives arrive from outside (templates open by file
// association), so every length and offset read from one is checked against
// the file's real size before use, and names never lead out of the folder
// they are extracted to.
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class clsFilePKZ {
public:
    // Told the 1-based number of the entry just written and the entry count.
    using ExtractingHandler = std::function<void(int32_t index, int32_t count)>;
    // Shown to the user when DeleteEntry fails (a message box on Windows).
    using ErrorHandler = std::function<void(const std::u16string& message)>;

    // `sharedByteBuffer` is the program-wide buffer that ExtractFile fills
    // when it is given no destination file.
    explicit clsFilePKZ(std::vector<uint8_t>* sharedByteBuffer = nullptr);
    clsFilePKZ(const clsFilePKZ&) = delete;
    clsFilePKZ& operator=(const clsFilePKZ&) = delete;

    void SetExtractingHandler(ExtractingHandler handler) { extracting_ = std::move(handler); }
    void SetErrorHandler(ErrorHandler handler) { error_ = std::move(handler); }

    // Header fields as read or created ("   " and zeros when closed).
    std::u16string Signature() const;
    int32_t FileCount() const { return count_; }
    uint8_t Version() const { return version_; }
    // Reaches the file only when DeleteEntry rewrites it.
    void Version(uint8_t newVer) { version_ = newVer; }
    int32_t FileLength() const { return totalLength_; }
    const std::u16string& FileName() const { return fileName_; }
    void FileName(std::u16string_view newFile) { fileName_ = std::u16string(newFile); }
    bool IsOpen() const { return isOpen_; }
    // Changes only the flag; the members below also need the file open.
    void IsOpen(bool value) { isOpen_ = value; }

    // Opens FileName for reading (so that an archive on a read-only medium
    // opens) and reads the header and the entry directory, once. The
    // signature is not checked (callers compare Signature() with "PKZ"); a
    // file shorter than the header fails. A member that writes reopens the
    // file for writing first.
    bool OpenAchive();
    // Opens, for reading only, the archive that lies in FileName's `length`
    // bytes from byte `start` (an archive carried at the end of another
    // file). Offsets inside it count from `start`; nothing outside that
    // window is ever read, and no member writes into it. Fails when the
    // window does not lie inside the file or holds no header.
    bool OpenAchiveAt(uint64_t start, uint64_t length);
    // Starts a new archive at FileName (an existing file there is replaced)
    // holding only the header, with 0 entries.
    bool CreateAchive();
    // Append an entry: the file `srcFile` under its last path component, or
    // `bytes` under `srcFileName` as given. Count and total length change in
    // memory only, until UpDateHeader.
    bool AddFile(std::u16string_view srcFile);
    bool AddByteFile(std::u16string_view srcFileName, std::span<const uint8_t> bytes);
    // Writes the count and total length into the open archive's header.
    bool UpDateHeader();
    // Closes the file and clears the header fields; writes nothing.
    void CloseAchive();

    // Copies entry `index`'s data into the file `destination` (replacing its
    // content), or into the shared byte buffer when `destination` is empty.
    // An empty entry changes nothing and succeeds. The archive itself is
    // never a destination.
    bool ExtractFile(int32_t index, std::u16string_view destination = {});
    // Writes every entry to `destination` (a folder path with its trailing
    // separator) followed by the last component of the entry's name; the
    // handler is told after each entry. Empty entries write no file. Not
    // written, and the result False: an entry whose name is not a plain file
    // name, names the archive itself, or names a file an earlier entry of
    // this call wrote (names compared as Windows does, without regard to
    // case), and one that cannot be read or written.
    bool ExtractAll(std::u16string_view destination);
    std::optional<std::u16string> GetFileInfo(int32_t index);
    std::optional<int32_t> GetFileLength(int32_t index);
    // Removes entry `index` by writing a copy without it under a temporary
    // name of its own beside the archive, which then replaces the archive;
    // ends open. On failure the archive is unchanged, no copy remains and the
    // error handler is told why.
    bool DeleteEntry(int32_t index);

private:
    struct Entry {
        std::vector<uint8_t> name;
        uint64_t dataOffset = 0;
        int32_t length = 0;
    };
    bool Ready();
    bool Writable();
    bool OpenFile(bool forWriting);
    bool ReadHeader();
    bool ReadAt(uint64_t offset, void* out, size_t count);
    // The record at `offset`, checked to lie inside the file with its data.
    std::optional<Entry> ReadEntry(uint64_t offset);
    // The records of the first `count_` entries, as far as they can be read.
    void ReadDirectory();
    std::optional<Entry> FindEntry(int32_t index);
    bool IsTheArchive(const std::u16string& path) const;
    bool ReadData(const Entry& entry, std::vector<uint8_t>& out);
    bool AppendEntry(std::span<const uint8_t> name, std::span<const uint8_t> bytes);
    std::vector<uint8_t> HeaderBytes() const;
    void ClearHeader();
    bool FailDelete(const char16_t* why);

    std::vector<uint8_t>* shared_;
    ExtractingHandler extracting_;
    ErrorHandler error_;
    std::u16string fileName_;
    std::fstream file_;
    bool writable_ = false;
    // The window of an archive carried inside another file (OpenAchiveAt).
    uint64_t base_ = 0;
    bool embedded_ = false;
    uint64_t fileSize_ = 0;
    std::vector<Entry> entries_;
    bool isOpen_ = false;
    uint8_t signature_[3] = {' ', ' ', ' '};
    uint8_t version_ = 0;
    int32_t count_ = 0;
    int16_t dataStart_ = 0;
    int32_t totalLength_ = 0;
};
