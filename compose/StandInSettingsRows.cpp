/*
 * Keeps the settings rows in a plain vector, built once from the image setting fields and a
 * caller's value source. Access by key goes through IndexOfKey and reading by index through RowAt,
 * so an unknown key or index reads as empty text and writes nothing. Rows are not added or removed
 * after construction.
 */
#include "compose/StandInSettingsRows.h"

#include <algorithm>

#include "app/SettingsTable.h"
#include "compose/ImageSettings.h"
#include "compose/SettingsRowChoices.h"

namespace {
// The first setting of each group: basics, corners, torn edges, back shape,
// shadow, picture area, rotation, tag.
constexpr std::u16string_view kGroupStarts[] = {
    u"ImageSize",     u"ImageRadiusTL",     u"ImageTornEdge1",     u"ImageBackShapeFrameWidth",
    u"ImageShadowStyle", u"ImageSize2",     u"ImageCanvasRotate", u"ImageTagRadius",
};
}  // namespace

StandInSettingsRows::StandInSettingsRows(const ValueSource& valueOf) {
    for (const ImageSettingField& field : ImageSettingFields()) {
        // The header goes in just before the first setting of its group, so list indexes count
        // headers too and run ahead of the field indexes.
        if (std::find(std::begin(kGroupStarts), std::end(kGroupStarts), field.key) != std::end(kGroupStarts))
            rows_.push_back({u"0", {}});
        rows_.push_back({std::u16string(field.key), valueOf(field.key)});
    }
}

StandInSettingsRows StandInSettingsRows::WithDefaults() {
    return StandInSettingsRows([](std::u16string_view key) { return StartupDefault(key); });
}

const StandInSettingsRows::Row* StandInSettingsRows::RowAt(int32_t index) const {
    if (index < 0 || index >= ListCount()) return nullptr;
    return &rows_[static_cast<size_t>(index)];
}

// All headers share the key "0", so looking that up finds only the first of them.
int32_t StandInSettingsRows::IndexOfKey(std::u16string_view key) const {
    if (key.empty()) return -1;
    const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.key == key; });
    return it == rows_.end() ? -1 : static_cast<int32_t>(it - rows_.begin());
}

int32_t StandInSettingsRows::ListCount() const { return static_cast<int32_t>(rows_.size()); }

std::u16string StandInSettingsRows::ListKey(int32_t index) const {
    const Row* row = RowAt(index);
    return row ? row->key : std::u16string();
}

std::u16string StandInSettingsRows::List(int32_t index) const {
    const Row* row = RowAt(index);
    return row ? row->text : std::u16string();
}

std::u16string StandInSettingsRows::ListFromKey(std::u16string_view key) const {
    // An unknown key becomes index -1, which RowAt turns into no row and List into empty text.
    return List(IndexOfKey(key));
}

void StandInSettingsRows::SetListFromKey(std::u16string_view key, std::u16string_view text) {
    const int32_t index = IndexOfKey(key);
    if (index >= 0) rows_[static_cast<size_t>(index)].text = std::u16string(text);
}

void StandInSettingsRows::SetComboListIndexFromKey(std::u16string_view key, int32_t position) {
    const int32_t index = IndexOfKey(key);
    const std::vector<std::u16string> choices = SettingsRowChoices(key);
    // A row without choices, such as a colour row, refuses every position and keeps its text. With
    // four choices, positions 0 to 3 are taken and 4 is ignored.
    if (index < 0 || position < 0 || position >= static_cast<int32_t>(choices.size())) return;
    rows_[static_cast<size_t>(index)].text = choices[static_cast<size_t>(position)];
}
