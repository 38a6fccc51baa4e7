/*
 * Works out a field's picture as ordered layers without drawing anything. The style picks colour
 * segments for the background and the progress band, which are scaled to pixel rows; then come a
 * round frame or single sides, the blend value, and a list of texts, lines and boxes whose order
 * is their paint order. Colours are resolved from system values before they are shaded, while the
 * tests for a light colour use the stored value. The functions keep no state, so a plan depends on
 * its input and the resolver in it.
 */
#include "controls/text/FieldPaintPlan.h"

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "controls/text/FieldValueTexts.h"

namespace {
constexpr int32_t kWhite = 0xFFFFFF;
// Compared with the whole packed colour number, not a computed brightness. A stored system colour
// has its top bit set, is negative as int32_t, and so counts as dark.
constexpr int32_t kLightAbove = 8388608;  // 0x800000

int32_t Round(float v) { return RoundHalfEven(static_cast<double>(v)); }
int32_t L(int32_t c, float f) { return AdjustColorLightness(c, f); }

// The rows the segments of a look run between, each computed in single
// precision and rounded (4H/6 as H / 6 x 4).
enum class Mark { Top, Third, Quarter, Half, FourSixths, ThreeQuarters, Bottom };

// Neighbouring segments name the same mark, so one ends on exactly the row where the next begins
// and rounding leaves neither gap nor overlap. For H = 20 the marks give 0, 7 (third), 5
// (quarter), 10, 13 (four sixths), 15 and 20.
int32_t Row(Mark m, float H) {
    switch (m) {
    case Mark::Top: return 0;
    case Mark::Third: return Round(H / 3.0f);
    case Mark::Quarter: return Round(H * 0.25f);
    case Mark::Half: return Round(H / 2.0f);
    case Mark::FourSixths: return Round(H / 6.0f * 4.0f);
    case Mark::ThreeQuarters: return Round(H * 0.75f);
    case Mark::Bottom: return Round(H);
    }
    return 0;
}

struct Segment {
    Mark from, to;
    int32_t a, b;  // colour along the top and the bottom edge
};

// The background (band false) or band (true) segments of a Style.
std::vector<Segment> Look(int32_t style, bool band, int32_t B, int32_t P) {
    using enum Mark;
    const int32_t c = band ? P : B;  // the colour a row shades
    switch (style) {
    case 0: return {{Top, Bottom, band ? P : kWhite, band ? P : kWhite}};
    case 1: case 2: case 3: return {{Top, Bottom, kWhite, c}};
    // Styles 4, 8 and 9 have fixed background colours, so the back colour does not affect them;
    // their bands still follow the progress colour.
    case 4:
        if (band) return {{Top, Half, L(P, 0.6f), L(P, 0.4f)}, {Half, Bottom, P, L(P, 0.2f)}};
        return {{Top, Half, MakeRGB(253, 254, 254), MakeRGB(227, 235, 243)},
                {Half, Bottom, MakeRGB(208, 220, 235), MakeRGB(166, 184, 207)}};
    case 5:
        if (band)
            return {{Top, Half, L(P, 0.6f), L(P, 0.4f)},
                    {Half, FourSixths, P, L(P, 0.2f)},
                    {FourSixths, Bottom, L(P, 0.2f), L(P, 0.4f)}};
        return {{Top, Half, L(B, 0.33f), B},
                {Half, FourSixths, L(B, -0.5f), L(B, -0.265f)},
                {FourSixths, Bottom, L(B, -0.265f), L(B, -0.03f)}};
    case 6: return {{Top, Half, L(c, 0.6f), L(c, 0.1f)}, {Half, Bottom, c, L(c, 0.3f)}};
    case 7: return {{Top, Third, L(c, 0.1f), L(c, 0.05f)}, {Third, Bottom, c, L(c, 0.2f)}};
    case 8:
        if (band) return {{Top, Half, L(P, 0.6f), L(P, 0.6f)}, {Half, Bottom, L(P, 0.4f), L(P, 0.6f)}};
        return {{Top, Half, MakeRGB(213, 213, 214), MakeRGB(193, 194, 195)},
                {Half, Bottom, MakeRGB(178, 177, 180), MakeRGB(195, 195, 198)}};
    case 9:
        if (band) return {{Top, Half, L(P, 0.6f), L(P, 0.4f)}, {Half, Bottom, P, L(P, 0.2f)}};
        return {{Top, Half, MakeRGB(250, 250, 250), MakeRGB(224, 225, 225)},
                {Half, Bottom, MakeRGB(184, 191, 200), MakeRGB(231, 234, 236)}};
    case 10: return {{Top, Bottom, c, c}};
    case 11: return {{Top, Half, L(c, 0.5f), c}, {Half, Bottom, c, c}};
    case 12: return {{Top, Third, L(c, 0.5f), c}, {Third, Bottom, c, L(c, 0.5f)}};
    case 13: return {{Top, Third, L(c, 0.2f), L(c, 0.05f)}, {Third, Bottom, c, L(c, 0.2f)}};
    case 14: return {{Top, Bottom, L(c, 0.2f), c}};
    case 15: return {{Top, Bottom, L(c, 0.15f), c}};
    case 16:  // the bottom darkens the background but lightens the band
        return {{Top, Quarter, L(c, 0.1f), c},
                {Quarter, ThreeQuarters, c, c},
                {ThreeQuarters, Bottom, c, L(c, band ? 0.1f : -0.1f)}};
    case 99: return {{Top, Half, L(c, 0.15f), L(c, 0.03f)}, {Half, Bottom, c, L(c, 0.1f)}};
    // An unknown style yields no segments, which leaves that layer empty.
    default: return {};
    }
}

std::vector<GradientOp> Segments(const std::vector<Segment>& look, int32_t right, float H, bool pressed) {
    std::vector<GradientOp> ops;
    for (const Segment& s : look) {
        int32_t a = s.a, b = s.b;
        // Shifts both ends of each gradient by the same factor, so the pressed look keeps the
        // shape of the style.
        if (pressed) {
            a = L(a, -0.08f);
            b = L(b, -0.08f);
        }
        ops.push_back({0, Row(s.from, H), right, Row(s.to, H), a, b});
    }
    return ops;
}

// A single frame side with both ends, as an end-exclusive line.
LineOp Side(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
    // LineOp leaves out its end point, so one is added along the line's own direction. With W =
    // 100 the top side runs from (0, 0) to (100, 0) and covers columns 0 to 99.
    return x1 == x2 ? LineOp{x1, y1, x2, y2 + 1, color} : LineOp{x1, y1, x2 + 1, y2, color};
}

// Kinds 2 to 5 give one side and 6 to 11 a pair. Kind 1 is the full frame, which the caller
// handles, and other values draw no side.
std::vector<LineOp> Edges(int32_t kind, int32_t W, int32_t H, int32_t color) {
    const LineOp left = Side(0, 0, 0, H - 1, color);
    const LineOp top = Side(0, 0, W - 1, 0, color);
    const LineOp right = Side(W - 1, 0, W - 1, H - 1, color);
    const LineOp bottom = Side(0, H - 1, W - 1, H - 1, color);
    switch (kind) {
    case 2: return {left};
    case 3: return {top};
    case 4: return {right};
    case 5: return {bottom};
    case 6: return {left, right};
    case 7: return {top, bottom};
    case 8: return {left, top};
    case 9: return {top, right};
    case 10: return {left, bottom};
    case 11: return {right, bottom};
    default: return {};
    }
}

std::u16string ShownValueText(const FieldPaintInput& in) {
    if (!in.text.empty()) {
        // One mask character for each UTF-16 unit, using only the first unit of the password text.
        // The placeholder returned below for an empty value is not masked.
        if (!in.passwordChar.empty()) return std::u16string(in.text.size(), in.passwordChar[0]);
        return in.text;
    }
    return in.defaultNullListText;
}

// The first digit of a positive number's decimal text.
int32_t FirstDigit(int32_t n) {
    while (n >= 10) n /= 10;
    return n;
}
}  // namespace

