#include "image/DeclaredPictureSize.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>
#include <vector>

#include "base/ByteOrder.h"
#include "image/DataCapacity.h"
#include "image/ImageLimits.h"
#include "image/InflateBuiltIn.h"
#include "image/PngFormat.h"

namespace {
// Sizes and counts from a file multiplied and added saturated far above
// anything a file may hold, so that no product of its fields overflows.
constexpr int64_t kHuge = int64_t{1} << 62;
int64_t Times(int64_t a, int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kHuge / b ? kHuge : a * b;
}
int64_t Plus(int64_t a, int64_t b) { return std::min(kHuge, std::max<int64_t>(a, 0) + std::max<int64_t>(b, 0)); }

// The reasons' text.
void Append(std::string& s, const char* t) { s += t; }
void Append(std::string& s, const std::string& t) { s += t; }
template <class N>
    requires std::is_integral_v<N>
void Append(std::string& s, N n) {
    s += std::to_string(n);
}
template <class... T>
std::string Say(const T&... parts) {
    std::string s;
    (Append(s, parts), ...);
    return s;
}

// What a walk found: the largest size, what the data say of it, and
// whether every part was weighed.
struct Found {
    explicit Found(const char* format) : format(format) {}

    const char* format;  // the reasons' first word
    std::optional<DeclaredSize> largest;
    ReadRefusal data = ReadRefusal::None;
    std::string reason;
    bool unproven = false;  // a part the walk let through unweighed (within the allowance)

    // The first reason stands, but a picture too large for its data
    // outweighs one cut short.
    void Refuse(ReadRefusal why, const std::string& what) {
        if (data != ReadRefusal::None && !(why == ReadRefusal::TooLarge && data == ReadRefusal::Truncated)) return;
        data = why;
        reason = Say(format, ": ", what);
    }
    // A part of `pixels` (-1: of a size the walk cannot read) whose data
    // cannot be weighed: up to the allowance it may pass, unproven.
    void CannotWeigh(int64_t pixels, const std::string& what) {
        if (pixels >= 0 && pixels <= kPixelsAnyDataMayDeclare) {
            unproven = true;
            return;
        }
        Refuse(ReadRefusal::TooLarge, Say(what, " cannot be weighed, ",
                                          pixels < 0 ? "and no size the walk reads bounds it"
                                                     : "and it declares more than 4096 x 4096 pixels"));
    }
    void Note(int64_t width, int64_t height) {
        if (width < 1 || height < 1) return;
        if (!largest || Pixels(width, height) > Pixels(largest->width, largest->height))
            largest = DeclaredSize{width, height};
    }
    // Sides beyond 2^31 are far over the budget either way; capped there,
    // the product stays in range.
    static int64_t Pixels(int64_t width, int64_t height) {
        constexpr int64_t kSideCap = int64_t{1} << 31;
        return std::clamp<int64_t>(width, 0, kSideCap) * std::clamp<int64_t>(height, 0, kSideCap);
    }
};

std::string Sides(int64_t width, int64_t height) { return Say(width, " x ", height); }

bool StartsWith(BlockReader& r, const char* magic, int64_t n) {
    uint8_t head[8];
    return n <= 8 && r.Get(0, head, n) && std::memcmp(head, magic, static_cast<size_t>(n)) == 0;
}

// ---- PNG ----

bool ChunkIs(const uint8_t* head, const char* type) { return std::memcmp(head + 4, type, 4) == 0; }

// Where the zlib stream of a zTXt, compressed iTXt or iCCP chunk's data
// starts; -1 when it holds none.
int64_t TextStreamStart(std::span<const uint8_t> data, bool itxt) {
    const auto nul = [&](size_t from) -> int64_t {
        for (size_t i = from; i < data.size(); ++i)
            if (data[i] == 0) return static_cast<int64_t>(i);
        return -1;
    };
    const int64_t keyword = nul(0);
    if (keyword < 0) return -1;
    if (!itxt) return keyword + 2;  // the compression method, then the stream
    // iTXt: the compression flag and method, the language and the
    // translated keyword, each ended by a NUL.
    if (keyword + 2 >= static_cast<int64_t>(data.size()) || data[static_cast<size_t>(keyword + 1)] == 0) return -1;
    const int64_t language = nul(static_cast<size_t>(keyword + 3));
    const int64_t translated = language < 0 ? -1 : nul(static_cast<size_t>(language + 1));
    return translated < 0 ? -1 : translated + 1;
}

// The PNG of `size` bytes at `start` (its signature): the size its first
// header declares, noted; refused when that is over the budget, when its
// image data cannot hold the inflated rows at deflate's largest expansion,
// or for more ancillary or text chunks, or more inflated text, than
// DataCapacity.h allows. A broken header, or one without image data, is
// let be: no decoder makes a picture of it.
void ReadPng(BlockReader& r, int64_t start, int64_t size, Found& found) {
    uint8_t signature[8];
    if (size < 8 || !r.Get(start, signature, 8) || std::memcmp(signature, kPngSignature, 8) != 0) return;
    int64_t inflated = -1;  // from the first header
    int64_t imageData = 0, ancillary = 0, texts = 0, compressedText = 0;
    bool ended = false, cut = false;
    std::vector<std::pair<int64_t, int64_t>> textChunks;  // zTXt, iTXt, iCCP: where their data lie, how long
    for (int64_t at = 8; at + 8 <= size;) {
        uint8_t head[8];
        if (!r.Get(start + at, head, 8)) break;
        const int64_t length = ReadBE32(head);
        const int64_t there = std::min(length, size - at - 8);  // a chunk cut short holds what is there
        cut = cut || there < length;
        if (ChunkIs(head, "IEND")) {
            ended = true;
            break;
        }
        if (ChunkIs(head, "IHDR") && inflated < 0) {
            uint8_t data[13];
            if (length < 13 || at + 8 + 13 > size || !r.Get(start + at + 8, data, 13)) return;
            const int64_t w = ReadBE32(data), h = ReadBE32(data + 4);
            found.Note(w, h);
            if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return;  // a broken header
            if (!FitsPictureBudget(w, h)) {
                found.Refuse(ReadRefusal::TooLarge, Say(Sides(w, h), " is over the picture budget"));
                return;
            }
            inflated = PngInflatedSize(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                       data[8] * PngChannels(data[9]), data[12] != 0);
        } else if (ChunkIs(head, "IDAT")) {
            imageData += there;
        } else if (head[4] & 0x20) {
            ++ancillary;
            const bool ztxt = ChunkIs(head, "zTXt"), itxt = ChunkIs(head, "iTXt");
            if (ztxt || itxt || ChunkIs(head, "tEXt")) ++texts;
            if (ztxt || itxt || ChunkIs(head, "iCCP")) {
                textChunks.emplace_back(start + at + 8, there);
                compressedText += there;
            }
        }
        at += 12 + length;
    }
    if (ancillary > kMostPngAncillaryChunks)
        found.Refuse(ReadRefusal::TooLarge, Say(ancillary, " ancillary chunks, more than ", kMostPngAncillaryChunks));
    if (texts > kMostPngTextChunks)
        found.Refuse(ReadRefusal::TooLarge, Say(texts, " text chunks, more than ", kMostPngTextChunks));
    // Text that might inflate past the bound is inflated to see, never
    // further than the bound.
    if (Times(compressedText, kDeflateMaxExpansion) > kMostPngInflatedText) {
        int64_t text = 0;
        for (const auto& [at, length] : textChunks) {
            std::vector<uint8_t> data(static_cast<size_t>(length));
            if (!r.Get(at, data.data(), length)) continue;
            uint8_t type[4];
            const bool itxt = r.Get(at - 4, type, 4) && std::memcmp(type, "iTXt", 4) == 0;
            const int64_t stream = TextStreamStart(data, itxt);
            if (stream < 0 || stream >= length) continue;
            text += InflatedLength(std::span(data).subspan(static_cast<size_t>(stream)), kMostPngInflatedText - text);
            if (text > kMostPngInflatedText) {
                found.Refuse(ReadRefusal::TooLarge, Say("compressed text inflating to more than ",
                                                        kMostPngInflatedText >> 20, " MiB"));
                break;
            }
        }
    }
    if (inflated < 0 || imageData == 0) {
        found.unproven = true;
        return;
    }
    if (inflated > Times(kDeflateMaxExpansion, imageData)) {
        found.Refuse(ReadRefusal::TooLarge, Say(imageData, " bytes of image data for ", inflated,
                                                " bytes of rows (deflate gives 1032 a byte at the most)"));
    }
    if (!ended || cut) found.unproven = true;
}

// ---- JPEG ----

// A JPEG frame: its size and the sampling of its components.
struct JpegFrame {
    struct Component {
        int id, h, v;
        bool coded;  // in a scan whose data were weighed (a progressive frame: a first DC scan)
    };
    int marker = 0;
    int64_t width = 0, height = 0;
    int hmax = 1, vmax = 1;
    std::vector<Component> components;

