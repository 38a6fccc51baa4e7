// The theme's derived colours, fade steps, stored texts and swatch places,
// against values worked out channel by channel.
#include "mainwindow/ThemeColors.h"

#include <gtest/gtest.h>

#include "app/SettingsTable.h"

// Colours hold red in the lowest byte and blue in the highest, so 0xE1D6D5 is red 213, green 214,
// blue 225. Each shade adds or takes a fraction of 255 per channel, rounds, and stops at 255.
TEST(ThemeColors, DefaultThemeShadesAndControlColours) {
    const ThemeShades shades = ThemeShadesFor(0xE1D6D5);
    EXPECT_EQ(shades.text, 0);
    EXPECT_EQ(shades.light, 0xFFFCFB);  // 213 + 38.25 -> 251, 214 -> 252, 225 -> 263 clamped
    EXPECT_EQ(shades.dark, 0xBBB0AF);   // 213 - 38.25 -> 175 ...

    const ThemedButtonLook bar = ThemedButtonLookFor(14, 0xE1D6D5, false);
    EXPECT_EQ(bar.style, 14);
    EXPECT_EQ(bar.foreColor, 0);
    EXPECT_EQ(bar.backColor, 0xE1D6D5);
    EXPECT_EQ(bar.backColorHover, 14997976);  // &HE4D9D8: each channel + 2.55 -> + 3
    // The step is 0.1f of 255, a little over 25.5: blue 225 - 25.50000038 is 199.49999962, giving
    // 199 (0xC7). An exact 0.1 would give 199.5 and round to 200.
    EXPECT_EQ(bar.backColorPressed, 0xC7BCBB);
    EXPECT_EQ(bar.borderColorHover, 0xE1D6D5);
    EXPECT_EQ(bar.showBorder, 1);
    EXPECT_FALSE(bar.showCorner);
    EXPECT_TRUE(bar.showEffect);
    // The last argument decides the corner and nothing else checked here.
    EXPECT_TRUE(ThemedButtonLookFor(14, 0xE1D6D5, true).showCorner);

    const ThemedListLook list = ThemedListLookFor(shades);
    EXPECT_EQ(list.foreColor, 0);
    EXPECT_EQ(list.foreColorSelected, 0);
    EXPECT_EQ(list.itemColor, 0xFFFCFB);
    EXPECT_EQ(list.backColor, 0xFFFCFB);
    EXPECT_EQ(list.itemColorPressed, 0xBBB0AF);
    // Adding 25.5 to 251, 252 and 255 takes each channel to 255, which would hide the lines on a
    // light list. Taking 12.75 off instead gives 238, 239 and 242, that is 0xF2EFEE.
    EXPECT_EQ(list.gridLineColor, 0xF2EFEE) << "light + 0.1 saturates to white: light - 0.05 instead";
}

// The other branch of the grid line rule: the lighter colour is kept because it stays short of
// white. Blue goes 162 + 25.5 to 188, or 0xBC.
TEST(ThemeColors, GridLinesLighterWhenThatIsNotWhite) {
    const ThemeShades shades = ThemeShadesFor(0x7C5445);
    EXPECT_EQ(shades.light, 0xA27A6B);  // 69 + 38.25 = 107.25 -> 107 ...
    // The factor is the single 0.1f, a little above 0.1: 107 + 25.50000038 -> 133.
    EXPECT_EQ(ThemedListLookFor(shades).gridLineColor, 0xBC9485);
}

