#include "mainwindow/menus/ShutDownPlan.h"

#include "app/ISettingsRows.h"
#include "app/SettingText.h"
#include "app/modMain.h"

namespace {
// `heldOnly`: a row without a text writes nothing. No settings row holds
// an empty text by choice, so one that has none (a caption or default its
// language left empty) keeps what is stored rather than erasing it.
void AddRows(const ISettingsRows* rows, bool heldOnly, std::vector<ShutDownValue>& plan) {
    if (!rows) return;
    for (int32_t i = 0; i < rows->ListCount(); ++i) {
        const std::u16string key = rows->ListKey(i);
        if (key == u"0") continue;
        std::u16string text = rows->ListFromKey(key);
        if (heldOnly && text.empty()) continue;
        plan.push_back({key, std::move(text)});
    }
}

// Twips of the single-precision value, as the window's own measure gives it.
std::u16string Twips(int32_t pixels, int32_t dpi) {
    const float twips = static_cast<float>(pixels) * (1440.0f / static_cast<float>(dpi > 0 ? dpi : 96));
    return DecimalNumberText(twips);
}
}  // namespace

std::vector<ShutDownValue> ShutDownPlan(const ISettingsRows* settings, const ISettingsRows* editor,
                                        const ShutDownWindow& w) {
    std::vector<ShutDownValue> plan;
    AddRows(settings, true, plan);
    AddRows(editor, false, plan);
    auto mark = [&](OptionMark m) {
        plan.push_back({std::u16string(SettingNameOf(m)), FlagText(w.checked && w.checked(m))});
    };
    mark(OptionMark::ActionEnabled);
    const bool normal = w.windowState != 1 && w.windowState != 2;
    plan.push_back({u"WindowState", normal ? u"0" : w.windowState == 1 ? u"1" : u"2"});
    for (OptionMark m : {OptionMark::RefreshNow, OptionMark::OutputInfo, OptionMark::ShowExif,
                         OptionMark::AutoShowTools, OptionMark::ImageOverwrite, OptionMark::OutputToSource,
                         OptionMark::HighQuality, OptionMark::ImageRegion, OptionMark::ImageRegionAuto,
                         OptionMark::ImageEffectSuperposition, OptionMark::ShowImageReflection,
                         OptionMark::ShowImageReflectionBlurEffect, OptionMark::ImageStyle,
                         OptionMark::ToolbarOpacityButton})
        mark(m);
    plan.push_back({u"Toolbar", FlagText(w.toolbarShown)});
    if (normal) {
        plan.push_back({u"WindowPosX", Twips(w.outer.left, w.outer.dpiX)});
        plan.push_back({u"WindowPosY", Twips(w.outer.top, w.outer.dpiY)});
        plan.push_back({u"WindowWidth", Twips(w.outer.width, w.outer.dpiX)});
        plan.push_back({u"WindowHeight", Twips(w.outer.height, w.outer.dpiY)});
    }
    return plan;
}

bool AsksOnExit(std::u16string_view storedVersion, std::u16string_view versionKey) {
    return !StoredVersionIsOlder(storedVersion, versionKey);
}
