// The program values a secondary window reads as it opens: the texts, the
// product name and the theme's shades of the default theme.
#pragma once
#include "app/modLanguage.h"
#include "app/modMain.h"

inline void SetWindowTestTheme() {
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
    App().ProductName = u"Quillmara";
    App().ThemeStyle = 14;
    App().ThemeColor = 0xE1D6D5;
    App().ThemeLightColor = 0xF0EAEA;
    App().ThemeDarkColor = 0xAA9F9E;
}
