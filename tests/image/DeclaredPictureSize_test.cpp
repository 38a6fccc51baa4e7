// The sizes picture headers declare, read without decoding, and whether the
// data can hold them: crafted headers within, at and over the picture
// budget (16384 x 16384), cut short, lying (a small screen with a huge
// frame, a second frame header, bytes hiding a marker), and data a bit
// short of what the declared size needs at the format's densest coding.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "image/DeclaredPictureSize.h"
#include "image/ImageTestUtil.h"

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
// A scan of the components `ids`, spectral start `ss`, approximation high
// `ah`, and `entropy` bytes of coded data (no byte is 0xFF).
void Sos(Bytes& b, std::initializer_list<int> ids, size_t entropy, int ss = 0, int ah = 0) {
    Put(b, {0xFF, 0xDA}), BE16(b, static_cast<uint32_t>(6 + 2 * ids.size())), Put(b, {int(ids.size())});
    for (int id : ids) Put(b, {id, 0});
    Put(b, {ss, ss == 0 ? 0 : 63, ah << 4});
    b.resize(b.size() + entropy, 0x5A);
}
void Eoi(Bytes& b) { Put(b, {0xFF, 0xD9}); }
// A whole JPEG of one interleaved scan and `entropy` bytes of data.
Bytes Jpeg(int marker, uint32_t w, uint32_t h, size_t entropy = 2) {
    Bytes b = JpegStart();
    Sof(b, marker, w, h);
    Sos(b, {1, 2, 3}, entropy);
    Eoi(b);
    return b;
}
// The fewest entropy-coded bytes a baseline w x h picture of three
// components sampled alike needs: two bits a block.
size_t BaselineBytes(uint32_t w, uint32_t h) { return (3 * 2 * ((w + 7) / 8) * ((h + 7) / 8) + 7) / 8; }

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

