/*
 * Works out colours and rectangles for painting the list, without touching a drawing surface.
 * LayOutRow comes first for a row: its RowLayout fixes the row's top and bottom and the left and
 * right limits of the text, and the check box, value text, button, swatch, expand square and
 * progress bar are all placed from it. Colours, background bands and the boxes over the list are
 * worked out independently of that layout. The functions keep no state between calls apart from
 * the constant tick table, and an empty optional means there is nothing to draw for that part.
 */
#include "controls/list/ListGeometry.h"

#include <algorithm>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "render/layers/CropSelection.h"

namespace {
int32_t A(int32_t color, float factor) { return AdjustColorLightness(color, factor); }
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return MakeRGB(r, g, b); }
// A light colour is shaded darker, a dark one lighter.
int32_t Shade(int32_t stored, int32_t resolved, float amount) {
    // The test takes the stored value and the shade the resolved one. A system colour has its top
    // bit set and is negative as int32_t, so it fails the test and is lightened.
    return A(resolved, IsLightColor(stored) ? -amount : amount);
}
}  // namespace

int32_t StoredColor(int32_t color) { return color; }

RowColors RowColorsOf(const ListboxProperties& p, const ListboxItem& row, int32_t index, int32_t listIndex,
                      ColorResolver resolve) {
    RowColors c;
    // Leaves before the resolver is used: the grey is handed back as a system colour, which the
    // caller still has to resolve.
    if (!p.Enabled || !row.Enable) {
        c.fore = c.mark = c.frame = c.comment = kSysGrayText;
        return c;
    }
    // -1 stands for no colour of its own; a row's own colour wins even over the selected colour.
    if (row.ForeColor != -1) c.fore = row.ForeColor;
    else if (index == listIndex && !p.Editable) c.fore = p.ForeColorSelected;
    else c.fore = p.ForeColor;
    // Only the derived shades use the resolved value; `fore` itself stays as stored.
    const int32_t value = resolve(c.fore);
    c.mark = Shade(c.fore, value, 0.15f);
    c.frame = Shade(c.fore, value, 0.25f);
    // The limit itself is treated differently from IsLightColor: exactly 0x800000 is darkened here
    // but lightened by Shade.
    c.comment = A(value, c.fore >= 0x800000 ? -0.25f : 0.25f);
    return c;
}

std::optional<int32_t> RowSwatchColor(const ListboxProperties& p, const ListboxItem& row) {
    // Tested before the row's mode, so a disabled row of any mode gives silver.
    if (!p.Enabled || !row.Enable) return 0xC0C0C0;
    if (row.ModeStyle != kRowColor) return std::nullopt;
    // The reader is given a copy: the row's own text stays as it is.
    const std::u16string text = row.Text;
    return ColorTextToColor(text);
}

std::optional<int32_t> RowBackgroundColor(const ListboxProperties& p, const ListboxItem& row, int32_t index,
                                          int32_t listIndex, ColorResolver resolve) {
    // The order sets the precedence: the row's own colour, then the selection, then the group
    // shade. A selected group row skips the highlight and falls through to the group shade, which
    // a transparent list leaves out.
    if (row.BackColor != -1) return resolve(row.BackColor);
    if (p.ShowHighlight && index == listIndex && row.ModeStyle != kRowGroup) return resolve(p.ItemColorPressed);
    if (row.ModeStyle == kRowGroup && !p.TransparentBack) return A(resolve(p.BackColor), -0.05f);
    return std::nullopt;
}

