/*
 * Checks the GIF LZW encoder at two levels. The first tests compare its raw output with known
 * bytes, walk the sub-block lengths and make sure that refused input writes nothing. The others
 * wrap the output in a minimal GIF file, let giflib decode it and compare the indices, so they
 * need gif2rgb and are left out on Windows. Random input comes from NoiseIndices, whose fixed
 * seeds keep it the same from run to run.
 */
#include "base/ByteOrder.h"
#include "palette/gif/mGIFLZWEnc.h"

#include <gtest/gtest.h>

#include <random>

#include "PaletteTestUtil.h"
#include "palette/dib/cDIB.h"

namespace {
cDIB Frame(int32_t w, int32_t h, const std::vector<uint8_t>& indices) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 8));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dib.Row(y)[x] = indices[static_cast<size_t>(y) * w + x];
    return dib;
}

std::vector<uint8_t> Encode(const cDIB& dib, uint8_t initBits, bool interlaced) {
    std::vector<uint8_t> out;
    EncodeFrameLZW(out, dib, initBits, interlaced);
    return out;
}

// The data sub-blocks' lengths, checking that they cover the data exactly.
std::vector<int> BlockLengths(const std::vector<uint8_t>& data) {
    std::vector<int> lengths;
    size_t at = 0;
    while (at < data.size()) {
        lengths.push_back(data[at]);
        // Each block is a length byte followed by that many bytes. A last block that claims more
        // than is left carries the position past the end, and the check below fails.
        at += 1 + data[at];
    }
    EXPECT_EQ(at, data.size());
    return lengths;
}

std::vector<uint8_t> NoiseIndices(size_t count, int colors, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> v(count);
    for (auto& i : v) i = static_cast<uint8_t>(random() % colors);
    return v;
}
}  // namespace

TEST(GifLzw, SmallestFrame) {
    // With a first code width of 3 bits, clear is 4 and end is 5. The codes 4, 0, 5 packed from
    // the low bit up give 4 + 0 x 8 + 5 x 64 = 324 = 0x144, written as 0x44, 0x01 after the length
    // 2.
    EXPECT_EQ(Encode(Frame(1, 1, {0}), 3, false), (std::vector<uint8_t>{2, 0x44, 0x01}));
    EXPECT_EQ(Encode(Frame(1, 1, {0}), 3, true), (std::vector<uint8_t>{2, 0x44, 0x01}));
}

TEST(GifLzw, SubBlocksCarry254BytesButTheLast) {
    const cDIB dib = Frame(200, 100, NoiseIndices(20000, 256, 5));
    const std::vector<uint8_t> data = Encode(dib, 9, false);
    const std::vector<int> lengths = BlockLengths(data);
    ASSERT_GT(lengths.size(), 3u);
    for (size_t i = 0; i + 1 < lengths.size(); ++i) ASSERT_EQ(lengths[i], 254) << i;
    EXPECT_GE(lengths.back(), 1);
    EXPECT_LE(lengths.back(), 254);
    EXPECT_EQ(Encode(dib, 9, false), data);  // the same bytes again
}

TEST(GifLzw, OtherDepthsAndCodeSizesWriteNothing) {
    cDIB deep;
    ASSERT_TRUE(deep.Create(4, 4, 32));
    EXPECT_TRUE(Encode(deep, 9, false).empty());
    EXPECT_TRUE(Encode(cDIB(), 9, false).empty());
    // This frame is valid, so only the code size can be the reason for the refusal; 3 and 9 are
    // accepted in the tests above.
    const cDIB dib = Frame(2, 2, {0, 1, 1, 0});
    EXPECT_TRUE(Encode(dib, 2, false).empty());
    EXPECT_TRUE(Encode(dib, 10, false).empty());
}