    // The component's samples and 8 x 8 blocks, without an MCU's padding.
    int64_t Samples(const Component& c) const {
        return (width * c.h + hmax - 1) / hmax * ((height * c.v + vmax - 1) / vmax);
    }
    int64_t Blocks(const Component& c) const {
        return ((width * c.h + hmax - 1) / hmax + 7) / 8 * (((height * c.v + vmax - 1) / vmax + 7) / 8);
    }
    int64_t AllBlocks() const {
        int64_t n = 0;
        for (const Component& c : components) n += Blocks(c);
        return n;
    }
    Component* Find(int id) {
        for (Component& c : components)
            if (c.id == id) return &c;
        return nullptr;
    }
};

bool IsFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Where the entropy-coded data from `at` end: the next marker that is no
// restart, stuffed byte or fill; -1 when the data end first.
int64_t EndOfEntropyData(BlockReader& r, int64_t at) {
    for (;;) {
        at = r.Find(at, 0xFF);
        if (at < 0) return -1;
        const int next = r.Byte(at + 1);
        if (next < 0) return -1;
        if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) return at;
        at += next == 0xFF ? 1 : 2;
    }
}

// What a scan's entropy-coded bytes must hold at the least, and the blocks
// it passes over. Huffman codes are a bit long at the least: a sequential
// scan codes each block's DC difference and an end of block, a progressive
// frame's first DC scans code each block once, a lossless scan each
// sample. A progressive frame's other scans need next to no data (runs of
// ends of block): they are counted by the blocks they pass over.
void WeighScan(JpegFrame& frame, const std::vector<int>& ids, int ss, int ah, int64_t entropyBytes,
               int64_t& passedBlocks, Found& found) {
    int64_t bits = 0;
    for (int id : ids) {
        JpegFrame::Component* c = frame.Find(id);
        if (!c) continue;
        passedBlocks += frame.Blocks(*c);
        switch (frame.marker) {
            case 0xC0:
            case 0xC1:
                bits += 2 * frame.Blocks(*c);
                c->coded = true;
                break;
            case 0xC2:
                if (ss == 0 && ah == 0) {
                    bits += frame.Blocks(*c);
                    c->coded = true;
                }
                break;
            case 0xC3:
                bits += frame.Samples(*c);
                c->coded = true;
                break;
            default:
                c->coded = true;
                break;
        }
    }
    if (entropyBytes < (bits + 7) / 8)
        found.Refuse(ReadRefusal::TooLarge, Say("a scan of ", entropyBytes, " bytes for ", bits,
                                                " bits at the least (", Sides(frame.width, frame.height), ")"));
}

