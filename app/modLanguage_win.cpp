#include <windows.h>

#include "base/WideText_win.h"
#include "app/clsReadString.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "base/FileUnicode_win.h"

void LoadLanguageTexts(const std::u16string& programFolder, const std::u16string& appTitleText,
                       const std::u16string& productName) {
    const std::u16string path = WithBackslash(programFolder) + u"language.ini";
    if (FileExistsUnicode(ToWide(path).c_str(), true)) {
        clsReadString file;
        file.LoadResFile(path);  // a file that cannot be read leaves the table empty
        FillLanguageTexts(Language(), &file, appTitleText, productName);
    } else {
        FillLanguageTexts(Language(), nullptr, appTitleText, productName);
    }
}
