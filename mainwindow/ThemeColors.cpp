/*
 * Computes colours and positions for the themed controls from plain numbers, with no window
 * involved. Most colours are lighter or darker shades of one theme colour, and the text colour is
 * chosen to suit it. The results are small value structs that the caller copies into the controls.
 */
#include "mainwindow/ThemeColors.h"

#include "app/SettingText.h"
#include "app/modMain.h"
#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/Text.h"

ThemeShades ThemeShadesFor(int32_t themeColor) {
    return {ThemeTextColorFor(themeColor), AdjustColorLightness(themeColor, 0.15f),
            AdjustColorLightness(themeColor, -0.15f)};
}

ThemedButtonLook ThemedButtonLookFor(int32_t style, int32_t themeColor, bool rounded) {
    // The border and effect fields keep the defaults of the struct.
    ThemedButtonLook look;
    look.style = style;
    look.foreColor = ThemeTextColorFor(themeColor);
    look.backColor = themeColor;
    look.backColorHover = AdjustColorLightness(themeColor, 0.01f);
    look.backColorPressed = AdjustColorLightness(themeColor, -0.1f);
    look.borderColorHover = themeColor;
    look.showCorner = rounded;
    return look;
}

SwatchLook SwatchLookFor(int32_t style, int32_t themeColor, int32_t swatchColor) {
    // Filled by position: the hover border comes before the pressed colour, and swapping them
    // would still compile.
    return {style,
            ThemeTextColorFor(themeColor),
            themeColor,
            swatchColor,
            AdjustColorLightness(swatchColor, 0.01f),
            AdjustColorLightness(swatchColor, -0.1f)};
}

ThemedListLook ThemedListLookFor(const ThemeShades& shades) {
    int32_t grid = AdjustColorLightness(shades.light, 0.1f);
    if (grid == 0xFFFFFF) grid = AdjustColorLightness(shades.light, -0.05f);
    return {shades.text, shades.text, shades.light, shades.light, shades.dark, grid};
}

std::array<int32_t, 5> ThemeFadeSteps(int32_t from, int32_t to) {
    const ChannelTriple a = SplitRGB(from), b = SplitRGB(to);
    std::array<int32_t, 5> steps{};
    for (int32_t i = 1; i <= 5; ++i) {
        // A channel going from 10 to 20 passes 12, 14, 16, 18 and 20. Dividing by 5.0 keeps
        // fractions until the rounding.
        const auto at = [i](int32_t x, int32_t y) { return RoundHalfEven(x + (y - x) / 5.0 * i); };
        steps[i - 1] = MakeRGB(at(a.red, b.red), at(a.green, b.green), at(a.blue, b.blue));
    }
    return steps;
}

std::u16string SwatchSettingName(int32_t index) { return u"ThemeColorPalette" + NumberText(index + 1); }


int32_t ReadThemeColorText(std::u16string_view stored, std::u16string_view fallback) {
    // Tests for a value, not for zero, so a stored black is kept.
    if (auto v = TextToThemeColor(stored)) return *v;
    return TextToThemeColor(fallback).value_or(0);
}

float SwatchLeftTwips(float barWidthPixels, float barHeightPixels, int32_t twipsPerPixel, float swatchWidthTwips,
                      int32_t index) {
    // With a bar of 1000 by 30 pixels, 15 twips a pixel and swatches of 270 twips, the square
    // starts at 14550; swatch 5 stands at 14100 and swatch 0 at 12450, 330 twips apart.
    return (barWidthPixels - barHeightPixels) * twipsPerPixel - (swatchWidthTwips + 60) * (kSwatchCount - index) -
           120;
}
