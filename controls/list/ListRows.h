// The list's rows in display order, with the lookup of a row by its key:
// a key names the first row whose ListKey equals it code unit for code
// unit, and the empty key names no row. The lookup is kept in a table that
// follows appends and is rebuilt after any other change of order or keys,
// so keyed reads on long lists cost the same as on short ones.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controls/list/ListboxItem.h"

class ListRows {
public:
    int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
    bool Has(int32_t index) const { return index >= 0 && index < Count(); }
    // Null outside the rows. A row's ListKey changes through SetKey only.
    ListboxItem* At(int32_t index) { return Has(index) ? &rows_[static_cast<size_t>(index)] : nullptr; }
    const ListboxItem* At(int32_t index) const {
        return Has(index) ? &rows_[static_cast<size_t>(index)] : nullptr;
    }

    void Append(ListboxItem row);
    void Remove(int32_t index);
    void Clear();
    // Rows a and b change places.
    void Swap(int32_t a, int32_t b);
    // The row at `from` goes to `to`; the rows between move up or down one.
    void MoveTo(int32_t from, int32_t to);
    void SetKey(int32_t index, std::u16string key);

    // The first row with exactly this key; -1 for none and for "".
    int32_t FindKey(std::u16string_view key) const;
    // A row equal to the one these arguments would make (AddItem's test).
    bool HasDuplicateOf(const ListItemArgs& args) const;

private:
    void Forget() const { indexValid_ = false; }

    std::vector<ListboxItem> rows_;
    mutable std::unordered_map<std::u16string, int32_t> firstOfKey_;
    mutable bool indexValid_ = true;
};
