#include <cstdio>

#include "base/FileReplace.h"

bool MoveOverFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename() replaces the directory entry whatever the old file's mode.
    return std::rename(from.c_str(), to.c_str()) == 0;
}