// The frame header (SOF0 to SOF15 but DHT, JPG and DAC) up to the first
// scan, then every scan against what its data must hold and the passes
// over the blocks all of them make, to the end of the picture. Bytes
// between segments are skipped to the next marker, as the decoder does;
// data that end before the end marker, or before every component was
// coded, are a picture cut short.
void ReadJpeg(BlockReader& r, Found& found) {
    JpegFrame frame;
    bool scanned = false;
    int64_t passedBlocks = 0, scans = 0;
    for (int64_t at = 2;;) {
        at = r.Find(at, 0xFF);
        const int marker = at < 0 ? -1 : r.Byte(at + 1);
        if (marker < 0) break;  // the data end before the end marker
        if (marker == 0xD9) {
            bool all = true;
            for (const JpegFrame::Component& c : frame.components) all = all && c.coded;
            if (!all) found.Refuse(ReadRefusal::Truncated, "a component without a scan that codes it");
            if (frame.marker == 0 || frame.components.empty()) found.unproven = true;
            return;
        }
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            ++at;  // fill, a stuffed byte or a marker without a segment
            continue;
        }
        uint8_t seg[8];  // length, then a frame header's precision, height, width and count
        if (!r.Get(at + 2, seg, 2)) break;
        const int64_t length = ReadBE16(seg);
        if (length < 2) return;  // no picture the decoder would read
        if (IsFrameMarker(marker) && !scanned) {
            if (!r.Get(at + 2, seg, 8)) {
                found.Refuse(ReadRefusal::Truncated, "the data end inside the frame header");
                return;
            }
            const int64_t height = ReadBE16(seg + 3), width = ReadBE16(seg + 5);
            found.Note(width, height);
            if (frame.marker == 0) {
                frame.marker = marker;
                frame.height = height;
                frame.width = width;
                for (int i = 0; i < seg[7]; ++i) {
                    uint8_t c[3];
                    if (!r.Get(at + 10 + 3 * i, c, 3)) break;
                    const int h = std::max(1, c[1] >> 4), v = std::max(1, c[1] & 15);
                    frame.components.push_back({c[0], h, v, false});
                    frame.hmax = std::max(frame.hmax, h);
                    frame.vmax = std::max(frame.vmax, v);
                }
                if (height == 0) {
                    found.CannotWeigh(-1, Say("a frame of width ", width, " whose height a later line count gives"));
                } else if (marker > 0xC3) {
                    found.CannotWeigh(Times(width, height), Say("frame SOF", marker - 0xC0, " of ",
                                                                Sides(width, height), " (arithmetic or hierarchical coding)"));
                }
            }
        }
        if (marker == 0xDA) {
            scanned = true;
            ++scans;
            uint8_t head[1 + 2 * 4 + 3];  // count, up to 4 selectors, spectral start and end, approximation
            const int count = r.Byte(at + 4);
            if (count < 1 || count > 4 || !r.Get(at + 4, head, 1 + 2 * count + 3)) return;
            std::vector<int> ids;
            for (int i = 0; i < count; ++i) ids.push_back(head[1 + 2 * i]);
            const int ss = head[1 + 2 * count], ah = head[3 + 2 * count] >> 4;
            const int64_t start = at + 2 + length, end = EndOfEntropyData(r, start);
            if (end < 0) break;
            WeighScan(frame, ids, ss, ah, end - start, passedBlocks, found);
            const int64_t allowed = std::max(Times(kMostScanPassesPerBlock, frame.AllBlocks()), kScanBlocksAnyPictureMay);
            if (passedBlocks > allowed) {
                found.Refuse(ReadRefusal::TooLarge,
                             Say(scans, " scans passing over ", passedBlocks, " blocks, more than ",
                                 kMostScanPassesPerBlock, " passes over the ", frame.AllBlocks(), " blocks of ",
                                 Sides(frame.width, frame.height)));
                return;
            }
            at = end;
            continue;
        }
        at += 2 + length;
    }
    if (frame.marker != 0) found.Refuse(ReadRefusal::Truncated, "the data end before the end marker");
}

// ---- GIF ----

int64_t ColourTableBytes(int flags) { return (flags & 0x80) ? 3 * (int64_t{2} << (flags & 7)) : 0; }

// The bytes of the sub-blocks from `at` into `data`; the position after
// the terminator, -1 when the data end first.
int64_t SubBlockData(BlockReader& r, int64_t at, int64_t& data) {
    data = 0;
    for (;;) {
        const int n = r.Byte(at);
        if (n < 0) return -1;
        data += n;
        at += 1 + n;
        if (n == 0) return at;
    }
}

