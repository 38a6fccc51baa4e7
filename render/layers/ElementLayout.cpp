/*
 * Turns the texts and numbers of an element record into drawing decisions without drawing anything
 * itself. Choice texts are compared with the UI texts in force, while sizes and positions are cut
 * at "x" and read as numbers. Positions are computed in double and rounded back with a range
 * check, so a value that does not fit comes out as an empty optional, which callers must test. The
 * remaining functions derive boxes, badge geometry, fills and dates independently of one another.
 */
#include "render/layers/ElementLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "image/c32bppDIB.h"

namespace {
// Halves to even, as every rounding of the renderer.
std::optional<int32_t> Round32(double v) { return NearestEvenInto<int32_t>(v); }
std::optional<int16_t> Round16(double v) { return NearestEvenInto<int16_t>(v); }

struct Split2 {
    std::u16string_view first, second;
    bool hasSecond = false;
};
// Cuts at the lower-case "x" only: "10x20x30" gives "10" and "20", and "10" alone gives an empty
// second part with hasSecond false.
Split2 SplitAtX(std::u16string_view t) {
    const size_t cut = t.find(u'x');
    if (cut == std::u16string_view::npos) return {t, {}, false};
    std::u16string_view rest = t.substr(cut + 1);
    // Only the first two of the "x"-separated parts count.
    rest = rest.substr(0, rest.find(u'x'));
    return {t.substr(0, cut), rest, true};
}

// Accepts the letter in either case; 'a' - 'A' is the distance between the two. The rule "-Xx-Y"
// splits into "-X" and "-Y", so both axes count from the far edge.
bool IsMinusPart(std::u16string_view part, char16_t letter) {
    return part.size() == 2 && part[0] == u'-' && (part[1] == letter || part[1] == letter - (u'a' - u'A'));
}

std::u16string WithoutPercent(std::u16string_view t) {
    std::u16string s(t);
    s.erase(std::remove(s.begin(), s.end(), u'%'), s.end());
    return s;
}

// The anchor's column and row (0 left or top, 1 middle, 2 right or bottom).
struct Anchor {
    int32_t id;
    int column, row;
};
// The texts are looked up on each call rather than stored, so a changed UI language takes effect
// at once. The returned pointer stays valid because the table is static.
const Anchor* FindAnchor(std::u16string_view pos) {
    static constexpr Anchor kAnchors[] = {{262, 0, 0}, {263, 1, 0}, {264, 2, 0}, {259, 0, 1}, {260, 1, 1},
                                          {261, 2, 1}, {256, 0, 2}, {257, 1, 2}, {258, 2, 2}};
    for (const Anchor& a : kAnchors)
        if (IsChoiceText(pos, a.id)) return &a;
    return nullptr;
}

// One axis of an anchor. A spread shadow needs the centre, anything else the near edge: on a
// canvas of 100 with size 20, place 2 gives 90 when spread and 80 otherwise, and place 1 gives 50
// or 40.
std::optional<int32_t> AnchoredAlong(int place, double canvas, double size, bool spread) {
    if (spread) {
        if (place == 0) return Round32(size / 2);
        if (place == 1) return Round32(canvas / 2);
        return Round32(canvas - size / 2);
    }
    if (place == 0) return 0;
    if (place == 1) return Round32((canvas - size) / 2);
    return Round32(canvas - size);
}

// Pixels or percentages joined by "x", counted from the edges the rule names.
std::optional<ElementPoint> OffsetPosition(std::u16string_view pos, std::u16string_view rule, double ws, double hs,
                                           double wc, double hc, bool spread) {
    // A single "%" anywhere in the position makes both numbers percentages, so "10%x20" means 10
    // and 20 percent. The signs are removed from the rule as well, since IsMinusPart wants exactly
    // two characters.
    const bool percent = pos.find(u'%') != std::u16string_view::npos;
    const std::u16string posClean = percent ? WithoutPercent(pos) : std::u16string(pos);
    const std::u16string ruleClean = percent ? WithoutPercent(rule) : std::u16string(rule);
    const Split2 at = SplitAtX(posClean);
    const Split2 from = SplitAtX(ruleClean);
    const bool fromRight = IsMinusPart(from.first, u'x');
    const bool fromBottom = from.hasSecond && IsMinusPart(from.second, u'y');
    auto along = [&](std::u16string_view number, double canvas, double size, bool fromFar) -> std::optional<int32_t> {
        const double v = Val(number);
        if (percent) {
            // The product is rounded before the truncating division: 10 percent of 333 is 3330 /
            // 100 = 33. From the far edge an element of size 50 then lands at 333 - 33 - 50 = 250.
            const auto scaled = Round32(canvas * v);
            if (!scaled) return std::nullopt;
            const int32_t share = *scaled / 100;  // truncating
            return fromFar ? Round32(canvas - share - size) : std::optional<int32_t>(share);
        }
        return fromFar ? Round32(canvas - v - size) : Round32(v);
    };
    auto x = along(at.first, wc, ws, fromRight);
    auto y = along(at.second, hc, hs, fromBottom);
    // So far x and y are the top-left corner; a spread shadow is placed by its centre, half a size
    // further on. With x = 10 and ws = 25 that is 22.5, which rounds to the even 22.
    if (x && y && spread) {
        x = Round32(*x + ws / 2);
        y = Round32(*y + hs / 2);
    }
    if (!x || !y) return std::nullopt;
    return ElementPoint{*x, *y};
}
}  // namespace

