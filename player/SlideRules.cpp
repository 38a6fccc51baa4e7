/*
 * Pure arithmetic and text rules for the player, with no window or file access, so results depend
 * on the arguments alone. AlbumExtent gives the album's size, PlaceOnStage shrinks it onto a
 * stage, and LayOutAlbumWindow builds the window around that; ToStage then carries boxes in album
 * pixels onto the same stage, and PlaceSlide fits a slide into such a box. Apart from these,
 * ReadPlayerStart reads the command line, and a button's target passes through ExpandTargetMacros
 * before ClassifyTarget.
 */
#include "player/SlideRules.h"

#include <algorithm>
#include <cmath>

#include "app/SettingText.h"
#include "base/BinaryFile.h"

namespace {
// For PlaceSlide only, whose results are no larger than the slide or the area. Values that may
// leave 32 bits go through Clamped.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

constexpr int32_t kToolWidth = 64, kToolHeight = 24, kToolGap = 4;
// A gap, then each button with a gap after it: 4 + 6 * (64 + 4) = 412 pixels.
constexpr int32_t kToolStripWidth = kToolGap + kToolButtons * (kToolWidth + kToolGap);
// The stage of an album whose picture cannot be shown, when its slide area
// gives no size either.
constexpr int32_t kBareStageWidth = 640, kBareStageHeight = 480;

// Within 32 bits: the configuration's numbers are anyone's.
int32_t Clamped(double v) {
    // Limited before the cast, because converting a double outside the range of int32_t is
    // undefined.
    return static_cast<int32_t>(std::clamp(std::round(v), double{INT32_MIN}, double{INT32_MAX}));
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Only `text` is lowered, so `prefix` must be given in small letters.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

void ReplaceAll(std::u16string& text, std::u16string_view macro, std::u16string_view value) {
    // The search goes on behind the inserted value, so a folder that contains the macro's own text
    // is not expanded again. `macro` must not be empty, or the loop would not end.
    for (size_t at = text.find(macro); at != std::u16string::npos; at = text.find(macro, at + value.size()))
        text.replace(at, macro.size(), value);
}
}  // namespace

SlidePlacement PlaceSlide(SlideMode mode, int32_t width, int32_t height, const SlideshowBox& area, double random) {
    if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return {};
    const SlideshowBox whole{0, 0, width, height};
    if (mode == SlideMode::Stretch) return {whole, area};
    const double sx = static_cast<double>(area.width) / width, sy = static_cast<double>(area.height) / height;
    if (mode == SlideMode::Auto) {
        // The smaller factor lets both sides fit, and small slides are enlarged too. 800 x 600 in
        // 400 x 400 gives 0.5, so 400 x 300, placed 50 pixels down. The lower limit of 1 keeps a
        // very thin slide from vanishing.
        const double s = std::min(sx, sy);
        const int32_t w = std::max(1, Round(width * s)), h = std::max(1, Round(height * s));
        return {whole, {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h}};
    }
    // Filling: the source window of the area's proportions, placed along
    // the axis that overflows.
    const double s = std::max(sx, sy);
    // The larger factor covers the area: 800 x 600 in 400 x 400 gives 2/3, so a 600 x 600 window
    // of the slide is shown. The clamp catches rounding past the slide's edge.
    const int32_t sw = std::clamp(Round(area.width / s), 1, width), sh = std::clamp(Round(area.height / s), 1, height);
    double along = 0.5;
    if (mode == SlideMode::High) along = 0;
    else if (mode == SlideMode::Low) along = 1;
    else if (mode == SlideMode::Random) along = std::clamp(random, 0.0, 1.0);
    // Of 200 spare columns, centre skips 100, high 0 and low 200. The axis that fits has nothing
    // spare, so `along` does not move it.
    return {{Round((width - sw) * along), Round((height - sh) * along), sw, sh}, area};
}

PictureExtent AlbumExtent(int32_t width, int32_t height, const SlideshowBox& area) {
    if (width > 0 && height > 0) return {width, height};
    // The extent reaches from the album's origin to the far edge of the area, so x 100 and width
    // 300 give 400. A negative start counts as 0, and 64 bits hold the sum.
    return {area.width > 0 ? int64_t{std::max(0, area.x)} + area.width : kBareStageWidth,
            area.height > 0 ? int64_t{std::max(0, area.y)} + area.height : kBareStageHeight};
}

SlideshowBox StageLayout::ToStage(const SlideshowBox& b) const {
    // With the album at x 20 and scale 0.5, a box at x 100 lands on 70. The scale makes the
    // products doubles, so they cannot overflow before Clamped.
    return {Clamped(album.x + b.x * scale), Clamped(album.y + b.y * scale), Clamped(b.width * scale),
            Clamped(b.height * scale)};
}

StageLayout PlaceOnStage(const PictureExtent& album, int32_t stageWidth, int32_t stageHeight) {
    StageLayout stage{std::max(1, stageWidth), std::max(1, stageHeight), {}, 1};
    const int64_t w = std::max<int64_t>(1, album.width), h = std::max<int64_t>(1, album.height);
    // The 1.0 in the list keeps a small album at its own size. 2000 x 1000 on 800 x 600 takes 0.4,
    // giving 800 x 400 centred at y 100.
    stage.scale = std::min({1.0, static_cast<double>(stage.width) / w, static_cast<double>(stage.height) / h});
    const int32_t shownWidth = std::clamp(Clamped(w * stage.scale), 1, stage.width);
    const int32_t shownHeight = std::clamp(Clamped(h * stage.scale), 1, stage.height);
    stage.album = {(stage.width - shownWidth) / 2, (stage.height - shownHeight) / 2, shownWidth, shownHeight};
    return stage;
}

AlbumWindowLayout LayOutAlbumWindow(const PictureExtent& album, bool tools, const WindowMetrics& m) {
    const int32_t strip = tools ? kToolStripHeight : 0;
    // The work area wins over the strip on a screen too small for both:
    // the buttons then narrow.
    const int32_t maxWidth = std::max(1, m.workArea.width - m.frameWidth);
    const int32_t maxHeight = std::max(1, m.workArea.height - m.frameHeight - strip);
    const int32_t minWidth = std::max(tools ? kToolStripWidth : 1, m.minWidth - m.frameWidth);
    const int32_t minHeight = std::max(1, m.minHeight - m.frameHeight - strip);
    const StageLayout fitted = PlaceOnStage(album, maxWidth, maxHeight);
    // The lower bound is itself limited to the maximum, since std::clamp needs them in order; on a
    // tiny screen the work area wins.
    const int32_t width = std::clamp(fitted.album.width, std::min(minWidth, maxWidth), maxWidth);
    const int32_t height = std::clamp(fitted.album.height, std::min(minHeight, maxHeight), maxHeight);

    AlbumWindowLayout layout;
    // The album picture as fitted, centred on the stage the minimum sizes
    // may have widened.
    layout.stage = fitted;
    // Only the stage grows to the minimum; the album's size and scale stay as fitted. An album 200
    // wide on a stage of 412 moves to x 106.
    layout.stage.width = width;
    layout.stage.height = height;
    layout.stage.album.x = (width - fitted.album.width) / 2;
    layout.stage.album.y = (height - fitted.album.height) / 2;
    layout.clientWidth = width;
    layout.clientHeight = height + strip;
    const int32_t outerWidth = width + m.frameWidth, outerHeight = layout.clientHeight + m.frameHeight;
    layout.window = {m.workArea.x + (m.workArea.width - outerWidth) / 2,
                     m.workArea.y + (m.workArea.height - outerHeight) / 2, outerWidth, outerHeight};
    if (tools) {
        // A width of 412 gives the full 64 pixels; 300 gives 296 / 6 - 4 = 45, so the six buttons
        // still fit.
        const int32_t buttonWidth = std::clamp((width - kToolGap) / kToolButtons - kToolGap, 1, kToolWidth);
        for (int32_t i = 0; i < kToolButtons; ++i)
            layout.tools.push_back({kToolGap + i * (buttonWidth + kToolGap), height + (strip - kToolHeight) / 2,
                                    buttonWidth, kToolHeight});
    }
    return layout;
}

PlayerStart ReadPlayerStart(std::u16string_view line, bool screenSaver) {
    if (!screenSaver) return {};
    // The first switch decides; its value follows after a blank or a colon.
    const size_t at = line.find_first_of(u"/-");
    // No switch, or one with nothing behind it, leads to the information box, as do "/c" and
    // unknown letters at the end.
    if (at == std::u16string_view::npos || at + 1 >= line.size()) return {PlayerRun::Information};
    const char16_t what = Lower(line[at + 1]);
    // Only the first letter after the switch counts.
    if (what == u's') return {PlayerRun::ScreenSaver};
    if (what == u'p') {
        std::u16string_view rest = line.substr(at + 2);
        while (!rest.empty() && (rest.front() == u' ' || rest.front() == u':')) rest.remove_prefix(1);
        const double handle = Val(rest);
        // The upper limit lies below 2^64, so the cast is defined. A value below 1 is no window
        // handle and falls through to the information box.
        if (handle >= 1 && handle < 1.8e19) return {PlayerRun::Preview, static_cast<uint64_t>(handle)};
    }
    return {PlayerRun::Information};
}

std::u16string ExpandTargetMacros(std::u16string_view target, const TargetFolders& folders) {
    std::u16string text(target);
    // With app "C:\Album", "#AppPath#\a.txt" becomes "C:\Album\a.txt"; the target brings the
    // backslash itself.
    ReplaceAll(text, u"#AppPath#", folders.app);
    ReplaceAll(text, u"#WinPath#", folders.windows);
    ReplaceAll(text, u"#SysPath#", folders.system);
    ReplaceAll(text, u"#TmpPath#", folders.temp);
    return text;
}

TargetKind ClassifyTarget(std::u16string_view t) {
    // Tested before the address forms, so a quote, tab or line break rules out a web address as
    // well as a path.
    if (t.empty() || t.find_first_of(u"\"\r\n\t") != std::u16string_view::npos) return TargetKind::Nothing;
    if (StartsWithNoCase(t, u"http://") || StartsWithNoCase(t, u"https://") || StartsWithNoCase(t, u"www."))
        return TargetKind::WebAddress;
    if (StartsWithNoCase(t, u"mailto:")) return TargetKind::MailAddress;
    // A plain local path (no share, stream or device): the player checks
    // that it exists before opening it.
    return IsPlainLocalPath(t) ? TargetKind::LocalPath : TargetKind::Nothing;
}
