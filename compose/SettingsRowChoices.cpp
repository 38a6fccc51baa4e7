/*
 * Supplies the texts a settings row offers, found by the row's key in kRowChoices. Each entry
 * there names a function that builds its list afresh from number steps, fixed texts, size tables
 * and interface texts fetched by number. Some of those functions, such as CornerStyleTexts, can
 * also be called directly. A key without an entry gives an empty list.
 */
#include "compose/SettingsRowChoices.h"

#include <algorithm>
#include <cstdint>

#include "app/modLanguage.h"
#include "base/Text.h"

namespace {
using Texts = std::vector<std::u16string>;

// The texts come out in the order of the ids, which need not be ascending.
Texts UiTexts(std::initializer_list<int32_t> ids) {
    Texts out;
    for (int32_t id : ids) out.push_back(UiText(id));
    return out;
}

// from, from + step, ... up to and including `to`
Texts Steps(int32_t from, int32_t to, int32_t step) {
    Texts out;
    // The step must be above 0 for the loop to end. Steps(20, 90, 5) gives "20", "25" and so on to
    // "90"; if the steps do not land on `to`, the list stops below it.
    for (int32_t v = from; v <= to; v += step) out.push_back(NumberText(v));
    return out;
}

// Takes `a` by value, so the appended texts go to this function's own copy; `b` follows it
// unsorted, and a text in both would appear twice.
Texts Concat(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The output sizes in pixels, in the order offered ("112x77" stands before
// "110x107" on purpose: that is the order users know).
constexpr std::u16string_view kOutputSizes[] = {
    u"32x32", u"48x48", u"50x50", u"64x64", u"75x75", u"89x91", u"90x90", u"91x112", u"96x96",
    u"112x77", u"110x107", u"115x115", u"119x168", u"120x120", u"120x200", u"128x128", u"130x130",
    u"150x32", u"150x150", u"150x250", u"180x32", u"180x180", u"180x300", u"200x32", u"200x200",
    u"200x300", u"231x231", u"240x90", u"240x240", u"240x320", u"240x400", u"256x256", u"260x330",
    u"260x378", u"295x413", u"300x300", u"300x400", u"320x200", u"320x240", u"320x320", u"320x480",
    u"320x640", u"324x417", u"360x480", u"384x384", u"390x567", u"400x90", u"400x120", u"400x200",
    u"400x240", u"400x300", u"400x400", u"413x626", u"446x650", u"450x90", u"450x100", u"450x120",
    u"450x450", u"480x90", u"480x100", u"480x120", u"480x200", u"480x240", u"480x272", u"480x320",
    u"480x480", u"480x640", u"480x720", u"480x800", u"480x854", u"512x512", u"531x531", u"591x591",
    u"600x300", u"600x400", u"600x600", u"600x800", u"640x120", u"640x320", u"640x400", u"640x480",
    u"720x480", u"768x576", u"800x480", u"800x600", u"854x480", u"950x120", u"1024x600", u"1024x768",
    u"1280x768", u"1280x800", u"1280x960", u"1280x1024", u"1440x900", u"1440x960", u"1600x1200",
    u"1680x1050", u"1920x1080",
};
constexpr std::u16string_view kPercentSizes[] = {u"25%", u"50%", u"75%", u"125%", u"150%", u"200%"};

// The picture area offers the output sizes up to 800x600 without the thin
// strips and the sizes wider than tall that no embedded picture uses.
constexpr std::u16string_view kNotPictureAreaSizes[] = {
    u"150x32", u"180x32", u"200x32", u"320x200", u"480x720", u"480x800",
    u"480x854", u"600x300", u"600x400", u"720x480", u"768x576", u"800x480",
};

// Interface text 255 comes first, then the pixel sizes, then the percentages. SizeRatio in the
// settings grid's handler reads the pixel sizes as width, "x", height, so a new entry must keep
// that form; a percentage gives it no ratio.
Texts OutputSizeChoices() {
    Texts out{UiText(255)};
    out.insert(out.end(), std::begin(kOutputSizes), std::end(kOutputSizes));
    out.insert(out.end(), std::begin(kPercentSizes), std::end(kPercentSizes));
    return out;
}

Texts PictureAreaSizeChoices() {
    Texts out{UiText(255)};
    for (std::u16string_view size : kOutputSizes) {
        // The match is on the whole text, so an entry in the exclusion table has to be spelled
        // exactly as in kOutputSizes to take effect.
        if (std::find(std::begin(kNotPictureAreaSizes), std::end(kNotPictureAreaSizes), size) ==
            std::end(kNotPictureAreaSizes))
            out.emplace_back(size);
        // Tested after the size is added, so "800x600" is itself offered. The cut is by place in
        // the table, not by size: anything put after that entry is left out here, however small,
        // and without the entry the loop would run on through the largest sizes.
        if (size == u"800x600") break;
    }
    return out;
}

Texts TagPositionTexts() { return UiTexts({249, 262, 264, 256, 258, 263, 257, 259, 261}); }

// Holds a function instead of a finished list, so building the table fetches no interface text;
// the texts are looked up at each request. A lambda used here must capture nothing, or it would
// not convert to the plain function pointer.
struct RowChoices {
    std::u16string_view key;
    Texts (*choices)();
};

// Keys must match the row's key exactly, and each appears once, so the order of entries does not
// matter. Joined lists change their spacing partway: ImageTagRadiusSize runs 5, 10 and so on to
// 30, then 40, 50 and on to 120. ImagePNGOpacity starts at 0, while the other opacities start at
// 5.
const RowChoices kRowChoices[] = {
    {u"ImageSize", OutputSizeChoices},
    {u"ImageFrameWidth", [] { return Concat({u"0", u"1", u"2", u"3", u"5", u"6", u"8", u"10", u"12", u"15"},
                                            Steps(20, 90, 5)); }},
    {u"ImagePNGOpacity", [] { return Steps(0, 100, 5); }},
    {u"ImageOpacity", [] { return Steps(5, 100, 5); }},
    {u"ImageOpacityBack", [] { return Steps(5, 100, 5); }},
    {u"ImageBorderFrameWidth", [] { return Concat(Steps(0, 10, 1), {u"12", u"15", u"20"}); }},
    {u"ImageRadiusTL", CornerStyleTexts},
    {u"ImageRadiusTR", CornerStyleTexts},
    {u"ImageRadiusBL", CornerStyleTexts},
    {u"ImageRadiusBR", CornerStyleTexts},
    {u"ImageRadiusSize1", [] { return Concat({u"0", u"3", u"5"}, Steps(10, 90, 5)); }},
    {u"ImageRadiusSize2", [] { return Concat({u"0", u"3", u"5"}, Steps(10, 90, 5)); }},
    {u"ImageRadiusSize3", [] { return Concat({u"0", u"3", u"5"}, Steps(10, 90, 5)); }},
    {u"ImageRadiusSize4", [] { return Concat({u"0", u"3", u"5"}, Steps(10, 90, 5)); }},
    {u"ImageTornEdge1", [] { return Steps(0, 30, 5); }},
    {u"ImageTornEdge2", [] { return Steps(0, 30, 5); }},
    {u"ImageTornEdge3", [] { return Steps(0, 30, 5); }},
    {u"ImageTornEdge4", [] { return Steps(0, 30, 5); }},
    {u"ImageBackShapeFrameWidth", [] { return Concat({u"0", u"1", u"2"}, Steps(4, 20, 2)); }},
    {u"ImageBackShapeColorStyle", ColorStyleTexts},
    {u"ImageShadowStyle", ShadowStyleTexts},
    {u"ImageShadowDepth", [] { return Steps(1, 10, 1); }},
    {u"ImageSize2", PictureAreaSizeChoices},
    {u"ImagePos", [] { return Texts{u"0x0", u"35x35"}; }},
    {u"ImageCanvasRotate", [] { return Steps(-350, 350, 10); }},
    {u"ImageRotate", [] { return Steps(-350, 350, 10); }},
    {u"ImageFlip", [] { return Texts{UiText(249), u"X", u"Y", u"XY"}; }},
    {u"ImageTagRadius", TagPositionTexts},
    {u"ImageTagRadiusSize", [] { return Concat(Steps(5, 30, 5), Steps(40, 120, 10)); }},
    {u"ImageTagRadiusOpacity", [] { return Steps(5, 100, 5); }},
};
}  // namespace

std::vector<std::u16string> SettingsRowChoices(std::u16string_view key) {
    for (const RowChoices& row : kRowChoices)
        if (row.key == key) return row.choices();
    // An empty list tells the caller that the key has no set choices.
    return {};
}

std::vector<std::u16string> CornerStyleTexts() { return UiTexts({142, 143, 144, 415}); }

// Nine texts in all: five of their own, three made from text 342 with "1", "2" or "3" added
// straight after it, and text 421 last. Inserting one in the middle shifts the place of those
// after it.
std::vector<std::u16string> ColorStyleTexts() {
    Texts out = UiTexts({337, 338, 339, 340, 341});
    for (const char16_t* n : {u"1", u"2", u"3"}) out.push_back(UiText(342) + n);
    out.push_back(UiText(421));
    return out;
}

// Text 249 comes first here, as it does in the lists for ImageFlip and ImageTagRadius.
std::vector<std::u16string> ShadowStyleTexts() { return UiTexts({249, 250, 251}); }
