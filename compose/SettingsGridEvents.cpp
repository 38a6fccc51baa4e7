#include "compose/SettingsGridEvents.h"

#include <optional>
#include <string>

#include "app/ISettingsRows.h"
#include "app/SettingText.h"
#include "compose/Composition.h"
#include "render/layers/CropSelection.h"

namespace {
// Width over height of a "WxH" text, each side a strict number; nothing
// when a side is no number or the height is 0 (the own-size text, a
// percentage).
std::optional<float> SizeRatio(std::u16string_view text) {
    const size_t x = text.find_first_of(u"xX");
    if (x == std::u16string_view::npos) return std::nullopt;
    std::u16string_view rest = text.substr(x + 1);
    rest = rest.substr(0, rest.find_first_of(u"xX"));
    const std::optional<float> w = TextToSingle(text.substr(0, x));
    const std::optional<float> h = TextToSingle(rest);
    if (!w || !h || *h == 0) return std::nullopt;
    return *w / *h;
}
}  // namespace

void SettingsGridEvents::KeyDown(int32_t keyCode, int32_t shift) { composition_.Host().KeyDown(keyCode, shift); }

void SettingsGridEvents::MouseMove(int32_t, int32_t, float, float, int32_t index) {
    IComposeHost& host = composition_.Host();
    const std::u16string value = index >= 0 ? host.SettingsRows().List(index) : std::u16string();
    host.SetSettingsTooltip(value.empty() ? std::u16string()
                                          : host.SettingsTitleText(index) + u" [" + value + u"]");
}

void SettingsGridEvents::ItemChange(int32_t index, int32_t) {
    IComposeHost& host = composition_.Host();
    // Bulk writes switch Refresh off, so they never compose row by row.
    if (!host.SettingsRefresh()) return;
    if (host.CropViewShown()) host.EndRegionSelect(true);
    // A change made while a composition runs is composed after it, so the
    // last value typed is the one drawn.
    if (index < 0 || !composition_.ReadyForChange()) return;
    ISettingsRows& rows = host.SettingsRows();
    // The list raises one commit twice (Enter in a choice row's field).
    if (!composition_.IsNewChange(rows.ListKey(index) + u'\n' + rows.List(index))) return;
    rows.SetRefresh(false);
    if (rows.ListKey(index) == u"ImageSize") {
        CompositionState& state = composition_.State();
        const std::optional<float> ratio = SizeRatio(rows.List(index));
        const bool areaKnown = state.TargetHeight != 0;
        const float areaRatio = areaKnown ? static_cast<float>(state.TargetWidth) / static_cast<float>(state.TargetHeight) : 0;
        if (!ratio || !areaKnown || *ratio != areaRatio) ClearCropSelection(state.CropRegion, &host.ElementList());
        rows.SetListFromKey(u"ImagePos", u"0x0");
        rows.SetListFromKey(u"ImageSize2", u"0x0");
        host.PumpMessages();
    }
    rows.SetRefresh(true);
    composition_.CreateImage({}, false);
}