// Neighbouring bands share an edge: one ends at the exclusive bottom where the next begins, so
// they neither overlap nor leave a gap between them. Some inner edges are measured from y0, others
// from T - offset, the content top after scrolling.
std::vector<BandFill> RowBackgroundBands(int32_t style, int32_t S, int32_t y0, int32_t H, int32_t T, int32_t offset,
                                         int32_t width, int32_t right) {
    const int32_t y1 = y0 + H;
    // A negative `r` stands for the full width up to `right`; style 15 alone passes its own right
    // edge.
    const auto band = [&](int32_t top, int32_t bottom, int32_t c1, int32_t c2, int32_t r = -1) {
        BandFill b;
        b.rect = {0, top, r < 0 ? right : r, bottom};
        b.top = c1;
        b.bottom = c2;
        return b;
    };
    const auto corners = [](int32_t x, int32_t y, int32_t w, int32_t h, int32_t tl, int32_t tr, int32_t bl,
                            int32_t br) {
        BandFill b;
        b.corners = true;
        b.rect = {x, y, x + w, y + h};
        b.topLeft = tl;
        b.topRight = tr;
        b.bottomLeft = bl;
        b.bottomRight = br;
        return b;
    };
    // Whole-number division: for H 20 the half is at y0 + 10 and the third at y0 + 6.
    const int32_t half = y0 + H / 2, third = y0 + H / 3;
    switch (style) {
    case 0: case 10: return {band(y0, y1, S, S)};
    case 1: case 2: case 3: return {band(y0, y1, 0xFFFFFF, S)};
    case 4: return {band(y0, half, Rgb(166, 184, 207), Rgb(208, 220, 235)),
                    band(half, y1, Rgb(227, 235, 243), Rgb(253, 254, 254))};
    case 5: {
        // Two thirds down the row: T 1, H 24 and offset 0 give 1 + 16 = 17.
        const int32_t ym = RoundHalfEven(T + H / 6.0 * 4 - offset);
        return {band(y0, half, A(S, 0.33f), S), band(half, ym, A(S, -0.5f), A(S, -0.265f)),
                band(ym, y1, A(S, -0.265f), A(S, -0.03f))};
    }
    case 6: return {band(y0, half, A(S, 0.6f), A(S, 0.1f)), band(half, y1, S, A(S, 0.3f))};
    case 7: return {band(y0, third, A(S, 0.1f), A(S, 0.05f)), band(third, y1, S, A(S, 0.2f))};
    case 8: case 9: {
        // The left part is the wider one, and together they come to width + 1: a width of 100
        // gives 51 and 50.
        const int32_t wl = RoundHalfEven(width / 2.0 + 1), wr = RoundHalfEven(width / 2.0);
        // Style 9 gives the odd pixel line to the lower part: H 21 splits into 10 and 11, while
        // style 8 uses 10 and 10.
        const int32_t upper = H / 2, lower = style == 8 ? H / 2 : H - H / 2;
        // For both styles the right-hand pair has the left-hand pair's colours mirrored, so the
        // two gradients meet in the same colours at the middle. A colour changed on one side must
        // be changed on the other.
        if (style == 8)
            return {corners(0, y0, wl, upper, Rgb(142, 179, 209), Rgb(218, 239, 248), Rgb(120, 165, 200),
                            Rgb(224, 245, 253)),
                    corners(0, half, wl, lower, Rgb(85, 142, 186), Rgb(217, 244, 253), Rgb(129, 170, 205),
                            Rgb(225, 246, 254)),
                    corners(wl, y0, wr, upper, Rgb(218, 239, 248), Rgb(142, 179, 209), Rgb(224, 245, 253),
                            Rgb(120, 165, 200)),
                    corners(wl, half, wr, lower, Rgb(217, 244, 253), Rgb(85, 142, 186), Rgb(225, 246, 254),
                            Rgb(129, 170, 205))};
        return {corners(0, y0, wl, upper, Rgb(222, 245, 255), Rgb(243, 255, 255), Rgb(138, 204, 237),
                        Rgb(155, 226, 255)),
                corners(0, half, wl, lower, Rgb(79, 161, 210), Rgb(93, 181, 226), Rgb(160, 214, 245),
                        Rgb(177, 233, 255)),
                corners(wl, y0, wr, upper, Rgb(243, 255, 255), Rgb(222, 245, 255), Rgb(155, 226, 255),
                        Rgb(138, 204, 237)),
                corners(wl, half, wr, lower, Rgb(93, 181, 226), Rgb(79, 161, 210), Rgb(177, 233, 255),
                        Rgb(160, 214, 245))};
    }
    case 11: return {band(y0, half, A(S, 0.5f), S), band(half, y1, S, S)};
    case 12: return {band(y0, third, A(S, 0.5f), S), band(third, y1, S, A(S, 0.5f))};
    case 13: return {band(y0, third, A(S, 0.2f), A(S, 0.05f)), band(third, y1, S, A(S, 0.2f))};
    case 15: return {band(y0, y1, A(S, 0.15f), S, width)};
    case 16: {
        const int32_t ya = RoundHalfEven(T + H * 0.25 - offset), yb = RoundHalfEven(T + H * 0.75 - offset);
        return {band(y0, ya, A(S, 0.1f), S), band(ya, yb, S, S), band(yb, y1, S, A(S, -0.1f))};
    }
    case 99: {
        const int32_t yc = RoundHalfEven(T + H / 2.0 - offset);
        // The lower band stops at y1 - 1, leaving the row's last pixel line unpainted.
        return {band(y0, yc, A(S, 0.15f), A(S, 0.03f)), band(yc, y1 - 1, S, A(S, 0.1f))};
    }
    // Any other style still gets one band, so the result is never empty.
    default: return {band(y0, y1, A(S, 0.2f), S)};
    }
}

