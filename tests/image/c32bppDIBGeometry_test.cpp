// Copies, resizing, tiling, tilt, mirroring and trimming on the own path
// (GDI+ switched off on the source).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"

namespace {

using Px = std::array<uint8_t, 4>;

// Every pixel distinct: blue = 20 x, green = 30 y (y from the top).
void MakeDistinct(c32bppDIB& image, int32_t w, int32_t h, bool bilinear = false) {
    // A failed ASSERT in a helper leaves only the helper, so the calling test would run on. Pixels
    // stay distinct while 20 x and 30 y fit a byte, that is up to x = 12 and y = 8.
    ASSERT_TRUE(image.InitializeDIB(w, h));
    image.SetGDIplusEnabled(false);
    image.SetHighQualityInterpolation(bilinear);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            StorePixel(image, x, y, static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 77, 255);
}

TEST(CopyImageTo, SameSizeCopiesBytesTypeAlphaAndOnRequestTheKeptBytes) {
    c32bppDIB image;
    MakeDistinct(image, 3, 2);
    // A translucent pixel, its colour bytes no larger than its alpha, shows that the copy takes
    // the stored bytes without blending them.
    StorePixel(image, 1, 1, 10, 10, 10, 20);
    image.SetAlpha(2);
    c32bppDIBInternal::SetImageType(image, 7);
    c32bppDIBInternal::SetOriginalFormat(image, {1, 2, 3});
    std::unique_ptr<c32bppDIB> copy;
    image.CopyImageTo(copy);
    ASSERT_TRUE(copy && copy->HasImage());
    EXPECT_EQ(copy->Width(), 3);
    EXPECT_EQ(copy->ImageType(), 7);
    EXPECT_EQ(copy->Alpha(), 2);
    EXPECT_EQ(std::memcmp(copy->BitsPointer(), image.BitsPointer(), 3 * 2 * 4), 0);
    EXPECT_TRUE(copy->OriginalFormatBytes().empty());
    // The fourth argument asks for the kept bytes; without it the copy above had none. The target
    // already exists here and is used again.
    image.CopyImageTo(copy, 0, 0, true);
    EXPECT_EQ(copy->OriginalFormatBytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(CopyImageTo, MirroredAndScaledCopies) {
    c32bppDIB image;
    MakeDistinct(image, 4, 2);
    std::unique_ptr<c32bppDIB> copy;
    // A negative width mirrors, and a height of 0 keeps the picture's own height, so row 1 can
    // still be read below.
    image.CopyImageTo(copy, -4, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 4);
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(StoredPixel(*copy, x, 1), StoredPixel(image, 3 - x, 1));
    // Mirrored and resized at once: a negative size that differs from the picture.
    image.CopyImageTo(copy, -8, 2);
    ASSERT_EQ(copy->Width(), 8);
    // Each source column fills two target columns in reverse order: columns 0 and 1 show source
    // column 3, columns 6 and 7 show source column 0.
    EXPECT_EQ(StoredPixel(*copy, 0, 0), StoredPixel(image, 3, 0));
    EXPECT_EQ(StoredPixel(*copy, 7, 0), StoredPixel(image, 0, 0));
    // An existing target of the right size is drawn into as it is.
    image.CopyImageTo(copy, 2, 1);
    ASSERT_EQ(copy->Width(), 2);
    // Halving keeps columns 0 and 2, so x = 1 shows column 2. The single row left is the picture's
    // bottom row, y = 1, because rows are sampled from the bottom.
    EXPECT_EQ(StoredPixel(*copy, 1, 0), StoredPixel(image, 2, 1));
}

TEST(Resize, SizesAndMirrors) {
    c32bppDIB image;
    MakeDistinct(image, 4, 3);
    image.tag = 42;
    c32bppDIBInternal::SetImageType(image, 7);
    // Zero for both sizes and the present size both succeed and leave the pixels alone: (3, 2)
    // still holds blue 3 * 20 and green 2 * 30.
    EXPECT_TRUE(image.Resize(0, 0));
    EXPECT_TRUE(image.Resize(4, 3));
    EXPECT_EQ(StoredPixel(image, 3, 2), (Px{60, 60, 77, 255}));

    c32bppDIB mirrored;
    MakeDistinct(mirrored, 4, 3);
    ASSERT_TRUE(mirrored.Resize(-4, 3));
    // Compares against the other picture while that one is still 4 x 3, so this has to come before
    // it is enlarged.
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(StoredPixel(mirrored, x, 0), StoredPixel(image, 3 - x, 0));

    ASSERT_TRUE(image.Resize(8, 6));
    EXPECT_EQ(image.Width(), 8);
    EXPECT_EQ(image.Height(), 6);
    EXPECT_EQ(image.ImageType(), 7);
    EXPECT_EQ(std::any_cast<int>(image.tag), 42);
    // Column 7 comes from source column 7 / 2 = 3, whose blue is 3 * 20 = 60.
    EXPECT_EQ(StoredPixel(image, 7, 0)[0], 60) << "nearest neighbour doubles columns";
    // At four bytes a pixel this would need about 17 GB. The failure must come before the old
    // picture is given up, as the width check after it shows.
    EXPECT_FALSE(image.Resize(2147483647, 2)) << "too large to make";
    EXPECT_EQ(image.Width(), 8) << "the picture stays";
    c32bppDIB empty;
    EXPECT_FALSE(empty.Resize(3, 3));
}

TEST(TileImage, TilesRepeatWithTransparentGaps) {
    c32bppDIB tile;
    ASSERT_TRUE(tile.InitializeDIB(10, 10));
    tile.SetGDIplusEnabled(false);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) StorePixel(tile, x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, 255);
    c32bppDIB host;
    ASSERT_TRUE(host.InitializeDIB(35, 12));
    // Width 10 plus a gap of 5 repeats every 15 columns, so tiles start at 0, 15 and 30, the last
    // cut to 5 columns by the host's edge. Rows 10 and 11 fall in the gap, and a second row of
    // tiles would only start at 15.
    ASSERT_TRUE(tile.TileImage(nullptr, {.destWidth = 35, .destHeight = 12, .ColumnGap = 5, .RowGap = 5,
                                         .destHostDIB = &host}));
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 35; ++x) {
            const int32_t inTile = x % 15;
            const bool visible = inTile < 10 && y < 10;
            const Px expected = visible ? Px{static_cast<uint8_t>(inTile), static_cast<uint8_t>(y), 9, 255} : Px{0, 0, 0, 0};
            ASSERT_EQ(StoredPixel(host, x, y), expected) << x << "," << y;
        }
}

TEST(TileImage, StripAsHighAsTheTileAndSmallTargets) {
    c32bppDIB tile;
    MakeDistinct(tile, 3, 2);
    c32bppDIB strip;
    ASSERT_TRUE(strip.InitializeDIB(10, 2));
    // Four tiles are needed for 10 columns of width 3; the fourth shows only its first column, so
    // x = 9 repeats column 0.
    ASSERT_TRUE(tile.TileImage(nullptr, {.destWidth = 10, .destHeight = 2, .destHostDIB = &strip}));
    for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(StoredPixel(strip, x, 1), StoredPixel(tile, x % 3, 1)) << x;

    // Smaller than one tile both ways: the picture scaled into the rectangle.
    c32bppDIB small;
    ASSERT_TRUE(small.InitializeDIB(2, 1));
    ASSERT_TRUE(tile.TileImage(nullptr, {.destWidth = 2, .destHeight = 1, .destHostDIB = &small}));
    EXPECT_EQ(StoredPixel(small, 1, 0), StoredPixel(tile, 1, 1)) << "rows sampled from the bottom";
    // With neither a device context nor a host image there is nowhere to draw, so the call fails;
    // so does a target of zero width.
    EXPECT_FALSE(tile.TileImage(nullptr, {.destWidth = 2, .destHeight = 1}));
    EXPECT_FALSE(tile.TileImage(nullptr, {.destWidth = 0, .destHeight = 1, .destHostDIB = &small}));
}

TEST(TileImage, FlippedAndStaggeredTiles) {
    c32bppDIB tile;
    MakeDistinct(tile, 4, 2);
    c32bppDIB host;
    ASSERT_TRUE(host.InitializeDIB(16, 4));
    // In the first row tiles start at 0, 4, 8 and 12, and the second and fourth are mirrored. The
    // second row begins at y = 2, the tile's height.
    ASSERT_TRUE(tile.TileImage(nullptr, {.destWidth = 16, .destHeight = 4, .StaggerRows = true,
                                         .FlipAlternateTilesX = true, .destHostDIB = &host}));
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(StoredPixel(host, x, 0), StoredPixel(tile, x, 0));
        EXPECT_EQ(StoredPixel(host, 4 + x, 0), StoredPixel(tile, 3 - x, 0)) << "alternate tile mirrored";
        EXPECT_EQ(StoredPixel(host, 8 + x, 1), StoredPixel(tile, x, 1));
    }
    // The second row starts with the right half of the alternate tile, then
    // the first row shifted by half a tile.
    EXPECT_EQ(StoredPixel(host, 0, 2), StoredPixel(tile, 1, 0));
    EXPECT_EQ(StoredPixel(host, 1, 2), StoredPixel(tile, 0, 0));
    EXPECT_EQ(StoredPixel(host, 2, 3), StoredPixel(tile, 0, 1));
    // In the second row the plain tile covers x = 2 to 5, so the mirrored one starts at 6 with
    // source column 3.
    EXPECT_EQ(StoredPixel(host, 6, 2), StoredPixel(tile, 3, 0));
}

