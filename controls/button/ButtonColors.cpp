/*
 * Turns a base colour into the shades a button is painted with and keeps the fixed colour tables.
 * The shades come from AdjustColorLightness through A, where a positive fraction lightens and a
 * negative one darkens. DeriveButtonColors settles the border first and then lets
 * DeriveBorderColors work out its followers, so a border set alone gets the same treatment.
 * Nothing is stored between calls; the random source is the caller's.
 */
#include "controls/button/ButtonColors.h"

#include <array>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/RandomSource.h"

namespace {
// With the top bit set this is a negative int32_t, so signed comparisons place it below every
// plain colour.
constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012);
constexpr int32_t kWhite = 0xFFFFFF;

int32_t A(int32_t c, float f) { return AdjustColorLightness(c, f); }
}  // namespace

DerivedButtonColors DeriveButtonColors(int32_t style, int32_t b) {
    DerivedButtonColors d;
    switch (style) {
    case 0: case 18:
        d.backHover = d.backPressed = d.backDisable = d.light = b;
        d.border = A(b, -0.1f);
        break;
    default:
        d.backHover = A(b, 0.05f);
        d.backPressed = A(b, -0.1f);
        d.backDisable = A(b, 0.1f);
        d.light = style == 10 ? b : A(b, 0.5f);
        d.border = A(b, style == 10 ? -0.5f : style == 20 ? -0.6f : style == 23 ? -0.35f : -0.1f);
        break;
    }
    // Must follow the switch, since the three followers are computed from the border the style's
    // row has just chosen.
    const BorderFollowers f = DeriveBorderColors(d.border);
    d.borderHover = f.hover;
    d.borderPressed = f.pressed;
    d.borderDisable = f.disable;
    d.progress = A(b, -0.2f);
    d.innerLine = A(b, 0.5f);
    return d;
}

BorderFollowers DeriveBorderColors(int32_t border) {
    BorderFollowers f;
    f.hover = A(border, 0.05f);
    // Starts from the hover shade, not from the border: lightened by 0.05 first, then darkened by
    // 0.2.
    f.pressed = A(f.hover, -0.2f);
    f.disable = A(border, 0.1f);
    return f;
}

ButtonStylePreset StylePreset(int32_t style) {
    static constexpr std::array<int32_t, 24> kBacks = {
        0xE6E6E6, 0xE7EBEC, 0xDBEEF3, 0xF0DEDF, 0xEBDCD0, 0x776455, 0xAF9E9F, 0x101010,
        0xE6E6E6, 0xF8ECD0, 0xFFC0C0, 0xE1D6D5, 0xC0C0C0, 0xE0E0E0, 0x999999, 0xD7C5C6,
        0xE1D6D5, 0xE5B793, 0xE6E6E6, 0xE0E0E0, 0xFFFFFF, 0xE1D6D5, 0xE0E0E0, 0xFFFFFF};
    ButtonStylePreset p;
    p.showCorner = !(style == 0 || style == 10 || style == 18);
    p.foreColor = (style == 5 || style == 7) ? kWhite : kButtonText;
    // The table ends at 23, so style 24 or a negative one leaves backColor empty.
    if (style >= 0 && style < static_cast<int32_t>(kBacks.size())) p.backColor = kBacks[static_cast<size_t>(style)];
    return p;
}

int32_t DisabledForeColor(int32_t foreColor) {
    // The bound is 16777215 / 2 rounded half to even: 8388608.
    return foreColor > 8388608 ? A(foreColor, -0.5f) : A(foreColor, 0.5f);
}

int32_t ThemePaletteColor(int32_t index, RandomSource& random) {
    static constexpr std::array<int32_t, 16> kPalette = {
        0xE6E6E6, 0xE7EBEC, 0xDBEEF3, 0xCAB8B9, 0xFDECE0, 0xDEEDE8, 0,        0xFFD1AD,
        0xBAD6D4, 0xE1D6D5, 0xFCE1CA, 0xBAD6D4, 0,        0x66B5FF, 0xC79166, 0x999999};
    // Slots 6 and 12 hold 0 in the table and are computed here, so both tests must come before the
    // lookup. Index 16 likewise has to be caught before the range test, which would return -1.
    if (index == 6) return A(0xD4D4D4, 0.06f);
    if (index == 12) return A(0xBA9EA0, 0.15f);
    if (index == 16) return RoundHalfEven(random.Next() * 16777215.0);
    if (index < 0 || index > 15) return -1;
    return kPalette[static_cast<size_t>(index)];
}

ThemeOverlay ThemeOverlayColors(int32_t t, int32_t ownBack) {
    ThemeOverlay o;
    o.backHover = A(t, 0.05f);
    o.backPressed = A(t, -0.1f);
    o.light = A(ownBack, 0.5f);
    o.borderHover = A(t, -0.2f);
    o.borderPressed = A(t, -0.3f);
    o.progress = A(t, -0.2f);
    return o;
}
