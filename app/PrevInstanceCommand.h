// The plain rules of the single-instance hand-over: the application id,
// the program's own argument text and the split of a handed-over command
// line into existing files, existing folders and other words.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The executable's file name without its extension, then the major and the
// minor version in plain decimal: editor.exe 3.12 gives "editor312".
std::u16string DefaultAppId(std::u16string_view exeFileName, int32_t major, int32_t minor);

// The argument text of a whole command line: what follows the program path
// (quoted or not) and the blanks that separate it, otherwise unchanged.
std::u16string CommandTail(std::u16string_view commandLine);

// Leading and trailing blanks (spaces only) removed.
std::u16string TrimBlanks(std::u16string_view text);

enum class PathKind { Missing, File, Folder };

struct CommandLists {
    std::vector<std::u16string> Files;
    std::vector<std::u16string> Folders;
    std::vector<std::u16string> Parameters;
};

// Splits at every quote-blank-quote; each piece loses its quotes and outer
// blanks. An existing folder gets a trailing backslash, an existing file
// goes as it is, and a piece naming nothing is split at single blanks into
// parameters. Empty pieces and parts are dropped.
CommandLists SplitCommand(std::u16string_view text, const std::function<PathKind(const std::u16string&)>& kindOf);
