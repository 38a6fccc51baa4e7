#include "palette/icon/cIconCanvasEx.h"

#include <gtest/gtest.h>

#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"

namespace {
// Pixel (x, y) of a 32-bit image given in bridge order (y = 0 is the last
// memory row).
uint8_t* BridgePixel(cDIB& dib, int32_t x, int32_t y) { return dib.Row(dib.Height() - 1 - y) + x * 4; }

cDIB Image32(int32_t w, int32_t h) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 32));
    return dib;
}

void PutBridge(cDIB& dib, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    uint8_t* p = BridgePixel(dib, x, y);
    p[0] = b, p[1] = g, p[2] = r, p[3] = a;
}

uint8_t LayerAlpha(cDIB& layer, int32_t x, int32_t y) { return BridgePixel(layer, x, y)[3]; }

// A table of white entries with the given entries black.
std::vector<uint8_t> TableWithBlack(size_t entries, std::initializer_list<int> blacks) {
    std::vector<uint8_t> table(entries * 4, 255);
    for (size_t i = 3; i < table.size(); i += 4) table[i] = 0;
    for (int b : blacks) table[b * 4] = table[b * 4 + 1] = table[b * 4 + 2] = 0;
    return table;
}
}  // namespace

TEST(cIconCanvasEx, ToolColours) {
    cIconCanvasEx c;
    EXPECT_EQ(c.GetToolColor(0, 0, 255), 0xFF000000u);  // black primary
    EXPECT_EQ(c.GetToolColor(0, 1, 255), 0xFFFFFFFFu);  // white secondary
    EXPECT_EQ(c.GetToolColor(1, 1, 100), 0x64FFFFFFu);
    EXPECT_EQ(c.GetToolColor(2, 1, 100), 0xFF000000u);  // an ordinary colour is an opaque mask pixel
    EXPECT_EQ(c.GetToolColor(0, 2, 7), 0xFF000000u);    // neither colour: COLORREF 0
    EXPECT_EQ(c.GetToolColor(3, 0, 255), 0u);
    EXPECT_EQ(c.ShapeLineWidth, 0);
    c.SwapColors = true;
    EXPECT_EQ(c.GetToolColor(0, 0, 255), 0xFFFFFFFFu);

    cIconCanvasEx s;
    s.IsAScreen = true;
    s.ColorLngA = 0x123456;
    s.ColorScreen = 0x00FF00;
    EXPECT_EQ(s.GetToolColor(2, 0, 9), 0xFFFFFFFFu);  // transparent in the mask
    EXPECT_EQ(s.GetToolColor(0, 0, 9), 0xFF000000u);  // black in the image
    EXPECT_EQ(s.GetToolColor(1, 0, 9), 0x0900FF00u);  // ColorScreen at 32 bits
    EXPECT_TRUE(s.PrimaryIsScreen());
    s.SwapColors = true;
    EXPECT_FALSE(s.PrimaryIsScreen());
}

TEST(cIconCanvasEx, ColourConversions) {
    EXPECT_EQ(cIconCanvasEx::ColorToARGB(0x0000FF, 128), 0x80FF0000u);
    EXPECT_EQ(cIconCanvasEx::ARGBToColor(0x80FF0000u), 0xFF);
    EXPECT_EQ(cIconCanvasEx::ColorToARGB(0x332211, 0x44), 0x44112233u);
    EXPECT_EQ(cIconCanvasEx::ARGBToColor(0x44112233u), 0x332211);
}

TEST(cIconCanvasEx, RGBToHSV) {
    struct Case {
        int32_t r, g, b;
        HSVValues hsv;
    };
    const Case cases[] = {
        {255, 0, 0, {0, 100, 100}},
        {0, 255, 0, {120, 100, 100}},
        {0, 0, 255, {240, 100, 100}},
        {128, 128, 128, {0, 0, 50}},   // 50.196
        {255, 0, 1, {360, 100, 100}},  // 359.76 rounds up
        {255, 128, 0, {30, 100, 100}},  // 60 / 255 x 128 = 30.12
        {10, 20, 30, {210, 67, 12}},    // 3 x (10 - 20) + 240; 20 / 30; 30 / 255
        {1, 1, 1, {0, 0, 0}},
    };
    cIconCanvasEx c;
    for (const Case& k : cases) EXPECT_EQ(c.RGBToHSV(k.r, k.g, k.b), k.hsv) << k.r << "," << k.g << "," << k.b;
}

