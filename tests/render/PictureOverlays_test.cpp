// Overlay arithmetic: strength alphas, the clip rectangle and the style tables.
#include <gtest/gtest.h>

#include "render/layers/PictureOverlays.h"

namespace {
// Checks the arithmetic behind the overlays without drawing anything: alphas from a strength
// index, the clip rectangle from margin and frame width, and the light and texture tables looked
// up by style number. The lookups give an empty result for a style outside their table, which the
// tests probe on both sides of the valid range. Expected numbers are written out by hand, and the
// tests share no state.
TEST(OverlayAlphas, ByStrengthIndex) {
    const struct {
        uint8_t s;
        OverlayAlphas a;
    } cases[] = {{0, {20, 2, 25}}, {1, {40, 5, 50}}, {2, {60, 7, 75}}, {4, {100, 12, 125}}, {9, {200, 25, 250}},
                 {12, {255, 32, 255}}};  // beyond the menu: held within a byte
    // With n = s + 1 the three alphas are 20n, 2.5n cut to a whole number, and 25n: s = 4 gives
    // 100, 12 and 125. At s = 12 the 260 and 325 are held at 255, while 32.5 becomes 32.
    for (const auto& c : cases) EXPECT_EQ(OverlayStrengthAlphas(c.s), c.a) << int(c.s);
}

TEST(OverlayClip, InsetByMarginAndHalfTheFrameRoundedToEven) {
    // The inset is 10 + 4 / 2 = 12 on each side, so the right edge is 200 - 12 = 188 and the
    // bottom 100 - 12 = 88.
    EXPECT_EQ(OverlayClipRect(200, 100, 10, 4), (OverlayClip{12, 12, 188, 88}));
    EXPECT_EQ(OverlayClipRect(200, 100, 0, 1), (OverlayClip{0, 0, 200, 100})) << "0.5 rounds to 0";
    EXPECT_EQ(OverlayClipRect(200, 100, 0, 3), (OverlayClip{2, 2, 198, 98})) << "1.5 rounds to 2";
    EXPECT_EQ(OverlayClipRect(200, 100, 0, 5), (OverlayClip{2, 2, 198, 98})) << "2.5 rounds to 2";
}

TEST(LightStyles, ShapesOfTheTable) {
    const int32_t W = 200, H = 100;
    const auto s1 = LightStyleShape(1, W, H, 0, 0, 9);
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->kind, LightShape::Ellipse);
    // The ellipse is twice the picture's width and centred on the middle of its top edge, so only
    // its lower half falls on the picture.
    EXPECT_EQ((std::array{s1->x, s1->y, s1->width, s1->height}), (std::array{-100, -50, 400, 100}));
    EXPECT_EQ(s1->alphaFrom, 200);
    EXPECT_EQ(s1->alphaTo, 25);

    const auto s6 = LightStyleShape(6, W, H, 0, 0, 0);
    EXPECT_EQ((std::array{s6->x1, s6->y1, s6->x2, s6->y2}), (std::array{-100.f, 0.f, 100.f, 100.f}));
    EXPECT_EQ(s6->gradientDirection, 2);

    const auto s8 = LightStyleShape(8, 201, 101, 0, 0, 0);  // fractions rounded half to even
    // The height is half of 101: 50.5 goes to the even 50.
    EXPECT_EQ((std::array{s8->x, s8->y, s8->width, s8->height}), (std::array{-30, -25, 261, 50}));
    EXPECT_EQ(s8->alphaTo, 0);

    const auto s9 = LightStyleShape(9, W, H, 10, 4, 0);
    // The inset here is the margin plus the whole frame, 10 + 4 = 14, not half the frame as in the
    // clip rectangle.
    EXPECT_EQ((std::array{s9->x1, s9->y1, s9->x2, s9->y2}), (std::array{14.f, 14.f, 185.f, 30.f}));
    EXPECT_TRUE(s9->pictureCorners);
    const auto s10 = LightStyleShape(10, W, H, 10, 4, 0);
    // Style 10 gives a size where style 9 gives a second point: 14 + 171 is the same right edge,
    // 185, but 30 is a height here and a y coordinate there.
    EXPECT_EQ((std::array{s10->x, s10->y, s10->width, s10->height}), (std::array{14, 14, 171, 30}));

    const auto s11 = LightStyleShape(11, W, H, 0, 0, 9);
    EXPECT_EQ((std::array{s11->y1, s11->y2}), (std::array{60.f, 110.f}));
    EXPECT_EQ(s11->alphaFrom, 0);
    // This style fades in from nothing to the third alpha of strength 9, 250.
    EXPECT_EQ(s11->alphaTo, 250);
    for (int32_t style : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(LightStyleShape(style, W, H, 0, 0, 0)) << style;
    for (int32_t style : {0, 12, -1}) EXPECT_FALSE(LightStyleShape(style, W, H, 0, 0, 0)) << style;
}

TEST(LightStyles, TiltedBandsUseTheLongerSide) {
    const struct {
        int32_t style, w, h;
        float L, angle;
    } cases[] = {{3, 300, 100, 300, -5}, {3, 100, 300, 300, -5}, {3, 100, 100, 100, -5}, {4, 120, 80, 120, -45},
                 {5, 80, 120, 120, -75}};
    for (const auto& c : cases) {
        const auto s = LightStyleShape(c.style, c.w, c.h, 0, 0, 0);
        ASSERT_TRUE(s);
        // The band spans -L to 3L across, with L the longer side, but its depth follows the real
        // height: 100 x 300 gives -300 to 900 and 0 to 150.
        EXPECT_EQ((std::array{s->x1, s->y1, s->x2, s->y2}), (std::array{-c.L, 0.f, 3 * c.L, c.h / 2.f}))
            << c.style << " " << c.w << "x" << c.h;
        EXPECT_EQ(s->angle, c.angle);
    }
}

TEST(TextureStyles, DirectionsAndSpacings) {
    const struct {
        int32_t style;
        TextureLines lines;
    } cases[] = {{1, {0, 2}}, {2, {1, 2}}, {3, {2, 3}}, {4, {0, 3}}, {5, {2, 5}}, {6, {3, 5}}};
    // Each pair is a direction and a spacing, so styles 1 and 4 share direction 0 and differ only
    // in being 2 or 3 apart.
    for (const auto& c : cases) EXPECT_EQ(TextureStyleLines(c.style), c.lines) << c.style;
    EXPECT_FALSE(TextureStyleLines(7));
    EXPECT_FALSE(TextureStyleLines(0));
}
}  // namespace
