/*
 * Runs cDIB against live GDI and GDI+: what is drawn through its device context must show up in
 * its pixel memory, and the reverse. The tests build a small image, pass it through one route (a
 * blit, the clipboard, a BMP file, a picture object or a GDI+ bitmap) and compare single pixels or
 * the whole buffer. Get32 and Put32 name channels as red, green, blue, alpha, while raw rows and
 * colour tables hold blue first. The tests that need GDI+ started use the GdiPlusSession fixture.
 */
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstring>

#include "ClipboardLock_win.h"
#include "GdiPlusSession_win.h"
#include "PaletteTestUtil.h"
#include "TestPaths.h"
#include "image/GdiPlusDecode_win.h"
#include "palette/dib/DibGdipBridge_win.h"
#include "palette/dib/cDIB.h"

TEST(cDIBWin, SectionIsSelectedAndTopDown) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(5, 3, 32));
    ASSERT_NE(dib.hdc(), nullptr);
    EXPECT_EQ(GetCurrentObject(dib.hdc(), OBJ_BITMAP), dib.hDib());
    // GDI writes the pixel and Get32 reads it from memory, so a section with its rows bottom-up
    // would fail here: y = 1 is the middle of three rows, but x, the colour order and the shared
    // bits are still checked.
    SetPixelV(dib.hdc(), 2, 1, RGB(10, 20, 30));
    EXPECT_EQ(Get32(dib, 2, 1)[0], 10);
    EXPECT_EQ(Get32(dib, 2, 1)[2], 30);
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it returns
    // the smaller size of BITMAP.
    ASSERT_EQ(GetObject(dib.hDib(), sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBits, dib.lpBits());
}

TEST(cDIBWin, ColourTableReachesTheSection) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(4, 2, 8));
    std::vector<uint8_t> table(1024, 0);
    // Entry 5 starts at byte 20 and is stored blue, green, red, so these values read back as
    // RGB(60, 50, 40).
    table[5 * 4 + 0] = 40, table[5 * 4 + 1] = 50, table[5 * 4 + 2] = 60;
    dib.SetPalette(table);
    dib.Row(1)[3] = 5;
    EXPECT_EQ(GetPixel(dib.hdc(), 3, 1), RGB(60, 50, 40));
    RGBQUAD read[256];
    ASSERT_EQ(GetDIBColorTable(dib.hdc(), 0, 256, read), 256u);
    EXPECT_EQ(read[5].rgbRed, 60);

    // A GDI fill of a colour in the table writes its index.
    dib.Cls(RGB(60, 50, 40));
    EXPECT_EQ(dib.Row(0)[0], 5);
    HBRUSH brush = CreateSolidBrush(RGB(60, 50, 40));
    RECT all{0, 0, 4, 2};
    dib.Reset();
    FillRect(dib.hdc(), &all, brush);
    // FillRect takes the brush as an argument and does not leave it selected in the DC, so it can
    // be deleted at once.
    DeleteObject(brush);
    EXPECT_EQ(dib.Row(1)[2], 5);
}

TEST(cDIBWin, StretchAndLoadBltCopyThroughDCs) {
    cDIB source;
    ASSERT_TRUE(source.Create(2, 2, 24));
    source.Cls(RGB(255, 0, 0));
    source.Row(0)[0] = 255, source.Row(0)[1] = 0, source.Row(0)[2] = 0;  // top-left blue

    cDIB target;
    ASSERT_TRUE(target.Create(4, 4, 32));
    SetStretchBltMode(target.hdc(), HALFTONE);
    EXPECT_NE(source.Stretch(target.hdc(), 0, 0, 4, 4), 0);  // source size 0: the whole image
    // Stretch must leave the caller's DC in the mode it was given.
    EXPECT_EQ(GetStretchBltMode(target.hdc()), HALFTONE);
    // Each source pixel covers a 2 x 2 block: (1, 1) still belongs to the blue one and (2, 1) to
    // its red neighbour. The exact values show that nothing was blended at the border.
    EXPECT_EQ(Get32(target, 1, 1), (std::array<uint8_t, 4>{0, 0, 255, 0}));
    EXPECT_EQ(Get32(target, 2, 1)[0], 255);
    EXPECT_EQ(Get32(target, 3, 3)[0], 255);

    cDIB copy;
    ASSERT_TRUE(copy.Create(2, 2, 32));
    // Copying starts at (2, 2) of the target, so the copy holds its red lower right quarter.
    EXPECT_NE(copy.LoadBlt(target.hdc(), 2, 2), 0);
    EXPECT_EQ(Get32(copy, 0, 0)[0], 255);

    cDIB empty;
    EXPECT_EQ(empty.Stretch(target.hdc(), 0, 0, 1, 1), 0);
    EXPECT_EQ(empty.LoadBlt(target.hdc()), 0);
}

