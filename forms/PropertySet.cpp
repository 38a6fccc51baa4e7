/*
 * Turns typed values into the text forms of a saved property set and back. Every typed read looks
 * its key up through Find and hands the text to a parser, and a missing key or failed parse ends
 * in the caller's default. Every write builds a text for SetValueText; those given a default call
 * Remove when the value equals it. The quoting pair and the blank trimming underlie the text, font
 * and picture forms, so a change to the escapes has to be made in QuoteText, UnquoteText and
 * SplitFontText together.
 */
#include "forms/PropertySet.h"

#include <charconv>
#include <limits>
#include <optional>

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
// Folds only A to Z, independent of any locale, so keys compare alike on every system.
char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string_view Trim(std::u16string_view t) { return TrimBlanks(t); }

std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The shortest decimal text that reads back as the same single value.
std::u16string SingleText(float v) {
    // to_chars writes no terminator, so the length comes from the returned end pointer; 32
    // characters are ample for the shortest form of a float.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Ascii(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

std::u16string ColorText(int32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    std::u16string t = u"&H";
    // Shifting the unsigned form keeps the sign bit out of the way: -2147483633 becomes
    // &H8000000F.
    const uint32_t u = static_cast<uint32_t>(v);
    // Starts at the top four bits and keeps leading zeros, so 255 gives &H000000FF.
    for (int shift = 28; shift >= 0; shift -= 4) t.push_back(static_cast<char16_t>(digits[(u >> shift) & 0xF]));
    return t;
}

// Gives -1 for anything but a hex digit, which ReadBytes takes as a reason to drop the whole
// value.
int HexDigit(char16_t c) {
    const char16_t l = LowerAscii(c);
    if (l >= u'0' && l <= u'9') return l - u'0';
    if (l >= u'a' && l <= u'f') return 10 + (l - u'a');
    return -1;
}

// "Word(inner)" -> inner, or nothing when the text has another shape.
std::optional<std::u16string_view> Wrapped(std::u16string_view text, std::u16string_view word) {
    const std::u16string_view t = Trim(text);
    // The two extra characters are the brackets; the length test also keeps the substr calls
    // within the text.
    if (t.size() < word.size() + 2 || !EqualsIgnoringCase(t.substr(0, word.size()), word)) return std::nullopt;
    std::u16string_view rest = Trim(t.substr(word.size()));
    if (rest.size() < 2 || rest.front() != u'(' || rest.back() != u')') return std::nullopt;
    // Blanks are allowed around the word, the brackets and the inner text, so "Bytes ( 0A )" gives
    // "0A". The result is a view into the caller's text and lives no longer than that.
    return Trim(rest.substr(1, rest.size() - 2));
}

// The comma-separated fields after a leading quoted name; the name's closing
// quote is found by the same escapes UnquoteText reads.
bool SplitFontText(std::u16string_view text, std::u16string& name, std::vector<std::u16string_view>& fields) {
    const std::u16string_view t = Trim(text);
    if (t.empty() || t.front() != u'"') return false;
    // Starts behind the opening quote and steps over a backslash together with the character after
    // it, so an escaped quote does not end the name. A backslash at the very end carries the index
    // past the text, which the next test catches.
    size_t i = 1;
    while (i < t.size() && t[i] != u'"') i += (t[i] == u'\\') ? 2 : 1;
    if (i >= t.size()) return false;
    if (!UnquoteText(t.substr(0, i + 1), name)) return false;
    std::u16string_view rest = Trim(t.substr(i + 1));
    // At the top of each round the rest begins with the comma before the next field: ", 8.25,
    // True" yields "8.25" and then "True". A trailing comma adds an empty field, and anything but
    // a comma right after the name fails.
    while (!rest.empty()) {
        if (rest.front() != u',') return false;
        rest.remove_prefix(1);
        const size_t comma = rest.find(u',');
        fields.push_back(Trim(rest.substr(0, comma)));
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma);
    }
    return true;
}

// Narrows without wrapping: 300 asked for as uint8_t gives nothing, where a plain cast would give
// 44. An empty input stays empty, so a parser's result can be passed straight in.
template <typename T>
std::optional<T> InRange(std::optional<int32_t> v) {
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*v);
}
}  // namespace

std::u16string_view TrimBlanks(std::u16string_view t) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Escapes exactly the five characters that UnquoteText knows escapes for; all others go in
// unchanged.
std::u16string QuoteText(std::u16string_view text) {
    std::u16string q = u"\"";
    for (char16_t c : text) {
        switch (c) {
        case u'"': q += u"\\\""; break;
        case u'\\': q += u"\\\\"; break;
        case u'\r': q += u"\\r"; break;
        case u'\n': q += u"\\n"; break;
        case u'\t': q += u"\\t"; break;
        default: q.push_back(c);
        }
    }
    q.push_back(u'"');
    return q;
}

