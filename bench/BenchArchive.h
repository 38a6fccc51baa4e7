// imgbench pkz-index: the archive's lookup by index over many entries.
#pragma once
#include <string>
#include <vector>

// Arguments: [ENTRIES] (default 1000). Writes an archive of that many
// 1,000-byte entries in the temporary folder, then times opening it and
// asking GetFileInfo and GetFileLength of every index, the median of
// `repeat` runs. The exit code of the command.
int ArchiveIndexCommand(const std::vector<std::string>& args, int repeat);
