/*
 * Holds the rows in one vector and, beside it, a table from a key to its first row. Append extends
 * a valid table in place; Remove, Swap, MoveTo and SetKey only mark it stale, and the next FindKey
 * rebuilds it in one pass. Row numbers outside the list are ignored by the changing methods. The
 * duplicate test walks the rows field by field and does not use the table.
 */
#include "controls/list/ListRows.h"

#include <algorithm>
#include <utility>

ListboxItem MakeListboxItem(const ListItemArgs& a) {
    ListboxItem row;
    row.ListKey = a.ListKey;
    row.Text = a.Text;
    row.TextComment = a.TextComment;
    row.TextOther = a.TextOther;
    row.TextPath = a.TextPath;
    row.Image = a.Image;
    row.ProgressBar = a.ProgressBar;
    row.ShowTextComment = a.ShowTextComment;
    row.SelectThumbPictureType = a.SelectThumbPictureType;
    row.ItemChecked = a.ItemChecked;
    row.PBStartPoint = a.PBStartPoint;
    row.PBEndPoint = a.PBEndPoint;
    row.PBMax = a.PBMax;
    row.ProgressBarPoint = a.ProgressBarPoint;
    row.Title = a.Title;
    row.TitleComment = a.TitleComment;
    row.ComboBoxItems = a.ComboBoxItems;
    row.Enable = a.Enable;
    row.ModeStyle = a.ModeStyle;
    row.SelectFileFilter = a.SelectFileFilter;
    row.SelectFileClear = a.SelectFileClear;
    row.ForeColor = a.ForeColor;
    row.BackColor = a.BackColor;
    row.ItemExpand = a.ItemExpand;
    row.AddString = a.AddString;
    return row;
}

// Value must still be 0, as MakeListboxItem takes none from the arguments, so a row whose value
// has moved on no longer matches. Image is not compared: the same fields with another picture
// still match.
bool MatchesNewRow(const ListboxItem& r, const ListItemArgs& a) {
    return r.ListKey == a.ListKey && r.Text == a.Text && r.TextComment == a.TextComment &&
           r.TextOther == a.TextOther && r.TextPath == a.TextPath && r.Value == 0 && r.ProgressBar == a.ProgressBar &&
           r.ProgressBarPoint == a.ProgressBarPoint && r.ShowTextComment == a.ShowTextComment &&
           r.SelectThumbPictureType == a.SelectThumbPictureType && r.ItemChecked == a.ItemChecked &&
           r.PBStartPoint == a.PBStartPoint && r.PBEndPoint == a.PBEndPoint && r.PBMax == a.PBMax &&
           r.Title == a.Title && r.TitleComment == a.TitleComment && r.ComboBoxItems == a.ComboBoxItems &&
           r.Enable == a.Enable && r.ItemExpand == a.ItemExpand && r.ModeStyle == a.ModeStyle &&
           r.SelectFileFilter == a.SelectFileFilter && r.SelectFileClear == a.SelectFileClear &&
           r.ForeColor == a.ForeColor && r.BackColor == a.BackColor && r.AddString == a.AddString;
}

void ListRows::Append(ListboxItem row) {
    // Runs before the push, while Count() is still the new row's index and the key has not been
    // moved away. try_emplace leaves an earlier row with the same key in place.
    if (indexValid_ && !row.ListKey.empty()) firstOfKey_.try_emplace(row.ListKey, Count());
    rows_.push_back(std::move(row));
}

void ListRows::Remove(int32_t index) {
    if (!Has(index)) return;
    rows_.erase(rows_.begin() + index);
    // Drop the storage with the last row, as a new list has none.
    if (rows_.empty()) std::vector<ListboxItem>().swap(rows_);
    Forget();
}

void ListRows::Clear() {
    std::vector<ListboxItem>().swap(rows_);
    firstOfKey_.clear();
    // An empty table is right for an empty list, so no rebuild is due.
    indexValid_ = true;
}

void ListRows::Swap(int32_t a, int32_t b) {
    if (!Has(a) || !Has(b) || a == b) return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
    Forget();
}

void ListRows::MoveTo(int32_t from, int32_t to) {
    if (!Has(from) || !Has(to) || from == to) return;
    const auto first = rows_.begin();
    // With rows A B C D, moving 3 to 1 rotates B C D into D B C; moving 1 to 3 rotates it into C D
    // B.
    if (to < from) std::rotate(first + to, first + from, first + from + 1);
    else std::rotate(first + from, first + from + 1, first + to + 1);
    Forget();
}

void ListRows::SetKey(int32_t index, std::u16string key) {
    if (!Has(index)) return;
    rows_[static_cast<size_t>(index)].ListKey = std::move(key);
    // The old key may now belong to a later row and the new one to an earlier row, so patching one
    // entry would not do.
    Forget();
}

int32_t ListRows::FindKey(std::u16string_view key) const {
    if (key.empty()) return -1;
    if (!indexValid_) {
        firstOfKey_.clear();
        // Ascending order matters: try_emplace keeps the first index it meets for a key.
        for (int32_t i = 0; i < Count(); ++i)
            if (!rows_[static_cast<size_t>(i)].ListKey.empty())
                firstOfKey_.try_emplace(rows_[static_cast<size_t>(i)].ListKey, i);
        indexValid_ = true;
    }
    const auto found = firstOfKey_.find(std::u16string(key));
    return found == firstOfKey_.end() ? -1 : found->second;
}

bool ListRows::HasDuplicateOf(const ListItemArgs& args) const {
    return std::any_of(rows_.begin(), rows_.end(), [&](const ListboxItem& r) { return MatchesNewRow(r, args); });
}
