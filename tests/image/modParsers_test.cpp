/*
 * Checks pixel and codec helpers on inputs small enough to work out by hand, from alpha
 * classification and row widths to matte blending and region rectangles. The alpha cases run on a
 * one-row buffer that the helper edits in place. The blending and region cases fill a c32bppDIB
 * first, the latter from pictures drawn as text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "image/ImageTestUtil.h"
#include "image/modParsers.h"

namespace {

using Px = std::array<uint8_t, 4>;

// A one-row pixel view over explicit BGRA bytes.
struct Pixels {
    explicit Pixels(std::vector<Px> px) : bytes(px.size() * 4) {
        for (size_t i = 0; i < px.size(); ++i) std::memcpy(&bytes[i * 4], px[i].data(), 4);
    }
    // The view points into bytes, so edits made through it show up in at(), and it must not
    // outlive this object. The width handed over is in bytes, 4 per pixel.
    PixelView view() { return PixelView{bytes.data(), static_cast<int32_t>(bytes.size()), 1}; }
    Px at(size_t i) const { return {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]}; }
    std::vector<uint8_t> bytes;
};

struct AlphaCase {
    const char* what;
    std::vector<Px> pixels;
    int32_t kindIn;
    bool premultiply;
    int32_t kind, state;
    std::vector<Px> after;  // empty: unchanged
};

// In these cases kind ends as 1 without alpha in use, 6 for straight and 7 for premultiplied
// colour; state is 0 without alpha, 1 when some pixel has alpha 0 and 2 when none has.
// Premultiplying 200 at alpha 128 gives 200 x 128 / 255 = 100.4, stored as 100.
TEST(ValidateAlphaChannel, ClassifiesAndPremultiplies) {
    const AlphaCase cases[] = {
        {"all opaque", {{1, 2, 3, 255}, {4, 5, 6, 255}}, 0, true, 1, 0, {}},
        {"all transparent with colour: no alpha, made opaque", {{1, 2, 3, 0}, {0, 0, 0, 0}}, 0, true, 1, 0,
         {{1, 2, 3, 255}, {0, 0, 0, 255}}},
        {"only 0 and 255 without colour under 0: premultiplied", {{0, 0, 0, 0}, {9, 9, 9, 255}}, 0, true, 7, 1, {}},
        {"premultiplied semi-transparent", {{10, 10, 10, 128}, {9, 9, 9, 255}}, 0, true, 7, 2, {}},
        {"channel above alpha: straight", {{9, 9, 9, 255}, {50, 100, 200, 128}}, 0, true, 6, 2,
         {{9, 9, 9, 255}, {25, 50, 100, 128}}},
        {"first pixel decides at once", {{50, 100, 200, 128}, {0, 0, 0, 0}}, 0, false, 6, 1, {}},
        {"colour under transparent, then opaque", {{5, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 255}}, 0, true, 6, 1,
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 255}}},
        {"kind -1 skips the classification", {{10, 10, 10, 128}, {0, 0, 0, 0}}, -1, true, 1, 0,
         {{10, 10, 10, 255}, {0, 0, 0, 255}}},
    };
    for (const AlphaCase& c : cases) {
        Pixels p(c.pixels);
        // No case expects -9, so a state left unwritten fails the comparison.
        int32_t state = -9, kind = c.kindIn;
        ValidateAlphaChannel(p.view(), c.premultiply, state, kind);
        EXPECT_EQ(kind, c.kind) << c.what;
        EXPECT_EQ(state, c.state) << c.what;
        const std::vector<Px>& want = c.after.empty() ? c.pixels : c.after;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(p.at(i), want[i]) << c.what << " pixel " << i;
    }
}

// Rows are padded to a multiple of 32 bits: 24 x 3 = 72 bits becomes 96, or 12 bytes, and 33
// one-bit pixels take 64 bits, or 8 bytes.
TEST(CodecHelpers, ScanWidth) {
    EXPECT_EQ(ScanWidth(24, 3), 12);
    EXPECT_EQ(ScanWidth(8, 5), 8);
    EXPECT_EQ(ScanWidth(1, 33), 8);
    EXPECT_EQ(ScanWidth(32, 7), 28);
}

TEST(CodecHelpers, SwapLongBytes) {
    EXPECT_EQ(SwapLongBytes(0x04030201), 0x01020304);
    // 255 is 0x000000FF, so its low byte lands on top and sets the sign bit.
    EXPECT_EQ(SwapLongBytes(255), static_cast<int32_t>(0xFF000000u));
    EXPECT_LT(SwapLongBytes(255), 0);
    EXPECT_EQ(SwapLongBytes(-1), -1);
}

// Positions count from 1. A missing value gets the place where it would be inserted: 25 gives 3,
// before 30; 35 gives 4, one past the end; an empty table gives 1.
TEST(CodecHelpers, FindSorted) {
    const int32_t table[] = {10, 20, 30};
    struct Case { int32_t value, position; bool notFound; };
    for (Case c : {Case{20, 2, false}, Case{25, 3, true}, Case{5, 1, true}, Case{35, 4, true},
                   Case{10, 1, false}, Case{30, 3, false}}) {
        const SortedPosition p = FindSorted(table, c.value);
        EXPECT_EQ(p.position, c.position) << c.value;
        EXPECT_EQ(p.notFound, c.notFound) << c.value;
    }
    const SortedPosition e = FindSorted({}, 5);
    EXPECT_EQ(e.position, 1);
    EXPECT_TRUE(e.notFound);
}

// Mode 9, outside the listed ones, falls back to the weights of mode 0; -1 gives each channel the
// full weight 1.
TEST(CodecHelpers, GrayScaleWeights) {
    struct Case { int32_t mode; float r, g, b; };
    for (Case c : {Case{-1, 1, 1, 1}, Case{0, 0.299f, 0.587f, 0.114f}, Case{9, 0.299f, 0.587f, 0.114f},
                   Case{1, 0.213f, 0.715f, 0.072f}, Case{2, 0.333f, 0.334f, 0.333f}, Case{3, 0.8f, 0.1f, 0.1f},
                   Case{4, 0.1f, 0.8f, 0.1f}, Case{5, 0.1f, 0.1f, 0.8f}, Case{6, 0.45f, 0.45f, 0.1f},
                   Case{7, 0.1f, 0.45f, 0.45f}}) {
        const GrayWeights w = GrayScaleWeights(c.mode);
        EXPECT_EQ(w.red, c.r) << c.mode;
        EXPECT_EQ(w.green, c.g) << c.mode;
        EXPECT_EQ(w.blue, c.b) << c.mode;
    }
}

TEST(CodecHelpers, BlendToMatte) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(3, 1));
    StorePixel(image, 0, 0, 0, 0, 0, 0);
    StorePixel(image, 1, 0, 64, 64, 64, 128);
    StorePixel(image, 2, 0, 1, 2, 3, 255);
    std::vector<uint8_t> out;
    BlendToMatte(image, 0xFFFFFF, out, true);
    // Stored pixels are premultiplied, so the half-transparent one becomes 64 + 255 x 127 / 255 =
    // 191. Three pixels take 9 bytes and the row is padded to 12.
    EXPECT_EQ(out, (std::vector<uint8_t>{255, 255, 255, 191, 191, 191, 1, 2, 3, 0, 0, 0}));
    BlendToMatte(image, 0xFFFFFF, out, false);
    // With false, a pixel takes four bytes; the fourth is 0 for the fully transparent pixel and
    // 255 for the others.
    EXPECT_EQ(out, (std::vector<uint8_t>{255, 255, 255, 0, 191, 191, 191, 255, 1, 2, 3, 255}));
    // Matte red (0x0000FF): blue and green from the matte are 0.
    BlendToMatte(image, 0x0000FF, out, true);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 6), (std::vector<uint8_t>{0, 0, 255, 64, 64, 191}));
}

// Picture rows as strings, top row first; '#' visible, '.' transparent.
void Paint(c32bppDIB& image, std::initializer_list<const char*> rows) {
    const int32_t h = static_cast<int32_t>(rows.size());
    // The first row sets the width, so later rows must be no shorter, and at least one row is
    // needed.
    const int32_t w = static_cast<int32_t>(std::strlen(*rows.begin()));
    ASSERT_TRUE(image.InitializeDIB(w, h));
    int32_t y = 0;
    for (const char* r : rows) {
        for (int32_t x = 0; x < w; ++x)
            if (r[x] == '#') StorePixel(image, x, y, 0, 0, 0, 255);
        ++y;
    }
    // Without this flag the region would be the whole image, whatever the pixels hold, as the last
    // case of the test shows.
    image.SetAlpha(1);
}

// Rectangles are left, top, right, bottom, the last two exclusive. Style 0 gives one bounding box,
// style 1 one rectangle per non-empty row, style 2 one per run: row 1 is visible at columns 2 to 4
// and 7, hence {2, 1, 5, 2} and {7, 1, 8, 2}.
TEST(RegionRectsFromAlpha, Styles) {
    c32bppDIB image;
    Paint(image, {"........",
                  "..###..#",
                  "........",
                  "...#...."});
    EXPECT_EQ(RegionRectsFromAlpha(image, 0), (std::vector<RegionRect>{{2, 1, 8, 4}}));
    EXPECT_EQ(RegionRectsFromAlpha(image, 1), (std::vector<RegionRect>{{2, 1, 8, 2}, {3, 3, 4, 4}}))
        << "an empty row gives no rectangle";
    EXPECT_EQ(RegionRectsFromAlpha(image, 2),
              (std::vector<RegionRect>{{2, 1, 5, 2}, {7, 1, 8, 2}, {3, 3, 4, 4}}));
    EXPECT_TRUE(RegionRectsFromAlpha(image, 3).empty());

    Paint(image, {"..#.", "..#.", "..#."});
    EXPECT_EQ(RegionRectsFromAlpha(image, 0), (std::vector<RegionRect>{{2, 0, 3, 3}}));

    Paint(image, {"....", "...."});
    EXPECT_TRUE(RegionRectsFromAlpha(image, 0).empty());
    EXPECT_TRUE(RegionRectsFromAlpha(image, 2).empty());
    image.SetAlpha(0);
    EXPECT_EQ(RegionRectsFromAlpha(image, 2), (std::vector<RegionRect>{{0, 0, 4, 2}})) << "no alpha: whole image";
}

}  // namespace