#ifndef _WIN32
namespace {
// A GIF of one frame around our image data; palette entry i is (i, 0, 255 - i)
// so the decoded red channel is the index.
std::vector<uint8_t> WrapInGif(const cDIB& dib, int paletteBits, bool interlacedData, bool interlaceFlag) {
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a'};
    auto le16 = [&](int v) { AppendLE16(g, static_cast<uint16_t>(v)); };
    le16(dib.Width());
    le16(dib.Height());
    // The low three bits hold the number of palette bits less one: 5 bits store 4, for 32 entries.
    g.push_back(static_cast<uint8_t>(0xF0 | (paletteBits - 1)));
    g.push_back(0);
    g.push_back(0);
    for (int i = 0; i < (1 << paletteBits); ++i) {
        g.push_back(static_cast<uint8_t>(i));
        g.push_back(0);
        g.push_back(static_cast<uint8_t>(255 - i));
    }
    g.push_back(0x2C);
    le16(0);
    le16(0);
    le16(dib.Width());
    le16(dib.Height());
    // Kept apart from interlacedData so that a test can write the rows in interlaced order while
    // telling the decoder that they are not.
    g.push_back(interlaceFlag ? 0x40 : 0);
    // GIF does not allow a minimum code size below 2, even with two colours. The encoder takes the
    // first code width, one bit more, which makes room for the clear and end codes.
    const int codeSize = paletteBits < 2 ? 2 : paletteBits;
    g.push_back(static_cast<uint8_t>(codeSize));
    EncodeFrameLZW(g, dib, static_cast<uint8_t>(codeSize + 1), interlacedData);
    // The encoder writes no terminator, so the empty block that ends the data is added here,
    // before the trailer.
    g.push_back(0);
    g.push_back(0x3B);
    return g;
}

}  // namespace

TEST(GifLzw, GiflibDecodesRandomFrames) {
    REQUIRE_TOOL("gif2rgb");
    struct Case {
        int32_t w, h, paletteBits;
        bool interlaced;
    };
    const Case cases[] = {
        {1, 1, 1, false},   {1, 5, 2, true},     {7, 3, 3, true},     {2, 2, 1, true},
        {37, 29, 4, false}, {37, 29, 5, true},   {300, 200, 8, false}, {301, 203, 8, true},
        {64, 64, 6, false}, {1024, 1024, 8, false}, {500, 9, 7, true},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        const std::vector<uint8_t> indices =
            NoiseIndices(static_cast<size_t>(c.w) * c.h, 1 << c.paletteBits, seed++);
        const cDIB dib = Frame(c.w, c.h, indices);
        const std::string name = "lzw" + std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(GiflibIndices(WrapInGif(dib, c.paletteBits, c.interlaced, c.interlaced), name), indices)
            << c.w << "x" << c.h << " with " << (1 << c.paletteBits) << " colours";
    }
}

TEST(GifLzw, TableResetAfter4096CodesDecodes) {
    REQUIRE_TOOL("gif2rgb");
    // Noise of 256 colours fills the table every few thousand pixels; smooth
    // runs in between make long strings and 12-bit codes.
    std::vector<uint8_t> indices = NoiseIndices(512 * 512, 256, 99);
    // Runs of 700 equal pixels, cycling through 0 to 3.
    for (size_t i = 100000; i < 140000; ++i) indices[i] = static_cast<uint8_t>((i / 700) & 3);
    const cDIB dib = Frame(512, 512, indices);
    EXPECT_EQ(GiflibIndices(WrapInGif(dib, 8, false, false), "reset"), indices);
    // Few colours and long runs reach 4096 codes with short codes too.
    std::vector<uint8_t> runs = NoiseIndices(400 * 300, 4, 5);
    for (size_t i = 0; i < runs.size(); ++i)
        if ((i / 37) % 3 == 0) runs[i] = 1;
    const cDIB runFrame = Frame(400, 300, runs);
    EXPECT_EQ(GiflibIndices(WrapInGif(runFrame, 2, true, true), "reset2"), runs);
}

TEST(GifLzw, InterlacedRowsGoInFourPasses) {
    REQUIRE_TOOL("gif2rgb");
    // Each row holds its own number; a decoder told the data is not
    // interlaced shows the rows in the order they were written.
    for (int32_t h : {5, 1, 2, 3, 4, 9, 17}) {
        std::vector<uint8_t> indices;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 3; ++x) indices.push_back(static_cast<uint8_t>(y));
        const cDIB dib = Frame(3, h, indices);
        const std::vector<uint8_t> raw = GiflibIndices(WrapInGif(dib, 5, true, false), "order");
        ASSERT_EQ(raw.size(), indices.size());
        std::vector<int> order;
        for (int y = 0; y < h; ++y) order.push_back(raw[y * 3]);
        std::vector<int> expected;
        for (int pass = 0; pass < 4; ++pass) {
            // For 5 rows the passes give 0, then 4, then 2, then 1 and 3. With fewer rows a pass
            // may start beyond the picture and adds nothing.
            static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int y = kStart[pass]; y < h; y += kStep[pass]) expected.push_back(y);
        }
        EXPECT_EQ(order, expected) << h << " rows";
        if (h == 5) EXPECT_EQ(order, (std::vector<int>{0, 4, 2, 1, 3}));
    }
}
#endif
