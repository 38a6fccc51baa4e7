// What the composition helpers and the settings script need of the main
// window's element list: one row per overlay element, its display text,
// its check box (drawn or not) and its element record as the row's other
// text. The list control implements it; the helpers never see the window.
#pragma once
#include <cstdint>
#include <string>

class IElementList {
public:
    virtual ~IElementList() = default;
    virtual int32_t ListCount() const = 0;
    // Selects a row (-1: none); the control hides its editor and scrolls.
    virtual void SetListIndex(int32_t index) = 0;

    // The row's display text.
    virtual std::u16string List(int32_t index) const = 0;
    virtual bool ListIndexChecked(int32_t index) const = 0;
    // The row's element record.
    virtual std::u16string ListOther(int32_t index) const = 0;
    virtual void Clear() = 0;
    // Appends a row: its key, display text, element record, check box and
    // the title shown beside it.
    virtual void AddItem(const std::u16string& key, const std::u16string& text, const std::u16string& other,
                         bool checked, const std::u16string& title) = 0;
    // While off, the list does not paint; on again paints once.
    virtual void SetRefresh(bool on) = 0;
};
