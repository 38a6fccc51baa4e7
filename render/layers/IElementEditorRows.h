// What the element code needs of the element editor (the property list in
// which one element is edited): its rows appended whole, and their values
// read and written by key, never by position. The list control implements
// it; the element code never sees the window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// One editor row as it is appended: its key, value, title, kind (the list's
// ModeStyle), choices joined by "|", and for a file row the dialog's filter
// and whether a cancelled dialog empties it. Every row is enabled and has
// no check box.
struct ElementEditorRow {
    std::u16string key, text, title;
    int32_t kind = 0;
    std::u16string choices;
    std::u16string fileFilter;  // empty: the list's own default
    bool fileClear = false;
};

class IElementEditorRows {
public:
    virtual ~IElementEditorRows() = default;
    virtual int32_t ListCount() const = 0;
    virtual void Clear() = 0;
    virtual void AddEditorRow(const ElementEditorRow& row) = 0;
    // By key: the first row with exactly that key. A read of a key no row
    // has gives "" (or -1 for a choice position); a write to it changes no
    // row. Each write raises the list's change event for the row.
    virtual std::u16string ListFromKey(std::u16string_view key) const = 0;
    virtual void SetListFromKey(std::u16string_view key, std::u16string_view text) = 0;
    // The value's position in the row's choices; -1 when it is none of them.
    virtual int32_t ComboListIndexFromKey(std::u16string_view key) const = 0;
    // The choice at that position becomes the value; a position outside
    // the choices leaves it.
    virtual void SetComboListIndexFromKey(std::u16string_view key, int32_t position) = 0;
    virtual std::u16string TitleTextFromKey(std::u16string_view key) const = 0;
    // While off, the list neither paints nor acts on its change events;
    // on again paints once.
    virtual bool Refresh() const = 0;
    virtual void SetRefresh(bool on) = 0;
};
