#include "palette/anigif/AniGifIndex.h"

#include <gtest/gtest.h>

#include "GifBuilder.h"

namespace {
// Two 2 x 1 frames, the second with a control block.
GifBuilder TwoFrames() {
    GifBuilder g(4);
    g.Fill(0, 0, 2, 1, 1);
    g.Control(1, 7).Fill(1, 0, 2, 1, 2);
    return g;
}
}  // namespace

TEST(ParseGIF, SignatureInAnyCase) {
    const struct {
        const char* signature;
        int32_t frames;
    } cases[] = {{"GIF89a", 1}, {"GIF89A", 1}, {"gif87a", 1}, {"GiF87A", 1}, {"GIF88a", 0}, {"JIF89a", 0}};
    for (const auto& c : cases) {
        GifBuilder g(2, c.signature);
        g.Fill(0, 0, 1, 1, 0).End();
        EXPECT_EQ(ParseGIF(g.bytes).FrameCount(), c.frames) << c.signature;
    }
    EXPECT_EQ(ParseGIF(std::vector<uint8_t>{'G', 'I', 'F', '8', '9'}).FrameCount(), 0);
    EXPECT_EQ(ParseGIF(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0}).FrameCount(), 0);  // no screen byte
}

// A GIF the header walk finds too large is not indexed, whatever the case
// of its signature: a 16384 x 16384 frame in two bytes of LZW data (the
// strip would hold it whole), a frame placed at (16000, 16000) of a 16 x 16
// screen (the canvas would be 16001 x 16001). One of its data's worth is.
TEST(ParseGIF, NoFramesOfAGifTheWalkRefuses) {
    for (const char* signature : {"GIF89a", "gif89a", "GiF87A"}) {
        GifBuilder huge(2, signature, 16384, 16384);
        huge.bytes.insert(huge.bytes.end(), {0x2C, 0, 0, 0, 0, 0x00, 0x40, 0x00, 0x40, 0, 2, 1, 0x2C, 0});
        huge.End();
        EXPECT_EQ(ParseGIF(huge.bytes).FrameCount(), 0) << signature;

        GifBuilder far(2, signature);
        far.Fill(0, 0, 2, 2, 1);
        far.bytes.insert(far.bytes.end(), {0x2C, 0x80, 0x3E, 0x80, 0x3E, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0});
        far.End();
        EXPECT_EQ(ParseGIF(far.bytes).FrameCount(), 0) << signature;

        GifBuilder near(2, signature);
        near.Fill(0, 0, 2, 2, 1);
        near.bytes.insert(near.bytes.end(), {0x2C, 0x00, 0x01, 0x00, 0x01, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0});
        near.End();
        EXPECT_EQ(ParseGIF(near.bytes).FrameCount(), 2) << signature;  // at (256, 256): within 4096 x 4096
    }
}

TEST(ParseGIF, GraphicControlFields) {
    const struct {
        uint8_t disposalBits;
        bool first;  // the block belongs to frame 1
        uint8_t disposal;
    } cases[] = {{1, true, 1}, {2, true, 2}, {3, true, 0}, {3, false, 3}, {5, false, 0}, {7, true, 0}, {4, false, 0}};
    for (const auto& c : cases) {
        GifBuilder g(4);
        if (!c.first) g.Fill(0, 0, 1, 1, 0);
        g.Control(c.disposalBits, 12, 3).Fill(0, 0, 1, 1, 0).End();
        const AniGifIndex index = ParseGIF(g.bytes);
        ASSERT_EQ(index.FrameCount(), c.first ? 1 : 2);
        const AniFrame& f = index.frames.back();
        EXPECT_EQ(f.Disposal, c.disposal) << int(c.disposalBits) << " first " << c.first;
        EXPECT_EQ(f.Delay, 120);
        EXPECT_EQ(f.Transparent, 1);
        EXPECT_EQ(f.TransIndex, 3);
    }
}

TEST(ParseGIF, FrameRecordsBlocksAndPositions) {
    GifBuilder g = TwoFrames();
    g.End();
    const AniGifIndex index = ParseGIF(g.bytes);
    ASSERT_EQ(index.FrameCount(), 2);
    // Frame 1 has no control block: its own descriptor at 1-based 26
    // (13 header bytes, 12 of table), no delay, disposal or transparency.
    EXPECT_EQ(index.frames[0], (AniFrame{0, 0, 2, 1, 0, 0, 26, 0, 0, 0}));
    EXPECT_EQ(index.blocks[0].start, 26);
    // Descriptor 10, code size 1, data sub-block, terminator.
    EXPECT_EQ(g.bytes[static_cast<size_t>(index.blocks[0].start + index.blocks[0].length - 2)], 0);
    EXPECT_EQ(index.blocks[0].start + index.blocks[0].length, index.frames[1].DataPos);
    EXPECT_EQ(g.bytes[static_cast<size_t>(index.frames[1].DataPos - 1)], 0x21);
    EXPECT_EQ(index.blocks[1].start, index.frames[1].DataPos + 8);
    EXPECT_EQ(index.frames[1].Delay, 70);
    EXPECT_EQ(index.frames[1].Disposal, 1);
    EXPECT_EQ(index.frames[1].Left, 1);
}

