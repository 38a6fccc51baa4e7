/*
 * Checks the steps between a parsed GIF and its pixels in memory: planning the surfaces, decoding
 * frames side by side into one 8-bit strip, mirroring them, and saving and restoring rectangles.
 * The index links the steps, since decoding stores each frame's strip column in DataPos and
 * OrientStripFrames finds the frame by it. Planning and mirroring mostly use indexes made by hand,
 * decoding uses real GIF bytes. Buffers are often filled with a marker first, to tell written
 * pixels from untouched ones.
 */
#include "palette/anigif/AniGifFrames.h"

#include <gtest/gtest.h>

#include "GifBuilder.h"

namespace {
// A plane over owned memory, rows DWORD-aligned.
struct OwnedPlane {
    std::vector<uint8_t> memory;
    PixelPlane plane;
    OwnedPlane(int32_t w, int32_t h, int32_t bpp = 8) {
        const int64_t stride = DibRowBytes(w, bpp);
        // Memory gets its final size before plane takes its address; resizing it later could leave
        // plane dangling.
        memory.assign(static_cast<size_t>(stride * h), 0);
        plane = {memory.data(), stride, w, h, bpp};
    }
    // Takes x as a byte offset, so it fits 8-bit planes only.
    uint8_t At(int32_t x, int32_t y) const { return plane.Row(y)[x]; }
};

// Sets no blocks or tables, which is enough for planning and mirroring but not for decoding. The
// logical size is given by hand and must match the frames.
AniGifIndex Frames(std::initializer_list<AniFrame> frames, int32_t w, int32_t h) {
    AniGifIndex index;
    index.frames = frames;
    index.logicalWidth = w;
    index.logicalHeight = h;
    return index;
}

AniFrame F(int32_t left, int32_t top, int32_t w, int32_t h, uint8_t disposal, uint8_t transparent = 0) {
    AniFrame f;
    f.Left = left, f.Top = top, f.Width = w, f.Height = h, f.Disposal = disposal, f.Transparent = transparent;
    return f;
}
}  // namespace

TEST(PlanSurfaces, WhichSurfacesAGifGets) {
    // A plan starts with strip width, height and frame count. Widths add up and the tallest frame
    // sets the height: the second case has 4 + 2 + 3 = 9 by 5. With every frame disposing to the
    // background, that case also gets no canvas.
    const struct {
        const char* what;
        AniGifIndex index;
        AniSurfacePlan plan;
    } cases[] = {
        {"one frame keeps itself alone", Frames({F(2, 3, 5, 4, 1, 1)}, 7, 7), {5, 4, 1, false, false, true}},
        {"all dispose to background", Frames({F(0, 0, 4, 3, 2), F(0, 0, 2, 5, 2), F(1, 1, 3, 3, 2)}, 4, 5),
         {9, 5, 3, false, false, false}},
        {"disposal 1, frame 1 transparent", Frames({F(0, 0, 4, 4, 1, 1), F(0, 0, 4, 4, 1)}, 4, 4),
         {8, 4, 2, true, true, true}},
        {"disposal 1 and 0, opaque, covering", Frames({F(0, 0, 4, 4, 1), F(1, 1, 2, 2, 0, 1)}, 4, 4),
         {6, 4, 2, true, false, true}},
        {"transparent later, frame 1 short", Frames({F(0, 0, 4, 3, 1), F(0, 0, 4, 4, 0, 1)}, 4, 4),
         {8, 4, 2, true, true, true}},
        {"one disposal 3", Frames({F(0, 0, 4, 4, 0), F(0, 0, 4, 4, 3)}, 4, 4), {8, 4, 2, true, true, true}},
        {"disposal 2 among 1", Frames({F(0, 0, 4, 4, 2), F(0, 0, 4, 4, 1)}, 4, 4), {8, 4, 2, true, true, true}},
    };
    for (const auto& c : cases) {
        const auto plan = PlanSurfaces(c.index);
        ASSERT_TRUE(plan.has_value()) << c.what;
        EXPECT_EQ(*plan, c.plan) << c.what;
        // In a designer only frame 1 is decoded: its own size, no canvas.
        const auto first = PlanSurfaces(c.index, true);
        ASSERT_TRUE(first.has_value()) << c.what;
        EXPECT_EQ(first->stripFrames, 1) << c.what;
        EXPECT_EQ(first->stripWidth, c.index.frames[0].Width) << c.what;
        EXPECT_EQ(first->stripHeight, c.index.frames[0].Height) << c.what;
        EXPECT_FALSE(first->canvas) << c.what;
        EXPECT_FALSE(first->mask) << c.what;
    }
}

