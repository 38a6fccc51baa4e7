// Drop shadow and reflection on images, checked against hand-computed pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/layers/ShadowReflection.h"

namespace {
// An opaque picture whose every pixel differs: blue = x, green = y, red 200.
std::unique_ptr<c32bppDIB> Gradient(int32_t w, int32_t h) {
    // The casts wrap at 256: column 299 of a 300 wide picture stores blue 43. EXPECT is used since
    // ASSERT cannot return from a function that gives back a value.
    auto img = std::make_unique<c32bppDIB>();
    EXPECT_TRUE(img->InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) StorePixel(*img, x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200, 255);
    return img;
}

std::unique_ptr<c32bppDIB> Solid(int32_t w, int32_t h) {
    auto img = std::make_unique<c32bppDIB>();
    EXPECT_TRUE(img->InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) StorePixel(*img, x, y, 255, 255, 255, 255);
    return img;
}

// Stored pixels are in the order blue, green, red, alpha.
uint8_t AlphaAt(const c32bppDIB& img, int32_t x, int32_t y) { return StoredPixel(img, x, y)[3]; }

// The result is the picture height plus the given share of it, rounded to the nearest integer with
// halves to the even neighbour.
TEST(ReflectionHeight, RoundsTheGrownHeight) {
    EXPECT_EQ(ReflectionHeight(200, 0.3f), 260);
    EXPECT_EQ(ReflectionHeight(200, 1.0f), 400);
    EXPECT_EQ(ReflectionHeight(200, 0.1f), 220);
    EXPECT_EQ(ReflectionHeight(5, 0.5f), 8);  // 7.5 to even 8
    EXPECT_EQ(ReflectionHeight(7, 0.5f), 10);  // 10.5 to even 10
}

TEST(Reflection, MirroredStripFadesFromTheOffset) {
    auto pic = Gradient(300, 200);
    // Copied first, because MakeReflection grows and rewrites the picture in place.
    const auto original = StoredPixels(*pic);
    EXPECT_EQ(MakeReflection(*pic, {.Percent = 0.3f, .Offset = 0.6f}), 2);
    ASSERT_EQ(pic->Width(), 300);
    ASSERT_EQ(pic->Height(), 260);
    for (int32_t y : {0, 100, 199})
        for (int32_t x : {0, 150, 299})
            EXPECT_EQ(StoredPixel(*pic, x, y), original[static_cast<size_t>(y * 300 + x)]) << x << "," << y;
    // Row 200 + k holds picture row 199 - k at (60 - k) / 60 * 0.6.
    for (int32_t k : {0, 1, 30, 59}) {
        // The strip has 200 x 0.3 = 60 rows. The factor is 0.6 in its first row, 0.3 at k = 30 and
        // 0.01 at k = 59. Colours are premultiplied, so all four channels shrink by the same
        // factor.
        const double f = (60.0 - k) / 60.0 * 0.6;
        for (int32_t x : {0, 7, 150, 299}) {
            const auto src = original[static_cast<size_t>((199 - k) * 300 + x)];
            const auto got = StoredPixel(*pic, x, 200 + k);
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], src[c] * f, 1.0) << "k " << k << " x " << x << " c " << c;
        }
    }
}

TEST(Reflection, FullStrengthDoublesTheHeight) {
    auto pic = Gradient(30, 20);
    MakeReflection(*pic, {.Percent = 1.0f, .Offset = 0.6f});
    EXPECT_EQ(pic->Width(), 30);
    EXPECT_EQ(pic->Height(), 40);
    // Row 39 is k = 19 of a 20 row strip, so the factor is (20 - 19) / 20 x 0.6 = 0.03 and the
    // alpha about 7.65.
    EXPECT_NEAR(StoredPixel(*pic, 5, 39)[1], 0 * 0.6 / 20, 1.0);  // picture row 0, last strip row
    EXPECT_NEAR(StoredPixel(*pic, 5, 39)[3], 255 * 0.6 / 20, 1.0);
}

TEST(Reflection, BackColourFillsOnlyThePicturePart) {
    // Left half transparent, right half opaque white.
    auto pic = std::make_unique<c32bppDIB>();
    ASSERT_TRUE(pic->InitializeDIB(20, 10));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 10; x < 20; ++x) StorePixel(*pic, x, y, 255, 255, 255, 255);
    // The back colour has red in its low byte, so 0xFF0000 is blue and is stored as 255, 0, 0. The
    // result is 3 here, against 2 without a back colour.
    EXPECT_EQ(MakeReflection(*pic, {.Percent = 0.5f, .Offset = 0.6f, .BackColor = 0xFF0000, .BackOpacity = 100}), 3);
    ASSERT_EQ(pic->Height(), 15);
    EXPECT_EQ(StoredPixel(*pic, 2, 3), (std::array<uint8_t, 4>{255, 0, 0, 255})) << "blue behind the picture";
    EXPECT_EQ(StoredPixel(*pic, 15, 3), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(StoredPixel(*pic, 2, 10)[3], 0) << "the strip is never filled";
    // Row 10 is the first strip row and mirrors picture row 9 at the full offset: 255 x 0.6 = 153.
    EXPECT_NEAR(StoredPixel(*pic, 15, 10)[3], 153, 1);

    auto half = std::make_unique<c32bppDIB>();
    ASSERT_TRUE(half->InitializeDIB(4, 4));
    MakeReflection(*half, {.Percent = 0.5f, .BackColor = 0x0000FF, .BackOpacity = 50});
    // 50 % gives alpha 127 and red premultiplied to 127.
    EXPECT_EQ(StoredPixel(*half, 1, 1), (std::array<uint8_t, 4>{0, 0, 127, 127}));
}

