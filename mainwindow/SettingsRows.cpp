/*
 * Builds the settings panel's rows from a fixed table of keys, text numbers and kinds. Each call
 * looks up titles, choices and defaults anew, so rows built earlier keep their old texts after a
 * change of language. The table's order is the order of the result.
 */
#include "mainwindow/SettingsRows.h"

#include <iterator>

#include "app/modLanguage.h"
#include "base/Text.h"
#include "compose/SettingsRowChoices.h"
#include "controls/list/ListboxItem.h"

namespace {
// A row's title: one UI text, or two joined without a blank.
struct RowLayout {
    std::u16string_view key;  // "0" for a header
    int32_t titleId;
    // For ImageOpacity, text 459 is followed directly by text 148; any space between them must be
    // part of the texts.
    int32_t titleSuffixId;  // 0 for none
    int32_t kind;
};

// Short names only to keep the table below readable.
constexpr int32_t H = kRowGroup, L = kRowChoice, C = kRowColor;

// Rows are told apart by key, not by title: text 141 titles five of them. A key must match the
// setting's stored name, since choices and defaults are looked up by it.
constexpr RowLayout kRows[] = {
    {u"0", 137, 0, H},
    {u"ImageSize", 138, 0, L},
    {u"ImageFrameWidth", 145, 0, L},
    {u"ImageFrameColor", 146, 0, C},
    {u"ImagePNGOpacity", 458, 148, L},
    {u"ImageOpacity", 459, 148, L},
    {u"ImageBorderFrameWidth", 152, 0, L},
    {u"ImageBorderColor", 153, 0, C},
    {u"0", 158, 0, H},
    {u"ImageRadiusTL", 262, 248, L},
    {u"ImageRadiusSize1", 141, 0, L},
    {u"ImageRadiusTR", 264, 248, L},
    {u"ImageRadiusSize2", 141, 0, L},
    {u"ImageRadiusBL", 256, 248, L},
    {u"ImageRadiusSize3", 141, 0, L},
    {u"ImageRadiusBR", 258, 248, L},
    {u"ImageRadiusSize4", 141, 0, L},
    {u"0", 170, 0, H},
    {u"ImageBackShapeFrameWidth", 171, 0, L},
    {u"ImageBackShapeColorStyle", 272, 0, L},
    {u"ImageBackShapeColor1", 172, 0, C},
    {u"ImageBackShapeColor2", 173, 0, C},
    {u"ImageBackShapeColor3", 174, 0, C},
    {u"ImageOpacityBack", 148, 0, L},
    {u"0", 176, 0, H},
    {u"ImageShadowStyle", 149, 0, L},
    {u"ImageShadowColor", 150, 0, C},
    {u"ImageShadowDepth", 151, 0, L},
    {u"0", 213, 0, H},
    {u"ImageTornEdge1", 263, 0, L},
    {u"ImageTornEdge2", 257, 0, L},
    {u"ImageTornEdge3", 259, 0, L},
    {u"ImageTornEdge4", 261, 0, L},
    {u"0", 163, 0, H},
    {u"ImageTagRadius", 191, 0, L},
    {u"ImageTagRadiusSize", 141, 0, L},
    {u"ImageTagRadiusColor", 146, 0, C},
    {u"ImageTagRadiusBorderColor", 174, 0, C},
    {u"ImageTagRadiusOpacity", 148, 0, L},
    {u"0", 190, 0, H},
    {u"ImagePos", 191, 0, L},
    {u"ImageSize2", 138, 0, L},
    {u"0", 169, 0, H},
    {u"ImageRotate", 169, 0, L},
    {u"ImageCanvasRotate", 445, 0, L},
    {u"ImageFlip", 267, 0, L},
};
// Adding or removing a row without changing the public count stops the build here.
static_assert(std::size(kRows) == kSettingsRowCount);
}  // namespace

std::vector<SettingsRowDef> SettingsPanelRows(const SettingEnvironment& env) {
    std::vector<SettingsRowDef> rows;
    rows.reserve(std::size(kRows));
    for (const RowLayout& r : kRows) {
        SettingsRowDef row;
        row.key = std::u16string(r.key);
        row.title = UiText(r.titleId) + (r.titleSuffixId ? UiText(r.titleSuffixId) : std::u16string());
        row.kind = r.kind;
        // Only list rows get choices; joined by "|", a choice must not contain that character
        // itself.
        if (r.kind == kRowChoice) row.choices = JoinText(SettingsRowChoices(r.key), u"|");
        // Headers share the key "0", which names no setting, so no default is looked up for them.
        if (r.kind != kRowGroup) row.byDefault = SettingDefaultText(r.key, env);
        rows.push_back(std::move(row));
    }
    return rows;
}
