#include "palette/anigif/AniGifResample.h"

#include <gtest/gtest.h>

namespace {
// A 32-bit target filled with one colour (bytes blue, green, red, 0).
struct Target {
    std::vector<uint8_t> bytes;
    PixelPlane plane;
    Target(int32_t w, int32_t h, uint32_t rgb) : bytes(size_t(w) * h * 4) {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = rgb & 0xFF;
            bytes[i + 1] = rgb >> 8 & 0xFF;
            bytes[i + 2] = rgb >> 16 & 0xFF;
        }
        plane = {bytes.data(), int64_t{w} * 4, w, h, 32};
    }
    uint32_t At(int32_t x, int32_t y) const {
        const uint8_t* p = plane.Row(y) + x * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
};

// A strip of one row holding `indices`, table entries 0x00RRGGBB.
AniGifResampler FromRow(std::vector<uint8_t> indices, const AniColorTable& table, int32_t transparent = -1) {
    PixelPlane strip{indices.data(), int64_t(indices.size()), int32_t(indices.size()), 1, 8};
    AniFrame f;
    f.Width = int32_t(indices.size());
    f.Height = 1;
    f.Transparent = transparent >= 0;
    f.TransIndex = static_cast<uint8_t>(transparent >= 0 ? transparent : 0);
    AniGifResampler r;
    r.FromStripFrame(strip, f, table);
    return r;
}

const AniColorTable kTable = {0xFF0000, 0xFFFFFF, 0x000000, 0x00FF00};
}  // namespace

TEST(AniGifResampler, FrameSources) {
    AniGifResampler r = FromRow({0, 1, 2, 3}, kTable, 2);
    ASSERT_EQ(r.Width(), 4);
    EXPECT_EQ(r.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(r.Pixel(2, 0), 0u);  // the transparent index
    EXPECT_EQ(r.Pixel(3, 0), 0xFF00FF00u);

    // Canvas bytes blue, green, red; mask bit 1 transparent.
    std::vector<uint8_t> canvas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
    std::vector<uint8_t> mask = {0b01000000, 0, 0, 0};
    const PixelPlane c{canvas.data(), 12, 3, 1, 24}, m{mask.data(), 4, 3, 1, 1};
    r.FromCanvas(c, &m);
    EXPECT_EQ(r.Pixel(0, 0), 0xFF030201u);
    EXPECT_EQ(r.Pixel(1, 0), 0u);
    EXPECT_EQ(r.Pixel(2, 0), 0xFF090807u);
    r.FromCanvas(c, nullptr);
    EXPECT_EQ(r.Pixel(1, 0), 0xFF060504u);
}

TEST(AniGifResampler, AreaAveragedOverTheTarget) {
    const struct {
        const char* what;
        std::vector<uint8_t> row;
        int32_t transparent;
        AniRect rect;
        int32_t targetWidth;
        std::vector<uint32_t> expected;  // the target row afterwards (blue 0x0000FF before)
    } cases[] = {
        // Doubling: each source pixel covers two; the transparent one shows the target.
        {"enlarged", {0, 2}, 2, {0, 0, 4, 1}, 4, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
        // Halving: white and black average to 255 x 1/2 = 127.5, rounded up.
        {"halved", {1, 2}, -1, {0, 0, 1, 1}, 1, {0x808080}},
        // Red over half the pixel: alpha 128, red 128; blue keeps 255 x 127 / 255.
        {"half covered", {0, 2}, 2, {0, 0, 1, 1}, 1, {0x80007F}},
        // Three into two: pixel 0 is red 2/3 and white 1/3, pixel 1 white 1/3 and green 2/3.
        {"three into two", {0, 1, 3}, -1, {0, 0, 2, 1}, 2, {0xFF5555, 0x55FF55}},
        // Placed partly left of the target: only what lands on it is drawn.
        {"clipped", {0, 3}, -1, {-2, 0, 4, 1}, 2, {0x00FF00, 0x00FF00}},
        {"off the target", {0, 3}, -1, {5, 0, 4, 1}, 2, {0x0000FF, 0x0000FF}},
        {"empty rectangle", {0, 3}, -1, {0, 0, 0, 1}, 2, {0x0000FF, 0x0000FF}},
    };
    for (const auto& c : cases) {
        AniGifResampler r = FromRow(c.row, kTable, c.transparent);
        Target t(c.targetWidth, 1, 0x0000FF);
        r.DrawOnto(t.plane, c.rect);
        for (int32_t x = 0; x < c.targetWidth; ++x)
            EXPECT_EQ(t.At(x, 0), c.expected[size_t(x)]) << c.what << " at " << x << std::hex << " " << t.At(x, 0);
    }
}

TEST(AniGifResampler, RowsAndColumnsTogether) {
    // 2 x 2 of red, white / black, green enlarged to 4 x 4 with offset 1:
    // each quarter 2 x 2 from (1, 1); the rest of a 5 x 5 target untouched.
    std::vector<uint8_t> indices = {0, 1, 0, 0, 2, 3, 0, 0};  // rows of 4 bytes
    PixelPlane strip{indices.data(), 4, 2, 2, 8};
    AniFrame f;
    f.Width = 2;
    f.Height = 2;
    AniGifResampler r;
    r.FromStripFrame(strip, f, kTable);
    Target t(5, 5, 0x0000FF);
    r.DrawOnto(t.plane, {1, 1, 4, 4});
    const uint32_t want[5][5] = {{0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF},
                                 {0x0000FF, 0xFF0000, 0xFF0000, 0xFFFFFF, 0xFFFFFF},
                                 {0x0000FF, 0xFF0000, 0xFF0000, 0xFFFFFF, 0xFFFFFF},
                                 {0x0000FF, 0x000000, 0x000000, 0x00FF00, 0x00FF00},
                                 {0x0000FF, 0x000000, 0x000000, 0x00FF00, 0x00FF00}};
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(t.At(x, y), want[y][x]) << x << "," << y;
}

TEST(AniGifResampler, RowsReduceLikeColumns) {
    // One column red, white, green (the rows of a 1-wide strip) reduced down:
    // into two it weighs 2/3 and 1/3 per target row, into one each a third.
    std::vector<uint8_t> indices = {0, 1, 3};
    PixelPlane strip{indices.data(), 1, 1, 3, 8};
    AniFrame f;
    f.Width = 1;
    f.Height = 3;
    AniGifResampler r;
    r.FromStripFrame(strip, f, kTable);
    Target two(1, 2, 0x0000FF);
    r.DrawOnto(two.plane, {0, 0, 1, 2});
    EXPECT_EQ(two.At(0, 0), 0xFF5555u);
    EXPECT_EQ(two.At(0, 1), 0x55FF55u);
    Target one(1, 1, 0x0000FF);
    r.DrawOnto(one.plane, {0, 0, 1, 1});
    EXPECT_EQ(one.At(0, 0), 0xAAAA55u);  // (255 + 255 + 0) / 3 red, (0 + 255 + 255) / 3 green, 255 / 3 blue
}
