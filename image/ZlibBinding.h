// zlib, found when a PNG is read or written rather than linked: the program
// keeps working without it (the reader then inflates on its own and checks no
// CRCs, the writer refuses). Windows tries "zlib1.dll", then "zlib.dll";
// elsewhere the system's "libz.so.1", then "libz.so". The search runs once
// per process and the library found stays loaded: loading it for every
// picture cost far more than decoding a small one.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "image/cCDECL.h"

class ZlibInflater;

class ZlibBinding {
public:
    // The reader's search: the first library that exports "uncompress".
    static std::optional<ZlibBinding> BindZlibForReading();
    // The writer's search: the first library with "compress2"; only when none
    // has it, the first with "compress".
    static std::optional<ZlibBinding> BindZlibForWriting();

    ZlibBinding(ZlibBinding&&) = default;
    ZlibBinding& operator=(ZlibBinding&&) = default;

    const std::string& ZlibLibraryName() const { return libraryName_; }
    bool HasCompress2() const { return hasCompress2_; }

    // zlib's uncompress into `dest`; 0 is success and `destLength` is then
    // the inflated size. Any other value (or a failed call) is a failure.
    int32_t Uncompress(std::span<uint8_t> dest, size_t& destLength, std::span<const uint8_t> source);
    // zlib's streaming inflate over `source`, which must outlive the result;
    // null when the library cannot start one.
    std::unique_ptr<ZlibInflater> StartInflate(std::span<const uint8_t> source);
    // compress2 at level 9 (or compress, when that is all the library has);
    // 0 is success and `destLength` is then the compressed size. With
    // `filteredRows` (PNG rows that went through a filter other than None)
    // the stream is made at level 9 with zlib's strategy for filtered data,
    // which gives smaller files on such rows, when the library has deflate.
    int32_t Compress(std::span<uint8_t> dest, size_t& destLength, std::span<const uint8_t> source,
                     bool filteredRows = false);
    // The standard CRC-32 of the bytes; 0 when the call fails.
    uint32_t Crc32(std::span<const uint8_t> bytes);

private:
    ZlibBinding(std::string libraryName, bool hasCompress2);

    std::shared_ptr<cCDECL> ZlibBinder;  // the process's one caller (the library stays loaded for the process)
    std::string libraryName_;
    bool hasCompress2_ = false;
};

struct ZlibStreamFields;

// One zlib stream inflated piece by piece, so that a reader takes its output
// (a PNG's rows) straight where it goes, with no buffer for all of it.
class ZlibInflater {
public:
    ~ZlibInflater();
    ZlibInflater(const ZlibInflater&) = delete;
    ZlibInflater& operator=(const ZlibInflater&) = delete;

    // Fills `dest` from the stream and returns how many bytes it wrote: all
    // of them, or fewer where the stream ended (Ended()) or could not go on
    // (broken data, the input ran out).
    size_t Read(std::span<uint8_t> dest);
    bool Ended() const { return ended_; }

private:
    friend class ZlibBinding;
    ZlibInflater(std::shared_ptr<cCDECL> caller, std::string libraryName);

    std::shared_ptr<cCDECL> caller_;
    std::string libraryName_;
    std::unique_ptr<ZlibStreamFields> stream_;  // zlib keeps its address
    bool started_ = false, ended_ = false, failed_ = false;
};

// Whether a zlib library exporting `exportName` is found (the container's
// isZlibEnabled asks for "crc32").
bool ZlibExportFound(const char* exportName);

// Tests: the library names to try in place of the system's; an empty list
// means "no zlib here"; std::nullopt restores the default names.
void OverrideZlibLibraryNames(std::optional<std::vector<std::string>> names);
std::vector<std::string> ZlibLibraryNames();
