/*
 * Exercises the Windows side of the DIB class: which drawing capabilities it reports for a given
 * system, and how its pixels behave as a GDI bitmap. The first tests inject a made-up system
 * version and GDI+ probe, and the fixture takes them back out afterwards. The later ones use real
 * GDI objects: a DIB section is created, selected into the image's own DC, drawn on, swapped and
 * turned into regions, with the stored pixels or handles checked after each step.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/SystemVersion.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/modParsers_win.h"

namespace {

bool ProbeYes() { return true; }
bool ProbeNo() { return false; }

// Restores the real system version and GDI+ probe after each test.
class InjectedSystem : public ::testing::Test {
protected:
    // Both overrides outlast the object under test, so without this reset a later test such as
    // RealGdiPlusTokens would still see ProbeNo.
    void TearDown() override {
        OverrideSystemVersion(std::nullopt);
        OverrideGdiPlusProbe(nullptr);
    }
};

TEST_F(InjectedSystem, SystemCapsPerSystemFamily) {
    struct Case {
        const char* what;
        SystemVersion v;
        bool gdiplus;
        // Sum of bit flags. Bit 2 stands for usable GDI+, and the two rows with 32 lack it even
        // though their probe says yes, so the system version can overrule the probe.
        int32_t caps;
    };
    const Case cases[] = {
        {"Windows 95", {1, 4, 0, 950, 0}, true, 32},
        {"Windows 98", {1, 4, 10, 1998, 0}, true, 16 + 2},
        {"Windows ME without GDI+", {1, 4, 90, 3000, 0}, false, 16},
        {"NT 4 SP 5", {2, 4, 0, 1381, 5}, true, 32 + 64},
        {"NT 4 SP 6", {2, 4, 0, 1381, 6}, true, 64 + 2},
        {"Windows 2000", {2, 5, 0, 2195, 4}, true, 72 + 2},
        {"Windows 7", {2, 6, 1, 7601, 1}, true, 72 + 2},
        {"Windows 10 without GDI+", {2, 10, 0, 19045, 0}, false, 72},
    };
    for (const Case& c : cases) {
        // The overrides go in before the image is constructed, so the result does not depend on
        // when the image reads them.
        OverrideSystemVersion(c.v);
        OverrideGdiPlusProbe(c.gdiplus ? ProbeYes : ProbeNo);
        c32bppDIB image;
        EXPECT_EQ(image.SystemCaps(), c.caps) << c.what;
        EXPECT_FALSE(image.isAlphaBlendFriendly()) << c.what << ": the AlphaBlend bit starts clear";
        EXPECT_EQ(image.HighQualityInterpolation(), (c.caps & 2) != 0) << c.what;
    }
}

TEST_F(InjectedSystem, AlphaBlendFlagNeedsA98OrNT5System) {
    OverrideSystemVersion(SystemVersion{2, 4, 0, 1381, 6});
    c32bppDIB nt4;
    // The request is dropped without an error on NT 4, so a caller has to read the flag back to
    // know whether it took.
    nt4.SetAlphaBlendFriendly(true);
    EXPECT_FALSE(nt4.isAlphaBlendFriendly());

    OverrideSystemVersion(SystemVersion{2, 6, 1, 7601, 1});
    c32bppDIB win7;
    win7.SetAlphaBlendFriendly(true);
    EXPECT_TRUE(win7.isAlphaBlendFriendly());
    win7.SetAlphaBlendFriendly(false);
    EXPECT_FALSE(win7.isAlphaBlendFriendly());
}

TEST_F(InjectedSystem, KeepGdiPlusActiveNeedsGdiPlus) {
    OverrideGdiPlusProbe(ProbeNo);
    c32bppDIB image;
    EXPECT_FALSE(image.isGDIplusEnabled());
    // With the probe answering no, the setter leaves the flag clear.
    image.SetKeepGDIplusActive(true);
    EXPECT_FALSE(image.KeepGDIplusActive());
}

TEST(c32bppDIBWin, RealGdiPlusTokens) {
    c32bppDIB image;
    EXPECT_TRUE(image.isGDIplusEnabled()) << "Wine's GDI+ starts";
    const uintptr_t token = image.CreateGDIplusToken();
    EXPECT_NE(token, 0u);
    // The result is false for a token just created as well as for 0, so it cannot be used to tell
    // the two apart.
    EXPECT_FALSE(image.DestroyGDIplusToken(token));
    EXPECT_FALSE(image.DestroyGDIplusToken(0));
    image.SetKeepGDIplusActive(true);
    EXPECT_TRUE(image.KeepGDIplusActive());
}

TEST(c32bppDIBWin, PixelsAreADibSection) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(7, 3));
    ASSERT_NE(image.handle(), nullptr);
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap would
    // return the smaller BITMAP size and fail here.
    ASSERT_EQ(GetObjectW(image.handle(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBmih.biHeight, 3) << "rows bottom-up";
    EXPECT_EQ(ds.dsBm.bmBits, image.BitsPointer());
    image.DestroyDIB();
    EXPECT_EQ(image.handle(), nullptr);
}

TEST(c32bppDIBWin, GdiDrawsIntoThePixelsThroughTheOwnDC) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    HDC dc = image.LoadDIBinDC(true);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(image.LoadDIBinDC(true), dc) << "selecting again changes nothing";
    RECT top{0, 0, 4, 1};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &top, red);
    DeleteObject(red);
    // GDI may batch drawing calls, so the batch has to be flushed before the pixel memory is read
    // directly.
    GdiFlush();
    // Bytes are stored blue, green, red, alpha, so index 2 is red. StoredPixel counts rows from
    // the top, whatever the memory order.
    EXPECT_EQ(StoredPixel(image, 3, 0)[2], 255) << "top row is the last memory row";
    EXPECT_EQ(StoredPixel(image, 0, 1)[2], 0);
    EXPECT_EQ(image.LoadDIBinDC(false), nullptr);
    // Without ManageOwnDC the DC is gone: the next load makes a new one that
    // still holds the same pixels.
    HDC again = image.LoadDIBinDC(true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetCurrentObject(again, OBJ_BITMAP), image.handle());
    image.LoadDIBinDC(false);
}

TEST(c32bppDIBWin, ManagedDCSurvivesTakingTheDIBOut) {
    c32bppDIB image;
    image.SetManageOwnDC(true);
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    HDC dc = image.LoadDIBinDC(true);
    image.LoadDIBinDC(false);
    EXPECT_NE(GetObjectType(dc), 0u) << "the managed DC lives on";
    // The DC outlives the deselection, but the bitmap must have left it.
    EXPECT_NE(GetCurrentObject(dc, OBJ_BITMAP), image.handle());
    EXPECT_EQ(image.LoadDIBinDC(true), dc);
    // This runs while the bitmap is selected again, so switching management off has to cope with a
    // DC in use.
    image.SetManageOwnDC(false);
    EXPECT_EQ(GetObjectType(dc), 0u) << "switching management off deletes it";
}

TEST(c32bppDIBWin, SwapReselectsTheNewPixelsIntoEachDC) {
    c32bppDIB a, b;
    ASSERT_TRUE(a.InitializeDIB(10, 10));
    ASSERT_TRUE(b.InitializeDIB(20, 5));
    HDC dcA = a.LoadDIBinDC(true);
    // The pixels change owner but each DC stays with its object, so dcA must now hold the 20 x 5
    // bitmap.
    a.SwapDIBs(b);
    EXPECT_EQ(a.Width(), 20);
    EXPECT_EQ(GetCurrentObject(dcA, OBJ_BITMAP), a.handle());
    EXPECT_EQ(a.LoadDIBinDC(true), dcA);
    a.LoadDIBinDC(false);
}

TEST(c32bppDIBWin, CreateRegionFromAlpha) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(10, 3));
    for (int x : {2, 3, 4, 7}) StorePixel(image, x, 1, 0, 0, 0, 255);
    // StorePixel writes bytes only, so the alpha kind is set by hand; 1 is what the BMP reader
    // reports for pictures with just 0 and 255.
    image.SetAlpha(1);
    // Style 2 follows the pixels exactly: columns 2 to 4 and 7 are inside, while the gap at 5 and
    // 6 stays outside.
    HRGN runs = image.CreateRegion(2);
    ASSERT_NE(runs, nullptr);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(PtInRegion(runs, x, 1) != 0, x == 2 || x == 3 || x == 4 || x == 7) << x;
    EXPECT_FALSE(PtInRegion(runs, 3, 0));
    DeleteObject(runs);

    // The offset is added to the box of visible pixels. Columns 2 to 7 become 102 to 108 and row 1
    // becomes 51 to 52, because right and bottom edges are exclusive.
    HRGN moved = image.CreateRegion(0, 100, 50);
    ASSERT_NE(moved, nullptr);
    RECT box{};
    GetRgnBox(moved, &box);
    EXPECT_EQ(box.left, 102);
    EXPECT_EQ(box.right, 108);
    EXPECT_EQ(box.top, 51);
    EXPECT_EQ(box.bottom, 52);
    DeleteObject(moved);

    EXPECT_EQ(image.CreateRegion(3), nullptr);
    c32bppDIB clear;
    ASSERT_TRUE(clear.InitializeDIB(4, 4));
    EXPECT_EQ(clear.CreateRegion(0), nullptr) << "no visible pixel";
}

TEST(c32bppDIBWin, ChunkedRegionsCoverEveryRectangle) {
    // A checkerboard of 4500 one-pixel runs.
    std::vector<RegionRect> rects;
    for (int y = 0; y < 90; ++y)
        for (int x = y % 2; x < 100; x += 2) rects.push_back({x, y, x + 1, y + 1});
    HRGN rgn = RegionFromRectsChunked(rects, 0, 100);
    ASSERT_NE(rgn, nullptr);
    int hits = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 100; ++x) {
            // Testing the gaps as well as the runs catches chunks that are merged too generously,
            // not just chunks that get lost.
            const bool in = PtInRegion(rgn, x, y) != 0;
            EXPECT_EQ(in, (x + y) % 2 == 0);
            hits += in;
        }
    EXPECT_EQ(hits, static_cast<int>(rects.size()));
    DeleteObject(rgn);
}

TEST(c32bppDIBWin, ZlibIsFoundBesideTheProgram) {
    c32bppDIB image;
    // Depends on the zlib DLL being deployed in the test program's folder.
    EXPECT_TRUE(image.isZlibEnabled());
}

}  // namespace
