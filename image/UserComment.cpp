/*
 * Splits a comment value into its 8-byte code and the text after it, and picks the decoder by that
 * code. UTF-16 is decoded here; the other known codes go back through GDIPPropertyItem's own
 * parsing. Trimming comes last, on the decoded text.
 */
#include "image/UserComment.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/ByteOrder.h"

namespace {
constexpr size_t kCodeSize = 8;

enum class CommentCode { None, Ascii, Unicode, Jis, Undefined };

// The code's name, then NULs up to 8 bytes; blanks are taken for NULs, as
// some writers pad the code with them.
bool CodeIs(std::span<const uint8_t> code, const char* name) {
    // Names passed here are shorter than the 8-byte code, so the comparison stays inside it.
    const size_t n = std::strlen(name);
    if (!std::equal(name, name + n, code.begin())) return false;
    return std::all_of(code.begin() + static_cast<std::ptrdiff_t>(n), code.end(),
                       [](uint8_t b) { return b == 0 || b == ' '; });
}

CommentCode CodeOf(const std::vector<uint8_t>& value) {
    if (value.size() < kCodeSize) return CommentCode::None;
    const std::span<const uint8_t> code(value.data(), kCodeSize);
    if (CodeIs(code, "ASCII")) return CommentCode::Ascii;
    if (CodeIs(code, "UNICODE")) return CommentCode::Unicode;
    if (CodeIs(code, "JIS")) return CommentCode::Jis;
    // Only NULs count here: eight blanks give None.
    if (std::all_of(code.begin(), code.end(), [](uint8_t b) { return b == 0; })) return CommentCode::Undefined;
    return CommentCode::None;
}

std::u16string Utf16Text(std::span<const uint8_t> bytes, bool bigEndian) {
    std::u16string text;
    size_t at = 0;
    if (bytes.size() >= 2) {
        if (bytes[0] == 0xFE && bytes[1] == 0xFF) bigEndian = true, at = 2;
        else if (bytes[0] == 0xFF && bytes[1] == 0xFE) bigEndian = false, at = 2;
    }
    // An odd last byte is left out: 5 bytes give two units.
    for (; at + 2 <= bytes.size(); at += 2) {
        const char16_t c = bigEndian ? ReadBE16(&bytes[at]) : ReadLE16(&bytes[at]);
        if (c != u'\0') text.push_back(c);  // as the text rule drops every NUL
    }
    return text;
}

void TrimTrailingBlanks(std::u16string& text) {
    // Text that is empty or all blanks finds no end and becomes empty.
    const size_t end = text.find_last_not_of(u' ');
    text.erase(end == std::u16string::npos ? 0 : end + 1);
}
}  // namespace

std::u16string UserCommentText(const GDIPPropertyItem& item, bool bigEndian) {
    const std::vector<uint8_t>& value = item.Value();
    const CommentCode code = CodeOf(value);
    // Returns before the trimming, so trailing blanks stay.
    if (code == CommentCode::None) return item.ParseString();
    const std::span<const uint8_t> rest = std::span(value).subspan(kCodeSize);
    // A temporary item with the same ID and type lets ParseString see only the bytes after the
    // code.
    std::u16string text = code == CommentCode::Unicode
                              ? Utf16Text(rest, bigEndian)
                              : GDIPPropertyItem(item.ID(), item.ItemType(), {rest.begin(), rest.end()}).ParseString();
    TrimTrailingBlanks(text);
    return text;
}
