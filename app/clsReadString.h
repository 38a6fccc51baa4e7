// A table of (id, text) pairs read from a language file: lines of a numeric
// id, a blank and the text, read as comma-separated fields where a field in
// double quotes may hold commas.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BinaryFile.h"

struct ResError {
    int32_t number = 0;
    std::u16string description;
};

struct ResEntry {
    int16_t id = 0;
    std::u16string text;
};

// The fields of a file's text by the delimited-input rules: leading blanks
// skipped; a field ends at a comma or a line end; a field that starts with a
// double quote runs to the next quote (or, without one, to the line end) and
// whatever follows the closing quote up to the next comma is dropped.
std::vector<std::u16string> ReadDelimitedFields(std::u16string_view contents);

// One field as an entry: trimmed; the id part runs through the first blank
// and must be numeric (rounded to 16 bits); the text is everything after
// that blank, unchanged. No entry for an empty field, a field without a
// blank or a non-numeric id.
std::optional<ResEntry> ParseResField(std::u16string_view field);

class clsReadString {
public:
    // Raised once for every entry that LoadResFile adds.
    std::function<void(int16_t id, const std::u16string& text)> EmumResTable;

    void ClearResTable();
    // Replaces the table by the entries of the file (read in the system's
    // ANSI code page). A name that lists no plain file gives error 9, a file
    // larger than maxBytes (or one that cannot be read) error 7; either
    // leaves the table as it was.
    std::optional<ResError> LoadResFile(const std::u16string& lzFilename, uint64_t maxBytes = kMaxFormatFileSize);
    // The same from text already read.
    void LoadResText(std::u16string_view contents);
    // 0-based index of the first entry with the id, else -1.
    int32_t FindResID(int16_t ResID) const;
    std::u16string GetResString(int16_t ResID, std::u16string_view Default) const;
    // Replaces the first entry's text; nothing when the id is absent.
    void SetResString(int16_t ResID, const std::u16string& Value);
    // Appends an entry; an id already present gives error 9 and adds nothing.
    std::optional<ResError> AddResString(int16_t ResID, const std::u16string& Value);
    void RemoveResString(int16_t ResID);
    // Every entry as id, a blank, the text and CR LF, in table order, in the
    // ANSI code page; false when the file cannot be written.
    bool SaveResTable(const std::u16string& lzFilename) const;

    // -1 when new or after the last entry was removed, 0 after ClearResTable.
    int32_t Count() const { return count_; }
    const std::vector<ResEntry>& Entries() const { return entries_; }

private:
    std::vector<ResEntry> entries_;
    int32_t count_ = -1;
    std::u16string fileName_;
};

// The table as file text (what SaveResTable writes, before the code page).
std::u16string ResTableText(const std::vector<ResEntry>& entries);
