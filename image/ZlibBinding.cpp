#include "image/ZlibBinding.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/DynamicLibrary.h"

// zlib's stream structure, field by field in its documented order (uInt is
// 32 bits, uLong is `unsigned long` on both systems).
struct ZlibStreamFields {
    const uint8_t* nextIn = nullptr;
    uint32_t availIn = 0;
    unsigned long totalIn = 0;
    uint8_t* nextOut = nullptr;
    uint32_t availOut = 0;
    unsigned long totalOut = 0;
    const char* message = nullptr;
    void* state = nullptr;
    void* allocate = nullptr;  // null: zlib's own allocator
    void* release = nullptr;
    void* opaque = nullptr;
    int32_t dataType = 0;
    unsigned long adler = 0;
    unsigned long reserved = 0;
};

namespace {
std::optional<std::vector<std::string>> g_namesOverride;

// What the searches found, and the caller that keeps the library loaded,
// for the rest of the process (never freed: no unload order at exit). The
// program reads and writes pictures on its one interface thread.
struct ProcessZlib {
    std::map<std::string, std::optional<std::string>, std::less<>> libraryWith;  // by export
    std::shared_ptr<cCDECL> caller = std::make_shared<cCDECL>();
};
ProcessZlib& Process() {
    static ProcessZlib* const zlib = new ProcessZlib;
    return *zlib;
}

std::optional<std::string> FirstLibraryWith(const char* exportName) {
    auto& found = Process().libraryWith;
    if (const auto it = found.find(exportName); it != found.end()) return it->second;
    std::optional<std::string> library;
    for (const std::string& name : ZlibLibraryNames())
        if (CallLibraryExportExists(name, exportName)) {
            library = name;
            break;
        }
    found.emplace(exportName, library);
    return library;
}

intptr_t Address(const void* p) { return reinterpret_cast<intptr_t>(p); }

constexpr intptr_t kDeflated = 8, kWindowBits = 15, kMemLevel = 9, kFilteredStrategy = 1, kNoFlush = 0, kFinish = 4;
const char* const kZlibVersion = "1.2.11";  // zlib checks its first digit only
constexpr int64_t kStreamEnd = 1;
}  // namespace

void OverrideZlibLibraryNames(std::optional<std::vector<std::string>> names) {
    g_namesOverride = std::move(names);
    // Bindings made before keep their own caller; new ones search again.
    Process().libraryWith.clear();
    Process().caller = std::make_shared<cCDECL>();
}

std::vector<std::string> ZlibLibraryNames() {
    if (g_namesOverride) return *g_namesOverride;
    return SystemZlibFileNames();
}

bool ZlibExportFound(const char* exportName) { return FirstLibraryWith(exportName).has_value(); }

ZlibBinding::ZlibBinding(std::string libraryName, bool hasCompress2)
    : ZlibBinder(Process().caller), libraryName_(std::move(libraryName)), hasCompress2_(hasCompress2) {}

std::optional<ZlibBinding> ZlibBinding::BindZlibForReading() {
    std::optional<std::string> name = FirstLibraryWith("uncompress");
    if (!name) return std::nullopt;
    return ZlibBinding(std::move(*name), false);
}

std::optional<ZlibBinding> ZlibBinding::BindZlibForWriting() {
    if (std::optional<std::string> name = FirstLibraryWith("compress2")) return ZlibBinding(std::move(*name), true);
    if (std::optional<std::string> name = FirstLibraryWith("compress")) return ZlibBinding(std::move(*name), false);
    return std::nullopt;
}

// zlib's lengths are uLong: 32 bits on 64-bit Windows, 64 bits on 64-bit
// Linux; `unsigned long` is that type on both.
int32_t ZlibBinding::Uncompress(std::span<uint8_t> dest, size_t& destLength, std::span<const uint8_t> source) {
    unsigned long length = static_cast<unsigned long>(dest.size());
    const intptr_t args[] = {Address(dest.data()), Address(&length), Address(source.data()),
                             static_cast<intptr_t>(source.size())};
    const CallResult r = ZlibBinder->CallFunc(libraryName_, kReturnInt32, "uncompress", args);
    if (!r.ok()) return -1;
    if (r.integer == 0) destLength = length;
    return static_cast<int32_t>(r.integer);
}

