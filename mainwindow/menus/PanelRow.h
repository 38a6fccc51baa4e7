// One row of the pop-up panel (Listbox4) as plain data, and the panel's
// properties that a tool sets before its rows go in. The builders of the
// effect list and of the pen panel make these; the window only adds them.
#pragma once
#include <cstdint>
#include <string>

#include "app/modMain.h"

struct PanelRow {
    std::u16string key;
    std::u16string text;
    std::u16string title;
    std::u16string comboItems;
    int16_t modeStyle = 0;  // 0 text, 1 list, 2 colour, 7 command, 9 spacer, 100 header
    bool checked = false;
    bool operator==(const PanelRow&) const = default;
};

struct PanelSetup {
    int16_t toolMode = kToolBatchPanel;  // the program-wide tool the panel now serves
    int16_t titleStyle = 0;  // 0 no title column, 2 a text title column
    bool showListTip = true;
    int32_t width = 200;
    bool editable = false;
    bool showCheckBox = false;
};
