#include "image/ZlibBinding.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <utility>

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

// What the searches found, the libraries loaded and their exports looked up,
// for the rest of the process (never freed: no unload order at exit), and
// the caller the calls go through. Each export is looked up once: a small
// picture needs several calls, and a look-up costs more than its decoding.
// The program reads and writes pictures on its one interface thread.
struct ProcessZlib {
    std::map<std::string, std::optional<std::string>, std::less<>> libraryWith;  // by export
    std::map<std::string, void*, std::less<>> libraries;                         // by name
    std::map<std::pair<std::string, std::string>, void*, std::less<>> exports;   // by library and export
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

// The export's address, null when the library or the export is missing.
void* ZlibExport(const std::string& library, const char* exportName) {
    ProcessZlib& zlib = Process();
    auto key = std::make_pair(library, std::string(exportName));
    if (const auto it = zlib.exports.find(key); it != zlib.exports.end()) return it->second;
    auto loaded = zlib.libraries.find(library);
    if (loaded == zlib.libraries.end()) loaded = zlib.libraries.emplace(library, LoadCallLibrary(library)).first;
    void* const fn = loaded->second ? FindCallExport(loaded->second, exportName) : nullptr;
    zlib.exports.emplace(std::move(key), fn);
    return fn;
}

constexpr CallError kExportMissing{0x80040001u, "cCallFunc2.CallFunc", "Function not found"};

CallResult CallZlib(cCDECL& caller, const std::string& library, const char* exportName,
                    std::span<const intptr_t> args) {
    void* const fn = ZlibExport(library, exportName);
    if (!fn) {
        CallResult missing;
        missing.error = kExportMissing;
        return missing;
    }
    return caller.CallPointer(kReturnInt32, fn, args);
}

constexpr intptr_t kDeflated = 8, kWindowBits = 15, kMemLevel = 9, kFilteredStrategy = 1, kNoFlush = 0, kFinish = 4;
const char* const kZlibVersion = "1.2.11";  // zlib checks its first digit only
constexpr int64_t kStreamEnd = 1;
}  // namespace

void OverrideZlibLibraryNames(std::optional<std::vector<std::string>> names) {
    g_namesOverride = std::move(names);
    // Bindings made before keep their own caller; new ones search again.
    Process().libraryWith.clear();
    Process().exports.clear();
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
    const CallResult r = CallZlib(*ZlibBinder, libraryName_, "uncompress", args);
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
    const CallResult r = CallZlib(*ZlibBinder, libraryName_, "inflateInit_", init);
    if (!r.ok() || r.integer != 0) return nullptr;
    inflater->started_ = true;
    return inflater;
}

ZlibInflater::ZlibInflater(std::shared_ptr<cCDECL> caller, std::string libraryName)
    : caller_(std::move(caller)), libraryName_(std::move(libraryName)), stream_(std::make_unique<ZlibStreamFields>()) {}

ZlibInflater::~ZlibInflater() {
    if (!started_) return;
    const intptr_t end[] = {Address(stream_.get())};
    CallZlib(*caller_, libraryName_, "inflateEnd", end);
}

size_t ZlibInflater::Read(std::span<uint8_t> dest) {
    size_t written = 0;
    while (written < dest.size() && !ended_ && !failed_) {
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(dest.size() - written, 0xFFFFFFFFu));
        stream_->nextOut = dest.data() + written;
        stream_->availOut = n;
        const intptr_t args[] = {Address(stream_.get()), kNoFlush};
        const CallResult r = CallZlib(*caller_, libraryName_, "inflate", args);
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
        const CallResult started = CallZlib(*ZlibBinder, libraryName_, "deflateInit2_", init);
        if (started.ok() && started.integer == 0) {
            s.nextIn = source.data();
            s.availIn = static_cast<uint32_t>(source.size());
            s.nextOut = dest.data();
            s.availOut = static_cast<uint32_t>(dest.size());
            const intptr_t finish[] = {Address(&s), kFinish};
            const CallResult r = CallZlib(*ZlibBinder, libraryName_, "deflate", finish);
            const intptr_t end[] = {Address(&s)};
            CallZlib(*ZlibBinder, libraryName_, "deflateEnd", end);
            if (!r.ok() || r.integer != kStreamEnd) return -1;
            destLength = dest.size() - s.availOut;
            return 0;
        }
        // A library without deflateInit2_: the plain call below.
    }
    unsigned long length = static_cast<unsigned long>(dest.size());
    const intptr_t args[] = {Address(dest.data()), Address(&length), Address(source.data()),
                             static_cast<intptr_t>(source.size()), 9};
    const CallResult r = hasCompress2_ ? CallZlib(*ZlibBinder, libraryName_, "compress2", args)
                                       : CallZlib(*ZlibBinder, libraryName_, "compress", std::span<const intptr_t>(args, 4));
    if (!r.ok()) return -1;
    if (r.integer == 0) destLength = length;
    return static_cast<int32_t>(r.integer);
}

uint32_t ZlibBinding::Crc32(std::span<const uint8_t> bytes) {
    const intptr_t args[] = {0, Address(bytes.data()), static_cast<intptr_t>(bytes.size())};
    const CallResult r = CallZlib(*ZlibBinder, libraryName_, "crc32", args);
    return r.ok() ? static_cast<uint32_t>(r.integer) : 0;
}
