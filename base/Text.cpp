/*
 * Converts between UTF-8 and UTF-16, and splits, joins and formats UTF-16 texts. The functions
 * share no state and return new strings.
 */
#include "base/Text.h"

#include <cstdint>

std::u16string Utf8ToU16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        uint32_t c = static_cast<uint8_t>(s[i]);
        size_t extra = 0;
        // The lead byte gives the count of continuation bytes and the top bits of the code point:
        // 0xC3 leaves 0x03 with one byte to come. A stray continuation byte (0x80 to 0xBF) becomes
        // U+FFFD.
        if (c >= 0xF0 && c < 0xF8) { c &= 0x07; extra = 3; }
        else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
        else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
        else if (c >= 0x80) { out.push_back(u'\uFFFD'); ++i; continue; }
        // The loop below reads up to s[i + extra], so a sequence lacking bytes ends the conversion
        // here with one U+FFFD.
        if (i + extra >= s.size()) {  // sequence cut off at the end
            out.push_back(u'\uFFFD');
            break;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            const uint8_t b = static_cast<uint8_t>(s[i + k]);
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (b & 0x3F);
        }
        // Just the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
        // gives U+FFFD and then "A".
        if (!ok) { out.push_back(u'\uFFFD'); ++i; continue; }
        i += extra + 1;
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, which gives D83D and
        // DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string U16ToUtf8(std::u16string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        uint32_t c = t[i];
        // The i + 1 test comes before t[i + 1] is read, so a high surrogate at the end does not
        // read past the text.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (t[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::vector<std::u16string> SplitText(std::u16string_view text, std::u16string_view sep) {
    std::vector<std::u16string> fields;
    // An empty separator would match at start without moving it, and the loop below would not end.
    if (sep.empty()) {
        fields.emplace_back(text);
        return fields;
    }
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(sep, start);
        if (pos == std::u16string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, pos - start));
        // start may now equal the text's length, and the next round then adds an empty last field:
        // "a||" split on "||" gives "a" and "".
        start = pos + sep.size();
    }
}

std::u16string JoinText(const std::vector<std::u16string>& fields, std::u16string_view sep) {
    std::u16string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out.append(sep);
        out.append(fields[i]);
    }
    return out;
}

std::u16string NumberText(long long value) {
    const std::string s = std::to_string(value);
    // Digits and the minus sign are ASCII, so widening each char gives the right UTF-16 unit.
    return std::u16string(s.begin(), s.end());
}
