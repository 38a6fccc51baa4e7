// The button's colour rules apart from the control: the colours derived
// from a back colour (by style), the style presets, the disabled text
// colour and the theme palette. Colours are 0x00BBGGRR values as stored;
// system colours (top bit set) take part in the arithmetic as numbers.
#pragma once
#include <cstdint>
#include <optional>

class RandomSource;

// The ten colours that follow a back colour, in the order they are set.
struct DerivedButtonColors {
    int32_t backHover = 0;
    int32_t backPressed = 0;
    int32_t backDisable = 0;
    int32_t light = 0;
    int32_t border = 0;
    int32_t borderHover = 0;
    int32_t borderPressed = 0;
    int32_t borderDisable = 0;
    int32_t progress = 0;
    int32_t innerLine = 0;
    bool operator==(const DerivedButtonColors&) const = default;
};

// The derivation with the row of the style (0 and 18 flat, 10, 20 and 23
// with their own borders, every other value the standard row).
DerivedButtonColors DeriveButtonColors(int32_t style, int32_t back);

// The border's followers when only the border colour is set.
struct BorderFollowers {
    int32_t hover = 0;
    int32_t pressed = 0;
    int32_t disable = 0;
};
BorderFollowers DeriveBorderColors(int32_t border);

// What choosing a style loads: corner shape, the three fore colours and the
// back colour (none for 24 and values outside 0..24, which keep theirs).
struct ButtonStylePreset {
    bool showCorner = true;
    int32_t foreColor = 0;
    std::optional<int32_t> backColor;
};
ButtonStylePreset StylePreset(int32_t style);

// A darker disabled text for a light text (above 0x800000 as a signed
// number), a lighter one otherwise; system colours count as dark.
int32_t DisabledForeColor(int32_t foreColor);

// The theme palette: indexes 0 to 15 fixed colours, 16 a random colour from
// the source, anything else -1.
int32_t ThemePaletteColor(int32_t index, RandomSource& random);

// The colours a theme colour lays over the hover, pressed and border looks.
struct ThemeOverlay {
    int32_t backHover = 0;
    int32_t backPressed = 0;
    int32_t light = 0;  // from the control's own back colour
    int32_t borderHover = 0;
    int32_t borderPressed = 0;
    int32_t progress = 0;
};
ThemeOverlay ThemeOverlayColors(int32_t theme, int32_t ownBack);

// The back counts as light above 16777215 / 2 (the contrast text rules).
inline bool IsLightColor(int32_t color) { return static_cast<double>(color) > 16777215.0 / 2; }
