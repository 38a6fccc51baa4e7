/*
 * Reads the user's regional formats from Windows, falling back item by item to the defaults of
 * LocaleFormats.
 */
#include <windows.h>

#include "base/LocaleFormat.h"

namespace {
std::u16string LocaleText(LCTYPE type, const char16_t* fallback) {
    wchar_t buf[128];
    const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 128);
    // n counts the terminating null: 0 is a failure, including a text too long for buf, and 1 an
    // empty text. Both take the fallback.
    if (n <= 1) return fallback;
    return std::u16string(reinterpret_cast<const char16_t*>(buf), static_cast<size_t>(n - 1));
}
}  // namespace

LocaleFormats QueryLocaleFormats() {
    const LocaleFormats d;
    LocaleFormats f;
    f.shortDate = LocaleText(LOCALE_SSHORTDATE, d.shortDate.c_str());
    f.longTime = LocaleText(LOCALE_STIMEFORMAT, d.longTime.c_str());
    f.am = LocaleText(LOCALE_S1159, d.am.c_str());
    f.pm = LocaleText(LOCALE_S2359, d.pm.c_str());
    f.decimal = LocaleText(LOCALE_SDECIMAL, d.decimal.c_str());
    return f;
}
