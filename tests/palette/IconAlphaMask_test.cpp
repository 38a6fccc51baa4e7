/*
 * Checks how the alpha of a 32-bit source ends up in an icon's 1-bit mask and in the image's own
 * pixels. The tests build a small image, a mask and a source, pass them to ApplyAlphaToIconImage,
 * which writes to both image and mask, and then compare raw row bytes. A mask bit of 1 means
 * transparent; the image pixel under it turns black, through the colour table up to 8 bits.
 * Several checks rely on a mask from Mask() starting as zeros.
 */
#include "palette/icon/IconAlphaMask.h"

#include <gtest/gtest.h>

#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"

namespace {
// A 32-bit source of w x 1 with the given alphas.
cDIB AlphaRow(std::initializer_list<uint8_t> alphas) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(static_cast<int32_t>(alphas.size()), 1, 32));
    int x = 0;
    for (uint8_t a : alphas) Put32(dib, x++, 0, 200, 150, 100, a);
    return dib;
}

cDIB Mask(int32_t w, int32_t h) {
    cDIB mask;
    EXPECT_TRUE(mask.Create(w, h, 1));
    return mask;
}
}  // namespace

TEST(IconAlphaMask, ThresholdAndPerDepthBlack) {
    // 127 and 128 sit on either side of the threshold: 127 gives mask bit 1, 128 gives 0.
    const cDIB source = AlphaRow({127, 128, 0, 255});
    for (int bpp : {1, 4, 8, 24, 32}) {
        cDIB image;
        ASSERT_TRUE(image.Create(4, 1, bpp));
        // Table: every entry white except entry 3 black (so index 3 is black
        // for 4 and 8 bits); a 1-bit image takes index 0 whatever it holds.
        if (bpp <= 8) {
            std::vector<uint8_t> table(image.GetPalette().size(), 255);
            for (size_t i = 3; i < table.size(); i += 4) table[i] = 0;
            // Entry 3 starts at byte 3 * 4 = 12, past the end of a two-entry table, hence the test
            // on bpp.
            if (bpp > 1) table[12] = table[13] = table[14] = 0;
            image.SetPalette(table);
        }
        // Starting from all ones, padding included, makes any cleared bit show.
        for (int32_t i = 0; i < image.BytesPerScanline(); ++i) image.Row(0)[i] = 0xFF;
        cDIB mask = Mask(4, 1);
        ApplyAlphaToIconImage(image, mask, source);
        const int expectedMask[4] = {1, 0, 1, 0};
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPackedIndex(mask.Row(0), x, 1), expectedMask[x]) << bpp << " " << x;
        switch (bpp) {
            case 1:
                EXPECT_EQ(mask.Row(0)[0], 0xA0);
                EXPECT_EQ(image.Row(0)[0], 0x5F);  // bits 0 and 2 cleared
                break;
            case 4:
                // Columns 0 and 2 are the high nibbles of bytes 0 and 1. Each becomes index 3,
                // while the opaque neighbour in the low nibble keeps its F.
                EXPECT_EQ(image.Row(0)[0], 0x3F);  // even column: high nibble
                EXPECT_EQ(image.Row(0)[1], 0x3F);
                break;
            case 8:
                EXPECT_EQ(image.Row(0)[0], 3);
                EXPECT_EQ(image.Row(0)[1], 0xFF);
                EXPECT_EQ(image.Row(0)[2], 3);
                break;
            case 24:
                EXPECT_EQ(image.Row(0)[0] | image.Row(0)[1] | image.Row(0)[2], 0);
                // Byte 3 belongs to pixel 1, which is opaque at 128.
                EXPECT_EQ(image.Row(0)[3], 0xFF);
                break;
            case 32:
                // A 32-bit image keeps its pixels, although its mask was filled like the others.
                for (int i = 0; i < 16; ++i) EXPECT_EQ(image.Row(0)[i], 0xFF);
                break;
        }
    }
}

TEST(IconAlphaMask, OddColumnOfFourBitsTakesTheLowNibble) {
    cDIB image;
    ASSERT_TRUE(image.Create(2, 1, 4));
    std::vector<uint8_t> table(64, 255);
    table[20] = table[21] = table[22] = 0;  // entry 5 black
    image.SetPalette(table);
    image.Row(0)[0] = 0xAB;
    cDIB mask = Mask(2, 1);
    // Alpha 3 is below the threshold, so column 1 takes black entry 5 and 0xAB becomes 0xA5.
    ApplyAlphaToIconImage(image, mask, AlphaRow({255, 3}));
    EXPECT_EQ(image.Row(0)[0], 0xA5);
}

TEST(IconAlphaMask, TwoBlackEntriesGiveTheLowerIndex) {
    cDIB image;
    ASSERT_TRUE(image.Create(1, 1, 8));
    std::vector<uint8_t> table(1024, 128);
    // The fourth byte of both entries stays 128, and entry 4 is still taken as black.
    for (int e : {9, 4}) table[e * 4] = table[e * 4 + 1] = table[e * 4 + 2] = 0;
    image.SetPalette(table);
    cDIB mask = Mask(1, 1);
    ApplyAlphaToIconImage(image, mask, AlphaRow({0}));
    EXPECT_EQ(image.Row(0)[0], 4);
}

TEST(IconAlphaMask, SourceIsResampledToTheImageSize) {
    // A 2 x 2 source whose left column is transparent, over a 4 x 4 image.
    cDIB source;
    ASSERT_TRUE(source.Create(2, 2, 32));
    for (int y = 0; y < 2; ++y) {
        Put32(source, 0, y, 1, 1, 1, 0);
        Put32(source, 1, y, 1, 1, 1, 255);
    }
    cDIB image;
    ASSERT_TRUE(image.Create(4, 4, 24));
    cDIB mask = Mask(4, 4);
    ApplyAlphaToIconImage(image, mask, source);
    // Each source column covers two image columns, so pixels 0 and 1 are transparent: binary
    // 11000000.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(mask.Row(y)[0], 0xC0) << y;
}

TEST(IconAlphaMask, OpaqueTransparentAndMismatches) {
    cDIB source;
    ASSERT_TRUE(source.Create(9, 2, 32));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) Put32(source, x, y, 9, 9, 9, 255);
    cDIB image;
    ASSERT_TRUE(image.Create(9, 2, 8));
    image.Row(1)[4] = 77;
    cDIB mask = Mask(9, 2);
    ApplyAlphaToIconImage(image, mask, source);
    EXPECT_EQ(image.Row(1)[4], 77);
    for (int32_t i = 0; i < mask.Size(); ++i) EXPECT_EQ(mask.lpBits()[i], 0);

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) Put32(source, x, y, 9, 9, 9, 0);
    ApplyAlphaToIconImage(image, mask, source);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(mask.Row(y)[0], 0xFF);
        // Column 8 is the top bit of the second byte; the seven padding bits stay 0.
        EXPECT_EQ(mask.Row(y)[1], 0x80);
    }

    // A mask of another size, or a source that is not 32 bits: nothing.
    cDIB wrongMask = Mask(8, 2);
    ApplyAlphaToIconImage(image, wrongMask, source);
    EXPECT_EQ(wrongMask.Row(0)[0], 0);
    cDIB notAlpha;
    ASSERT_TRUE(notAlpha.Create(9, 2, 24));
    // The earlier mask is already filled with ones, so a new one is needed to show that nothing is
    // written.
    cDIB fresh = Mask(9, 2);
    ApplyAlphaToIconImage(image, fresh, notAlpha);
    EXPECT_EQ(fresh.Row(0)[0], 0);
}
