/*
 * Writes the editor's rows back to the selected element row, keeping the SelectedElement copy, the
 * list and the composed picture in step.
 */
#include "mainwindow/elements/SelectedElement.h"

#include "controls/list/ListboxModel.h"
#include "mainwindow/elements/ElementEditorRows.h"

void UpdateSelectedElement(ListboxModel& list, const IElementEditorRows& editor, SelectedElement& selected,
                           const std::function<void()>& compose) {
    const int32_t index = list.ListIndex();
    // The index is tested first, so ListKey is not asked for row -1.
    if (index == -1 || list.ListKey(index) != kElementRowKey) return;
    // Off, so the list's own change handling leaves the writes below alone.
    list.SetRefresh(false);
    selected.SelectedElementText = EditorDisplayText(editor);
    selected.SelectedElementRecord = EditorRecordText(editor);
    list.SetList(index, selected.SelectedElementText);
    list.SetListOther(index, selected.SelectedElementRecord);
    // On again before composing.
    list.SetRefresh(true);
    if (compose) compose();
}