TEST(PlanSurfaces, RefusesSurfacesPastTheLimit) {
    EXPECT_EQ(MaxSurfacePixels(), int64_t{1} << 28);
    // A file of a few hundred bytes: a 5000 x 5000 frame at (60000, 60000)
    // asks for a 65000 x 65000 canvas. The header walk refuses it before
    // anything is indexed; its index, had it been made, gets no surfaces.
    GifBuilder g(2);
    g.Fill(0, 0, 2, 2, 1).Control(1, 0);
    // An image descriptor with little-endian fields: 0x60, 0xEA is 60000 and 0x88, 0x13 is 5000.
    // After the flags come code size 8, a data block of two bytes and the terminator.
    g.bytes.insert(g.bytes.end(), {0x2C, 0x60, 0xEA, 0x60, 0xEA, 0x88, 0x13, 0x88, 0x13, 0, 8, 2, 0x00, 0x01, 0});
    g.End();
    ASSERT_LT(g.bytes.size(), 300u);
    EXPECT_EQ(ParseGIF(g.bytes).FrameCount(), 0);
    // 65000 * 65000 is 4225000000, which does not even fit a signed 32-bit integer.
    const AniGifIndex index = Frames({F(0, 0, 2, 2, 1), F(60000, 60000, 5000, 5000, 0)}, 65000, 65000);
    EXPECT_FALSE(PlanSurfaces(index).has_value());

    // The strip alone: 16385 x 16384 > 2^28; one column less fits.
    EXPECT_FALSE(PlanSurfaces(Frames({F(0, 0, 16385, 16384, 2), F(0, 0, 1, 1, 2)}, 16385, 16384)).has_value());
    // The second frame adds a column: (16383 + 1) * 16384 is exactly 2^28, so the limit itself is
    // still allowed.
    EXPECT_TRUE(PlanSurfaces(Frames({F(0, 0, 16383, 16384, 2), F(0, 0, 1, 1, 2)}, 16383, 16384)).has_value());
    // Nothing to hold.
    EXPECT_FALSE(PlanSurfaces(Frames({F(0, 0, 0, 5, 0)}, 0, 5)).has_value());
    EXPECT_FALSE(PlanSurfaces(AniGifIndex{}).has_value());
}

