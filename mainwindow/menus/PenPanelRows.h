// The drawing pen's panel as data: the five pens, colour, width and
// opacity from their stored values, clear and close; and which pen row the
// stored DrawPenEnable names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/menus/EffectPanelRows.h"
#include "mainwindow/menus/PanelRow.h"

// Tool mode 1, a text title column, editable, no check boxes.
PanelSetup PenPanelSetup();

// The 13 rows, colour, width and opacity read with their defaults.
std::vector<PanelRow> PenPanelRows(const StoredSettingReader& stored);

// All rows, plus the tip box while it is shown.
int32_t PenPanelHeight(int32_t rowCount, int32_t itemHeight, bool showListTip);

// "DrawPen1" .. "DrawPen5" and the texts of their pens in force.
struct PenChoice {
    std::u16string key;   // the row marked current
    std::u16string tip;   // the pen's text, a blank and "启用"
    bool operator==(const PenChoice&) const = default;
};
const std::vector<std::u16string>& PenRowKeys();
// The first pen whose text equals `enabled` exactly; none when no pen of
// the texts in force has that text (a value stored in another language).
std::optional<PenChoice> CurrentPen(std::u16string_view enabled);