// The screen and every frame: each frame's LZW data must hold its pixels,
// the frames together no more than the picture budget (a decoder that
// keeps every frame holds them all), and the area they are placed in (the
// screen, or farther where a frame lies beyond it) holds nothing of its
// own.
void ReadGif(BlockReader& r, Found& found) {
    uint8_t screen[7];
    if (!r.Get(6, screen, 7)) return;
    const int64_t screenWidth = ReadLE16(screen), screenHeight = ReadLE16(screen + 2);
    found.Note(screenWidth, screenHeight);
    int64_t framePixels = 0, frames = 0, extentWidth = screenWidth, extentHeight = screenHeight;
    bool ended = false;
    for (int64_t at = 13 + ColourTableBytes(screen[4]); at >= 0;) {
        const int kind = r.Byte(at);
        if (kind == 0x2C) {
            uint8_t d[9];
            if (!r.Get(at + 1, d, 9)) {
                found.Refuse(ReadRefusal::Truncated, "the data end inside a frame's header");
                break;
            }
            ++frames;
            const int64_t left = ReadLE16(d), top = ReadLE16(d + 2), w = ReadLE16(d + 4), h = ReadLE16(d + 6);
            found.Note(w, h);
            extentWidth = std::max(extentWidth, left + w);
            extentHeight = std::max(extentHeight, top + h);
            const int64_t codeSizeAt = at + 10 + ColourTableBytes(d[8]);
            const int codeSize = r.Byte(codeSizeAt);
            int64_t data = 0;
            at = SubBlockData(r, codeSizeAt + 1, data);
            if (at < 0) {
                found.Refuse(ReadRefusal::Truncated, Say("the data end inside frame ", frames));
                return;
            }
            if (codeSize < 1 || codeSize > 11) {
                found.CannotWeigh(w * h, Say("frame ", frames, " of ", Sides(w, h), " with LZW code size ", codeSize));
            } else if (LzwMostValues(data, codeSize) < w * h) {
                found.Refuse(ReadRefusal::TooLarge, Say("frame ", frames, " of ", Sides(w, h), " in ", data,
                                                        " bytes of LZW data, which give ",
                                                        LzwMostValues(data, codeSize), " pixels at the most"));
            }
            framePixels += w * h;
        } else if (kind == 0x21) {
            int64_t extensionData = 0;
            at = SubBlockData(r, at + 2, extensionData);
            if (at < 0) found.Refuse(ReadRefusal::Truncated, "the data end inside an extension");
        } else if (kind == 0x00) {
            ++at;  // padding between blocks, which the readers skip
        } else {
            ended = kind == 0x3B;
            break;  // the trailer, or not a block (a missing trailer ends the frames too)
        }
    }
    if (framePixels > kMaxPicturePixels)
        found.Refuse(ReadRefusal::TooLarge, Say(frames, " frames of ", framePixels,
                                                " pixels together, over the picture budget"));
    if (extentWidth > screenWidth || extentHeight > screenHeight) found.Note(extentWidth, extentHeight);
    if (!MayDeclareBeyondData(Found::Pixels(extentWidth, extentHeight), framePixels))
        found.Refuse(ReadRefusal::TooLarge, Say("frames of ", framePixels, " pixels placed in ",
                                                Sides(extentWidth, extentHeight),
                                                ", more than 4096 x 4096 around them"));
    if (frames == 0 || !ended) found.unproven = true;
}

// ---- BMP and the bitmaps of icons ----

// A device-independent bitmap: its header as the decoders read it.
struct Dib {
    int64_t headerSize = 0, width = 0, height = 0, bitCount = 0, compression = 0, colorsUsed = 0;
    bool topDown = false;
    bool core() const { return headerSize == 12; }
};

// The colour table's entries the decoders read (none above 8 bits).
int64_t TableEntries(const Dib& dib) {
    if (dib.bitCount < 1 || dib.bitCount > 8) return 0;
    const int64_t full = int64_t{1} << dib.bitCount;
    return dib.colorsUsed > 0 ? std::min(dib.colorsUsed, full) : full;
}

// The header at `at`: the core header's 16-bit sides, the others' signed
// 32-bit ones (a negative height is a bitmap from the top down). False when
// the data end before its sides.
bool ReadDibHeader(BlockReader& r, int64_t at, Dib& dib) {
    uint8_t h[36];
    if (!r.Get(at, h, 4)) return false;
    dib.headerSize = ReadLE32(h);
    if (dib.headerSize == 12) {
        if (!r.Get(at, h, 12)) return false;
        dib.width = ReadLE16(h + 4);
        dib.height = ReadLE16(h + 6);
        dib.bitCount = ReadLE16(h + 10);
        return true;
    }
    if (dib.headerSize < 16 || !r.Get(at, h, 16)) return false;
    dib.width = ReadSignedLE32(h + 4);
    dib.height = ReadSignedLE32(h + 8);
    dib.topDown = dib.height < 0;
    dib.height = dib.height < 0 ? -dib.height : dib.height;
    dib.bitCount = ReadLE16(h + 14);
    if (r.Get(at, h, 36)) {
        dib.compression = ReadLE32(h + 16);
        dib.colorsUsed = ReadLE32(h + 32);
    } else if (r.Get(at, h, 20)) {
        dib.compression = ReadLE32(h + 16);
    }
    return true;
}