bool IsChoiceText(std::u16string_view text, int32_t id) {
    // Without the empty check, an empty record text would match each UI text that is empty.
    const std::u16string& ui = UiText(id);
    return !ui.empty() && text == ui;
}

std::optional<ElementSize> ParseElementSize(std::u16string_view sizeText) {
    const Split2 parts = SplitAtX(sizeText);
    const auto w = LeadingNumberToLong(parts.first);
    const auto h = LeadingNumberToLong(parts.second);
    if (!w || !h) return std::nullopt;
    // Only 0 is replaced; another number goes through as read, so the result is not guaranteed to
    // be positive.
    return ElementSize{*w == 0 ? 75 : *w, *h == 0 ? 75 : *h};
}

ElementShapeChoice ElementShapeFromText(std::u16string_view t) {
    static constexpr std::pair<int32_t, ElementShape> kShapes[] = {
        {324, ElementShape::Badge},  {325, ElementShape::Rectangle}, {389, ElementShape::Button},
        {326, ElementShape::Circle}, {350, ElementShape::Triangle},  {351, ElementShape::Arrow},
        {353, ElementShape::BorderFrame}, {308, ElementShape::Picture}};
    for (const auto& [id, shape] : kShapes)
        if (IsChoiceText(t, id)) return {shape, 0};
    const std::u16string& calendar = UiText(154);
    // Exactly one character may follow the calendar text, so a longer tail such as "12" is no
    // calendar.
    if (!calendar.empty() && t.size() == calendar.size() + 1 && t.starts_with(calendar)) {
        const char16_t digit = t.back();
        if (digit >= u'1' && digit <= u'3') return {ElementShape::Calendar, digit - u'0'};
    }
    return {};
}

// Looser than ElementShapeFromText: the calendar text may stand anywhere. Followed by "4" it gives
// no shape, yet this still returns true.
bool IsCalendarShapeText(std::u16string_view t) {
    const std::u16string& calendar = UiText(154);
    return !calendar.empty() && t.find(calendar) != std::u16string_view::npos;
}

ElementShadow ElementShadowFromText(std::u16string_view t) {
    if (IsChoiceText(t, 250)) return ElementShadow::Drop;
    if (IsChoiceText(t, 251)) return ElementShadow::Spread;
    return ElementShadow::None;
}

bool IsTileText(std::u16string_view posText) { return IsChoiceText(posText, 179); }

std::optional<ElementPoint> ElementPosition(std::u16string_view pos, std::u16string_view rule, int32_t elementWidth,
                                            int32_t elementHeight, int32_t canvasWidth, int32_t canvasHeight,
                                            bool spread, int32_t offsetX, int32_t offsetY) {
    const double ws = elementWidth, hs = elementHeight, wc = canvasWidth, hc = canvasHeight;
    std::optional<ElementPoint> p = ElementPoint{0, 0};  // any other text without "x", the tile text too
    // Anchors are tried first, so an anchor text that happens to contain "x" is not taken for a
    // pair of numbers.
    if (const Anchor* a = FindAnchor(pos)) {
        const auto x = AnchoredAlong(a->column, wc, ws, spread);
        const auto y = AnchoredAlong(a->row, hc, hs, spread);
        p = x && y ? std::optional<ElementPoint>(ElementPoint{*x, *y}) : std::nullopt;
    } else if (pos.find(u'x') != std::u16string_view::npos) {
        p = OffsetPosition(pos, rule, ws, hs, wc, hc, spread);
    }
    if (!p) return std::nullopt;
    // The sum is made in double, where adding the offset and 1 to a point near the 32-bit limit
    // cannot wrap; Round32 then rejects it.
    const auto x = Round32(static_cast<double>(p->x) + offsetX + 1);
    const auto y = Round32(static_cast<double>(p->y) + offsetY + 1);
    if (!x || !y) return std::nullopt;
    return ElementPoint{*x, *y};
}

