/*
 * Writes and reads the script's lines so that field text cannot be mistaken for a separator or a
 * line end. ScriptLine escapes each field and then joins them; reading goes the other way, cutting
 * the text into lines, splitting each line at the separator and undoing the escapes last. Both
 * directions use the one table kEscapes. ScriptWithinBounds counts element and tip lines without
 * unescaping anything.
 */
#include "compose/ScriptFormat.h"

#include <optional>

#include "base/Text.h"

namespace {
constexpr std::u16string_view kFieldSeparator = u"###";
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr char16_t kEscape = u'\x1B';

struct Escaped {
    char16_t plain;
    char16_t code;
};
// Searched by character when writing and by letter when reading, so both must stay unique, and
// changing a letter breaks scripts already written. The escape character needs its own entry, or a
// typed one followed by "H" would be read back as "#".
constexpr Escaped kEscapes[] = {{kEscape, u'E'}, {u'#', u'H'}, {u'\r', u'R'}, {u'\n', u'N'}};

// Adds nothing for a character outside the table, so callers pass only the four listed there.
void AppendEscaped(std::u16string& out, char16_t plain) {
    for (const Escaped& e : kEscapes)
        if (e.plain == plain) {
            out.push_back(kEscape);
            out.push_back(e.code);
            return;
        }
}

std::optional<char16_t> PlainOf(char16_t code) {
    for (const Escaped& e : kEscapes)
        if (e.code == code) return e.plain;
    return std::nullopt;
}
}  // namespace

std::u16string EscapeScriptField(std::u16string_view field) {
    std::u16string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size();) {
        const char16_t c = field[i];
        if (c == kEscape || c == u'\r' || c == u'\n') {
            AppendEscaped(out, c);
            ++i;
        } else if (c == u'#') {
            // A run of three or more would be read as a separator, and a run
            // at the field's end would join the separator after it; shorter
            // runs inside the field stay as typed ("C#", "##1").
            size_t run = 0;
            while (i + run < field.size() && field[i + run] == u'#') ++run;
            // Unescaped, the fields "C#" and "1" would join as "C####1", which splits from the
            // left into "C" and "#1".
            const bool escape = run >= 3 || i + run == field.size();
            for (size_t k = 0; k < run; ++k) escape ? AppendEscaped(out, u'#') : out.push_back(u'#');
            i += run;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::u16string UnescapeScriptField(std::u16string_view field) {
    std::u16string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char16_t c = field[i];
        // An escape character at the very end has no letter after it and is copied as it is.
        if (c == kEscape && i + 1 < field.size()) {
            if (const std::optional<char16_t> plain = PlainOf(field[i + 1])) {
                out.push_back(*plain);
                // Steps over the letter so it is not read again: escape, "E", "H" gives the escape
                // character and "H", not "#".
                ++i;
                continue;
            }
        }
        out.push_back(c);  // an unknown escape stays as it stands
    }
    return out;
}

std::u16string ScriptLine(std::initializer_list<std::u16string_view> fields) {
    std::u16string line;
    bool first = true;
    for (std::u16string_view f : fields) {
        if (!first) line += kFieldSeparator;
        line += EscapeScriptField(f);
        first = false;
    }
    line += kLineEnd;
    return line;
}

std::vector<std::u16string_view> ScriptLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find(kLineEnd, start);
        if (end == std::u16string_view::npos) return lines;
        // The lines are views into `text`, which must outlive them. Empty lines are kept.
        lines.push_back(text.substr(start, end - start));
        start = end + kLineEnd.size();
    }
}

std::vector<std::u16string> ScriptLineFields(std::u16string_view line) {
    std::vector<std::u16string> fields = SplitText(line, kFieldSeparator);
    // Unescaping has to follow the split, or a "###" inside a field would cut it in two.
    for (std::u16string& f : fields) f = UnescapeScriptField(f);
    return fields;
}

bool IsScriptTag(std::u16string_view tag) {
    return tag == kScriptVersionTag || tag == kScriptElementsTag || tag == kScriptSettingTag || tag == kScriptTipTag;
}

bool ScriptWithinBounds(std::u16string_view text) {
    size_t elements = 0, tips = 0;
    for (std::u16string_view line : ScriptLines(text)) {
        // The tag is the line's first field; an escape never changes it.
        const std::u16string_view tag = line.substr(0, line.find(u"###"));
        // The count grows only on a matching tag, so exactly kMaxScriptElements lines pass and the
        // next one fails.
        if (tag == kScriptElementsTag && ++elements > kMaxScriptElements) return false;
        if (tag == kScriptTipTag && ++tips > kMaxScriptTips) return false;
    }
    return true;
}