// The bitmap's pixels, `rows` of them (an icon's colour rows; its mask
// comes after), in the `data` bytes from `bitsAt` (-1: past the end): the
// colour table between header and rows, uncompressed rows all there,
// run-length data 255 pixels a pair of bytes at the most; the codings and
// layouts the decoders share with the own reader and no other are weighed.
void WeighDib(const Dib& dib, int64_t rows, int64_t tableAt, int64_t bitsAt, int64_t data, int64_t extraRowBits,
              const std::string& what, Found& found) {
    const int64_t pixels = Found::Pixels(dib.width, rows);
    if (dib.width < 1 || rows < 1) return;
    const bool knownHeader = dib.core() || (dib.headerSize >= 40 && dib.headerSize <= 124);
    if (!knownHeader) {
        found.CannotWeigh(pixels, Say(what, " with a header of ", dib.headerSize, " bytes"));
        return;
    }
    const int64_t c = dib.compression, bits = dib.bitCount;
    const bool plain = c == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool fields = (c == 3 || c == 6) && !dib.core() && (bits == 16 || bits == 32);
    const bool runs = !dib.topDown && ((c == 1 && bits == 8) || (c == 2 && bits == 4));
    if (!plain && !fields && !runs) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(dib.width, rows), " coded ", c, " at ", bits, " bits"));
        return;
    }
    if (bitsAt < 0 || bitsAt > data) {
        found.Refuse(ReadRefusal::Truncated, Say(what, ": its pixel data lie past the end"));
        return;
    }
    if (const int64_t entries = TableEntries(dib); entries > 0) {
        if (tableAt + entries * (dib.core() ? 3 : 4) > data) {
            found.Refuse(ReadRefusal::Truncated, Say(what, ": its colour table of ", entries, " entries lies past the end"));
            return;
        }
    }
    if (runs) {
        if (!MayDeclareBeyondData(pixels, RunLengthMostPixels(data - bitsAt)))
            found.Refuse(ReadRefusal::TooLarge, Say(what, " of ", Sides(dib.width, rows), " in ", data - bitsAt,
                                                    " bytes of run-length data, 255 pixels a pair at the most"));
        else if (pixels > RunLengthMostPixels(data - bitsAt))
            found.unproven = true;
        return;
    }
    // Rows padded to four bytes, and the mask's rows where there is one.
    const int64_t rowBytes = Times(Plus(Times(dib.width, bits), 31) / 32, 4);
    const int64_t maskBytes = Times(Plus(Times(dib.width, extraRowBits), 31) / 32, 4);
    const int64_t needed = Times(Plus(rowBytes, maskBytes), rows);
    if (needed > data - bitsAt)
        found.Refuse(ReadRefusal::Truncated, Say(what, " of ", Sides(dib.width, rows), ": ", needed,
                                                 " bytes of rows, ", data - bitsAt, " there"));
}

// A bitmap file: its header, and its rows in its data.
void ReadBitmap(BlockReader& r, Found& found) {
    Dib dib;
    uint8_t offset[4];
    if (!ReadDibHeader(r, 14, dib) || !r.Get(10, offset, 4)) return;
    found.Note(dib.width, dib.height);
    const int64_t bitsAt = ReadLE32(offset);
    const int64_t masks = !dib.core() && dib.headerSize == 40 && (dib.compression == 3 || dib.compression == 6)
                              ? (dib.compression == 6 ? 16 : 12)
                              : 0;
    if (dib.width >= 1 && dib.height >= 1 && bitsAt > r.size()) {
        found.Refuse(ReadRefusal::Truncated,
                     Say("pixel data at ", bitsAt, ", past the end of the file (", r.size(), " bytes)"));
        return;
    }
    WeighDib(dib, dib.height, 14 + dib.headerSize + masks, bitsAt, r.size(), 0, "the bitmap", found);
}

// ---- TIFF ----

// A TIFF page's directory, read for its size and where its data lie.
class TiffPage {
public:
    TiffPage(BlockReader& r, bool bigEndian) : r_(r), bigEndian_(bigEndian) {}

