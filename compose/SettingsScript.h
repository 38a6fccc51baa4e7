// The settings script as a file: Action.spt (the elements from one run to
// the next), element projects and the script inside a template package. The
// file is the script's text in the ANSI code page, enciphered as a whole;
// there is never a plain copy on disk.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ISettingsRows.h"
#include "compose/ScriptFormat.h"
#include "render/layers/IElementList.h"

class clsDES;

// Which lines a script carries: elements, settings, or both.
enum class ScriptMode : int32_t { Elements = 0, Settings = 1, Both = 2 };

// Writes the version line (App().VersionKey), then by mode one line per
// element row and one per settings row that carries a setting (not the
// group headers), then the tip when there is one; enciphers the text with
// `cipher` under `keyText` and replaces `path` with it. The old file stays
// as it was unless the new one has been written completely. True when
// written; the callers report a failure.
bool SaveScriptFile(std::u16string_view path, ScriptMode mode, std::u16string_view tip, const IElementList& elements,
                    const ISettingsRows& settings, clsDES& cipher, std::u16string_view keyText);
// The same script, enciphered, in memory (a template package carries it as
// an entry); empty when the text could not be made or enciphered.
std::vector<uint8_t> EncipheredScript(ScriptMode mode, std::u16string_view tip, const IElementList& elements,
                                      const ISettingsRows& settings, clsDES& cipher, std::u16string_view keyText);

// The deciphered text of a script file (Action.spt, an element project);
// none when it cannot be read or deciphered, or has more bytes than a script
// file may (kMaxScriptFileBytes), when it is not read at all.
std::optional<std::u16string> ReadScriptFile(std::u16string_view path, clsDES& cipher, std::u16string_view keyText);

// Loads a deciphered script into the lists with painting off: the element
// list is emptied (in every mode) and, by mode, gets one row per well-formed
// element line, the settings rows get the values of the setting lines, and
// each tip goes to `showTip`. Element records stay text; no file they name
// is opened. The cipher has no check value, so a text of which no line
// carries a script tag (a damaged file, or one under another key) is no
// script: False, and the lists stay as they are.
bool LoadScriptIntoLists(std::u16string_view text, ScriptMode mode, IElementList& elements, ISettingsRows& settings,
                         const ScriptTipHandler& showTip);
