/*
 * Checks dithering to a palette and to grey by painting small 32-bit pictures with known values,
 * running a dither call and reading the written indexes or bytes back. The calls also write the
 * chosen colours into their input, so a picture serves one run and repeats start from a fresh
 * clone. Diffused errors go to pixels not visited yet: right, below left, below and below right,
 * in sixteenths 7, 3, 5 and 1.
 */
#include "palette/dib/cDIBDither.h"

#include <gtest/gtest.h>

#include <random>

#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"
#include "palette/color/cPalette.h"

namespace {
// Entry 0 is red 32; entries 1 to 21 are reds 95 to 115, so a pixel that
// lands on one of those after diffusion is matched exactly, spreads nothing,
// and its index tells the value it had.
void ProbePalette(cPalette& p) {
    p.Initialize(22);
    p.SetRgbR(0, 32);
    for (int i = 1; i <= 21; ++i) p.SetRgbR(static_cast<uint8_t>(i), static_cast<uint8_t>(94 + i));
    p.BuildLogicalPalette();
}

// Reads one byte per pixel, so out must be an 8-bit image.
int RedOf(const cPalette& p, const cDIB& out, int x, int y) { return p.rgbR(out.Row(y)[x]); }
}  // namespace

TEST(Dither, ErrorSharesReachTheNeighboursRounded) {
    struct Case {
        uint8_t source;     // red of pixel (1, 0), quantised to 32
        uint8_t neighbour;  // red of every other pixel
        int right, belowLeft, below, belowRight;
    };
    // Red 48 is nearest to 32 and leaves 48 - 32 = 16, so a neighbour of 100 becomes 107, 103, 105
    // or 101. Halves go to the even value: 100 + 8 x 7/16 = 103.5 becomes 104, but 100 + 8 x 5/16
    // = 102.5 becomes 102.
    const Case cases[] = {
        {48, 100, 107, 103, 105, 101},  // error 16: 7, 3, 5, 1
        {40, 100, 104, 102, 102, 100},  // error 8: 103.5, 101.5, 102.5, 100.5
        {40, 101, 104, 102, 104, 102},  // 104.5, 102.5, 103.5, 101.5
    };
    for (const Case& c : cases) {
        cPalette p;
        ProbePalette(p);
        cDIB in;
        ASSERT_TRUE(in.Create(3, 2, 32));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) Put32(in, x, y, c.neighbour, 0, 0);
        Put32(in, 1, 0, c.source, 0, 0);
        cDIB out;
        ASSERT_TRUE(out.Create(3, 2, 8));
        DitherToColorPalette(p, in, out, true);
        EXPECT_EQ(RedOf(p, out, 0, 0), c.neighbour);  // visited before: untouched
        EXPECT_EQ(RedOf(p, out, 1, 0), 32);
        EXPECT_EQ(RedOf(p, out, 2, 0), c.right) << int(c.source);
        EXPECT_EQ(RedOf(p, out, 0, 1), c.belowLeft) << int(c.source);
        EXPECT_EQ(RedOf(p, out, 1, 1), c.below) << int(c.source);
        EXPECT_EQ(RedOf(p, out, 2, 1), c.belowRight) << int(c.source);
    }
}

TEST(Dither, EdgesAndSmallErrorsSpreadNothing) {
    // A source pixel in the last column and last row, or an error sum of 3,
    // leaves every other pixel at its value.
    struct Case {
        int x, y;
        uint8_t source;
    };
    // At (2,0) the error of 16 has no right neighbour but still reaches two pixels below. At (0,1)
    // it goes right alone, and at (2,1) nowhere. Red 35 leaves 3, which is dropped: 3 x 7/16 = 1.3
    // would otherwise turn the right neighbour into 101.
    const Case cases[] = {{2, 0, 48}, {0, 1, 48}, {2, 1, 48}, {1, 0, 35}};
    for (const Case& c : cases) {
        cPalette p;
        ProbePalette(p);
        cDIB in;
        ASSERT_TRUE(in.Create(3, 2, 32));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) Put32(in, x, y, 100, 0, 0);
        Put32(in, c.x, c.y, c.source, 0, 0);
        cDIB out;
        ASSERT_TRUE(out.Create(3, 2, 8));
        DitherToColorPalette(p, in, out, true);
        int spread = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                if ((x != c.x || y != c.y) && RedOf(p, out, x, y) != 100) ++spread;
        // The last row still pushes right; only (2,1) and the small error
        // reach nobody. (2,0) reaches below and below-left; (0,1) right.
        const int expected = (c.x == 2 && c.y == 0) ? 2 : (c.x == 0 && c.y == 1) ? 1 : 0;
        EXPECT_EQ(spread, expected) << c.x << "," << c.y << " red " << int(c.source);
    }
}

