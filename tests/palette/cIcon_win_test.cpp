/*
 * Tests the Windows side of the icon code: drawing an icon through its mask onto a device context,
 * and turning encoded picture bytes into an icon file. Drawing is checked by reading pixels of a
 * target bitmap, files by loading them again with cIcon. Icon bitmaps hold their bottom row first,
 * while the drawing targets are read from the top, so the row numbers in the checks run in
 * opposite directions.
 */
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "GdiPlusSession_win.h"
#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"
#include "palette/icon/cIcon.h"
#include "palette/icon/modCreateIcon_win.h"

TEST_F(GdiPlusSession, DrawsUprightThroughTheMask) {
    cIcon icon;
    ASSERT_EQ(icon.AddFormat(2, 2, 24), 0);
    cDIB& x = *icon.oXORDIB(0);
    cDIB& a = *icon.oANDDIB(0);
    a.Reset();
    // Memory row 0 is the icon's bottom row: red there; the top-left pixel
    // (memory row 1, column 0) is transparent and black.
    x.Cls(RGB(0, 0, 255));
    // A 24-bit pixel is stored as blue, green, red: bytes 0 to 2 are the left pixel and 3 to 5 the
    // right one. Setting red and clearing blue turns both from blue to red.
    x.Row(0)[2] = 255, x.Row(0)[0] = 0;
    x.Row(0)[5] = 255, x.Row(0)[3] = 0;
    x.Row(1)[0] = 0;
    // The transparent pixel must be black as well, because mask drawing combines its colour with
    // the background, and any other colour would tint the green.
    SetPackedIndex(a.Row(1), 0, 1, 1);
    cDIB target;
    ASSERT_TRUE(target.Create(4, 4, 32));
    target.Cls(RGB(0, 255, 0));
    ASSERT_TRUE(icon.DrawIconFit(0, target.hdc(), 1, 1));
    // Leaves alpha out, so the comparison covers only the colour channels.
    auto rgb = [](const cDIB& d, int x, int y) {
        const auto p = Get32(d, x, y);
        return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(target, 1, 1), (std::array<uint8_t, 3>{0, 255, 0}));  // shows through
    EXPECT_EQ(rgb(target, 2, 1), (std::array<uint8_t, 3>{0, 0, 255}));  // top row blue
    EXPECT_EQ(Get32(target, 1, 2)[0], 255);  // bottom row red
    EXPECT_EQ(Get32(target, 2, 2)[0], 255);
    // The icon has one image, so index 1 is out of range and the draw reports failure.
    EXPECT_FALSE(icon.DrawIconFit(1, target.hdc()));

    // Stretched twice the size: the bottom row covers rows 2 and 3.
    cDIB big;
    ASSERT_TRUE(big.Create(4, 4, 32));
    ASSERT_TRUE(icon.DrawIconStretch(0, big.hdc(), 0, 0, 2.0f));
    EXPECT_EQ(Get32(big, 0, 3)[0], 255);
    EXPECT_EQ(Get32(big, 3, 2)[0], 255);
}

