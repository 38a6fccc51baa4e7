// The selection overlay on a white 200 x 150 picture box of a form of its
// own, the output-info mark off: what each branch draws, pixel by pixel.
#include "TestPaths.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "base/GdiPlusSession_win.h"
#include "forms/FormsTestUtil_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/canvas/SelectionGeometry.h"
#include "render/primitives/PictureFiles_win.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kW = 200, kH = 150;

// Each test draws on the box with DrawSelectRect, takes a shot of the box's window and compares it
// with pixels worked out from the same arguments.
struct DrawSelectRectTest : ::testing::Test {
    // Declared before the form so that GDI+ is running before the form exists and stops only after
    // the form is gone.
    GdiPlusSession gdiplus;
    PictureBox* box = nullptr;
    TestForm form{[this](TestForm& f) {
        box = f.Children().Add<PictureBox>(u"picDraw");
        box->SetBorderStyle(0);
        box->Move(0, 0, kW, kH);
        // Pixel scale lets the tests use the same numbers for drawing coordinates and for
        // positions in the shot.
        box->SetScaleMode(kScalePixels);
        box->SetBackColor(0xFFFFFF);
    }};
    // The element's box (20, 30, 100, 70): corners (21, 31) and (121, 101),
    // handle centres on whole pixels.
    SelectRectArgs element{.X1 = 21, .Y1 = 31, .X2 = 121, .Y2 = 101, .color1 = 0x404040, .color2 = 0x808080};

    void SetUp() override {
        ASSERT_TRUE(gdiplus);
        ASSERT_TRUE(form.Load());
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override { form.Unload(); }
    DibSection Shot() { return PrintClient(box->hWnd()); }

    // The pixels of the eight handle outlines: (cx - 3, cy - 3)-(cx + 3, cy + 3).
    static std::set<std::pair<int32_t, int32_t>> HandleOutlines(const SelectRectArgs& a) {
        std::set<std::pair<int32_t, int32_t>> set;
        // For the element the first centre is its corner (21, 31), so that outline runs from (18,
        // 28) to (24, 34). Side middles are whole too, (21 + 121) / 2 = 71, so the casts below
        // lose nothing.
        for (const HandleCentre& c : HandleCentres({a.X1, a.Y1, a.X2, a.Y2})) {
            const int32_t cx = static_cast<int32_t>(c.x), cy = static_cast<int32_t>(c.y);
            // Each handle is a 7 x 7 square of which only the 24 border pixels are collected. The
            // corners are inserted twice, which the set absorbs.
            for (int32_t d = -3; d <= 3; ++d) {
                set.insert({cx + d, cy - 3});
                set.insert({cx + d, cy + 3});
                set.insert({cx - 3, cy + d});
                set.insert({cx + 3, cy + d});
            }
        }
        return set;
    }
    static bool NearOutline(const std::set<std::pair<int32_t, int32_t>>& outline, int32_t x, int32_t y) {
        // One pixel of tolerance on each side takes in the spread of anti-aliasing. The middle 3 x
        // 3 pixels of a handle are still too far from its outline to count as near, so a filled
        // handle would be noticed.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (outline.count({x + dx, y + dy})) return true;
        return false;
    }
};

// In a 0xRRGGBB value, shift 0 gives blue, 8 green and 16 red.
uint32_t Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }
}  // namespace

TEST_F(DrawSelectRectTest, BoxBranchDrawsTheHandleOutlinesInColor2Alone) {
    ASSERT_TRUE(DrawSelectRect(*box, element, {.highQuality = false, .outputInfo = false}));
    DibSection shot = Shot();
    const auto outline = HandleOutlines(element);
    int32_t wrong = 0;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            // Every pixel is checked, handle interiors and the rectangle's own edges included. A
            // frame line, a fill or any use of color1 would count as wrong.
            const uint32_t expected = outline.count({x, y}) ? 0x808080u : kWhite;
            // The increment runs for each mismatch, but only the first four are printed, which
            // keeps a total failure readable while the count stays exact.
            if (shot.Pixel(x, y) != expected && ++wrong < 5) ADD_FAILURE() << x << "," << y << " " << std::hex << shot.Pixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
    // With the output mark off the draw style ends at 0. The last test shows it left at 2 once the
    // dotted outline has been drawn.
    EXPECT_EQ(box->DrawStyle(), 0);
    EXPECT_EQ(box->DrawMode(), 13);
}