TEST(Dither, InputEndsAsThePaletteColoursAndOutputsByDepth) {
    // A fixed seed keeps the picture the same from run to run. The alpha of x * 10 reaches 120 at
    // most, so it fits a byte.
    std::mt19937 random(3);
    cDIB source;
    ASSERT_TRUE(source.Create(13, 9, 32));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            Put32(source, x, y, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                  static_cast<uint8_t>(random()), static_cast<uint8_t>(x * 10));
    cPalette p;
    p.CreateEGA();
    for (bool diffuse : {false, true}) {
        cDIB in;
        source.CloneTo(in);
        cDIB out8, out1, out24, out4;
        ASSERT_TRUE(out8.Create(13, 9, 8));
        DitherToColorPalette(p, in, out8, diffuse);
        cDIB again;
        in.CloneTo(again);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x) {
                const uint8_t k = out8.Row(y)[x];
                ASSERT_LT(k, 16);
                const auto px = Get32(in, x, y);
                EXPECT_EQ(px[0], p.rgbR(k));
                EXPECT_EQ(px[1], p.rgbG(k));
                EXPECT_EQ(px[2], p.rgbB(k));
                EXPECT_EQ(px[3], x * 10);  // alpha kept
            }
        // Without diffusion the choice is per pixel: the same on any depth.
        if (!diffuse) {
            cDIB in1, in4, in24;
            source.CloneTo(in1), source.CloneTo(in4), source.CloneTo(in24);
            ASSERT_TRUE(out1.Create(13, 9, 1));
            ASSERT_TRUE(out4.Create(13, 9, 4));
            ASSERT_TRUE(out24.Create(13, 9, 24));
            DitherToColorPalette(p, in1, out1, false);
            DitherToColorPalette(p, in4, out4, false);
            DitherToColorPalette(p, in24, out24, false);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 13; ++x) {
                    const uint8_t k = out8.Row(y)[x];
                    // One bit can't hold 16 indexes: index 0 writes 0 and any other writes 1.
                    EXPECT_EQ(GetPackedIndex(out1.Row(y), x, 1), k != 0 ? 1 : 0);
                    EXPECT_EQ(GetPackedIndex(out4.Row(y), x, 4), k);
                    // 24-bit pixels are stored blue, green, red, so red sits at offset 2.
                    EXPECT_EQ(out24.Row(y)[x * 3 + 2], p.rgbR(k));
                    EXPECT_EQ(out24.Row(y)[x * 3], p.rgbB(k));
                }
        }
    }
}

TEST(Dither, MismatchedImagesAreLeftAlone) {
    cPalette p;
    p.CreateEGA();
    cDIB in;
    ASSERT_TRUE(in.Create(4, 4, 32));
    Put32(in, 0, 0, 250, 10, 10);
    cDIB smaller, eightBitIn;
    ASSERT_TRUE(smaller.Create(3, 4, 8));
    ASSERT_TRUE(eightBitIn.Create(4, 4, 8));
    DitherToColorPalette(p, in, smaller, true);
    DitherToGreyScale(in, smaller, true);
    // Both calls must return before touching the input, as either would have overwritten this
    // pixel with a palette colour or a grey.
    EXPECT_EQ(Get32(in, 0, 0)[0], 250);
    cDIB out;
    ASSERT_TRUE(out.Create(4, 4, 8));
    // Create leaves the pixels at 0, so the 7 is a mark that shows whether the output was written.
    out.Row(0)[0] = 7;
    DitherToColorPalette(p, eightBitIn, out, true);
    EXPECT_EQ(out.Row(0)[0], 7);
}

TEST(Dither, GreyLevelsByDepth) {
    struct Case {
        int bpp;
        uint8_t r, g, b;
        int written;  // bit, nibble or byte
        uint8_t grey; // what the input becomes
    };
    // Grey weighs the channels about 0.299, 0.587 and 0.114: 255 x 0.299 = 76.2 gives 76. One bit
    // splits between 127 and 128. Four bits take the nearest of 16 levels 17 apart: 100 / 17 = 5.9
    // writes 6 and the input becomes 6 x 17 = 102, while 8 goes to level 0 and 9 to level 1. The
    // deeper outputs keep the grey itself.
    const Case cases[] = {
        {8, 255, 0, 0, 76, 76},     {24, 0, 255, 0, 149, 149}, {1, 128, 128, 128, 1, 255},
        {1, 127, 127, 127, 0, 0},   {4, 100, 100, 100, 6, 102}, {4, 8, 8, 8, 0, 0},
        {4, 9, 9, 9, 1, 17},        {32, 0, 0, 255, 29, 29},
    };
    for (const Case& c : cases) {
        cDIB in;
        ASSERT_TRUE(in.Create(1, 1, 32));
        Put32(in, 0, 0, c.r, c.g, c.b);
        cDIB out;
        ASSERT_TRUE(out.Create(1, 1, c.bpp));
        DitherToGreyScale(in, out, false);
        // Above 8 bits the first byte is enough, since a grey has equal channels.
        const int written = c.bpp <= 8 ? GetPackedIndex(out.Row(0), 0, c.bpp) : out.Row(0)[0];
        EXPECT_EQ(written, c.written) << c.bpp << " " << int(c.r);
        EXPECT_EQ(Get32(in, 0, 0)[0], c.grey) << c.bpp << " " << int(c.r);
        EXPECT_EQ(Get32(in, 0, 0)[2], c.grey);
    }
}

TEST(Dither, GreyDiffusionSpreadsOnlyErrorsAboveOne) {
    // 1-bit output of a 2 x 1 picture: grey 127 gives black and pushes 127 x
    // 7 / 16 = 55.6 right; 101 + 55.6 = 157 turns the next pixel white.
    struct Case {
        uint8_t first, second;
        int secondBit;
    };
    // In the second case 70 + 55.6 = 125.6 stays under 128, so the pixel remains black; in the
    // third even 127 + 7/16 would.
    const Case cases[] = {{127, 101, 1}, {127, 70, 0}, {1, 127, 0}};
    for (const Case& c : cases) {
        cDIB in;
        ASSERT_TRUE(in.Create(2, 1, 32));
        Put32(in, 0, 0, c.first, c.first, c.first);
        Put32(in, 1, 0, c.second, c.second, c.second);
        cDIB out;
        ASSERT_TRUE(out.Create(2, 1, 1));
        DitherToGreyScale(in, out, true);
        EXPECT_EQ(GetPackedIndex(out.Row(0), 1, 1), c.secondBit) << int(c.first) << " " << int(c.second);
    }
}
