#include "mainwindow/RestoredState.h"

#include "app/SettingText.h"
#include "base/BinaryFile.h"

namespace {
constexpr int32_t kDefaultWidthTwips = 13500;
constexpr int32_t kDefaultHeightTwips = 9000;

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerExtension(std::u16string_view name) {
    const size_t dot = name.rfind(u'.');
    std::u16string ext(dot == std::u16string_view::npos ? name : name.substr(dot + 1));
    for (char16_t& c : ext) c = Lower(c);
    return ext;
}

// The stored number, or `keep` when it is missing-and-defaulted to no
// number or stored as something else.
int32_t NumberOr(const StoredText& stored, std::u16string_view name, int32_t byDefault, int32_t keep) {
    const std::optional<std::u16string> text = stored(name);
    if (!text) return byDefault;
    return TextToLong(*text).value_or(keep);
}
}  // namespace

int32_t MaskKindOf(std::u16string_view imageMask, std::u16string_view maskFolder,
                   const std::function<bool(const std::u16string& path)>& fileExists) {
    if (!IsPlainFileName(imageMask) || LastPathComponent(imageMask) != imageMask) return -1;
    const std::u16string ext = LowerExtension(imageMask);
    int32_t kind = -1;
    if (ext == u"png") kind = 0;
    else if (ext == u"gif") kind = 1;
    else if (ext == u"spz") kind = 2;
    if (kind < 0) return -1;
    return fileExists(std::u16string(maskFolder) + std::u16string(imageMask)) ? kind : -1;
}

PlacementPlan PlanPlacement(const StoredText& stored, int32_t screenWidthTwips, int32_t screenHeightTwips,
                            const TwipsRect& current, const std::function<bool(const TwipsRect&)>& onAnyMonitor) {
    PlacementPlan plan;
    const std::optional<std::u16string> stateText = stored(u"WindowState");
    const int32_t state = stateText ? TextToInteger(*stateText).value_or(0) : 0;
    if (state == 1 || state == 2) {
        plan.windowState = static_cast<int16_t>(state);
        return plan;
    }
    plan.applyRect = true;
    TwipsRect& r = plan.rect;
    r = current;
    r.width = NumberOr(stored, u"WindowWidth", kDefaultWidthTwips, current.width);
    r.height = NumberOr(stored, u"WindowHeight", kDefaultHeightTwips, current.height);
    // The defaults centre the size just set; integer halves as stored text.
    r.left = NumberOr(stored, u"WindowPosX", (screenWidthTwips - r.width) / 2, current.left);
    r.top = NumberOr(stored, u"WindowPosY", (screenHeightTwips - r.height) / 2, current.top);
    if (!onAnyMonitor(r)) {
        r.left = (screenWidthTwips - r.width) / 2;
        r.top = (screenHeightTwips - r.height) / 2;
    }
    return plan;
}

const std::array<OptionMark, 15>& RestoredCheckMarks() {
    using M = OptionMark;
    static constexpr std::array<OptionMark, 15> kMarks = {
        M::ActionEnabled,       M::RefreshNow,          M::OutputInfo,
        M::ShowExif,            M::AutoShowTools,       M::ImageOverwrite,
        M::OutputToSource,      M::HighQuality,         M::ImageRegion,
        M::ImageRegionAuto,     M::ImageEffectSuperposition, M::ShowImageReflection,
        M::ShowImageReflectionBlurEffect, M::ImageStyle, M::ToolbarOpacityButton,
    };
    return kMarks;
}

const std::array<RestoredRadio, 10>& RestoredRadios() {
    using R = RadioMenu;
    static constexpr std::array<RestoredRadio, 10> kRadios = {{
        {R::ToolbarOpacity, u""},
        {R::CreateCheckerBoard, u""},
        {R::ImageReflectionValue, u"mnuImageOptionShadowValue"},
        {R::ImageLight, u"mnuImageOptionLight"},
        {R::ImageLightValue, u"mnuImageOptionLightValue"},
        {R::ImageDraw, u"mnuImageOptionDraw"},
        {R::ImageDrawValue, u"mnuImageOptionDrawValue"},
        {R::WindowsOpacity, u"mnuOptionWindowsOpacity"},
        {R::ImageCut, u"mnuOptionImageCutPos"},
        {R::ImageSizeControl, u"mnuOptionImageSizeControl"},
    }};
    return kRadios;
}

bool ReadCheckMark(std::u16string_view text) { return TextToFlag(text).value_or(false); }

std::optional<int16_t> ReadChoiceIndex(std::u16string_view text) { return TextToInteger(text); }
