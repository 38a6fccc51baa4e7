#include "base/BinaryFile.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

fs::path PathFromText(std::u16string_view text) { return fs::path(std::u16string(text)); }

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, uint64_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return std::nullopt;
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const fs::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (!bytes.empty()) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

fs::path SiblingTempPath(const fs::path& file) {
    std::error_code ec;
    for (int i = 0;; ++i) {
        fs::path candidate = file;
        candidate += ".tmp~" + std::to_string(i);
        if (!fs::exists(candidate, ec) || i >= 999) return candidate;
    }
}

bool ReplaceWholeFile(const fs::path& file, std::span<const uint8_t> bytes) {
    const fs::path temp = SiblingTempPath(file);
    std::error_code ec;
    if (!WriteWholeFile(temp, bytes)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::u16string LastPathComponent(std::u16string_view path) {
    const size_t cut = path.find_last_of(u"\\/");
    return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

bool IsPlainFileName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (const char16_t c : name) {
        if (c < 0x20 || c == u'\\' || c == u'/' || c == u':') return false;
    }
    return true;
}

namespace {
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The system takes a component as a device whatever follows the name's
// first dot, and ignores blanks before it.
bool IsDeviceName(std::u16string_view component) {
    std::u16string_view stem = component.substr(0, component.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
    std::u16string upper;
    for (const char16_t c : stem) upper.push_back(AsciiUpper(c));
    if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL" || upper == u"CONIN$" ||
        upper == u"CONOUT$")
        return true;
    if (upper.size() == 4 && (upper.starts_with(u"COM") || upper.starts_with(u"LPT"))) {
        const char16_t d = upper[3];
        // Superscript one to three count as digits here too.
        return (d >= u'1' && d <= u'9') || d == u'\u00B9' || d == u'\u00B2' || d == u'\u00B3';
    }
    return false;
}
}  // namespace

bool IsPlainLocalPath(std::u16string_view path) {
    if (path.size() < 4) return false;
    const char16_t drive = AsciiUpper(path[0]);
    if (drive < u'A' || drive > u'Z' || path[1] != u':' || path[2] != u'\\') return false;
    size_t start = 3;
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