TEST(cDIBWin, ClipboardRoundTrip) {
    // The clipboard is shared with other processes; the lock object lives until the test ends,
    // spanning both the copy and the read back.
    const ClipboardLock lock;
    cDIB dib;
    ASSERT_TRUE(dib.Create(9, 3, 4));
    // 16 entries of 4 bytes for a 4-bit image. The fill also gives the fourth byte of each entry a
    // value, so the comparison below covers it too.
    std::vector<uint8_t> table(64);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 3);
    dib.SetPalette(table);
    // Nine 4-bit pixels take 36 bits, padded to 8 bytes a row; the padding is filled and compared
    // as well.
    for (int32_t i = 0; i < dib.Size(); ++i) dib.lpBits()[i] = static_cast<uint8_t>(i * 17);
    ASSERT_TRUE(dib.CopyToClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_DIB);
    ASSERT_NE(data, nullptr);
    // Header, colour table and pixels. GlobalSize may report more than was asked for, hence no
    // exact match.
    EXPECT_GE(GlobalSize(data), static_cast<SIZE_T>(40 + 64 + dib.Size()));
    // The handle still belongs to the clipboard, so it is not freed here.
    CloseClipboard();

    cDIB back;
    ASSERT_TRUE(back.CreateFromClipboard());
    EXPECT_EQ(back.Width(), 9);
    EXPECT_EQ(back.Height(), 3);
    EXPECT_EQ(back.BPP(), 4);
    EXPECT_EQ(back.GetPalette(), table);
    EXPECT_EQ(std::memcmp(back.lpBits(), dib.lpBits(), dib.Size()), 0);
}

TEST(cDIBWin, BitmapFileKeepsItsStoredRows) {
    // A 2 x 2 24-bit BMP, bottom row (blue, blue) stored first, then (red, green).
    std::vector<uint8_t> bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0,
                                2,   0,   0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0,   0,   0,  0, 0, 0, 0,  0, 0, 0};
    // Each row is 6 bytes of pixels and 2 of padding, which makes 16 bytes after the 54 of
    // headers, 70 in all.
    const uint8_t rows[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    bmp.insert(bmp.end(), rows, rows + sizeof rows);
    const auto file = TestTempDir() / "rows.bmp";
    WriteBytes(file, bmp);
    cDIB dib;
    // The result is the bit depth of the file, with 0 for failure.
    EXPECT_EQ(dib.CreateFromBitmapFile(file.wstring()), 24);
    ASSERT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.Row(0)[0], 255);  // memory row 0: the file's first (bottom) row, blue
    EXPECT_EQ(dib.Row(1)[2], 255);  // then red

    WriteBytes(TestTempDir() / "zero.bmp", {});
    EXPECT_EQ(dib.CreateFromBitmapFile((TestTempDir() / "zero.bmp").wstring()), 0);
    EXPECT_EQ(dib.CreateFromBitmapFile(L"Z:\\no\\such\\file.bmp"), 0);
}

int g_loads = 0;  // files handed to the bitmap loader
void CountLoad(int64_t, int64_t) { ++g_loads; }

// A bitmap file reaches the system's loader only past the check of what it
// declares: the hostile ones give no image and are never handed to it,
// whatever the loader would make of them.
TEST(cDIBWin, BitmapFilesReachTheLoaderOnlyWithinWhatTheyCanHold) {
    // A bpp of 0 marks a file that must be refused; it then also stands for the expected return
    // value and for no loader call.
    const struct {
        const char* file;
        int bpp, width, height;
    } cases[] = {
        {"bmp/rgb24.bmp", 24, 5, 3},
        {"bmp/pal8.bmp", 8, 5, 3},
        {"bmp/pal4.bmp", 4, 5, 3},
        {"bmp/pal1.bmp", 1, 9, 2},
        {"hostile/bmp-rle8-23170.bmp", 0, 0, 0},  // over the picture budget
        {"hostile/bmp-rle8-16384.bmp", 0, 0, 0},  // within it, past what its run-length data can set
        {"hostile/bmp-short-rows.bmp", 0, 0, 0},  // 1000 x 1000 with 100 bytes of rows
    };
    ObserveImageDecoding(CountLoad);
    for (const auto& c : cases) {
        const std::string path = std::string(QM_FIXTURE_DIR "/") + c.file;
        g_loads = 0;
        cDIB dib;
        EXPECT_EQ(dib.CreateFromBitmapFile(std::wstring(path.begin(), path.end())), c.bpp) << c.file;
        EXPECT_EQ(g_loads, c.bpp ? 1 : 0) << c.file;
        EXPECT_EQ(dib.Width(), c.width) << c.file;
        EXPECT_EQ(dib.Height(), c.height) << c.file;
    }
    // The observer outlives the loop unless removed. The checks above are EXPECTs, so a failing
    // case still gets here.
    ObserveImageDecoding(nullptr);
}