// Insets the box by half the outline, which is drawn centred on the edge. For width 100 and fw 4
// the box runs from 2 to 2 + 95 = 97, so the outline covers 0 to 99 and stays inside the image.
ElementBox ElementShapeBox(int32_t width, int32_t height, double fw) {
    const float half = static_cast<float>(fw / 2);
    return {half, half, static_cast<float>(width - fw - 1), static_cast<float>(height - fw - 1)};
}

std::optional<BadgeGeometry> BadgeGeometryFor(int32_t width, int32_t height, double fw, double teeth,
                                              double touchSize) {
    BadgeGeometry g;
    g.side = std::min(width, height);
    const double s = g.side;
    // For a side of 200, touchSize 10 and fw 4, d is 20, innerRadius is 100 - 20 - 2 - 1 = 77 and
    // depth is 20 - 2 = 18. The teeth therefore reach 95 from the centre, which leaves room for
    // the outline.
    const double d = s * touchSize / 100;
    const auto c = Round32(s / 2);
    const auto radius = Round16(s / 2 - d - fw / 2 - 1);
    const auto depth = Round16(d - fw / 2);
    const auto count = Round16(teeth);
    if (!c || !radius || !depth || !count) return std::nullopt;
    g.cx = g.cy = *c;
    g.innerRadius = *radius;
    g.depth = *depth;
    g.teeth = *count;
    return g;
}

// Centres the text and adds one pixel: sizes 100 and 60 give 21. A text larger than the element
// gives a negative offset, as 60 and 100 give -19.
ElementPoint ElementTextOffset(int32_t ws, int32_t hs, int32_t wt, int32_t ht) {
    // Within 32 bits: both sizes are image sizes.
    return {*Round32((static_cast<double>(ws) - wt) / 2 + 1), *Round32((static_cast<double>(hs) - ht) / 2 + 1)};
}

// The order of the tests is the priority: style 8 wins over a readable texture, and a texture over
// styles 1 to 7. When none applies, kind keeps the default of FillStyle, though both colours are
// set.
FillStyle ElementFill(int32_t colorStyle, bool textureReadable, int32_t color1, int32_t color2) {
    FillStyle f;
    f.color1 = color1;
    f.color2 = color2;
    if (colorStyle == 8) f.kind = FillKind::CentreGradient;
    else if (textureReadable) f.kind = FillKind::Texture;
    else if (colorStyle >= 1 && colorStyle <= 7) {
        f.kind = FillKind::LinearGradient;
        f.gradientDirection = colorStyle;
    }
    return f;
}

std::optional<CalendarDate> ParseCalendarDate(std::u16string_view t) {
    // Three runs of digits, with the separators that may follow each.
    auto number = [&](size_t& i, int maxDigits) -> std::optional<int32_t> {
        int32_t v = 0;
        int n = 0;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && n < maxDigits) v = v * 10 + (t[i++] - u'0'), ++n;
        // A digit left over after maxDigits fails the run instead of starting the next one, so
        // "20245-1-1" is no date. The limit also keeps the year at 9999 or less, which fits the
        // 16-bit fields.
        if (n == 0 || (i < t.size() && t[i] >= u'0' && t[i] <= u'9')) return std::nullopt;
        return v;
    };
    size_t i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    const auto year = number(i, 4);
    if (!year || i >= t.size()) return std::nullopt;
    // The first separator decides the form for the whole text: "2024-5/1" fails because the second
    // one must match.
    const char16_t sep = t[i];
    const bool chinese = sep == u'年';
    if (sep != u'-' && sep != u'/' && !chinese) return std::nullopt;
    ++i;
    const auto month = number(i, 2);
    if (!month || i >= t.size() || t[i] != (chinese ? u'月' : sep)) return std::nullopt;
    ++i;
    const auto day = number(i, 2);
    if (!day) return std::nullopt;
    if (chinese) {
        if (i >= t.size() || t[i] != u'日') return std::nullopt;
        ++i;
    }
    while (i < t.size() && t[i] == u' ') ++i;
    if (i != t.size()) return std::nullopt;
    // The month is checked before DaysInMonth is called, so that function gets only 1 to 12.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    const int16_t y = static_cast<int16_t>(*year), m = static_cast<int16_t>(*month);
    if (*day > c32bppDIB::DaysInMonth(m, y)) return std::nullopt;
    return CalendarDate{y, m, static_cast<int16_t>(*day)};
}
