// The rows of the main window's settings panel: eight group headers (key
// "0", kind 100, no value) and one row per image setting, keyed by the
// setting's stored name, in the order shown. Titles and choices are built
// from the UI texts in force; each default is that of the settings value
// table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/SettingsTable.h"

struct SettingsRowDef {
    std::u16string key;      // "0" for a group header
    std::u16string title;
    int32_t kind = 0;        // 100 header, 1 list, 2 colour
    std::u16string choices;  // joined by "|"; empty for headers and colours
    std::u16string byDefault;
};

inline constexpr int32_t kSettingsRowCount = 46;

// The 46 rows in their order; `env` gives the computed defaults.
std::vector<SettingsRowDef> SettingsPanelRows(const SettingEnvironment& env = {});
