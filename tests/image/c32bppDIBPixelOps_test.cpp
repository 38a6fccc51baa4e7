/*
 * Checks the operations that rewrite a picture's pixels in place, such as fading, masking, tinting
 * and torn edges, and the drop shadow, which is made as a new picture. Most tests fill a tiny
 * image with one pixel value, plant an odd pixel or two, run an operation and compare the stored
 * bytes with numbers worked out by hand. Pixels are given as blue, green, red, alpha with y from
 * the top, while several operations count rows from the bottom. Steps within a test often build on
 * the result of the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/RandomSource.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"

namespace {

using Px = std::array<uint8_t, 4>;

// Also used to start a picture over, since it makes the image anew before storing the pixels. A
// failed ASSERT here leaves only this helper, not the calling test.
void Fill(c32bppDIB& image, int32_t w, int32_t h, Px px) {
    ASSERT_TRUE(image.InitializeDIB(w, h));
    image.SetGDIplusEnabled(false);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) StorePixel(image, x, y, px[0], px[1], px[2], px[3]);
}

// An image without pixels makes each operation fail in its own way: false, a null pointer, or -1
// for an alpha, where 0 would be a real value.
TEST(PixelOps, EveryMemberNeedsAPicture) {
    c32bppDIB e;
    EXPECT_FALSE(e.CreateCheckerBoard());
    EXPECT_FALSE(e.MakeGrayScale(0));
    EXPECT_FALSE(e.MakeImageInverse());
    EXPECT_FALSE(e.MakeImageEffect(0, 50));
    EXPECT_FALSE(e.RenderMaskImage(e));
    EXPECT_FALSE(e.MakeImageTransparentMask());
    EXPECT_FALSE(e.MakeImageAlphaTVLine());
    EXPECT_FALSE(e.MakeImageAlphaGradient());
    EXPECT_FALSE(e.MakeImageTornEdge({.tBorder = 3}));
    EXPECT_EQ(e.GetPixelAlphaValue(0, 0), -1);
    EXPECT_FALSE(e.MakeTransparent(0));
    EXPECT_EQ(e.CreateDropShadow(), nullptr);
    EXPECT_FALSE(e.MakeLighterDarker(10));
    EXPECT_FALSE(e.BlendToColor(0));
}

TEST(PixelOps, CheckerBoardCellsStartWhiteAtTheTopLeft) {
    c32bppDIB image;
    Fill(image, 30, 20, {0, 0, 0, 0});
    ASSERT_TRUE(image.CreateCheckerBoard());
    const Px white{255, 255, 255, 255}, silver{192, 192, 192, 255};
    struct Probe { int32_t x, y; Px px; };
    // Cells are 12 pixels wide and high, and a cell is white when its column and row numbers add
    // up to an even number. (12, 19) is in cell (1, 1), so white; (29, 19) is in cell (2, 1), so
    // silver, though the edge cuts that cell short.
    for (Probe p : {Probe{0, 0, white}, Probe{11, 11, white}, Probe{12, 0, silver}, Probe{23, 11, silver},
                    Probe{24, 0, white}, Probe{29, 11, white}, Probe{0, 12, silver}, Probe{12, 19, white},
                    Probe{29, 19, silver}})
        EXPECT_EQ(StoredPixel(image, p.x, p.y), p.px) << p.x << "," << p.y;
    // The pattern is opaque throughout, so the picture's alpha state is expected to be 0.
    EXPECT_EQ(image.Alpha(), 0);
    EXPECT_EQ(image.ImageType(), 64);
    // The program's blank picture: one black cell over everything.
    ASSERT_TRUE(image.CreateCheckerBoard(30, 20, 0, 0));
    EXPECT_EQ(StoredPixel(image, 29, 19), (Px{0, 0, 0, 255}));
}

TEST(PixelOps, GreyInverseAndTransparentMask) {
    c32bppDIB image;
    Fill(image, 2, 1, {0, 0, 255, 255});
    StorePixel(image, 1, 0, 0, 0, 0, 0);
    EXPECT_FALSE(image.MakeGrayScale(-1));
    ASSERT_TRUE(image.MakeGrayScale(2));
    // Mode 2 weighs the three colours about equally, so pure red 255 becomes 85. The invisible
    // pixel beside it stays all zero.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{85, 85, 85, 255}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{0, 0, 0, 0}));

    StorePixel(image, 0, 0, 10, 20, 100, 128);
    ASSERT_TRUE(image.MakeImageInverse());
    // Colours are stored premultiplied, so each is subtracted from the alpha and not from 255: 128
    // - 10 = 118, 128 - 20 = 108, 128 - 100 = 28. No colour can then exceed its alpha.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{118, 108, 28, 128}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{0, 0, 0, 0}));

    // The half-transparent pixel counts as visible and turns black; only alpha 0 turns white. Both
    // come out opaque.
    ASSERT_TRUE(image.MakeImageTransparentMask());
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{255, 255, 255, 255}));
}

TEST(PixelOps, FadeRoundsHalfToEvenAndKeepsOutOfRangeBytes) {
    c32bppDIB image;
    Fill(image, 3, 1, {200, 100, 50, 200});
    StorePixel(image, 1, 0, 1, 3, 5, 7);
    StorePixel(image, 2, 0, 9, 9, 9, 0);
    ASSERT_TRUE(image.MakeImageEffect(0, 50));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{100, 50, 25, 100}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{0, 2, 2, 4}));  // 0.5, 1.5, 2.5, 3.5
    EXPECT_EQ(StoredPixel(image, 2, 0), (Px{9, 9, 9, 0})) << "invisible pixels stay";
    // Works on the faded pixel: 100 would become 300 and is kept, while 50 and 25 become 150 and
    // 75. Each byte is judged on its own.
    ASSERT_TRUE(image.MakeImageEffect(0, 300));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{100, 150, 75, 100})) << "300 % of 100 is past a byte";
    // An unlisted effect number still reports success but changes nothing.
    EXPECT_TRUE(image.MakeImageEffect(7, 50));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{100, 150, 75, 100}));
}

TEST(PixelOps, MaskTakesTheSourcePixelsOrWhite) {
    c32bppDIB image, source;
    Fill(image, 3, 2, {1, 1, 1, 1});
    StorePixel(image, 0, 0, 0, 0, 0, 0);
    Fill(source, 2, 1, {10, 20, 30, 40});
    // The source covers only (0, 0) and (1, 0). Visible pixels beyond it turn opaque white, a
    // transparent pixel stays transparent, and an alpha of 1 is enough to count as visible.
    ASSERT_TRUE(image.RenderMaskImage(source));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 0, 0}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{10, 20, 30, 40}));
    EXPECT_EQ(StoredPixel(image, 2, 0), (Px{255, 255, 255, 255}));
    EXPECT_EQ(StoredPixel(image, 1, 1), (Px{255, 255, 255, 255}));
}

TEST(PixelOps, TvLinesTintEveryStepRowOrColumn) {
    c32bppDIB rows, cols;
    Fill(rows, 2, 4, {100, 100, 100, 200});
    Fill(cols, 4, 1, {100, 100, 100, 200});
    // Colour 0x00C850FF: red 255, green 80, blue 200.
    ASSERT_TRUE(rows.MakeImageAlphaTVLine(0.5f, 0xC850FF, 0, 2));
    const Px tinted{150, 150, 178, 140}, plain{100, 100, 100, 200};
    EXPECT_EQ(StoredPixel(rows, 0, 3), tinted) << "row 0 from the bottom";
    EXPECT_EQ(StoredPixel(rows, 1, 2), plain);
    EXPECT_EQ(StoredPixel(rows, 1, 1), tinted);
    ASSERT_TRUE(cols.MakeImageAlphaTVLine(0.5f, 0xC850FF, 1, 3));
    EXPECT_EQ(StoredPixel(cols, 0, 0), tinted);
    EXPECT_EQ(StoredPixel(cols, 1, 0), plain);
    EXPECT_EQ(StoredPixel(cols, 3, 0), tinted);
    // A step of 0 would never reach a next line, so it is refused.
    EXPECT_FALSE(cols.MakeImageAlphaTVLine(0.5f, 0, 1, 0));
}

TEST(PixelOps, AlphaGradientFadesFromTheBottom) {
    c32bppDIB image;
    Fill(image, 1, 10, {255, 255, 255, 255});
    // Row r from the bottom keeps 0.5 * (1 - r / 5) of its value: row 0 gets 127.5, row 4 gets
    // 25.5, and rows 5 to 9 nothing. Colours fade together with alpha because they are
    // premultiplied.
    ASSERT_TRUE(image.MakeImageAlphaGradient(0.5f, 0.5f));
    EXPECT_EQ(StoredPixel(image, 0, 9), (Px{128, 128, 128, 128}));  // nearest(127.5)
    EXPECT_EQ(StoredPixel(image, 0, 5), (Px{26, 26, 26, 26}));      // row 4: nearest(25.5)
    for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(StoredPixel(image, 0, y), (Px{0, 0, 0, 0})) << y;
}

// Rows lost per column at the top and bottom over many seeds.
TEST(PixelOps, TornEdgesStayWithinTheirBounds) {
    // The tear is random, so the limits are tested over 60 fixed seeds, which keeps each run
    // repeatable.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        RandomSource random(seed);
        c32bppDIB image;
        Fill(image, 40, 30, {9, 9, 9, 255});
        ASSERT_TRUE(image.MakeImageTornEdge({.tBorder = 5, .bBorder = 5}, random));
        for (int32_t x = 0; x < 40; ++x) {
            // Both counts start at the edge and stop at the first pixel that is not transparent.
            // At most 5 + 6 of the 30 rows may go, and a position outside the picture gives -1,
            // which would end the loops as well.
            int32_t top = 0, bottom = 0;
            while (image.GetPixelAlphaValue(x, top) == 0) ++top;
            while (image.GetPixelAlphaValue(x, 29 - bottom) == 0) ++bottom;
            ASSERT_GE(top, 1);
            ASSERT_LE(top, 5);
            // The bottom loses one row more than the top for the same border of 5: 2 to 6 rows
            // against 1 to 5.
            ASSERT_GE(bottom, 2) << seed;
            ASSERT_LE(bottom, 6) << seed;
            for (int32_t y = top; y < 30 - bottom; ++y) ASSERT_EQ(image.GetPixelAlphaValue(x, y), 255);
        }
    }
}

TEST(PixelOps, TornEdgesOnAPictureLowerThanTheTear) {
    RandomSource random(7);
    c32bppDIB image;
    Fill(image, 5, 2, {9, 9, 9, 255});
    // The picture is smaller than the tear in both directions, so no row or column survives. With
    // no pixel left inside, the border colour must not appear either.
    ASSERT_TRUE(image.MakeImageTornEdge({.tBorder = 9, .bBorder = 9, .lBorder = 9, .rBorder = 9, .aBorder = true},
                                        random));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(image.GetPixelAlphaValue(x, y), 0);
}

TEST(PixelOps, TornEdgeBorderMarksTheFirstPixelInside) {
    RandomSource random(3);
    c32bppDIB image;
    Fill(image, 6, 20, {9, 9, 9, 255});
    ASSERT_TRUE(image.MakeImageTornEdge({.lBorder = 2, .aBorder = true, .aBorderColorR = 1, .aBorderColorG = 2,
                                         .aBorderColorB = 3, .aBorderColorA = 4},
                                        random));
    for (int32_t y = 0; y < 20; ++y) {
        // The border pixel has alpha 4, not 0, so the scan stops on it and not on the picture
        // behind it.
        int32_t x = 0;
        while (image.GetPixelAlphaValue(x, y) == 0) ++x;
        ASSERT_GE(x, 1);  // d + 1 columns with d at least 2 \ 5 = 0
        ASSERT_LE(x, 3);
        // The border is given as red 1, green 2, blue 3, but bytes are stored blue first.
        EXPECT_EQ(StoredPixel(image, x, y), (Px{3, 2, 1, 4})) << y;
    }
}

TEST(PixelOps, TransparentColourAndBack) {
    c32bppDIB image;
    Fill(image, 2, 1, {0x30, 0x20, 0x10, 255});
    StorePixel(image, 1, 0, 0x30, 0x20, 0x10, 254);
    c32bppDIBInternal::SetImageType(image, 1);
    ASSERT_TRUE(image.MakeTransparent(0x302010));
    // 0x302010 is red 0x10, green 0x20, blue 0x30.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 0, 0}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{0x30, 0x20, 0x10, 254})) << "only opaque pixels match";
    EXPECT_EQ(image.Alpha(), 1);
    EXPECT_EQ(image.ImageType(), 7);
    // Made opaque before the colour is put back, so that the whole picture is opaque again and
    // alpha 0 can be expected.
    StorePixel(image, 1, 0, 0x30, 0x20, 0x10, 255);
    ASSERT_TRUE(image.MakeTransparent(0x302010, true));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0x30, 0x20, 0x10, 255}));
    EXPECT_EQ(image.Alpha(), 0);
    EXPECT_EQ(image.ImageType(), 1);
}

TEST(PixelOps, DropShadowSpreadsEachPixelOverItsSquare) {
    c32bppDIB image;
    Fill(image, 3, 2, {50, 60, 70, 255});
    const int32_t color = 0x204080;  // red 0x80, green 0x40, blue 0x20
    // A blur of 1 adds one pixel on each side, so 3 x 2 grows to 5 x 4, and each shadow pixel
    // averages a 3 x 3 square.
    std::unique_ptr<c32bppDIB> shadow = image.CreateDropShadow(1, color);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->Width(), 5);
    EXPECT_EQ(shadow->Height(), 4);
    EXPECT_EQ(shadow->Alpha(), 2);
    EXPECT_EQ(shadow->ImageType(), 7);
    // Bottom-left: one source pixel of nine.
    EXPECT_EQ(StoredPixel(*shadow, 0, 3), (Px{28 * 0x20 / 255, 28 * 0x40 / 255, 28 * 0x80 / 255, 28}));
    // Alpha of every shadow pixel: opaque source pixels within x-2..x, y-2..y.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const int32_t yb = 3 - y;  // from the bottom
            int32_t n = 0;
            for (int32_t sx = x - 2; sx <= x; ++sx)
                for (int32_t sy = yb - 2; sy <= yb; ++sy) n += (sx >= 0 && sx < 3 && sy >= 0 && sy < 2);
            // A corner sees one opaque pixel, 1 * 255 / 9 = 28; the middle column sees all six, 6
            // * 255 / 9 = 170. The division drops the fraction.
            EXPECT_EQ(shadow->GetPixelAlphaValue(x, y), n * 255 / 9) << x << "," << y;
        }
    std::unique_ptr<c32bppDIB> hard = image.CreateDropShadow(0, color);
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->Width(), 3);
    EXPECT_EQ(StoredPixel(*hard, 2, 1), (Px{0x20, 0x40, 0x80, 255}));
    // A blur of 15 is limited to 10, which adds 10 columns on each side.
    EXPECT_EQ(image.CreateDropShadow(15)->Width(), 3 + 20);
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{50, 60, 70, 255})) << "the source is unchanged";
}

TEST(PixelOps, DropShadowJustInTimeDrawsIntoAHost) {
    c32bppDIB image, host;
    Fill(image, 2, 2, {1, 1, 1, 255});
    Fill(host, 6, 6, {0, 0, 0, 255});
    // Without blur the 2 x 2 shadow drawn at (1, 1) covers x and y from 1 to 2, so (3, 3) is the
    // first pixel past its corner and must keep the host's black.
    ASSERT_TRUE(image.RenderDropShadow_JIT(nullptr, 1, 1, 0, 0xFFFFFF, 100, 0, &host));
    EXPECT_EQ(StoredPixel(host, 1, 1), (Px{255, 255, 255, 255}));
    EXPECT_EQ(StoredPixel(host, 3, 3), (Px{0, 0, 0, 255}));
}

TEST(PixelOps, LighterDarkerAndBlendToColour) {
    c32bppDIB image;
    Fill(image, 2, 1, {100, 100, 100, 255});
    StorePixel(image, 1, 0, 100, 100, 100, 128);
    EXPECT_FALSE(image.MakeLighterDarker(0));
    EXPECT_FALSE(image.MakeLighterDarker(150));
    ASSERT_TRUE(image.MakeLighterDarker(50));
    // An opaque pixel gains 127, giving 227. The pixel with alpha 128 would rise from 100 to 164
    // and is limited to 128, since a premultiplied colour may not exceed its alpha.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{227, 227, 227, 255}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{128, 128, 128, 128}));

    Fill(image, 2, 1, {100, 0, 200, 255});
    StorePixel(image, 1, 0, 100, 0, 100, 100);
    // A share of 0 succeeds without touching a pixel, so the next call still starts from the
    // filled values.
    EXPECT_TRUE(image.BlendToColor(0xFFFFFF, 0));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{100, 0, 200, 255}));
    ASSERT_TRUE(image.BlendToColor(0x0000FF, 50));  // red
    // Half of each side, fraction dropped: blue (100 + 0) / 2 = 50 and red (200 + 255) / 2 = 227.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{50, 0, 227, 255}));
    // Translucent: 100 * (50 * k + 50 * c) \ 25500.
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{19, 0, 69, 100}));
    // A share above 100 counts as 100, so the opaque pixel becomes the pure colour.
    ASSERT_TRUE(image.BlendToColor(0x0000FF, 250));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 255, 255}));
}

TEST(PixelOps, AlphaAtAPoint) {
    c32bppDIB image;
    Fill(image, 3, 2, {0, 0, 0, 0});
    StorePixel(image, 0, 0, 0, 0, 0, 77);
    EXPECT_EQ(image.GetPixelAlphaValue(0, 0), 77);
    EXPECT_EQ(image.GetPixelAlphaValue(0, 1), 0);
    // Valid positions are x from 0 to 2 and y from 0 to 1. Outside them the answer is -1, which no
    // stored alpha can be.
    EXPECT_EQ(image.GetPixelAlphaValue(3, 0), -1);
    EXPECT_EQ(image.GetPixelAlphaValue(0, -1), -1);
}

TEST(PixelOps, CalendarDates) {
    EXPECT_EQ(c32bppDIB::WeekdayIndex(1, 2010, 3), 0);
    // Both years divide by 100, but only 2000 also divides by 400, so only it is a leap year.
    EXPECT_EQ(c32bppDIB::DaysInMonth(2, 2000), 29);
    EXPECT_EQ(c32bppDIB::DaysInMonth(2, 2100), 28);
}

}  // namespace
