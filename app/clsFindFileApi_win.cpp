/*
 * Lists one folder by running the system's find-first/next search to its end and copying each hit
 * into a FoundItem. The one enumerator handed out keeps no state between calls.
 */
#include "app/clsFindFileApi_win.h"

#include <windows.h>

std::vector<FoundItem> FindFirstFileEnumerator::Enumerate(std::u16string_view pattern) {
    std::vector<FoundItem> items;
    const std::wstring wide(pattern.begin(), pattern.end());
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return items;
    do {
        FoundItem item;
        item.name.assign(reinterpret_cast<const char16_t*>(data.cFileName));
        item.attributes = static_cast<int32_t>(data.dwFileAttributes);
        // The system splits the size into two 32-bit halves: high 1 and low 5 give 4294967301
        // bytes.
        item.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        items.push_back(std::move(item));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return items;
}

IFileEnumerator& SystemFileEnumerator() {
    static FindFirstFileEnumerator enumerator;
    return enumerator;
}
