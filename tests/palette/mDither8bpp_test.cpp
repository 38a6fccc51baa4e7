#include "palette/color/mDither8bpp.h"

#include <gtest/gtest.h>

#include <vector>

#include "PaletteTestUtil.h"
#include "palette/dib/cDIB.h"
#include "palette/color/cPal8bpp.h"

namespace {
// The modes are shared by the whole program; every test sets both and puts
// the program's own setting (nearest colour) back.
struct Modes {
    Modes(int32_t palette, int32_t dither) {
        InitDitherTables();
        SetPaletteMode(palette);
        SetDitherMode(dither);
    }
    ~Modes() {
        SetPaletteMode(0);
        SetDitherMode(0);
    }
};

cDIB Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put32(dib, x, y, r, g, b);
    return dib;
}

std::vector<uint8_t> Bytes(const cDIB& dib) {
    return std::vector<uint8_t>(dib.lpBits(), dib.lpBits() + static_cast<size_t>(dib.BytesPerScanline()) * dib.Height());
}
}  // namespace

TEST(mDither8bpp, HalftoneNearest) {
    Modes modes(0, 0);
    cDIB source;
    ASSERT_TRUE(source.Create(4, 1, 32));
    Put32(source, 0, 0, 255, 0, 0);
    Put32(source, 1, 0, 255, 255, 255);
    Put32(source, 2, 0, 0, 0, 0);
    Put32(source, 3, 0, 25, 26, 128);  // levels 0, 1, 3 (25 / 51 < 0.5 < 26 / 51)
    cDIB out;
    cPal8bpp palette;
    ASSERT_TRUE(DitherTo8bpp(source, out, palette, false));
    ASSERT_EQ(out.BPP(), 8);
    EXPECT_EQ(palette.Entries(), 216);
    EXPECT_EQ(out.Row(0)[0], 5);
    EXPECT_EQ(out.Row(0)[1], 215);
    EXPECT_EQ(out.Row(0)[2], 0);
    EXPECT_EQ(out.Row(0)[3], 0 + 6 * 1 + 36 * 3);
    // The colour table is all 256 entries of the palette, black past 216.
    const std::vector<uint8_t> table = out.GetPalette();
    ASSERT_EQ(table.size(), 1024u);
    EXPECT_EQ(table[5 * 4 + 2], 255);
    EXPECT_EQ(table[216 * 4 + 2], 0);
    EXPECT_EQ(std::vector<uint8_t>(table.begin(), table.end()),
              std::vector<uint8_t>(palette.lpPalette(), palette.lpPalette() + 1024));
}

TEST(mDither8bpp, OrderedHalftoneGreyMakesAPatternOfTwoLevels) {
    Modes modes(0, 1);
    const cDIB source = Flat(8, 8, 128, 128, 128);
    cDIB out;
    cPal8bpp palette;
    ASSERT_TRUE(DitherTo8bpp(source, out, palette, false));
    // 128 + 26 - 3 = 151 gives level 3 (grey entry 3 x 43), 128 + 26 - 51 =
    // 103 level 2 (2 x 43); the matrix has 8 cells at most 26 (level 3).
    EXPECT_EQ(out.Row(0)[0], 129);
    EXPECT_EQ(out.Row(3)[0], 86);
    EXPECT_EQ(out.Row(4)[4], 129);  // the pattern repeats every 4 pixels
    EXPECT_EQ(out.Row(7)[4], 86);
    int level3 = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t v = out.Row(y)[x];
            ASSERT_TRUE(v == 129 || v == 86) << x << "," << y;
            level3 += v == 129;
        }
    EXPECT_EQ(level3, 8);
}

