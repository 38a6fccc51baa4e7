/*
 * Works out a button's layers as plain data: background bands, lines, corner pixels, edge flags,
 * transparency and the window region. Nothing is drawn and nothing is kept between calls; the
 * results follow from the properties, the painted status and the size. PaintedStatus has to turn
 * the raw status into the painted one first, because the functions that take it do not look at
 * Checked themselves. For the colours LookOf reduces it to one look, and the band and border
 * builders combine those colours with places resolved to pixels.
 */
#include "controls/button/ButtonLayers.h"

#include <array>
#include <initializer_list>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "controls/button/ButtonProperties.h"

namespace {
int32_t R(double x) { return RoundHalfEven(x); }

// DrawEdge's edges (the system's values).
constexpr uint32_t kEdgeRaised = 5, kEdgeSunken = 10, kRaisedInner = 4, kSunkenOuter = 2;

// A colour of a band: the state (or progress) colour itself, or shifted.
struct Shade {
    bool shifted = false;
    float factor = 0.0f;
    // kSame bypasses AdjustColorLightness altogether, so an unshifted shade keeps the exact
    // colour.
    int32_t Of(int32_t c) const { return shifted ? AdjustColorLightness(c, factor) : c; }
};
constexpr Shade kSame{};
constexpr Shade Lit(float f) { return Shade{true, f}; }

// A band's place: 0, the whole width (W, Wp in a progress band), the whole
// height, or a fraction of the height rounded.
struct Extent {
    enum Kind { Zero, Width, Height, OfHeight } kind = Zero;
    double k = 0;
    // A fraction is taken of the height even for a left or a width: H(0.1) as a width is 3 pixels
    // in a button 32 high, however wide the button is.
    int32_t Of(int32_t w, int32_t h) const {
        switch (kind) {
        case Width: return w;
        case Height: return h;
        case OfHeight: return R(h * k);
        default: return 0;
        }
    }
};
constexpr Extent kZero{};
constexpr Extent kW{Extent::Width};
constexpr Extent kH{Extent::Height};
constexpr Extent H(double k) { return Extent{Extent::OfHeight, k}; }

// One band of a style before size and base colour are known. AddBands resolves the four extents in
// the same order: style 5 at height 20 gives the tops 0, 10, 13 and the heights 10, 13, 20.
struct BandRule {
    Extent left, top, width, height;
    float angle;
    Shade c1, c2;
    bool progressEndsLit = false;  // style 5: the progress band ends at A(P, 0.05), not P
};

// The order of the bands counts, since some overlap: in style 23 the first covers the whole area
// and the second starts over it at 0.75 of the height. A style without a case, 24 among them,
// gives an empty list, which BackgroundOf and BackgroundBands test for.
std::vector<BandRule> BandRulesOf(int32_t style) {
    switch (style) {
    case 0: case 10: case 18: return {{kZero, kZero, kW, kH, 270, kSame, kSame}};
    case 1: case 2: case 14: return {{kZero, kZero, kW, kH, 270, Lit(0.2f), kSame}};
    case 3: case 15: return {{kZero, kZero, kW, kH, 270, Lit(0.15f), kSame}};
    case 4: return {{kZero, kZero, kW, H(0.5), 270, Lit(0.1f), Lit(0.05f)}, {kZero, H(0.5), kW, kH, 270, kSame, Lit(-0.05f)}};
    case 5:
        return {{kZero, kZero, kW, H(0.5), 270, Lit(0.33f), kSame, true},
                {kZero, H(0.5), kW, H(0.67), 270, Lit(-0.5f), Lit(-0.265f)},
                {kZero, H(0.67), kW, kH, 270, Lit(-0.265f), Lit(-0.03f)}};
    case 6: return {{kZero, kZero, kW, H(0.5), 270, Lit(0.25f), Lit(0.05f)}, {kZero, H(0.5), kW, kH, 270, kSame, Lit(0.2f)}};
    case 7: return {{kZero, kZero, kW, H(0.5), 270, Lit(0.5f), Lit(0.2f)}, {kZero, H(0.5), kW, kH, 270, kSame, Lit(0.5f)}};
    case 8: return {{kZero, kZero, kW, H(0.8), 270, Lit(0.2f), kSame}, {kZero, H(0.8), kW, kH, 270, kSame, Lit(-0.1f)}};
    case 9: return {{kZero, kZero, kW, kH, 270, Lit(0.25f), kSame}, {kZero, H(0.6), kW, kH, 270, kSame, kSame}};
    case 11: return {{kZero, kZero, kW, H(0.5), 270, Lit(0.2f), kSame}, {kZero, H(0.5), kW, kH, 270, kSame, kSame}};
    case 12: return {{kZero, kZero, kW, H(0.33), 270, Lit(0.2f), Lit(0.05f)}, {kZero, H(0.33), kW, kH, 270, kSame, Lit(0.2f)}};
    case 13: return {{kZero, kZero, kW, H(0.1), 270, Lit(0.25f), kSame}, {kZero, H(0.1), kW, kH, 270, kSame, Lit(0.25f)}};
    case 16:
        return {{kZero, kZero, kW, H(0.25), 270, Lit(0.1f), kSame},
                {kZero, H(0.25), kW, H(0.75), 270, kSame, kSame},
                {kZero, H(0.75), kW, kH, 270, kSame, Lit(-0.1f)}};
    case 17: return {{kZero, kZero, kW, H(0.2), 270, Lit(0.2f), kSame}, {kZero, H(0.2), kW, kH, 270, kSame, Lit(0.2f)}};
    case 19:
        return {{kZero, kZero, kW, H(0.3), 270, Lit(0.5f), Lit(0.05f)},
                {kZero, H(0.3), kW, H(0.4), 270, Lit(0.05f), kSame},
                {kZero, H(0.4), kW, H(0.9), 270, kSame, Lit(0.5f)},
                {kZero, H(0.9), kW, kH, 270, Lit(0.5f), Lit(0.25f)}};
    case 20:
        // The left strip keeps its width in the progress bands too.
        return {{kZero, kZero, kW, H(0.1), 270, Lit(-0.3f), kSame},
                {kZero, H(0.1), H(0.1), kH, 0, Lit(-0.3f), kSame},
                {H(0.1), H(0.1), kW, kH, 270, kSame, kSame}};
    case 21: return {{kZero, kZero, kW, H(0.35), 270, kSame, Lit(0.25f)}, {kZero, H(0.35), kW, kH, 270, Lit(0.25f), Lit(-0.1f)}};
    case 22: return {{kZero, kZero, kW, kH, 270, Lit(0.1f), Lit(0.01f)}, {kZero, H(0.5), kW, kH, 270, kSame, Lit(-0.05f)}};
    case 23: return {{kZero, kZero, kW, kH, 270, kSame, kSame}, {kZero, H(0.75), kW, kH, 270, Lit(-0.35f), Lit(-0.35f)}};
    default: return {};
    }
}

// w is the button's width for the state bands and the filled width for the progress bands, so kW
// shrinks with the progress while fractions of the height stay put. Both shades of a band start
// from the one base colour c.
void AddBands(std::vector<BandFill>& out, const std::vector<BandRule>& rules, int32_t c, int32_t w, int32_t h,
              bool progress) {
    for (const BandRule& r : rules) {
        // Only the first band of style 5 sets the flag: its progress band runs from Lit(0.33) to
        // Lit(0.05), its state band from Lit(0.33) to the plain colour.
        const Shade end = progress && r.progressEndsLit ? Lit(0.05f) : r.c2;
        out.push_back({r.left.Of(w, h), r.top.Of(w, h), r.width.Of(w, h), r.height.Of(w, h), r.angle, r.c1.Of(c), end.Of(c)});
    }
}

// Which look of the state tables applies: disabled, normal (0, Mode 5 or 3),
// hover, pressed, or none of them.
enum class Look { Disabled, Normal, Hover, Pressed, Default, Other };
Look LookOf(const ButtonProperties& p, int32_t painted) {
    // The order of the tests decides: a disabled button looks disabled whatever its status, and
    // Mode 5 stays Normal even while hovered or pressed.
    if (!p.Enabled()) return Look::Disabled;
    if (painted == 0 || p.Mode() == 5) return Look::Normal;
    switch (painted) {
    case 1: return Look::Hover;
    case 2: return Look::Pressed;
    // Kept apart from Normal because the text colour and the push button state differ for 3,
    // though back and border colours are the same.
    case 3: return Look::Default;
    default: return Look::Other;
    }
}

bool OneOf(int32_t value, std::initializer_list<int32_t> values) {
    for (int32_t v : values)
        if (v == value) return true;
    return false;
}

// A disabled button that is checked has painted status 2 but the Disabled look, so this is false
// for it and Border keeps its edge raised.
bool PressedLook(const ButtonProperties& p, int32_t painted) { return LookOf(p, painted) == Look::Pressed; }
}  // namespace

