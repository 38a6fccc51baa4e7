/*
 * Checks an image class that holds a pixel block and, up to 8 bits per pixel, a colour table of
 * 4-byte entries. The tests create an image, fill it through Row or lpBits, call an operation and
 * compare the table and bytes. Rows are padded to 4 bytes and the top row comes first. A refused
 * Create drops the former image, whereas a refused DibFromPackedBytes leaves its target as it was.
 * Clones are used where an operation changes the image in place.
 */
#include "palette/dib/cDIB.h"

#include <gtest/gtest.h>

#include <cstring>

#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"

TEST(cDIB, RowBytesAndSizeFollowTheDepth) {
    struct Case {
        int32_t w, h, bpp, rowBytes;
    };
    // A row is its bits rounded up to a multiple of 32: 10 x 24 = 240 bits take 256, or 32 bytes,
    // and 33 x 1 bits take 64, or 8 bytes.
    const Case cases[] = {{10, 3, 8, 12}, {10, 3, 1, 4}, {10, 3, 24, 32}, {10, 3, 4, 8}, {10, 3, 32, 40},
                          {33, 2, 1, 8},  {1, 1, 16, 4}};
    for (const Case& c : cases) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(c.w, c.h, c.bpp));
        EXPECT_EQ(dib.BytesPerScanline(), c.rowBytes) << c.w << "x" << c.bpp;
        EXPECT_EQ(dib.Size(), c.rowBytes * c.h);
        for (int32_t i = 0; i < dib.Size(); ++i) ASSERT_EQ(dib.lpBits()[i], 0);
        EXPECT_EQ(dib.GetPalette().size(), c.bpp <= 8 ? (size_t{4} << c.bpp) : 0u);
    }
}

TEST(cDIB, NewPaletteImageHasBlackTableAndTopRowFirst) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(10, 3, 8));
    const std::vector<uint8_t> table = dib.GetPalette();
    ASSERT_EQ(table.size(), 1024u);
    for (uint8_t b : table) EXPECT_EQ(b, 0);
    EXPECT_EQ(dib.Row(0), dib.lpBits());
    EXPECT_EQ(dib.Row(2), dib.lpBits() + 24);
}

TEST(cDIB, RefusedSizesLeaveItEmpty) {
    // Depths 7 and 2 are not supported. The last size needs 280000 x 70000 bytes, far beyond an
    // int32_t, so it must be checked before it is narrowed.
    const int32_t bad[][3] = {{0, 5, 8}, {5, 0, 8}, {-1, 5, 32}, {5, 5, 7}, {5, 5, 2}, {70000, 70000, 32}};
    for (const auto& b : bad) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(4, 4, 8));
        EXPECT_FALSE(dib.Create(b[0], b[1], b[2]));
        EXPECT_FALSE(dib.HasImage());
        EXPECT_EQ(dib.Width(), 0);
        EXPECT_EQ(dib.Size(), 0);
    }
}

TEST(cDIB, BestFitPlacement) {
    struct Case {
        int32_t w, h, dstW, dstH;
        bool stretch;
        BestFit fit;
    };
    // A fit lists left, top, width and height. 100 x 50 is halved to 50 x 25 and centred at (50 -
    // 25) / 2 = 12. Without stretch a smaller picture keeps its size, so 20 x 10 sits at 15, 20.
    // With it, the factor is min(50/20, 50/10) = 2.5.
    const Case cases[] = {
        {100, 50, 50, 50, false, {0, 12, 50, 25}},
        {20, 10, 50, 50, false, {15, 20, 20, 10}},
        {20, 10, 50, 50, true, {0, 12, 50, 25}},
        {50, 100, 50, 50, false, {12, 0, 25, 50}},
        {3, 2, 2, 2, false, {0, 0, 2, 1}},  // 1.333 rounds to 1
        {640, 480, 50, 50, false, {0, 6, 50, 38}},  // 37.5 rounds to the even 38
    };
    for (const Case& c : cases) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(c.w, c.h, 8));
        const std::optional<BestFit> fit = dib.GetBestFitInfo(c.dstW, c.dstH, c.stretch);
        ASSERT_TRUE(fit.has_value());
        EXPECT_EQ(*fit, c.fit) << c.w << "x" << c.h << " into " << c.dstW << "x" << c.dstH;
    }
    cDIB empty;
    EXPECT_FALSE(empty.GetBestFitInfo(50, 50).has_value());
}

