/*
 * Turns the stored effect settings into the rows of a checklist, and reads the same settings back
 * as the numbers of the effects switched on. Both walk the built-in names from 1 and use one
 * setting name per number, which is also the row's key, so numbering, keys and stored values must
 * change together.
 */
#include "mainwindow/menus/EffectPanelRows.h"

#include <cstdio>

#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "base/Text.h"

std::u16string EffectSettingName(int32_t n) { return u"ImageEffect" + NumberText(n); }

PanelSetup EffectPanelSetup() {
    return {.toolMode = kToolEffectList,
            .titleStyle = 0,
            .showListTip = true,
            .width = 200,
            .editable = false,
            .showCheckBox = true};
}

namespace {
std::u16string ThreeDigits(int32_t n) {
    char digits[16];
    // Pads to at least three digits: 7 gives "007", while 1000 keeps its four.
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(n));
    return Utf8ToU16(digits);
}
}  // namespace

int32_t PanelEffectCount() { return static_cast<int32_t>(BuiltinEffectNames().size()); }

EffectPanelContent EffectPanelRows(const std::vector<std::u16string>& languageNames, const StoredSettingReader& stored) {
    EffectPanelContent content;
    content.rows.push_back({.key = u"0", .title = UiText(164), .modeStyle = 100});
    content.rows.push_back({.key = u"Cancel", .text = UiText(379), .modeStyle = 7});
    const auto builtin = BuiltinEffectNames();
    for (int32_t n = 1; n <= PanelEffectCount(); ++n) {
        const std::u16string name = EffectSettingName(n);
        // Only the exact text "True" ticks the row; "true" or "1" leaves it off.
        const bool on = stored(name, u"False") == u"True";
        const size_t i = static_cast<size_t>(n - 1);
        // A language list that is too short or has an empty entry falls back to the built-in name
        // for that number alone.
        const std::u16string shown =
            i < languageNames.size() && !languageNames[i].empty() ? languageNames[i] : std::u16string(builtin[i]);
        content.rows.push_back({.key = name, .text = ThreeDigits(n) + u". " + shown, .checked = on});
        if (on) ++content.checkedCount;
    }
    content.tip = EffectCountTip(content.checkedCount);
    return content;
}

std::u16string EffectCountTip(int32_t count) { return UiText(106) + u" " + NumberText(count) + u" " + UiText(164); }

int32_t EffectPanelHeight(int32_t itemHeight, bool showListTip) {
    // The height doesn't follow the number of effects: an item height of 25 gives 250, or 275 with
    // the tip.
    return 10 * itemHeight + (showListTip ? itemHeight : 0);
}

// Applies the same test as the panel's check marks; the numbers come out ascending.
std::vector<int32_t> EffectsSwitchedOn(const StoredSettingReader& stored) {
    std::vector<int32_t> on;
    for (int32_t n = 1; n <= PanelEffectCount(); ++n)
        if (stored(EffectSettingName(n), u"False") == u"True") on.push_back(n);
    return on;
}