// Anti-aliased colours cannot be listed pixel by pixel, so this test bounds them: enough pixels
// change, none lies away from an outline, and each is a grey no darker than color1.
TEST_F(DrawSelectRectTest, GdipBranchDarkensOnlyNearTheHandlesAndAlphaZeroDrawsNothing) {
    ASSERT_TRUE(DrawSelectRect(*box, element, {.highQuality = true, .outputInfo = false}));
    DibSection shot = Shot();
    const auto outline = HandleOutlines(element);
    int32_t changed = 0, stray = 0;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const uint32_t p = shot.Pixel(x, y);
            if (p == kWhite) continue;
            ++changed;
            if (!NearOutline(outline, x, y)) ++stray;
            // Grey, between 0x40 and white: a blend toward 0x404040.
            EXPECT_TRUE(Channel(p, 0) == Channel(p, 8) && Channel(p, 8) == Channel(p, 16)) << std::hex << p;
            EXPECT_GE(Channel(p, 0), 0x40u);
        }
    // Eight outlines have 8 * 24 = 192 pixels, and more than 96 of them, half, must have changed.
    EXPECT_GT(changed, 8 * 12) << "every handle shows";
    EXPECT_EQ(stray, 0);

    // The box still carries the handles of the first call. An all-white shot therefore proves both
    // that opacity 0 draws nothing and that the call clears what was there.
    SelectRectArgs invisible = element;
    invisible.AlphaValue = 0;
    ASSERT_TRUE(DrawSelectRect(*box, invisible, {.highQuality = true, .outputInfo = false}));
    DibSection none = Shot();
    for (int32_t y = 0; y < kH; y += 1)
        for (int32_t x = 0; x < kW; ++x) ASSERT_EQ(none.Pixel(x, y), kWhite) << x << "," << y;
    // In the box branch the opacity plays no part.
    ASSERT_TRUE(DrawSelectRect(*box, invisible, {.highQuality = false, .outputInfo = false}));
    // (18, 28) is the top left corner of the first outline: 21 - 3 and 31 - 3.
    EXPECT_EQ(Shot().Pixel(18, 28), 0x808080u);
}

