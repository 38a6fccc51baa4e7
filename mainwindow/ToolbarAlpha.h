// How see-through the main window's bars, buttons, panels and fields are:
// one alpha from the toolbar-opacity choice (the weight of the picture
// behind each control), a lower one for the larger pieces, and which
// control takes which in each of the two modes. ToolbarAlpha_win.cpp walks
// the plan over the window's controls.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct ToolbarAlpha {
    uint8_t a = 0;   // 150 - 15 x index: "10%" 150 ... "100%" 15
    uint8_t a2 = 0;  // a - 30, not below 0
};

// From the opacity index kept as text in the choice's tag; opaque gives 0
// for both. A tag that holds no number counts as the default index 4.
ToolbarAlpha ToolbarAlphaFor(std::u16string_view indexTag, bool makeToOpaque);

enum class AlphaValue { A, A2, Zero };
enum class AlphaMode { Both, ButtonsOnly, AllControls };

// One row of the plan: the control by name and index (-1 for a single
// control), whether it is set only while visible, the mode it belongs to
// and the value it takes.
struct AlphaRule {
    std::u16string_view name;
    int16_t index = -1;
    bool onlyWhenVisible = false;
    AlphaMode mode = AlphaMode::Both;
    AlphaValue value = AlphaValue::A;
};

// The rows in the order the controls are set. The crop toolbar's own
// background (a gradient, then in the all-controls mode the blend of what
// lies behind it with a2) is painted between the rows of both modes and
// the rows of one mode.
const std::vector<AlphaRule>& ToolbarAlphaRules();

uint8_t AlphaOf(AlphaValue value, const ToolbarAlpha& alpha);

// The rows that apply in a mode (buttons only, or all controls).
bool RuleApplies(const AlphaRule& rule, bool buttonsOnly);

// What one call sets, in order: each applying row whose control is there
// (and visible, where the row asks), with its value.
struct AlphaSetting {
    std::u16string_view name;
    int16_t index = -1;
    uint8_t alpha = 0;
    bool beforeCropToolbar = false;  // a row of both modes
};
using ControlVisible = std::function<bool(std::u16string_view name, int16_t index)>;
std::vector<AlphaSetting> PlanToolbarAlpha(const ToolbarAlpha& alpha, bool buttonsOnly, const ControlVisible& visible);