std::unique_ptr<ZlibInflater> ZlibBinding::StartInflate(std::span<const uint8_t> source) {
    if (source.size() > 0xFFFFFFFFu) return nullptr;
    std::unique_ptr<ZlibInflater> inflater(new ZlibInflater(ZlibBinder, libraryName_));
    ZlibStreamFields& s = *inflater->stream_;
    s.nextIn = source.data();
    s.availIn = static_cast<uint32_t>(source.size());
    const intptr_t init[] = {Address(&s), Address(kZlibVersion), static_cast<intptr_t>(sizeof(ZlibStreamFields))};
    const CallResult r = ZlibBinder->CallFunc(libraryName_, kReturnInt32, "inflateInit_", init);
    if (!r.ok() || r.integer != 0) return nullptr;
    inflater->started_ = true;
    return inflater;
}

ZlibInflater::ZlibInflater(std::shared_ptr<cCDECL> caller, std::string libraryName)
    : caller_(std::move(caller)), libraryName_(std::move(libraryName)), stream_(std::make_unique<ZlibStreamFields>()) {}

ZlibInflater::~ZlibInflater() {
    if (!started_) return;
    const intptr_t end[] = {Address(stream_.get())};
    caller_->CallFunc(libraryName_, kReturnInt32, "inflateEnd", end);
}

size_t ZlibInflater::Read(std::span<uint8_t> dest) {
    size_t written = 0;
    while (written < dest.size() && !ended_ && !failed_) {
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(dest.size() - written, 0xFFFFFFFFu));
        stream_->nextOut = dest.data() + written;
        stream_->availOut = n;
        const intptr_t args[] = {Address(stream_.get()), kNoFlush};
        const CallResult r = caller_->CallFunc(libraryName_, kReturnInt32, "inflate", args);
        written += n - stream_->availOut;
        // Anything but progress or the end (a data error, input that ran
        // out, a preset dictionary) stops the stream.
        if (r.ok() && r.integer == kStreamEnd) ended_ = true;
        else if (!r.ok() || r.integer != 0) failed_ = true;
    }
    return written;
}

int32_t ZlibBinding::Compress(std::span<uint8_t> dest, size_t& destLength, std::span<const uint8_t> source,
                              bool filteredRows) {
    if (filteredRows && hasCompress2_ && source.size() <= 0xFFFFFFFFu && dest.size() <= 0xFFFFFFFFu) {
        ZlibStreamFields s;
        const intptr_t init[] = {Address(&s), 9, kDeflated, kWindowBits, kMemLevel, kFilteredStrategy,
                                 Address(kZlibVersion), static_cast<intptr_t>(sizeof(ZlibStreamFields))};
        const CallResult started = ZlibBinder->CallFunc(libraryName_, kReturnInt32, "deflateInit2_", init);
        if (started.ok() && started.integer == 0) {
            s.nextIn = source.data();
            s.availIn = static_cast<uint32_t>(source.size());
            s.nextOut = dest.data();
            s.availOut = static_cast<uint32_t>(dest.size());
            const intptr_t finish[] = {Address(&s), kFinish};
            const CallResult r = ZlibBinder->CallFunc(libraryName_, kReturnInt32, "deflate", finish);
            const intptr_t end[] = {Address(&s)};
            ZlibBinder->CallFunc(libraryName_, kReturnInt32, "deflateEnd", end);
            if (!r.ok() || r.integer != kStreamEnd) return -1;
            destLength = dest.size() - s.availOut;
            return 0;
        }
        // A library without deflateInit2_: the plain call below.
    }
    unsigned long length = static_cast<unsigned long>(dest.size());
    const intptr_t args[] = {Address(dest.data()), Address(&length), Address(source.data()),
                             static_cast<intptr_t>(source.size()), 9};
    const CallResult r = hasCompress2_ ? ZlibBinder->CallFunc(libraryName_, kReturnInt32, "compress2", args)
                                       : ZlibBinder->CallFunc(libraryName_, kReturnInt32, "compress",
                                                              std::span<const intptr_t>(args, 4));
    if (!r.ok()) return -1;
    if (r.integer == 0) destLength = length;
    return static_cast<int32_t>(r.integer);
}

uint32_t ZlibBinding::Crc32(std::span<const uint8_t> bytes) {
    const intptr_t args[] = {0, Address(bytes.data()), static_cast<intptr_t>(bytes.size())};
    const CallResult r = ZlibBinder->CallFunc(libraryName_, kReturnInt32, "crc32", args);
    return r.ok() ? static_cast<uint32_t>(r.integer) : 0;
}
