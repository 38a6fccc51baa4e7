/*
 * Reads whole files, replaces them by way of a temporary file, and judges names and paths by their
 * text alone. ReplaceWholeFile takes an unused name beside the target, lets WriteNewFile fill it
 * and has MoveOverFile put it in place. Both name checks share IsDeviceName and do not touch the
 * disk. The free-space limit is process-wide state that each write uses up; it and the temporary
 * name's counter are plain statics without a lock.
 */
#include "base/BinaryFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "base/FileReplace.h"

namespace fs = std::filesystem;

fs::path PathFromText(std::u16string_view text) { return fs::path(std::u16string(text)); }

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, uint64_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. The limit is checked before the buffer is allocated, so an
    // oversized file costs no memory.
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return std::nullopt;
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

namespace {
std::optional<uint64_t> g_freeDiskSpace;

// Writes into a new file; the seam's free space is used up as on a disk.
bool WriteNewFile(const fs::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    size_t room = bytes.size();
    // With 10 bytes to write and 4 free, 4 are written, the free space drops to 0 and the size
    // comparison at the end reports failure.
    if (g_freeDiskSpace) room = static_cast<size_t>(std::min<uint64_t>(room, *g_freeDiskSpace));
    if (room > 0) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(room));
    if (g_freeDiskSpace) *g_freeDiskSpace -= room;
    // Closing flushes the stream's buffer, so a late disk error is seen before the result is
    // decided.
    out.close();
    return !out.fail() && room == bytes.size();
}

// A name beside `file` that nothing uses yet.
fs::path SiblingTempPath(const fs::path& file) {
    static uint32_t serial = 0;
    std::error_code ec;
    for (;;) {
        fs::path candidate = file;
        // Appended to the full name, so "a.dat" becomes something like "a.dat.qm~1.tmp" in the
        // same folder.
        candidate += ".qm~" + std::to_string(++serial) + ".tmp";
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
}
}  // namespace

void OverrideFreeDiskSpace(std::optional<uint64_t> freeBytes) { g_freeDiskSpace = freeBytes; }

bool ReplaceWholeFile(const fs::path& file, std::span<const uint8_t> bytes) {
    if (file.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return false;
    const fs::path temp = SiblingTempPath(file);
    const bool ok = WriteNewFile(temp, bytes) && MoveOverFile(temp, file);
    // This also runs when the temporary file was never created; with an error code, remove does
    // not throw.
    if (!ok) fs::remove(temp, ec);
    return ok;
}

std::u16string LastPathComponent(std::u16string_view path) {
    // A path ending in a separator gives an empty text.
    const size_t cut = path.find_last_of(u"\\/");
    return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

namespace {
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The system takes a component as a device whatever follows the name's
// first dot, and ignores blanks before it.
bool IsDeviceName(std::u16string_view component) {
    // "nul .txt" is cut to "nul ", then to "nul", and matches as NUL.
    std::u16string_view stem = component.substr(0, component.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
    std::u16string upper;
    for (const char16_t c : stem) upper.push_back(AsciiUpper(c));
    if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL" || upper == u"CONIN$" ||
        upper == u"CONOUT$")
        return true;
    // Exactly four characters: COM1 is a device, while COM0 and COM10 are ordinary names.
    if (upper.size() == 4 && (upper.starts_with(u"COM") || upper.starts_with(u"LPT"))) {
        const char16_t d = upper[3];
        // Superscript one to three count as digits here too.
        return (d >= u'1' && d <= u'9') || d == u'\u00B9' || d == u'\u00B2' || d == u'\u00B3';
    }
    return false;
}
}  // namespace

bool IsPlainFileName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (const char16_t c : name) {
        if (c < 0x20 || c == u'\\' || c == u'/' || c == u':') return false;
    }
    if (name.back() == u'.' || name.back() == u' ') return false;
    return !IsDeviceName(name);
}

bool IsPlainLocalPath(std::u16string_view path) {
    // Three characters of root plus at least one more, which also keeps the indexing below within
    // the text.
    if (path.size() < 4) return false;
    const char16_t drive = AsciiUpper(path[0]);
    if (drive < u'A' || drive > u'Z' || path[1] != u':' || path[2] != u'\\') return false;
    size_t start = 3;
    // For "C:\a" the component runs from 3 to 4 and start becomes 5, which ends the loop. A
    // trailing separator yields an empty last component, refused by the return below.
    while (start <= path.size()) {
        size_t end = path.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos) end = path.size();
        const std::u16string_view component = path.substr(start, end - start);
        for (const char16_t c : component)
            if (c == u':' || c < 0x20) return false;
        if (IsDeviceName(component)) return false;
        start = end + 1;
    }
    return path.back() != u'\\' && path.back() != u'/';
}