// A checked button counts as pressed (2) even while the pointer merely hovers over it.
int32_t PaintedStatus(const ButtonProperties& p, int32_t status) { return p.Checked() ? 2 : status; }

// With TransparentBack set, this holds only for an enabled button outside Mode 5 whose status is
// not 0; without TransparentBack it holds in every state.
bool PaintsOwnBackground(const ButtonProperties& p, int32_t painted) {
    return (painted != 0 && p.Enabled() && p.Mode() != 5) || !p.TransparentBack();
}

// An enabled button outside Mode 5 with a status beyond 0 to 3 has no colour here, so
// BackgroundBands leaves its state bands out. Border and text colours fall back to 0 instead.
std::optional<int32_t> StateBackColor(const ButtonProperties& p, int32_t painted) {
    switch (LookOf(p, painted)) {
    case Look::Disabled: return p.BackColorDisable();
    case Look::Normal: case Look::Default: return p.BackColor();
    case Look::Hover: return p.BackColorHover();
    case Look::Pressed: return p.BackColorPressed();
    default: return std::nullopt;
    }
}

int32_t StateBorderColor(const ButtonProperties& p, int32_t painted) {
    switch (LookOf(p, painted)) {
    case Look::Disabled: return p.BorderColorDisable();
    case Look::Hover: return p.BorderColorHover();
    case Look::Pressed: return p.BorderColorPressed();
    case Look::Normal: case Look::Default: return p.BorderColor();
    default: return 0;  // no row of the table chose one
    }
}

