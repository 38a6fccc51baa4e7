/*
 * Tests cGIFparser in both directions: reading GIF files into 32-bit images and writing such
 * images as GIF. For reading, small helpers put together header, extension, descriptor and LZW
 * bytes, so that each case can bend one part of the format and name the refusal it expects. For
 * writing, the saved bytes are taken apart again to check table, transparency and LZW data, and
 * are mostly read back to compare pixels. Outside Windows, external decoders check the written
 * files as well, where they are installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestPaths.h"
#include "ProcessScratch.h"
#include "image/ImageTestUtil.h"
#include "image/cGIFparser.h"

namespace {

using Px = std::array<uint8_t, 4>;
using Bytes = std::vector<uint8_t>;

// Components run blue, green, red, alpha, as the image stores them, so red has its 255 in third
// place.
constexpr Px R{0, 0, 255, 255}, G{0, 255, 0, 255}, B{255, 0, 0, 255}, W{255, 255, 255, 255}, K{0, 0, 0, 255};
constexpr Px kClear{0, 0, 0, 0};

// The picture of fixtures/gif (see its README), top row first.
std::vector<Px> FixturePicture(const Px* transparent) {
    const Px colours[] = {R, G, B, W, K};
    std::vector<Px> out;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            // The picture is a formula, so nothing has to be stored: x = 1, y = 1 gives (3 + 2 +
            // 1) % 5 = 1, which is green.
            const Px& c = colours[(x * 3 + y * 2 + (x * y) % 3) % 5];
            // Transparency is matched by colour, so every blue pixel of the transparent fixture
            // turns into four zero bytes.
            out.push_back(transparent && c == *transparent ? kClear : c);
        }
    return out;
}

TEST(cGIFparser, ReadsFilesOfReferenceTools) {
    struct Case {
        const char* file;
        bool transparentBlue;
    };
    for (const Case& c : {Case{"interlaced.gif", false}, Case{"transp.gif", true}, Case{"twoframes.gif", false}}) {
        const Bytes file = ReadTestFile(std::string(QM_FIXTURE_DIR) + "/gif/" + c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        c32bppDIB image;
        ASSERT_TRUE(cGIFparser().LoadStream(file, image, 0, static_cast<int64_t>(file.size()))) << c.file;
        EXPECT_EQ(image.Width(), 6) << c.file;
        EXPECT_EQ(image.Height(), 10) << c.file;
        EXPECT_EQ(StoredPixels(image), FixturePicture(c.transparentBlue ? &B : nullptr)) << c.file;
        EXPECT_EQ(image.Alpha(), c.transparentBlue ? 1 : 0) << c.file;
        EXPECT_EQ(image.ImageType(), 9) << c.file;
    }
}

// LZW data that never lets the code table grow: a clear code before every
// 2^size - 2 literal codes keeps the width at size + 1.
Bytes LiteralLzw(const Bytes& indices, int size) {
    Bytes data;
    uint32_t acc = 0;
    int bits = 0;
    // For size 2 the codes are 3 bits wide, 4 is the clear code and 5 the end code. The size must
    // be at least 2, since clear - 2 is a divisor below and would be 0 for size 1.
    const int width = size + 1, clear = 1 << size;
    auto put = [&](int code) {
        // Codes are packed from the lowest bit up, and whole bytes leave from the low end of the
        // accumulator.
        acc |= static_cast<uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            data.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        // After a clear the first literal adds no table entry and each later one adds one. With
        // size 2 the next free code is 6, and a third literal would bring it to 8 and widen the
        // codes to 4 bits, so a clear comes after every two. Indices 0, 1, 2, 3 become the codes
        // 4, 0, 1, 4, 2, 3, 5, which pack into the bytes 0x44, 0xA8, 0x15.
        if (i % static_cast<size_t>(clear - 2) == 0) put(clear);
        put(indices[i]);
    }
    put(clear + 1);
    // The end code rarely ends on a byte boundary, so the remaining bits go out as a last byte
    // padded with zeros.
    if (bits) data.push_back(static_cast<uint8_t>(acc));
    Bytes blocks{static_cast<uint8_t>(size)};
    // A sub-block's length has to fit in one byte, hence pieces of at most 255. Length 0 is kept
    // for the terminator added after the loop.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        blocks.push_back(static_cast<uint8_t>(n));
        blocks.insert(blocks.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                      data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    blocks.push_back(0);
    return blocks;
}

// Table of 4 entries: red, green, blue, white (as RGB triples).
const Bytes kTable4 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// Builds the 6-byte signature and the 7-byte screen descriptor, little-endian, with kTable4 behind
// them if asked for. In the flags 0x81, the top bit announces the table and the low three bits
// give its size: 2 << 1 = 4 entries.
Bytes Header(const char* sig, uint16_t w, uint16_t h, bool globalTable) {
    const Bytes screen = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                          static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(globalTable ? 0x81 : 0), 0, 0};
    Bytes b(sig, sig + 6);
    b.insert(b.end(), screen.begin(), screen.end());
    if (globalTable) b.insert(b.end(), kTable4.begin(), kTable4.end());
    return b;
}
// Bit 0 of the flags switches transparency on. The index sits at offset 6 of the 8 bytes, which is
// where Parse looks for it too.
Bytes Gce(bool transparent, uint8_t index) { return {0x21, 0xF9, 4, static_cast<uint8_t>(transparent), 0, 0, index, 0}; }
// The image is placed at (3, 4), outside the 2 x 2 screen used by most cases. The reader is still
// expected to return just the image at its own size, so the position must not shift or clip it.
Bytes Descriptor(uint16_t w, uint16_t h, uint8_t flags) {
    return {0x2C, 3, 0, 4, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
            static_cast<uint8_t>(h >> 8), flags};
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(cGIFparser, ReadsTheFirstImageOfHandMadeFiles) {
    const Bytes pixels = LiteralLzw({0, 1, 2, 3}, 2);  // red, green, blue, white
    const Bytes image = Join({Descriptor(2, 2, 0), pixels});
    const Bytes trailer = {0x3B};
    const Bytes withTable = Header("GIF89a", 2, 2, true);
    const Bytes appExt = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    const Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 0};
    using Why = ReadRefusal;
    struct Case {
        const char* what;
        Bytes file;
        std::vector<Px> want;  // empty: refused (False)
        ReadRefusal why = ReadRefusal::None;
        int32_t alpha = 0;
    };
    // Each damaged case breaks one thing. In "first code not a colour" the low three bits of 0x0E
    // are 6, which is neither a colour, the clear code 4 nor the end code 5, and has no table
    // entry yet. "Global table past the end" keeps 15 bytes: the 13-byte header and 2 of the 12
    // table bytes. The flags 0x87 promise 256 entries, or 768 bytes, where 3 follow. An index that
    // no pixel uses still sets the alpha class to 1, because the control block alone decides it.
    const Case cases[] = {
        {"plain", Join({Header("GIF89a", 2, 2, true), image, trailer}), {R, G, B, W}},
        {"signature in any case, screen smaller than the image",
         Join({Header("gIf87A", 1, 1, true), image, trailer}), {R, G, B, W}},
        {"extensions and padding skipped", Join({Header("GIF89a", 2, 2, true), appExt, {0}, comment, image, trailer}),
         {R, G, B, W}},
        {"transparent index", Join({Header("GIF89a", 2, 2, true), Gce(true, 1), image, trailer}), {R, kClear, B, W}, Why::None, 1},
        {"transparent index no pixel uses", Join({Header("GIF89a", 2, 2, true), Gce(true, 200), image}), {R, G, B, W}, Why::None, 1},
        {"later control block clears transparency",
         Join({Header("GIF89a", 2, 2, true), Gce(true, 1), Gce(false, 2), image, trailer}), {R, G, B, W}},
        {"later control block sets the index",
         Join({Header("GIF89a", 2, 2, true), Gce(true, 1), Gce(true, 3), image, trailer}), {R, G, B, kClear}, Why::None, 1},
        {"local table replaces the global one",
         Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0x81), {9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6}, pixels}),
         {{9, 9, 9, 255}, {8, 8, 8, 255}, {7, 7, 7, 255}, {6, 6, 6, 255}}},
        {"local table only", Join({Header("GIF89a", 2, 2, false), Descriptor(2, 2, 0x81), kTable4, pixels}),
         {R, G, B, W}},
        {"index past a 2-entry table is black",
         Join({Header("GIF89a", 2, 2, false), Descriptor(2, 2, 0x80), {1, 2, 3, 4, 5, 6}, LiteralLzw({0, 1, 2, 3}, 2)}),
         {{3, 2, 1, 255}, {6, 5, 4, 255}, K, K}},
        {"image data ending before the last pixel",
         Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0), LiteralLzw({3, 2, 1}, 2)}), {}, Why::Truncated},
        // A huge image with little data is claimed beyond the picture budget:
        // tests/fixtures/hostile/gif-65535.gif in HostileFiles_test.cpp.
        {"no colour table", Join({Header("GIF89a", 2, 2, false), image, trailer}), {}, Why::BadHeader},
        {"no image", Join({Header("GIF89a", 2, 2, true), Gce(true, 1), trailer}), {}, Why::BadData},
        {"not a GIF", Join({Header("GIF88a", 2, 2, true), image}), {}, Why::NotMine},
        {"code size 12", Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0), {12, 1, 0, 0}}), {}, Why::BadHeader},
        {"code size 0", Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0), {0, 1, 0, 0}}), {}, Why::BadHeader},
        {"zero height", Join({Header("GIF89a", 2, 2, true), Descriptor(2, 0, 0), pixels}), {}, Why::BadHeader},
        {"first code not a colour", Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0), {2, 1, 0x0E, 0}}), {},
         Why::BadData},
        {"sub-blocks past the end", Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0), {2, 9, 1}}), {},
         Why::Truncated},
        {"extension past the end", Join({Header("GIF89a", 2, 2, true), {0x21, 0xFE, 40, 1}}), {}, Why::Truncated},
        {"global table past the end", Bytes(withTable.begin(), withTable.begin() + 15), {}, Why::Truncated},
        {"local table past the end", Join({Header("GIF89a", 2, 2, false), Descriptor(2, 2, 0x87), {1, 2, 3}}), {},
         Why::Truncated},
        {"signature only", Bytes{'G', 'I', 'F', '8', '9', 'a'}, {}, Why::Truncated},
    };
    for (const Case& c : cases) {
        c32bppDIB out;
        cGIFparser reader;
        // Length 0 stands for everything from the offset to the end of the stream.
        const bool ok = reader.LoadStream(c.file, out, 0, 0);
        EXPECT_EQ(reader.Refusal(), c.why) << c.what << ": " << ReadRefusalName(reader.Refusal());
        if (c.want.empty()) {
            EXPECT_FALSE(ok) << c.what;
            // A refused file must leave no half-decoded picture behind, whatever point the reader
            // had reached.
            EXPECT_FALSE(out.HasImage()) << c.what;
            continue;
        }
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(out.Width(), 2) << c.what;
        EXPECT_EQ(StoredPixels(out), c.want) << c.what;
        EXPECT_EQ(out.Alpha(), c.alpha) << c.what;
        EXPECT_EQ(out.ImageType(), 9) << c.what;
    }
}

TEST(cGIFparser, ReadsOnlyTheGivenBytes) {
    const Bytes gif = Join({Header("GIF89a", 2, 2, true), Descriptor(2, 2, 0), LiteralLzw({0, 1, 2, 3}, 2)});
    Bytes stream = {1, 2};
    stream.insert(stream.end(), gif.begin(), gif.end());
    c32bppDIB image;
    ASSERT_TRUE(cGIFparser().LoadStream(stream, image, 2, static_cast<int64_t>(gif.size())));
    EXPECT_EQ(StoredPixels(image), (std::vector<Px>{R, G, B, W}));
    // This file has no trailer, so its last byte is the zero that ends the sub-blocks. One byte
    // less loses that terminator, and the reader must refuse although the stream itself holds the
    // byte.
    EXPECT_FALSE(cGIFparser().LoadStream(stream, image, 2, static_cast<int64_t>(gif.size()) - 1));
}

// --- writer

Bytes Save(const c32bppDIB& image, bool adaptive = true, uint8_t tolerance = 128, bool* reduced = nullptr) {
    Bytes out;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns bytes.
    EXPECT_TRUE(cGIFparser().SaveAsGIF(image, adaptive, tolerance, out, reduced));
    return out;
}

// What Parse finds in a saved file. The lzw field holds the sub-block contents joined together
// without their length bytes, ready for ClearCodeWidths.
struct GifParts {
    int32_t tableEntries = 0;
    Bytes table;
    bool gce = false;
    uint8_t transparentIndex = 0;
    uint8_t codeSize = 0;
    std::vector<size_t> blockSizes;
    Bytes lzw;
};

// Walks the layout the writer is expected to produce: 13 header bytes, a global table, perhaps one
// control block, a 10-byte descriptor, the code size and the sub-blocks. It is no general reader;
// other extensions or a local table would lead it astray.
GifParts Parse(const Bytes& f) {
    GifParts p;
    if (f.size() < 13) return p;
    // The low three flag bits n mean 2 << n entries, so 1 gives 4 and 7 gives 256.
    p.tableEntries = 2 << (f[10] & 7);
    size_t pos = 13;
    p.table.assign(f.begin() + 13, f.begin() + 13 + 3 * p.tableEntries);
    pos += static_cast<size_t>(3 * p.tableEntries);
    if (f[pos] == 0x21) {
        p.gce = true;
        p.transparentIndex = f[pos + 6];
        pos += 8;
    }
    pos += 10;
    p.codeSize = f[pos++];
    while (f[pos] != 0) {
        p.blockSizes.push_back(f[pos]);
        p.lzw.insert(p.lzw.end(), f.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                     f.begin() + static_cast<std::ptrdiff_t>(pos) + 1 + f[pos]);
        pos += 1 + f[pos];
    }
    // The loop stops on the terminating zero, after which exactly one byte, the trailer, may
    // follow.
    EXPECT_EQ(pos + 2, f.size());
    EXPECT_EQ(f.back(), 0x3B);
    return p;
}

// The code widths at which clear codes appear in LZW data, read the way
// decoders do.
std::vector<int> ClearCodeWidths(const Bytes& data, int size) {
    std::vector<int> widths;
    const int clear = 1 << size;
    // Mirrors a decoder's bookkeeping without building strings: only the number of the next free
    // code matters for the width. It starts at clear + 2 because clear and end take the two codes
    // after the colours.
    int width = size + 1, next = clear + 2, bits = 0;
    bool first = true;
    uint64_t acc = 0;
    size_t pos = 0;
    for (;;) {
        while (bits < width && pos < data.size()) {
            acc |= static_cast<uint64_t>(data[pos++]) << bits;
            bits += 8;
        }
        // Data that runs out before an end code simply ends the walk, and the widths found so far
        // are returned.
        if (bits < width) break;
        const int code = static_cast<int>(acc & ((1u << width) - 1));
        acc >>= width;
        bits -= width;
        if (code == clear) {
            widths.push_back(width);
            width = size + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        if (code == clear + 1) break;
        // The code right after a clear has no predecessor and adds no entry; each later one adds
        // one until all 4096 are used. The width grows when the next free code no longer fits: for
        // size 2, next goes from 6 to 7 to 8, and 8 needs 4 bits. It stops growing at 12.
        if (!first && next < 4096 && ++next == (1 << width) && width < 12) ++width;
        first = false;
    }
    return widths;
}

std::vector<Px> NColours(int n, int count) {
    std::vector<Px> out;
    for (int i = 0; i < count; ++i) {
        // Stepping by 7 reaches all n colours as long as 7 does not divide n, which holds for the
        // counts used here; n = 7 would give a single colour. Blue equals c, so different values
        // of c are different colours up to n = 256.
        const int c = (i * 7) % n;
        out.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>(c * 3 % 256), 255});
    }
    return out;
}

TEST(cGIFparser, ColourTableSizeFollowsTheColourCount) {
    struct Case {
        int colours;
        int tableEntries;
    };
    // Counts on both sides of a power of two show the rounding up: 4 colours fit 4 entries, while
    // 5 need 8. One colour still gets 4 entries, the smallest table expected.
    for (Case c : {Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{8, 8}, Case{9, 16}, Case{17, 32}, Case{129, 256}, Case{256, 256}}) {
        const auto image = MakeTestImage(c.colours, 2, NColours(c.colours, c.colours * 2));
        // Starts as true so that the check below proves the writer set it to false.
        bool reduced = true;
        const GifParts p = Parse(Save(*image, true, 128, &reduced));
        EXPECT_EQ(p.tableEntries, c.tableEntries) << c.colours;
        EXPECT_EQ(1 << p.codeSize, c.tableEntries) << c.colours;
        EXPECT_FALSE(p.gce) << c.colours;
        EXPECT_FALSE(reduced) << c.colours;
    }
}

TEST(cGIFparser, ExactTableIsSortedWithTheTransparentEntryLast) {
    // Stored bytes are blue, green, red; 0x00BBGGRR order sorts by blue first.
    const auto image = MakeTestImage(4, 1, {{0, 0, 200, 255}, {9, 0, 0, 255}, {0, 0, 0, 0}, {0, 5, 0, 255}});
    const Bytes file = Save(*image);
    const GifParts p = Parse(file);
    ASSERT_TRUE(p.gce);
    EXPECT_EQ(p.transparentIndex, 3);
    // As 0x00BBGGRR the opaque colours are 0x0000C8, 0x000500 and 0x090000, already in rising
    // order. The table itself holds red, green, blue, and the transparent entry 3 is written as
    // white.
    EXPECT_EQ(Bytes(p.table.begin(), p.table.begin() + 12), (Bytes{200, 0, 0, 0, 5, 0, 0, 0, 9, 255, 255, 255}));
    // The control block starts right behind the 13 header bytes and the 4 * 3 table bytes.
    EXPECT_EQ(Bytes(file.begin() + 13 + 12, file.begin() + 13 + 12 + 8), (Bytes{0x21, 0xF9, 4, 1, 0, 0, 3, 0}));
    c32bppDIB back;
    ASSERT_TRUE(cGIFparser().LoadStream(file, back, 0, 0));
    // The white of the transparent entry must not show up here: such pixels come back as four zero
    // bytes.
    EXPECT_EQ(StoredPixels(back), StoredPixels(*image));
    EXPECT_EQ(back.Alpha(), 1);
}

TEST(cGIFparser, OpaquenessTolerance) {
    // Alpha 100 with premultiplied red 40: un-premultiplied 40 * 255 / 100 = 102.
    const auto image = MakeTestImage(3, 1, {{0, 0, 40, 100}, {0, 0, 0, 0}, R});
    struct Case {
        uint8_t tolerance;
        Px want;
    };
    // A pixel turns transparent when its alpha is below the tolerance: 100 is dropped at 101 and
    // kept as opaque at 100. Alpha 0 stays transparent even at tolerance 0.
    for (Case c : {Case{128, kClear}, Case{101, kClear}, Case{100, {0, 0, 102, 255}}, Case{0, {0, 0, 102, 255}}}) {
        const Bytes file = Save(*image, true, c.tolerance);
        c32bppDIB back;
        ASSERT_TRUE(cGIFparser().LoadStream(file, back, 0, 0));
        EXPECT_EQ(StoredPixel(back, 0, 0), c.want) << int(c.tolerance);
        EXPECT_EQ(StoredPixel(back, 1, 0), kClear) << int(c.tolerance);
        EXPECT_EQ(StoredPixel(back, 2, 0), R) << int(c.tolerance);
    }
    // Alpha 0 everywhere: no alpha by classification, yet every pixel is transparent.
    const auto none = MakeTestImage(2, 1, {kClear, kClear});
    const GifParts p = Parse(Save(*none));
    EXPECT_EQ(p.tableEntries, 4);
    EXPECT_TRUE(p.gce);
    // With no opaque colour before it, the transparent entry comes first.
    EXPECT_EQ(p.transparentIndex, 0);
}

std::vector<Px> Noise(int w, int h, int colours, uint32_t seed, bool holes) {
    std::vector<Px> out;
    for (int i = 0; i < w * h; ++i) {
        // The unsigned arithmetic wraps, so a seed gives the same picture on each run and
        // platform.
        seed = seed * 1664525u + 1013904223u;
        const int c = static_cast<int>((seed >> 12) % static_cast<uint32_t>(colours));
        // The top four bits are all zero for about one value in sixteen, which becomes a hole.
        // Green equals c, so up to 256 colours stay distinct although blue and red wrap around.
        if (holes && (seed >> 28) == 0) out.push_back(kClear);
        else out.push_back({static_cast<uint8_t>(c * 37), static_cast<uint8_t>(c), static_cast<uint8_t>(c * 101), 255});
    }
    return out;
}

TEST(cGIFparser, LosslessUpTo256ColoursWithSubBlocksAndTableResets) {
    struct Case {
        int w, h, colours;
        bool holes;
    };
    // 255 colours plus the transparent entry fill a table of 256 exactly, as 256 colours without
    // holes do, so neither case may lose a colour.
    for (Case c : {Case{7, 3, 2, false}, Case{64, 64, 16, true}, Case{120, 90, 255, true}, Case{100, 100, 256, false}}) {
        const std::vector<Px> px = Noise(c.w, c.h, c.colours, 99u + static_cast<uint32_t>(c.colours), c.holes);
        const auto image = MakeTestImage(c.w, c.h, px);
        const Bytes file = Save(*image);
        const GifParts p = Parse(file);
        // The writer fills sub-blocks with 254 bytes, one below the format's limit; the last may
        // be shorter and is left out of the check.
        for (size_t i = 0; i + 1 < p.blockSizes.size(); ++i) ASSERT_EQ(p.blockSizes[i], 254u) << c.colours;
        if (c.colours >= 255) {  // noise of many colours fills the code table
            const std::vector<int> clears = ClearCodeWidths(p.lzw, p.codeSize);
            ASSERT_GE(clears.size(), 2u) << c.colours;
            EXPECT_EQ(clears[0], p.codeSize + 1);
            // The first clear opens the data at the starting width. Later ones are expected only
            // once the code table has filled up, when codes are 12 bits wide.
            for (size_t i = 1; i < clears.size(); ++i) EXPECT_EQ(clears[i], 12) << c.colours;
        }
        c32bppDIB back;
        ASSERT_TRUE(cGIFparser().LoadStream(file, back, 0, 0));
        EXPECT_EQ(StoredPixels(back), px) << c.colours;
    }
}

TEST(cGIFparser, ReducedPalettes) {
    for (bool adaptive : {true, false}) {
        std::vector<Px> varied;
        // Blue and red repeat after 256 pixels but green does not, so the 2000 pixels hold more
        // than 256 colours and the writer has to reduce them.
        for (size_t i = 0; i < 50 * 40; ++i)
            varied.push_back({static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 7 / 3), static_cast<uint8_t>(i), 255});
        const auto image = MakeTestImage(50, 40, varied);
        bool reduced = false;
        const Bytes file = Save(*image, adaptive, 128, &reduced);
        EXPECT_TRUE(reduced);
        const GifParts p = Parse(file);
        EXPECT_EQ(p.tableEntries, 256);
        c32bppDIB back;
        ASSERT_TRUE(cGIFparser().LoadStream(file, back, 0, 0));
        // Every pixel takes a colour of the table, and the nearest one of it.
        const std::vector<Px> got = StoredPixels(back);
        // For the fixed palette only entries 0 to 246 take part in the search: 216 entries before
        // the one checked below as 8, 8, 8, and 31 from there on.
        const int entries = adaptive ? 256 : 247;
        for (size_t i = 0; i < got.size(); i += 97) {
            // The start value lies far above the largest possible distance, 3 * 255 * 255 =
            // 195075.
            long best = 1L << 30;
            for (int e = 0; e < entries; ++e) {
                const long dr = p.table[e * 3] - varied[i][2], dg = p.table[e * 3 + 1] - varied[i][1],
                           db = p.table[e * 3 + 2] - varied[i][0];
                best = std::min(best, dr * dr + dg * dg + db * db);
            }
            const long dr = got[i][2] - varied[i][2], dg = got[i][1] - varied[i][1], db = got[i][0] - varied[i][0];
            // Distances are compared instead of colours, so either of two equally near entries is
            // accepted.
            EXPECT_EQ(dr * dr + dg * dg + db * db, best) << i;
        }
        if (!adaptive) {
            EXPECT_EQ(Bytes(p.table.begin(), p.table.begin() + 6), (Bytes{0, 0, 0, 0, 0, 51}));
            EXPECT_EQ(Bytes(p.table.begin() + 216 * 3, p.table.begin() + 217 * 3), (Bytes{8, 8, 8}));
        }
    }
    c32bppDIB empty;
    // The byte put in beforehand shows that a refused save empties the output.
    Bytes out{1};
    EXPECT_FALSE(cGIFparser().SaveAsGIF(empty, true, 128, out));
    EXPECT_TRUE(out.empty());
}

#ifndef _WIN32
// Our files decode to the same pixels in ImageMagick and giflib (skipped
// where those tools are missing).
TEST(cGIFparser, ReferenceDecodersAgree) {
    // The shell's exit status is 0 when the tool is found. Either tool alone is enough to run the
    // test.
    const bool haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
    const bool haveGiflib = std::system("command -v gif2rgb >/dev/null 2>&1") == 0;
    if (!haveConvert && !haveGiflib) GTEST_SKIP() << "neither convert nor gif2rgb";
    const std::string dir = ProcessScratchDir().string();
    for (int colours : {2, 3, 17, 200, 256}) {
        const int w = 97, h = 61;
        const std::vector<Px> px = Noise(w, h, colours, static_cast<uint32_t>(colours), false);
        const Bytes file = Save(*MakeTestImage(w, h, px));
        const std::string gif = dir + "/qm_noise.gif", rgb = dir + "/qm_noise.rgb";
        FILE* f = std::fopen(gif.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
        Bytes want;
        // Both tools write plain red, green, blue triples, so the stored order is turned round and
        // alpha is dropped.
        for (const Px& p : px) want.insert(want.end(), {p[2], p[1], p[0]});
        std::vector<std::string> commands;
        if (haveConvert) commands.push_back("convert " + gif + " -depth 8 rgb:" + rgb);
        if (haveGiflib) commands.push_back("gif2rgb -1 -o " + rgb + " " + gif);
        for (const std::string& cmd : commands) {
            // The result of the previous command is removed first; otherwise a tool that wrote
            // nothing would be compared by the output of the one before it.
            std::remove(rgb.c_str());
            ASSERT_EQ(std::system((cmd + " 2>/dev/null").c_str()), 0) << cmd;
            EXPECT_EQ(ReadTestFile(rgb), want) << cmd << " colours " << colours;
        }
    }
}
#endif

}  // namespace
