// A small animated border and a flat picture to lay it over, for the tests
// of the border animation and of saving the composition.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "image/c32bppDIB.h"
#include "palette/gif/cGIF.h"

namespace gif_border_fixture {
// The border: 50 x 25 on one table (red, blue, green, yellow, and entry 4
// transparent). Frame 1 covers the screen: a red ring of 3 pixels, a blue
// block, a green and a yellow patch, see-through elsewhere. Frames 2 to 4
// are partial, with the disposals 3, 2 and 1 after frame 1's 1.
constexpr uint8_t kTable[5][3] = {{255, 0, 0}, {0, 0, 255}, {0, 160, 0}, {255, 255, 0}, {0, 0, 0}};
constexpr uint8_t kClear = 4;

struct FrameSpec {
    int left, top, width, height;
    uint8_t fill;
    uint8_t disposal;
    uint16_t delay;
};
constexpr FrameSpec kFrames[] = {
    {0, 0, 50, 25, kClear, 1, 10},
    {10, 8, 20, 10, 2, 3, 20},  // green
    {30, 10, 15, 10, 3, 2, 30}, // yellow
    {2, 15, 10, 5, 1, 1, 40},   // blue
};

inline void Fill(GifFrame& f, int x, int y, int w, int h, uint8_t index) {
    for (int r = y; r < y + h; ++r) std::memset(f.xorImage.Row(r) + x, index, w);
}

inline std::vector<uint8_t> BorderGif() {
    cGIF gif;
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(8);
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 3; ++c) gif.lpGlobalPalette()[i * 4 + c] = kTable[i][2 - c];
    for (int n = 1; n <= 4; ++n) {
        const FrameSpec& s = kFrames[n - 1];
        EXPECT_TRUE(gif.FrameInsert(static_cast<int16_t>(n), static_cast<int16_t>(s.width),
                                    static_cast<int16_t>(s.height)));
        GifFrame& f = *gif.Frame(static_cast<int16_t>(n));
        std::memcpy(f.localPalette.data(), gif.lpGlobalPalette(), f.localPalette.size());
        f.localPaletteEntries = 8;
        f.left = static_cast<int16_t>(s.left);
        f.top = static_cast<int16_t>(s.top);
        f.delay = s.delay;
        f.disposalMethod = s.disposal;
        f.useTransparentColor = true;
        f.transparentColorIndex = kClear;
        Fill(f, 0, 0, s.width, s.height, s.fill);
        if (n == 1) {
            Fill(f, 0, 0, 50, 3, 0);
            Fill(f, 0, 22, 50, 3, 0);
            Fill(f, 0, 0, 3, 25, 0);
            Fill(f, 47, 0, 3, 25, 0);
            Fill(f, 5, 5, 10, 5, 1);
            Fill(f, 20, 15, 4, 4, 2);
            Fill(f, 35, 5, 4, 4, 3);
        } else {
            Fill(f, 2, 0, 1, s.height, kClear);  // a see-through column
        }
        gif.FrameMask(static_cast<int16_t>(n), kClear);
    }
    gif.SetScreenWidth(50);
    gif.SetScreenHeight(25);
    return gif.SaveToBytes().value_or(std::vector<uint8_t>{});
}

// A border whose frames differ in colour: 40 x 20, three frames that each
// cover the screen with a ring of 4 pixels, red, then lime, then blue, on a
// see-through middle. Frame 1 is drawn from the global table (red and the
// see-through entry), frames 2 and 3 from tables of their own.
constexpr uint8_t kRingColors[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
constexpr int kRing = 4;

inline std::vector<uint8_t> ColouredFramesGif() {
    cGIF gif;
    auto setTable = [](uint8_t* table, const uint8_t rgb[3]) {
        std::memset(table, 0, 8);
        for (int c = 0; c < 3; ++c) table[c] = rgb[2 - c];  // entry 0; entry 1 stays black, see-through
    };
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(2);
    setTable(gif.lpGlobalPalette(), kRingColors[0]);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(gif.FrameInsert(static_cast<int16_t>(n), 40, 20));
        GifFrame& f = *gif.Frame(static_cast<int16_t>(n));
        setTable(f.localPalette.data(), kRingColors[n - 1]);
        f.localPaletteEntries = 2;
        f.localPaletteUsed = n > 1;
        f.delay = 25;
        f.disposalMethod = 1;
        f.useTransparentColor = true;
        f.transparentColorIndex = 1;
        Fill(f, 0, 0, 40, 20, 0);
        Fill(f, kRing, kRing, 40 - 2 * kRing, 20 - 2 * kRing, 1);
        gif.FrameMask(static_cast<int16_t>(n), 1);
    }
    gif.SetScreenWidth(40);
    gif.SetScreenHeight(20);
    return gif.SaveToBytes().value_or(std::vector<uint8_t>{});
}

constexpr uint8_t kFlat[3] = {200, 100, 50};  // the picture, red green blue

inline void FlatPicture(c32bppDIB& picture, int32_t w, int32_t h) {
    ASSERT_TRUE(picture.InitializeDIB(w, h));
    uint8_t* p = picture.BitsPointer();
    for (int64_t i = 0; i < int64_t{w} * h; ++i) {
        p[i * 4] = kFlat[2];
        p[i * 4 + 1] = kFlat[1];
        p[i * 4 + 2] = kFlat[0];
        p[i * 4 + 3] = 255;
    }
}

}  // namespace gif_border_fixture
