// The settings rows without the settings panel: one row per image setting
// in the record's order, a group header keyed "0" before each group. The
// main window's composition reads the stored settings through them; tests
// and benchmarks fill them with the defaults or their own values.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ISettingsRows.h"

class StandInSettingsRows : public ISettingsRows {
public:
    // Gives the value of the setting named `key` for its row.
    using ValueSource = std::function<std::u16string(std::u16string_view key)>;

    explicit StandInSettingsRows(const ValueSource& valueOf);
    // Every row holds its default of the settings table.
    static StandInSettingsRows WithDefaults();

    int32_t ListCount() const override;
    std::u16string ListKey(int32_t index) const override;
    std::u16string List(int32_t index) const override;
    std::u16string ListFromKey(std::u16string_view key) const override;
    void SetListFromKey(std::u16string_view key, std::u16string_view text) override;
    // The choices are those the settings panel offers for the key.
    void SetComboListIndexFromKey(std::u16string_view key, int32_t position) override;
    void SetRefresh(bool on) override { refresh_ = on; }
    bool Refresh() const { return refresh_; }

private:
    struct Row {
        std::u16string key;
        std::u16string text;
    };
    const Row* RowAt(int32_t index) const;
    int32_t IndexOfKey(std::u16string_view key) const;  // the first row; -1 for none and for ""

    std::vector<Row> rows_;
    bool refresh_ = true;
};