TEST(DecodeFramesIntoStrip, FramesSideBySideAsIndices) {
    GifBuilder g(8);
    g.Image(0, 0, 3, 2, {1, 2, 3, 4, 5, 6});
    // Interlaced 1 x 4: stored rows 0, 2, 1, 3.
    g.Image(0, 0, 1, 4, {10, 12, 11, 13}, 0, true);
    g.Image(0, 0, 2, 1, {7, 7});
    g.End();
    AniGifIndex index = ParseGIF(g.bytes);
    ASSERT_EQ(index.FrameCount(), 3);
    const AniSurfacePlan plan = *PlanSurfaces(index);
    OwnedPlane strip(plan.stripWidth, plan.stripHeight);
    std::fill(strip.memory.begin(), strip.memory.end(), 0xEE);  // decoding must write every frame pixel
    DecodeFramesIntoStrip(g.bytes, index, 1, 3, strip.plane);
    // After parsing, DataPos is a position in the file; decoding replaces it with the frame's
    // first strip column, the sum of the widths before it: 0, 3, 3 + 1.
    EXPECT_EQ(index.frames[0].DataPos, 0);
    EXPECT_EQ(index.frames[1].DataPos, 3);
    EXPECT_EQ(index.frames[2].DataPos, 4);
    // The interlaced frame comes out in display order, 10 to 13 downwards. Below the shorter
    // frames 0xEE remains, as decoding writes inside each frame's own rectangle.
    const uint8_t expected[4][6] = {
        {1, 2, 3, 10, 7, 7}, {4, 5, 6, 11, 0xEE, 0xEE}, {0xEE, 0xEE, 0xEE, 12, 0xEE, 0xEE}, {0xEE, 0xEE, 0xEE, 13, 0xEE, 0xEE}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(strip.At(x, y), expected[y][x]) << x << "," << y;
}

TEST(DecodeFramesIntoStrip, BrokenAndCutFramesKeepZeroWhereTheyStop) {
    GifBuilder g(8);
    g.Image(0, 0, 4, 1, {5, 5, 5, 5});
    g.Image(0, 0, 4, 1, {6, 6, 6, 6});
    g.End();
    AniGifIndex index = ParseGIF(g.bytes);
    ASSERT_EQ(index.FrameCount(), 2);
    // Frame 2's code size byte set to 0: the decoder refuses it whole.
    std::vector<uint8_t> broken = g.bytes;
    // start counts from 1, so start - 1 is the descriptor's first byte. The descriptor takes 10
    // bytes and no local table follows, which puts the code size at + 10.
    broken[static_cast<size_t>(index.blocks[1].start - 1 + 10)] = 0;
    OwnedPlane strip(8, 1);
    std::fill(strip.memory.begin(), strip.memory.end(), 0xEE);
    DecodeFramesIntoStrip(broken, index, 1, 2, strip.plane);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(strip.At(x, 0), 5);
    // Zeros, not 0xEE: a refused frame is still cleared, and frame 1 beside it is unharmed.
    for (int x = 4; x < 8; ++x) EXPECT_EQ(strip.At(x, 0), 0) << x;

    // The file cut after three data bytes of frame 1: the clear code and
    // the first pixel arrive, the rest does not.
    std::vector<uint8_t> cut(g.bytes.begin(), g.bytes.begin() + index.blocks[0].start - 1 + 15);
    // The cut at + 15 leaves 10 descriptor bytes, the code size, the block length and three data
    // bytes. The shorter file needs its own index, as the old one describes bytes that are gone.
    AniGifIndex cutIndex = ParseGIF(cut);
    ASSERT_EQ(cutIndex.FrameCount(), 1);
    OwnedPlane one(4, 1);
    std::fill(one.memory.begin(), one.memory.end(), 0xEE);
    DecodeFramesIntoStrip(cut, cutIndex, 1, 1, one.plane);
    EXPECT_EQ(one.At(0, 0), 5);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(one.At(x, 0), 0) << x;
}

TEST(OrientStripFrames, MirrorsPixelsAndPlacement) {
    AniGifIndex index = Frames({F(10, 5, 20, 3, 0), F(0, 0, 2, 2, 0)}, 100, 50);
    // Stands in for decoding: frame 1 takes columns 0 to 19, frame 2 columns 20 and 21.
    index.frames[0].DataPos = 0;
    index.frames[1].DataPos = 20;
    OwnedPlane strip(22, 3);
    // Rows are 22 wide and 30 apart in value, so each value names the one place it came from.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 22; ++x) strip.plane.Row(y)[x] = static_cast<uint8_t>(y * 30 + x);
    // Frames 1 to 1, orientation 1, which is left to right. Left becomes 100 - 20 - 10 = 70.
    OrientStripFrames(index, 1, 1, 1, strip.plane);
    EXPECT_EQ(index.frames[0].Left, 70);
    EXPECT_EQ(index.frames[0].Top, 5);
    EXPECT_EQ(strip.At(0, 1), 30 + 19);
    EXPECT_EQ(strip.At(19, 1), 30);
    EXPECT_EQ(strip.At(20, 0), 20);  // frame 2 not asked for
    EXPECT_EQ(index.frames[1].Left, 0);

    // Orientation 2 is top to bottom. It works on the strip as the first call left it, so frame 1
    // ends up turned both ways.
    OrientStripFrames(index, 1, 2, 2, strip.plane);
    EXPECT_EQ(index.frames[0].Top, 50 - 3 - 5);
    // 50 - 2 - 0: each frame is mirrored within the logical height by its own height.
    EXPECT_EQ(index.frames[1].Top, 48);
    EXPECT_EQ(strip.At(0, 0), 60 + 19);  // old bottom row, mirrored
    EXPECT_EQ(strip.At(20, 0), 30 + 20);  // frame 2's two rows swapped
    EXPECT_EQ(strip.At(20, 2), 60 + 20);  // below frame 2: untouched
}

TEST(OrientPlane, OneAndTwentyFourBits) {
    OwnedPlane mask(10, 2, 1);
    mask.plane.Row(0)[0] = 0b10100000;  // pixels 0 and 2
    mask.plane.Row(0)[1] = 0b00111111;  // pixel 8 clear, 9 clear, padding set
    // Pixel x moves to 9 - x, so 0 goes to 9 and 2 to 7. Counting from the padded row end instead
    // would pull padding bits into the picture.
    OrientPlane(mask.plane, 1);
    EXPECT_EQ(mask.plane.Row(0)[0], 0b00000001);  // pixel 7
    EXPECT_EQ(mask.plane.Row(0)[1], 0b01111111);  // pixel 9; the padding stays
    OwnedPlane canvas(3, 2, 24);
    for (int i = 0; i < 9; ++i) canvas.plane.Row(0)[i] = static_cast<uint8_t>(i + 1);
    // Orientation 3 turns both ways: row 0 lands in row 1 with its pixels reversed, while the
    // three bytes within a pixel keep their order.
    OrientPlane(canvas.plane, 3);
    const uint8_t bottom[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(canvas.plane.Row(1)[i], bottom[i]) << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(canvas.plane.Row(0)[i], 0) << i;
}

TEST(SaveRect, PutsBackTheBytesItTook) {
    const struct {
        int32_t bpp, x, y, w, h;
        // Rows of 1-bit planes are saved in whole bytes: pixels 6 to 9 touch bytes 0 and 1, and
        // over three rows that makes 6. At 24 bits, 2 * 2 pixels of 3 bytes make 12.
        size_t bytes;
    } cases[] = {{24, 1, 1, 2, 2, 12}, {1, 6, 0, 4, 3, 6}, {1, 0, 0, 40, 1, 5}, {1, 39, 2, 1, 1, 1}};
    for (const auto& c : cases) {
        OwnedPlane p(40, 3, c.bpp);
        for (size_t i = 0; i < p.memory.size(); ++i) p.memory[i] = static_cast<uint8_t>(i * 7);
        const std::vector<uint8_t> before = p.memory;
        const SavedRect saved = SaveRect(p.plane, c.x, c.y, c.w, c.h);
        EXPECT_EQ(saved.bytes.size(), c.bytes) << c.bpp << " " << c.x;
        // Wiping the plane means that whatever returns must come from saved.
        std::fill(p.memory.begin(), p.memory.end(), 0);
        RestoreRect(p.plane, saved);
        for (int32_t y = 0; y < 3; ++y) {
            const int64_t rowStart = y * p.plane.stride;
            for (int64_t b = 0; b < p.plane.stride; ++b) {
                // For 1 bit the test goes by bytes, since neighbours sharing a byte with the
                // rectangle come back too: for x = 6, w = 4 that is pixels 0 to 15.
                const bool inside = y >= c.y && y < c.y + c.h &&
                                    (c.bpp == 1 ? b >= c.x / 8 && b <= (c.x + c.w - 1) / 8 : b >= c.x * 3 && b < (c.x + c.w) * 3);
                EXPECT_EQ(p.memory[size_t(rowStart + b)], inside ? before[size_t(rowStart + b)] : 0) << c.bpp << " " << y << " " << b;
            }
        }
    }
    OwnedPlane p(4, 4, 24);
    // Columns 3 and 4 of a plane 4 wide: a rectangle that sticks out is not clipped but saves
    // nothing.
    EXPECT_TRUE(SaveRect(p.plane, 3, 0, 2, 1).bytes.empty());  // outside
}
