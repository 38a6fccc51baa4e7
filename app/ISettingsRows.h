// What the composition and the settings script need of the main window's
// settings rows: one row per image setting, keyed by the setting's stored
// name, group headers keyed "0". The settings list control implements it;
// the readers and writers never see the window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class ISettingsRows {
public:
    virtual ~ISettingsRows() = default;
    virtual int32_t ListCount() const = 0;
    virtual std::u16string ListKey(int32_t index) const = 0;
    // The value text of a row.
    virtual std::u16string List(int32_t index) const = 0;
    // The value text of the first row with exactly this key; empty when no
    // row has it.
    virtual std::u16string ListFromKey(std::u16string_view key) const = 0;
    // Writes the first row with this key; a key no row has stores nothing.
    virtual void SetListFromKey(std::u16string_view key, std::u16string_view text) = 0;
    // Writes the first row with this key to the choice at that 0-based
    // position of the row's own choices; nothing for a key no row has, a
    // row without choices or a position outside them.
    virtual void SetComboListIndexFromKey(std::u16string_view key, int32_t position) = 0;
    // While off, the list neither paints nor recomposes on a change; on
    // again paints once.
    virtual void SetRefresh(bool on) = 0;
};
