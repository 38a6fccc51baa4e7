/*
 * Asks the settings store for the key text and puts the built-in one in place of an empty answer.
 */
#include "app/CipherKey_win.h"

#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"
#include "app/clsDES.h"

std::u16string CipherKeyText() {
    std::u16string key = ToU16(ReadSetting(u"CipherKeyText"));
    if (key.empty()) key = kDefaultCipherKeyText;
    return key;
}