// Adds up the columns from the left. With TitleWidth 80 in title style 1, a check box and padding
// 4, the allowance is 12 + 4 = 16 and textLeft is 80 + 16 + 4 = 100; a width of 300 with a strip
// of 16 puts textRight at 280. Button rows get no check box allowance, which matches CheckBoxRect.
RowLayout LayOutRow(const ListboxProperties& p, const ListboxItem& row, int32_t y0, int32_t scaleWidth,
                    int32_t stripWidth) {
    RowLayout l;
    l.y0 = y0;
    l.y1 = y0 + p.ItemHeight;
    l.titleColumnWidth = (p.TitleStyle == 1 || p.TitleStyle == 2) ? p.TitleWidth : 0;
    l.checkBoxAllowance = (p.ShowCheckBox && row.ModeStyle != kRowButton) ? kCheckBoxSize + p.padding : 0;
    l.textLeft = l.titleColumnWidth + l.checkBoxAllowance + p.padding;
    l.textRight = scaleWidth - p.padding - stripWidth;
    return l;
}

std::optional<PixelRect> CheckBoxRect(const ListboxProperties& p, const ListboxItem& row, const RowLayout& l) {
    if (!p.ShowCheckBox || row.ModeStyle == kRowButton) return std::nullopt;
    const int32_t left = l.titleColumnWidth + p.padding;
    // Centred by the size 12, the distance from the first to the last line of the 13-pixel
    // outline: an ItemHeight of 20 puts the top at y0 + 4.
    const int32_t top = l.y0 + RoundHalfEven((p.ItemHeight - kCheckBoxSize) / 2.0);
    return PixelRect{left, top, left + 13, top + 13};
}

const std::vector<std::pair<int32_t, int32_t>>& TickPixels() {
    // Built on the first call and then shared, so the returned reference stays valid.
    static const std::vector<std::pair<int32_t, int32_t>> pixels = [] {
        std::vector<std::pair<int32_t, int32_t>> v;
        // Column dx from its first dy, three pixels down; the lowest in column 5.
        const int32_t columns[][2] = {{9, 3}, {8, 4}, {7, 5}, {6, 6}, {5, 7}, {4, 6}, {3, 5}};
        for (const auto& c : columns)
            for (int32_t dy = c[1]; dy < c[1] + 3; ++dy) v.emplace_back(c[0], dy);
        return v;
    }();
    return pixels;
}

