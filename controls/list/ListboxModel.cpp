// The rows of the list and the members that read and write them by index
// and by key.
#include "controls/list/ListboxModel.h"

#include <algorithm>

#include "app/SettingText.h"
#include "base/Text.h"
#include "controls/list/ListChoices.h"
#include "controls/list/ListFile.h"

// Keeps the list's rows in step with the selection, the inline editors, the scroll position and
// the events. Members that change rows as a whole usually commit an open editor first, then alter
// rows_, repaint through Redraw and raise Change last. Single fields go through two shared
// writers, by index and by key, which differ in whether they commit the editor and raise
// ItemChange; reads share one helper that answers a missing row with an empty value. Since a
// raised event can call back into the list, indexes are tested again and row pointers fetched
// again after a step that raises one.
int32_t ListboxModel::AddItem(const ListItemArgs& args) {
    if (args.checkduplicate && rows_.HasDuplicateOf(args)) return 0;
    rows_.Append(MakeListboxItem(args));
    // The new row stands at the end, so pressedRow_ still names the row being edited. The
    // ItemChange this may raise already counts the new row.
    CloseEditors();
    Redraw(0, u"AddItem");
    Change.Raise(listIndex_, ListCount());
    return 0;
}

// Fields not named here keep the defaults of ListItemArgs: the row is enabled, has ModeStyle 0 and
// is added without a duplicate test.
void ListboxModel::AddItem(const std::u16string& key, const std::u16string& text, const std::u16string& other,
                           bool checked, const std::u16string& title) {
    AddItem({.ListKey = key, .Text = text, .TextOther = other, .ItemChecked = checked, .Title = title});
}

void ListboxModel::AddEditorRow(const ElementEditorRow& row) {
    ListItemArgs args{.ListKey = row.key, .Text = row.text, .Title = row.title, .ComboBoxItems = row.choices,
                      .Enable = true, .ModeStyle = row.kind, .SelectFileClear = row.fileClear};
    // An empty filter must not overwrite the default, or the row would lose kAllFilesFilter.
    if (!row.fileFilter.empty()) args.SelectFileFilter = row.fileFilter;
    AddItem(args);
}

// The rows go before the editors close, the reverse of RemoveItem, so CloseEditors finds no row to
// write to. IndexChange comes even when nothing was selected.
void ListboxModel::Clear() {
    SetScrollTimer(false);
    rows_.Clear();
    listIndex_ = -1;
    IndexChange.Raise();
    // The pressed row is gone: an open editor is hidden and its text lost.
    CloseEditors();
    Redraw(0, u"Clear");
    Change.Raise(-1, 0);
}

// Removing a row always drops the selection, even when another row was selected. An index outside
// the rows leaves the editor, the timer and the selection alone.
void ListboxModel::RemoveItem(int32_t index) {
    if (!rows_.Has(index)) return;
    // An open editor's text goes into its row while the rows are in place.
    CloseEditors();
    SetScrollTimer(false);
    listIndex_ = -1;
    IndexChange.Raise();
    // Handlers of ItemChange and IndexChange have run by now and may have removed rows, so the
    // index is tested again.
    if (!rows_.Has(index)) return;
    // The height has to be read while the row still exists. The offset shrinks by it but stops at
    // 0: 100 with a row of 40 gives 60, 30 gives 0.
    scroll_.offset = std::max(0, scroll_.offset - RowHeight(index));
    if (const auto value = ScrollBarValueOf(scroll_.offset, scroll_.maxOffset)) SetScrollBarValue(*value);
    rows_.Remove(index);
    Redraw(0, u"RemoveItem");
    Change.Raise(-1, ListCount());
}

// SetListIndex repaints only when the selection changes, so a move that ends on the selected index
// needs its own Redraw. Change is raised in both cases.
void ListboxModel::FinishMove(int32_t selected, std::u16string_view reason) {
    const bool moves = selected != listIndex_;
    SetListIndex(selected);
    // The selection stayed: the new order still has to be shown.
    if (!moves) Redraw(0, reason);
    Change.Raise(listIndex_, ListCount());
}

// The target is worked out before anything is touched, so a move that leads nowhere neither closes
// the editor nor raises an event. With four rows, index 3 and mode 1 return at once, while index 1
// and mode 3 give target 3. An unknown mode does nothing.
void ListboxModel::SetItemArrange(int32_t index, int32_t mode) {
    const int32_t last = ListCount() - 1;
    if (!rows_.Has(index)) return;
    int32_t target = 0;
    switch (mode) {
    case 0: if (index < 1) return; target = index - 1; break;
    case 1: if (index >= last) return; target = index + 1; break;
    case 2: if (index <= 0) return; target = 0; break;
    case 3: if (index >= last) return; target = last; break;
    default: return;
    }
    // An open editor commits into its row before the rows move.
    CloseEditors();
    // Committing the editor raises ItemChange, whose handler may have shortened the list.
    if (!rows_.Has(index) || !rows_.Has(target)) return;
    if (mode <= 1) rows_.Swap(index, target);
    else rows_.MoveTo(index, target);
    FinishMove(target, u"ItemArrange");
}

