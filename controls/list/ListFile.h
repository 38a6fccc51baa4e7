// The list file: every row as a "[Task n]" section of "Key=value" lines, in
// the system's ANSI code page with CR LF line ends, and read back into rows.
// Text keys are written only when not empty, number and flag keys always;
// the row's picture is not kept, Value and AddString are written but not
// read. Reading takes every section in file order (whatever its name), the
// first of a key in it, and values whole; a line break in a value ends it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list/ListRows.h"

std::u16string ListFileText(const ListRows& rows);
// The rows as AddItem takes them: no picture, no AddString, no duplicate
// test. A missing key, or a value that does not convert, gives the empty
// value of its field (empty text, False, 0).
std::vector<ListItemArgs> ParseListFile(std::u16string_view text);

// A name without a folder is taken in the current folder, for writing and
// reading alike; empty for an empty name.
std::filesystem::path ListFilePath(std::u16string_view fileName);
// Replaces the file only once the new one is complete; false (the old file
// as it was) when it could not be written.
bool SaveListFile(std::u16string_view fileName, const ListRows& rows);
// Nothing when the file cannot be read.
std::optional<std::vector<ListItemArgs>> LoadListFile(std::u16string_view fileName);
