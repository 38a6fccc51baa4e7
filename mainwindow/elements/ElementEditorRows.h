// The element editor's rows as one table: a group header and one row per
// field of an element record but the two literals, each with its key,
// title, kind, starting value, choices and the record field it shows. Three
// rows keep in the record the position of their value in their choices
// instead of the value. FillElementPanel builds the editor from the table
// and, given a record, shows the record in it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/PropertySet.h"
#include "render/layers/IElementEditorRows.h"

inline constexpr int32_t kElementEditorRowCount = 26;

struct ElementEditorRowDef {
    std::u16string_view key;  // "0" for the header
    int32_t titleId = 0;
    int32_t titleSuffixId = 0;  // a second UI text joined without a blank; 0 none
    int32_t kind = 0;           // the list's ModeStyle
    int32_t field = -1;         // record field; -1 for the header
    bool position = false;      // the field holds the choice position
};

// The 26 rows in list order.
const std::vector<ElementEditorRowDef>& ElementEditorRowDefs();

// "name, size, bold, italic, charset, strikethrough, underline, weight",
// the size in its shortest form (8.25; 9 rather than 9.0).
std::u16string FontSpecText(const FontSpec& font);

// What the rows start with beyond the table: the text row holds the product
// name, the font row the main window's font.
struct ElementEditorStart {
    std::u16string productName;
    FontSpec windowFont;
};

// The rows as appended, titles and choices from the UI texts in force.
std::vector<ElementEditorRow> ElementEditorRows(const ElementEditorStart& start);

// Rebuilds the editor: off, cleared, the 26 rows at their starting values,
// then (for a non-empty record) every field in ascending order shown in its
// row; position fields select the choice at their number, and one that is no
// whole number of the row's choices leaves the starting value. On again at
// the end, so the editor paints once and its change handling sees none of
// the writes.
void FillElementPanel(IElementEditorRows& editor, std::u16string_view record, const ElementEditorStart& start);

// The element row's display text from the editor: the position row's title
// and value, then the text row's, as "title<value> title<value>".
std::u16string EditorDisplayText(const IElementEditorRows& editor);
// The element record from the editor: each field from its row by key, the
// position rows as their choice position, the two literals as they are.
std::u16string EditorRecordText(const IElementEditorRows& editor);
