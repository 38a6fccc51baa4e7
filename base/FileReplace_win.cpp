/*
 * Replaces a file by a move, taking the target's attributes off beforehand and putting them back
 * after.
 */
#include <windows.h>

#include "base/FileReplace.h"

bool MoveOverFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Read before the move, because the moved file brings its own attributes along.
    const DWORD oldAttrs = GetFileAttributesW(to.c_str());
    const bool existed = oldAttrs != INVALID_FILE_ATTRIBUTES;
    // MoveFileExW refuses to replace a read-only file.
    if (existed && (oldAttrs & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(to.c_str(), oldAttrs & ~FILE_ATTRIBUTE_READONLY);
    const bool ok = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (existed) {
        const DWORD keep = oldAttrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
        // Read-only is not carried over; NORMAL clears the temporary file's own attributes when
        // there are none to keep.
        if (ok) SetFileAttributesW(to.c_str(), keep ? keep : FILE_ATTRIBUTE_NORMAL);
        else SetFileAttributesW(to.c_str(), oldAttrs);
    }
    return ok;
}