TEST_F(DrawSelectRectTest, PaintImageShowsTheSourceInsideAndTheDimmedPictureOutside) {
    // The dimmed picture as the box's picture, the plain one as the source:
    // both patterned, so a shifted copy would show.
    std::vector<uint32_t> dimmed(kW * kH), plain(kW * kH);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            // Red steps by 5 per column and green by 7 per row, so a copy shifted by one pixel
            // either way differs everywhere. At (60, 40) red is 300 % 256 = 44 and green 280 % 256
            // = 24, which gives 0x2C1880.
            plain[y * kW + x] = static_cast<uint32_t>((x * 5 % 256) << 16 | (y * 7 % 256) << 8 | 0x80);
            // Halves each channel. The mask drops the bit that the shift carries into the channel
            // below: 0x050080 becomes 0x028040, then 0x020040.
            dimmed[y * kW + x] = (plain[y * kW + x] >> 1) & 0x7F7F7F;
        }
    box->SetPicture(SurfacePicture(kW, kH, dimmed));
    // Passed to the calls by pointer, so it has to outlive the loop.
    const SurfacePicture source(kW, kH, plain);
    SelectRectArgs crop{.X1 = 40, .Y1 = 30, .X2 = 140, .Y2 = 110, .PaintImage = true};
    for (const bool highQuality : {false, true}) {
        ASSERT_TRUE(DrawSelectRect(*box, crop, {.highQuality = highQuality, .outputInfo = false, .regionSource = &source}));
        DibSection shot = Shot();
        const auto outline = HandleOutlines(crop);
        int32_t wrong = 0;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                if (NearOutline(outline, x, y)) continue;
                // The rectangle's edge is anti-aliased through GDI+.
                if (highQuality && (std::abs(x - 40) <= 1 || std::abs(x - 140) <= 1 || std::abs(y - 30) <= 1 ||
                                    std::abs(y - 110) <= 1))
                    continue;
                // Both far edges belong to the inside, which makes the source area 101 x 81
                // pixels. Only the box branch tests this to the pixel, since the loop skips the
                // edges under GDI+.
                const bool inside = x >= 40 && x <= 140 && y >= 30 && y <= 110;
                const uint32_t expected = inside ? plain[y * kW + x] : dimmed[y * kW + x];
                if (shot.Pixel(x, y) != expected && ++wrong < 5)
                    ADD_FAILURE() << (highQuality ? "GDI+ " : "box ") << x << "," << y << std::hex << " "
                                  << shot.Pixel(x, y) << " not " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DrawSelectRectTest, AMissingSourceEndsTheCallBeforeItsRefresh) {
    SelectRectArgs crop{.X1 = 40, .Y1 = 30, .X2 = 140, .Y2 = 110, .PaintImage = true};
    for (const bool highQuality : {false, true}) {
        // A filled square is put down first in each round. Without it, white at (5, 5) would not
        // prove that the call cleared the box.
        box->Line(0, 0, 10, 10, 0xFF, LineKind::FilledBox);
        // No source picture: false, and the clear stays the last thing done.
        EXPECT_FALSE(DrawSelectRect(*box, crop, {.highQuality = highQuality, .outputInfo = true}));
        DibSection shot = Shot();
        EXPECT_EQ(shot.Pixel(5, 5), kWhite) << "cleared";
        // (37, 27) is the corner of the first handle's outline, 40 - 3 and 30 - 3. The output mark
        // is on in this call, so a draw style still at 0 shows that the call ended before the
        // outline as well.
        EXPECT_EQ(shot.Pixel(37, 27), kWhite) << "no handle drawn";
        EXPECT_EQ(box->DrawStyle(), 0) << "the dotted outline never came";
    }
}

TEST_F(DrawSelectRectTest, ElementImageLiesUnderTheHandles) {
    // The wide literals on both sides make the joined path wide even where the macro has no
    // prefix.
    const std::vector<uint8_t> png = ReadWholeFile(L"" QM_FIXTURE_DIR L"/elements/red12.png");
    // Empty bytes are the "no image" case tested at the end, so a file that failed to load has to
    // stop the test here.
    ASSERT_FALSE(png.empty());
    SelectRectArgs drag = element;
    drag.isElement = true;
    for (const bool highQuality : {false, true}) {
        ASSERT_TRUE(DrawSelectRect(*box, drag, {.highQuality = highQuality, .outputInfo = false, .dragElementPng = png}));
        DibSection shot = Shot();
        // The 12 x 12 image at (X1 + 1, Y1 + 1) = (22, 32).
        EXPECT_EQ(shot.Pixel(28, 38), 0xFF0000u);
        // The image covers x 22 to 33 and y 32 to 43. This is its last pixel, and (34, 44) is the
        // first one past it on the diagonal.
        EXPECT_EQ(shot.Pixel(33, 43), 0xFF0000u);
        EXPECT_EQ(shot.Pixel(34, 44), kWhite);
        EXPECT_EQ(shot.Pixel(21, 31), kWhite) << "inside the first handle, left of the image";
        // The first handle's right side (x = 24) crosses the image: drawn over it.
        const uint32_t over = shot.Pixel(24, 33);
        EXPECT_NE(over, 0xFF0000u) << std::hex << over;
        // The box branch draws in solid color2, so the value is exact. Under GDI+ the line blends
        // with the red below, and the test can only ask that pure red is gone.
        if (!highQuality) {
            EXPECT_EQ(over, 0x808080u);
        }
    }
    // Without the flag, or with no bytes, no image.
    ASSERT_TRUE(DrawSelectRect(*box, element, {.highQuality = false, .outputInfo = false, .dragElementPng = png}));
    EXPECT_EQ(Shot().Pixel(28, 38), kWhite);
    ASSERT_TRUE(DrawSelectRect(*box, drag, {.highQuality = false, .outputInfo = false}));
    EXPECT_EQ(Shot().Pixel(28, 38), kWhite);
}

