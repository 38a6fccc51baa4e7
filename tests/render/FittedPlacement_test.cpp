/*
 * Checks placement and resolution arithmetic against hand-computed numbers, without drawing
 * anything. A picture size and a box size go in; a source rectangle in the picture and a target
 * rectangle in the box come out, each as left, top, width and height. Halves round to the even
 * neighbour, and several expected values depend on that. The resolution test instead patches raw
 * bitmap bytes and looks at the bytes on both sides of the change.
 */
#include <gtest/gtest.h>

#include "render/primitives/BitmapResolution.h"
#include "render/primitives/FittedPlacement.h"

namespace {

TEST(FittedPlacement, KeepsTheRatioAndCentres) {
    struct Case {
        const char* what;
        int32_t w, h, W, H;
        bool keep, noEnlarge;
        PlacementRect target;
    };
    const Case cases[] = {
        {"small picture, never enlarged", 100, 50, 200, 200, true, true, {50, 75, 100, 50}},
        {"small picture, enlarged", 100, 50, 200, 200, true, false, {0, 50, 200, 100}},
        {"wide picture: 37.5 rounds to the even 38", 400, 100, 100, 100, true, true, {0, 38, 100, 25}},
        {"tall picture", 100, 400, 100, 100, true, false, {38, 0, 25, 100}},
        {"stretched", 100, 50, 200, 200, false, true, {0, 0, 200, 200}},
        {"larger in one direction only is fitted; 83.5 rounds to 84", 300, 50, 200, 200, true, true, {0, 84, 200, 33}},
    };
    for (const Case& c : cases) {
        const FittedPlacement p = ComputeFittedPlacement(c.w, c.h, c.W, c.H, c.keep, c.noEnlarge, false);
        EXPECT_EQ(p.target, c.target) << c.what;
        EXPECT_EQ(p.source, (PlacementRect{0, 0, c.w, c.h})) << c.what;
    }
}

TEST(FittedPlacement, CropToFillGrowsACentredSourceFromTheFittedSize) {
    // From 100 x 25, height and width grow by 1 and by the box ratio (1)
    // until the height meets the picture's 100: 175 x 100, left 112.5 -> 112.
    const FittedPlacement p = ComputeFittedPlacement(400, 100, 100, 100, true, false, true);
    EXPECT_EQ(p.target, (PlacementRect{0, 0, 100, 100}));
    EXPECT_EQ(p.source, (PlacementRect{112, 0, 175, 100}));
}

TEST(FittedPlacement, ThumbnailSize) {
    int32_t w = 0, h = 0;
    ThumbnailSize(800, 600, 120, 90, w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 90);
    // Now the width is the tighter limit: 600 x 90 / 800 = 67.5 for the height.
    ThumbnailSize(800, 600, 90, 120, w, h);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 68);  // 67.5 rounds to the even 68
}

TEST(BitmapResolution, PixelsPerMetreAtOffsets38And42) {
    // An inch is 0.0254 m, so 96 / 0.0254 = 3779.5 and 72 / 0.0254 = 2834.6; the fraction is cut
    // off, not rounded.
    EXPECT_EQ(PixelsPerMetre(96), 3779);
    EXPECT_EQ(PixelsPerMetre(72), 2834);
    std::vector<uint8_t> bmp(60, 0xAA);
    SetBitmapResolutionBytes(bmp, 96, 72);
    // Both values are stored low byte first: 3779 is 0x0EC3 and 2834 is 0x0B12.
    EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 38, bmp.begin() + 46),
              (std::vector<uint8_t>{0xC3, 0x0E, 0, 0, 0x12, 0x0B, 0, 0}));
    EXPECT_EQ(bmp[37], 0xAA);
    EXPECT_EQ(bmp[46], 0xAA);
    std::vector<uint8_t> tiny(46, 0xAA);
    SetBitmapResolutionBytes(tiny, 96, 96);
    EXPECT_EQ(tiny, std::vector<uint8_t>(46, 0xAA)) << "46 bytes or less: unchanged";
}

}  // namespace
