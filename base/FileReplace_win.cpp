#include "base/FileReplace_win.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "base/WinHandles_win.h"

namespace {
bool WriteAll(HANDLE f, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!WriteFile(f, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
        done += wrote;
    }
    return FlushFileBuffers(f) != 0;
}
}  // namespace

bool ReplaceFileContents(std::wstring_view pathView, std::span<const uint8_t> bytes) {
    const std::wstring path(pathView);
    if (path.empty()) return false;
    std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    if (folder.empty()) folder = L".";
    wchar_t temp[MAX_PATH + 16];
    if (!GetTempFileNameW(folder.c_str(), L"qm~", 0, temp)) return false;
    bool ok;
    {
        UniqueFile f(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ok = f && WriteAll(f.get(), bytes);
    }
    if (ok) {
        // A read-only target is replaced all the same; its other attributes
        // are given back to the new file.
        const DWORD oldAttrs = GetFileAttributesW(path.c_str());
        const bool existed = oldAttrs != INVALID_FILE_ATTRIBUTES;
        if (existed && (oldAttrs & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesW(path.c_str(), oldAttrs & ~FILE_ATTRIBUTE_READONLY);
        ok = MoveFileExW(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (existed) {
            const DWORD keep = oldAttrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
            if (ok) SetFileAttributesW(path.c_str(), keep ? keep : FILE_ATTRIBUTE_NORMAL);
            else SetFileAttributesW(path.c_str(), oldAttrs);
        }
    }
    if (!ok) DeleteFileW(temp);
    return ok;
}
