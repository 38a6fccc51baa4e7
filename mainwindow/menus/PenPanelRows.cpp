/*
 * Builds the pen panel's properties, rows and height as plain data and finds the current pen,
 * reading settings through a function the caller passes in. Pen i takes its text from
 * kPenTextIds[i] and its key from PenRowKeys()[i], and both the rows and CurrentPen depend on that
 * pairing.
 */
#include "mainwindow/menus/PenPanelRows.h"

#include "app/modLanguage.h"

namespace {
// In the order of PenRowKeys; moving an entry in one list alone would mark the wrong pen.
constexpr int32_t kPenTextIds[5] = {378, 417, 441, 442, 443};
}

PanelSetup PenPanelSetup() {
    return {.toolMode = kToolPen,
            .titleStyle = 2,
            .showListTip = true,
            .width = 200,
            .editable = true,
            .showCheckBox = false};
}

const std::vector<std::u16string>& PenRowKeys() {
    static const std::vector<std::u16string> keys = {u"DrawPen1", u"DrawPen2", u"DrawPen3", u"DrawPen4", u"DrawPen5"};
    return keys;
}

// Header, five pens, spacer, three values, spacer, clear and close: 1 + 5 + 1 + 3 + 1 + 2 = 13
// rows. The header and the spacers share the key "0".
std::vector<PanelRow> PenPanelRows(const StoredSettingReader& stored) {
    std::vector<PanelRow> rows;
    rows.push_back({.key = u"0", .title = UiText(109), .modeStyle = 100});
    for (size_t i = 0; i < 5; ++i) rows.push_back({.key = PenRowKeys()[i], .text = UiText(kPenTextIds[i]), .modeStyle = 7});
    rows.push_back({.key = u"0", .modeStyle = 9});
    rows.push_back({.key = u"DrawPenColor", .text = stored(u"DrawPenColor", u"0"), .title = UiText(162), .modeStyle = 2});
    rows.push_back({.key = u"DrawPenWidth",
                    .text = stored(u"DrawPenWidth", u"5"),
                    .title = UiText(290),
                    .comboItems = u"1|2|3|4|5|6|7|8|9|10|12|15|20|30",
                    .modeStyle = 1});
    rows.push_back({.key = u"DrawPenOpacity",
                    .text = stored(u"DrawPenOpacity", u"100"),
                    .title = UiText(148),
                    .comboItems = u"0|5|10|15|20|25|30|35|40|45|50|55|60|65|70|75|80|85|90|95|100",
                    .modeStyle = 1});
    rows.push_back({.key = u"0", .modeStyle = 9});
    rows.push_back({.key = u"DrawPenClear", .text = UiText(214), .modeStyle = 7});
    rows.push_back({.key = u"Cancel", .text = UiText(379), .modeStyle = 7});
    return rows;
}

int32_t PenPanelHeight(int32_t rowCount, int32_t itemHeight, bool showListTip) {
    return rowCount * itemHeight + (showListTip ? itemHeight : 0);
}

// Stored values are pen texts, not keys, so they are compared with the texts of the current
// language.
std::optional<PenChoice> CurrentPen(std::u16string_view enabled) {
    for (size_t i = 0; i < 5; ++i)
        if (UiText(kPenTextIds[i]) == enabled) return PenChoice{PenRowKeys()[i], UiText(kPenTextIds[i]) + u" " + UiText(106)};
    return std::nullopt;
}
