/*
 * Checks pixel rearranging and recolouring on small images whose expected results can be worked
 * out by hand. The helpers build an image from listed or pseudo-random values, an operation
 * changes it in place, and the result is read back pixel by pixel. Two row orders are in use: the
 * flips and turns are compared in memory order, while pasting and cropping use bridge order, where
 * y = 0 is the last memory row. Below 32 bits a separate 1-bit mask marks transparent pixels with
 * 1; at 32 bits the alpha byte does that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"
#include "palette/icon/cIconCanvasEx.h"
#include "palette/icon/cRect.h"

namespace {
// Every pixel's value, rows in memory order (padding left out).
std::vector<uint32_t> PixelsOf(const cDIB& dib) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x) {
            const uint8_t* row = dib.Row(y);
            if (dib.BPP() <= 8) {
                out.push_back(GetPackedIndex(row, x, dib.BPP()));
            } else {
                uint32_t v = 0;
                // The first byte in memory ends up most significant, so a 24-bit pixel stored as
                // 0A, 14, 1E reads as 0x0A141E.
                for (int32_t b = 0; b < dib.BPP() / 8; ++b) v = v << 8 | row[x * (dib.BPP() / 8) + b];
                out.push_back(v);
            }
        }
    return out;
}

cDIB Noise(int32_t w, int32_t h, int32_t bpp) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, bpp));
    // The seed depends only on size and depth, so a failure repeats with the same pixels. The
    // unsigned arithmetic below wraps by definition.
    uint32_t seed = static_cast<uint32_t>(w * 131 + h * 7 + bpp);
    for (int32_t i = 0; i < dib.Size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        dib.lpBits()[i] = static_cast<uint8_t>(seed >> 24);
    }
    return dib;
}

// The first listed row goes to Row(0), which MaskAt and IndexAt treat as the bottom row. The list
// must hold w x h values, because the iterator is not checked against its end.
cDIB Indexed(int32_t w, int32_t h, int32_t bpp, std::initializer_list<uint8_t> rowsTopFirst) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, bpp));
    auto v = rowsTopFirst.begin();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) SetPackedIndex(dib.Row(y), x, bpp, *v++);
    return dib;
}

// Mask bit of bridge pixel (x, y).
int MaskAt(const cDIB& mask, int32_t x, int32_t y) { return GetPackedIndex(mask.Row(mask.Height() - 1 - y), x, 1); }
// Suits indexed depths only, since a packed index is read. In a 3-row image, bridge row 0 is
// memory row 2.
uint8_t IndexAt(const cDIB& image, int32_t x, int32_t y) {
    return GetPackedIndex(image.Row(image.Height() - 1 - y), x, image.BPP());
}
}  // namespace

TEST(cIconCanvasExTransforms, MirrorsAndTurnsGiveBackTheirBits) {
    cIconCanvasEx c;
    for (int32_t bpp : {1, 4, 8, 24, 32})
        for (int32_t w : {1, 3, 7, 9}) {
            cDIB dib = Noise(w, 5, bpp);
            const auto start = PixelsOf(dib);
            c.FlipHorizontal(dib);
            // A picture one pixel wide is its own mirror image, so only wider ones must differ.
            if (w > 1) {
                EXPECT_NE(PixelsOf(dib), start) << bpp << " " << w;
            }
            c.FlipHorizontal(dib);
            EXPECT_EQ(PixelsOf(dib), start) << bpp << " " << w;
            c.FlipVertical(dib);
            c.FlipVertical(dib);
            EXPECT_EQ(PixelsOf(dib), start) << bpp << " " << w;
            for (int turn = 0; turn < 4; ++turn) {
                c.RotateClockwise(dib);
                // Each quarter turn swaps the sides: the width is 5 after the first and third turn
                // and w again after the second and fourth.
                EXPECT_EQ(dib.Width(), turn % 2 ? w : 5);
            }
            EXPECT_EQ(PixelsOf(dib), start) << bpp << " " << w;
            c.RotateClockwise(dib);
            c.RotateCounterClockwise(dib);
            EXPECT_EQ(PixelsOf(dib), start) << bpp << " " << w;
        }
}

TEST(cIconCanvasExTransforms, QuarterTurnsInMemoryOrder) {
    cIconCanvasEx c;
    std::vector<uint8_t> table(64);
    // The 64 bytes are 16 entries of four, all different (0 to 189), so a lost or shifted table
    // would show.
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 3);
    cDIB dib = Indexed(3, 2, 4, {1, 2, 3, 4, 5, 6});
    dib.SetPalette(table);
    c.RotateClockwise(dib);
    ASSERT_EQ(dib.Width(), 2);
    ASSERT_EQ(dib.Height(), 3);
    // With memory row 0 taken as the top, the left column read upwards (4, 1) becomes the first
    // row, then 5, 2 and 6, 3.
    EXPECT_EQ(PixelsOf(dib), (std::vector<uint32_t>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(dib.GetPalette(), table);

    cDIB back = Indexed(3, 2, 8, {1, 2, 3, 4, 5, 6});
    c.RotateCounterClockwise(back);
    // The other way round, the right column read downwards (3, 6) becomes the first row.
    EXPECT_EQ(PixelsOf(back), (std::vector<uint32_t>{3, 6, 2, 5, 1, 4}));

    cDIB column = Indexed(1, 3, 8, {7, 8, 9});
    c.FlipVertical(column);
    EXPECT_EQ(PixelsOf(column), (std::vector<uint32_t>{9, 8, 7}));
}

TEST(cIconCanvasExTransforms, PasteBelow32BitsCopiesOpaquePixelsOnly) {
    cIconCanvasEx c;
    // A 3 x 3 source (bridge rows) whose centre is transparent, pasted at
    // (1, 1) of a transparent 4 x 4 canvas.
    cDIB source = Indexed(3, 3, 8, {10, 11, 12, 13, 14, 15, 16, 17, 18});
    cDIB sourceMask;
    ASSERT_TRUE(sourceMask.Create(3, 3, 1));
    SetPackedIndex(sourceMask.Row(1), 1, 1, 1);
    cDIB canvas, mask;
    ASSERT_TRUE(canvas.Create(4, 4, 8));
    ASSERT_TRUE(mask.Create(4, 4, 1));
    // The byte covers the four pixels of the row and the unused bits after them, so the whole
    // canvas starts transparent.
    for (int32_t y = 0; y < 4; ++y) mask.Row(y)[0] = 0xFF;
    cRect to, from;
    // Right and bottom are exclusive: 1 to 4 is three pixels, the size of the source.
    to.SetCoords(1, 1, 4, 4);
    from.SetCoords(0, 0, 3, 3);
    c.PasteSelectionBelow32(to, from, canvas, mask, source, sourceMask);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool copied = x >= 1 && y >= 1 && !(x == 2 && y == 2);
            EXPECT_EQ(MaskAt(mask, x, y), copied ? 0 : 1) << x << "," << y;
            // Bridge (1, 1) takes source (0, 0), which lies in memory row 2 and holds 16. At (2,
            // 2) the transparent centre is skipped, so the canvas keeps index 0 and its mask bit.
            EXPECT_EQ(IndexAt(canvas, x, y), copied ? IndexAt(source, x - 1, y - 1) : 0) << x << "," << y;
        }

    // A wholly transparent source, and rectangles reaching outside both
    // images, change nothing.
    for (int32_t y = 0; y < 3; ++y) sourceMask.Row(y)[0] = 0xFF;
    const auto before = PixelsOf(canvas);
    const auto maskBefore = PixelsOf(mask);
    // Both rectangles are 11 x 11 and start at negative coordinates, so the loop has to be clipped
    // to both images before any row is addressed.
    to.SetCoords(-2, -2, 9, 9);
    from.SetCoords(-5, 0, 6, 11);
    c.PasteSelectionBelow32(to, from, canvas, mask, source, sourceMask);
    EXPECT_EQ(PixelsOf(canvas), before);
    EXPECT_EQ(PixelsOf(mask), maskBefore);
}

#ifdef _WIN32
// Cropping pastes through the 32-bit path too, which GDI+ draws.
TEST(cIconCanvasExTransforms, CropToSelection) {
    cIconCanvasEx c;
    cDIB image, mask;
    ASSERT_TRUE(image.Create(6, 4, 8));
    ASSERT_TRUE(mask.Create(6, 4, 1));
    std::vector<uint8_t> table(1024, 200);
    table[3 * 4] = table[3 * 4 + 1] = table[3 * 4 + 2] = 0;  // index 3 is black
    image.SetPalette(table);
    // Row(3 - y) stores the values in bridge order, so IndexAt reads back 10 * y + x.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) SetPackedIndex(image.Row(3 - y), x, 8, static_cast<uint8_t>(10 * y + x));
    SetPackedIndex(mask.Row(3 - 1), 2, 1, 1);  // bridge (2, 1) transparent
    cRect selection;
    selection.SetCoords(1, 0, 6, 3);
    c.CropToSelection(selection, image, mask);
    ASSERT_EQ(image.Width(), 5);
    ASSERT_EQ(image.Height(), 3);
    ASSERT_EQ(mask.Width(), 5);
    EXPECT_EQ(image.GetPalette(), table);
    EXPECT_EQ(c.Alpha, 255);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const bool transparent = x == 1 && y == 1;
            EXPECT_EQ(MaskAt(mask, x, y), transparent ? 1 : 0) << x << "," << y;
            // The crop starts at column 1, hence the + 1: result (0, 0) holds 1. Source (2, 1)
            // lands at (1, 1), and being transparent it takes the black entry, 3, instead of its
            // old 12.
            EXPECT_EQ(IndexAt(image, x, y), transparent ? 3 : 10 * y + x + 1) << x << "," << y;
        }

    // An empty selection would leave nothing: the pair stays.
    selection.Clear();
    c.CropToSelection(selection, image, mask);
    EXPECT_EQ(image.Width(), 5);
}
#endif

TEST(cIconCanvasExTransforms, ClipboardPixelRules) {
    cIconCanvasEx c;
    c.ColorIdxB = 7;
    c.ColorLngB = 0x0A141E;  // red 1E, green 14, blue 0A
    cDIB mask;
    ASSERT_TRUE(mask.Create(2, 1, 1));
    SetPackedIndex(mask.Row(0), 1, 1, 1);
    // The copy: transparent pixels take colour B.
    cDIB eight = Indexed(2, 1, 8, {1, 2});
    c.PaintTransparentWithColorB(eight, mask);
    EXPECT_EQ(PixelsOf(eight), (std::vector<uint32_t>{1, 7}));
    cDIB deep;
    ASSERT_TRUE(deep.Create(2, 1, 24));
    c.PaintTransparentWithColorB(deep, mask);
    EXPECT_EQ(PixelsOf(deep), (std::vector<uint32_t>{0, 0x0A141E}));  // bytes blue, green, red
    // Index 7 does not fit into one bit; the transparent second pixel must read 1.
    cDIB bits = Indexed(2, 1, 1, {1, 0});
    c.PaintTransparentWithColorB(bits, mask);
    EXPECT_EQ(PixelsOf(bits), (std::vector<uint32_t>{1, 1}));

    // The paste: pixels of colour B in the pasted picture become transparent.
    cDIB match;
    ASSERT_TRUE(match.Create(2, 1, 32));
    Put32(match, 0, 0, 0x1E, 0x14, 0x0A, 255);
    // One step off in blue, so only an exact match with colour B may count.
    Put32(match, 1, 0, 0x1E, 0x14, 0x0B, 255);
    cDIB nibbles = Indexed(2, 1, 4, {9, 9});
    cDIB nibbleMask;
    ASSERT_TRUE(nibbleMask.Create(2, 1, 1));
    // The last argument is the index that matching pixels receive: the first 9 becomes 5 and its
    // mask bit is set, the second stays as it was.
    c.MakeColorBTransparent(nibbles, nibbleMask, match, 5);
    EXPECT_EQ(PixelsOf(nibbles), (std::vector<uint32_t>{5, 9}));
    EXPECT_EQ(PixelsOf(nibbleMask), (std::vector<uint32_t>{1, 0}));
    cDIB alpha;
    ASSERT_TRUE(alpha.Create(2, 1, 32));
    Put32(alpha, 0, 0, 1, 2, 3, 255);
    cDIB untouched;
    ASSERT_TRUE(untouched.Create(2, 1, 1));
    // At 32 bits the alpha carries the transparency, so the mask must stay clear although the
    // first pixel matches.
    c.MakeColorBTransparent(alpha, untouched, match, 0);
    EXPECT_EQ(Get32(alpha, 0, 0), (std::array<uint8_t, 4>{1, 2, 3, 0}));  // only the alpha
    EXPECT_EQ(PixelsOf(untouched), (std::vector<uint32_t>{0, 0}));
}