TEST_F(GdiPlusSession, IconFileFromPictureBytes) {
    const std::vector<uint8_t> png = ReadBytes(std::filesystem::path(QM_FIXTURE_DIR "/palette/alpha-probes.png"));
    ASSERT_FALSE(png.empty());
    // Format 0 writes the 32-bit image alone; format 1 adds an 8-bit one, which sorts ahead of it
    // and moves the 32-bit image to index 1.
    for (int32_t format : {0, 1}) {
        const auto file = TestTempDir() / ("written" + std::to_string(format) + ".ico");
        ASSERT_TRUE(CreateIconFile(png, file.u16string(), 32, 32, format));
        cIcon icon;
        ASSERT_TRUE(icon.LoadFromFile(file.u16string()));
        ASSERT_EQ(icon.Count(), format == 0 ? 1 : 2);
        const int16_t i32 = icon.GetFormatIndex(32, 32, 32);
        ASSERT_GE(i32, 0);
        // Picture row y lies at memory row 31 - y.
        const cDIB& x32 = *icon.oXORDIB(i32);
        EXPECT_EQ(Get32(x32, 30, 31 - 30), (std::array<uint8_t, 4>{200, 100, 50, 255}));
        EXPECT_EQ(Get32(x32, 6, 31 - 6)[3], 127);
        EXPECT_EQ(Get32(x32, 22, 31 - 6)[3], 128);
        EXPECT_EQ(Get32(x32, 6, 31 - 22)[3], 0);
        // In the 32-bit image the pixel with alpha 0 is also set in the mask, and the opaque one
        // is clear.
        EXPECT_EQ(GetPackedIndex(icon.oANDDIB(i32)->Row(31 - 22), 6, 1), 1);
        EXPECT_EQ(GetPackedIndex(icon.oANDDIB(i32)->Row(31 - 30), 30, 1), 0);
        if (format == 1) {
            const int16_t i8 = icon.GetFormatIndex(32, 32, 8);
            ASSERT_EQ(i8, 0);
            const cDIB& x8 = *icon.oXORDIB(i8);
            const cDIB& a8 = *icon.oANDDIB(i8);
            EXPECT_EQ(GetPackedIndex(a8.Row(31 - 6), 6, 1), 1);    // alpha 127
            EXPECT_EQ(GetPackedIndex(a8.Row(31 - 6), 22, 1), 0);   // alpha 128
            EXPECT_EQ(GetPackedIndex(a8.Row(31 - 22), 6, 1), 1);   // alpha 0
            EXPECT_EQ(GetPackedIndex(a8.Row(31 - 30), 30, 1), 0);
            const std::vector<uint8_t> table = x8.GetPalette();
            // The pixel with alpha 127 falls below the threshold, so besides its mask bit it needs
            // a black table entry to let the background through unchanged.
            const uint8_t k = x8.Row(31 - 6)[6];
            EXPECT_EQ(table[k * 4] | table[k * 4 + 1] | table[k * 4 + 2], 0);
            const uint8_t opaque = x8.Row(31 - 30)[30];
            EXPECT_EQ(table[opaque * 4 + 2], 200);
            EXPECT_EQ(table[opaque * 4 + 1], 100);
        }
    }
    // A zero side is refused.
    EXPECT_FALSE(CreateIconFile(png, (TestTempDir() / "bad.ico").u16string(), 0, 32, 0));
    // The largest side the reader takes back is written; one more is refused
    // and leaves no file.
    const auto widest = TestTempDir() / "widest.ico";
    ASSERT_TRUE(CreateIconFile(png, widest.u16string(), 4096, 1, 0));
    cIcon back;
    ASSERT_TRUE(back.LoadFromFile(widest.u16string()));
    EXPECT_EQ(back.GetFormatIndex(4096, 1, 32), 0);
    const auto tooWide = TestTempDir() / "too-wide.ico";
    EXPECT_FALSE(CreateIconFile(png, tooWide.u16string(), 4097, 1, 0));
    EXPECT_FALSE(CreateIconFile(png, tooWide.u16string(), 1, 4097, 0));
    EXPECT_FALSE(std::filesystem::exists(tooWide));
    // Bytes GDI+ cannot read still give a (transparent) icon.
    const std::vector<uint8_t> junk(100, 7);
    const auto junkFile = TestTempDir() / "junk.ico";
    ASSERT_TRUE(CreateIconFile(junk, junkFile.u16string(), 16, 16, 1));
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromFile(junkFile.u16string()));
    // Format 1 puts the 32-bit image at index 1, and a set mask bit there shows that the pixel is
    // transparent.
    EXPECT_EQ(GetPackedIndex(icon.oANDDIB(1)->Row(3), 3, 1), 1);
}
