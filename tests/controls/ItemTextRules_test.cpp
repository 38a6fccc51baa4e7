/*
 * Checks the arithmetic behind drawing an item's text without a device context: which font a name,
 * size and surface lead to, and which coloured passes make up an effect. Sizes are rounded to
 * whole points first and then scaled to pixels by dpi / 72, so both roundings are covered, the
 * second also on its own through MulDivRounded.
 */
#include "controls/list/ItemTextRules.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"

TEST(ItemTextRules, FontFromNameSizeAndSurface) {
    const SurfaceFont surface{u"Trebuchet MS", 8.25f, 134};
    struct Case {
        const char16_t* name;
        float size;
        bool bold, smooth;
        int32_t dpi;
        ItemFont expected;
    };
    // Expected values are height, weight, charset, quality and face. An empty name and a size of
    // -1 fall back to the surface, whose charset is used in every row. The two rounding steps show
    // in the 8.5 row: 8 * 120 / 72 is 13.33, hence -13, whereas 8.5 unrounded would give 14.
    const Case cases[] = {
        // The surface's font, its 8.25 points rounded to 8: -11 at 96 dpi.
        {u"", -1.0f, false, true, 96, {-11, 400, 134, 0, u"Trebuchet MS"}},
        // 19 points are 25 pixels: antialiased when smooth; 18 are 24: not.
        {u"宋体", 19.0f, true, true, 96, {-25, 700, 134, 4, u"宋体"}},
        {u"宋体", 19.0f, false, false, 96, {-25, 400, 134, 0, u"宋体"}},
        {u"宋体", 18.0f, false, true, 96, {-24, 400, 134, 0, u"宋体"}},
        // Sizes round half to even before scaling; 120 dpi scales by 5 / 3.
        {u"Arial", 8.5f, false, false, 120, {-13, 400, 134, 0, u"Arial"}},
        {u"Arial", 9.5f, false, false, 96, {-13, 400, 134, 0, u"Arial"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeItemFont(c.name, c.size, c.bold, c.smooth, surface, c.dpi), c.expected);
}

TEST(ItemTextRules, FaceNamesKeepAtMost31Units) {
    const SurfaceFont surface{u"x", 9.0f, 0};
    const std::u16string longName(40, u'字');
    // A LOGFONTW face name has room for 32 units, the last one being the terminating null.
    EXPECT_EQ(MakeItemFont(longName, 9.0f, false, false, surface, 96).faceName, std::u16string(31, u'字'));
    // A surrogate pair across the cut is dropped whole.
    std::u16string pair = std::u16string(30, u'a') + u"\U0001F600";
    // The emoji takes units 31 and 32, so a cut after 31 would leave half a pair behind.
    EXPECT_EQ(MakeItemFont(pair, 9.0f, false, false, surface, 96).faceName, std::u16string(30, u'a'));
}

TEST(ItemTextRules, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDivRounded(8, 96, 72), 11);   // 10.67
    EXPECT_EQ(MulDivRounded(3, 1, 2), 2);      // 1.5
    EXPECT_EQ(MulDivRounded(-3, 1, 2), -2);
    // A zero divisor gives -1 instead of a division fault, as the Win32 MulDiv does.
    EXPECT_EQ(MulDivRounded(5, 1, 0), -1);
}

TEST(ItemTextRules, EffectPasses) {
    const int32_t red = MakeRGB(255, 0, 0);
    const int32_t fore = MakeRGB(1, 2, 3);
    const int32_t light = AdjustColorLightness(red, 0.1f);
    const int32_t dark = AdjustColorLightness(red, -0.1f);
    struct Case {
        int32_t effect;
        std::vector<TextPass> passes;
    };
    // Each pass is an x offset, a y offset and a colour. The text itself comes last, at 0, 0,
    // because later passes paint over earlier ones; the comparison therefore depends on order.
    // Effects outside 1 to 5 draw the text alone.
    const Case cases[] = {
        {0, {{0, 0, fore}}},
        {1, {{-1, -1, MakeRGB(255, 36, 36)}, {0, 0, fore}}},
        {2, {{1, 1, MakeRGB(255, 36, 36)}, {0, 0, fore}}},
        {3, {{1, 1, red}, {0, 0, fore}}},
        {4, {{1, 1, light}, {1, -1, light}, {-1, 1, light}, {-1, -1, light}, {0, 0, fore}}},
        {5, {{1, 1, dark}, {1, -1, dark}, {-1, 1, dark}, {-1, -1, dark}, {0, 0, fore}}},
        {6, {{0, 0, fore}}},
        {-1, {{0, 0, fore}}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextEffectPasses(c.effect, fore, red), c.passes) << c.effect;
    // The table takes `light` and `dark` from the same function as the code may, so fixed numbers
    // are needed here to notice a change in the shades.
    EXPECT_EQ(light, MakeRGB(255, 26, 26));
    EXPECT_EQ(dark, MakeRGB(229, 0, 0));
}
