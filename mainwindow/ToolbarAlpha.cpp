/*
 * Works out how see-through the main window's controls become, as plain data for a caller to
 * apply. ToolbarAlphaFor turns the opacity tag into two strengths. PlanToolbarAlpha then walks the
 * fixed rule table in order, drops the rows of the other mode and those whose control must be
 * visible but is not, and resolves each remaining row to a number. No window is touched here:
 * visibility comes in through a callback.
 */
#include "mainwindow/ToolbarAlpha.h"

#include <algorithm>

#include "app/SettingText.h"
#include "base/Numbers.h"

ToolbarAlpha ToolbarAlphaFor(std::u16string_view indexTag, bool makeToOpaque) {
    if (makeToOpaque) return {};
    const double index = ParseNumberText(indexTag).value_or(4.0);
    // Index 4 gives 150 - 60 = 90, and 60 for a2; index 9 gives 15, where a2 stops at 0. The clamp
    // must precede the byte cast, which would wrap an index of 11 (-15) to 241.
    const int32_t a = std::clamp(RoundHalfEven(150.0 - 15.0 * index), 0, 255);
    return {static_cast<uint8_t>(a), static_cast<uint8_t>(std::max(a - 30, 0))};
}

const std::vector<AlphaRule>& ToolbarAlphaRules() {
    using M = AlphaMode;
    using V = AlphaValue;
    static const std::vector<AlphaRule> rules = {
        // The bars are set even while hidden, so they appear see-through.
        {u"ctlScrollbar1", -1, false, M::Both, V::A},
        {u"ctlScrollbar2", -1, false, M::Both, V::A},
        {u"Button1", -1, false, M::Both, V::A},
        {u"Button2", -1, false, M::Both, V::A},
        {u"Button3", -1, true, M::Both, V::A2},
        {u"Button4", -1, true, M::Both, V::A},
        {u"Listbox4", -1, true, M::Both, V::A2},
        // Buttons only: the panels and fields become opaque; the crop
        // toolbar's buttons keep what they had.
        {u"Listbox1", -1, true, M::ButtonsOnly, V::Zero},
        {u"Listbox2", -1, true, M::ButtonsOnly, V::Zero},
        {u"Listbox3", -1, true, M::ButtonsOnly, V::Zero},
        {u"Text1", -1, false, M::ButtonsOnly, V::Zero},
        {u"Text2", -1, false, M::ButtonsOnly, V::Zero},
        {u"Button5", 0, true, M::AllControls, V::A},
        {u"Button5", 1, true, M::AllControls, V::A},
        {u"Listbox1", -1, true, M::AllControls, V::A},
        {u"Listbox2", -1, true, M::AllControls, V::A},
        {u"Listbox3", -1, true, M::AllControls, V::A},
        {u"Text1", -1, false, M::AllControls, V::A2},
        {u"Text2", -1, false, M::AllControls, V::A2},
    };
    return rules;
}

uint8_t AlphaOf(AlphaValue value, const ToolbarAlpha& alpha) {
    switch (value) {
    case AlphaValue::A: return alpha.a;
    case AlphaValue::A2: return alpha.a2;
    case AlphaValue::Zero: return 0;
    }
    return 0;
}

bool RuleApplies(const AlphaRule& rule, bool buttonsOnly) {
    // With buttonsOnly false the comparison holds for rows that are not ButtonsOnly, which after
    // the first test leaves AllControls.
    return rule.mode == AlphaMode::Both || (rule.mode == AlphaMode::ButtonsOnly) == buttonsOnly;
}

std::vector<AlphaSetting> PlanToolbarAlpha(const ToolbarAlpha& alpha, bool buttonsOnly, const ControlVisible& visible) {
    std::vector<AlphaSetting> plan;
    for (const AlphaRule& rule : ToolbarAlphaRules()) {
        if (!RuleApplies(rule, buttonsOnly)) continue;
        // The callback is asked only about rows of the current mode that depend on visibility.
        if (rule.onlyWhenVisible && !visible(rule.name, rule.index)) continue;
        plan.push_back({rule.name, rule.index, AlphaOf(rule.value, alpha), rule.mode == AlphaMode::Both});
    }
    return plan;
}
