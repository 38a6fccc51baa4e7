// The renderer's own path (resampler, mirror, light, blender, rotation),
// drawing into host images; GDI+ is switched off on the source so these run
// the same natively and under Wine.
#include <gtest/gtest.h>

#include <vector>

#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"

namespace {

using Px = std::array<uint8_t, 4>;

// An image on the own path, every pixel set to `px`.
void MakeOwnPath(c32bppDIB& image, int32_t w, int32_t h, Px px = {0, 0, 0, 0}, bool bilinear = false) {
    ASSERT_TRUE(image.InitializeDIB(w, h));
    image.SetGDIplusEnabled(false);
    image.SetHighQualityInterpolation(bilinear);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) StorePixel(image, x, y, px[0], px[1], px[2], px[3]);
}

TEST(Render, NeedsAPictureAndATarget) {
    c32bppDIB empty, host, image;
    MakeOwnPath(host, 4, 4);
    EXPECT_FALSE(empty.Render(nullptr, {.destHostDIB = &host}));
    EXPECT_FALSE(empty.Render(nullptr, {.Opacity = 0, .destHostDIB = &host}));
    MakeOwnPath(image, 2, 2, {9, 9, 9, 255});
    EXPECT_FALSE(image.Render(nullptr, {}));
    // Nothing to draw still counts as done while there is a picture.
    EXPECT_TRUE(image.Render(nullptr, {.Opacity = 0, .destHostDIB = &host}));
    EXPECT_EQ(StoredPixel(host, 0, 0), (Px{0, 0, 0, 0}));
    // A source rectangle starting beyond the picture holds nothing.
    EXPECT_FALSE(image.Render(nullptr, {.srcX = 5, .destHostDIB = &host}));
}

TEST(Render, OpacityAndLightArguments) {
    struct Case {
        int32_t opacity;
        float light;
        Px expected;  // opaque (200,100,50) over opaque (0,0,0)
    };
    const Case cases[] = {
        {100, 0, {200, 100, 50, 255}},
        {200, 0, {200, 100, 50, 255}},  // 200 mod 100 is 0, drawn fully
        // 150 draws at 50: o = 127, f = 128; 200 * 127 / 255 = 99.
        {150, 0, {99, 49, 24, 255}},
        {50, 0, {99, 49, 24, 255}},
        {100, 150, {200, 100, 50, 255}},  // out of range: ignored
        {100, 50, {255, 227, 177, 255}},  // + 127, limited to alpha
        {100, -50, {73, 0, 0, 255}},      // t = nearest(-32512.5) = -32512, d = -127
    };
    for (const Case& c : cases) {
        c32bppDIB image, host;
        MakeOwnPath(image, 1, 1, {200, 100, 50, 255});
        MakeOwnPath(host, 1, 1, {0, 0, 0, 255});
        ASSERT_TRUE(image.Render(nullptr, {.Opacity = c.opacity, .destHostDIB = &host, .LightAdjustment = c.light}));
        EXPECT_EQ(StoredPixel(host, 0, 0), c.expected) << c.opacity << " " << c.light;
    }
}