PixelRect ValueTextRect(const ListboxProperties& p, const ListboxItem& row, const RowLayout& l, int32_t h) {
    if (p.Editable) return {l.textLeft, l.y0, l.textRight, l.y1};
    // The text starts below the padding if it fits with padding on both sides, and is centred
    // otherwise: ItemHeight 20, h 14 and padding 5 need 24, so the top is y0 + 3.
    const int32_t top = p.ItemHeight >= h + 2 * p.padding ? l.y0 + p.padding
                                                            : RoundHalfEven(l.y0 + (p.ItemHeight - h) / 2.0);
    // The bottom gives up the bar's height so that the text stays above the progress bar.
    return {l.textLeft, top, l.textRight, l.y1 - p.padding - (row.ProgressBar ? p.ProgressBarHeight : 0)};
}

ButtonFace ButtonFaceOf(const ListboxProperties& p, const RowLayout& l, int32_t scaleWidth, int32_t stripWidth,
                        bool pressed, int32_t B) {
    const int32_t h = RoundHalfEven(p.padding / 2.0);
    ButtonFace f;
    f.rect = {l.textLeft - h, l.y0 + h - 1, scaleWidth - 1 - stripWidth - h, l.y1 - h};
    // Styles 0 and 10 have a flat face, just as RowBackgroundBands fills their rows with one plain
    // colour; the others run from a lighter top to a darker bottom.
    if (p.Style == 0 || p.Style == 10) {
        f.top = f.bottom = A(B, pressed ? -0.05f : 0.1f);
    } else {
        f.top = A(B, pressed ? 0.1f : 0.2f);
        f.bottom = pressed ? B : A(B, -0.1f);
    }
    f.frame = A(B, -0.2f);
    return f;
}

Swatch SwatchOf(const ListboxProperties& p, const RowLayout& l, const PixelRect& value) {
    const int32_t s = l.textLeft + l.checkBoxAllowance;
    Swatch w;
    // The inner rectangle lies one pixel inside the frame on each side, and the text starts 5
    // pixels to the right of the frame.
    w.frame = {s, l.y0 + p.padding, s + 35, l.y1 - p.padding};
    w.inner = {s + 1, l.y0 + p.padding + 1, s + 34, l.y1 - p.padding - 1};
    w.text = {s + 40, value.top, l.textRight, value.bottom};
    return w;
}

std::optional<ExpandSquare> ExpandSquareOf(const ListboxProperties& p, const ListboxItem& row, const RowLayout& l) {
    // Without a greater expanded height there is nothing to expand, so no square is offered.
    if (p.Editable || p.ExpandItemHeight <= p.ItemHeight) return std::nullopt;
    ExpandSquare e;
    const int32_t top = l.y0 + p.padding;
    e.frame = {l.textRight - 10, top, l.textRight, top + 10};
    // The mark is 6 x 6 pixels, two in from each side of the 10 x 10 frame, and is present only
    // while the row is expanded.
    if (row.ItemExpand) e.mark = PixelRect{l.textRight - 8, top + 2, l.textRight - 2, top + 8};
    return e;
}

std::optional<ProgressBarParts> ProgressBarOf(const ListboxProperties& p, const ListboxItem& row,
                                              const RowLayout& l) {
    if (!row.ProgressBar) return std::nullopt;
    ProgressBarParts parts;
    const int32_t bottom = l.y1 - p.padding;
    const int32_t top = bottom - p.ProgressBarHeight;
    parts.frame = {l.textLeft, top, l.textRight - 1, bottom - 1};
    // 64-bit, because the products of pixels and values below can exceed 32 bits.
    const int64_t span = static_cast<int64_t>(l.textRight) - l.textLeft;
    const int64_t max = row.PBMax;
    // Has to come before the lambdas are used, as they divide by max.
    if (max == 0) return parts;  // the frame alone
    // No part of the bar goes past the point PBMax stands for.
    const auto limited = [&](int64_t v) { return max > 0 ? std::min(v, max) : v; };
    // Maps 0 to textLeft and max to textRight - 1, dropping fractions: textLeft 100, textRight 301
    // and max 50 put the value 25 at 100 + 200 * 25 / 50 = 200.
    const auto at = [&](int64_t v) { return static_cast<int32_t>(l.textLeft + ((span - 1) * v) / max); };
    const auto marker = [&](int32_t x) { return PixelRect{x, top + 1, x + 1, bottom - 1}; };
    const int64_t value = limited(row.Value);
    // Draws nothing until the value is worth a whole pixel inside the frame. With span 201 and max
    // 1000, 5 gives 995 / 1000 = 0 and no bar, while 6 gives 1. A negative value under a positive
    // max is ruled out too.
    if (((span - 2) * value) / max > 0) {
        if (p.ProgressBarStyle == 0) parts.fill = PixelRect{l.textLeft + 1, top + 1, at(value), bottom - 1};
        else if (p.ProgressBarStyle == 1) parts.barMarkers.push_back(marker(at(value)));
    }
    if (row.ProgressBarPoint && row.PBEndPoint > 0) {
        // Clamped at both ends, unlike the value, since a start point below 0 would otherwise put
        // its marker left of the bar.
        const auto point = [&](int64_t v) { return max > 0 ? std::clamp<int64_t>(v, 0, max) : v; };
        parts.pointMarkers.push_back(marker(at(point(row.PBStartPoint))));
        parts.pointMarkers.push_back(marker(at(point(row.PBEndPoint))));
    }
    return parts;
}