TEST(cIconCanvasEx, FillLayerFadesWithTheColourDistance) {
    cIconCanvasEx c;
    c.FillToleranceA = 255;
    c.FillToleranceH = 360;
    c.FillToleranceS = 100;
    c.FillToleranceL = 100;
    // Grey 128 (dH 360, dS 100, dV 50), the seed (255, 0, 1), black (every
    // difference maximal).
    cDIB image = Image32(3, 1);
    PutBridge(image, 0, 0, 128, 128, 128);
    PutBridge(image, 1, 0, 255, 0, 1);
    PutBridge(image, 2, 0, 0, 0, 0);
    cDIB layer = c.BuildFillLayer(image, 1, 0);
    ASSERT_TRUE(layer.HasImage());
    EXPECT_EQ(LayerAlpha(layer, 0, 0), 128);  // (1 - 0.5) x 255 = 127.5
    EXPECT_EQ(LayerAlpha(layer, 1, 0), 255);
    EXPECT_EQ(LayerAlpha(layer, 2, 0), 0);

    // Without tolerance only the seed's exact values belong.
    cIconCanvasEx exact;
    exact.Alpha = 200;
    PutBridge(image, 0, 0, 255, 0, 1);
    cDIB strict = exact.BuildFillLayer(image, 1, 0);
    EXPECT_EQ(LayerAlpha(strict, 0, 0), 200);
    EXPECT_EQ(LayerAlpha(strict, 1, 0), 200);
    EXPECT_EQ(LayerAlpha(strict, 2, 0), 0);
    EXPECT_FALSE(exact.BuildFillLayer(image, 3, 0).HasImage());  // seed outside
}