    // Reads the directory at `ifd`, keeping the entries the walk reads;
    // the next page's offset (0: none) into `next`. False, and the reason
    // noted, when the directory lies past the end of the file; an entry
    // whose table does is kept as such (Outside).
    bool Read(int64_t ifd, int64_t& entriesRead, int64_t& next, Found& found) {
        uint8_t b[12];
        next = 0;
        if (!r_.Get(ifd, b, 2)) return Fail(found, Say("a directory at ", ifd, " past the end"));
        const int64_t count = U16(b);
        entriesRead += count;
        if (count > (r_.size() - ifd - 2) / 12)
            return Fail(found, Say("a directory of ", count, " entries at ", ifd, " running past the end"));
        for (int64_t i = 0; i < count; ++i) {
            const int64_t at = ifd + 2 + 12 * i;
            if (!r_.Get(at, b, 12)) return Fail(found, "a directory cut short");
            const uint16_t tag = U16(b), type = U16(b + 2);
            if (!Kept(tag)) continue;
            const int64_t n = U32(b + 4), bytes = TypeBytes(type);
            Entry e{tag, type, n, at + 8, false};
            if (bytes > 0 && Times(n, bytes) > 4) {
                e.at = U32(b + 8);
                e.outside = n > (r_.size() - std::min(e.at, r_.size())) / bytes;
            }
            entries_.push_back(e);
        }
        if (r_.Get(ifd + 2 + 12 * count, b, 4)) next = U32(b);
        return true;
    }
    bool Has(uint16_t tag) const { return FindEntry(tag) != nullptr; }
    // Why the tag's table cannot be read, when it lies past the end.
    std::optional<std::string> Outside(uint16_t tag) const {
        const Entry* e = FindEntry(tag);
        if (!e || !e->outside) return std::nullopt;
        return Say("tag ", tag, ": a table of ", e->count, " values at ", e->at, " past the end");
    }
    int64_t Count(uint16_t tag) const {
        const Entry* e = FindEntry(tag);
        return e ? e->count : 0;
    }
    // The tag's value number `k` (a count's table lies in the file, Read
    // saw to it): `fallback` when it has none, -1 when its type holds no
    // whole number or the value is negative.
    int64_t Value(uint16_t tag, int64_t k = 0, int64_t fallback = 0) const {
        const Entry* e = FindEntry(tag);
        if (!e || k >= e->count) return fallback;
        const int64_t bytes = TypeBytes(e->type);
        if (e->outside) return -1;
        uint8_t v[8];
        if (bytes <= 0 || !r_.Get(e->at + k * bytes, v, bytes)) return -1;
        switch (e->type) {
            case 1: return v[0];
            case 6: return static_cast<int8_t>(v[0]) < 0 ? -1 : v[0];
            case 3: return U16(v);
            case 8: return static_cast<int16_t>(U16(v)) < 0 ? -1 : U16(v);
            case 4:
            case 13: return U32(v);
            case 9: return static_cast<int32_t>(U32(v)) < 0 ? -1 : U32(v);
            default: {  // LONG8, SLONG8, IFD8
                const uint64_t hi = U32(bigEndian_ ? v : v + 4), lo = U32(bigEndian_ ? v + 4 : v);
                return hi >= (uint64_t{1} << 30) ? -1 : static_cast<int64_t>(hi << 32 | lo);
            }
        }
    }

private:
    struct Entry {
        uint16_t tag, type;
        int64_t count, at;
        bool outside;  // its table lies past the end of the file
    };
    // ImageWidth, ImageLength, BitsPerSample, Compression, StripOffsets,
    // SamplesPerPixel, RowsPerStrip, StripByteCounts, PlanarConfiguration,
    // TileWidth, TileLength, TileOffsets, TileByteCounts.
    static bool Kept(uint16_t tag) {
        return (tag >= 256 && tag <= 259) || tag == 273 || (tag >= 277 && tag <= 279) || tag == 284 ||
               (tag >= 322 && tag <= 325);
    }
    // The bytes of one value of the whole-number types; 0 for the others.
    static int64_t TypeBytes(uint16_t type) {
        switch (type) {
            case 1: case 6: return 1;
            case 3: case 8: return 2;
            case 4: case 9: case 13: return 4;
            case 16: case 17: case 18: return 8;
            default: return 0;
        }
    }
    static bool Fail(Found& found, const std::string& what) {
        found.Refuse(ReadRefusal::Truncated, what);
        return false;
    }
    const Entry* FindEntry(uint16_t tag) const {
        for (const Entry& e : entries_)
            if (e.tag == tag) return &e;
        return nullptr;
    }
    int64_t U16(const uint8_t* p) const { return bigEndian_ ? ReadBE16(p) : ReadLE16(p); }
    int64_t U32(const uint8_t* p) const { return bigEndian_ ? ReadBE32(p) : ReadLE32(p); }

    BlockReader& r_;
    bool bigEndian_;
    std::vector<Entry> entries_;
};