TEST(Reflection, DarkeningTouchesOnlyTheMirroredPart) {
    auto plain = Gradient(40, 40);
    auto dark = Gradient(40, 40);
    MakeReflection(*plain, {.Percent = 0.5f, .Offset = 1.0f});
    MakeReflection(*dark, {.Percent = 0.5f, .Offset = 1.0f, .Darken = true});
    for (int32_t y = 0; y < 40; ++y) EXPECT_EQ(StoredPixel(*dark, 20, y), StoredPixel(*plain, 20, y)) << y;
    // Row 40 mirrors row 39 with factor 1, so the fade takes nothing away and a difference between
    // the two pictures comes from the darkening alone.
    const auto p = StoredPixel(*plain, 20, 40), d = StoredPixel(*dark, 20, 40);
    EXPECT_LT(d[2], p[2]) << "red darker in the strip";
    EXPECT_EQ(d[3], p[3]) << "alpha kept";
}

TEST(Reflection, EmptyPictureStaysEmpty) {
    c32bppDIB none;
    EXPECT_EQ(MakeReflection(none, {}), 0);
    EXPECT_FALSE(none.HasImage());
}

TEST(DropShadow, DepthIsHeldWithinZeroToTen) {
    auto src = Solid(40, 30);
    const struct {
        // Values outside 0 to 10 are passed on purpose; 15 must reach as far as 10, and -3 as far
        // as 0.
        int32_t depth;
        int32_t lastColumn;  // the last target column the shadow reaches
    } cases[] = {{15, 59}, {10, 59}, {4, 47}, {0, 39}, {-3, 39}};
    // The shadow of a 40 wide picture ends at column 39 + 2 x depth: the shift adds the depth once
    // and the blur once more. Depth 4 gives 47 and depth 10 gives 59. Testing that column and the
    // next one pins the reach exactly, and the 100 wide target leaves room for the largest.
    for (const auto& c : cases) {
        c32bppDIB target;
        ASSERT_TRUE(target.InitializeDIB(100, 80));
        EXPECT_EQ(DrawDropShadow(*src, target, kShadowDrop, c.depth, 0x0000FF, 100, 0), 1);
        EXPECT_GT(AlphaAt(target, c.lastColumn, 15), 0) << c.depth;
        EXPECT_EQ(AlphaAt(target, c.lastColumn + 1, 15), 0) << c.depth;
    }
}

TEST(DropShadow, DropFallsRightAndBelowSpreadIsCentred) {
    auto src = Solid(40, 30);
    c32bppDIB drop;
    ASSERT_TRUE(drop.InitializeDIB(100, 80));
    // Depth 4 gives a blur window of 2 x 4 + 1 = 9 pixels a side, and the blurred shadow spans
    // columns 0 to 47. That is why column 48 below must be empty.
    DrawDropShadow(*src, drop, kShadowDrop, 4, 0x0000FF, 100, 0);
    // The shadow's middle (24, 19) is the picture's middle moved by 4: the
    // whole 9 x 9 window lies in the picture.
    EXPECT_EQ(StoredPixel(drop, 24, 19), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // Column 0, row 0: one source pixel of the 81 in the window.
    EXPECT_EQ(AlphaAt(drop, 0, 0), 255 / 81);
    EXPECT_EQ(AlphaAt(drop, 48, 19), 0);

    c32bppDIB spread;
    ASSERT_TRUE(spread.InitializeDIB(100, 80));
    // Depth 0 switches the blur off, so the edges are sharp and can be tested to the pixel: (100 -
    // 40) / 2 = 30 and (80 - 30) / 2 = 25 are the first column and row.
    DrawDropShadow(*src, spread, kShadowSpread, 0, 0x00FF00, 100, 0);
    // Unblurred 40 x 30 centred on (50, 40): columns 30..69, rows 25..54.
    EXPECT_EQ(StoredPixel(spread, 30, 25), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(StoredPixel(spread, 69, 54), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(AlphaAt(spread, 29, 40), 0);
    EXPECT_EQ(AlphaAt(spread, 70, 40), 0);
    EXPECT_EQ(AlphaAt(spread, 50, 24), 0);

    c32bppDIB none;
    ASSERT_TRUE(none.InitializeDIB(100, 80));
    // No shadow kind still counts as success with 1, but the target keeps its empty pixels.
    EXPECT_EQ(DrawDropShadow(*src, none, kShadowNone, 4, 0, 100, 0), 1);
    EXPECT_EQ(AlphaAt(none, 24, 19), 0);
}

TEST(DropShadow, OpacityFadesTheShadow) {
    auto src = Solid(10, 10);
    c32bppDIB target;
    ASSERT_TRUE(target.InitializeDIB(20, 20));
    // With depth 0 there is neither shift nor blur, so the alpha shows the opacity alone: half of
    // 255 is 127.5, and the tolerance accepts either rounding.
    DrawDropShadow(*src, target, kShadowDrop, 0, 0xFFFFFF, 50, 0);
    EXPECT_NEAR(AlphaAt(target, 5, 5), 127, 1);
    c32bppDIB empty;
    EXPECT_EQ(DrawDropShadow(empty, target, kShadowDrop, 3, 0, 100, 0), 1) << "no picture: no shadow, no failure";
}
}  // namespace
