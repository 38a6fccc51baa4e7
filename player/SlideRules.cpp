#include "player/SlideRules.h"

#include <algorithm>
#include <cmath>

#include "app/SettingText.h"
#include "base/BinaryFile.h"

namespace {
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

void ReplaceAll(std::u16string& text, std::u16string_view macro, std::u16string_view value) {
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
        const double s = std::min(sx, sy);
        const int32_t w = std::max(1, Round(width * s)), h = std::max(1, Round(height * s));
        return {whole, {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h}};
    }
    // Filling: the source window of the area's proportions, placed along
    // the axis that overflows.
    const double s = std::max(sx, sy);
    const int32_t sw = std::clamp(Round(area.width / s), 1, width), sh = std::clamp(Round(area.height / s), 1, height);
    double along = 0.5;
    if (mode == SlideMode::High) along = 0;
    else if (mode == SlideMode::Low) along = 1;
    else if (mode == SlideMode::Random) along = std::clamp(random, 0.0, 1.0);
    return {{Round((width - sw) * along), Round((height - sh) * along), sw, sh}, area};
}

PlayerStart ReadPlayerStart(std::u16string_view line, bool screenSaver) {
    if (!screenSaver) return {};
    // The first switch decides; its value follows after a blank or a colon.
    const size_t at = line.find_first_of(u"/-");
    if (at == std::u16string_view::npos || at + 1 >= line.size()) return {PlayerRun::Information};
    const char16_t what = Lower(line[at + 1]);
    if (what == u's') return {PlayerRun::ScreenSaver};
    if (what == u'p') {
        std::u16string_view rest = line.substr(at + 2);
        while (!rest.empty() && (rest.front() == u' ' || rest.front() == u':')) rest.remove_prefix(1);
        const double handle = Val(rest);
        if (handle >= 1 && handle < 1.8e19) return {PlayerRun::Preview, static_cast<uint64_t>(handle)};
    }
    return {PlayerRun::Information};
}

std::u16string ExpandTargetMacros(std::u16string_view target, const TargetFolders& folders) {
    std::u16string text(target);
    ReplaceAll(text, u"#AppPath#", folders.app);
    ReplaceAll(text, u"#WinPath#", folders.windows);
    ReplaceAll(text, u"#SysPath#", folders.system);
    ReplaceAll(text, u"#TmpPath#", folders.temp);
    return text;
}

TargetKind ClassifyTarget(std::u16string_view t) {
    if (t.empty() || t.find_first_of(u"\"\r\n\t") != std::u16string_view::npos) return TargetKind::Nothing;
    if (StartsWithNoCase(t, u"http://") || StartsWithNoCase(t, u"https://") || StartsWithNoCase(t, u"www."))
        return TargetKind::WebAddress;
    if (StartsWithNoCase(t, u"mailto:")) return TargetKind::MailAddress;
    // A plain local path (no share, stream or device): the player checks
    // that it exists before opening it.
    return IsPlainLocalPath(t) ? TargetKind::LocalPath : TargetKind::Nothing;
}
