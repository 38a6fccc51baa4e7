// The sizes picture headers declare, read without decoding: crafted
// headers within, at and over the picture budget (16384 x 16384), cut
// short, and lying (a small screen with a huge frame, a second frame
// header, bytes hiding a marker).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "image/DeclaredPictureSize.h"

namespace {
using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, std::initializer_list<int> values) {
    for (int v : values) b.push_back(static_cast<uint8_t>(v));
}
void Text(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::char_traits<char>::length(text)); }
void BE16(Bytes& b, uint32_t v) { Put(b, {int(v >> 8 & 255), int(v & 255)}); }
void BE32(Bytes& b, uint32_t v) { BE16(b, v >> 16), BE16(b, v & 0xFFFF); }
void LE16(Bytes& b, uint32_t v) { Put(b, {int(v & 255), int(v >> 8 & 255)}); }
void LE32(Bytes& b, uint32_t v) { LE16(b, v & 0xFFFF), LE16(b, v >> 16); }
Bytes Cut(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

// A PNG signature and IHDR (8-bit RGBA), and `idat` bytes of image data.
Bytes Png(uint32_t w, uint32_t h, size_t idat = 0) {
    Bytes b{137, 80, 78, 71, 13, 10, 26, 10};
    BE32(b, 13), Text(b, "IHDR"), BE32(b, w), BE32(b, h), Put(b, {8, 6, 0, 0, 0}), BE32(b, 0);
    if (idat > 0) BE32(b, static_cast<uint32_t>(idat)), Text(b, "IDAT"), b.resize(b.size() + idat), BE32(b, 0);
    BE32(b, 0), Text(b, "IEND"), BE32(b, 0);
    return b;
}

// A JPEG frame header of `marker` (SOF0 0xC0, SOF2 0xC2, ...), 3 components.
void Sof(Bytes& b, int marker, uint32_t w, uint32_t h) {
    Put(b, {0xFF, marker}), BE16(b, 17), Put(b, {8}), BE16(b, h), BE16(b, w), Put(b, {3});
    for (int c = 1; c <= 3; ++c) Put(b, {c, 0x11, 0});
}
void Segment(Bytes& b, int marker, size_t bodyBytes, uint8_t fill = 0) {
    Put(b, {0xFF, marker}), BE16(b, static_cast<uint32_t>(bodyBytes + 2)), b.resize(b.size() + bodyBytes, fill);
}
Bytes JpegStart() {
    Bytes b{0xFF, 0xD8};
    Segment(b, 0xE0, 14);  // APP0
    return b;
}
Bytes Jpeg(int marker, uint32_t w, uint32_t h) {
    Bytes b = JpegStart();
    Sof(b, marker, w, h);
    Segment(b, 0xDA, 10), Put(b, {0x12, 0x34, 0xFF, 0xD9});
    return b;
}

// GIF89a with a screen, an optional global colour table of 2 entries, a
// graphic control extension and one frame of `fw` x `fh`.
Bytes Gif(uint32_t sw, uint32_t sh, uint32_t fw, uint32_t fh) {
    Bytes b;
    Text(b, "GIF89a"), LE16(b, sw), LE16(b, sh), Put(b, {0x80, 0, 0}), b.resize(b.size() + 6, 0x40);
    Put(b, {0x21, 0xF9, 4, 0, 0, 0, 0, 0});
    Put(b, {0x2C}), LE16(b, 0), LE16(b, 0), LE16(b, fw), LE16(b, fh), Put(b, {0});
    Put(b, {2, 2, 0x4C, 0x01, 0, 0x3B});
    return b;
}

Bytes Bmp(int32_t w, int32_t h) {
    Bytes b;
    Text(b, "BM"), LE32(b, 54), LE32(b, 0), LE32(b, 54);
    LE32(b, 40), LE32(b, static_cast<uint32_t>(w)), LE32(b, static_cast<uint32_t>(h)), LE16(b, 1), LE16(b, 32);
    b.resize(54, 0);
    return b;
}
Bytes CoreBmp(uint32_t w, uint32_t h) {
    Bytes b;
    Text(b, "BM"), LE32(b, 26), LE32(b, 0), LE32(b, 26), LE32(b, 12), LE16(b, w), LE16(b, h), LE16(b, 1), LE16(b, 24);
    return b;
}

// A TIFF of one page: ImageWidth as SHORT, ImageLength as LONG, and one
// other entry before them.
Bytes Tiff(bool bigEndian, uint32_t w, uint32_t h) {
    Bytes b;
    const auto u16 = [&](uint32_t v) { bigEndian ? BE16(b, v) : LE16(b, v); };
    const auto u32 = [&](uint32_t v) { bigEndian ? BE32(b, v) : LE32(b, v); };
    Text(b, bigEndian ? "MM" : "II"), u16(42), u32(8), u16(3);
    u16(254), u16(4), u32(1), u32(0);  // NewSubfileType
    u16(256), u16(3), u32(1), u16(w), u16(0);
    u16(257), u16(4), u32(1), u32(h);
    u32(0);
    return b;
}

// An icon of one entry whose data is `entry`, at offset 22.
Bytes Icon(const Bytes& entry) {
    Bytes b{0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0};
    LE32(b, static_cast<uint32_t>(entry.size())), LE32(b, 22);
    b.insert(b.end(), entry.begin(), entry.end());
    return b;
}
Bytes IconDib(int32_t w, int32_t h2) {
    Bytes b;
    LE32(b, 40), LE32(b, static_cast<uint32_t>(w)), LE32(b, static_cast<uint32_t>(h2)), LE16(b, 1), LE16(b, 32);
    b.resize(40 + 16, 0);
    return b;
}

struct Case {
    const char* what;
    Bytes bytes;
    std::optional<DeclaredSize> size;
    ReadRefusal refusal;
};

std::vector<Case> Cases() {
    const ReadRefusal ok = ReadRefusal::None, over = ReadRefusal::TooLarge;
    std::vector<Case> c;
    // PNG: the header alone (no data: the data rule has nothing to weigh).
    c.push_back({"png at the budget", Png(16384, 16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"png a column over", Png(16385, 16384), DeclaredSize{16385, 16384}, over});
    c.push_back({"png 1 x 4294967295", Png(1, 0xFFFFFFFF), DeclaredSize{1, 0xFFFFFFFF}, over});
    c.push_back({"png 4096 x 4096 in 8 bytes of data", Png(4096, 4096, 8), DeclaredSize{4096, 4096}, over});
    c.push_back({"png cut inside its header", Cut(Png(16385, 16384), 20), std::nullopt, ok});

    // JPEG: the frame header, whichever of the coding processes.
    c.push_back({"jpeg baseline at the budget", Jpeg(0xC0, 16384, 16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"jpeg baseline 65000 x 65000", Jpeg(0xC0, 65000, 65000), DeclaredSize{65000, 65000}, over});
    c.push_back({"jpeg progressive a row over", Jpeg(0xC2, 16384, 16385), DeclaredSize{16384, 16385}, over});
    c.push_back({"jpeg arithmetic extended", Jpeg(0xC9, 30000, 20000), DeclaredSize{30000, 20000}, over});
    c.push_back({"jpeg 640 x 480", Jpeg(0xC0, 640, 480), DeclaredSize{640, 480}, ok});
    c.push_back({"jpeg height from a later line count", Jpeg(0xC0, 65000, 0), std::nullopt, ok});
    {
        Bytes b = JpegStart();
        Segment(b, 0xE1, 5000, 0xC0);  // a large APP1 across the reader's block, full of "C0"
        Put(b, {0x00, 0x11, 0xFF, 0xFF, 0xFF});  // stray bytes, then fill before the marker
        b.pop_back();
        Sof(b, 0xC0, 65000, 65000);
        c.push_back({"jpeg frame behind stray bytes and fill", b, DeclaredSize{65000, 65000}, over});
    }
    {
        Bytes b = JpegStart();
        Sof(b, 0xC0, 16, 16);
        Sof(b, 0xC1, 40000, 40000);
        c.push_back({"jpeg second frame header", b, DeclaredSize{40000, 40000}, over});
    }
    {
        Bytes b = JpegStart();
        Segment(b, 0xC4, 20, 0xFF);  // a Huffman table (C4) is no frame
        Sof(b, 0xC0, 100, 50);
        Segment(b, 0xDA, 10);
        Sof(b, 0xC0, 65000, 65000);  // inside the scan's data
        c.push_back({"jpeg nothing read after the scan starts", b, DeclaredSize{100, 50}, ok});
    }
    c.push_back({"jpeg cut inside its frame header", Cut(Jpeg(0xC0, 65000, 65000), 2 + 18 + 6), std::nullopt, ok});

    // GIF: the screen and every frame.
    c.push_back({"gif at the budget", Gif(16384, 16384, 16384, 16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"gif screen a row over", Gif(16384, 16385, 10, 10), DeclaredSize{16384, 16385}, over});
    c.push_back({"gif small screen, huge frame", Gif(100, 100, 65535, 65535), DeclaredSize{65535, 65535}, over});
    c.push_back({"gif cut before its frame", Cut(Gif(100, 100, 65535, 65535), 6 + 7 + 6 + 8 + 5),
                 DeclaredSize{100, 100}, ok});
    {
        // A second frame behind the first one's data of 30 sub-blocks of
        // 200 bytes, across the reader's block.
        Bytes b = Gif(100, 100, 100, 100);
        b.resize(b.size() - 1);  // the trailer
        Put(b, {0x21, 0xFE, 0});  // an empty comment
        Put(b, {0x2C}), LE16(b, 0), LE16(b, 0), LE16(b, 20000), LE16(b, 20000), Put(b, {0}), Put(b, {8});
        for (int i = 0; i < 30; ++i) b.push_back(200), b.resize(b.size() + 200, 0x2C);
        Put(b, {0});
        Put(b, {0x2C}), LE16(b, 0), LE16(b, 0), LE16(b, 30000), LE16(b, 30000), Put(b, {0}), Put(b, {2, 0, 0x3B});
        c.push_back({"gif third frame behind long data", b, DeclaredSize{30000, 30000}, over});
    }

    // BMP: the core header's 16-bit sides, the others' 32-bit ones.
    c.push_back({"bmp at the budget, top-down", Bmp(16384, -16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"bmp a column over", Bmp(16385, 16384), DeclaredSize{16385, 16384}, over});
    c.push_back({"bmp 23170 x 23170", Bmp(23170, 23170), DeclaredSize{23170, 23170}, over});
    c.push_back({"bmp core 65535 x 65535", CoreBmp(65535, 65535), DeclaredSize{65535, 65535}, over});
    c.push_back({"bmp of no width", Bmp(0, 100), std::nullopt, ok});
    c.push_back({"bmp cut before its height", Cut(Bmp(65535, 65535), 24), std::nullopt, ok});

    // TIFF: the first page, both byte orders.
    c.push_back({"tiff little-endian 65000 x 65000", Tiff(false, 65000, 65000), DeclaredSize{65000, 65000}, over});
    c.push_back({"tiff big-endian at the budget", Tiff(true, 16384, 16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"tiff big-endian a row over", Tiff(true, 16384, 16385), DeclaredSize{16384, 16385}, over});
    c.push_back({"tiff cut before its length", Cut(Tiff(false, 65000, 65000), 8 + 2 + 24), std::nullopt, ok});
    {
        Bytes b = Tiff(false, 65000, 65000);
        b[4] = 0xF0;  // the first page's offset past the end
        c.push_back({"tiff page outside the file", b, std::nullopt, ok});
    }

    // ICO: a bitmap entry's height counts its mask; a PNG entry by its header.
    c.push_back({"icon bitmap entry", Icon(IconDib(256, 512)), DeclaredSize{256, 256}, ok});
    c.push_back({"icon bitmap entry over", Icon(IconDib(30000, 60000)), DeclaredSize{30000, 30000}, over});
    c.push_back({"icon PNG entry over", Icon(Png(16385, 16384)), DeclaredSize{16385, 16384}, over});
    c.push_back({"icon PNG entry whose data cannot hold its rows", Icon(Png(4096, 4096, 8)),
                 DeclaredSize{4096, 4096}, over});
    {
        Bytes b = Icon(IconDib(30000, 60000));
        b[18] = 0xFF;  // the entry's data past the end
        c.push_back({"icon entry outside the file", b, std::nullopt, ok});
    }

    c.push_back({"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, std::nullopt, ok});
    c.push_back({"nothing", Bytes{}, std::nullopt, ok});
    return c;
}

TEST(DeclaredPictureSize, WhatHeadersDeclare) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::optional<DeclaredSize> size =
            LargestDeclaredSize(static_cast<int64_t>(c.bytes.size()), ReadFromBytes(c.bytes));
        EXPECT_EQ(size.has_value(), c.size.has_value());
        if (size && c.size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
        EXPECT_EQ(DeclaredSizeRefusal(c.bytes), c.refusal) << ReadRefusalName(DeclaredSizeRefusal(c.bytes));
    }
}

// The reads stay inside the file, whatever its fields say, and each is
// asked for once in the common case: a block, not byte by byte.
TEST(DeclaredPictureSize, ReadsStayInsideTheFile) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const int64_t size = static_cast<int64_t>(c.bytes.size());
        int reads = 0;
        bool outside = false;
        const ReadBytesAt read = [&](int64_t at, std::span<uint8_t> out) {
            ++reads;
            if (at < 0 || at + static_cast<int64_t>(out.size()) > size) outside = true;
            return ReadFromBytes(c.bytes)(at, out);
        };
        DeclaredSizeRefusal(size, read);
        EXPECT_FALSE(outside);
        EXPECT_LT(reads, 40);
    }
}
}  // namespace