TEST(cDIB, ResizeKeepsTableAndCropsOrScales) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(4, 2, 8));
    std::vector<uint8_t> table(1024);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7);
    dib.SetPalette(table);
    const uint8_t pixels[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    for (int y = 0; y < 2; ++y) std::memcpy(dib.Row(y), pixels[y], 4);

    cDIB grown;
    dib.CloneTo(grown);
    // Without scaling the old pixels keep their place at the top left and the new area is filled
    // with 0.
    grown.Resize(6, 3, false);
    EXPECT_EQ(grown.GetPalette(), table);
    const uint8_t grownRows[3][6] = {{1, 2, 3, 4, 0, 0}, {5, 6, 7, 8, 0, 0}, {0, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(grown.Row(y)[x], grownRows[y][x]) << x << "," << y;

    cDIB doubled;
    dib.CloneTo(doubled);
    doubled.Resize(8, 4, true);
    EXPECT_EQ(doubled.GetPalette(), table);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(doubled.Row(y)[x], pixels[y / 2][x / 2]) << x << "," << y;

    cDIB halved;
    dib.CloneTo(halved);
    // Target column x reads source column (x + 0.5) x 2, so 0 reads 1 and 1 reads 3; target row 0
    // likewise reads row 1.
    halved.Resize(2, 1, true);
    EXPECT_EQ(halved.Row(0)[0], 6);  // centre sampling: columns 1 and 3 of row 1
    EXPECT_EQ(halved.Row(0)[1], 8);
}

TEST(cDIB, ResizeOfPackedDepthsMovesWholePixels) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 1, 4));
    // The high nibble is the left pixel, so the row holds 1, 2, 3. Scaling by bytes would double
    // the pairs instead of the pixels.
    dib.Row(0)[0] = 0x12;
    dib.Row(0)[1] = 0x30;
    dib.Resize(6, 1, true);
    const uint8_t expected[6] = {1, 1, 2, 2, 3, 3};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPackedIndex(dib.Row(0), x, 4), expected[x]);
}

TEST(cDIB, MembersThatNeedAnImageDoNothingWithout) {
    cDIB empty;
    empty.Reset();
    empty.Cls(0xFFFFFF);
    empty.SetPalette(std::vector<uint8_t>(1024, 1));
    EXPECT_TRUE(empty.GetPalette().empty());
    empty.Resize(5, 5, true);
    EXPECT_FALSE(empty.HasImage());
    EXPECT_TRUE(DibToPackedBytes(empty).empty());

    cDIB deep;
    ASSERT_TRUE(deep.Create(2, 2, 24));
    deep.SetPalette(std::vector<uint8_t>(1024, 9));
    EXPECT_TRUE(deep.GetPalette().empty());
    // A table written into a 24-bit image could land on its pixels and would show here as 9s.
    for (int32_t i = 0; i < deep.Size(); ++i) EXPECT_EQ(deep.lpBits()[i], 0);
}

TEST(cDIB, SetPaletteTakesWholeEntriesUpToTheTable) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(2, 2, 1));
    // These 14 bytes are three and a half entries; a 1-bit table has room for two, so the rest is
    // dropped.
    const std::vector<uint8_t> bytes = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11};
    dib.SetPalette(bytes);
    EXPECT_EQ(dib.GetPalette(), (std::vector<uint8_t>{1, 2, 3, 0, 4, 5, 6, 0}));
}

TEST(cDIB, ClsFillsEveryDepth) {
    // 1 bit with black and white: white sets every pixel bit (padding stays 0).
    cDIB mono;
    ASSERT_TRUE(mono.Create(10, 2, 1));
    const std::vector<uint8_t> bw = {0, 0, 0, 0, 255, 255, 255, 0};
    // The table has to come first: Cls picks the nearest entry, and a new table is all black.
    mono.SetPalette(bw);
    mono.Cls(0xFFFFFF);
    EXPECT_EQ(mono.Row(1)[0], 0xFF);
    // Ten pixels fill one byte and the top two bits of the next, 0xC0.
    EXPECT_EQ(mono.Row(1)[1], 0xC0);
    EXPECT_EQ(mono.Row(1)[2], 0x00);

    // 8 bits: the nearest table entry of (250, 10, 10) among black, red, grey.
    cDIB indexed;
    ASSERT_TRUE(indexed.Create(3, 1, 8));
    const std::vector<uint8_t> three = {0, 0, 0, 0, 0, 0, 200, 0, 128, 128, 128, 0};
    indexed.SetPalette(three);
    // Cls takes red in the low byte, so 0x0A0AFA is red 250, while the table entries start with
    // blue.
    indexed.Cls(0x0A0AFA);
    EXPECT_EQ(indexed.Row(0)[0], 1);
    EXPECT_EQ(indexed.Row(0)[2], 1);

    cDIB rgb;
    ASSERT_TRUE(rgb.Create(2, 1, 24));
    rgb.Cls(0x030201);
    EXPECT_EQ(rgb.Row(0)[3], 3);  // blue
    EXPECT_EQ(rgb.Row(0)[5], 1);  // red
}

