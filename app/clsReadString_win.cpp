// The file side of clsReadString: language files are text in the system's
// ANSI code page.
#include <windows.h>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/WideText_win.h"
#include "app/clsReadString.h"
#include "app/modCommon_win.h"

std::optional<ResError> clsReadString::LoadResFile(const std::u16string& lzFilename, uint64_t maxBytes) {
    const std::wstring name = ToWide(lzFilename);
    if (!FileIsPresent(name)) return ResError{9, u"File Not Found:\r\n" + lzFilename};
    // Measured before a byte is read, so a huge file costs nothing.
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(lzFilename), maxBytes);
    if (!bytes) return ResError{7, u"File too large or unreadable:\r\n" + lzFilename};
    fileName_ = lzFilename;
    LoadResText(FromAnsiBytes(*bytes));
    return std::nullopt;
}

bool clsReadString::SaveResTable(const std::u16string& lzFilename) const {
    return ReplaceWholeFile(PathFromText(lzFilename), ToAnsiBytes(ResTableText(entries_)));
}
