#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "PaletteTestUtil.h"
#include "palette/gif/cGIF.h"

namespace {
// A 4 x 3 frame at (2, 1) on a global table of red, green, blue, white;
// index 1 (green) in its left column, 2 (blue) elsewhere.
void BlueFrame(cGIF& gif, bool transparent) {
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(4);
    ASSERT_TRUE(gif.FrameInsert(1, 4, 3));
    GifFrame& f = *gif.Frame(1);
    static constexpr uint8_t kTable[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    std::memcpy(f.localPalette.data(), kTable, sizeof kTable);
    f.left = 2;
    f.top = 1;
    for (int y = 0; y < 3; ++y) {
        std::memset(f.xorImage.Row(y), 2, 4);
        f.xorImage.Row(y)[0] = 1;
    }
    f.useTransparentColor = transparent;
    f.transparentColorIndex = 1;
    ASSERT_TRUE(gif.FrameMask(1, 1));
}

std::array<uint8_t, 4> Rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 0}; }

std::array<uint8_t, 4> At(const cDIB& canvas, int x, int y) {
    auto p = Get32(canvas, x, y);
    p[3] = 0;
    return p;
}
}  // namespace

TEST(cGIFWin, FrameDrawShowsTheBackgroundThroughTransparentPixels) {
    for (bool transparent : {true, false}) {
        cGIF gif;
        BlueFrame(gif, transparent);
        cDIB canvas;
        ASSERT_TRUE(canvas.Create(8, 6, 32));
        canvas.Cls(RGB(200, 100, 50));
        gif.FrameDraw(canvas.hdc(), 1);
        GdiFlush();
        EXPECT_EQ(At(canvas, 1, 1), Rgb(200, 100, 50)) << transparent;  // left of the frame
        EXPECT_EQ(At(canvas, 2, 1), transparent ? Rgb(200, 100, 50) : Rgb(0, 255, 0)) << transparent;
        EXPECT_EQ(At(canvas, 3, 1), Rgb(0, 0, 255)) << transparent;
        EXPECT_EQ(At(canvas, 5, 3), Rgb(0, 0, 255)) << transparent;
        EXPECT_EQ(At(canvas, 6, 3), Rgb(200, 100, 50)) << transparent;  // right of it
        EXPECT_EQ(At(canvas, 3, 4), Rgb(200, 100, 50)) << transparent;  // below it
    }
}

TEST(cGIFWin, FrameDrawScalesPositionAndSize) {
    cGIF gif;
    BlueFrame(gif, false);
    cDIB canvas;
    ASSERT_TRUE(canvas.Create(16, 12, 32));
    canvas.Cls(RGB(0, 0, 0));
    // At (1 + 2 x 2, 0 + 1 x 2) = (5, 2), 8 x 6 pixels.
    gif.FrameDraw(canvas.hdc(), 1, 1, 0, -1, -1, 2.0f);
    GdiFlush();
    EXPECT_EQ(At(canvas, 4, 2), Rgb(0, 0, 0));
    EXPECT_EQ(At(canvas, 5, 2), Rgb(0, 255, 0));
    EXPECT_EQ(At(canvas, 6, 7), Rgb(0, 255, 0));
    EXPECT_EQ(At(canvas, 7, 2), Rgb(0, 0, 255));
    EXPECT_EQ(At(canvas, 12, 7), Rgb(0, 0, 255));
    EXPECT_EQ(At(canvas, 13, 7), Rgb(0, 0, 0));
    EXPECT_EQ(At(canvas, 12, 8), Rgb(0, 0, 0));

    // Cropped to the screen (4 x 3 from the first frame): 2 x 2 of the frame
    // remain, drawn at their own size.
    cDIB cropped;
    ASSERT_TRUE(cropped.Create(8, 6, 32));
    cropped.Cls(RGB(0, 0, 0));
    gif.FrameDraw(cropped.hdc(), 1, 0, 0, -1, -1, 1.0f, true);
    GdiFlush();
    EXPECT_EQ(At(cropped, 3, 2), Rgb(0, 0, 255));
    EXPECT_EQ(At(cropped, 4, 2), Rgb(0, 0, 0));
    EXPECT_EQ(At(cropped, 3, 3), Rgb(0, 0, 0));
}