TEST(Render, BlendsPremultipliedPixels) {
    struct Case {
        Px source, target;
        int32_t opacity, grey;
        Px expected;
    };
    const Case cases[] = {
        {{10, 20, 30, 0}, {1, 2, 3, 4}, 100, -1, {1, 2, 3, 4}},          // transparent source: untouched
        {{10, 20, 30, 255}, {1, 2, 3, 4}, 100, -1, {10, 20, 30, 255}},   // opaque replaces
        {{128, 128, 128, 128}, {0, 0, 0, 255}, 100, -1, {128, 128, 128, 255}},
        {{128, 128, 128, 128}, {255, 255, 255, 255}, 100, -1, {255, 255, 255, 255}},  // 255*127\255+128
        {{128, 128, 128, 128}, {0, 0, 0, 0}, 100, -1, {128, 128, 128, 128}},
        // Half opacity of a translucent pixel: f = 255 - 128*127\255 = 192.
        {{128, 64, 0, 128}, {100, 100, 100, 100}, 50, -1, {139, 107, 75, 139}},
        // Grey mode 2 of pure red: nearest(255 * 0.333) = 85.
        {{0, 0, 255, 255}, {7, 7, 7, 7}, 100, 2, {85, 85, 85, 255}},
        // Grey weights of mode 0 for an unlisted mode.
        {{0, 0, 255, 255}, {7, 7, 7, 7}, 100, 42, {76, 76, 76, 255}},
    };
    for (const Case& c : cases) {
        c32bppDIB image, host;
        MakeOwnPath(image, 1, 1, c.source);
        MakeOwnPath(host, 1, 1, c.target);
        ASSERT_TRUE(image.Render(nullptr, {.Opacity = c.opacity, .destHostDIB = &host, .grayScale = c.grey}));
        EXPECT_EQ(StoredPixel(host, 0, 0), c.expected)
            << int(c.source[3]) << " over " << int(c.target[0]) << " at " << c.opacity << " grey " << c.grey;
    }
}

TEST(Render, LightIsLimitedToAlpha) {
    c32bppDIB image, host;
    MakeOwnPath(image, 1, 1, {100, 100, 100, 128});
    MakeOwnPath(host, 1, 1);
    ASSERT_TRUE(image.Render(nullptr, {.destHostDIB = &host, .LightAdjustment = 50}));
    // d = nearest(128 * 127.5) \ 255 = 64; 164 is limited to 128.
    EXPECT_EQ(StoredPixel(host, 0, 0), (Px{128, 128, 128, 128}));
}

// A 1 x 2 picture, bottom 0 and top 100 in every byte.
void MakeRamp(c32bppDIB& image, bool bilinear) {
    MakeOwnPath(image, 1, 2, {0, 0, 0, 0}, bilinear);
    StorePixel(image, 0, 0, 100, 100, 100, 100);
}

TEST(Render, BilinearEnlargementKeepsTheEdgeRow) {
    c32bppDIB image, host;
    MakeRamp(image, true);
    MakeOwnPath(host, 2, 4);
    ASSERT_TRUE(image.Render(nullptr, {.destWidth = 2, .destHeight = 4, .destHostDIB = &host}));
    const uint8_t fromBottom[4] = {0, 50, 100, 100};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t x = 0; x < 2; ++x) EXPECT_EQ(StoredPixel(host, x, 3 - r)[0], fromBottom[r]) << r;
}

TEST(Render, NearestHalvingKeepsEvenColumnsAndRows) {
    c32bppDIB image, host;
    MakeOwnPath(image, 6, 6);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
            StorePixel(image, x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(5 - y), 0, 255);
    MakeOwnPath(host, 3, 3);
    ASSERT_TRUE(image.Render(nullptr, {.destWidth = 3, .destHeight = 3, .destHostDIB = &host}));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(StoredPixel(host, x, y)[0], 2 * x);
            EXPECT_EQ(StoredPixel(host, x, y)[1], 2 * (2 - y)) << "rows kept from the bottom";
        }
}

// A picture whose every pixel is distinct, so a shift shows.
void MakeDistinct(c32bppDIB& image, int32_t w, int32_t h, bool bilinear) {
    MakeOwnPath(image, w, h, {0, 0, 0, 0}, bilinear);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            StorePixel(image, x, y, static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 77, 255);
}

