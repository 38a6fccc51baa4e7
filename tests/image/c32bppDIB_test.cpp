/*
 * Checks the picture object in memory, with no device context or drawing involved: its life cycle,
 * single pixels, whole buffers, size fitting and swapping. Pixels are kept premultiplied, in blue,
 * green, red, alpha order, with the bottom row first in memory, while the coordinates passed to
 * the methods count from the top. Colours given to SetPixel and returned by GetPixel carry red in
 * the low byte, so expected bytes appear reversed against the colour. The fixture supplies one
 * small picture to the buffer tests; the others build their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"

namespace {

using Px = std::array<uint8_t, 4>;

TEST(c32bppDIB, NewImageIsEmpty) {
    c32bppDIB image;
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.ImageType(), -1);
    EXPECT_EQ(image.Alpha(), 0);
    EXPECT_EQ(image.GetPixel(0, 0), -1);
    // The vector starts with content so that the test can tell a failed call that empties it from
    // one that leaves it alone.
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(image.GetOrginalFormat(bytes));
    EXPECT_TRUE(bytes.empty());
}

// A negative height gives the same picture as its absolute value, and a row takes 10 * 4 = 40
// bytes. A refused size also costs the caller the picture held before.
TEST(c32bppDIB, InitializeTakesAbsoluteHeightAndRefusesBadSizes) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(10, -5));
    EXPECT_EQ(image.Width(), 10);
    EXPECT_EQ(image.Height(), 5);
    EXPECT_EQ(image.ImageType(), 0);
    EXPECT_EQ(image.Alpha(), 1);
    EXPECT_EQ(image.scanWidth(), 40);
    for (int i = 0; i < 10 * 5 * 4; ++i) ASSERT_EQ(image.BitsPointer()[i], 0);

    struct Size { int32_t w, h; };
    // The large sizes probe the arithmetic: 65536 * 32768 is 2^31 pixels, one more than int32_t
    // holds, and the last height, -2^31, has no positive counterpart in int32_t.
    for (Size s : {Size{0, 5}, Size{-1, 5}, Size{5, 0}, Size{65536, 32768}, Size{2147483647, 2147483647},
                   Size{1, -2147483647 - 1}}) {
        // Each round needs a valid picture first, otherwise HasImage would be false whether or not
        // the refused call destroyed anything.
        ASSERT_TRUE(image.InitializeDIB(3, 3));
        EXPECT_FALSE(image.InitializeDIB(s.w, s.h)) << s.w << "x" << s.h;
        EXPECT_FALSE(image.HasImage()) << "an earlier image is destroyed";
        EXPECT_EQ(image.ImageType(), -1);
    }
}

TEST(c32bppDIB, TopLeftPixelIsTheFirstPixelOfTheLastMemoryRow) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    image.SetPixel(0, 0, 0x0000FF);
    // Row 0 of the two lies one row of 3 * 4 bytes into the buffer. Byte 2 of the pixel is red and
    // byte 3 alpha.
    const uint8_t* lastRow = image.BitsPointer() + 3 * 4;
    EXPECT_EQ(lastRow[2], 255);
    EXPECT_EQ(lastRow[3], 255);
    EXPECT_EQ(image.BitsPointer()[3], 0);
}

TEST(c32bppDIB, GetPixelUnpremultipliesOnRequest) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    StorePixel(image, 1, 1, 64, 32, 16, 128);
    int32_t alpha = -5;
    // Division by alpha truncates: red 16 * 255 / 128 = 31, green 32 * 255 / 128 = 63, blue 64 *
    // 255 / 128 = 127. With the last argument true, the stored bytes come back unscaled.
    EXPECT_EQ(image.GetPixel(1, 1, &alpha), 31 + 63 * 256 + 127 * 65536);
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(image.GetPixel(1, 1, &alpha, true), 16 + 32 * 256 + 64 * 65536);
    // Preset to a nonzero value to show that a position outside the picture also resets the alpha
    // output to 0.
    alpha = 7;
    EXPECT_EQ(image.GetPixel(2, 0, &alpha), -1);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(image.GetPixel(0, -1), -1);
}

TEST(c32bppDIB, SetPixelPremultipliesAndTracksAlpha) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    const int32_t color = 200 + 100 * 256 + 50 * 65536;
    EXPECT_NE(image.SetPixel(0, 0, color, 255), 0);
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{50, 100, 200, 255}));
    EXPECT_EQ(image.Alpha(), 1) << "an opaque pixel leaves Alpha as it was";

    EXPECT_NE(image.SetPixel(1, 0, color, 128), 0);
    // Premultiplying truncates as well: 50 * 128 / 255 = 25, 100 * 128 / 255 = 50, 200 * 128 / 255
    // = 100.
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{25, 50, 100, 128}));
    EXPECT_EQ(image.Alpha(), 2);

    // Already premultiplied: only channels above alpha are scaled.
    EXPECT_NE(image.SetPixel(0, 1, 100 + 200 * 256, 150, true), 0);
    // Red 100 is below alpha 150 and stays; green 200 is above it and becomes 200 * 150 / 255 =
    // 117.
    EXPECT_EQ(StoredPixel(image, 0, 1), (Px{0, 117, 100, 150}));

    // Alpha is put back to 0 so that the 2 expected below can come only from writing a fully
    // transparent pixel.
    image.SetAlpha(0);
    EXPECT_NE(image.SetPixel(1, 1, color, 0), 0);
    EXPECT_EQ(StoredPixel(image, 1, 1), (Px{0, 0, 0, 0}));
    EXPECT_EQ(image.Alpha(), 2);

    // An alpha outside 0 to 255 or a position outside the picture returns 0, and the pixel written
    // at the start of the test keeps its value.
    EXPECT_EQ(image.SetPixel(0, 0, color, 256), 0);
    EXPECT_EQ(image.SetPixel(0, 0, color, -1), 0);
    EXPECT_EQ(image.SetPixel(2, 0, color), 0);
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{50, 100, 200, 255}));
}

// Shares a 3 x 2 picture that mixes opaque, half-transparent and fully transparent pixels, with
// different colour channels in the top row so that swapped channels or rows show up. GoogleTest
// builds it afresh for each test, so a test may overwrite it.
class DIBBits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(image.InitializeDIB(3, 2));
        // Row 0 (top): opaque colours; row 1: one half-transparent pixel.
        image.SetPixel(0, 0, 0x030201);
        image.SetPixel(1, 0, 0x060504);
        image.SetPixel(2, 0, 0x090807);
        image.SetPixel(0, 1, 200 + 100 * 256 + 50 * 65536, 128);
        image.SetPixel(1, 1, 0x0B0A0A);
        image.SetPixel(2, 1, 0x0C0C0C, 0);
    }
    c32bppDIB image;
};

TEST_F(DIBBits, DefaultsCopyTheBufferAsItIs) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(image.GetDIBbits(out));
    ASSERT_EQ(out.size(), 24u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), image.BitsPointer()));
}

TEST_F(DIBBits, ThreeByteRowsAreAlignedOnRequest) {
    std::vector<uint8_t> out;
    PixelLayout l;
    l.bits32 = false;
    ASSERT_TRUE(image.GetDIBbits(out, l));
    // The 32-bit buffer would also have 3 * 4 * 2 = 24 bytes, so the size alone does not prove the
    // three-byte format; the byte checks below do.
    EXPECT_EQ(out.size(), 24u) << "9 bytes rounded up to 12, two rows";
    // Bottom-up: the top picture row is the last output row.
    // SetPixel took red 1, green 2, blue 3: stored blue first.
    EXPECT_EQ(out[12 + 0], 3);
    EXPECT_EQ(out[12 + 1], 2);
    EXPECT_EQ(out[12 + 2], 1);
    l.wordAligned = false;
    ASSERT_TRUE(image.GetDIBbits(out, l));
    EXPECT_EQ(out.size(), 18u);
}

TEST_F(DIBBits, TopDownRgbStraightRectangle) {
    std::vector<uint8_t> out;
    PixelLayout l;
    l.bgr = false;
    l.bottomUp = false;
    l.preMultiplied = false;
    // Starts at column 0, row 1 and reaches past the right edge: cut to 3 x 1.
    ASSERT_TRUE(image.GetDIBbits(out, l, PixelRect{0, 1, 10, 1}));
    ASSERT_EQ(out.size(), 12u);
    // 100 * 255 / 128 = 199, 50 * 255 / 128 = 99, 25 * 255 / 128 = 49
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{199, 99, 49, 128}));
    // The pixel with alpha 0 has no colour to recover, so it stays all zero instead of being
    // divided by its alpha.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 8, out.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_FALSE(image.GetDIBbits(out, l, PixelRect{-1, 0, 0, 0}));
    // Column 3 is the first one past the right edge, so no pixel remains to copy.
    EXPECT_FALSE(image.GetDIBbits(out, l, PixelRect{3, 0, 0, 0}));
}

// The buffer is one byte short of two 12-byte rows. It is refused even though the rectangle covers
// a single row.
TEST_F(DIBBits, SetDIBbitsNeedsTheFullHeightOfRows) {
    std::vector<uint8_t> small(12 * 2 - 1, 0xFF);
    EXPECT_FALSE(image.SetDIBbits(small, PixelLayout{}, PixelRect{0, 0, 3, 1}));
    EXPECT_FALSE(image.SetDIBbits({}, PixelLayout{}));
}

TEST_F(DIBBits, SetDIBbitsWritesRowsAndPremultiplies) {
    // Straight RGBA, top-down, into the bottom row only.
    std::vector<uint8_t> in = {200, 100, 50, 128, 10, 20, 30, 255, 9, 9, 9, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PixelLayout l;
    l.bgr = false;
    l.bottomUp = false;
    // The first input row lands in picture row 1, so input is read from the buffer's start, not
    // from the rectangle's row. Width 0 here reaches to the right edge.
    ASSERT_TRUE(image.SetDIBbits(in, l, PixelRect{0, 1, 0, 1}));
    EXPECT_EQ(StoredPixel(image, 0, 1), (Px{25, 50, 100, 128}));
    EXPECT_EQ(StoredPixel(image, 1, 1), (Px{30, 20, 10, 255}));
    EXPECT_EQ(StoredPixel(image, 2, 1), (Px{0, 0, 0, 0}));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{3, 2, 1, 255})) << "the top row is untouched";
    EXPECT_EQ(image.Alpha(), 2);
}

TEST_F(DIBBits, ThreeBytePixelsKeepTheStoredAlpha) {
    c32bppDIB blank;
    ASSERT_TRUE(blank.InitializeDIB(2, 1));
    PixelLayout l;
    l.bits32 = false;
    // Two pixels take 6 bytes, and the two zeros pad the row to a multiple of 4.
    std::vector<uint8_t> in = {1, 2, 3, 4, 5, 6, 0, 0};
    ASSERT_TRUE(blank.SetDIBbits(in, l));
    // All alpha bytes 0: classified as no alpha, so every alpha becomes 255.
    EXPECT_EQ(StoredPixel(blank, 0, 0), (Px{1, 2, 3, 255}));
    EXPECT_EQ(StoredPixel(blank, 1, 0), (Px{4, 5, 6, 255}));
    EXPECT_EQ(blank.Alpha(), 0);
}

TEST_F(DIBBits, AlphaMask) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(image.GetAlphaMask(out));
    // One byte per pixel, 3 rounded up to 4, for two rows. The bottom picture row comes first; the
    // padding at bytes 3 and 7 is not checked.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3), (std::vector<uint8_t>{128, 255, 0}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 7), (std::vector<uint8_t>{255, 255, 255}));
    // With both flags off the rows are packed and run from the top, giving 3 * 2 = 6 bytes.
    ASSERT_TRUE(image.GetAlphaMask(out, false, false));
    EXPECT_EQ(out, (std::vector<uint8_t>{255, 255, 255, 128, 255, 0}));
}

TEST(c32bppDIB, ScaleImageModes) {
    c32bppDIB wide;
    ASSERT_TRUE(wide.InitializeDIB(400, 100));
    int32_t w = -1, h = -1;
    // The tighter side decides: 200 / 400 = 0.5 against 100 / 100 = 1, so the height becomes 100 *
    // 0.5 = 50.
    wide.ScaleImage(200, 100, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 50);

    c32bppDIB small;
    ASSERT_TRUE(small.InitializeDIB(100, 50));
    struct Case { int32_t mode, w, h; };
    // The picture fits the 200 x 100 area twice over. Modes 0 and 2 enlarge it, while 1 and 3
    // leave its size alone.
    for (Case c : {Case{1, 100, 50}, Case{0, 200, 100}, Case{2, 200, 100}, Case{3, 100, 50}}) {
        small.ScaleImage(200, 100, w, h, c.mode);
        EXPECT_EQ(w, c.w) << "mode " << c.mode;
        EXPECT_EQ(h, c.h) << "mode " << c.mode;
    }
    c32bppDIB none;
    w = 7;
    h = 8;
    // Without a picture the outputs keep what the caller put in them, so callers must preset them.
    none.ScaleImage(200, 100, w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 8);
}

TEST(c32bppDIB, SwapDIBsExchangesPixelsButNotTags) {
    c32bppDIB a, b;
    ASSERT_TRUE(a.InitializeDIB(10, 10));
    ASSERT_TRUE(b.InitializeDIB(20, 5));
    a.SetPixel(0, 0, 0x0000FF);
    b.SetPixel(0, 0, 0x00FF00, 128);
    // Type and file bytes are planted directly, so the swap can be checked without loading a file.
    c32bppDIBInternal::SetImageType(b, 10);
    c32bppDIBInternal::SetOriginalFormat(b, {1, 2, 3});
    a.tag = std::string("first");
    b.tag = 2;
    a.SwapDIBs(b);
    EXPECT_EQ(a.Width(), 20);
    EXPECT_EQ(a.Height(), 5);
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(b.Height(), 10);
    // Full green survives the half alpha: it is stored as 255 * 128 / 255 = 128 and read back as
    // 128 * 255 / 128 = 255.
    EXPECT_EQ(a.GetPixel(0, 0), 0x00FF00);
    EXPECT_EQ(b.GetPixel(0, 0), 0x0000FF);
    EXPECT_EQ(a.ImageType(), 10);
    EXPECT_EQ(b.ImageType(), 0);
    EXPECT_EQ(a.Alpha(), 2);
    EXPECT_EQ(b.Alpha(), 1);
    EXPECT_EQ(a.OriginalFormatBytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(b.OriginalFormatBytes().empty());
    EXPECT_EQ(std::any_cast<std::string>(a.tag), "first");
    EXPECT_EQ(std::any_cast<int>(b.tag), 2);

    // Swapping with an image that has none hands the picture over.
    c32bppDIB empty;
    a.SwapDIBs(empty);
    EXPECT_FALSE(a.HasImage());
    EXPECT_EQ(empty.Width(), 20);
}

TEST(c32bppDIB, InitializingTheSameSizeAgainGivesAFreshPicture) {
    // The pixels are reused (no new pages to touch), but nothing of the
    // earlier picture may show: pixels, alpha state, kept file bytes.
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 3));
    const uint8_t* bits = image.BitsPointer();
    StorePixel(image, 1, 1, 9, 8, 7, 128);
    image.SetPixel(2, 0, 0x00102030, 128);
    c32bppDIBInternal::SetOriginalFormat(image, {9});
    ASSERT_EQ(image.Alpha(), 2);
    // The sign of the height does not matter to the reuse: -3 counts as the same size as 3.
    ASSERT_TRUE(image.InitializeDIB(4, -3));
    EXPECT_EQ(image.BitsPointer(), bits);
    EXPECT_EQ(image.Alpha(), 1);
    EXPECT_EQ(image.ImageType(), 0);
    std::vector<uint8_t> kept;
    EXPECT_FALSE(image.GetOrginalFormat(kept));
    for (int i = 0; i < 4 * 3 * 4; ++i) ASSERT_EQ(image.BitsPointer()[i], 0) << i;
}

TEST(c32bppDIB, DestroyDropsKeptBytes) {
    c32bppDIB a;
    ASSERT_TRUE(a.InitializeDIB(1, 1));
    c32bppDIBInternal::SetOriginalFormat(a, {9});
    std::vector<uint8_t> copy;
    EXPECT_TRUE(a.GetOrginalFormat(copy));
    EXPECT_EQ(copy, std::vector<uint8_t>{9});
    a.DestroyDIB();
    EXPECT_FALSE(a.GetOrginalFormat(copy));
    EXPECT_EQ(a.ImageType(), -1);
    EXPECT_EQ(a.Alpha(), 0);
}

TEST(c32bppDIB, HeapAllocatorServesTheSameImage) {
    c32bppDIB a(HeapPixelAllocator());
    ASSERT_TRUE(a.InitializeDIB(4, 4));
    a.SetPixel(3, 3, 0x123456);
    EXPECT_EQ(a.GetPixel(3, 3), 0x123456);
    // Byte 3 is the alpha of column 0 in that row, still untouched; column 3 has its alpha at 3 *
    // 4 + 3 = 15.
    EXPECT_EQ(a.BitsPointer()[3], 0) << "bottom-right is in memory row 0 at column 3";
    EXPECT_EQ(a.BitsPointer()[3 * 4 + 3], 255);
}

}  // namespace
