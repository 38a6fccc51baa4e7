#include <windows.h>

#include "base/WideText_win.h"
#include "app/clsReadString.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "base/FileUnicode_win.h"

void LoadLanguageTexts(const std::u16string& programFolder, const std::u16string& appTitleText,
                       const std::u16string& productName) {
    const std::u16string path = WithBackslash(programFolder) + u"language.ini";
    clsReadString file;
    // A file that cannot be read, or one too large to be a language file,
    // gives the built-in texts.
    const bool read = FileExistsUnicode(ToWide(path).c_str(), true) && !file.LoadResFile(path, kLanguageFileLimit);
    FillLanguageTexts(Language(), read ? &file : nullptr, appTitleText, productName);
}