// One page: ImageWidth (256) and ImageLength (257), and its strips or
// tiles against what their coding can hold. Data outside the file are a
// picture cut short; uncompressed data must be all there, PackBits, LZW
// and deflate hold what their largest expansion gives, other coding (fax,
// JPEG) bounds no size.
void WeighTiffPage(BlockReader& r, const TiffPage& page, int64_t number, Found& found) {
    const std::string what = Say("page ", number);
    if (!page.Has(256) || !page.Has(257)) return;  // no size: no decoder makes a picture of it
    const int64_t w = page.Value(256), h = page.Value(257);
    if (w < 0 || h < 0) {
        found.CannotWeigh(-1, Say(what, ": a size of a type the walk does not read"));
        return;
    }
    found.Note(w, h);
    if (w < 1 || h < 1) return;
    if (!FitsPictureBudget(w, h)) return;  // refused by its size
    const int64_t pixels = w * h;
    const int64_t samples = page.Value(277, 0, 1);
    if (samples < 1 || samples > 64) {
        found.CannotWeigh(pixels, Say(what, " of ", samples, " samples a pixel"));
        return;
    }
    int64_t bits = 0;  // per pixel
    if (page.Count(258) <= 1) {
        bits = Times(page.Value(258, 0, 1), samples);
    } else {
        for (int64_t k = 0; k < samples; ++k) bits = Plus(bits, page.Value(258, std::min(k, page.Count(258) - 1), 1));
    }
    const bool tiled = page.Has(322) || page.Has(323) || page.Has(324);
    const uint16_t offsetsTag = tiled ? 324 : 273, countsTag = tiled ? 325 : 279;
    const int64_t pieces = page.Count(offsetsTag), compression = page.Value(259, 0, 1);
    if (bits < 1 || bits > 256) {
        found.CannotWeigh(pixels, Say(what, " of ", bits, " bits a pixel"));
        return;
    }
    for (const uint16_t tag : {offsetsTag, countsTag}) {
        if (const std::optional<std::string> why = page.Outside(tag)) {
            found.Refuse(ReadRefusal::Truncated, Say(what, ", ", *why));
            return;
        }
    }
    if (pieces == 0) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(w, h), " without ", tiled ? "tile" : "strip", " offsets"));
        return;
    }
    if (page.Count(countsTag) < pieces) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(w, h), " with ", page.Count(countsTag), " ",
                                      tiled ? "TileByteCounts" : "StripByteCounts", " for ", pieces,
                                      tiled ? " tiles" : " strips"));
        return;
    }
    // The rows padded to a byte, a tiled page's tiles padded to whole tiles.
    int64_t unpacked = Times((Times(w, bits) + 7) / 8, h);
    if (tiled) {
        const int64_t tw = page.Value(322), tl = page.Value(323);
        if (tw < 1 || tl < 1) {
            found.CannotWeigh(pixels, Say(what, " of tiles of ", Sides(tw, tl)));
            return;
        }
        unpacked = Times(Times((Times(tw, bits) + 7) / 8, tl), Times((w + tw - 1) / tw, (h + tl - 1) / tl));
    }
    int64_t held = 0;
    for (int64_t i = 0; i < pieces; ++i) {
        const int64_t at = page.Value(offsetsTag, i), n = page.Value(countsTag, i);
        if (at < 0 || n < 0) {
            found.CannotWeigh(pixels, Say(what, ": offsets or byte counts of a type the walk does not read"));
            return;
        }
        if (at >= r.size() || n > r.size() - at) {
            found.Refuse(ReadRefusal::Truncated, Say(what, ": ", tiled ? "tile " : "strip ", i + 1, " of ", pieces,
                                                     " lies past the end"));
            return;
        }
        switch (compression) {
            case 1: held = Plus(held, n); break;
            case 5: held = Plus(held, LzwMostValues(n, 8)); break;
            case 8:
            case 32946: held = Plus(held, Times(n, kDeflateMaxExpansion)); break;
            case 32773: held = Plus(held, Times(n, kPackBitsMaxExpansion)); break;
            default: held = -1; break;
        }
        if (held < 0) break;
    }
    if (held < 0) {
        found.CannotWeigh(pixels, Say(what, " of ", Sides(w, h), " in compression ", compression));
    } else if (held < unpacked) {
        found.Refuse(compression == 1 ? ReadRefusal::Truncated : ReadRefusal::TooLarge,
                     Say(what, " of ", Sides(w, h), ": its data hold ", held, " bytes of ", unpacked));
    }
}

// Every page, as far as their directories are in the file.
void ReadTiff(BlockReader& r, bool bigEndian, Found& found) {
    uint8_t b[4];
    if (!r.Get(4, b, 4)) return;
    int64_t ifd = bigEndian ? ReadBE32(b) : ReadLE32(b), entries = 0;
    std::set<int64_t> seen;
    for (int64_t number = 1; ifd != 0; ++number) {
        if (number > kMostTiffPages || entries > kMostTiffEntries) {
            found.CannotWeigh(-1, Say("more than ", number - 1, " pages or ", entries, " directory entries"));
            return;
        }
        if (!seen.insert(ifd).second) return;  // pages in a loop: the decoders stop there too
        if (number > 1 && ifd >= r.size()) return;  // no further page
        TiffPage page(r, bigEndian);
        int64_t next = 0;
        if (!page.Read(ifd, entries, next, found)) return;
        WeighTiffPage(r, page, number, found);
        ifd = next;
    }
}

// ---- ICO and CUR ----

// Every entry: a PNG by its header (and its rows against its data), a
// bitmap by its header, its rows and mask.
void ReadIcon(BlockReader& r, Found& found) {
    uint8_t b[16];
    if (!r.Get(4, b, 2)) return;
    const int64_t count = ReadLE16(b);
    if (count > (r.size() - 6) / 16) {
        found.Refuse(ReadRefusal::Truncated, Say("a directory of ", count, " entries running past the end"));
        return;
    }
    for (int64_t i = 0; i < count && r.Get(6 + 16 * i, b, 16); ++i) {
        const int64_t length = ReadLE32(b + 8), offset = ReadLE32(b + 12);
        if (length < 12 || offset > r.size() - length) {
            found.Refuse(ReadRefusal::Truncated, Say("entry ", i + 1, " lies past the end"));
            continue;
        }
        uint8_t head[8];
        if (!r.Get(offset, head, 8)) continue;
        if (std::memcmp(head, kPngSignature, 8) == 0) {
            ReadPng(r, offset, length, found);
            continue;
        }
        Dib dib;
        if (!ReadDibHeader(r, offset, dib)) continue;
        if (dib.bitCount == 0) dib.bitCount = ReadLE16(b + 6);
        found.Note(dib.width, dib.height / 2);
        // Its height counts the colour rows and the mask's; the mask (one
        // bit a pixel) follows rows of fewer bits than 32.
        const int64_t tableAt = offset + dib.headerSize;
        WeighDib(dib, dib.height / 2, tableAt, tableAt + 4 * TableEntries(dib), offset + length,
                 dib.bitCount < 32 ? 1 : 0, Say("entry ", i + 1), found);
    }
}

// ---- Metafiles ----