// Indexes outside the rows are pulled to the nearest row instead of being refused. With five rows,
// 0 to 9 moves the first row to index 4, while 7 to 9 becomes 4 to 4 and does nothing.
void ListboxModel::SetItemArrangeToIndex(int32_t index, int32_t toIndex) {
    // An empty list must leave here: last would be -1, and std::clamp with an upper bound below
    // the lower one is undefined.
    if (index == toIndex || ListCount() == 0) return;
    const int32_t last = ListCount() - 1;
    index = std::clamp(index, 0, last);
    toIndex = std::clamp(toIndex, 0, last);
    if (index == toIndex) return;
    CloseEditors();
    if (!rows_.Has(index) || !rows_.Has(toIndex)) return;
    rows_.MoveTo(index, toIndex);
    FinishMove(toIndex, u"ItemArrangeToIndex");
}

// A missing row, -1 included, counts as a plain one and gets ItemHeight.
int32_t ListboxModel::RowHeight(int32_t row) const {
    const ListboxItem* r = rows_.At(row);
    return (r && r->ItemExpand) ? props_.ExpandItemHeight : props_.ItemHeight;
}

// With ItemHeight 30, ExpandItemHeight 80 and only row 1 of three expanded, row 1 gives 110 and -2
// gives 140. A row past the end counts as the last one. The sum runs in 64 bits and is clamped, so
// a long list cannot overflow the result.
int32_t ListboxModel::RowsHeight(int32_t row) const {
    const int32_t last = row == -2 ? ListCount() - 1 : std::min(row, ListCount() - 1);
    int64_t sum = 0;
    for (int32_t i = 0; i <= last; ++i) sum += RowHeight(i);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The text editor wins if both report being shown. The typed text is read before HideEditors, and
// goes to pressedRow_, not to the selected row.
void ListboxModel::CloseEditors() {
    const bool text = TextEditorShown(), combo = ComboEditorShown();
    if (!text && !combo) return;
    const std::u16string typed = text ? TextEditorText() : ComboEditorText();
    // Hidden before the row changes, so a handler of the ItemChange that
    // closes editors again (a keyed write) does not commit a second time.
    HideEditors();
    // If the pressed row no longer exists the typed text is dropped. If it does, ItemChange comes
    // even when the text is the same as before.
    if (ListboxItem* row = rows_.At(pressedRow_)) {
        row->Text = typed;
        ItemChange.Raise(pressedRow_, ListCount());
    }
    Redraw(0, u"SetVisible");
}

// ---- By index.

template <typename T>
void ListboxModel::WriteByIndex(int32_t index, T ListboxItem::*field, T value, std::u16string_view reason,
                                bool closesEditor, bool raisesItemChange) {
    // Tested before the editor closes, so a bad index does not end an edit in progress.
    if (!rows_.Has(index)) return;
    // The editor commits first, so the value written here is what stays.
    if (closesEditor) CloseEditors();
    // Fetched only after CloseEditors, because a handler of its ItemChange can add or remove rows
    // and leave an earlier pointer dangling.
    ListboxItem* row = rows_.At(index);
    if (!row) return;
    // The old value is not compared, so writing an equal one still repaints and, where asked for,
    // raises ItemChange.
    row->*field = std::move(value);
    Redraw(0, reason);
    if (raisesItemChange) ItemChange.Raise(index, ListCount());
}

namespace {
// A missing row reads as T{}, not as the default of a new row: ValueMax gives 0 rather than 100,
// ItemEnabled false rather than true, and FileFilter an empty string.
template <typename T>
T Field(const ListboxItem* row, T ListboxItem::*field) {
    return row ? row->*field : T{};
}
}  // namespace

std::u16string ListboxModel::List(int32_t i) const { return Field(rows_.At(i), &ListboxItem::Text); }
// Commits the editor because it edits this same field; a later commit would otherwise replace the
// value written here.
void ListboxModel::SetList(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::Text, std::u16string(v), u"List", true, true);
}
std::u16string ListboxModel::ListKey(int32_t i) const { return Field(rows_.At(i), &ListboxItem::ListKey); }
// An empty key is refused because the keyed writers treat "" as no row. The key is set through
// ListRows, not through the shared writer, and no ItemChange follows.
void ListboxModel::SetListKey(int32_t i, std::u16string_view v) {
    if (!rows_.Has(i) || v.empty()) return;
    rows_.SetKey(i, std::u16string(v));
    Redraw(0, u"ListKey");
}
std::u16string ListboxModel::TitleText(int32_t i) const { return Field(rows_.At(i), &ListboxItem::Title); }
void ListboxModel::SetTitleText(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::Title, std::u16string(v), u"TitleText", false, false);
}
std::u16string ListboxModel::ListComment(int32_t i) const { return Field(rows_.At(i), &ListboxItem::TextComment); }
void ListboxModel::SetListComment(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::TextComment, std::u16string(v), u"ListComment", false, true);
}
std::u16string ListboxModel::ListTitleComment(int32_t i) const {
    return Field(rows_.At(i), &ListboxItem::TitleComment);
}
void ListboxModel::SetListTitleComment(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::TitleComment, std::u16string(v), u"ListTitleComment", false, true);
}
std::u16string ListboxModel::ListOther(int32_t i) const { return Field(rows_.At(i), &ListboxItem::TextOther); }
void ListboxModel::SetListOther(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::TextOther, std::u16string(v), u"ListOther", false, true);
}
std::u16string ListboxModel::PathFromIndex(int32_t i) const { return Field(rows_.At(i), &ListboxItem::TextPath); }
// Writes the same field as SetSelectedPath, but commits an open editor and raises ItemChange;
// SetSelectedPath only stores and repaints.
void ListboxModel::SetPathFromIndex(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::TextPath, std::u16string(v), u"PathFromIndex", true, true);
}
std::u16string ListboxModel::SelectedPath(int32_t i) const { return Field(rows_.At(i), &ListboxItem::TextPath); }
void ListboxModel::SetSelectedPath(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::TextPath, std::u16string(v), u"SelectedPath", false, false);
}
std::u16string ListboxModel::FileFilter(int32_t i) const {
    return Field(rows_.At(i), &ListboxItem::SelectFileFilter);
}
void ListboxModel::SetFileFilter(int32_t i, std::u16string_view v) {
    WriteByIndex(i, &ListboxItem::SelectFileFilter, std::u16string(v), u"FileFilter", false, false);
}
bool ListboxModel::FileClear(int32_t i) const { return Field(rows_.At(i), &ListboxItem::SelectFileClear); }
void ListboxModel::SetFileClear(int32_t i, bool v) {
    WriteByIndex(i, &ListboxItem::SelectFileClear, v, u"FileClear", false, false);
}
// A missing row gives 0, the same as kRowText, so test the index first where the difference
// matters.
int32_t ListboxModel::ItemMode(int32_t i) const { return Field(rows_.At(i), &ListboxItem::ModeStyle); }
void ListboxModel::SetItemMode(int32_t i, int32_t v) {
    WriteByIndex(i, &ListboxItem::ModeStyle, v, u"ItemMode", false, false);
}
bool ListboxModel::ItemEnabled(int32_t i) const { return Field(rows_.At(i), &ListboxItem::Enable); }
void ListboxModel::SetItemEnabled(int32_t i, bool v) {
    WriteByIndex(i, &ListboxItem::Enable, v, u"ItemEnabled", false, false);
}
bool ListboxModel::ItemExpanded(int32_t i) const { return Field(rows_.At(i), &ListboxItem::ItemExpand); }
// Changes what RowHeight returns for the row, and with it the position of the rows below.
void ListboxModel::SetItemExpanded(int32_t i, bool v) {
    WriteByIndex(i, &ListboxItem::ItemExpand, v, u"ItemExpanded", false, false);
}
bool ListboxModel::ListIndexChecked(int32_t i) const { return Field(rows_.At(i), &ListboxItem::ItemChecked); }
void ListboxModel::SetListIndexChecked(int32_t i, bool v) {
    WriteByIndex(i, &ListboxItem::ItemChecked, v, u"ListIndexChecked", false, true);
}
int32_t ListboxModel::ValueStartPoint(int32_t i) const { return Field(rows_.At(i), &ListboxItem::PBStartPoint); }
void ListboxModel::SetValueStartPoint(int32_t i, int32_t v) {
    WriteByIndex(i, &ListboxItem::PBStartPoint, v, u"ValueStartPoint", false, false);
}
int32_t ListboxModel::ValueEndPoint(int32_t i) const { return Field(rows_.At(i), &ListboxItem::PBEndPoint); }
void ListboxModel::SetValueEndPoint(int32_t i, int32_t v) {
    WriteByIndex(i, &ListboxItem::PBEndPoint, v, u"ValueEndPoint", false, false);
}
int32_t ListboxModel::ValueMax(int32_t i) const { return Field(rows_.At(i), &ListboxItem::PBMax); }
void ListboxModel::SetValueMax(int32_t i, int32_t v) { WriteByIndex(i, &ListboxItem::PBMax, v, u"ValueMax", false, false); }
ListPictureRef ListboxModel::ListImage(int32_t i) const { return Field(rows_.At(i), &ListboxItem::Image); }
void ListboxModel::SetListImage(int32_t i, ListPictureRef p) {
    WriteByIndex(i, &ListboxItem::Image, std::move(p), u"ListImage", false, false);
}

