// The file side of clsReadString: language files are text in the system's
// ANSI code page.
#include <windows.h>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/WideText_win.h"
#include "app/clsReadString.h"
#include "app/modCommon_win.h"

std::optional<ResError> clsReadString::LoadResFile(const std::u16string& lzFilename) {
    const std::wstring name = ToWide(lzFilename);
    if (!FileIsPresent(name)) return ResError{9, u"File Not Found:\r\n" + lzFilename};
    fileName_ = lzFilename;
    LoadResText(FromAnsiBytes(ReadFileBytes(name)));
    return std::nullopt;
}

bool clsReadString::SaveResTable(const std::u16string& lzFilename) const {
    return ReplaceWholeFile(PathFromText(lzFilename), ToAnsiBytes(ResTableText(entries_)));
}
