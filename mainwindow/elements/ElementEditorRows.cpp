/*
 * Translates between the element record, a text of numbered fields, and the editor's rows, which
 * are found by key. ElementEditorRowDefs ties the two together: ElementEditorRows builds the rows
 * and their starting values from it, and FillElementPanel puts them into the editor and lays a
 * record over them. EditorRecordText goes the other way and writes the fields in the order of
 * ElementFields, the order in which FillElementPanel reads them. Position rows are converted on
 * both ways, because the record holds a number where the row shows a text. Titles and choices are
 * looked up at each build, so they follow the UI language then in force.
 */
#include "mainwindow/elements/ElementEditorRows.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "base/Text.h"
#include "controls/list/ListboxItem.h"
#include "render/layers/ElementRecord.h"

namespace {
// Short names that keep the table below in columns. F also decides which row gets the picture
// filter.
constexpr int32_t H = kRowGroup, L = kRowChoice, T = kRowText, C = kRowColor, F = kRowFile, N = kRowFont;

std::u16string UiTexts(std::initializer_list<int32_t> ids, std::u16string_view suffix = {}) {
    std::u16string out;
    // The bar goes in front of a text once something has been written, so the list has none at its
    // start or end; SplitText later cuts the choices at these bars.
    for (int32_t id : ids) out += (out.empty() ? u"" : u"|") + UiText(id) + std::u16string(suffix);
    return out;
}

// The choices of a row, from the UI texts in force.
std::u16string RowChoices(std::u16string_view key) {
    if (key == u"ElementsPos") return UiText(179) + u"|0x0|35x35|15%x10%";
    if (key == u"ElementsPos2") return u"XxY|-Xx-Y|-XxY|Xx-Y";
    if (key == u"ElementsShape")
        return UiTexts({249, 324, 325, 389, 326, 350, 351, 353, 308}) + u"|" + UiText(154) + u"1|" + UiText(154) +
               u"2|" + UiText(154) + u"3";
    if (key == u"ElementsSize")
        return u"20x20|25x25|30x30|35x35|40x30|40x40|45x45|50x50|55x55|60x60|65x65|70x70|75x75|80x80|85x85|90x90|"
               u"95x95|100x75|100x100|110x110|120x20|120x25|120x120|150x25|150x30|150x90|150x150|180x25|180x30|"
               u"180x60|180x180|200x200|210x210|230x150|230x230|250x90|250x120|250x250|320x120|320x240|480x90|"
               u"480x120|480x240|480x272|640x90|640x480";
    if (key == u"ElementsAngel") {
        std::u16string out;
        // Runs from 0 to 345 in steps of 15, which makes 24 choices; 360 is left out because it is
        // the same angle as 0.
        for (int32_t a = 0; a < 360; a += 15) out += (a ? u"|" : u"") + NumberText(a);
        return out;
    }
    // The record keeps the position in this list, not the text: a 2 means the third choice, UI
    // text 259. Reordering the choices, or putting one in the middle, would change the meaning of
    // records already made. The same holds for the colour style and the reflection.
    if (key == u"ElementsDirection") return UiTexts({261, 257, 259, 263});
    if (key == u"ElementsFontStyle") return UiTexts({249, 348, 354, 408, 409, 410, 419, 420});
    if (key == u"ElementsAlignment") return UiTexts({260, 259, 261});
    // Nine choices at positions 0 to 8: five texts, three numbered forms of UI text 342, and UI
    // text 421. The element kinds select some of them by number, so position 5 has to stay 342
    // followed by 1.
    if (key == u"ElementsColorStyle")
        return UiTexts({337, 338, 339, 340, 341}) + u"|" + UiText(342) + u"1|" + UiText(342) + u"2|" + UiText(342) +
               u"3|" + UiText(421);
    if (key == u"ElementsFrameWidth") return u"0|1|2|3|4|5|6|7|8|9|10";
    if (key == u"ElementsRadiusSize") return u"0|3|5|10|15|20|25|30|35|40|45|50|55|60|65|70|75|80|85|90";
    if (key == u"ElementsTouch") return u"5|6|8|9|10|12|15|18|20|25|30|35|40|45|50|55|60";
    if (key == u"ElementsTouchSize") return u"1|2|3|4|5|6|7|8|9|10|15|20|25|30";
    if (key == u"ElementsShadowStyle") return UiTexts({249, 250, 251});
    if (key == u"ElementsShadowDepth") return u"1|2|3|4|5|6|7|8|9|10";
    if (key == u"ElementsReflection") return UiTexts({104, 105});
    if (key == u"ElementsOpacity") return u"5|10|15|20|25|30|35|40|45|50|55|60|65|70|75|80|85|90|95|100";
    // Reached by the header and by the text, colour, font and file rows, which offer no list.
    return {};
}

constexpr std::u16string_view kPictureFilter =
    u"*.jpg; *.bmp; *.png; *.gif; *.ico|*.jpg; *.bmp; *.png; *.gif; *.ico";

std::u16string RowTitle(const ElementEditorRowDef& d) {
    return UiText(d.titleId) + (d.titleSuffixId ? UiText(d.titleSuffixId) : std::u16string());
}

// A whole number as a position field holds it; anything else is none.
std::optional<int32_t> PositionNumber(std::u16string_view text) {
    const std::optional<double> n = ParseNumberText(text);
    // The number must equal itself with the fraction cut off and must fit 32 bits: 2 passes, while
    // 2.5 and 3000000000 give none.
    if (!n || *n != static_cast<double>(static_cast<int64_t>(*n)) || *n < -2147483648.0 || *n > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(*n);
}
bool IsPositionKey(std::u16string_view key);
}  // namespace

const std::vector<ElementEditorRowDef>& ElementEditorRowDefs() {
    // The lines stand in list order, while the fifth value is the field's index in the record, so
    // a row may be moved but its index must stay. Fields 7 and 8 have no row. The table holds text
    // ids instead of texts, which lets it be built once and still serve after a change of
    // language.
    static const std::vector<ElementEditorRowDef> rows{
        {u"0", 346, 306, H, -1},
        {u"ElementsPos", 196, 0, L, 0},
        {u"ElementsPos2", 418, 0, L, 26},
        {u"ElementsText", 197, 0, T, 1},
        {u"ElementsShape", 322, 0, L, 2},
        {u"ElementsSize", 198, 0, L, 3},
        {u"ElementsAngel", 203, 0, L, 9},
        {u"ElementsDirection", 352, 0, L, 24, true},
        {u"ElementsFontStyle", 347, 0, L, 23},
        {u"ElementsFont", 200, 0, N, 6},
        {u"ElementsAlignment", 178, 0, L, 5},
        {u"ElementsColorStyle", 272, 0, L, 14, true},
        {u"ElementsColor", 199, 0, C, 4},
        {u"ElementsColor1", 205, 0, C, 15},
        {u"ElementsColor2", 206, 0, C, 16},
        {u"ElementsColor3", 207, 0, C, 17},
        {u"ElementsImageFile", 192, 0, F, 22},
        {u"ElementsFrameWidth", 204, 0, L, 10},
        {u"ElementsRadiusSize", 141, 0, L, 11},
        {u"ElementsTouch", 273, 0, L, 12},
        {u"ElementsTouchSize", 274, 0, L, 13},
        {u"ElementsShadowStyle", 208, 0, L, 18},
        {u"ElementsShadowColor", 209, 0, C, 19},
        {u"ElementsShadowDepth", 210, 0, L, 20},
        {u"ElementsReflection", 366, 0, L, 25, true},
        {u"ElementsOpacity", 212, 0, L, 21},
    };
    return rows;
}

namespace {
bool IsPositionKey(std::u16string_view key) {
    // Asks the table, so that a row marked there as a position row is treated as one both when a
    // record is shown and when it is read back. An unknown key counts as an ordinary value.
    for (const ElementEditorRowDef& d : ElementEditorRowDefs())
        if (d.key == key) return d.position;
    return false;
}
}  // namespace

std::u16string FontSpecText(const FontSpec& f) {
    // The size as a single holds it, in its own shortest form (8.25, not
    // 8.25000000);
    char size[32];
    // Seven significant digits hide the noise of widening a float to a double: 8.1 held as a float
    // widens to about 8.10000038 and would otherwise be written with those digits.
    std::snprintf(size, sizeof size, "%.7g", static_cast<double>(f.size));
    return JoinText({f.name, DecimalNumberText(std::strtod(size, nullptr)), FlagText(f.bold), FlagText(f.italic),
                     NumberText(f.charset), FlagText(f.strikethrough), FlagText(f.underline), NumberText(f.weight)},
                    u", ");
}

std::vector<ElementEditorRow> ElementEditorRows(const ElementEditorStart& start) {
    // The starting record is turned into text and split again, so the starting values have the
    // same form as fields read from a stored record.
    const std::vector<std::u16string> starting =
        SplitElementFields(ElementRecordText(StartingElementRecord(start.productName)));
    std::vector<ElementEditorRow> rows;
    for (const ElementEditorRowDef& d : ElementEditorRowDefs()) {
        ElementEditorRow row;
        row.key = std::u16string(d.key);
        row.title = RowTitle(d);
        row.kind = d.kind;
        row.choices = RowChoices(d.key);
        if (d.field >= 0) {
            const std::u16string& value = starting[static_cast<size_t>(d.field)];
            if (d.position) {
                const std::vector<std::u16string> choices = SplitText(row.choices, u"|");
                const std::optional<int32_t> n = PositionNumber(value);
                // The row shows a text, so the number is replaced by the choice at that position.
                // A number outside the choices leaves the text empty instead of reading past the
                // end of the list.
                if (n && *n >= 0 && *n < static_cast<int32_t>(choices.size())) row.text = choices[*n];
            } else {
                row.text = value;
            }
        }
        // Must follow the field branch above, which has already put the record's starting font
        // into this row; the window's font replaces it.
        if (d.key == u"ElementsFont") row.text = FontSpecText(start.windowFont);
        if (d.kind == F) {
            row.fileFilter = std::u16string(kPictureFilter);
            row.fileClear = true;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void FillElementPanel(IElementEditorRows& editor, std::u16string_view record, const ElementEditorStart& start) {
    editor.SetRefresh(false);
    editor.Clear();
    // All rows have to exist before the record is laid over them, because the writes below find
    // their row by key.
    for (const ElementEditorRow& row : ElementEditorRows(start)) editor.AddEditorRow(row);
    if (!record.empty()) {
        const std::vector<std::u16string> fields = SplitElementFields(record);
        const auto& fieldInfo = ElementFields();
        // Stops at the shorter of the two lists: a record with fewer fields leaves the remaining
        // rows at their starting values, and surplus fields are ignored.
        for (size_t i = 0; i < fields.size() && i < fieldInfo.size(); ++i) {
            const std::u16string_view key = fieldInfo[i].key;
            if (key.empty()) continue;  // the two literals have no row
            if (!IsPositionKey(key)) {
                editor.SetListFromKey(key, fields[i]);
            } else if (const std::optional<int32_t> n = PositionNumber(fields[i])) {
                // A field that is no whole number never gets here, and the row keeps the choice it
                // was built with.
                editor.SetComboListIndexFromKey(key, *n);
            }
        }
    }
    editor.SetRefresh(true);
}

std::u16string EditorDisplayText(const IElementEditorRows& editor) {
    return editor.TitleTextFromKey(u"ElementsPos") + u"<" + editor.ListFromKey(u"ElementsPos") + u"> " +
           editor.TitleTextFromKey(u"ElementsText") + u"<" + editor.ListFromKey(u"ElementsText") + u">";
}

std::u16string EditorRecordText(const IElementEditorRows& editor) {
    // A default record supplies the two fields that have no row, so the values they had in a
    // record shown earlier do not come back.
    const ElementRecord literals;
    std::vector<std::u16string> fields;
    for (const ElementFieldInfo& f : ElementFields()) {
        if (f.key.empty()) {
            fields.push_back(literals.*f.member);
            continue;
        }
        // Fields must be added in this order without gaps, since FillElementPanel tells them apart
        // by their index alone. A position row gives its number: the second colour style is stored
        // as 1, not as its text.
        fields.push_back(IsPositionKey(f.key) ? NumberText(editor.ComboListIndexFromKey(f.key)) : editor.ListFromKey(f.key));
    }
    return JoinElementFields(fields);
}
