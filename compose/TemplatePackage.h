// Template packages (".spz") handed to the program from outside: a PKZ
// archive whose first entry is an enciphered settings script, with an
// optional preview picture beside it. A package is checked before it is
// installed, so that a broken or foreign file never replaces a good one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/ReadImageSettings.h"

class clsDES;

// Whether `package` is a PKZ archive whose first entry deciphers (under
// `keyText`) to a settings script: lines whose first field is a script tag,
// the first of them the version line, no more of them than a script may
// carry and no more bytes than a script file may have (ScriptFormat.h). The cipher has no check value, so
// content that does not parse is what tells a wrong or damaged entry.
bool IsTemplatePackage(std::u16string_view package, clsDES& cipher, std::u16string_view keyText);

// Copies the package into `maskFolder` (with its trailing separator) under
// its own file name, and the preview beside it (the package's name with its
// last four characters replaced by ".jpg") under the same base name, each
// replacing a file of that name only once written whole. True when the
// package was installed.
bool InstallTemplatePackage(std::u16string_view package, std::u16string_view maskFolder);

// What a composition takes from a package as its mask: the archive opened
// read only (so a package on a read-only medium or with the read-only
// attribute applies), its first entry deciphered under the built-in key and
// read as a settings script into `state`, and its second entry, when there
// is one, left in `buffer`: the mask picture's bytes. `buffer` holds the
// archive's entries on the way. `tipHandler` is asked, only once the script
// has deciphered and just before it is read, where its tips go.
struct TemplateRead {
    bool package = false;  // a PKZ archive
    bool picture = false;  // its picture is in the buffer
    // Its script is more than a script may carry (ScriptWithinBounds, or a
    // longer entry than kMaxScriptFileBytes): nothing of it was read.
    bool refused = false;
};
TemplateRead ReadTemplateForComposition(const std::u16string& package, std::vector<uint8_t>& buffer,
                                        CompositionState& state, const ISettingsRows& rows,
                                        const std::function<ScriptTipHandler()>& tipHandler);
