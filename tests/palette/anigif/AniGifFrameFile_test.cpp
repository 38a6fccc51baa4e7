/*
 * Checks that one frame can be taken out of a decoded strip and written as a GIF of its own. Load
 * takes the bytes through ParseGIF, PlanSurfaces and DecodeFramesIntoStrip, and WriteFrameGif then
 * needs both the strip and the index that decoding updated. The results are checked byte by byte
 * and by decoding them again.
 */
#include "palette/anigif/AniGifFrameFile.h"

#include <gtest/gtest.h>

#include "../PaletteTestUtil.h"
#include "GifBuilder.h"

namespace {
struct Loaded {
    std::vector<uint8_t> memory;
    // Points into memory. Moving a Loaded keeps that buffer, but a copy's strip would still point
    // at the buffer of the original.
    PixelPlane strip;
    AniGifIndex index;
};

// The GIF must yield a surface plan, because the result of PlanSurfaces is dereferenced at once.
Loaded Load(const std::vector<uint8_t>& gif) {
    Loaded l;
    l.index = ParseGIF(gif);
    const AniSurfacePlan plan = *PlanSurfaces(l.index);
    const int64_t stride = DibRowBytes(plan.stripWidth, 8);
    l.memory.assign(static_cast<size_t>(stride * plan.stripHeight), 0);
    l.strip = {l.memory.data(), stride, plan.stripWidth, plan.stripHeight, 8};
    DecodeFramesIntoStrip(gif, l.index, 1, plan.stripFrames, l.strip);
    return l;
}

std::vector<uint8_t> Ramp(size_t n, int32_t modulo) {
    std::vector<uint8_t> v(n);
    // For modulo 16 this runs 0, 7, 14, 5, 12 and so on, reaching all 16 values, so a shifted or
    // swapped pixel shows.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 % modulo);
    return v;
}
}  // namespace

TEST(WriteFrameGif, OneImageFileOfTheFrame) {
    GifBuilder g(4);
    g.Fill(0, 0, 2, 2, 1);
    g.Control(2, 25, 5).Image(3, 1, 7, 3, Ramp(21, 16), 16);
    g.End();
    const Loaded l = Load(g.bytes);
    ASSERT_EQ(l.index.FrameCount(), 2);

    const std::vector<uint8_t> plain = WriteFrameGif(l.index, 1, l.strip);
    ASSERT_GT(plain.size(), 13u);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 6), "GIF89a");
    EXPECT_EQ(plain[6] | plain[7] << 8, 2);
    // The low three bits n stand for 2^(n + 1) entries: n = 1 gives 4.
    EXPECT_EQ(plain[10], 0x80 | 1 << 4 | 1);  // a global table of 4
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 13, plain.begin() + 25),
              (std::vector<uint8_t>{0, 0, 0, 1, 2, 3, 2, 4, 6, 3, 6, 9}));
    EXPECT_EQ(plain[25], 0x2C);  // no control block for an opaque frame
    EXPECT_EQ(plain.back(), 0x3B);

    const std::vector<uint8_t> second = WriteFrameGif(l.index, 2, l.strip);
    EXPECT_EQ(second[6] | second[7] << 8, 7);
    EXPECT_EQ(second[8] | second[9] << 8, 3);
    // The frame's local table of 16 becomes the file's global one, so the control block starts at
    // 13 + 48 = 61.
    const size_t control = 13 + 16 * 3;
    // The packed byte is 1, the transparency flag alone: the frame's disposal 2 is not carried
    // over, but its delay 25 and index 5 are.
    EXPECT_EQ(std::vector<uint8_t>(second.begin() + control, second.begin() + control + 8),
              (std::vector<uint8_t>{0x21, 0xF9, 4, 1, 25, 0, 5, 0}));
    EXPECT_EQ(second[control + 8 + 1], 0);  // placed at (0, 0)

    // Frames count from 1, so 0 and 3 both lie outside this two-frame file.
    EXPECT_TRUE(WriteFrameGif(l.index, 0, l.strip).empty());
    EXPECT_TRUE(WriteFrameGif(l.index, 3, l.strip).empty());

#ifndef _WIN32
    if (!HaveTool("gif2rgb")) GTEST_SKIP() << "giflib-tools is not installed";
    // Table entry i has red i: giflib's red is the index.
    EXPECT_EQ(GiflibIndices(second, "anigif-frame2"), Ramp(21, 16));
    EXPECT_EQ(GiflibIndices(plain, "anigif-frame1"), std::vector<uint8_t>(4, 1));
#endif
}

TEST(WriteFrameGif, IndicesBeyondTheTableStayValid) {
    // A 2-entry table whose frame holds index 200: the codes must still
    // decode to it.
    GifBuilder g(2);
    g.Image(0, 0, 3, 1, {0, 200, 1});
    g.End();
    const Loaded l = Load(g.bytes);
    const std::vector<uint8_t> file = WriteFrameGif(l.index, 1, l.strip);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file[10] & 7, 7);  // 256 entries, the first two from the table
    const AniGifIndex back = ParseGIF(file);
    ASSERT_EQ(back.FrameCount(), 1);
    std::vector<uint8_t> memory(4, 0xEE);
    // Decoding writes to the index it is given, so it gets a copy that is not const.
    AniGifIndex index = back;
    DecodeFramesIntoStrip(file, index, 1, 1, PixelPlane{memory.data(), 4, 3, 1, 8});
    EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + 3), (std::vector<uint8_t>{0, 200, 1}));
}