int32_t StateForeColor(const ButtonProperties& p, int32_t painted) {
    switch (LookOf(p, painted)) {
    case Look::Disabled: return p.ForeColorDisable();
    case Look::Normal: return p.ForeColor();
    case Look::Hover: case Look::Default: return p.ForeColorHover();
    case Look::Pressed: return p.ForeColorPressed();
    default: return 0;  // no row of the table chose one
    }
}

// The numbers are those of the Windows theme's push button states, not the painted status: 0, 1, 2
// and 3 become 1, 2, 3 and 5, and disabled is 4.
int32_t PushButtonState(const ButtonProperties& p, int32_t painted) {
    switch (LookOf(p, painted)) {
    case Look::Disabled: return 4;
    case Look::Normal: return 1;
    case Look::Hover: return 2;
    case Look::Pressed: return 3;
    case Look::Default: return 5;
    default: return 0;
    }
}

// Empty when there is no progress or max is 0, which also keeps the division from a zero divisor.
// The cast matters: 25 of 100 at width 80 gives 0.25 x 80 = 20, where integer division would give
// 0. A tiny share can still round to a width of 0, such as 1 of 1000 at width 100.
std::optional<int32_t> ProgressWidth(const ButtonProperties& p, int32_t width) {
    if (p.Value() <= 0 || p.max() == 0) return std::nullopt;
    return R(width * (static_cast<double>(p.Value()) / p.max()));
}

BackgroundKind BackgroundOf(int32_t style) {
    // Style 24 has no band rules, so without this test first it would come out as None.
    if (style == 24) return BackgroundKind::Themed;
    return BandRulesOf(style).empty() ? BackgroundKind::None : BackgroundKind::Bands;
}

std::vector<BandFill> BackgroundBands(const ButtonProperties& p, int32_t painted, int32_t w, int32_t h) {
    std::vector<BandFill> bands;
    const std::vector<BandRule> rules = BandRulesOf(p.Style());
    if (rules.empty()) return bands;
    if (const std::optional<int32_t> s = StateBackColor(p, painted)) AddBands(bands, rules, *s, w, h, false);
    // Progress bands follow the state bands so that they can lie over them. They reuse the style's
    // rules with ProgressColor and the filled width, and are added even when the state gave no
    // colour.
    if (const std::optional<int32_t> wp = ProgressWidth(p, w)) AddBands(bands, rules, p.ProgressColor(), *wp, h, true);
    return bands;
}

