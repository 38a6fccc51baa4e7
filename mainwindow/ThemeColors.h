// The main window's theme as plain rules: the colours derived from one theme
// colour, the colours each kind of themed control takes, the five steps of
// the fade from one theme colour to another, the six palette swatches and
// where they stand in the status bar. ThemeColors_win.cpp pushes these into
// the controls.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The colours the window derives from the theme colour.
struct ThemeShades {
    int32_t text = 0;   // black above 8388608, else white
    int32_t light = 0;  // +0.15
    int32_t dark = 0;   // -0.15
};
ThemeShades ThemeShadesFor(int32_t themeColor);

// A themed button (the splitter bars, the corner button, the scheme button
// and the crop toolbar's buttons), in the order the properties are set:
// setting Style and BackColor lets the control derive its own hover,
// pressed and border colours, which the explicit ones then replace.
struct ThemedButtonLook {
    int32_t style = 0;
    int32_t foreColor = 0;
    int32_t backColor = 0;
    int32_t backColorHover = 0;    // theme +0.01
    int32_t backColorPressed = 0;  // theme -0.1
    int32_t borderColorHover = 0;  // the theme colour
    int32_t showBorder = 1;
    bool showCorner = false;  // rounded: the scheme and crop buttons, not the bars
    bool showEffect = true;
};
ThemedButtonLook ThemedButtonLookFor(int32_t style, int32_t themeColor, bool rounded);

// A palette swatch: the theme's own back colour, its swatch colour on hover.
struct SwatchLook {
    int32_t style = 0;
    int32_t foreColor = 0;
    int32_t backColor = 0;
    int32_t backColorHover = 0;    // the swatch colour
    int32_t borderColorHover = 0;  // swatch +0.01
    int32_t backColorPressed = 0;  // swatch -0.1
};
SwatchLook SwatchLookFor(int32_t style, int32_t themeColor, int32_t swatchColor);

// A themed list (the settings panel, the element list and editor, the
// pop-up panel).
struct ThemedListLook {
    int32_t foreColor = 0;
    int32_t foreColorSelected = 0;
    int32_t itemColor = 0;
    int32_t backColor = 0;
    int32_t itemColorPressed = 0;
    int32_t gridLineColor = 0;  // light +0.1, or light -0.05 where that is white
};
ThemedListLook ThemedListLookFor(const ThemeShades& shades);

// The theme colour at each of the five fade steps; the last is `to`.
std::array<int32_t, 5> ThemeFadeSteps(int32_t from, int32_t to);

// The six swatches: their settings value names and the colour texts they
// hold until a Ctrl+click stores a colour of the user's.
inline constexpr int32_t kSwatchCount = 6;
std::u16string SwatchSettingName(int32_t index);  // "ThemeColorPalette1" for swatch 0

// A stored theme colour: decimal text (what the swatches write) or "&H" and
// hexadecimal digits (the defaults). Any other text reads as `fallback`
// converted the same way (0 when even that is no colour).
int32_t ReadThemeColorText(std::u16string_view stored, std::u16string_view fallback);

// Placement of the swatches inside the status bar, in twips: one row of
// squares with 60-twip gaps ending 120 twips before the square of the bar's
// own height at its right end.
inline constexpr int32_t kSwatchTopTwips = 90;
float SwatchLeftTwips(float barWidthPixels, float barHeightPixels, int32_t twipsPerPixel, float swatchWidthTwips,
                      int32_t index);