TEST(MakeStretchImage, TiltsColumnsIntoATrapezoid) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(100, 100));
    // Four different corner colours show where each corner of the picture lands.
    image.SetPixel(0, 0, 0x0000FF);
    image.SetPixel(0, 99, 0x00FF00);
    image.SetPixel(99, 0, 0xFF0000);
    image.SetPixel(99, 99, 0x808080);
    c32bppDIB dest;
    ASSERT_TRUE(dest.InitializeDIB(100, 100));
    // Column x starts 0.25 x rows lower and shrinks to 1 - 0.0025 x of its height. Column 0 stays
    // as it is; in column 99 row 0 moves to 24.75 and row 99 to 24.75 + 99 * 0.7525 = 99.2475,
    // each then rounded.
    ASSERT_TRUE(image.MakeStretchImage(dest, 0, 0, 0.25f, 0));
    EXPECT_EQ(dest.GetPixel(0, 0), 0x0000FF);
    EXPECT_EQ(dest.GetPixel(0, 99), 0x00FF00);
    EXPECT_EQ(dest.GetPixel(99, 25), 0xFF0000);  // v = 24.75
    EXPECT_EQ(dest.GetPixel(99, 99), 0x808080);  // v = 99.2475
    // Above the slanted edge nothing is drawn, so the target keeps its transparent black.
    EXPECT_EQ(dest.GetPixel(99, 0), 0);
    c32bppDIB empty;
    // A target without a picture is refused, as the call does not create one.
    EXPECT_FALSE(image.MakeStretchImage(empty, 0, 0, 0.25f, 0));
}