std::vector<PenLineSpec> SeparatorLines(const ButtonProperties& p, int32_t painted, int32_t w, int32_t h) {
    std::vector<PenLineSpec> lines;
    if (!p.ShowSeparator()) return lines;
    const int32_t b = StateBorderColor(p, painted);
    // A slanted line, its top end 6 pixels right of its bottom end: a TitleWidth of 60 at height
    // 24 runs from (66, 4) to (60, 20).
    if (!p.Title().empty()) lines.push_back({p.TitleWidth() + 6, 4, p.TitleWidth(), h - 4, b});
    if (p.ShowDropDownSymbol() != 0) lines.push_back({w - 19, 4, w - 19, h - 4, b});
    return lines;
}

// A 200 x 24 surface gives left 182, top 5, right 199 and bottom 22: a box of 17 x 17, near the
// bottom right corner.
GripBox GripRectFor(float scaleWidth, float scaleHeight) {
    return {R(scaleWidth - 18.0), R(scaleHeight - 19.0), R(scaleWidth - 1.0), R(scaleHeight - 2.0)};
}

std::vector<PenLineSpec> GripLines(const ButtonProperties& p, const GripBox& g, bool formNormal) {
    std::vector<PenLineSpec> lines;
    if (p.Mode() != 5 || !p.StatusBarResize() || !formNormal) return lines;
    const int32_t light = AdjustColorLightness(p.BackColor(), 0.1f);
    // Each step adds a pair of diagonals from the bottom edge to the right edge, shorter towards
    // the corner. In a box 17 wide i takes 1, 6, 11 and 16; the light line lies one pixel right of
    // and below its BackColor partner.
    for (int32_t i = 1; i <= g.right - g.left; i += 5) {
        lines.push_back({g.left + i + 1, g.bottom, g.right, g.top + i + 1, light});
        lines.push_back({g.left + i, g.bottom, g.right, g.top + i, p.BackColor()});
    }
    return lines;
}

InnerLinePlan InnerLine(const ButtonProperties& p, int32_t w, int32_t h) {
    InnerLinePlan plan;
    if (!p.ShowInnerLine() || p.Style() == 24) return plan;
    const int32_t c = p.InnerLineColor();
    // The frame sits one pixel inside the button's edge: at width 50 its vertical lines are at x 1
    // and 48. With ShowCorner each of its corners gets one more pixel further in, at x 2 or 47.
    plan.lines = {{1, 1, w - 2, 1, c}, {1, 1, 1, h - 2, c}, {w - 2, 1, w - 2, h - 2, c}, {1, h - 2, w - 2, h - 2, c}};
    if (p.ShowCorner())
        for (const auto& [x, y] : std::array<std::pair<int32_t, int32_t>, 4>{{{2, 2}, {w - 3, h - 3}, {2, h - 3}, {w - 3, 2}}})
            plan.corners.push_back({x, y, c, 0.7f});
    return plan;
}

