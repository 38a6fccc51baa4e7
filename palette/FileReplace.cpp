/*
 * Loads a file in one read under a size limit, and writes one through a temporary file and a
 * rename; both functions report file errors by returning false.
 */
#include "palette/FileReplace.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
fs::path PathOf(std::u16string_view text) { return fs::path(std::u16string(text)); }
}  // namespace

bool ReadWholeFile(std::u16string_view path, std::vector<uint8_t>& bytes, uint64_t maxBytes) {
    const fs::path file = PathOf(path);
    std::error_code ec;
    // The size is checked before allocating, so an oversized file costs no memory.
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > maxBytes) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(static_cast<size_t>(size), 0);
    // An empty file skips the read and succeeds with no bytes; a short read clears the partly
    // filled buffer.
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReplaceWholeFile(std::u16string_view path, std::span<const uint8_t> bytes) {
    static std::atomic<uint32_t> serial{0};
    const fs::path file = PathOf(path);
    if (file.filename().empty()) return false;
    fs::path temp = file;
    // The counter keeps simultaneous writes in this process apart: the third call for a.pal uses
    // a.pal.qm3.tmp.
    temp += fs::path(".qm" + std::to_string(++serial) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Closing flushes the buffer, so a full disk may show only now.
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Replaces an existing file; staying in the same folder avoids a move between volumes.
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}
