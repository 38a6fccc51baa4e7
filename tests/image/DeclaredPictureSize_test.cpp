// The sizes picture headers declare, read without decoding, and whether the
// data can hold them: crafted headers within, at and over the picture
// budget (16384 x 16384), cut short, lying (a small screen with a huge
// frame, a second frame header, bytes hiding a marker), data a bit short of
// what the declared size needs at the format's densest coding, tables and
// offsets past the end, layouts and codings the walk does not weigh (let
// through up to 4096 x 4096, refused above), and work without size: scans,
// text chunks, frames together.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "image/DeclaredPictureSize.h"
#include "image/ImageTestUtil.h"
#include "image/PngTestUtil.h"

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

// A 16 x 16 grey PNG with its rows, the chunks `extra` before its data.
Bytes PngWith(const Bytes& extra) {
    Bytes b{137, 80, 78, 71, 13, 10, 26, 10};
    const Bytes header = pngtest::Chunk("IHDR", {0, 0, 0, 16, 0, 0, 0, 16, 8, 0, 0, 0, 0});
    const Bytes rows = pngtest::Chunk("IDAT", pngtest::StoredZlib(Bytes(17 * 16)));
    b.insert(b.end(), header.begin(), header.end());
    b.insert(b.end(), extra.begin(), extra.end());
    b.insert(b.end(), rows.begin(), rows.end());
    const Bytes end = pngtest::Chunk("IEND", {});
    b.insert(b.end(), end.begin(), end.end());
    return b;
}
// `n` chunks of `type`, each holding `data`.
Bytes Chunks(const char* type, int n, const Bytes& data = {}) {
    Bytes b;
    const Bytes one = pngtest::Chunk(type, data);
    for (int i = 0; i < n; ++i) b.insert(b.end(), one.begin(), one.end());
    return b;
}
// A keyword, its NUL, and `rest`.
Bytes Keyed(const char* keyword, const Bytes& rest) {
    Bytes b;
    Text(b, keyword), Put(b, {0});
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}
Bytes Plus(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A JPEG frame header of `marker` (SOF0 0xC0, SOF2 0xC2, ...), 3 components
// (or `components`, numbered from 1).
void Sof(Bytes& b, int marker, uint32_t w, uint32_t h, int components = 3) {
    Put(b, {0xFF, marker}), BE16(b, 8 + 3 * components), Put(b, {8}), BE16(b, h), BE16(b, w), Put(b, {components});
    for (int c = 1; c <= components; ++c) Put(b, {c, 0x11, 0});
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
// (RLE8) of that many bytes after a table of 256 colours.
Bytes Bmp(int32_t w, int32_t h, size_t rows = 0, bool rle8 = false) {
    Bytes b;
    const uint32_t bits = rle8 ? 54 + 1024 : 54;
    Text(b, "BM"), LE32(b, static_cast<uint32_t>(bits + rows)), LE32(b, 0), LE32(b, bits);
    LE32(b, 40), LE32(b, static_cast<uint32_t>(w)), LE32(b, static_cast<uint32_t>(h)), LE16(b, 1),
        LE16(b, rle8 ? 8 : 32), LE32(b, rle8 ? 1 : 0);
    b.resize(bits + rows, 0);
    return b;
}
// A bitmap whose header is `headerSize` bytes, `bits` bits coded
// `compression`, its data `data` bytes from `offset` (the table, where
// there is one, in the header's wake).
Bytes BmpAs(int32_t w, int32_t h, uint32_t headerSize, int bits, uint32_t compression, uint32_t offset, size_t data) {
    Bytes b;
    Text(b, "BM"), LE32(b, 0), LE32(b, 0), LE32(b, offset);
    LE32(b, headerSize), LE32(b, static_cast<uint32_t>(w)), LE32(b, static_cast<uint32_t>(h)), LE16(b, 1),
        LE16(b, static_cast<uint32_t>(bits)), LE32(b, compression);
    b.resize(14 + headerSize + data, 0);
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
// A bitmap entry: its header (the height counts the mask's rows too), and
// `data` bytes of table, rows and mask.
Bytes IconDib(int32_t w, int32_t h2, int bits = 32, uint32_t compression = 0, size_t data = 16) {
    Bytes b;
    LE32(b, 40), LE32(b, static_cast<uint32_t>(w)), LE32(b, static_cast<uint32_t>(h2)), LE16(b, 1),
        LE16(b, static_cast<uint32_t>(bits)), LE32(b, compression);
    b.resize(40 + data, 0);
    return b;
}
// Its table, colour rows and mask rows, each row padded to four bytes.
size_t IconDibData(int32_t w, int32_t h, int bits) {
    return (bits <= 8 ? 4u << bits : 0) + static_cast<size_t>(h) * ((w * bits + 31) / 32 * 4) +
           (bits < 32 ? static_cast<size_t>(h) * ((w + 31) / 32 * 4) : 0);
}

struct Case {
    const char* what;
    Bytes bytes;
    std::optional<DeclaredSize> size;
    ReadRefusal refusal;
    const char* reason = "";  // what the refusal's reason says, in part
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
    // Work no size shows: ancillary and text chunks by their number, text
    // by what it inflates to (zTXt, compressed iTXt and iCCP together).
    c.push_back({"png 256 text chunks", PngWith(Chunks("tEXt", 256, Keyed("k", {'v'}))), DeclaredSize{16, 16}, ok});
    c.push_back({"png 257 text chunks", PngWith(Chunks("tEXt", 257, Keyed("k", {'v'}))), DeclaredSize{16, 16}, over,
                 "257 text chunks"});
    c.push_back({"png 1024 ancillary chunks", PngWith(Plus(Chunks("quIx", 1000), Chunks("tIME", 24, Bytes(7)))),
                 DeclaredSize{16, 16}, ok});
    c.push_back({"png 1025 ancillary chunks", PngWith(Chunks("quIx", 1025)), DeclaredSize{16, 16}, over,
                 "1025 ancillary chunks"});
    {
        const Bytes mib3 = pngtest::ZlibCompress(Bytes(3 << 20, 'a'), 9);
        const Bytes ztxt = pngtest::Chunk("zTXt", Keyed("Comment", Plus({0}, mib3)));
        const Bytes itxt = pngtest::Chunk("iTXt", Keyed("XML", Plus({1, 0, 'e', 'n', 0, 0}, mib3)));
        const Bytes iccp = pngtest::Chunk("iCCP", Keyed("profile", Plus({0}, mib3)));
        const Bytes plain = pngtest::Chunk("iTXt", Keyed("XML", Plus({0, 0, 0, 0}, Bytes(20000, 'x'))));
        c.push_back({"png text inflating to 6 MiB", PngWith(Plus(ztxt, itxt)), DeclaredSize{16, 16}, ok});
        c.push_back({"png text and profile inflating to 9 MiB", PngWith(Plus(Plus(ztxt, itxt), iccp)),
                     DeclaredSize{16, 16}, over, "inflating to more than 8 MiB"});
        c.push_back({"png 6 MiB of text and uncompressed text", PngWith(Plus(Plus(ztxt, itxt), plain)),
                     DeclaredSize{16, 16}, ok});
    }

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
    // A height that a later line count gives cannot be read here.
    c.push_back({"jpeg height from a later line count", Jpeg(0xC0, 65000, 0), std::nullopt, over,
                 "later line count"});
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
    c.push_back({"jpeg cut inside its frame header", Cut(Jpeg(0xC0, 65000, 65000), 2 + 18 + 6), std::nullopt, cut,
                 "inside the frame header"});
    // Decoders take a JPEG by "FF D8" and skip stray bytes to the marker.
    {
        Bytes b = Jpeg(0xC0, 16000, 8000);
        b.insert(b.begin() + 2, 0x00);
        c.push_back({"jpeg behind a stray byte", b, DeclaredSize{16000, 8000}, over, "a scan of"});
    }
    {
        // A progressive grey 4096 x 4096: 262,144 blocks, a bit each in its
        // first DC scan; the first AC scans pass over them in no data.
        // Sixteen passes are allowed: the DC scan and 15 more.
        const auto rescanned = [&](int acScans) {
            Bytes b = JpegStart();
            Sof(b, 0xC2, 4096, 4096, 1);
            Sos(b, {1}, 4096 * 4096 / 64 / 8);
            for (int i = 0; i < acScans; ++i) Sos(b, {1}, 1, 1);
            Eoi(b);
            return b;
        };
        c.push_back({"jpeg progressive, 16 passes", rescanned(15), DeclaredSize{4096, 4096}, ok});
        c.push_back({"jpeg progressive, 17 passes", rescanned(16), DeclaredSize{4096, 4096}, over,
                     "17 scans passing over 4456448 blocks"});
        c.push_back({"jpeg progressive, 2000 passes", rescanned(1999), DeclaredSize{4096, 4096}, over});
    }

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
    {
        // Frames that each hold their pixels, together up to the budget:
        // 16 or 17 of 4096 x 4096, each in 16 KB of LZW data.
        const auto frames = [&](int n) {
            Bytes b = Gif(4096, 4096, 1, 1);
            b.resize(b.size() - 6 - 10);  // the frame (descriptor, code size, data) and the trailer
            for (int i = 0; i < n; ++i) {
                Put(b, {0x2C}), LE16(b, 0), LE16(b, 0), LE16(b, 4096), LE16(b, 4096), Put(b, {0}), Put(b, {8});
                for (int k = 0; k < 66; ++k) b.push_back(250), b.resize(b.size() + 250, 0x11);
                Put(b, {0});
            }
            Put(b, {0x3B});
            return b;
        };
        c.push_back({"gif 16 frames of 4096 x 4096", frames(16), DeclaredSize{4096, 4096}, ok});
        c.push_back({"gif 17 frames of 4096 x 4096", frames(17), DeclaredSize{4096, 4096}, over,
                     "17 frames of 285212672 pixels together"});
    }
    {
        // An LZW code size out of 1..11 weighs nothing: up to 4096 x 4096.
        const auto coded = [&](uint32_t side, int codeSize) {
            Bytes b = Gif(side, side, side, side);
            b[b.size() - 6] = static_cast<uint8_t>(codeSize);
            return b;
        };
        c.push_back({"gif code size 12 at 4096 x 4096", coded(4096, 12), DeclaredSize{4096, 4096}, ok});
        c.push_back({"gif code size 12 at 4097 x 4096", coded(4097, 12), DeclaredSize{4097, 4097}, over,
                     "LZW code size 12"});
        c.push_back({"gif code size 0 at 16384", coded(16384, 0), DeclaredSize{16384, 16384}, over, "code size 0"});
    }
    {
        // A frame placed far off the screen: the area around the frames
        // holds nothing, up to 4096 x 4096.
        const auto placed = [&](uint32_t at) {
            Bytes b = Gif(16, 16, 3, 3);
            b[6 + 7 + 6 + 8 + 1] = static_cast<uint8_t>(at), b[6 + 7 + 6 + 8 + 2] = static_cast<uint8_t>(at >> 8);
            b[6 + 7 + 6 + 8 + 3] = static_cast<uint8_t>(at), b[6 + 7 + 6 + 8 + 4] = static_cast<uint8_t>(at >> 8);
            return b;
        };
        c.push_back({"gif frame at 4093, 4093", placed(4093), DeclaredSize{4096, 4096}, ok});
        c.push_back({"gif frame at 16000, 16000", placed(16000), DeclaredSize{16003, 16003}, over,
                     "placed in 16003 x 16003"});
    }
    {
        // Zero bytes between blocks, which readers skip: the frame behind
        // them is weighed.
        Bytes b = Gif(16, 16, 16384, 16384);
        b.insert(b.begin() + 6 + 7 + 6 + 8, 3, 0);
        c.push_back({"gif frame behind padding", b, DeclaredSize{16384, 16384}, over, "frame 1 of 16384 x 16384"});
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
    // Offsets and tables past the end, and layouts the walk does not weigh.
    {
        Bytes b = Bmp(16384, 16384);
        b[10] = 0x00, b[11] = 0xCA, b[12] = 0x9A, b[13] = 0x3B;  // 10^9
        c.push_back({"bmp pixel data past the end", b, DeclaredSize{16384, 16384}, cut, "pixel data at 1000000000"});
        Bytes small = Bmp(4, 2, 32);
        small[10] = 100;
        c.push_back({"bmp 4 x 2 whose data lie past the end", small, DeclaredSize{4, 2}, cut, "past the end"});
        Bytes rle = Bmp(16384, 16384, 2, true);
        rle[10] = 0x00, rle[11] = 0xCA, rle[12] = 0x9A, rle[13] = 0x3B;
        c.push_back({"bmp rle8 data past the end", rle, DeclaredSize{16384, 16384}, cut});
    }
    c.push_back({"bmp 8-bit whose table runs past the end", BmpAs(4, 4, 40, 8, 0, 54 + 100, 500),
                 DeclaredSize{4, 4}, cut, "colour table of 256 entries"});
    c.push_back({"bmp 8-bit with its table and rows", BmpAs(4, 4, 40, 8, 0, 54 + 1024, 1024 + 16), DeclaredSize{4, 4},
                 ok});
    c.push_back({"bmp jpeg-coded 4096 x 4096", BmpAs(4096, 4096, 40, 0, 4, 54, 4), DeclaredSize{4096, 4096}, ok});
    c.push_back({"bmp jpeg-coded 4097 x 4096", BmpAs(4097, 4096, 40, 0, 4, 54, 4), DeclaredSize{4097, 4096}, over,
                 "coded 4 at 0 bits"});
    c.push_back({"bmp of a 200-byte header", BmpAs(16384, 16384, 200, 24, 0, 214, 4), DeclaredSize{16384, 16384},
                 over, "a header of 200 bytes"});
    c.push_back({"bmp rle8 from the top down", BmpAs(8192, -8192, 40, 8, 1, 54 + 1024, 1024 + 2),
                 DeclaredSize{8192, 8192}, over});
    // Sides whose row bytes times height pass 64 bits.
    c.push_back({"bmp 2147483647 x 2147483647", BmpAs(0x7FFFFFFF, 0x7FFFFFFF, 40, 32, 0, 54, 4),
                 DeclaredSize{0x7FFFFFFF, 0x7FFFFFFF}, over});
    c.push_back({"bmp 2147483647 x -2147483647 at 65535 bits", BmpAs(0x7FFFFFFF, -0x7FFFFFFF, 40, 65535, 0, 54, 4),
                 DeclaredSize{0x7FFFFFFF, 0x7FFFFFFF}, over});

    // TIFF: the first page, both byte orders, its strips by their coding.
    c.push_back({"tiff little-endian 65000 x 65000", Tiff(false, 65000, 65000), DeclaredSize{65000, 65000}, over});
    // Without strips nothing weighs its data: above 4096 x 4096 refused.
    c.push_back({"tiff big-endian at the budget, no strips", Tiff(true, 16384, 16384), DeclaredSize{16384, 16384},
                 over, "without strip offsets"});
    c.push_back({"tiff big-endian 4096 x 4096, no strips", Tiff(true, 4096, 4096), DeclaredSize{4096, 4096}, ok});
    c.push_back({"tiff big-endian a row over", Tiff(true, 16384, 16385), DeclaredSize{16384, 16385}, over});
    c.push_back({"tiff cut before its length", Cut(Tiff(false, 65000, 65000), 8 + 2 + 24), std::nullopt, cut,
                 "a directory of 3 entries"});
    {
        Bytes b = Tiff(false, 65000, 65000);
        b[4] = 0xF0;  // the first page's offset past the end
        c.push_back({"tiff page outside the file", b, std::nullopt, cut, "a directory at 240"});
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
    {
        // A strip table whose count is bounded by nothing but its field:
        // 0xFFFFFFFF offsets 16 MB past the end.
        Bytes b = StripTiff(16384, 16384, 1, {16});
        const size_t offsets = 8 + 2 + 12 * 5, counts = 8 + 2 + 12 * 7;
        for (size_t at : {offsets, counts}) {
            b[at + 4] = b[at + 5] = b[at + 6] = b[at + 7] = 0xFF;
            b[at + 8] = 0, b[at + 9] = 0, b[at + 10] = 0, b[at + 11] = 1;
        }
        c.push_back({"tiff 4294967295 strips past the end", b, DeclaredSize{16384, 16384}, cut,
                     "tag 273: a table of 4294967295 values"});
    }
    {
        // Sizes as SLONG (type 9) are read; a negative one cannot be.
        Bytes b = StripTiff(16384, 16384, 32773, {16});
        b[8 + 2 + 2] = 9, b[8 + 2 + 12 + 2] = 9;
        c.push_back({"tiff SLONG sizes", b, DeclaredSize{16384, 16384}, over, "its data hold 1024 bytes"});
        b[8 + 2 + 8 + 3] = 0x80;
        c.push_back({"tiff negative SLONG width", b, std::nullopt, over, "a size of a type"});
        Bytes rational = StripTiff(64, 4, 1, {256});
        rational[8 + 2 + 2] = 5;
        c.push_back({"tiff RATIONAL width", rational, std::nullopt, over, "a size of a type"});
    }
    {
        // No StripByteCounts (the entry made something else, a tag the
        // walk does not read).
        Bytes b = StripTiff(16384, 16384, 1, {16});
        b[8 + 2 + 12 * 7] = 0x20, b[8 + 2 + 12 * 7 + 1] = 0x01;  // tag 288
        c.push_back({"tiff without StripByteCounts", b, DeclaredSize{16384, 16384}, over,
                     "with 0 StripByteCounts for 1 strips"});
        Bytes small = StripTiff(64, 64, 1, {4096});
        small[8 + 2 + 12 * 7] = 0x20, small[8 + 2 + 12 * 7 + 1] = 0x01;
        c.push_back({"tiff 64 x 64 without StripByteCounts", small, DeclaredSize{64, 64}, ok});
    }
    {
        // A good first page, then a second of 16384 x 16384 in 16 bytes
        // of PackBits; a loop back to the first page ends the pages.
        Bytes b = StripTiff(64, 4, 1, {128, 128});
        const size_t next = 8 + 2 + 12 * 8;
        const Bytes second = StripTiff(16384, 16384, 32773, {16});
        const uint32_t base = static_cast<uint32_t>(b.size());
        b[next] = static_cast<uint8_t>(base), b[next + 1] = static_cast<uint8_t>(base >> 8);
        Bytes page(second.begin() + 8, second.end());
        // Its strip's offset points into its own bytes, now from `base`
        // on and without their 8-byte header.
        const size_t at = 2 + 12 * 5 + 8;
        const uint32_t v = (page[at] | page[at + 1] << 8) - 8 + base;
        page[at] = static_cast<uint8_t>(v), page[at + 1] = static_cast<uint8_t>(v >> 8);
        b.insert(b.end(), page.begin(), page.end());
        c.push_back({"tiff second page of 16384 x 16384", b, DeclaredSize{16384, 16384}, over, "page 2 of"});
        Bytes loop = StripTiff(64, 4, 1, {128, 128});
        loop[next] = 8;
        c.push_back({"tiff pages in a loop", loop, DeclaredSize{64, 4}, ok});
    }
    {
        Bytes big{'I', 'I', 0x2B, 0, 8, 0, 0, 0};
        big.resize(64, 0);
        c.push_back({"bigtiff", big, std::nullopt, over, "BigTIFF"});
    }

    // ICO: a bitmap entry's height counts its mask; a PNG entry by its header.
    c.push_back({"icon bitmap entry", Icon(IconDib(256, 512, 32, 0, IconDibData(256, 256, 32))),
                 DeclaredSize{256, 256}, ok});
    c.push_back({"icon 8-bit entry, table, rows and mask", Icon(IconDib(16, 32, 8, 0, IconDibData(16, 16, 8))),
                 DeclaredSize{16, 16}, ok});
    c.push_back({"icon 8-bit entry a byte short", Icon(IconDib(16, 32, 8, 0, IconDibData(16, 16, 8) - 1)),
                 DeclaredSize{16, 16}, cut, "entry 1 of 16 x 16"});
    c.push_back({"icon bitmap entry without its rows", Icon(IconDib(16384, 32768)), DeclaredSize{16384, 16384}, cut});
    c.push_back({"icon rle8 entry of 16384 x 16384", Icon(IconDib(16384, 32768, 8, 1, 1024 + 2)),
                 DeclaredSize{16384, 16384}, over, "run-length data"});
    c.push_back({"icon rle8 entry of 4096 x 4096", Icon(IconDib(4096, 8192, 8, 1, 1024 + 2)),
                 DeclaredSize{4096, 4096}, ok});
    {
        Bytes b = Icon(IconDib(16, 32, 32, 0, IconDibData(16, 16, 32)));
        b[4] = 0xFF, b[5] = 0xFF;  // 65535 entries, one there
        c.push_back({"icon directory past the end", b, std::nullopt, cut, "a directory of 65535 entries"});
    }
    c.push_back({"icon bitmap entry over", Icon(IconDib(30000, 60000)), DeclaredSize{30000, 30000}, over});
    c.push_back({"icon PNG entry over", Icon(Png(16385, 16384)), DeclaredSize{16385, 16384}, over});
    c.push_back({"icon PNG entry whose data cannot hold its rows", Icon(Png(4096, 4096, 8)),
                 DeclaredSize{4096, 4096}, over});
    {
        Bytes b = Icon(IconDib(30000, 60000));
        b[18] = 0xFF;  // the entry's data past the end
        c.push_back({"icon entry outside the file", b, std::nullopt, cut});
    }

    // Metafiles: their records bound nothing; up to 4096 x 4096 they pass.
    {
        // An enhanced metafile's header: bounds in device pixels, a frame in
        // hundredths of a millimetre at 1024 pixels to 320 mm.
        const auto emf = [&](int32_t boundsRight, int32_t boundsBottom, int32_t frameRight) {
            Bytes b;
            LE32(b, 1), LE32(b, 108), LE32(b, 0), LE32(b, 0), LE32(b, static_cast<uint32_t>(boundsRight)),
                LE32(b, static_cast<uint32_t>(boundsBottom));
            LE32(b, 0), LE32(b, 0), LE32(b, static_cast<uint32_t>(frameRight)), LE32(b, 3125);
            Text(b, " EMF"), LE32(b, 0x10000), LE32(b, 128), LE32(b, 2), LE32(b, 1), LE32(b, 0), LE32(b, 0);
            LE32(b, 0), LE32(b, 1024), LE32(b, 768), LE32(b, 320), LE32(b, 240);
            b.resize(128, 0);
            return b;
        };
        // 3125 hundredths of a millimetre at 3.2 pixels a millimetre: 100.
        c.push_back({"emf 100 x 100", emf(99, 99, 3125), DeclaredSize{100, 100}, ok});
        c.push_back({"emf bounds 4096 x 4096", emf(4095, 4095, 3125), DeclaredSize{4096, 4096}, ok});
        c.push_back({"emf bounds 4097 x 4096", emf(4096, 4095, 3125), DeclaredSize{4097, 4096}, over, "a metafile of"});
        // 1,280,000 hundredths: 12.8 m, 40960 pixels.
        c.push_back({"emf frame 40960 wide", emf(99, 4095, 1280000), DeclaredSize{40960, 4096}, over,
                     "whose records bound nothing"});
        const auto wmf = [&](int16_t right, int16_t bottom, uint16_t inch) {
            Bytes b{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0};
            LE16(b, static_cast<uint16_t>(right)), LE16(b, static_cast<uint16_t>(bottom)), LE16(b, inch);
            b.resize(46, 0);
            return b;
        };
        c.push_back({"wmf 4096 x 4096 at 96 an inch", wmf(4096, 4096, 96), DeclaredSize{4096, 4096}, ok});
        c.push_back({"wmf 4096 x 4096 at 48 an inch", wmf(4096, 4096, 48), DeclaredSize{8192, 8192}, over});
        c.push_back({"wmf 16384 x 16384 at 1440 an inch", wmf(16384, 16384, 1440), DeclaredSize{16384, 16384}, over});
        c.push_back({"wmf of a negative box", wmf(-16384, -16384, 96), DeclaredSize{16384, 16384}, over});
    }
    {
        // Two entries over one PNG: its chunks would be walked once an
        // entry, as often as the directory says.
        const Bytes png = Png(16, 16, 64);
        Bytes twice{0, 0, 1, 0, 2, 0};
        for (int i = 0; i < 2; ++i)
            Put(twice, {16, 16, 0, 0, 1, 0, 32, 0}), LE32(twice, static_cast<uint32_t>(png.size())), LE32(twice, 38);
        twice.insert(twice.end(), png.begin(), png.end());
        c.push_back({"icon of two entries over one png", twice, DeclaredSize{16, 16}, over, "laid over the same data"});
        c.push_back({"icon of one png entry", Icon(png), DeclaredSize{16, 16}, ok});
    }
    c.push_back({"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, std::nullopt, ok});
    c.push_back({"nothing", Bytes{}, std::nullopt, ok});
    return c;
}

TEST(DeclaredPictureSize, WhatHeadersDeclare) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const DeclaredPicture walked = WalkDeclaredPicture(c.bytes);
        const std::optional<DeclaredSize> size = walked.largest;
        EXPECT_EQ(size.has_value(), c.size.has_value());
        if (size && c.size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
        EXPECT_EQ(walked.refusal, c.refusal) << ReadRefusalName(walked.refusal) << ": " << walked.reason;
        EXPECT_EQ(DeclaredSizeRefusal(c.bytes), walked.refusal);
        // A refusal says what and why; none says nothing.
        EXPECT_EQ(walked.reason.empty(), c.refusal == ReadRefusal::None) << walked.reason;
        EXPECT_NE(walked.reason.find(c.reason), std::string::npos) << walked.reason;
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
// its class allows: over the budget, within it and far beyond what their
// data hold, cut short, laid out or coded past what the walk weighs, or
// asking for work no size shows; and the good pictures of each format,
// every part of whose data is there.
TEST(DeclaredPictureSize, TheFixtures) {
    const ReadRefusal ok = ReadRefusal::None, over = ReadRefusal::TooLarge, cut = ReadRefusal::Truncated;
    const struct {
        const char* file;
        ReadRefusal refusal;
        const char* reason;
    } cases[] = {
        {"hostile/jpeg-65000.jpg", over, "over the picture budget"},
        {"hostile/jpeg-over-budget.jpg", over, "16385 x 16384 is over"},
        {"hostile/png-16384-one-row.png", over, "bytes of image data for"},
        {"hostile/png-over-budget.png", over, "over the picture budget"},
        {"hostile/bmp-rle8-23170.bmp", over, ""},
        {"hostile/gif-65535.gif", over, ""},
        {"hostile/jpeg-16000x8000.jpg", over, "a scan of"},
        {"hostile/jpeg-progressive-16384.jpg", over, "a scan of"},
        {"hostile/jpeg-arithmetic-16384.jpg", over, "arithmetic or hierarchical coding"},
        {"hostile/jpeg-cut-short.jpg", cut, "before the end marker"},
        {"hostile/bmp-rle8-16384.bmp", over, "run-length data"},
        {"hostile/gif-16384.gif", over, "bytes of LZW data"},
        {"hostile/gif-screen-16384.gif", over, "more than 4096 x 4096 around them"},
        {"hostile/tiff-16384-short-strip.tif", cut, "strip 1 of 1 lies past the end"},
        {"hostile/tiff-packbits-16384.tif", over, "its data hold 1024 bytes of 268435456"},
        {"hostile/ico-4096-cut.ico", cut, "entry 1 lies past the end"},
        {"hostile/ico-png-16384.ico", over, "bytes of image data for"},
        {"hostile/bmp-short-palette.bmp", cut, "pixel data at 1078, past the end"},
        {"hostile/bmp-offset-past-end.bmp", cut, "pixel data at 1000000000, past the end of the file (54 bytes)"},
        {"hostile/bmp-rle8-offset-past-end.bmp", cut, "pixel data at 1000000000"},
        {"hostile/bmp-jpeg-16384.bmp", over, "cannot be weighed"},
        {"hostile/bmp-2147483647.bmp", over, "over the picture budget"},
        {"hostile/tiff-strips-4294967295.tif", cut, "a table of 4294967295 values at 16777216 past the end"},
        {"hostile/tiff-strips-268435456.tif", cut, "a table of 268435456 values"},
        {"hostile/tiff-slong-16384.tif", over, "its data hold 1024 bytes"},
        {"hostile/tiff-no-bytecounts-16384.tif", over, "0 StripByteCounts for 1 strips cannot be weighed"},
        {"hostile/tiff-second-page-16384.tif", over, "page 2 of 16384 x 16384"},
        {"hostile/bigtiff-16384.tif", over, "BigTIFF"},
        {"hostile/ico-dib-rle8-16384.ico", over, "entry 1 of 16384 x 16384 in 2 bytes of run-length data"},
        {"hostile/ico-dib-16384-short.ico", cut, "entry 1 of 16384 x 16384"},
        {"hostile/ico-directory-past-end.ico", cut, "a directory of 65535 entries"},
        {"hostile/jpeg-progressive-rescan-4096.jpg", over, "passes over the 262144 blocks of 4096 x 4096"},
        {"hostile/jpeg-stray-byte-16384.jpg", over, "a scan of"},
        {"hostile/png-text-300.png", over, "300 text chunks, more than 256"},
        {"hostile/png-text-10mib-inflated.png", over, "inflating to more than 8 MiB"},
        {"hostile/png-ancillary-1100.png", over, "1100 ancillary chunks, more than 1024"},
        {"hostile/gif-frames-over-budget.gif", over, "17 frames of 285212672 pixels together"},
        {"hostile/gif-codesize-12-16384.gif", over, "LZW code size 12 cannot be weighed"},
        {"hostile/gif-codesize-0-16384.gif", over, "LZW code size 0"},
        {"hostile/gif-frame-far-off-16.gif", over, "placed in 16001 x 16001"},
        {"hostile/emf-16384.emf", over, "a metafile of 16384 x 16384"},
        {"hostile/wmf-16384.wmf", over, "a metafile of 16384 x 16384"},
        {"loading/solid-40x30.jpg", ok, ""},          {"pngsuite/basn2c08.png", ok, ""},
        {"gif/interlaced.gif", ok, ""},               {"gif/twoframes.gif", ok, ""},
        {"bmp/rle8.bmp", ok, ""},                     {"bmp/rgb24.bmp", ok, ""},
        {"encoded/red-3x2-ii.tif", ok, ""},           {"encoded/blue-3x2-mm.tif", ok, ""},
        {"ico/sizes.ico", ok, ""},                    {"ico/png256.ico", ok, ""},
        {"hostile/good-progressive-64.jpg", ok, ""},  {"pngsuite/ctzn0g04.png", ok, ""},
        {"pngsuite/cten0g04.png", ok, ""},            {"pngsuite/basi0g01.png", ok, ""},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = ReadTestFile(std::string(QM_FIXTURE_DIR "/") + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        const DeclaredPicture walked = WalkDeclaredPicture(bytes);
        EXPECT_EQ(walked.refusal, c.refusal) << c.file << ": " << ReadRefusalName(walked.refusal) << ", " << walked.reason;
        EXPECT_NE(walked.reason.find(c.reason), std::string::npos) << c.file << ": " << walked.reason;
        // The good ones have all their data: the decoders may try them.
        if (c.refusal == ok) {
            EXPECT_TRUE(walked.proven) << c.file;
        }
    }
}

// Every file the fixture folder lists as refused is refused by the walk,
// the one step every decode goes through.
TEST(DeclaredPictureSize, EveryListedFixtureIsRefused) {
    std::ifstream list(QM_FIXTURE_DIR "/hostile/refused.txt");
    int listed = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty() || name[0] == '#') continue;
        ++listed;
        const std::vector<uint8_t> bytes = ReadTestFile(std::string(QM_FIXTURE_DIR "/hostile/") + name);
        ASSERT_FALSE(bytes.empty()) << name;
        const DeclaredPicture walked = WalkDeclaredPicture(bytes);
        EXPECT_NE(walked.refusal, ReadRefusal::None) << name;
        EXPECT_FALSE(walked.proven) << name;
    }
    EXPECT_GT(listed, 0);
}

// Proven: every part weighed and there. Data that bound nothing, or run-
// length data that leave pixels uncoded, may pass up to 4096 x 4096, not
// proven; so does a GIF without its trailer.
TEST(DeclaredPictureSize, ProvenOnlyWhenEveryPartWasWeighed) {
    const struct {
        const char* what;
        Bytes bytes;
        bool proven;
    } cases[] = {
        {"baseline with its data", Jpeg(0xC0, 64, 64, 48), true},
        {"arithmetic", Jpeg(0xC9, 4096, 4096), false},
        {"rle8 with runs for every pixel", Bmp(100, 100, 2 * 40, true), true},
        {"rle8 leaving pixels uncoded", Bmp(4096, 4096, 2, true), false},
        {"bitmap with its rows", Bmp(4, -2, 32), true},
        {"gif", Gif(3, 3, 3, 3), true},
        {"gif without its trailer", Cut(Gif(3, 3, 3, 3), Gif(3, 3, 3, 3).size() - 1), false},
        {"tiff with its strips", StripTiff(64, 4, 1, {128, 128}), true},
        {"tiff in fax coding", StripTiff(64, 4, 4, {8}), false},
        {"png", PngWith({}), true},
        {"png without its end", Cut(PngWith({}), PngWith({}).size() - 12), false},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(WalkDeclaredPicture(c.bytes).proven, c.proven) << c.what;
}
}  // namespace
