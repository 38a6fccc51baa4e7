#include "controls/button/ButtonImagePasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int32_t kMagenta = 0xFF00FF;  // 0x00BBGGRR
constexpr uint32_t kMagentaPixel = 0x00FF00FF;

// The working picture of a 16 x 16 bitmap as the painting fills it: the
// mask colour everywhere (alpha 0), the bitmap at the top left. The bitmap
// is opaque grey with a magenta hole at (8, 8).
struct Picture {
    int32_t width, height;
    std::vector<uint32_t> px;
    Picture(int32_t xOffset, int32_t yOffset) {
        const ImagePictureSize size = WorkingPictureSize(16, 16, xOffset, yOffset);
        width = size.width;
        height = size.height;
        px.assign(static_cast<size_t>(width * height), kMagentaPixel);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) At(x, y) = (x == 8 && y == 8) ? kMagentaPixel : 0x00808080;
    }
    // (x, y) from the top of the picture; rows are kept bottom-up.
    uint32_t& At(int32_t x, int32_t y) { return px[static_cast<size_t>((height - 1 - y) * width + x)]; }
    uint32_t Alpha(int32_t x, int32_t y) { return At(x, y) >> 24; }
};
}  // namespace

TEST(ButtonImagePasses, MaskColourBecomesTransparentAndTheShadowFillsOnlyTransparentPixels) {
    Picture p(2, 2);
    ASSERT_EQ(p.width, 19);
    ASSERT_EQ(p.height, 19);
    MaskColorToAlpha(p.px, kMagenta);
    EXPECT_EQ(p.At(0, 0), 0xFF808080u);
    EXPECT_EQ(p.At(8, 8), 0u);
    EXPECT_EQ(p.At(18, 18), 0u);

    AddDropShadow(p.px, p.width, p.height, 0, 50, 2, 2);
    // The hole's source pixel (6, 6) lies under full cover: 50 x 2295 / 900.
    EXPECT_EQ(p.At(8, 8), 127u << 24);
    EXPECT_EQ(p.Alpha(0, 0), 255u);  // the image itself untouched
    // Right of the image the cover thins out: source (15, 8) has two of
    // three columns opaque, (16, 8) one, (17, 8) none.
    EXPECT_EQ(p.Alpha(17, 10), 50u * 6 * 255 / 900);
    EXPECT_EQ(p.Alpha(18, 10), 50u * 3 * 255 / 900);
    // Below the image the first shadow column is 1 (source column -1, whose
    // neighbourhood holds only column 0); column 0 is never written.
    EXPECT_EQ(p.Alpha(1, 18), 50u * 255 / 900);
    EXPECT_EQ(p.Alpha(0, 18), 0u);
    // The last source row lies above the picture: only its row below counts.
    EXPECT_EQ(p.Alpha(17, 1), 50u * 2 * 255 / 900);
}

TEST(ButtonImagePasses, ShadowColourIsPremultipliedAndOpacityClamped) {
    Picture full(2, 2);
    MaskColorToAlpha(full.px, kMagenta);
    AddDropShadow(full.px, full.width, full.height, 0x0000FF, 250, 2, 2);  // red, opacity held at 100
    EXPECT_EQ(full.At(8, 8), 0xFFFF0000u);
    Picture none(2, 2);
    MaskColorToAlpha(none.px, kMagenta);
    AddDropShadow(none.px, none.width, none.height, 0, 0, 2, 2);
    EXPECT_EQ(none.At(8, 8), 0u);
    EXPECT_EQ(none.At(17, 10), 0u);
}

TEST(ButtonImagePasses, OffsetsBelowOneCountAsOne) {
    EXPECT_EQ(WorkingPictureSize(16, 16, 0, -3).width, 18);
    EXPECT_EQ(WorkingPictureSize(16, 16, 0, -3).height, 18);
    Picture zero(0, 0), one(1, 1);
    for (Picture* p : {&zero, &one}) {
        MaskColorToAlpha(p->px, kMagenta);
        AddDropShadow(p->px, p->width, p->height, 0, 100, p == &zero ? 0 : 1, p == &zero ? -5 : 1);
    }
    EXPECT_EQ(zero.px, one.px);
    // The hole's source (7, 7) has eight opaque pixels around it.
    EXPECT_EQ(one.Alpha(8, 8), 100u * 8 * 255 / 900);
}

TEST(ButtonImagePasses, AnIconsMaskBeatsTheKeyColour) {
    std::vector<uint32_t> px = {kMagentaPixel, 0x00102030, 0x7F405060, 0x00000000};
    const std::vector<uint32_t> mask = {0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000};
    ApplyIconMask(px, mask);
    EXPECT_EQ(px, (std::vector<uint32_t>{0xFFFF00FFu, 0xFF102030u, 0u, 0u}));
}