TEST(Render, ScaledDrawClippedAtLeftOrTopMatchesTheUnclippedDraw) {
    for (bool bilinear : {false, true}) {
        c32bppDIB image, full;
        MakeDistinct(image, 5, 4, bilinear);
        MakeOwnPath(full, 13, 11);
        ASSERT_TRUE(image.Render(nullptr, {.destWidth = 13, .destHeight = 11, .destHostDIB = &full}));
        struct Shift { int32_t dx, dy; };
        for (Shift s : {Shift{-4, 0}, Shift{0, -3}, Shift{-6, -5}}) {
            c32bppDIB clipped;
            MakeOwnPath(clipped, 13, 11);
            ASSERT_TRUE(image.Render(nullptr, {.destX = s.dx, .destY = s.dy, .destWidth = 13, .destHeight = 11,
                                               .destHostDIB = &clipped}));
            for (int32_t y = 0; y < 11 + s.dy; ++y)
                for (int32_t x = 0; x < 13 + s.dx; ++x)
                    ASSERT_EQ(StoredPixel(clipped, x, y), StoredPixel(full, x - s.dx, y - s.dy))
                        << bilinear << " shift " << s.dx << "," << s.dy << " at " << x << "," << y;
        }
    }
}

TEST(Render, UnscaledDrawIsCutAtEveryHostEdge) {
    c32bppDIB image, host;
    MakeDistinct(image, 4, 4, false);
    MakeOwnPath(host, 3, 3);
    ASSERT_TRUE(image.Render(nullptr, {.destX = -2, .destY = 1, .destHostDIB = &host}));
    EXPECT_EQ(StoredPixel(host, 0, 1), StoredPixel(image, 2, 0));
    EXPECT_EQ(StoredPixel(host, 1, 2), StoredPixel(image, 3, 1));
    EXPECT_EQ(StoredPixel(host, 2, 1), (Px{0, 0, 0, 0}));
    EXPECT_EQ(StoredPixel(host, 0, 0), (Px{0, 0, 0, 0}));
    // Entirely outside: nothing left to draw.
    EXPECT_FALSE(image.Render(nullptr, {.destX = 3, .destHostDIB = &host}));
    EXPECT_FALSE(image.Render(nullptr, {.destX = -4, .destHostDIB = &host}));
    // A scaled draw reaching past the right and bottom edges writes only the host.
    EXPECT_TRUE(image.Render(nullptr, {.destX = 1, .destY = 1, .destWidth = 40, .destHeight = 40,
                                       .destHostDIB = &host}));
}