TEST(ParseGIF, LogicalSizeFromTheFramesNotTheHeader) {
    GifBuilder g(2, "GIF89a", 500, 400);
    g.Fill(3, 10, 4, 2, 0).Fill(1, 2, 5, 3, 1).Fill(0, 0, 1, 1, 1).End();
    const AniGifIndex index = ParseGIF(g.bytes);
    EXPECT_EQ(index.logicalWidth, 7);
    EXPECT_EQ(index.logicalHeight, 12);
}

TEST(ParseGIF, ColorTablesGlobalAndLocal) {
    GifBuilder g(4);
    g.Fill(0, 0, 1, 1, 0).Fill(0, 0, 1, 1, 0, 2).Fill(0, 0, 1, 1, 0).Fill(0, 0, 1, 1, 0, 8).End();
    const AniGifIndex index = ParseGIF(g.bytes);
    ASSERT_EQ(index.FrameCount(), 4);
    EXPECT_EQ(index.frames[0].TableIndex, 0);
    EXPECT_EQ(index.frames[1].TableIndex, 1);
    EXPECT_EQ(index.frames[2].TableIndex, 0);
    EXPECT_EQ(index.frames[3].TableIndex, 2);
    ASSERT_EQ(index.tables.size(), 3u);
    EXPECT_EQ(index.tables[0], (AniColorTable{0x000000, 0x010203, 0x020406, 0x030609}));
    EXPECT_EQ(index.tables[1].size(), 2u);
    EXPECT_EQ(index.tables[2].size(), 8u);
    EXPECT_EQ(index.tables[2][7], 0x070E15);
}

TEST(ParseGIF, FrameWithoutAnyTableLoadsNothing) {
    GifBuilder g(0);
    g.Fill(0, 0, 1, 1, 0, 2).Fill(0, 0, 1, 1, 0).End();
    EXPECT_EQ(ParseGIF(g.bytes).FrameCount(), 0);
    GifBuilder local(0);
    local.Fill(0, 0, 1, 1, 0, 2).Fill(0, 0, 1, 1, 0, 4).End();
    EXPECT_EQ(ParseGIF(local.bytes).FrameCount(), 2);
}

TEST(ParseGIF, NetscapeLoopBlock) {
    const struct {
        uint8_t subLength;
        int32_t loops;
    } cases[] = {{3, 513}, {4, 0}, {2, 0}};
    for (const auto& c : cases) {
        GifBuilder g(2);
        g.Loop(513, c.subLength).Fill(0, 0, 1, 1, 0).End();
        const AniGifIndex index = ParseGIF(g.bytes);
        EXPECT_EQ(index.FrameCount(), 1) << int(c.subLength);
        EXPECT_EQ(index.loops, c.loops) << int(c.subLength);
    }
    GifBuilder lower(2);
    lower.Loop(9);
    for (size_t i = 0; i < lower.bytes.size(); ++i)
        if (lower.bytes[i] >= 'A' && lower.bytes[i] <= 'Z' && i > 13) lower.bytes[i] = static_cast<uint8_t>(lower.bytes[i] + 32);
    lower.Fill(0, 0, 1, 1, 0).End();
    EXPECT_EQ(ParseGIF(lower.bytes).loops, 9);
}

TEST(ParseGIF, ControlBlockWithoutTransparencyEndsAtItsTerminator) {
    // A size byte of 0x30 would swallow the image if it were trusted.
    GifBuilder g(2);
    g.Control(0, 10);
    g.bytes[g.bytes.size() - 6] = 0x30;
    g.Fill(0, 0, 1, 1, 1).End();
    const AniGifIndex index = ParseGIF(g.bytes);
    ASSERT_EQ(index.FrameCount(), 1);
    EXPECT_EQ(index.frames[0].Delay, 100);
}

TEST(ParseGIF, TruncatedBytesKeepTheFramesRead) {
    GifBuilder full = TwoFrames();
    full.End();
    const AniGifIndex whole = ParseGIF(full.bytes);
    const int32_t secondImage = whole.blocks[1].start - 1;  // 0-based 0x2C
    const struct {
        size_t length;
        int32_t frames;
    } cases[] = {
        {static_cast<size_t>(secondImage) + 5, 1},   // inside the descriptor
        {static_cast<size_t>(secondImage) + 11, 2},  // after the code size byte: data cut off
        {full.bytes.size() - 1, 2},                  // no trailer
        {30, 0},                                     // inside frame 1's descriptor
        {20, 0},                                     // inside the global table
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> cut(full.bytes.begin(), full.bytes.begin() + static_cast<std::ptrdiff_t>(c.length));
        EXPECT_EQ(ParseGIF(cut).FrameCount(), c.frames) << c.length;
    }
}

TEST(ParseGIF, UnknownBlocksAndBytes) {
    GifBuilder g(2);
    g.bytes.insert(g.bytes.end(), {0x00, 0x21, 0xFE, 3, 'a', 'b', 'c', 0});  // padding, a comment
    g.Fill(0, 0, 1, 1, 0);
    g.bytes.push_back(0x99);  // ends the walk like a trailer
    g.Fill(0, 0, 1, 1, 0).End();
    EXPECT_EQ(ParseGIF(g.bytes).FrameCount(), 1);
}