// GDI+ opens an enhanced metafile, or a Windows metafile with its
// placeable header, at the size its header gives and draws it at that size;
// its records bound no size at all. The size is taken the largest way a
// reader could: an enhanced metafile's bounds in device pixels, or its frame
// (hundredths of a millimetre) at the header's device resolution; a Windows
// metafile's box in its own units, or scaled from its units per inch to 96
// pixels an inch where that is larger.
void ReadEnhancedMetafile(BlockReader& r, Found& found) {
    uint8_t h[88];
    if (!r.Get(0, h, 88)) return;
    const auto extent = [&](int at) {
        const int64_t a = ReadSignedLE32(h + at), b = ReadSignedLE32(h + at + 8);
        return b >= a ? b - a : a - b;
    };
    int64_t w = extent(8) + 1, height = extent(12) + 1;
    const int64_t deviceW = ReadSignedLE32(h + 72), deviceH = ReadSignedLE32(h + 76);
    const int64_t mmW = ReadSignedLE32(h + 80), mmH = ReadSignedLE32(h + 84);
    if (deviceW > 0 && deviceH > 0 && mmW > 0 && mmH > 0) {
        const auto pixels = [](int64_t hundredths, int64_t device, int64_t mm) {
            return (Times(hundredths, device) + Times(mm, 100) - 1) / Times(mm, 100);
        };
        w = std::max(w, pixels(extent(24), deviceW, mmW));
        height = std::max(height, pixels(extent(28), deviceH, mmH));
    }
    found.Note(w, height);
    found.CannotWeigh(Found::Pixels(w, height), Say("a metafile of ", Sides(w, height), ", whose records bound nothing,"));
}

void ReadPlaceableMetafile(BlockReader& r, Found& found) {
    uint8_t h[16];
    if (!r.Get(0, h, 16)) return;
    const auto extent = [&](int at) {
        const int64_t a = static_cast<int16_t>(ReadLE16(h + at)), b = static_cast<int16_t>(ReadLE16(h + at + 4));
        return b >= a ? b - a : a - b;
    };
    const int64_t inch = ReadLE16(h + 14);
    int64_t w = extent(6), height = extent(8);
    if (inch > 0 && inch < 96) w = w * 96 / inch, height = height * 96 / inch;
    found.Note(w, height);
    found.CannotWeigh(Found::Pixels(w, height), Say("a metafile of ", Sides(w, height), ", whose records bound nothing,"));
}

DeclaredPicture Judge(const Found& found, bool walked) {
    DeclaredPicture p;
    p.largest = found.largest;
    if (found.largest && !FitsPictureBudget(found.largest->width, found.largest->height)) {
        p.refusal = ReadRefusal::TooLarge;
        p.reason = Say(found.format, ": ", Sides(found.largest->width, found.largest->height),
                       " is over the picture budget of 16384 x 16384");
    } else {
        p.refusal = found.data;
        p.reason = found.reason;
    }
    p.proven = walked && found.largest && p.refusal == ReadRefusal::None && !found.unproven;
    return p;
}
}  // namespace

DeclaredPicture WalkDeclaredPicture(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    const auto walk = [&](const char* format, auto&& reader) {
        Found found(format);
        reader(found);
        return Judge(found, true);
    };
    if (StartsWith(r, reinterpret_cast<const char*>(kPngSignature), 8))
        return walk("png", [&](Found& f) { ReadPng(r, 0, size, f); });
    // Decoders take a JPEG by its start marker alone and skip to the next
    // marker from there.
    if (StartsWith(r, "\xFF\xD8", 2)) return walk("jpeg", [&](Found& f) { ReadJpeg(r, f); });
    if (StartsWith(r, "GIF87a", 6) || StartsWith(r, "GIF89a", 6)) return walk("gif", [&](Found& f) { ReadGif(r, f); });
    if (StartsWith(r, "BM", 2)) return walk("bmp", [&](Found& f) { ReadBitmap(r, f); });
    if (StartsWith(r, "II*\0", 4)) return walk("tiff", [&](Found& f) { ReadTiff(r, false, f); });
    if (StartsWith(r, "MM\0*", 4)) return walk("tiff", [&](Found& f) { ReadTiff(r, true, f); });
    if (StartsWith(r, "II+\0", 4) || StartsWith(r, "MM\0+", 4))
        return walk("tiff", [&](Found& f) { f.CannotWeigh(-1, "BigTIFF, a layout the walk does not read,"); });
    if (StartsWith(r, "\0\0\1\0", 4) || StartsWith(r, "\0\0\2\0", 4))
        return walk("icon", [&](Found& f) { ReadIcon(r, f); });
    if (StartsWith(r, "\1\0\0\0", 4)) {
        uint8_t signature[4];
        if (r.Get(40, signature, 4) && std::memcmp(signature, " EMF", 4) == 0)
            return walk("metafile", [&](Found& f) { ReadEnhancedMetafile(r, f); });
    }
    if (StartsWith(r, "\xD7\xCD\xC6\x9A", 4)) return walk("metafile", [&](Found& f) { ReadPlaceableMetafile(r, f); });
    return Judge(Found(""), false);
}

DeclaredPicture WalkDeclaredPicture(std::span<const uint8_t> bytes) {
    return WalkDeclaredPicture(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}

std::optional<DeclaredSize> AcceptedDeclaredSize(std::span<const uint8_t> bytes) {
    const DeclaredPicture walked = WalkDeclaredPicture(bytes);
    if (walked.refusal != ReadRefusal::None) return std::nullopt;
    return walked.largest;
}

ReadRefusal DeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    return WalkDeclaredPicture(size, read).refusal;
}

ReadRefusal DeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return DeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}

ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    Found found("png");
    ReadPng(r, 0, size, found);
    return found.data;
}

ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return PngDeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}
