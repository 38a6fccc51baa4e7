// The file side of clsReadString: language files are text in the system's
// ANSI code page.
#include <windows.h>

#include "app/WideText_win.h"
#include "app/WinHandles_win.h"
#include "app/clsReadString.h"
#include "app/modCommon_win.h"

std::optional<ResError> clsReadString::LoadResFile(const std::u16string& lzFilename) {
    const std::wstring name = ToWide(lzFilename);
    if (!FileIsPresent(name)) return ResError{9, u"File Not Found:\r\n" + lzFilename};
    fileName_ = lzFilename;
    const std::vector<uint8_t> bytes = ReadFileBytes(name);
    const std::wstring text =
        AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    LoadResText(ToU16(text));
    return std::nullopt;
}

bool clsReadString::SaveResTable(const std::u16string& lzFilename) const {
    const std::string bytes = WideToAnsi(ToWide(ResTableText(entries_)));
    UniqueFile file(CreateFileW(ToWide(lzFilename).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}
