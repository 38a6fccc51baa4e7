// The question asked before a save replaces an existing file. Tests put an
// answer in place of the message box.
#pragma once
#include <string_view>

// True when the user agrees to replace the file.
bool AskOverwrite(std::wstring_view fileName);
void OverrideOverwriteQuestion(bool (*answer)(std::wstring_view fileName));