TEST_F(DrawSelectRectTest, CaptionAndOutline) {
    // A caption on a rectangle over 60 each way: white text with its shadow
    // in the band 50 to 10 pixels above the bottom.
    SelectRectArgs big{.X1 = 10, .Y1 = 10, .X2 = 190, .Y2 = 140, .infotext = u"160 x 120", .color1 = 0x404040,
                       .color2 = 0x808080};
    // A mid-grey background lets white text and dark shadow both stand out. It also equals color2,
    // so the handles vanish into it and do not disturb the counts.
    box->SetBackColor(0x808080);
    ASSERT_TRUE(DrawSelectRect(*box, big, {.highQuality = false, .outputInfo = false}));
    DibSection shot = Shot();
    int32_t light = 0, dark = 0, outside = 0;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 20; x < 180; ++x) {
            const uint32_t p = shot.Pixel(x, y);
            if (p == 0x808080u) continue;
            // With the bottom at 140 the band runs from 90 to 130, and one more row is allowed
            // below it. Within the band, tones between 0x60 and 0xC0, such as softened letter
            // edges, count as neither light nor dark.
            if (!(y >= 90 && y <= 131)) ++outside;
            else if (Channel(p, 8) > 0xC0) ++light;
            else if (Channel(p, 8) < 0x60) ++dark;
        }
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, 3) << "the shadow shows beside the text";
    EXPECT_EQ(outside, 0);
    // At 60 by 60 there is none.
    SelectRectArgs small = big;
    // 70 - 10 = 60 is not over 60, so this is the largest square that must still go without a
    // caption.
    small.X2 = 70;
    small.Y2 = 70;
    ASSERT_TRUE(DrawSelectRect(*box, small, {.highQuality = false, .outputInfo = false}));
    DibSection none = Shot();
    for (int32_t y = 12; y < 68; ++y)
        for (int32_t x = 16; x < 66; ++x)
            if (std::abs(x - 40) > 4 && std::abs(y - 40) > 4) {
                // The strips within 4 pixels of the middle, 40, are left out, because the side
                // handles are centred there.
                ASSERT_EQ(none.Pixel(x, y), 0x808080u) << x << "," << y;
            }
    // The output outline, dotted grey, with the mark on.
    box->SetBackColor(0xFFFFFF);
    // The selection is shrunk to the single point (100, 100), which keeps its handles clear of the
    // output area from (5, 5) to (60, 40).
    ASSERT_TRUE(DrawSelectRect(*box, {.X1 = 100, .Y1 = 100, .X2 = 100, .Y2 = 100, .areaX1 = 5, .areaY1 = 5,
                                      .areaX2 = 60, .areaY2 = 40},
                               {.highQuality = false, .outputInfo = true}));
    DibSection outline = Shot();
    int32_t grey = 0;
    // Adds 1 for each grey pixel of the top edge. The edge has 56 pixels, so a solid line would
    // give 56 and fail the upper bound.
    for (int32_t x = 5; x <= 60; ++x) grey += outline.Pixel(x, 5) == 0x808080u;
    EXPECT_GT(grey, 10);
    EXPECT_LT(grey, 56) << "dotted, not solid";
    EXPECT_EQ(outline.Pixel(30, 20), kWhite);
    EXPECT_EQ(box->DrawStyle(), 2);
}
