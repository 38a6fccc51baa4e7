// The selected element row of the element list: its display text and record
// as last built or taken, and the write-back of the editor's rows into it.
#pragma once
#include <functional>
#include <string>

#include "render/layers/IElementEditorRows.h"

class ListboxModel;

inline constexpr std::u16string_view kElementRowKey = u"ScriptElements";

struct SelectedElement {
    std::u16string SelectedElementText;
    std::u16string SelectedElementRecord;
};

// Rewrites the selected element row from the editor (its display text, then
// its record; title and check box stay) with the element list off, then
// composes once, also when nothing changed. No selected row, or a row that
// is no element row, changes and composes nothing.
void UpdateSelectedElement(ListboxModel& elementList, const IElementEditorRows& editor, SelectedElement& selected,
                           const std::function<void()>& compose);