TEST(MakeStretchImage2, MovesEachPixelOnce) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 8));
    // Column 3, row r from the bottom holds 0x10 * (r + 1).
    for (int32_t r = 0; r < 8; ++r) image.SetPixel(3, 7 - r, 0x000010 * (r + 1));
    // There rows move up by 8 * 0.5 / 4 * 3 = 3 and shrink by 0.5 * 3 / 4:
    // row r goes to nearest(3 + 0.625 r); a later row wins a shared target.
    ASSERT_TRUE(image.MakeStretchImage2(0.5f, 0));
    int32_t expected[8] = {};
    for (int32_t r = 0; r < 8; ++r) {
        // Targets for r = 0 to 7 are 3, 4, 4, 5, 6, 6, 7, 7; the tie at 5.5 goes to the even 6.
        // Rows 0 to 2 receive nothing and must end up 0.
        const int32_t to = static_cast<int32_t>(std::nearbyint(3 + r * 0.625));
        if (to < 8) expected[to] = 0x000010 * (r + 1);
    }
    for (int32_t row = 0; row < 8; ++row) EXPECT_EQ(image.GetPixel(3, 7 - row), expected[row]) << row;
    // These two check the table itself, so a slip in the loop above cannot agree with the same
    // slip in the code under test.
    EXPECT_EQ(expected[0], 0);
    EXPECT_EQ(expected[4], 0x30) << "row 2, not row 1 moved once more";
}

TEST(MirrorImage, BothAxes) {
    c32bppDIB image, before;
    MakeDistinct(image, 3, 2);
    MakeDistinct(before, 3, 2);
    // With no axis chosen the call reports false and must change nothing, since the comparison
    // below assumes a single mirroring. The second picture serves as the reference because
    // mirroring works in place.
    EXPECT_FALSE(image.MirrorImage(false, false));
    ASSERT_TRUE(image.MirrorImage(true, true));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(StoredPixel(image, x, y), StoredPixel(before, 2 - x, 1 - y));
}

TEST(TrimImage, FindsAndCropsTheVisibleArea) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(10, 8));
    image.SetPixel(3, 5, 0x123456);
    PixelRect area;
    // With false the visible area is only reported and the picture keeps its size; sides 0 means
    // all four.
    ASSERT_TRUE(image.TrimImage(false, 0, area));
    EXPECT_EQ(area.X, 3);
    EXPECT_EQ(area.Y, 5);
    EXPECT_EQ(area.Width, 1);
    EXPECT_EQ(area.Height, 1);
    EXPECT_EQ(image.Width(), 10);

    image.SetPixel(6, 2, 0x654321);
    ASSERT_TRUE(image.TrimImage(false, 1 | 8, area));  // left and bottom only
    // Left is cut to column 3, giving width 10 - 3 = 7; the bottom is cut below row 5, giving
    // height 6. Top and right keep their empty margins.
    EXPECT_EQ(area.X, 3);
    EXPECT_EQ(area.Y, 0);
    EXPECT_EQ(area.Width, 7);
    EXPECT_EQ(area.Height, 6);

    image.tag = 5;
    ASSERT_TRUE(image.TrimImage(true, 0, area));
    // The visible area was columns 3 to 6 and rows 2 to 5. After the crop the area is given in the
    // new 4 x 4 picture, so it starts at 0, and the pixel from (3, 5) is now at (0, 3).
    EXPECT_EQ(area.X, 0);
    EXPECT_EQ(area.Y, 0);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 4);
    EXPECT_EQ(image.GetPixel(0, 3), 0x123456);
    EXPECT_EQ(image.GetPixel(3, 0), 0x654321);
    EXPECT_EQ(std::any_cast<int>(image.tag), 5);

    c32bppDIB blank;
    ASSERT_TRUE(blank.InitializeDIB(3, 3));
    // Filled with ones first, so the zero width below proves that a picture with nothing visible
    // resets the area.
    area = {1, 1, 1, 1};
    EXPECT_FALSE(blank.TrimImage(true, 0, area));
    EXPECT_EQ(area.Width, 0);
    EXPECT_FALSE(image.TrimImage(false, -1, area));
}

}  // namespace
