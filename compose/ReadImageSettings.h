// Fills the image settings just before a composition: from the settings
// rows, and then, for a template, from its settings script, which names only
// the settings it changes.
#pragma once
#include <string_view>

#include "app/ISettingsRows.h"
#include "compose/CompositionState.h"
#include "compose/ScriptFormat.h"

// With `text` empty every field is read from its row (a missing row reads
// as the empty text). Otherwise `text` is a settings script: each
// "ScriptSetting" line with a key of the table sets that field, each
// "ScriptElements" line is appended whole to state.ScriptElementLines and
// each "ScriptTip" line goes to `showTip` at once; the rows are not read.
void ReadImageSettings(CompositionState& state, const ISettingsRows& rows, std::u16string_view text,
                       const ScriptTipHandler& showTip);
