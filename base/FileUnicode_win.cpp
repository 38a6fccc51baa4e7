/*
 * Opens, deletes and tests files through either the wide or the narrow Windows interface. Each
 * routine first settles the choice with UseWide, and on the narrow path converts the name with
 * NarrowName.
 */
#include "base/FileUnicode_win.h"

#include <string>

namespace {
bool UseWide(bool wide) { return wide || IsWindowUnicode(GetDesktopWindow()); }

// Narrow names go through the ANSI code page, as the narrow interface would.
std::string NarrowName(const wchar_t* name) {
    // Length -1 means the name is null-terminated and n counts that null, so the string holds one
    // null of its own at the end. A failed conversion leaves a single null, which the file calls
    // see as an empty name.
    const int n = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n : 1, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, name, -1, s.data(), n, nullptr, nullptr);
    return s;
}
}  // namespace

UniqueFile OpenFileUnicode(const wchar_t* fileName, bool forReading, bool wide) {
    wide = UseWide(wide);
    if (forReading) {
        const DWORD attrs = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL;
        if (wide)
            return UniqueFile(CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, attrs, nullptr));
        return UniqueFile(CreateFileA(NarrowName(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, attrs, nullptr));
    }
    // CREATE_ALWAYS is denied on an existing hidden or system file unless the same attributes are
    // passed, so they are read first. A missing file or a folder falls back to NORMAL.
    DWORD attrs = wide ? GetFileAttributesW(fileName) : GetFileAttributesA(NarrowName(fileName).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY)) attrs = FILE_ATTRIBUTE_NORMAL;
    // A read-only file cannot be replaced in place; the old attributes are
    // given to the new file all the same.
    if (wide)
        return UniqueFile(CreateFileW(fileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attrs, nullptr));
    // Share mode 0 keeps others from opening the file while this handle is open. CREATE_ALWAYS
    // empties an existing file at once, before anything is written.
    return UniqueFile(CreateFileA(NarrowName(fileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, attrs, nullptr));
}

bool DeleteFileUnicode(const wchar_t* fileName, bool wide) {
    // DeleteFile refuses read-only files, hence the attribute reset first. For a missing file the
    // reset already fails and the result is false.
    if (UseWide(wide))
        return SetFileAttributesW(fileName, FILE_ATTRIBUTE_NORMAL) && DeleteFileW(fileName);
    const std::string n = NarrowName(fileName);
    return SetFileAttributesA(n.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileA(n.c_str());
}

bool FileExistsUnicode(const wchar_t* fileName, bool wide) {
    // Anything with readable attributes counts, folders included.
    if (UseWide(wide)) return GetFileAttributesW(fileName) != INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesA(NarrowName(fileName).c_str()) != INVALID_FILE_ATTRIBUTES;
}
