/*
 * Turns stored texts into decisions without touching a window, the settings or the disk itself:
 * texts and the file test come in as functions, and results go back as plain values. PlanPlacement
 * works in a fixed order, state, then size, then position, as each step rests on the one before.
 * The two tables fix the order in which check marks and radio choices are brought back, and the
 * last two functions read the single values.
 */
#include "mainwindow/RestoredState.h"

#include <algorithm>

#include "app/SettingText.h"
#include "base/BinaryFile.h"

namespace {
constexpr int32_t kDefaultWidthTwips = 13500;
constexpr int32_t kDefaultHeightTwips = 9000;

// Changes A to Z only, whatever the system's language; other characters stay as they are.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerExtension(std::u16string_view name) {
    const size_t dot = name.rfind(u'.');
    // A name without a dot is taken whole, so "png" alone counts as that extension; "Frame.A.GIF"
    // gives "gif".
    std::u16string ext(dot == std::u16string_view::npos ? name : name.substr(dot + 1));
    for (char16_t& c : ext) c = Lower(c);
    return ext;
}

// The stored number, or `keep` when it is missing-and-defaulted to no
// number or stored as something else.
int32_t NumberOr(const StoredText& stored, std::u16string_view name, int32_t byDefault, int32_t keep) {
    const std::optional<std::u16string> text = stored(name);
    // Two fallbacks that must not be mixed up: nothing stored gives byDefault, while a text such
    // as "abc" gives keep.
    if (!text) return byDefault;
    return TextToLong(*text).value_or(keep);
}
}  // namespace

int32_t MaskKindOf(std::u16string_view imageMask, std::u16string_view maskFolder,
                   const std::function<bool(const std::u16string& path)>& fileExists) {
    // Tested before the path is joined, so fileExists is asked only about names directly in the
    // mask folder.
    if (!IsPlainFileName(imageMask) || LastPathComponent(imageMask) != imageMask) return -1;
    const std::u16string ext = LowerExtension(imageMask);
    int32_t kind = -1;
    if (ext == u"png") kind = 0;
    else if (ext == u"gif") kind = 1;
    else if (ext == u"spz") kind = 2;
    if (kind < 0) return -1;
    return fileExists(std::u16string(maskFolder) + std::u16string(imageMask)) ? kind : -1;
}

bool CaptionReachable(const TwipsRect& window, const TwipsRect& workArea, int32_t captionHeight,
                      int32_t reachableWidth) {
    // In 64 bits: stored edges and sizes may be any 32-bit number.
    const int64_t left = std::max<int64_t>(window.left, workArea.left);
    const int64_t right = std::min<int64_t>(int64_t{window.left} + window.width, int64_t{workArea.left} + workArea.width);
    const bool captionInside = window.top >= workArea.top &&
                               int64_t{window.top} + captionHeight <= int64_t{workArea.top} + workArea.height;
    // With 15 twips to the pixel, 120 pixels are 1800 twips. On an area 28800 wide, a window 13500
    // wide at left 27000 shows just 1800 and passes; at 27500 it shows 1300 and fails.
    return captionInside && right - left >= std::min(reachableWidth, window.width);
}

PlacementPlan PlanPlacement(const StoredText& stored, const TwipsRect& current, const PlacementScreens& screens) {
    PlacementPlan plan;
    const std::optional<std::u16string> stateText = stored(u"WindowState");
    const int32_t state = stateText ? TextToInteger(*stateText).value_or(0) : 0;
    if (state == 1 || state == 2) {
        plan.windowState = static_cast<int16_t>(state);
        // applyRect is still false here, so the empty rectangle is not meant to be used.
        return plan;
    }
    plan.applyRect = true;
    TwipsRect& r = plan.rect;
    r = current;
    const auto usable = [](int32_t size, int32_t byDefault, int32_t smallest, int32_t largest) {
        // Too small a size becomes the default, not the smallest: at 15 twips to the pixel the
        // least width is 6300, so 5000 gives 13500. The outer max lets the smallest win if largest
        // lies below it.
        if (size < smallest) size = byDefault;
        return std::max(smallest, std::min(size, largest));
    };
    const int32_t tpp = screens.twipsPerPixel;
    r.width = usable(NumberOr(stored, u"WindowWidth", kDefaultWidthTwips, current.width), kDefaultWidthTwips,
                     kSmallestWindowWidth * tpp, screens.maxWidth);
    r.height = usable(NumberOr(stored, u"WindowHeight", kDefaultHeightTwips, current.height), kDefaultHeightTwips,
                      kSmallestWindowHeight * tpp, screens.maxHeight);
    // The defaults centre the size just set; integer halves as stored text.
    const int32_t centredLeft = static_cast<int32_t>((int64_t{screens.screenWidth} - r.width) / 2);
    const int32_t centredTop = static_cast<int32_t>((int64_t{screens.screenHeight} - r.height) / 2);
    r.left = NumberOr(stored, u"WindowPosX", centredLeft, current.left);
    r.top = NumberOr(stored, u"WindowPosY", centredTop, current.top);
    const int32_t reachableWidth = kReachableCaptionPixels * tpp;
    // With no work areas this is false, and the window is centred.
    const bool reachable = std::any_of(screens.workAreas.begin(), screens.workAreas.end(), [&](const TwipsRect& area) {
        return CaptionReachable(r, area, screens.captionHeight, reachableWidth);
    });
    if (!reachable) {
        r.left = centredLeft;
        // A window higher than the screen has a negative centred top, which would put its caption
        // out of reach; the first work area's top is the limit.
        r.top = std::max(centredTop, screens.workAreas.empty() ? 0 : screens.workAreas.front().top);
    }
    return plan;
}

const std::array<OptionMark, 15>& RestoredCheckMarks() {
    using M = OptionMark;
    // The size is written out, so a list with fewer marks would still compile and end in zero
    // values; change the count here and in the return type together.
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
    // The names are views of string literals, so they stay valid for the whole run.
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

// No number stays no value, so the caller can tell it from the choice 0.
std::optional<int16_t> ReadChoiceIndex(std::u16string_view text) { return TextToInteger(text); }
