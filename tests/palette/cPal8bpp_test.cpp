/*
 * Tests an 8-bit palette class: its fixed colour tables, its nearest-colour search and the palette
 * it derives from a 32-bit picture. The create calls replace the contents of one object, so
 * several tests reuse a palette to see what a refused call leaves behind. A refused fixed palette
 * empties the object, whereas a refused optimal palette keeps the previous entries.
 */
#include "palette/color/cPal8bpp.h"

#include <gtest/gtest.h>

#include <set>

#include "PaletteTestUtil.h"
#include "palette/dib/cDIB.h"

namespace {
PaletteColor At(const cPal8bpp& p, int i) {
    // The index is narrowed to a byte, so 256 would wrap round to entry 0; callers stay within 0
    // to 255.
    const auto n = static_cast<uint8_t>(i);
    return {p.rgbR(n), p.rgbG(n), p.rgbB(n)};
}
}  // namespace

TEST(cPal8bpp, FixedPalettes) {
    struct Case {
        const char* name;
        void (*make)(cPal8bpp&);
        int16_t entries;
        int index;
        PaletteColor color;
    };
    // These lambdas capture nothing, which lets them convert to the plain function pointer in
    // Case.
    auto halftone2 = [](cPal8bpp& p) { EXPECT_TRUE(p.CreateHalftone(2)); };
    auto websafe = [](cPal8bpp& p) { p.CreateWebsafe(); };
    auto grey1 = [](cPal8bpp& p) { EXPECT_TRUE(p.CreateGreyScale(1)); };
    auto ega = [](cPal8bpp& p) { p.CreateEGA(); };
    // Two levels give four steps a channel, 85 apart, with red running fastest: entry 1 is red 85
    // and entry 4 green 85. The 16 greys are 17 apart, so entry 15 is 15 * 17 = 255.
    const Case cases[] = {
        {"halftone(2) 1", halftone2, 64, 1, {85, 0, 0}},
        {"halftone(2) 4", halftone2, 64, 4, {0, 85, 0}},
        {"halftone(2) 63", halftone2, 64, 63, {255, 255, 255}},
        {"web-safe 8", websafe, 256, 8, {51, 0, 0}},
        {"web-safe 215", websafe, 256, 215, {204, 255, 255}},
        {"web-safe 216", websafe, 256, 216, {0, 0, 0}},
        {"web-safe 247", websafe, 256, 247, {248, 248, 248}},
        {"grey(1) 1", grey1, 16, 1, {17, 17, 17}},
        {"grey(1) 15", grey1, 16, 15, {255, 255, 255}},
        {"EGA 9", ega, 16, 9, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        cPal8bpp p;
        c.make(p);
        EXPECT_EQ(p.Entries(), c.entries) << c.name;
        EXPECT_EQ(At(p, c.index), c.color) << c.name;
    }
    cPal8bpp grey;
    grey.CreateGreyScale(1);
    EXPECT_TRUE(grey.IsGreyScale());
    cPal8bpp egaPalette;
    egaPalette.CreateEGA();
    EXPECT_FALSE(egaPalette.IsGreyScale());
    EXPECT_EQ(egaPalette.ClosestIndex(255, 0, 0), 9);
    EXPECT_EQ(egaPalette.ClosestIndex(0, 0, 255), 12);
    EXPECT_EQ(egaPalette.ClosestColor(250, 10, 5), (PaletteColor{255, 0, 0}));
}

TEST(cPal8bpp, RefusedLevelsLeaveAnEmptyPalette) {
    cPal8bpp p;
    // There is no table before the first create call. After a refusal there is one, but zeroed:
    // the red byte of entry 9, 255 in the EGA table, reads 0 below.
    EXPECT_EQ(p.lpPalette(), nullptr);
    EXPECT_FALSE(p.IsGreyScale());
    p.CreateEGA();
    EXPECT_FALSE(p.CreateGreyScale(3));
    EXPECT_EQ(p.Entries(), 0);
    EXPECT_FALSE(p.IsGreyScale());
    p.CreateEGA();
    EXPECT_FALSE(p.CreateHalftone(5));
    EXPECT_FALSE(p.CreateHalftone(-1));
    EXPECT_EQ(p.Entries(), 0);
    ASSERT_NE(p.lpPalette(), nullptr);
    EXPECT_EQ(p.lpPalette()[9 * 4 + 2], 0);
}

TEST(cPal8bpp, OptimalPalette) {
    // One colour: one entry of it.
    cDIB one;
    ASSERT_TRUE(one.Create(7, 5, 32));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) Put32(one, x, y, 10, 200, 30);
    cPal8bpp p;
    ASSERT_TRUE(p.CreateOptimal(one, 256, 6));
    EXPECT_EQ(p.Entries(), 1);
    EXPECT_EQ(At(p, 0), (PaletteColor{10, 200, 30}));

    // 300 distinct colours: at most 256 entries, and merged colours are
    // averages (every entry lies inside the range of the colours).
    cDIB many;
    ASSERT_TRUE(many.Create(300, 1, 32));
    // Red repeats after 256 pixels, but green has moved on by 128 then, so all 300 colours differ.
    // Green ends at 299 / 2 = 149, the upper limit checked below.
    for (int x = 0; x < 300; ++x) Put32(many, x, 0, static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 2), 7);
    ASSERT_TRUE(p.CreateOptimal(many, 256, 6));
    EXPECT_LE(p.Entries(), 256);
    EXPECT_GT(p.Entries(), 100);
    for (int i = 0; i < p.Entries(); ++i) {
        EXPECT_EQ(p.rgbB(static_cast<uint8_t>(i)), 7);
        EXPECT_LE(p.rgbG(static_cast<uint8_t>(i)), 149);
    }
    cPal8bpp eight;
    ASSERT_TRUE(eight.CreateOptimal(many, 8, 6));
    EXPECT_LE(eight.Entries(), 8);

    // Red 70 and red 0 share the lower half of the first split with one
    // level; a red weight of 2 puts 70 x 2 = 140 above the midpoint 128.
    cDIB two;
    ASSERT_TRUE(two.Create(2, 1, 32));
    Put32(two, 0, 0, 70, 0, 0);
    Put32(two, 1, 0, 0, 0, 0);
    ASSERT_TRUE(p.CreateOptimal(two, 256, 1));
    EXPECT_EQ(p.Entries(), 1);
    // Both pixels end up in one entry, which holds their average, (70 + 0) / 2 = 35.
    EXPECT_EQ(At(p, 0), (PaletteColor{35, 0, 0}));
    ASSERT_TRUE(p.CreateOptimal(two, 256, 1, 2.0f));
    ASSERT_EQ(p.Entries(), 2);
    // The weight only steers the split; the entry keeps the real red of 70, not 140. A set is
    // compared so that the order of the entries does not matter.
    const std::set<int> reds = {p.rgbR(0), p.rgbR(1)};
    EXPECT_EQ(reds, (std::set<int>{0, 70}));

    // Not a 32-bit picture: nothing changes.
    cDIB eightBit;
    ASSERT_TRUE(eightBit.Create(2, 2, 8));
    EXPECT_FALSE(p.CreateOptimal(eightBit, 256, 6));
    // Nine levels are refused too, and the two entries from the weighted call are still there.
    EXPECT_FALSE(p.CreateOptimal(two, 256, 9));
    EXPECT_EQ(p.Entries(), 2);
}
