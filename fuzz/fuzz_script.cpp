// The settings script as Action.spt, element projects and template scripts
// are read: the bytes deciphered under the program's key when they decipher,
// and as they are otherwise, then loaded into the lists in every mode and
// read as a template's image settings.
// Seeds: fuzz/script
#include <vector>

#include "app/clsDES.h"
#include "base/AnsiCodePage.h"
#include "compose/CompositionState.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ReadImageSettings.h"
#include "compose/SettingsScript.h"
#include "compose/StandInSettingsRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<uint8_t> deciphered = bytes;
    clsDES cipher;
    const bool enciphered = cipher.DecryptByte(deciphered, kDefaultCipherKeyText);
    for (const std::vector<uint8_t>* input : {&bytes, enciphered ? &deciphered : nullptr}) {
        if (!input) continue;
        const std::u16string text = FromAnsiBytes(*input);
        for (const ScriptMode mode : {ScriptMode::Elements, ScriptMode::Settings, ScriptMode::Both}) {
            StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
            MemoryElementList elements;
            LoadScriptIntoLists(text, mode, elements, rows, [](const std::u16string&) {});
        }
        CompositionState state;
        const StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
        ReadImageSettings(state, rows, text, [](const std::u16string&) {});
    }
    return 0;
}
