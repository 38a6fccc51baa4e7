/*
 * Loads a program file's version resource into memory and picks the version numbers and the
 * product name out of it. Missing version data gives no result; a missing name still gives the
 * numbers.
 */
#include "app/ProgramVersion_win.h"

#include <cstdio>
#include <vector>

#include "base/WideText_win.h"

std::optional<ProgramVersion> ReadProgramVersion(const std::wstring& programPath) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(programPath.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<uint8_t> block(size);
    if (!GetFileVersionInfoW(programPath.c_str(), 0, size, block.data())) return std::nullopt;

    // VerQueryValueW hands out pointers into `block`, so what is kept must be copied before
    // `block` goes.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) || !fixed ||
        len < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    ProgramVersion v;
    v.major = HIWORD(fixed->dwFileVersionMS);
    v.minor = LOWORD(fixed->dwFileVersionMS);
    v.revision = LOWORD(fixed->dwFileVersionLS);

    struct Translation { WORD language, codePage; };
    Translation* tr = nullptr;
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&tr), &len) && tr &&
        len >= sizeof(Translation)) {
        // The first language and code page pair names the string table: 0x0409 and 0x04B0 give
        // `\StringFileInfo\040904b0\ProductName`.
        wchar_t query[64];
        swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\ProductName", tr->language, tr->codePage);
        wchar_t* name = nullptr;
        if (VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&name), &len) && name && len > 0)
            v.productName = ToU16(std::wstring(name, wcsnlen(name, len)));
    }
    return v;
}
