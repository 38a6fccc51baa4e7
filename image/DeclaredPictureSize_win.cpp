/*
 * Lets the declared-size walk read from a Windows file handle, seeking before each read so that
 * blocks may be asked for in any order.
 */
#include "image/DeclaredPictureSize_win.h"

#include <string>

#include "base/FileUnicode_win.h"

ReadBytesAt ReadFromFile(HANDLE file) {
    return [file](int64_t offset, std::span<uint8_t> out) {
        LARGE_INTEGER at{};
        at.QuadPart = offset;
        DWORD got = 0;
        // ReadFile also succeeds at the end of the file with fewer bytes, so the count must match
        // too.
        return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
               ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size();
    };
}

ReadRefusal DeclaredSizeRefusal(HANDLE file, int64_t size) { return DeclaredSizeRefusal(size, ReadFromFile(file)); }

ReadRefusal DeclaredSizeRefusal(std::wstring_view fileName) {
    const std::wstring name(fileName);
    const UniqueFile file = OpenFileUnicode(name.c_str(), true);
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return ReadRefusal::None;
    return DeclaredSizeRefusal(file.get(), size.QuadPart);
}
