/*
 * Turns the element list and the settings rows into tagged script lines, enciphers them as one
 * block and saves them. Loading takes two calls: one deciphers a file to text, the other checks
 * that text and applies it to the lists. Both directions share the mode tests and must agree on
 * field order: tag, text, flag, record for an element, and tag, key, value for a setting.
 */
#include "compose/SettingsScript.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SettingText.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/Text.h"
#include "render/layers/ElementRecord.h"

namespace {
// Group headers are keyed "0"; neither they nor keyless rows hold a setting.
bool CarriesSetting(std::u16string_view key) { return !key.empty() && key != u"0"; }

bool CarriesElements(ScriptMode mode) { return mode == ScriptMode::Elements || mode == ScriptMode::Both; }
bool CarriesSettings(ScriptMode mode) { return mode == ScriptMode::Settings || mode == ScriptMode::Both; }

// The version line is written in every mode, so even empty lists give a text that is not empty.
// The tip is also written in every mode, though loading passes it on only in modes that carry
// settings.
std::u16string ScriptText(ScriptMode mode, std::u16string_view tip, const IElementList& elements,
                          const ISettingsRows& settings) {
    std::u16string text = ScriptLine({kScriptVersionTag, App().VersionKey});
    if (CarriesElements(mode)) {
        for (int32_t i = 0; i < elements.ListCount(); ++i)
            text += ScriptLine({kScriptElementsTag, elements.List(i), FlagText(elements.ListIndexChecked(i)),
                                elements.ListOther(i)});
    }
    if (CarriesSettings(mode)) {
        for (int32_t i = 0; i < settings.ListCount(); ++i) {
            const std::u16string key = settings.ListKey(i);
            if (CarriesSetting(key)) text += ScriptLine({kScriptSettingTag, key, settings.List(i)});
        }
    }
    if (!tip.empty()) text += ScriptLine({kScriptTipTag, tip});
    return text;
}

// The element's kind name shown beside its row.
std::u16string ElementTitle(std::u16string_view record) {
    // Both indexes are tested against the field count, since a record may be short: one of 10
    // fields gives its own shape, but UI text 249 for the font style.
    constexpr size_t kShapeField = 2;
    constexpr size_t kFontStyleField = 23;
    const std::vector<std::u16string> fields = SplitElementFields(record);
    const std::u16string& none = UiText(249);
    return ElementRowTitle(fields.size() > kShapeField ? fields[kShapeField] : none,
                           fields.size() > kFontStyleField ? fields[kFontStyleField] : none);
}

// A line with fewer than four fields or an unreadable flag is dropped on its own, and the load
// goes on with the next. Extra fields are ignored.
void AddElementRow(const std::vector<std::u16string>& fields, IElementList& elements) {
    if (fields.size() < 4) return;
    const std::optional<bool> checked = TextToFlag(fields[2]);
    if (!checked) return;
    elements.AddItem(std::u16string(kScriptElementsTag), fields[1], fields[3], *checked, ElementTitle(fields[3]));
}
}  // namespace

std::vector<uint8_t> EncipheredScript(ScriptMode mode, std::u16string_view tip, const IElementList& elements,
                                      const ISettingsRows& settings, clsDES& cipher, std::u16string_view keyText) {
    std::vector<uint8_t> bytes = ToAnsiBytes(ScriptText(mode, tip, elements, settings));
    // The text always holds the version line: no bytes means the code page
    // refused it, and an empty frame must not stand in for the script.
    if (bytes.empty() || !cipher.EncryptByte(bytes, keyText)) return {};
    return bytes;
}

bool SaveScriptFile(std::u16string_view path, ScriptMode mode, std::u16string_view tip, const IElementList& elements,
                    const ISettingsRows& settings, clsDES& cipher, std::u16string_view keyText) {
    const std::vector<uint8_t> bytes = EncipheredScript(mode, tip, elements, settings, cipher, keyText);
    // The empty test comes first, so a failed encipherment never reaches the replacement and the
    // old file stays.
    return !bytes.empty() && ReplaceWholeFile(PathFromText(path), bytes);
}

std::optional<std::u16string> ReadScriptFile(std::u16string_view path, clsDES& cipher, std::u16string_view keyText) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(PathFromText(path), ec);
    // A missing file sets the error code instead of throwing. A file of exactly
    // kMaxScriptFileBytes is still read.
    if (ec || size > static_cast<uintmax_t>(kMaxScriptFileBytes)) return std::nullopt;
    return cipher.DecryptFileToString(path, keyText);
}

bool LoadScriptIntoLists(std::u16string_view text, ScriptMode mode, IElementList& elements, ISettingsRows& settings,
                         const ScriptTipHandler& showTip) {
    const std::vector<std::u16string_view> lines = ScriptLines(text);
    const bool anyScriptLine = std::any_of(lines.begin(), lines.end(), [](std::u16string_view line) {
        return IsScriptTag(ScriptLineFields(line)[0]);
    });
    // Both tests come before the first change to either list, so a refused text leaves rows and
    // painting untouched.
    if (!anyScriptLine || !ScriptWithinBounds(text)) return false;
    settings.SetRefresh(false);
    elements.SetRefresh(false);
    elements.Clear();
    for (std::u16string_view line : lines) {
        const std::vector<std::u16string> fields = ScriptLineFields(line);
        const std::u16string& tag = fields[0];
        if (tag == kScriptElementsTag) {
            if (CarriesElements(mode)) AddElementRow(fields, elements);
        } else if (tag == kScriptSettingTag) {
            // The count is tested before fields 1 and 2 are read. Header rows are skipped here as
            // in saving, so a line keyed "0" cannot overwrite a group header.
            if (CarriesSettings(mode) && fields.size() >= 3 && CarriesSetting(fields[1]))
                settings.SetListFromKey(fields[1], fields[2]);
        } else if (tag == kScriptTipTag) {
            if (CarriesSettings(mode) && fields.size() >= 2 && showTip) showTip(fields[1]);
        }
    }
    // Nothing returns between switching painting off and this point; a new early exit there would
    // have to switch it on again.
    settings.SetRefresh(true);
    elements.SetRefresh(true);
    return true;
}