bool UnquoteText(std::u16string_view quoted, std::u16string& out) {
    const std::u16string_view t = Trim(quoted);
    if (t.size() < 2 || t.front() != u'"' || t.back() != u'"') return false;
    std::u16string text;
    // Runs between the outer quotes, which the test above has already found.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        char16_t c = t[i];
        if (c == u'"') return false;  // a bare quote inside: not one string
        if (c == u'\\') {
            // A backslash just before the last quote would escape that quote and leave the text
            // unclosed, as in "a\" where i is 2 and the size is 4.
            if (i + 2 >= t.size()) return false;
            switch (t[++i]) {
            case u'"': c = u'"'; break;
            case u'\\': c = u'\\'; break;
            case u'r': c = u'\r'; break;
            case u'n': c = u'\n'; break;
            case u't': c = u'\t'; break;
            default: return false;
            }
        }
        text.push_back(c);
    }
    // Assigned only once the whole text has been read, so a failure halfway leaves the caller's
    // string alone.
    out = std::move(text);
    return true;
}

// A linear search that gives the first match. The pointer leads into entries_ and must not be used
// after an entry is added or removed.
const std::u16string* PropertySet::Find(std::u16string_view key) const {
    for (const Entry& e : entries_)
        if (EqualsIgnoringCase(e.key, key)) return &e.value;
    return nullptr;
}

// A missing key and an empty value text look the same here; Contains tells them apart.
std::u16string PropertySet::ValueText(std::u16string_view key) const {
    const std::u16string* v = Find(key);
    return v ? *v : std::u16string();
}

// A known key keeps its place and the spelling it was first written with; only the value changes.
// A new key goes to the end.
void PropertySet::SetValueText(std::u16string_view key, std::u16string_view value) {
    for (Entry& e : entries_) {
        if (EqualsIgnoringCase(e.key, key)) {
            e.value = std::u16string(value);
            return;
        }
    }
    entries_.push_back({std::u16string(key), std::u16string(value)});
}

void PropertySet::Remove(std::u16string_view key) {
    std::erase_if(entries_, [&](const Entry& e) { return EqualsIgnoringCase(e.key, key); });
}

int32_t PropertySet::ReadInt32(std::u16string_view key, int32_t def) const {
    const std::u16string* v = Find(key);
    return v ? TextToLong(*v).value_or(def) : def;
}

// A number outside 16 bits counts as unreadable: 40000 gives the default, not -25536.
int16_t PropertySet::ReadInt16(std::u16string_view key, int16_t def) const {
    const std::u16string* v = Find(key);
    return v ? InRange<int16_t>(TextToLong(*v)).value_or(def) : def;
}

uint8_t PropertySet::ReadByte(std::u16string_view key, uint8_t def) const {
    const std::u16string* v = Find(key);
    return v ? InRange<uint8_t>(TextToLong(*v)).value_or(def) : def;
}

float PropertySet::ReadSingle(std::u16string_view key, float def) const {
    const std::u16string* v = Find(key);
    return v ? TextToSingle(*v).value_or(def) : def;
}

bool PropertySet::ReadBool(std::u16string_view key, bool def) const {
    const std::u16string* v = Find(key);
    return v ? TextToFlag(*v).value_or(def) : def;
}

// Colours have no parser of their own: any text TextToLong accepts is taken, without a check of
// the range.
int32_t PropertySet::ReadColor(std::u16string_view key, int32_t def) const { return ReadInt32(key, def); }

std::u16string PropertySet::ReadText(std::u16string_view key, std::u16string_view def) const {
    const std::u16string* v = Find(key);
    std::u16string text;
    if (v && UnquoteText(*v, text)) return text;
    return std::u16string(def);
}

// All or nothing: one unreadable field, or a count other than seven after the name, gives the
// whole default font and never a mixture. The field order must match WriteFont.
FontSpec PropertySet::ReadFont(std::u16string_view key, const FontSpec& def) const {
    const std::u16string* v = Find(key);
    if (!v) return def;
    FontSpec f;
    std::vector<std::u16string_view> fields;
    if (!SplitFontText(*v, f.name, fields) || fields.size() != 7) return def;
    const auto size = TextToSingle(fields[0]);
    const auto bold = TextToFlag(fields[1]);
    const auto italic = TextToFlag(fields[2]);
    const auto charset = InRange<int16_t>(TextToLong(fields[3]));
    const auto strike = TextToFlag(fields[4]);
    const auto underline = TextToFlag(fields[5]);
    const auto weight = InRange<int16_t>(TextToLong(fields[6]));
    if (!size || !bold || !italic || !charset || !strike || !underline || !weight) return def;
    f.size = *size;
    f.bold = *bold;
    f.italic = *italic;
    f.charset = *charset;
    f.strikethrough = *strike;
    f.underline = *underline;
    f.weight = *weight;
    return f;
}