std::u16string IndexText(int32_t position, int32_t count) {
    const std::u16string digits = NumberText(count);
    std::u16string pos = NumberText(position);
    // Only a shorter position is padded; one with more digits than the count stays whole, so 12 of
    // 5 gives "12|5".
    if (pos.size() < digits.size()) pos.insert(0, digits.size() - pos.size(), u'0');
    return pos + u"|" + digits;
}

std::pair<int32_t, int32_t> SeparatorLineRows(int32_t y0, int32_t itemHeight) {
    // Rounding to even decides whether the lines coincide: height 20 at y0 0 gives 10.5 and 10,
    // both 10, while at y0 1 it gives 11.5 and 11, so 12 and 11.
    return {RoundHalfEven(y0 + itemHeight / 2.0 + 0.5), RoundHalfEven(y0 + itemHeight / 2.0)};
}

PixelRect RowFocusRect(const ListboxProperties& p, int32_t y0, int32_t scaleWidth, int32_t stripWidth) {
    const int32_t left = (p.ShowSegmentationLine ? 3 : 1) + (p.TitleStyle >= 1 ? p.TitleWidth : 0);
    return {left, y0, scaleWidth - stripWidth - 1, y0 + p.ItemHeight - 2};
}

PixelRect OverlayBoxRect(const ListboxProperties& p, int32_t scaleWidth, int32_t stripWidth, int32_t top,
                         double textWidth, double textHeight) {
    // The box is 20 pixels wider than its text: width 300, padding 4, strip 16 and a text of 50
    // give 209 to 279.
    return {RoundHalfEven(scaleWidth - p.padding - stripWidth - 21 - textWidth), top,
            RoundHalfEven(scaleWidth - p.padding - stripWidth - 1.0), RoundHalfEven(top + textHeight)};
}

PixelRect CenteredTextRect(double cx, double cy, double width, double height) {
    // Each edge is rounded by itself, so the size can change by a pixel: a width of 5 around 10
    // runs from 7.5 to 12.5, which becomes 8 to 12.
    return {RoundHalfEven(cx - width / 2), RoundHalfEven(cy - height / 2), RoundHalfEven(cx + width / 2),
            RoundHalfEven(cy + height / 2)};
}

// Styles 1 to 4 put a bar two pixels thick along the left, right, top or bottom edge. T is kept
// free at the bottom and S at the right, so the bar stays clear of both.
std::optional<PixelRect> FocusBarRect(int32_t style, int32_t W, int32_t H, int32_t T, int32_t S) {
    switch (style) {
    case 1: return PixelRect{0, 0, 2, H - T - 1};
    case 2: return PixelRect{W - S - 3, 0, W - S - 1, H - T - 1};
    case 3: return PixelRect{0, 0, W - S - 1, 2};
    case 4: return PixelRect{0, H - T - 3, W - S - 1, H - T - 1};
    default: return std::nullopt;
    }
}