TEST(cDIB, CloneCopiesEverything) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(5, 3, 4));
    std::vector<uint8_t> table(64);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
    dib.SetPalette(table);
    for (int32_t i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = static_cast<uint8_t>(i * 13);
    cDIB copy;
    ASSERT_TRUE(copy.Create(1, 1, 32));
    dib.CloneTo(copy);
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.BPP(), 4);
    EXPECT_EQ(copy.GetPalette(), table);
    EXPECT_EQ(std::memcmp(copy.lpBits(), dib.lpBits(), dib.Size()), 0);
    EXPECT_NE(copy.lpBits(), dib.lpBits());
}

TEST(cDIB, PackedBytesHoldHeaderTableAndPixels) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(7, 3, 4));
    std::vector<uint8_t> table(64);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(255 - i);
    dib.SetPalette(table);
    for (int32_t i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = static_cast<uint8_t>(i + 1);
    const std::vector<uint8_t> packed = DibToPackedBytes(dib);
    ASSERT_EQ(packed.size(), 40u + 64u + static_cast<size_t>(dib.Size()));
    EXPECT_EQ(packed[0], 40);
    EXPECT_EQ(packed[4], 7);
    // The height is stored as -3, since a negative height marks rows that run top first.
    EXPECT_EQ(static_cast<int32_t>(packed[8] | packed[9] << 8 | packed[10] << 16 | packed[11] << 24), -3);
    EXPECT_EQ(packed[14], 4);
    EXPECT_EQ(packed[40], 255);

    cDIB back;
    ASSERT_TRUE(DibFromPackedBytes(packed, back));
    EXPECT_EQ(back.Width(), 7);
    EXPECT_EQ(back.Height(), 3);
    EXPECT_EQ(back.GetPalette(), table);
    EXPECT_EQ(std::memcmp(back.lpBits(), dib.lpBits(), dib.Size()), 0);
}

TEST(cDIB, PackedBytesFromOutsideAreChecked) {
    cDIB source;
    ASSERT_TRUE(source.Create(4, 4, 8));
    const std::vector<uint8_t> good = DibToPackedBytes(source);
    // Copies the good block and overwrites it from the given offset: 4 is the width, 8 the height,
    // 14 the depth, 16 the compression and 32 the number of colours used.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + at);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The good block is 40 + 1024 + 16 bytes, so a header size of 65535 points past its end. The
    // lowest height is INT_MIN, which has no positive counterpart and must be refused before the
    // sign is dropped.
    const Case cases[] = {
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 39)},
        {"short pixels", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"header size past the data", with(0, {0xFF, 0xFF, 0, 0})},
        {"zero width", with(4, {0, 0, 0, 0})},
        {"huge width", with(4, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"zero height", with(8, {0, 0, 0, 0})},
        {"lowest height", with(8, {0, 0, 0, 0x80})},
        {"odd depth", with(14, {3, 0})},
        {"compressed", with(16, {1, 0, 0, 0})},
        {"short colour table", with(32, {16, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        cDIB target;
        ASSERT_TRUE(target.Create(2, 2, 32));
        EXPECT_FALSE(DibFromPackedBytes(c.bytes, target)) << c.what;
        EXPECT_EQ(target.Width(), 2) << c.what;
    }
    // A bottom-up header (positive height) is read in its stored row order.
    cDIB up;
    EXPECT_TRUE(DibFromPackedBytes(with(8, {4, 0, 0, 0}), up));
    EXPECT_EQ(up.Height(), 4);
}

TEST(cDIB, MoveHandsTheImageOver) {
    cDIB a;
    ASSERT_TRUE(a.Create(3, 3, 8));
    uint8_t* bits = a.lpBits();
    cDIB b(std::move(a));
    // The same address shows that the pixel block changes owner without a copy.
    EXPECT_EQ(b.lpBits(), bits);
    EXPECT_FALSE(a.HasImage());
    cDIB c;
    c = std::move(b);
    EXPECT_EQ(c.lpBits(), bits);
    EXPECT_EQ(c.Width(), 3);
}
