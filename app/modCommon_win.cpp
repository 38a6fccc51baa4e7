/*
 * Tests folders and files, finds special and temporary locations, and does small file jobs with
 * direct system calls. The existence tests share one helper that lists a pattern and stops at the
 * first acceptable entry; reading a file and choosing the folder of a temporary name build on
 * those tests. Failures come back as empty results, false or an error number, except from the
 * folder creation, which reports nothing. The temporary folder is the one value kept between
 * calls.
 */
#include "app/modCommon_win.h"

#include <shlobj.h>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "app/SettingText.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "app/modCommon.h"

namespace {
std::wstring WithSlash(const std::wstring& path) { return ToWide(WithBackslash(ToU16(path))); }

// Whether a listing of `pattern` finds an entry accepted by `accept`.
template <typename Accept>
bool ListingFinds(const std::wstring& pattern, Accept accept) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
        // With a wildcard the first entry may be refused and a later one accepted, so the walk
        // goes on until one passes. Leaving by break rather than return lets FindClose run in both
        // cases.
        if (accept(data)) {
            found = true;
            break;
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

bool IsPlainFile(const WIN32_FIND_DATAW& d) {
    return (d.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}
}  // namespace

std::wstring GetExePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A cut answer returns the whole buffer size, so only a smaller n proves the path
        // complete. With the first buffer of 260 characters, a result of 260 leads to another try
        // with 520.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);  // long paths: the answer was cut
    }
}

std::wstring GetProgramFolder() {
    const std::wstring exe = GetExePath();
    const size_t slash = exe.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : exe.substr(0, slash);
}

std::wstring GetSpecialFolderPath(HWND owner, const std::wstring& folderId) {
    const auto id = TextToLong(ToU16(folderId));
    if (!id) return {};
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathW(owner, buffer, *id, FALSE)) return {};
    return std::wstring(buffer);  // cut at the first NUL
}

std::wstring GetTempFolder() {
    static std::wstring cached;
    if (cached.empty()) {
        wchar_t buffer[MAX_PATH + 1] = {};
        const DWORD n = GetTempPathW(MAX_PATH, buffer);
        // A buffer that is too small makes the call return the size it needs, which is above
        // MAX_PATH and must not be taken as a text length. Nothing is cached then, so the next
        // call asks again.
        if (n > 0 && n <= MAX_PATH) cached = WithSlash(std::wstring(buffer, n));
    }
    return cached;
}

std::wstring MakeTempFileName(std::wstring prefix, std::wstring& folder, std::u16string_view titleText) {
    // The system uses at most three characters of a prefix, so "TMP" shows only after a shorter
    // title: "Al" becomes "AlTMP" and the file name starts with "AlT".
    if (prefix.empty()) prefix = ToWide(titleText.substr(0, 3)) + L"TMP";
    if (!DirectoryExists(folder)) folder = GetTempFolder();
    wchar_t buffer[MAX_PATH + 1] = {};
    // The 0 lets the system pick an unused number and create the file, which reserves the name for
    // the caller.
    if (GetTempFileNameW(folder.c_str(), prefix.c_str(), 0, buffer) == 0) return {};
    return std::wstring(buffer);
}

bool DirectoryExists(const std::wstring& folder) {
    if (folder.empty()) return false;
    // An empty subfolder still lists "." and "..", so accepting whatever entry comes first is
    // enough.
    return ListingFinds(WithSlash(folder) + L"*.*", [](const WIN32_FIND_DATAW&) { return true; });
}

bool FolderExists(const std::wstring& folder) {
    // An empty text lists "\*.*", the root of the current drive.
    return ListingFinds(WithSlash(folder) + L"*.*", [](const WIN32_FIND_DATAW&) { return true; });
}

bool FileIsPresent(const std::wstring& path) {
    if (path.empty()) return false;
    return ListingFinds(path, IsPlainFile);
}

void CreateFolderTree(const std::wstring& path) {
    std::wstring built;
    size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (first) {
            built = part;  // the root is never created
            first = false;
        } else if (!part.empty()) {
            // CreateDirectoryW makes one level at a time, so parents come first: "C:\a\b" creates
            // "C:\a", then "C:\a\b". Doubled or trailing backslashes give empty parts and are
            // skipped.
            built += L"\\" + part;
            CreateDirectoryW(built.c_str(), nullptr);
        }
        start = end + 1;
    }
}

bool WriteTextFile(const std::wstring& path, const std::wstring& text) {
    std::vector<uint8_t> bytes = ToAnsiBytes(ToU16(text));
    bytes.push_back('\r');
    bytes.push_back('\n');
    return WriteWholeFile(PathFromText(ToU16(path)), bytes);
}

std::vector<uint8_t> ReadFileBytes(const std::wstring& path) {
    if (!FileIsPresent(path)) return {};
    return ReadWholeFile(PathFromText(ToU16(path))).value_or(std::vector<uint8_t>{});
}

uint32_t SaveResourceToFile(int32_t resourceId, const std::wstring& resourceType, const std::wstring& path) {
    HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), resourceType.c_str());
    if (!info) return GetLastError();
    HGLOBAL data = LoadResource(nullptr, info);
    // The bytes lie in the loaded program image, so there is nothing to free afterwards.
    const void* bytes = data ? LockResource(data) : nullptr;
    const DWORD size = SizeofResource(nullptr, info);
    if (!bytes) return GetLastError();
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return GetLastError();
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes, size, &written, nullptr)) return GetLastError();
    return 0;
}
