/*
 * Turns language-file text into an in-memory table of ids and texts, and back into text. Loading
 * splits the text into fields, parses each into an entry and appends it; lookups scan from the
 * front, so among duplicate ids the first one loaded answers. The entry list and its separate
 * count have to change together, because lookups give up at once when the count is not positive.
 */
#include "app/clsReadString.h"

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

std::u16string_view TrimBlanks(std::u16string_view t) {
    while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
    return t;
}
}  // namespace

std::vector<std::u16string> ReadDelimitedFields(std::u16string_view s) {
    std::vector<std::u16string> fields;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
        if (i < n && IsLineEnd(s[i])) {  // an empty line or the end of one
            // CR LF is passed as one line end. Line ends met here add no field, so empty lines
            // yield nothing, whereas two commas in a row yield an empty field.
            if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
            ++i;
            continue;
        }
        if (i >= n) break;
        std::u16string field;
        if (s[i] == u'"') {
            ++i;
            while (i < n && s[i] != u'"' && !IsLineEnd(s[i])) field.push_back(s[i++]);
            if (i < n && s[i] == u'"') ++i;
            while (i < n && s[i] != u',' && !IsLineEnd(s[i])) ++i;  // rest up to the delimiter
        } else {
            while (i < n && s[i] != u',' && !IsLineEnd(s[i])) field.push_back(s[i++]);
        }
        if (i < n && s[i] == u',') ++i;
        fields.push_back(std::move(field));
    }
    return fields;
}

std::optional<ResEntry> ParseResField(std::u16string_view field) {
    const std::u16string_view t = TrimBlanks(field);
    const size_t blank = t.find(u' ');
    if (t.empty() || blank == std::u16string_view::npos) return std::nullopt;
    // For "101 Open file" the first blank is at 3, so the id part is "101 " and the text "Open
    // file"; later blanks belong to the text.
    const auto id = TextToInteger(t.substr(0, blank + 1));
    if (!id) return std::nullopt;
    return ResEntry{*id, std::u16string(t.substr(blank + 1))};
}

void clsReadString::ClearResTable() {
    entries_.clear();
    count_ = 0;
}

void clsReadString::LoadResText(std::u16string_view contents) {
    ClearResTable();
    for (const std::u16string& field : ReadDelimitedFields(contents)) {
        auto entry = ParseResField(field);
        if (!entry) continue;
        entries_.push_back(*entry);
        ++count_;
        // Raised once the entry is in the table, so the handler can already look it up. The text
        // is a reference into the list: a handler must not add or remove entries while it still
        // uses it.
        if (EmumResTable) EmumResTable(entries_.back().id, entries_.back().text);
    }
}

int32_t clsReadString::FindResID(int16_t id) const {
    if (count_ <= 0) return -1;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

std::u16string clsReadString::GetResString(int16_t id, std::u16string_view def) const {
    const int32_t i = FindResID(id);
    return i < 0 ? std::u16string(def) : entries_[static_cast<size_t>(i)].text;
}

void clsReadString::SetResString(int16_t id, const std::u16string& value) {
    const int32_t i = FindResID(id);
    if (i >= 0) entries_[static_cast<size_t>(i)].text = value;
}

std::optional<ResError> clsReadString::AddResString(int16_t id, const std::u16string& value) {
    if (FindResID(id) >= 0)
        return ResError{9, u"ID already exsits in the table. [" + NumberText(id) + u"]"};
    if (count_ < 0) count_ = 0;
    entries_.push_back(ResEntry{id, value});
    ++count_;
    return std::nullopt;
}

void clsReadString::RemoveResString(int16_t id) {
    const int32_t i = FindResID(id);
    if (i < 0) return;
    entries_.erase(entries_.begin() + i);
    // Removing the last entry leaves -1 rather than 0. FindResID treats both as empty, and
    // AddResString lifts -1 to 0 before counting, so the first new entry gives 1.
    if (--count_ == 0) count_ = -1;
}

std::u16string ResTableText(const std::vector<ResEntry>& entries) {
    std::u16string out;
    for (const ResEntry& e : entries) out += NumberText(e.id) + u" " + e.text + u"\r\n";
    return out;
}