TEST(Render, SourceRectanglesAndMirrors) {
    c32bppDIB image;
    MakeDistinct(image, 4, 3, false);
    struct Case {
        RenderOptions options;
        int32_t hostW, hostH;
        // host (x, y) shows image (sx, sy)
        int32_t x, y, sx, sy;
    };
    const Case cases[] = {
        {{.destWidth = -4}, 4, 3, 0, 0, 3, 0},
        {{.destWidth = -4}, 4, 3, 3, 2, 0, 2},
        {{.destHeight = -3}, 4, 3, 1, 0, 1, 2},
        {{.destWidth = -4, .destHeight = -3}, 4, 3, 0, 0, 3, 2},
        {{.srcWidth = -4}, 4, 3, 0, 1, 3, 1},  // a negative source width mirrors too
        {{.destWidth = 2, .destHeight = 2, .srcX = 1, .srcY = 1, .srcWidth = 2, .srcHeight = 2}, 2, 2, 1, 1, 2, 2},
        // A rectangle past the edge is cut to the picture.
        {{.destWidth = 2, .destHeight = 1, .srcX = 2, .srcY = 2, .srcWidth = 10, .srcHeight = 10}, 2, 1, 1, 0, 3, 2},
        {{.srcX = -3, .srcY = -1}, 4, 3, 2, 2, 2, 2},  // negative starts become 0
        {{.destX = 4, .destY = 3, .CenterOnDestXY = true}, 8, 6, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        c32bppDIB host;
        MakeOwnPath(host, c.hostW, c.hostH);
        RenderOptions o = c.options;
        o.destHostDIB = &host;
        ASSERT_TRUE(image.Render(nullptr, o));
        EXPECT_EQ(StoredPixel(host, c.x, c.y), StoredPixel(image, c.sx, c.sy))
            << c.x << "," << c.y << " <- " << c.sx << "," << c.sy;
    }
}

TEST(Render, MirrorAndLightApplyOnce) {
    c32bppDIB image, host;
    MakeOwnPath(image, 2, 1, {100, 100, 100, 255});
    MakeOwnPath(host, 4, 2);
    ASSERT_TRUE(image.Render(nullptr, {.destWidth = -4, .destHeight = 2, .destHostDIB = &host,
                                       .LightAdjustment = 50}));
    EXPECT_EQ(StoredPixel(host, 3, 1), (Px{227, 227, 227, 255}));
}

TEST(Render, RotationTurnsClockwiseAboutTheCentre) {
    // Left half red, right half blue; 100 x 50.
    c32bppDIB image;
    MakeOwnPath(image, 100, 50);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x)
            StorePixel(image, x, y, x < 50 ? 0 : 255, 0, x < 50 ? 255 : 0, 255);
    c32bppDIB host;
    MakeOwnPath(host, 200, 200);
    // Centred on (100, 100): the side-112 canvas lands at (44, 44), i.e.
    // (-6, -31) from the picture's corner at (50, 75).
    ASSERT_TRUE(image.Render(nullptr, {.destX = 50, .destY = 75, .destHostDIB = &host, .Angle = 90}));
    const PixelRect box = VisibleBox(host);
    EXPECT_NEAR(box.X, 75, 1);
    EXPECT_NEAR(box.Y, 50, 1);
    EXPECT_NEAR(box.Width, 50, 1);
    EXPECT_NEAR(box.Height, 100, 1);
    EXPECT_EQ(StoredPixel(host, 100, 60), (Px{0, 0, 255, 255})) << "the left half turns to the top";
    EXPECT_EQ(StoredPixel(host, 100, 140), (Px{255, 0, 0, 255}));

    // A canvas reaching past the host's corner is cut, not written outside.
    c32bppDIB small;
    MakeOwnPath(small, 60, 60);
    ASSERT_TRUE(image.Render(nullptr, {.destHostDIB = &small, .Angle = 90}));
    EXPECT_EQ(StoredPixel(small, 50, 10), (Px{0, 0, 255, 255}));
}

TEST(Render, WholeTurnsDrawUnrotated) {
    c32bppDIB image;
    MakeDistinct(image, 5, 3, false);
    for (float angle : {360.0f, -720.0f, 0.4f - 0.4f}) {
        c32bppDIB host;
        MakeOwnPath(host, 5, 3);
        ASSERT_TRUE(image.Render(nullptr, {.destHostDIB = &host, .Angle = angle}));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) ASSERT_EQ(StoredPixel(host, x, y), StoredPixel(image, x, y)) << angle;
    }
}

TEST(Render, HalfTurnOfTheOwnRotationMapsCornersToCorners) {
    for (bool bilinear : {false, true}) {
        c32bppDIB image, host;
        MakeDistinct(image, 4, 4, bilinear);
        MakeOwnPath(host, 10, 10);
        // side = nearest(sqrt(32)) = 6, the canvas at (1, 1). Samples are
        // taken at whole canvas positions, so the turned picture lands one
        // pixel right of and above the place it turned from.
        ASSERT_TRUE(image.Render(nullptr, {.destX = 2, .destY = 2, .destHostDIB = &host, .Angle = 180}));
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(StoredPixel(host, 3 + x, 1 + y), StoredPixel(image, 3 - x, 3 - y))
                    << bilinear << " " << x << "," << y;
        EXPECT_EQ(VisibleBox(host).Width, 4);
        EXPECT_EQ(VisibleBox(host).Height, 4);
    }
}

TEST(Render, DrawingAnImageIntoItself) {
    c32bppDIB image;
    MakeDistinct(image, 4, 1, false);
    const Px first = StoredPixel(image, 0, 0);
    ASSERT_TRUE(image.Render(nullptr, {.destX = 1, .destHostDIB = &image}));
    EXPECT_EQ(StoredPixel(image, 3, 0)[0], 40) << "reads the picture as it was before the call";
    EXPECT_EQ(StoredPixel(image, 1, 0), first);
}

}  // namespace