// A missing row gives an empty string, which tells it apart from a row whose value is 0.
std::u16string ListboxModel::Value(int32_t i) const {
    const ListboxItem* row = rows_.At(i);
    return row ? NumberText(row->Value) : std::u16string();
}

// Text that is no number keeps the old value but still repaints. No ItemChange is raised.
void ListboxModel::SetValue(int32_t i, std::u16string_view v) {
    ListboxItem* row = rows_.At(i);
    if (!row || v.empty()) return;
    if (const auto number = TextToLong(v)) row->Value = *number;
    Redraw(0, u"Value");
}

// ---- By key.

template <typename T>
T ListboxModel::ReadByKey(std::u16string_view key, T ListboxItem::*field) const {
    // An unknown key gives an index without a row, so it ends in the same empty value as a bad
    // index.
    return Field(rows_.At(rows_.FindKey(key)), field);
}

// Neither closes an open editor nor raises ItemChange. An editor open over the row keeps its own
// text, and its commit later replaces a Text written here; SetListFromKey avoids that by
// committing first. An unknown key still repaints.
template <typename T>
void ListboxModel::WriteByKey(std::u16string_view key, T ListboxItem::*field, T value, std::u16string_view reason) {
    if (key.empty()) return;
    if (ListboxItem* row = rows_.At(rows_.FindKey(key))) row->*field = std::move(value);
    Redraw(0, reason);
}