int32_t FieldSeparatorColor(const FieldPaintInput& in) {
    // Returned as a stored system colour, without going through the resolver.
    if (!in.enabled) return static_cast<int32_t>(0x80000011);
    const int32_t B = in.resolveColor ? in.resolveColor(in.backColor) : in.backColor;
    return in.backColor > kLightAbove ? L(B, -0.1f) : L(B, 0.1f);
}

FieldPaintPlan PlanFieldPaint(const FieldPaintInput& in) {
    FieldPaintPlan plan;
    // Calling an empty std::function would throw, so a missing resolver means the colour is used
    // as it is.
    auto resolve = [&](int32_t c) { return in.resolveColor ? in.resolveColor(c) : c; };
    const float W = in.width, H = in.height;
    const int32_t w = Round(W), h = Round(H);
    const bool pressed = in.state == 256, hover = in.state == 512;
    // Converted to float before dividing, as integer division would drop the fraction: value 25 of
    // max 100 gives 0.25, a band 50 wide on a width of 200. A max of 0 gives 0 and no band.
    const float r = in.max != 0 ? static_cast<float>(in.value) / static_cast<float>(in.max) : 0.0f;
    const int32_t B = resolve(in.backColor), P = resolve(in.progressColor);

    plan.copyContainer = in.transparentBack;
    // A see-through field at rest shows only the container's pixels; hover and pressed lay the
    // gradients over them. The band is passed false below, so pressing does not change its
    // colours.
    if (!in.transparentBack || hover || pressed) plan.background = Segments(Look(in.style, false, B, P), w, H, pressed);
    if (in.value > 0 && in.max != 0) plan.band = Segments(Look(in.style, true, B, P), Round(W * r), H, false);

    const int32_t corner = in.showCorner ? 5 : 0;
    // Hover and pressed force the full frame whatever border kind is set. It takes the border
    // colour as stored, whereas single sides take it resolved and slightly shifted.
    if (in.showBorder == 1 || hover || pressed) plan.frame = RoundFrameOp{w, h, corner, in.borderColor};
    else plan.edges = Edges(in.showBorder, w, h, L(resolve(in.borderColor), 0.05f));
    plan.blendAlpha = in.transparent;

    const int32_t textColor = in.enabled ? in.foreColor : static_cast<int32_t>(0x80000011);
    const int32_t separator = FieldSeparatorColor(in);
    const bool symbol = in.showDropDownSymbol > 0;
    if (!in.titleText.empty()) {
        plan.top.push_back(TextOp{in.titleText, 4, 4, in.titleWidth - 2, Round(H - 3), kTitleFormat, textColor});
        if (in.showSegmentationLine)
            plan.top.push_back(LineOp{in.titleWidth, 3, in.titleWidth, Round(H - 3), separator});
    }
    // Mode 2 shows the value as a colour swatch. While the edit box is visible neither this branch
    // nor the next adds anything, but title and symbol are still planned.
    if (!in.editBoxVisible && in.modeStyle == 2) {
        const int32_t t = in.titleText.empty() ? 0 : in.titleWidth;
        const int32_t C = TextToColor(in.text);
        // The fill lies one pixel inside the outline. With w = 200, a title width of 64 and a
        // symbol, the outline spans 68 to 179 and the fill 69 to 178, clear of the symbol's line
        // at 181.
        plan.top.push_back(BoxOp{t + 4, 4, symbol ? w - 21 : w - 5, h - 5, kSwatchOutline, false});
        plan.top.push_back(BoxOp{t + 5, 5, symbol ? w - 22 : w - 6, h - 6, C, true});
        const std::u16string& shown = in.text.empty() ? in.defaultNullListText : in.text;
        if (!shown.empty()) {
            // The text lies on the swatch, so its colour is moved away from the swatch's own:
            // darker on a light one, lighter on a dark one.
            const int32_t color = C >= kLightAbove ? L(C, -0.75f) : L(C, 0.75f);
            plan.top.push_back(TextOp{shown, t + 2, 2, symbol ? w - 22 : w - 1, Round(H - 1), kCentredLine, color});
        }
    } else if (!in.editBoxVisible) {
        const std::u16string shown = ShownValueText(in);
        if (!shown.empty()) {
            const int32_t left = in.titleText.empty() ? 2 : in.titleWidth + 5;
            const int32_t right = symbol ? w - 21 : w - 2;
            const float th = static_cast<float>(in.textHeight);
            // The field's numbering differs from DrawText's: 1 becomes the right flag (2), 2 the
            // centre flag (1), and other values stay left.
            const uint32_t align = in.alignment == 1 ? 2u : in.alignment == 2 ? 1u : 0u;
            // The value format has no vertical centring, so the rectangle itself is centred from
            // the measured height: H = 24 with text 14 high gives rows 5 to 19.
            plan.top.push_back(TextOp{shown, left, Round(H / 2 - th / 2), right, Round(H / 2 + th / 2),
                                      kValueFormat | align, textColor});
        }
    }
    if (symbol) {
        const int32_t F = resolve(in.foreColor);
        const int32_t color = !in.enabled ? static_cast<int32_t>(0x80000011)
                              : in.foreColor > kLightAbove ? L(F, -0.2f)
                                                           : L(F, 0.2f);
        const bool dots = in.showDropDownSymbol == 1;
        // Symbol 1 is three dots in the surface's font. Larger numbers give their first digit as a
        // Marlett glyph, so 6 gives "6" and 12 gives "1".
        const std::u16string glyph = dots ? u"..." : std::u16string(1, static_cast<char16_t>(
                                                                           u'0' + FirstDigit(in.showDropDownSymbol)));
        plan.top.push_back(TextOp{glyph, Round(W - 19), 0, w, h, kCentredLine, color, !dots});
        if (in.showSegmentationLine) plan.top.push_back(LineOp{w - 19, 3, w - 19, Round(H - 3), separator});
    }
    if (in.modeStyle == 12 && in.statusBarResize && in.windowNormal) {
        // Diagonals four pixels apart that shorten towards the lower right corner. For a grip from
        // 0 to 20 both ways, i takes 3, 7, 11, 15 and 19; the first line runs from (3, 19) to (19,
        // 3) and the last has no length.
        for (int32_t i = in.gripBottom - 17; i <= in.gripBottom; i += 4)
            plan.top.push_back(
                LineOp{in.gripLeft + i, in.gripBottom - 1, in.gripRight - 1, in.gripTop + i, kGripColor});
    }
    if (in.showCorner) plan.roundRegion = std::make_pair(Round(W + 1), Round(H + 1));
    // Any progress other than 0 rules out the fade, even when the effect is on.
    plan.startFade = in.value == 0 && in.showEffect && in.fadeAllowed;
    return plan;
}