// A 32-bit bitmap with `rows` bytes of rows, or 8-bit run-length data
// (RLE8) of that many bytes.
Bytes Bmp(int32_t w, int32_t h, size_t rows = 0, bool rle8 = false) {
    Bytes b;
    Text(b, "BM"), LE32(b, static_cast<uint32_t>(54 + rows)), LE32(b, 0), LE32(b, 54);
    LE32(b, 40), LE32(b, static_cast<uint32_t>(w)), LE32(b, static_cast<uint32_t>(h)), LE16(b, 1),
        LE16(b, rle8 ? 8 : 32), LE32(b, rle8 ? 1 : 0);
    b.resize(54 + rows, 0);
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
// A little-endian 8-bit grey TIFF of w x h in strips of `strips` bytes
// each (a strip's count past the data when `stripsBeyond`), coded with
// `compression`.
Bytes StripTiff(uint32_t w, uint32_t h, int compression, std::vector<uint32_t> strips, bool stripsBeyond = false) {
    Bytes b;
    Text(b, "II"), LE16(b, 42), LE32(b, 8);
    const uint32_t entries = 8, arrays = 8 + 2 + 12 * entries + 4, n = static_cast<uint32_t>(strips.size());
    const uint32_t data = arrays + 8 * n;
    LE16(b, entries);
    const auto entry = [&](uint32_t tag, uint32_t type, uint32_t count, uint32_t value) {
        LE16(b, tag), LE16(b, type), LE32(b, count), LE32(b, value);
    };
    entry(256, 4, 1, w), entry(257, 4, 1, h), entry(258, 3, 1, 8), entry(259, 3, 1, compression);
    entry(262, 3, 1, 1), entry(273, 4, n, n == 1 ? data : arrays), entry(277, 3, 1, 1);
    entry(279, 4, n, n == 1 ? strips[0] + (stripsBeyond ? 1 : 0) : arrays + 4 * n);
    LE32(b, 0);
    if (n > 1) {
        uint32_t at = data;
        for (uint32_t k : strips) LE32(b, at), at += k;
        for (size_t i = 0; i < strips.size(); ++i) LE32(b, strips[i] + (stripsBeyond && i + 1 == strips.size()));
    } else {
        b.resize(arrays + 8 * n, 0);
    }
    for (uint32_t k : strips) b.resize(b.size() + k, 0x11);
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
    const ReadRefusal ok = ReadRefusal::None, over = ReadRefusal::TooLarge, cut = ReadRefusal::Truncated;
    std::vector<Case> c;
    // PNG: the header alone (no data: the data rule has nothing to weigh).
    c.push_back({"png at the budget", Png(16384, 16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"png a column over", Png(16385, 16384), DeclaredSize{16385, 16384}, over});
    c.push_back({"png 1 x 4294967295", Png(1, 0xFFFFFFFF), DeclaredSize{1, 0xFFFFFFFF}, over});
    c.push_back({"png 4096 x 4096 in 8 bytes of data", Png(4096, 4096, 8), DeclaredSize{4096, 4096}, over});
    c.push_back({"png cut inside its header", Cut(Png(16385, 16384), 20), std::nullopt, ok});

    // JPEG: the frame header, whichever of the coding processes, and the
    // scans' data against the blocks they code.
    c.push_back({"jpeg baseline at the budget, data enough", Jpeg(0xC0, 16384, 16384, BaselineBytes(16384, 16384)),
                 DeclaredSize{16384, 16384}, ok});
    c.push_back({"jpeg baseline 16000 x 8000 in 2 bytes", Jpeg(0xC0, 16000, 8000), DeclaredSize{16000, 8000}, over});
    c.push_back({"jpeg baseline 64 x 64, its 48 bytes", Jpeg(0xC0, 64, 64, 48), DeclaredSize{64, 64}, ok});
    c.push_back({"jpeg baseline 64 x 64, a byte short", Jpeg(0xC0, 64, 64, 47), DeclaredSize{64, 64}, over});
    c.push_back({"jpeg extended 65 x 64 in its 48 bytes", Jpeg(0xC1, 65, 64, 48), DeclaredSize{65, 64}, over});
    c.push_back({"jpeg baseline 65000 x 65000", Jpeg(0xC0, 65000, 65000), DeclaredSize{65000, 65000}, over});
    c.push_back({"jpeg progressive a row over", Jpeg(0xC2, 16384, 16385), DeclaredSize{16384, 16385}, over});
    c.push_back({"jpeg lossless 64 x 64, a sample a bit", Jpeg(0xC3, 64, 64, 3 * 64 * 64 / 8),
                 DeclaredSize{64, 64}, ok});
    c.push_back({"jpeg lossless 64 x 64, a byte short", Jpeg(0xC3, 64, 64, 3 * 64 * 64 / 8 - 1),
                 DeclaredSize{64, 64}, over});
    // Arithmetic coding bounds nothing: up to 4096 x 4096 whatever its data.
    c.push_back({"jpeg arithmetic 4096 x 4096 in 2 bytes", Jpeg(0xC9, 4096, 4096), DeclaredSize{4096, 4096}, ok});
    c.push_back({"jpeg arithmetic 4097 x 4096", Jpeg(0xC9, 4097, 4096), DeclaredSize{4097, 4096}, over});
    c.push_back({"jpeg arithmetic extended", Jpeg(0xC9, 30000, 20000), DeclaredSize{30000, 20000}, over});
    c.push_back({"jpeg 640 x 480", Jpeg(0xC0, 640, 480, BaselineBytes(640, 480)), DeclaredSize{640, 480}, ok});
    c.push_back({"jpeg height from a later line count", Jpeg(0xC0, 65000, 0), std::nullopt, ok});
    {
        // A progressive picture: every component's first DC scan codes its
        // blocks (64 of them, a bit each: 8 bytes), the AC scans' runs of
        // ends of block are as small as they like.
        const auto progressive = [&](size_t dcBytes, bool allDc, bool ended) {
            Bytes b = JpegStart();
            Sof(b, 0xC2, 64, 64);
            Sos(b, {1, 2}, 2 * dcBytes);
            if (allDc) Sos(b, {3}, dcBytes);
            for (int id = 1; id <= 3; ++id) Sos(b, {id}, 1, 1);
            Sos(b, {1, 2, 3}, 1, 0, 1);  // a refinement of DC: nothing needed
            if (ended) Eoi(b);
            return b;
        };
        c.push_back({"jpeg progressive, its DC scans", progressive(8, true, true), DeclaredSize{64, 64}, ok});
        c.push_back({"jpeg progressive, DC a byte short", progressive(7, true, true), DeclaredSize{64, 64}, over});
        c.push_back({"jpeg progressive without a component's DC", progressive(8, false, true),
                     DeclaredSize{64, 64}, cut});
        c.push_back({"jpeg progressive cut after its scans", progressive(8, true, false), DeclaredSize{64, 64}, cut});
    }
    c.push_back({"jpeg cut inside its data", Cut(Jpeg(0xC0, 64, 64, 48), 80), DeclaredSize{64, 64}, cut});
    {
        Bytes b = JpegStart();
        Sof(b, 0xC0, 64, 64);
        Sos(b, {1, 2}, 32);
        Eoi(b);
        c.push_back({"jpeg whose third component has no scan", b, DeclaredSize{64, 64}, cut});
    }
    {
        // Restart markers and stuffed bytes inside the data count as data.
        Bytes b = JpegStart();
        Sof(b, 0xC0, 64, 64);
        Sos(b, {1, 2, 3}, 20);
        for (int i = 0; i < 7; ++i) Put(b, {0xFF, 0xD0 + i, 0xFF, 0x00});
        Eoi(b);
        c.push_back({"jpeg with restarts and stuffing", b, DeclaredSize{64, 64}, ok});
    }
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
        Sos(b, {1, 2, 3}, BaselineBytes(100, 50));
        Sof(b, 0xC0, 65000, 65000);  // a frame header after the scan: not read
        Eoi(b);
        c.push_back({"jpeg no frame read after the scan starts", b, DeclaredSize{100, 50}, ok});
    }
    c.push_back({"jpeg cut inside its frame header", Cut(Jpeg(0xC0, 65000, 65000), 2 + 18 + 6), std::nullopt, ok});

    // GIF: the screen and every frame; a frame's LZW data (2 bytes: 16 bits
    // of codes of 3, 3, 3 and 4 bits) give 1 + 2 + 3 + 4 = 10 pixels at the
    // most.
    c.push_back({"gif 3 x 3 in 2 bytes", Gif(3, 3, 3, 3), DeclaredSize{3, 3}, ok});
    c.push_back({"gif 4 x 3 in 2 bytes", Gif(3, 3, 4, 3), DeclaredSize{4, 3}, over});
    c.push_back({"gif at the budget in 2 bytes", Gif(16384, 16384, 16384, 16384), DeclaredSize{16384, 16384}, over});
    c.push_back({"gif screen a row over", Gif(16384, 16385, 10, 10), DeclaredSize{16384, 16385}, over});
    // The screen around the frames holds nothing: up to 4096 x 4096 of it.
    c.push_back({"gif screen 4096 x 4096 around 3 x 3", Gif(4096, 4096, 3, 3), DeclaredSize{4096, 4096}, ok});
    c.push_back({"gif screen 8192 x 4096 around 3 x 3", Gif(8192, 4096, 3, 3), DeclaredSize{8192, 4096}, over});
    c.push_back({"gif small screen, huge frame", Gif(100, 100, 65535, 65535), DeclaredSize{65535, 65535}, over});
    c.push_back({"gif cut before its frame", Cut(Gif(100, 100, 65535, 65535), 6 + 7 + 6 + 8 + 5),
                 DeclaredSize{100, 100}, cut});
    c.push_back({"gif cut inside its data", Cut(Gif(3, 3, 3, 3), 6 + 7 + 6 + 8 + 10 + 3), DeclaredSize{3, 3}, cut});
    {
        // A second frame behind the first one's data of 30 sub-blocks of
        // 200 bytes, across the reader's block.
        Bytes b = Gif(100, 100, 3, 3);
        b.resize(b.size() - 1);  // the trailer
        Put(b, {0x21, 0xFE, 0});  // an empty comment
        Put(b, {0x2C}), LE16(b, 0), LE16(b, 0), LE16(b, 2000), LE16(b, 2000), Put(b, {0}), Put(b, {8});
        for (int i = 0; i < 30; ++i) b.push_back(200), b.resize(b.size() + 200, 0x2C);
        Put(b, {0});
        Put(b, {0x2C}), LE16(b, 0), LE16(b, 0), LE16(b, 30000), LE16(b, 30000), Put(b, {0}), Put(b, {2, 0, 0x3B});
        c.push_back({"gif third frame behind long data", b, DeclaredSize{30000, 30000}, over});
    }

    // BMP: the core header's 16-bit sides, the others' 32-bit ones; rows in
    // the data, run-length data 255 pixels a pair of bytes.
    c.push_back({"bmp 4 x 2 with its rows", Bmp(4, -2, 32), DeclaredSize{4, 2}, ok});
    c.push_back({"bmp 4 x 2 a byte short", Bmp(4, -2, 31), DeclaredSize{4, 2}, cut});
    c.push_back({"bmp at the budget without its rows", Bmp(16384, -16384), DeclaredSize{16384, 16384}, cut});
    c.push_back({"bmp a column over", Bmp(16385, 16384), DeclaredSize{16385, 16384}, over});
    c.push_back({"bmp 23170 x 23170", Bmp(23170, 23170), DeclaredSize{23170, 23170}, over});
    c.push_back({"bmp core 65535 x 65535", CoreBmp(65535, 65535), DeclaredSize{65535, 65535}, over});
    c.push_back({"bmp rle8 16384 x 16384 in 2 bytes", Bmp(16384, 16384, 2, true), DeclaredSize{16384, 16384}, over});
    c.push_back({"bmp rle8 4096 x 4096 in 2 bytes", Bmp(4096, 4096, 2, true), DeclaredSize{4096, 4096}, ok});
    // 8192 x 4096 pixels need 131,587 pairs at 255 each.
    c.push_back({"bmp rle8 8192 x 4096, its runs", Bmp(8192, 4096, 2 * 131587, true), DeclaredSize{8192, 4096}, ok});
    c.push_back({"bmp rle8 8192 x 4096, a pair short", Bmp(8192, 4096, 2 * 131586, true),
                 DeclaredSize{8192, 4096}, over});
    c.push_back({"bmp of no width", Bmp(0, 100), std::nullopt, ok});
    c.push_back({"bmp cut before its height", Cut(Bmp(65535, 65535), 24), std::nullopt, ok});

    // TIFF: the first page, both byte orders, its strips by their coding.
    c.push_back({"tiff little-endian 65000 x 65000", Tiff(false, 65000, 65000), DeclaredSize{65000, 65000}, over});
    c.push_back({"tiff big-endian at the budget", Tiff(true, 16384, 16384), DeclaredSize{16384, 16384}, ok});
    c.push_back({"tiff big-endian a row over", Tiff(true, 16384, 16385), DeclaredSize{16384, 16385}, over});
    c.push_back({"tiff cut before its length", Cut(Tiff(false, 65000, 65000), 8 + 2 + 24), std::nullopt, ok});
    {
        Bytes b = Tiff(false, 65000, 65000);
        b[4] = 0xF0;  // the first page's offset past the end
        c.push_back({"tiff page outside the file", b, std::nullopt, ok});
    }
    c.push_back({"tiff uncompressed, its rows", StripTiff(64, 4, 1, {128, 128}), DeclaredSize{64, 4}, ok});
    c.push_back({"tiff uncompressed a byte short", StripTiff(64, 4, 1, {128, 127}), DeclaredSize{64, 4}, cut});
    c.push_back({"tiff strip past the end", StripTiff(64, 4, 1, {128, 128}, true), DeclaredSize{64, 4}, cut});
    c.push_back({"tiff packbits 64 x 8 in 8 bytes", StripTiff(64, 8, 32773, {8}), DeclaredSize{64, 8}, ok});
    c.push_back({"tiff packbits 64 x 9 in 8 bytes", StripTiff(64, 9, 32773, {8}), DeclaredSize{64, 9}, over});
    c.push_back({"tiff deflate 1032 x 1 in a byte", StripTiff(1032, 1, 8, {1}), DeclaredSize{1032, 1}, ok});
    c.push_back({"tiff deflate 1033 x 1 in a byte", StripTiff(1033, 1, 8, {1}), DeclaredSize{1033, 1}, over});
    // 2 bytes of 9-bit codes: one code, one byte.
    c.push_back({"tiff LZW 1 x 1 in 2 bytes", StripTiff(1, 1, 5, {2}), DeclaredSize{1, 1}, ok});
    c.push_back({"tiff LZW 2 x 1 in 2 bytes", StripTiff(2, 1, 5, {2}), DeclaredSize{2, 1}, over});
    c.push_back({"tiff fax 4096 x 4096", StripTiff(4096, 4096, 4, {8}), DeclaredSize{4096, 4096}, ok});
    c.push_back({"tiff fax 4097 x 4096", StripTiff(4097, 4096, 4, {8}), DeclaredSize{4097, 4096}, over});

    // ICO: a bitmap entry's height counts its mask; a PNG entry by its header.
    c.push_back({"icon bitmap entry", Icon(IconDib(256, 512)), DeclaredSize{256, 256}, ok});
    c.push_back({"icon bitmap entry over", Icon(IconDib(30000, 60000)), DeclaredSize{30000, 30000}, over});
    c.push_back({"icon PNG entry over", Icon(Png(16385, 16384)), DeclaredSize{16385, 16384}, over});
    c.push_back({"icon PNG entry whose data cannot hold its rows", Icon(Png(4096, 4096, 8)),
                 DeclaredSize{4096, 4096}, over});
    {
        Bytes b = Icon(IconDib(30000, 60000));
        b[18] = 0xFF;  // the entry's data past the end
        c.push_back({"icon entry outside the file", b, std::nullopt, cut});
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
// asked for once in the common case: a block, not byte by byte (a JPEG's
// scans are read to their end).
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
        EXPECT_LT(reads, 40 + size / 65536);
    }
}
// The hostile fixtures (tests/fixtures/hostile/README.md), each as small as
// a few hundred bytes: over the budget, or within it and far beyond what
// their data hold, or cut short; and the good pictures of each format.
TEST(DeclaredPictureSize, TheFixtures) {
    const ReadRefusal ok = ReadRefusal::None, over = ReadRefusal::TooLarge, cut = ReadRefusal::Truncated;
    const struct {
        const char* file;
        ReadRefusal refusal;
    } cases[] = {
        {"hostile/jpeg-65000.jpg", over},         {"hostile/jpeg-over-budget.jpg", over},
        {"hostile/png-16384-one-row.png", over},  {"hostile/png-over-budget.png", over},
        {"hostile/bmp-rle8-23170.bmp", over},     {"hostile/gif-65535.gif", over},
        {"hostile/jpeg-16000x8000.jpg", over},    {"hostile/jpeg-progressive-16384.jpg", over},
        {"hostile/jpeg-arithmetic-16384.jpg", over}, {"hostile/jpeg-cut-short.jpg", cut},
        {"hostile/bmp-rle8-16384.bmp", over},     {"hostile/gif-16384.gif", over},
        {"hostile/gif-screen-16384.gif", over},   {"hostile/tiff-16384-short-strip.tif", cut},
        {"hostile/tiff-packbits-16384.tif", over}, {"hostile/ico-4096-cut.ico", cut},
        {"hostile/ico-png-16384.ico", over},
        {"loading/solid-40x30.jpg", ok},          {"pngsuite/basn2c08.png", ok},
        {"gif/interlaced.gif", ok},               {"gif/twoframes.gif", ok},
        {"bmp/rle8.bmp", ok},                     {"bmp/rgb24.bmp", ok},
        {"encoded/red-3x2-ii.tif", ok},           {"encoded/blue-3x2-mm.tif", ok},
        {"ico/sizes.ico", ok},                    {"ico/png256.ico", ok},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = ReadTestFile(std::string(QM_FIXTURE_DIR "/") + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        EXPECT_EQ(DeclaredSizeRefusal(bytes), c.refusal) << c.file << ": " << ReadRefusalName(DeclaredSizeRefusal(bytes));
    }
}
}  // namespace
