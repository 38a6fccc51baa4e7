// The pixel-effect list of the pop-up panel as data: a header, the close
// row and one check row per effect name, each ticked from its stored
// "ImageEffect<n>" value, with the tip that counts the ticked ones.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/menus/PanelRow.h"

// Reads a stored setting, giving the default when it is absent.
using StoredSettingReader = std::function<std::u16string(std::u16string_view name, std::u16string_view fallback)>;

// "ImageEffect" and n, the settings value of effect n (1-based).
std::u16string EffectSettingName(int32_t n);

// Tool mode 2, no title column, check boxes, not editable.
PanelSetup EffectPanelSetup();

struct EffectPanelContent {
    std::vector<PanelRow> rows;  // 0 header, 1 "Cancel", n + 1 effect n
    int32_t checkedCount = 0;
    std::u16string tip;
};

// The composition's effects, 1 to this count, whatever the language file holds.
int32_t PanelEffectCount();

// Effect n reads "nnn. name": the language's name (languageNames[n - 1])
// where it gives one, else the built-in name.
EffectPanelContent EffectPanelRows(const std::vector<std::u16string>& languageNames, const StoredSettingReader& stored);

// "启用 <count> 图片效果" in the texts in force.
std::u16string EffectCountTip(int32_t count);

// Ten rows are shown, plus the tip box while it is shown.
int32_t EffectPanelHeight(int32_t itemHeight, bool showListTip);

// The effects stored as "True", in ascending n: what switching all of them
// off has to write back as "False".
std::vector<int32_t> EffectsSwitchedOn(const StoredSettingReader& stored);