// The whole number is compared, with white text up to and including 0x800000. Blue is the top byte
// and so nearly always decides, but 0x800001 shows that at blue 0x80 a single unit of red turns
// the text black.
TEST(ThemeColors, TextColourTurnsOnTheBlueChannel) {
    struct Case {
        int32_t theme, text;
    } cases[] = {
        {0x800000, 0xFFFFFF}, {0x800001, 0}, {0x7C5445, 0xFFFFFF}, {0x7FFFFF, 0xFFFFFF}, {0x810000, 0}, {0xE1D6D5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ThemeShadesFor(c.theme).text, c.text) << std::hex << c.theme;
}

// At rest a swatch wears the theme colour, the second argument. The hover, border and pressed
// colours come from its own colour, the third: the border adds 2.55 to each channel, so 69 becomes
// 72 (0x48).
TEST(ThemeColors, SwatchLooksTakeTheirOwnColourOnHover) {
    const SwatchLook look = SwatchLookFor(14, 0xE1D6D5, 0x7C5445);
    EXPECT_EQ(look.backColor, 0xE1D6D5);
    EXPECT_EQ(look.foreColor, 0);
    EXPECT_EQ(look.backColorHover, 0x7C5445);
    EXPECT_EQ(look.borderColorHover, 0x7F5748);
    EXPECT_EQ(look.backColorPressed, 0x623A2B);  // 69 - 25.50000038 -> 43, 84 -> 58, 124 -> 98
}

// Each step is reckoned from the start colour, not from the rounded step before it. Red runs from
// 213 to 69, 28.8 a step: the third is 213 - 86.4 = 126.6, so 127 (0x7F), whereas going on from
// the rounded 155 would give 126.
TEST(ThemeColors, FadeToTheFifthSwatchPassesFourStepsAndLandsOnIt) {
    const auto steps = ThemeFadeSteps(0xE1D6D5, 0x7C5445);
    EXPECT_EQ(steps[0], 0xCDBCB8);
    EXPECT_EQ(steps[1], 0xB9A29B);
    EXPECT_EQ(steps[2], 0xA4887F);
    EXPECT_EQ(steps[3], 0x906E62);
    EXPECT_EQ(steps[4], 0x7C5445);
    EXPECT_EQ(steps[4], 8148037);
    // Each step to the nearest: 0 -> 1 in fifths is 0.2, 0.4, 0.6, 0.8, 1.
    const auto small = ThemeFadeSteps(0, 1);
    EXPECT_EQ(small, (std::array<int32_t, 5>{0, 0, 1, 1, 1}));
    const auto down = ThemeFadeSteps(0xFF, 0xF0);  // 255 - 3 x i: 252, 249, 246, 243, 240
    EXPECT_EQ(down, (std::array<int32_t, 5>{252, 249, 246, 243, 240}));
}

// The whole text must be a number once outer spaces are gone, so 12px is rejected rather than read
// as 12. The &H prefix and its digits may be in either case, octal is not accepted, and a value
// too large for 32 bits falls back as well.
TEST(ThemeColors, StoredTextsReadAsDecimalOrHexadecimalElseTheDefault) {
    struct Case {
        const char16_t* stored;
        int32_t color;
    } cases[] = {
        {u"8148037", 8148037},  {u"&H7C5445", 8148037}, {u"&h7c5445", 8148037}, {u" 255 ", 255},
        {u"", 14800597},        {u"blue", 14800597},    {u"&HXYZ", 14800597},    {u"&O17", 14800597},
        {u"12px", 14800597},    {u"&H", 14800597},      {u"99999999999", 14800597},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ReadThemeColorText(cases[i].stored, u"&HE1D6D5"), cases[i].color) << "case " << i;
    // When the default cannot be read either, the result is 0, which is black.
    EXPECT_EQ(ReadThemeColorText(u"bad", u"also bad"), 0);
}

TEST(ThemeColors, SwatchDefaultsAreTheSettingsTables) {
    const int32_t expected[kSwatchCount] = {16744703, 14800597, 12632256, 8421504, 8148037, 2829099};
    for (int32_t n = 0; n < kSwatchCount; ++n) {
        const std::u16string name = SwatchSettingName(n);
        // Setting names count from 1 while swatches count from 0, so swatch 4 is kept under
        // ThemeColorPalette5.
        EXPECT_EQ(name, u"ThemeColorPalette" + std::u16string(1, static_cast<char16_t>(u'1' + n)));
        EXPECT_EQ(ReadThemeColorText(u"", StartupDefault(name)), expected[n]) << n;
    }
}

TEST(ThemeColors, SwatchesStandInOneRowBeforeTheBarsSquare) {
    // 660 x 23 at 15 twips per pixel: 637 x 15 - 240 x 6 - 120 for the first.
    for (int32_t n = 0; n < kSwatchCount; ++n)
        EXPECT_EQ(SwatchLeftTwips(660, 23, 15, 180, n), 637 * 15 - 240 * 6 - 120 + 240 * n) << n;
    // The last swatch starts at 9195 twips and ends at 9375; the square starts at 9555. The pitch
    // of 240 is a 180 wide swatch and a gap of 60.
    EXPECT_EQ(SwatchLeftTwips(660, 23, 15, 180, 5) + 180, (660 - 23) * 15 - 180) << "ends 180 twips before the square";
    EXPECT_EQ(kSwatchTopTwips, 90);
}
