/*
 * Fills the settings from one of two sources, the rows when the text is empty and the script
 * otherwise, and passes each text found to ReadImageSettingText with the field's own rule for that
 * source.
 */
#include "compose/ReadImageSettings.h"

#include <string>
#include <vector>

namespace {
void ReadFromRows(ImageSettings& settings, const ISettingsRows& rows) {
    for (const ImageSettingField& field : ImageSettingFields())
        ReadImageSettingText(settings, field, field.fromRows, rows.ListFromKey(field.key));
}

void ReadFromScript(CompositionState& state, std::u16string_view text, const ScriptTipHandler& showTip) {
    for (std::u16string_view line : ScriptLines(text)) {
        const std::vector<std::u16string> fields = ScriptLineFields(line);
        const std::u16string& tag = fields[0];
        if (tag == kScriptElementsTag) {
            // Kept whole, even malformed: the composition decides what it draws.
            state.ScriptElementLines.emplace_back(line);
        } else if (tag == kScriptSettingTag) {
            // A setting needs a tag, a key and a value: a shorter line is skipped, fields after
            // the third are ignored, and an unknown key changes nothing.
            if (fields.size() < 3) continue;
            if (const ImageSettingField* field = FindImageSettingField(fields[1]))
                ReadImageSettingText(state.Settings, *field, field->fromScript, fields[2]);
        } else if (tag == kScriptTipTag) {
            // Calling an empty std::function throws, so without a handler the tip is dropped.
            if (fields.size() >= 2 && showTip) showTip(fields[1]);
        }
    }
}
}  // namespace

void ReadImageSettings(CompositionState& state, const ISettingsRows& rows, std::u16string_view text,
                       const ScriptTipHandler& showTip) {
    if (text.empty()) ReadFromRows(state.Settings, rows);
    else ReadFromScript(state, text, showTip);
}