TEST(cDIBWin, PictureObjectsBothWays) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 2, 32));
    dib.Cls(RGB(1, 2, 3));
    Put32(dib, 2, 1, 200, 100, 50, 0);
    ComPtr<IPicture> picture = DibToPicture(dib);
    ASSERT_TRUE(picture);
    cDIB back;
    EXPECT_GT(back.CreateFromStdPicture(picture.get(), true), 0);
    ASSERT_EQ(back.BPP(), 32);
    // The odd pixel lies in the second row, so a picture that came back upside down would fail.
    EXPECT_EQ(Get32(back, 2, 1)[0], 200);
    EXPECT_EQ(Get32(back, 0, 0)[2], 3);
    EXPECT_EQ(back.CreateFromStdPicture(nullptr), 0);
    EXPECT_FALSE(DibToPicture(cDIB()));
}

TEST_F(GdiPlusSession, BridgeTurnsRowsAndRoundTrips) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 4, 32));
    // Alpha is 60 * y + x, different for each pixel, so swapped rows or columns cannot go
    // unnoticed.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            Put32(dib, x, y, static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 60), 7, static_cast<uint8_t>(60 * y + x));
    UniqueGdipBitmap bitmap = DIBToGdipBitmap(dib);
    ASSERT_TRUE(bitmap);
    Gdiplus::ARGB argb = 0;
    ASSERT_EQ(Gdiplus::DllExports::GdipBitmapGetPixel(bitmap.get(), 1, 0, &argb), Gdiplus::Ok);
    // The bitmap's top row is the last memory row: (1, 0) comes from x = 1, y = 3, giving alpha
    // 181, red 50, green 180 and blue 7.
    EXPECT_EQ(argb, (static_cast<Gdiplus::ARGB>(181) << 24) | (50u << 16) | (180u << 8) | 7u);  // memory row 3
    cDIB back;
    ASSERT_TRUE(back.Create(3, 4, 32));
    ASSERT_TRUE(GdipBitmapToDIB(back, bitmap.get()));
    // Pixel (0, 0) has alpha 0 but blue 7, which would be lost if the colours were multiplied by
    // alpha on the way.
    EXPECT_EQ(std::memcmp(back.lpBits(), dib.lpBits(), dib.Size()), 0);

    cDIB eight;
    ASSERT_TRUE(eight.Create(3, 4, 8));
    // Only the 32-bit image is converted here; an 8-bit one yields a null bitmap.
    EXPECT_FALSE(DIBToGdipBitmap(eight));
}

TEST_F(GdiPlusSession, DrawWithConstantOpacity) {
    cDIB picture;
    ASSERT_TRUE(picture.Create(2, 2, 32));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) Put32(picture, x, y, 255, 0, 0, 255);
    for (uint8_t alpha : {uint8_t{255}, uint8_t{0}}) {
        cDIB target;
        ASSERT_TRUE(target.Create(4, 4, 32));
        target.Cls(RGB(0, 0, 255));
        // A source size of 0 takes the whole picture. With alpha 0 the call still reports success
        // though the blue background stays as it was.
        EXPECT_NE(picture.Stretch32(target.hdc(), 1, 1, 2, 2, 0, 0, 0, 0, alpha), 0);
        const auto px = Get32(target, 1, 1);
        if (alpha == 255) {
            EXPECT_EQ(px[0], 255);
            EXPECT_EQ(px[2], 0);
        } else {
            EXPECT_EQ(px[0], 0);
            EXPECT_EQ(px[2], 255);
        }
        EXPECT_EQ(Get32(target, 0, 0)[2], 255);  // outside the rectangle
    }
    cDIB eight;
    ASSERT_TRUE(eight.Create(2, 2, 8));
    cDIB target;
    ASSERT_TRUE(target.Create(2, 2, 32));
    EXPECT_EQ(eight.Stretch32(target.hdc(), 0, 0, 2, 2), 0);

    // ResizeDIB scales the source over the target.
    cDIB big;
    ASSERT_TRUE(big.Create(4, 4, 32));
    ASSERT_TRUE(ResizeDIB(picture, big, false));
    // The source is one flat colour, so even the far corner must match exactly; mixing in
    // transparent pixels from beyond the edge would lower its alpha.
    EXPECT_EQ(Get32(big, 3, 3), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}
