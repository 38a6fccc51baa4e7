/*
 * Pins down the small conversions behind a button's drawing: style number to font bits, alignment
 * to placement, size to light spot, colour to colour. Their results depend on the arguments alone,
 * so tables of inputs and results are enough and nothing is drawn.
 */
#include "controls/button/ButtonDrawingRules.h"

#include <gtest/gtest.h>

#include "base/ColorRoutines.h"

TEST(ButtonDrawingRules, FontStylesReduceToTheLibrarysBits) {
    // 1, 2, 4, 8 and the pair 3 pass unchanged; 5, 6 and 12 fall to 0 as a whole, not to one of
    // their bits.
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {8, 8}, {5, 0}, {6, 0}, {12, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(TextPathFontStyle(c[0]), c[1]) << c[0];
}

TEST(ButtonDrawingRules, AlignmentsAsOnANumericKeypad) {
    struct Case {
        int32_t alignment;
        TextPathPlacement placement;
    };
    const Case cases[] = {
        {1, {0, 2}}, {2, {1, 2}}, {3, {2, 2}}, {4, {0, 1}}, {5, {1, 1}},
        {6, {2, 1}}, {7, {0, 0}}, {8, {1, 0}}, {9, {2, 0}}, {0, {0, 0}}, {10, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextPathAlignment(c.alignment), c.placement) << c.alignment;
}

TEST(ButtonDrawingRules, LightSpotBoxAndAlphas) {
    EXPECT_EQ(LightSpotBox(100, 40), (LightSpotEllipse{0, 24, 100, 40}));
    EXPECT_EQ(LightSpotBox(100.5f, 30.0f), (LightSpotEllipse{0, 18, 100, 30}));
    EXPECT_EQ(LightSpotAlpha(1), 150);
    EXPECT_EQ(LightSpotAlpha(2), 90);
    EXPECT_EQ(LightSpotAlpha(3), 30);
}

TEST(ButtonDrawingRules, TheColourRoutinesAsTheButtonUsesThem) {
    // The factor is a share of 255 added to each channel: 0.2 adds 51, so 128 becomes 179.
    EXPECT_EQ(AdjustColorLightness(MakeRGB(128, 128, 128), 0.2f), MakeRGB(179, 179, 179));
    EXPECT_EQ(AdjustColorLightness(MakeRGB(10, 10, 10), -0.1f), MakeRGB(0, 0, 0));  // -16 set to 0
    EXPECT_EQ(AdjustColorLightness(MakeRGB(193, 193, 193), -0.1f), MakeRGB(167, 167, 167));
    EXPECT_EQ(BlendColor(MakeRGB(0, 0, 0), MakeRGB(255, 255, 255), 0.5f), MakeRGB(128, 128, 128));
    // A system colour is split as stored: (15, 1, 1), not (15, 0, 0).
    const ChannelTriple face = SplitRGB(static_cast<int32_t>(0x8000000F));
    EXPECT_EQ(face.red, 15);
    EXPECT_EQ(face.green, 1);
    EXPECT_EQ(face.blue, 1);
    EXPECT_EQ(ColorARGB(150, 255, 128, 0), 0x96FF8000u);
}
