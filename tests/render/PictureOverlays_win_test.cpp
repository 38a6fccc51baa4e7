// Light and texture overlays laid over a grey picture: where they change
// pixels, how strong, and the styles that change nothing.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/layers/PictureOverlays_win.h"

namespace {
// Draws overlays through the device context of a 200 x 100 opaque picture and reads the stored
// pixels back. The fixture starts GDI+, paints the picture this grey and obtains the context; each
// test then draws, flushes GDI so that pending output reaches the pixels, and looks for those that
// differ from the grey. Since a change is judged against the plain fill, a test that draws several
// overlays separately has to repaint in between.
constexpr uint8_t kGrey = 128;

class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput in;
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without GDI+
        // or a context.
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &in, nullptr), Gdiplus::Ok);
        ASSERT_TRUE(picture.InitializeDIB(200, 100));
        Repaint();
        dc = picture.LoadDIBinDC(true);
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        picture.LoadDIBinDC(false);
        Gdiplus::GdiplusShutdown(token);
    }
    void Repaint() {
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 200; ++x) StorePixel(picture, x, y, kGrey, kGrey, kGrey, 255);
    }
    static OverlayArgs Args(int32_t style, uint8_t strength) {
        OverlayArgs a;
        a.CanvasWidth = 200;
        a.CanvasHeight = 100;
        a.Style = style;
        // Margin 10 and half of the frame width 4 give an inset of 12, the source of the bounds
        // 12, 188 and 88 in the tests below.
        a.Margin = 10;
        a.BackFrameWidth = 4;
        a.Strength = strength;
        return a;
    }
    bool Changed(int32_t x, int32_t y) const { return StoredPixel(picture, x, y) != std::array<uint8_t, 4>{kGrey, kGrey, kGrey, 255}; }
    // The smallest rectangle (inclusive) holding every changed pixel.
    std::array<int32_t, 4> ChangedBounds() const {
        // The box starts inside out, beyond the picture's range, so the first changed pixel
        // replaces all four values. With no change the right edge stays -1, which tests use as the
        // sign that nothing was drawn.
        std::array<int32_t, 4> b{1000, 1000, -1, -1};
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 200; ++x)
                if (Changed(x, y)) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        return b;
    }
    ULONG_PTR token = 0;
    c32bppDIB picture;
    HDC dc = nullptr;
};

TEST_F(Overlay, LightStaysInsideThePictureShape) {
    EXPECT_EQ(DrawLightOverlay(dc, Args(7, 9)), 2);
    GdiFlush();
    const auto b = ChangedBounds();
    // Inside (12, 12)-(188, 88); the band covers the top fifth only.
    EXPECT_GE(b[0], 12);
    EXPECT_GE(b[1], 12);
    EXPECT_LE(b[2], 188);
    // A fifth of the height 100 is 20.
    EXPECT_LE(b[3], 20);
    EXPECT_TRUE(Changed(13, 13));
    EXPECT_TRUE(Changed(186, 13));
    EXPECT_FALSE(Changed(100, 50));
}

TEST_F(Overlay, LightGradientRunsFromA1AtTheTop) {
    DrawLightOverlay(dc, Args(2, 9));
    GdiFlush();
    // Style 2: white from alpha 200 at y 0 to 25 at y 50, over grey 128:
    // white * a + 128 * (1 - a).
    auto expected = [](double y) {
        // y + 0.5 samples the middle of the pixel row, and 51 counts rows 0 to 50. At y = 13 the
        // alpha is about 153.7, a = 0.603, and the expected value about 204.5.
        const double a = (200 + (25 - 200) * (y + 0.5) / 51) / 255;
        return 255 * a + kGrey * (1 - a);
    };
    for (int32_t y : {13, 25, 40}) {
        const auto p = StoredPixel(picture, 100, y);
        EXPECT_NEAR(p[2], expected(y), 8) << y;
        EXPECT_EQ(p[0], p[2]) << "white light keeps the grey neutral";
        EXPECT_EQ(p[3], 255);
    }
    EXPECT_FALSE(Changed(100, 70)) << "the lower half has no light";
    const auto b = ChangedBounds();
    EXPECT_GE(b[0], 12);
    EXPECT_LE(b[2], 188);
}

TEST_F(Overlay, TextureLinesEveryOtherRowInsideTheShape) {
    EXPECT_EQ(DrawTextureOverlay(dc, Args(1, 9)), 2);
    GdiFlush();
    const auto b = ChangedBounds();
    EXPECT_GE(b[0], 12);
    EXPECT_GE(b[1], 12);
    EXPECT_LE(b[2], 188);
    EXPECT_LE(b[3], 88);
    // Horizontal lines two pixels apart: neighbouring rows differ.
    int32_t brighter = 0;
    // Counts rows brighter than the one below. With a line on every other row, about half of the
    // 20 pairs qualify, so 8 to 12 leaves room for where the pattern begins.
    for (int32_t y = 20; y < 40; ++y) brighter += StoredPixel(picture, 100, y)[2] > StoredPixel(picture, 100, y + 1)[2];
    EXPECT_GE(brighter, 8);
    EXPECT_LE(brighter, 12);
}

TEST_F(Overlay, StylesBeyondTheTablesChangeNothing) {
    // The result is 2 here as well as for styles that draw, so only the pixels show whether
    // anything happened.
    EXPECT_EQ(DrawLightOverlay(dc, Args(12, 9)), 2);
    EXPECT_EQ(DrawTextureOverlay(dc, Args(7, 9)), 2);
    GdiFlush();
    EXPECT_EQ(ChangedBounds()[2], -1);
}

TEST_F(Overlay, EveryStyleChangesSomethingAndOnlyInside) {
    const struct {
        const char* family;
        // A function pointer lets both draw routines share one loop; `styles` is the last style
        // number of each table.
        int32_t (*draw)(HDC, const OverlayArgs&);
        int32_t styles;
    } families[] = {{"light", DrawLightOverlay, 11}, {"texture", DrawTextureOverlay, 6}};
    for (const auto& f : families) {
        for (int32_t style = 1; style <= f.styles; ++style) {
            // Without this, pixels left by the previous style would count as changes and hide a
            // style that draws nothing.
            Repaint();
            f.draw(dc, Args(style, 4));
            // Needed before the pixels are read, and also before the next Repaint writes them
            // directly, so that late output cannot land on the fresh grey.
            GdiFlush();
            const auto b = ChangedBounds();
            EXPECT_NE(b[2], -1) << f.family << " style " << style;
            EXPECT_TRUE(b[0] >= 12 && b[1] >= 12 && b[2] <= 188 && b[3] <= 88) << f.family << " style " << style;
        }
    }
}
}  // namespace
