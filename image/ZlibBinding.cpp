#include "image/ZlibBinding.h"

#include <memory>

#include "base/DynamicLibrary.h"

namespace {
std::optional<std::vector<std::string>> g_namesOverride;

std::optional<std::string> FirstLibraryWith(const char* exportName) {
    for (const std::string& name : ZlibLibraryNames())
        if (CallLibraryExportExists(name, exportName)) return name;
    return std::nullopt;
}

intptr_t Address(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

void OverrideZlibLibraryNames(std::optional<std::vector<std::string>> names) { g_namesOverride = std::move(names); }

std::vector<std::string> ZlibLibraryNames() {
    if (g_namesOverride) return *g_namesOverride;
    return SystemZlibFileNames();
}

bool ZlibExportFound(const char* exportName) { return FirstLibraryWith(exportName).has_value(); }

ZlibBinding::ZlibBinding(std::string libraryName, bool hasCompress2)
    : ZlibBinder(std::make_unique<cCDECL>()), libraryName_(std::move(libraryName)), hasCompress2_(hasCompress2) {}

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

int32_t ZlibBinding::Compress(std::span<uint8_t> dest, size_t& destLength, std::span<const uint8_t> source) {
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
