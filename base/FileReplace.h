// The system's half of replacing a file: moving a finished temporary file
// over the target in one step.
#pragma once
#include <filesystem>

// Moves `from` over `to` (which may exist, even read-only: it is replaced
// and keeps its hidden, system and archive attributes). False leaves both as
// they were.
bool MoveOverFile(const std::filesystem::path& from, const std::filesystem::path& to);