std::u16string ListboxModel::ListFromKey(std::u16string_view key) const { return ReadByKey(key, &ListboxItem::Text); }

void ListboxModel::SetListFromKey(std::u16string_view key, std::u16string_view value) {
    if (key.empty()) return;
    // The editor commits first, so the value written here is what stays.
    CloseEditors();
    // Looked up after the commit, since an ItemChange handler may have moved the rows.
    const int32_t row = rows_.FindKey(key);
    if (ListboxItem* r = rows_.At(row)) r->Text = std::u16string(value);
    Redraw(0, u"ListFromKey");
    // An unknown key has repainted by now but raises nothing.
    if (row >= 0) ItemChange.Raise(row, ListCount());
}

std::u16string ListboxModel::TextFromKey(std::u16string_view key) const { return ReadByKey(key, &ListboxItem::Text); }
void ListboxModel::SetTextFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::Text, std::u16string(v), u"TextFromKey");
}
std::u16string ListboxModel::ShownTextFromKey(std::u16string_view key) const {
    const int32_t row = rows_.FindKey(key);
    // Both values are -1 when the key is unknown and no row is pressed. Without the first test
    // they would match, and an open editor's text could be returned for a key that no row has.
    if (row >= 0 && row == pressedRow_) {
        if (TextEditorShown()) return TextEditorText();
        if (ComboEditorShown()) return ComboEditorText();
    }
    return Field(rows_.At(row), &ListboxItem::Text);
}
std::u16string ListboxModel::TextCommentFromKey(std::u16string_view key) const {
    return ReadByKey(key, &ListboxItem::TextComment);
}
void ListboxModel::SetTextCommentFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::TextComment, std::u16string(v), u"TextCommentFromKey");
}
std::u16string ListboxModel::TitleTextFromKey(std::u16string_view key) const {
    return ReadByKey(key, &ListboxItem::Title);
}
void ListboxModel::SetTitleTextFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::Title, std::u16string(v), u"TitleTextFromKey");
}
std::u16string ListboxModel::TitleCommentFromKey(std::u16string_view key) const {
    return ReadByKey(key, &ListboxItem::TitleComment);
}
void ListboxModel::SetTitleCommentFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::TitleComment, std::u16string(v), u"TitleCommentFromKey");
}
std::u16string ListboxModel::OtherTextFromKey(std::u16string_view key) const {
    return ReadByKey(key, &ListboxItem::TextOther);
}
void ListboxModel::SetOtherTextFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::TextOther, std::u16string(v), u"OtherTextFromKey");
}
std::u16string ListboxModel::PathFromKey(std::u16string_view key) const { return ReadByKey(key, &ListboxItem::TextPath); }
void ListboxModel::SetPathFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::TextPath, std::u16string(v), u"PathFromKey");
}
std::u16string ListboxModel::ComboItemFromKey(std::u16string_view key) const {
    return ReadByKey(key, &ListboxItem::ComboBoxItems);
}
// Replaces the choices only; Text stays, so ComboListIndexFromKey may answer -1 afterwards.
void ListboxModel::SetComboItemFromKey(std::u16string_view key, std::u16string_view v) {
    WriteByKey(key, &ListboxItem::ComboBoxItems, std::u16string(v), u"ComboItemFromKey");
}
bool ListboxModel::ItemEnabledFromKey(std::u16string_view key) const { return ReadByKey(key, &ListboxItem::Enable); }
void ListboxModel::SetItemEnabledFromKey(std::u16string_view key, bool v) {
    WriteByKey(key, &ListboxItem::Enable, v, u"ItemEnabledFromKey");
}
bool ListboxModel::ItemExpandedFromKey(std::u16string_view key) const {
    return ReadByKey(key, &ListboxItem::ItemExpand);
}
void ListboxModel::SetItemExpandedFromKey(std::u16string_view key, bool v) {
    WriteByKey(key, &ListboxItem::ItemExpand, v, u"ItemExpandedFromKey");
}