BorderPlan Border(const ButtonProperties& p, int32_t painted, int32_t w, int32_t h) {
    BorderPlan plan;
    const int32_t kind = p.ShowBorder();
    if (kind == 0) return plan;
    // Styles 0 and 18 hand back an edge flag instead of lines, and style 24 gets neither.
    switch (p.Style()) {
    case 0: plan.edge = PressedLook(p, painted) ? kEdgeSunken : kEdgeRaised; return plan;
    case 18: plan.edge = PressedLook(p, painted) ? kSunkenOuter : kRaisedInner; return plan;
    case 24: return plan;
    default: break;
    }
    const int32_t b = StateBorderColor(p, painted);
    const bool round = p.ShowCorner();
    // Kind 1 leaves no side open, 2 to 5 leave one, 6 and 7 two opposite ones; 8 keeps only the
    // top line and 9 only the bottom one.
    const auto in = [kind](std::initializer_list<int32_t> kinds) { return OneOf(kind, kinds); };
    // A side is left open by the kind; an end that meets an open side (and
    // every end without corners) is square, the others stop 3 short.
    const bool openLeft = in({2, 6, 8, 9}), openTop = in({3, 7, 9}), openRight = in({4, 6, 8, 9}),
               openBottom = in({5, 7, 8});
    // With corners and width 100, the top line runs from 3 to 97 for kind 1, and from 0 to 97 for
    // kind 2, whose left side is open.
    const auto end = [round](bool square) { return round && !square ? 3 : 0; };
    if (!openTop) plan.lines.push_back({end(openLeft), 0, w - end(openRight), 0, b});
    if (!openLeft) plan.lines.push_back({0, end(openTop), 0, h - end(openBottom), b});
    if (!openBottom) plan.lines.push_back({end(openLeft), h - 1, w - end(openRight), h - 1, b});
    if (!openRight) plan.lines.push_back({w - 1, end(openTop), w - 1, h - end(openBottom), b});

    // Corner pixels where both sides meet with rounded ends.
    if (!round || kind == 8 || kind == 9) return plan;
    const bool smooth = p.SmoothingCorner();
    struct Corner {
        bool drawn;
        bool right, bottom;
    };
    // Kinds 6 and 7 get this far but draw no corner either, as no two adjacent sides are both
    // present.
    const Corner corners[] = {{!openLeft && !openTop, false, false},
                              {!openRight && !openTop, true, false},
                              {!openLeft && !openBottom, false, true},
                              {!openRight && !openBottom, true, true}};
    struct Offset {
        int32_t u, v;
        float ratio;  // 0: BackColor
    };
    // u counts inwards along x and v along y, so one table serves all four corners by mirroring:
    // at 100 x 30, {0, 2} in the bottom right corner is (99, 27). The pixels along the sides fill
    // the gap that end() leaves, and {0, 0} takes BackColor.
    static constexpr Offset kOffsets[] = {{0, 1, 0.4f}, {0, 2, 0.1f}, {1, 0, 0.4f}, {1, 1, 0.6f}, {2, 0, 0.1f}, {0, 0, 0.0f}};
    for (const Corner& c : corners) {
        if (!c.drawn) continue;
        for (const Offset& o : kOffsets) {
            const int32_t x = c.right ? w - 1 - o.u : o.u, y = c.bottom ? h - 1 - o.v : o.v;
            if (o.ratio == 0.0f) plan.corners.push_back({x, y, p.BackColor(), std::nullopt});
            else if (smooth) plan.corners.push_back({x, y, b, o.ratio});
            else plan.corners.push_back({x, y, b, std::nullopt});
        }
    }
    return plan;
}

// The first fitting setting above 0 wins. A disabled button whose TransparentDisable is 0 falls
// through to the value for its status. Mode plays no part, so a hovered Mode 5 button can use
// TransparentHover although its colours stay normal.
uint8_t StateTransparency(const ButtonProperties& p, int32_t painted) {
    if (!p.Enabled() && p.TransparentDisable() > 0) return p.TransparentDisable();
    if ((painted == 0 || painted == 3) && p.Transparent() > 0) return p.Transparent();
    if (painted == 1 && p.TransparentHover() > 0) return p.TransparentHover();
    if (painted == 2 && p.TransparentPressed() > 0) return p.TransparentPressed();
    return 0;
}

RegionPlan WindowRegion(const ButtonProperties& p, int32_t w, int32_t h) {
    RegionPlan plan;
    if (!p.ShowCorner()) {
        plan.corner = 0;
        return plan;
    }
    const int32_t kind = p.ShowBorder();
    // The quarters share this middle, so they meet without a gap: width 81 gives 82 / 2 = 41.
    const int32_t mx = R((w + 1) / 2.0), my = R((h + 1) / 2.0);
    const auto in = [kind](std::initializer_list<int32_t> kinds) { return OneOf(kind, kinds); };
    // The squares are the quarters whose corner is not to be rounded. For kinds 2 to 7 these are
    // the ones touching an open side, so kind 2 squares both left quarters and kind 6 all four;
    // kind 8 squares the two at the top and kind 9 the two at the bottom, where their single line
    // runs. Kinds 0 and 1 add none.
    if (in({2, 3, 6, 7, 8})) plan.squares.push_back({0, 0, mx, my});
    if (in({3, 4, 6, 7, 8})) plan.squares.push_back({mx, 0, w + 1, my});
    if (in({2, 5, 6, 7, 9})) plan.squares.push_back({0, my, mx, h + 1});
    if (in({4, 5, 6, 7, 9})) plan.squares.push_back({mx, my, w + 1, h + 1});
    return plan;
}