TEST(mDither8bpp, ErrorDiffusion) {
    Modes modes(0, 2);
    // Grey 25 maps to black; 7/16 of its error (25 x 7 / 16 = 10.9 -> 11)
    // lifts the next grey 25 to 36, which maps to level 1.
    cDIB source = Flat(2, 1, 25, 25, 25);
    const std::vector<uint8_t> before = Bytes(source);
    cDIB out;
    cPal8bpp palette;
    ASSERT_TRUE(DitherTo8bpp(source, out, palette, false));
    EXPECT_EQ(out.Row(0)[0], 0);
    EXPECT_EQ(out.Row(0)[1], 1 + 6 + 36);
    EXPECT_EQ(Bytes(source), before);

    // Colours on the cube spread nothing: the same as the nearest mapping.
    cDIB cube;
    ASSERT_TRUE(cube.Create(6, 6, 32));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            Put32(cube, x, y, static_cast<uint8_t>(51 * x), static_cast<uint8_t>(51 * y), static_cast<uint8_t>(51 * ((x + y) % 6)));
    cDIB diffused, nearest;
    ASSERT_TRUE(DitherTo8bpp(cube, diffused, palette, true));
    SetDitherMode(0);
    ASSERT_TRUE(DitherTo8bpp(cube, nearest, palette, true));
    EXPECT_EQ(Bytes(diffused), Bytes(nearest));
}

TEST(mDither8bpp, AdaptedPalette) {
    Modes modes(1, 0);
    // A single colour gives a one-entry palette and all indexes 0.
    cDIB out;
    cPal8bpp palette;
    ASSERT_TRUE(DitherTo8bpp(Flat(9, 4, 200, 30, 90), out, palette, false));
    EXPECT_EQ(palette.Entries(), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(out.Row(y)[x], 0);

    // Channels within one sixteenth (0 to 8, 9 to 25, ...) share an index,
    // although the palette holds all four colours.
    cDIB source;
    ASSERT_TRUE(source.Create(4, 1, 32));
    Put32(source, 0, 0, 0, 0, 0);
    Put32(source, 1, 0, 8, 8, 8);
    Put32(source, 2, 0, 255, 255, 255);
    Put32(source, 3, 0, 247, 247, 247);
    ASSERT_TRUE(DitherTo8bpp(source, out, palette, false));
    EXPECT_EQ(palette.Entries(), 4);
    EXPECT_EQ(out.Row(0)[0], out.Row(0)[1]);
    EXPECT_EQ(out.Row(0)[2], out.Row(0)[3]);
    EXPECT_NE(out.Row(0)[0], out.Row(0)[2]);
    const uint8_t white = out.Row(0)[2];
    EXPECT_EQ(palette.rgbR(white), 255);  // the lookup asks for 15 x 17

    // A later frame with PaletteReady keeps the first frame's palette and
    // lookup, whatever its own colours.
    const std::vector<uint8_t> first(palette.lpPalette(), palette.lpPalette() + 1024);
    cDIB later;
    ASSERT_TRUE(DitherTo8bpp(Flat(3, 3, 240, 240, 10), later, palette, true));
    EXPECT_EQ(palette.Entries(), 4);
    EXPECT_EQ(later.GetPalette(), first);
    // (240, 240, 10) looks up (238, 238, 17), nearest to the grey 247.
    EXPECT_EQ(palette.rgbR(later.Row(1)[1]), 247);
    EXPECT_EQ(palette.rgbB(later.Row(1)[1]), 247);
}

TEST(mDither8bpp, OnlyPicturesAbove50PixelsAreShrunkForThePalette) {
    Modes modes(1, 0);
    // One red pixel at an even position: a 40 x 40 picture is quantised at
    // its own size and keeps it; a 100 x 100 one is halved first (keeping the
    // pixels of odd rows and columns), which drops it.
    for (const auto& [size, entries] : {std::pair{40, 2}, std::pair{100, 1}}) {
        cDIB source = Flat(size, size, 0, 0, 0);
        Put32(source, 2, 2, 255, 0, 0);
        cDIB out;
        cPal8bpp palette;
        ASSERT_TRUE(DitherTo8bpp(source, out, palette, false));
        EXPECT_EQ(palette.Entries(), entries) << size;
        EXPECT_EQ(out.Width(), size);
    }
}

TEST(mDither8bpp, RefusesPicturesThatAreNot32Bit) {
    Modes modes(0, 0);
    cDIB eight;
    ASSERT_TRUE(eight.Create(3, 3, 8));
    cDIB out;
    ASSERT_TRUE(out.Create(1, 1, 8));
    cPal8bpp palette;
    EXPECT_FALSE(DitherTo8bpp(eight, out, palette, false));
    EXPECT_EQ(out.Width(), 1);
    EXPECT_EQ(palette.lpPalette(), nullptr);
}