PictureRef PropertySet::ReadPicture(std::u16string_view key, const PictureRef& def) const {
    const std::u16string* v = Find(key);
    if (!v) return def;
    // None overrides a default that names a picture, so it has to be told apart from a missing
    // key.
    if (EqualsIgnoringCase(Trim(*v), u"None")) return {};
    const auto inner = Wrapped(*v, u"Resource");
    PictureRef p;
    if (!inner || !UnquoteText(*inner, p.resource)) return def;
    return p;
}

std::vector<uint8_t> PropertySet::ReadBytes(std::u16string_view key) const {
    const std::u16string* v = Find(key);
    if (!v) return {};
    const auto inner = Wrapped(*v, u"Bytes");
    // Two digits make a byte, so an odd count is refused before decoding.
    if (!inner || inner->size() % 2 != 0) return {};
    std::vector<uint8_t> bytes;
    bytes.reserve(inner->size() / 2);
    for (size_t i = 0; i < inner->size(); i += 2) {
        const int hi = HexDigit((*inner)[i]);
        const int lo = HexDigit((*inner)[i + 1]);
        // One bad digit discards the bytes decoded so far; a caller gets the complete data or
        // none.
        if (hi < 0 || lo < 0) return {};
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

void PropertySet::WriteInt32(std::u16string_view key, int32_t value, int32_t def) {
    if (value == def) Remove(key);
    else SetValueText(key, NumberText(value));
}

// Widening changes neither the comparison nor the text, so the 32-bit writer serves the smaller
// kinds too.
void PropertySet::WriteInt16(std::u16string_view key, int16_t value, int16_t def) { WriteInt32(key, value, def); }

void PropertySet::WriteByte(std::u16string_view key, uint8_t value, uint8_t def) { WriteInt32(key, value, def); }

void PropertySet::WriteSingle(std::u16string_view key, float value, float def) {
    // An exact comparison: a value that differs from the default only by rounding is stored.
    if (value == def) Remove(key);
    else SetValueText(key, SingleText(value));
}

void PropertySet::WriteBool(std::u16string_view key, bool value, bool def) {
    if (value == def) Remove(key);
    else SetValueText(key, FlagText(value));
}

void PropertySet::WriteColor(std::u16string_view key, int32_t value, int32_t def) {
    if (value == def) Remove(key);
    else SetValueText(key, ColorText(value));
}

void PropertySet::WriteText(std::u16string_view key, std::u16string_view value, std::u16string_view def) {
    if (value == def) Remove(key);
    else SetValueText(key, QuoteText(value));
}

void PropertySet::WriteFont(std::u16string_view key, const FontSpec& f, const FontSpec& def) {
    if (f == def) Remove(key);
    else WriteFont(key, f);
}

// Writes the name and then the seven fields in the order ReadFont expects; a default FontSpec
// becomes "Trebuchet MS", 8.25, False, False, 0, False, False, 400.
void PropertySet::WriteFont(std::u16string_view key, const FontSpec& f) {
    std::u16string t = QuoteText(f.name);
    for (const std::u16string& field :
         {SingleText(f.size), FlagText(f.bold), FlagText(f.italic), NumberText(f.charset), FlagText(f.strikethrough),
          FlagText(f.underline), NumberText(f.weight)}) {
        t += u", ";
        t += field;
    }
    SetValueText(key, t);
}

void PropertySet::WritePicture(std::u16string_view key, const PictureRef& value, const PictureRef& def) {
    // The default is tested first, so an empty picture is written as None only where the default
    // names one; leaving the key out there would bring the default back on reading.
    if (value == def) Remove(key);
    else if (value.empty()) SetValueText(key, u"None");
    else SetValueText(key, u"Resource(" + QuoteText(value.resource) + u")");
}

void PropertySet::WriteBytes(std::u16string_view key, const std::vector<uint8_t>& value) {
    // A missing key reads back as no bytes, so an empty value needs no entry.
    if (value.empty()) {
        Remove(key);
        return;
    }
    static const char digits[] = "0123456789ABCDEF";
    std::u16string t = u"Bytes(";
    for (uint8_t b : value) {
        // High half first, as ReadBytes expects: 10 becomes 0A.
        t.push_back(static_cast<char16_t>(digits[b >> 4]));
        t.push_back(static_cast<char16_t>(digits[b & 0xF]));
    }
    t.push_back(u')');
    SetValueText(key, t);
}
