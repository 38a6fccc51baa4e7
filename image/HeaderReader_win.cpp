/*
 * Seeks before each read and compares the count, because ReadFile also succeeds with fewer bytes
 * at the file's end.
 */
#include "image/HeaderReader_win.h"

ReadBytesAt ReadFromFile(HANDLE file) {
    return [file](int64_t offset, std::span<uint8_t> out) {
        LARGE_INTEGER at{};
        at.QuadPart = offset;
        DWORD got = 0;
        return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
               ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size();
    };
}