// An unknown key gives 0, which is also the index of the first row, so the result does not show
// whether the key exists.
int32_t ListboxModel::ListIndexFromKey(std::u16string_view key) const { return std::max(0, rows_.FindKey(key)); }

// The position of the row's Text among its choices, compared exactly, the first match winning:
// with the pieces 640, 800 and 1024, a Text of 800 gives 1. An empty key gives 0, but an unknown
// key, another row kind or a Text not among the choices gives -1.
int32_t ListboxModel::ComboListIndexFromKey(std::u16string_view key) const {
    if (key.empty()) return 0;
    const ListboxItem* row = rows_.At(rows_.FindKey(key));
    if (!row || row->ModeStyle != kRowChoice || row->ComboBoxItems.empty()) return -1;
    const std::vector<std::u16string> pieces = ChoicePieces(row->ComboBoxItems);
    const auto found = std::find(pieces.begin(), pieces.end(), row->Text);
    return found == pieces.end() ? -1 : static_cast<int32_t>(found - pieces.begin());
}

// A value outside the choices leaves Text as it is, yet the repaint and ItemChange still come.
// Only an empty or unknown key, or a row that is not kRowChoice, does nothing.
void ListboxModel::SetComboListIndexFromKey(std::u16string_view key, int32_t value) {
    if (key.empty()) return;
    const int32_t index = rows_.FindKey(key);
    ListboxItem* row = rows_.At(index);
    if (!row || row->ModeStyle != kRowChoice) return;
    if (!row->ComboBoxItems.empty()) {
        const std::vector<std::u16string> pieces = ChoicePieces(row->ComboBoxItems);
        // The test for negative values has to come before the cast, which would turn -1 into a
        // huge index.
        if (value >= 0 && value < static_cast<int32_t>(pieces.size())) row->Text = pieces[static_cast<size_t>(value)];
    }
    Redraw(0, u"ComboListIndexFromKey");
    ItemChange.Raise(index, ListCount());
}

// One more than the highest index SetComboListIndexFromKey accepts for the row; 0 when there is
// nothing to choose from.
int32_t ListboxModel::ComboListCountFromKey(std::u16string_view key) const {
    const ListboxItem* row = rows_.At(rows_.FindKey(key));
    if (!row || row->ModeStyle != kRowChoice || row->ComboBoxItems.empty()) return 0;
    return static_cast<int32_t>(ChoicePieces(row->ComboBoxItems).size());
}

// Saves the rows as they stand: text still in an open editor is not committed first and so is not
// in the file.
bool ListboxModel::SaveListToFile(std::u16string_view fileName) const { return SaveListFile(fileName, rows_); }

bool ListboxModel::LoadListFromFile(std::u16string_view fileName, bool listClear) {
    // Runs before the file is read, so a failed read with listClear leaves the list empty.
    if (listClear) Clear();
    const auto rows = LoadListFile(fileName);
    if (!rows) return false;
    // Each row takes the full AddItem path, with its own repaint request and Change.
    for (const ListItemArgs& args : *rows) AddItem(args);
    return true;
}
