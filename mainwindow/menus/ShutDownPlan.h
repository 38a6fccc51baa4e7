// What the main window writes to the settings store when it closes, in the
// order written: every settings row and every element-editor row by its key
// (group headers, keyed "0", give nothing; a key on several rows writes the
// first row's text; a settings row without a text gives nothing), the option check marks with the window state and the
// crop toolbar between them, and, in the normal state only, the outer
// window rectangle in twips. The start-up reads them back.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/MainMenuOptions.h"

class ISettingsRows;

struct ShutDownValue {
    std::u16string name, text;
    bool operator==(const ShutDownValue&) const = default;
};

// The window's outer rectangle in pixels and the screen's pixels per inch.
struct OuterWindowRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t dpiX = 96, dpiY = 96;
};

struct ShutDownWindow {
    std::function<bool(OptionMark)> checked;
    int16_t windowState = 0;  // 0 normal, 1 minimised, 2 maximised
    bool toolbarShown = false;  // the crop toolbar picTop
    OuterWindowRect outer;
};

// A list that is missing (null) gives no rows.
std::vector<ShutDownValue> ShutDownPlan(const ISettingsRows* settings, const ISettingsRows* editor,
                                        const ShutDownWindow& window);

// The exit question is skipped only when the stored version sorts before
// the running one (after the settings reset nothing is stored).
bool AsksOnExit(std::u16string_view storedVersion, std::u16string_view versionKey);