TEST(cIconCanvasEx, FillGrowth) {
    cIconCanvasEx c;
    // Two white squares touching only at a corner.
    cDIB image = Image32(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool white = (x < 2) == (y < 2);
            PutBridge(image, x, y, white ? 255 : 0, white ? 255 : 0, white ? 255 : 0);
        }
    cDIB layer = c.BuildFillLayer(image, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(LayerAlpha(layer, x, y), x < 2 && y < 2 ? 255 : 0) << x << "," << y;

    // Pixel mask 1 paints odd x + y only, and the region still grows
    // through the pixels it leaves.
    c.PixelMask = 1;
    cDIB row = Image32(4, 1);
    for (int x = 0; x < 4; ++x) PutBridge(row, x, 0, 9, 9, 9);
    cDIB masked = c.BuildFillLayer(row, 0, 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(LayerAlpha(masked, x, 0), x % 2 ? 255 : 0) << x;
    c.PixelMask = 3;
    cDIB none = c.BuildFillLayer(row, 0, 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(LayerAlpha(none, x, 0), 0);

    // The seed is in bridge order; fully transparent pixels lose their colour.
    cIconCanvasEx d;
    cDIB column = Image32(1, 3);
    PutBridge(column, 0, 0, 40, 40, 40);
    PutBridge(column, 0, 1, 50, 60, 70, 0);
    PutBridge(column, 0, 2, 80, 80, 80);
    cDIB bottom = d.BuildFillLayer(column, 0, 0);
    EXPECT_EQ(bottom.Row(2)[3], 255);
    EXPECT_EQ(bottom.Row(1)[3], 0);
    EXPECT_EQ(Get32(column, 0, 1), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(cIconCanvasEx, EraseByFillLayerTakesTheLayersAlphaOff) {
    cIconCanvasEx c;
    cDIB image = Image32(3, 1), copy = Image32(3, 1), layer = Image32(3, 1);
    for (int x = 0; x < 3; ++x) {
        Put32(image, x, 0, 10, 20, 30, 200);
        Put32(copy, x, 0, 70, 80, 90, 180);
    }
    Put32(layer, 0, 0, 1, 2, 3, 50);
    Put32(layer, 1, 0, 1, 2, 3, 255);
    c.EraseByFillLayer(image, copy, layer);
    EXPECT_EQ(Get32(image, 0, 0), (std::array<uint8_t, 4>{70, 80, 90, 150}));  // the old colour
    EXPECT_EQ(Get32(image, 1, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Get32(image, 2, 0), (std::array<uint8_t, 4>{10, 20, 30, 200}));  // no layer there
}

TEST(cIconCanvasEx, BuildMaskFromAlpha) {
    cIconCanvasEx c;
    cDIB image = Image32(4, 1);
    Put32(image, 0, 0, 1, 1, 1, 10);
    Put32(image, 1, 0, 0, 0, 0, 127);
    Put32(image, 2, 0, 0, 0, 0, 128);
    Put32(image, 3, 0, 9, 9, 9, 0);
    cDIB mask;
    ASSERT_TRUE(mask.Create(4, 1, 1));
    mask.Row(0)[0] = 0xFF;
    c.BuildMaskFromAlpha(image, mask);
    const int expected[4] = {0, 1, 0, 1};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPackedIndex(mask.Row(0), x, 1), expected[x]) << x;
    EXPECT_EQ(Get32(image, 3, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Get32(image, 0, 0), (std::array<uint8_t, 4>{1, 1, 1, 10}));
}

TEST(cIconCanvasEx, ApplyMaskToAlphaResamplesTheMask) {
    cIconCanvasEx c;
    cDIB image = Image32(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) Put32(image, x, y, 5, 6, 7, 99);
    cDIB mask;
    ASSERT_TRUE(mask.Create(2, 1, 1));
    SetPackedIndex(mask.Row(0), 0, 1, 1);
    c.ApplyMaskToAlpha(image, mask);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Get32(image, x, y), (std::array<uint8_t, 4>{5, 6, 7, static_cast<uint8_t>(x < 2 ? 0 : 255)}));
}

TEST(cIconCanvasEx, GetPixelInfoReadsInBridgeOrder) {
    cIconCanvasEx c;
    cDIB image, mask;
    ASSERT_TRUE(image.Create(3, 2, 8));
    ASSERT_TRUE(mask.Create(3, 2, 1));
    std::vector<uint8_t> table(1024, 0);
    table[7 * 4] = 30, table[7 * 4 + 1] = 20, table[7 * 4 + 2] = 10;
    image.SetPalette(table);
    image.Row(1)[0] = 7;  // the last memory row is bridge row 0
    SetPackedIndex(mask.Row(1), 0, 1, 1);
    EXPECT_FALSE(c.GetPixelInfo(3, 0, image, mask));
    EXPECT_FALSE(c.GetPixelInfo(0, -1, image, mask));
    const auto info = c.GetPixelInfo(0, 0, image, mask);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Depth, 8);
    EXPECT_EQ(info->PaletteIndex, 7);
    EXPECT_EQ(info->Red, 10);
    EXPECT_EQ(info->Blue, 30);
    EXPECT_FALSE(info->AlphaValue);
    EXPECT_TRUE(info->IsTransparent);
    EXPECT_FALSE(c.GetPixelInfo(0, 1, image, mask)->IsTransparent);

    cDIB nibbles;
    ASSERT_TRUE(nibbles.Create(2, 1, 4));
    nibbles.Row(0)[0] = 0x3C;
    EXPECT_EQ(c.GetPixelInfo(1, 0, nibbles, mask)->PaletteIndex, 0x0C);  // odd column: low nibble

    cDIB deep = Image32(3, 2);
    Put32(deep, 2, 1, 1, 2, 3, 4);
    mask.Row(1)[0] = 0xFF;
    const auto d = c.GetPixelInfo(2, 0, deep, mask);
    EXPECT_EQ(d->Red, 1);
    EXPECT_EQ(d->Blue, 3);
    EXPECT_EQ(d->AlphaValue, 4);
    EXPECT_FALSE(d->PaletteIndex);
    EXPECT_FALSE(d->IsTransparent);  // 32 bits: the alpha says
}

TEST(cIconCanvasEx, PaletteBlackEntryAvailable) {
    cIconCanvasEx c;
    cDIB image, mask;
    ASSERT_TRUE(image.Create(2, 2, 8));
    ASSERT_TRUE(mask.Create(2, 2, 1));
    image.SetPalette(TableWithBlack(256, {5}));
    EXPECT_FALSE(c.IsPaletteBlackEntryAvailable(image, mask, 5));  // the only black
    image.SetPalette(TableWithBlack(256, {5, 9}));
    EXPECT_TRUE(c.IsPaletteBlackEntryAvailable(image, mask, 5));
    image.Row(1)[1] = 5;
    SetPackedIndex(mask.Row(1), 1, 1, 1);  // a transparent pixel uses 5
    EXPECT_FALSE(c.IsPaletteBlackEntryAvailable(image, mask, 5));

    cDIB deep, nibbles;
    ASSERT_TRUE(deep.Create(2, 2, 24));
    ASSERT_TRUE(nibbles.Create(2, 2, 4));
    EXPECT_TRUE(c.IsPaletteBlackEntryAvailable(deep, mask, 0));
    EXPECT_FALSE(c.IsPaletteBlackEntryAvailable(nibbles, mask, 0));
}

TEST(cIconCanvasEx, EraserRuns) {
    // A: the image (memory row 0: black, black, red, black; row 1: red,
    // black, black, black); B: the mask, its last pixel of row 0 transparent.
    cDIB a = Image32(4, 2), b = Image32(4, 2);
    for (int x = 0; x < 4; ++x) {
        const bool red0 = x == 2, red1 = x == 0;
        Put32(a, x, 0, red0 ? 255 : 0, 0, 0);
        Put32(a, x, 1, red1 ? 255 : 0, 0, 0);
        const uint8_t m = x == 3 ? 255 : 0;
        Put32(b, x, 0, m, m, m);
        Put32(b, x, 1, 0, 0, 0);
    }
    cIconCanvasEx c;  // primary: black
    // Tolerance 0: the exact colour, opaque; runs in bridge rows, the
    // second reaching the row's end.
    EXPECT_EQ(c.EraserRuns(a, b, false), (std::vector<EraserRun>{{1, 0, 2}, {0, 1, 4}}));
    c.EraserTolerance = 100;  // 765: every opaque pixel
    EXPECT_EQ(c.EraserRuns(a, b, false), (std::vector<EraserRun>{{1, 0, 3}, {0, 0, 4}}));
    c.IsAScreen = true;  // the screen colour: the transparent pixels
    EXPECT_EQ(c.EraserRuns(a, b, false), (std::vector<EraserRun>{{1, 3, 4}}));

    // 32 bits: the alpha decides instead of the mask.
    Put32(a, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(c.EraserRuns(a, b, true), (std::vector<EraserRun>{{1, 1, 2}}));
    cIconCanvasEx ordinary;
    EXPECT_EQ(ordinary.EraserRuns(a, b, true), (std::vector<EraserRun>{{1, 0, 1}, {1, 3, 4}, {0, 1, 4}}));
}
