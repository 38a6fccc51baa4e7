#include "image/DeclaredPictureSize.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/ByteOrder.h"
#include "image/DataCapacity.h"
#include "image/ImageLimits.h"
#include "image/PngFormat.h"

namespace {
// What a walk found: the largest size, and what the data say of it:
// TooLarge when they cannot hold what is declared, Truncated when they end
// before the picture does.
struct Found {
    std::optional<DeclaredSize> largest;
    ReadRefusal data = ReadRefusal::None;

    void Refuse(ReadRefusal why) {
        if (data == ReadRefusal::None) data = why;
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
        return std::min(width, kSideCap) * std::min(height, kSideCap);
    }
};

bool StartsWith(BlockReader& r, const char* magic, int64_t n) {
    uint8_t head[8];
    return n <= 8 && r.Get(0, head, n) && std::memcmp(head, magic, static_cast<size_t>(n)) == 0;
}

// The PNG of `size` bytes at `start` (its signature): the size its first
// header declares, noted; TooLarge when that is over the budget or its
// image data cannot hold the inflated rows at deflate's largest expansion.
// A broken header, or one without image data, is None: the decoders say
// which.
ReadRefusal ReadPng(BlockReader& r, int64_t start, int64_t size, Found& found) {
    uint8_t signature[8];
    if (size < 8 || !r.Get(start, signature, 8) || std::memcmp(signature, kPngSignature, 8) != 0)
        return ReadRefusal::None;
    int64_t inflated = -1;  // from the first header
    int64_t imageData = 0;
    for (int64_t at = 8; at + 8 <= size;) {
        uint8_t head[8];
        if (!r.Get(start + at, head, 8)) break;
        const int64_t length = ReadBE32(head);
        if (std::memcmp(head + 4, "IEND", 4) == 0) break;
        if (std::memcmp(head + 4, "IHDR", 4) == 0 && inflated < 0) {
            uint8_t data[13];
            if (length < 13 || at + 8 + 13 > size || !r.Get(start + at + 8, data, 13)) return ReadRefusal::None;
            const int64_t w = ReadBE32(data), h = ReadBE32(data + 4);
            found.Note(w, h);
            if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return ReadRefusal::None;  // a broken header
            if (!FitsPictureBudget(w, h)) return ReadRefusal::TooLarge;
            inflated = PngInflatedSize(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                       data[8] * PngChannels(data[9]), data[12] != 0);
        } else if (std::memcmp(head + 4, "IDAT", 4) == 0) {
            imageData += std::min(length, size - at - 8);  // a chunk cut short holds what is there
        }
        at += 12 + length;
    }
    if (inflated < 0 || imageData == 0) return ReadRefusal::None;
    return inflated > kDeflateMaxExpansion * imageData ? ReadRefusal::TooLarge : ReadRefusal::None;
}

// A JPEG frame: its size and the sampling of its components.
struct JpegFrame {
    struct Component {
        int id, h, v;
        bool coded;  // in a scan (a progressive frame: a first DC scan)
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

// What a scan's entropy-coded bytes must hold at the least. Huffman codes
// are a bit long at the least: a sequential scan codes each block's DC
// difference and an end of block, a progressive frame's first DC scans
// code each block once, a lossless scan each sample. Other coding
// (arithmetic, hierarchical) gives no bound: its frames may declare
// kPixelsAnyDataMayDeclare.
void WeighScan(JpegFrame& frame, const std::vector<int>& ids, int ss, int ah, int64_t entropyBytes, Found& found) {
    int64_t bits = 0;
    for (int id : ids) {
        JpegFrame::Component* c = frame.Find(id);
        if (!c) continue;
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
    if (entropyBytes < (bits + 7) / 8) found.Refuse(ReadRefusal::TooLarge);
}

// The frame headers (SOF0 to SOF15 but DHT, JPG and DAC) up to the first
// scan, then every scan against what its data must hold, to the end of the
// picture. Bytes between segments are skipped to the next marker, as the
// decoder does; data that end before the end marker, or before every
// component was coded, are a picture cut short.
void ReadJpeg(BlockReader& r, Found& found) {
    JpegFrame frame;
    bool scanned = false;
    for (int64_t at = 2;;) {
        at = r.Find(at, 0xFF);
        const int marker = at < 0 ? -1 : r.Byte(at + 1);
        if (marker < 0) break;  // the data end before the end marker
        if (marker == 0xD9) {
            for (const JpegFrame::Component& c : frame.components)
                if (!c.coded) found.Refuse(ReadRefusal::Truncated);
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
        if (IsFrameMarker(marker) && !scanned && r.Get(at + 2, seg, 8)) {
            found.Note(ReadBE16(seg + 5), ReadBE16(seg + 3));
            if (frame.marker == 0) {
                frame.marker = marker;
                frame.height = ReadBE16(seg + 3);
                frame.width = ReadBE16(seg + 5);
                for (int i = 0; i < seg[7]; ++i) {
                    uint8_t c[3];
                    if (!r.Get(at + 10 + 3 * i, c, 3)) break;
                    const int h = std::max(1, c[1] >> 4), v = std::max(1, c[1] & 15);
                    frame.components.push_back({c[0], h, v, false});
                    frame.hmax = std::max(frame.hmax, h);
                    frame.vmax = std::max(frame.vmax, v);
                }
                const bool bounded = marker >= 0xC0 && marker <= 0xC3;
                if (!bounded && frame.width * frame.height > kPixelsAnyDataMayDeclare)
                    found.Refuse(ReadRefusal::TooLarge);
            }
        }
        if (marker == 0xDA) {
            scanned = true;
            uint8_t head[1 + 2 * 4 + 3];  // count, up to 4 selectors, spectral start and end, approximation
            const int count = r.Byte(at + 4);
            if (count < 1 || count > 4 || !r.Get(at + 4, head, 1 + 2 * count + 3)) return;
            std::vector<int> ids;
            for (int i = 0; i < count; ++i) ids.push_back(head[1 + 2 * i]);
            const int ss = head[1 + 2 * count], ah = head[3 + 2 * count] >> 4;
            const int64_t start = at + 2 + length, end = EndOfEntropyData(r, start);
            if (end < 0) break;
            WeighScan(frame, ids, ss, ah, end - start, found);
            at = end;
            continue;
        }
        at += 2 + length;
    }
    if (frame.marker != 0) found.Refuse(ReadRefusal::Truncated);
}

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

// The screen and every frame: each frame's LZW data must hold its pixels;
// the screen around them holds nothing of its own.
void ReadGif(BlockReader& r, Found& found) {
    uint8_t screen[7];
    if (!r.Get(6, screen, 7)) return;
    const int64_t screenWidth = ReadLE16(screen), screenHeight = ReadLE16(screen + 2);
    found.Note(screenWidth, screenHeight);
    int64_t framePixels = 0;
    for (int64_t at = 13 + ColourTableBytes(screen[4]); at >= 0;) {
        const int kind = r.Byte(at);
        if (kind == 0x2C) {
            uint8_t d[9];
            if (!r.Get(at + 1, d, 9)) {
                found.Refuse(ReadRefusal::Truncated);  // the data end inside a frame's header
                break;
            }
            const int64_t w = ReadLE16(d + 4), h = ReadLE16(d + 6);
            found.Note(w, h);
            const int64_t codeSizeAt = at + 10 + ColourTableBytes(d[8]);
            const int codeSize = r.Byte(codeSizeAt);
            int64_t data = 0;
            at = SubBlockData(r, codeSizeAt + 1, data);
            if (at < 0) {
                found.Refuse(ReadRefusal::Truncated);
                return;
            }
            if (codeSize >= 2 && codeSize <= 11 && LzwMostValues(data, codeSize) < w * h)
                found.Refuse(ReadRefusal::TooLarge);
            framePixels += w * h;
        } else if (kind == 0x21) {
            int64_t extensionData = 0;
            at = SubBlockData(r, at + 2, extensionData);
            if (at < 0) found.Refuse(ReadRefusal::Truncated);
        } else {
            break;  // the trailer, or not a block (a missing trailer ends the frames too)
        }
    }
    if (!MayDeclareBeyondData(screenWidth * screenHeight, framePixels)) found.Refuse(ReadRefusal::TooLarge);
}

// A device-independent bitmap's header at `at`: the core header's 16-bit
// sides, the others' signed 32-bit ones (a negative height is a top-down
// bitmap). Inside an icon the height counts the mask too.
void ReadDibHeader(BlockReader& r, int64_t at, bool inIcon, Found& found) {
    uint8_t h[12];
    if (!r.Get(at, h, 12)) return;
    const uint32_t headerSize = ReadLE32(h);
    int64_t w = 0, height = 0;
    if (headerSize == 12) {
        w = ReadLE16(h + 4);
        height = ReadLE16(h + 6);
    } else if (headerSize >= 16) {
        w = ReadSignedLE32(h + 4);
        height = ReadSignedLE32(h + 8);
        height = height < 0 ? -height : height;
    } else {
        return;
    }
    found.Note(w, inIcon ? height / 2 : height);
}

// A bitmap file: its header, and its rows in its data. Uncompressed rows
// that are not all there are a picture cut short; run-length data set 255
// pixels a pair of bytes at the most.
void ReadBitmap(BlockReader& r, Found& found) {
    ReadDibHeader(r, 14, false, found);
    uint8_t h[20];
    if (!found.largest || !r.Get(10, h, 4)) return;
    const int64_t bitsAt = ReadLE32(h);
    if (!r.Get(14, h, 20) || bitsAt > r.size()) return;
    const int64_t data = r.size() - bitsAt, pixels = found.largest->width * found.largest->height;
    const uint32_t headerSize = ReadLE32(h);
    const int64_t bitCount = headerSize == 12 ? ReadLE16(h + 10) : ReadLE16(h + 14);
    const uint32_t compression = headerSize >= 20 ? ReadLE32(h + 16) : 0;
    if (compression == 1 || compression == 2) {
        if (!MayDeclareBeyondData(pixels, RunLengthMostPixels(data))) found.Refuse(ReadRefusal::TooLarge);
    } else if (compression == 0 || compression == 3 || compression == 6) {
        const int64_t rowBytes = (found.largest->width * bitCount + 31) / 32 * 4;
        if (bitCount > 0 && rowBytes * found.largest->height > data) found.Refuse(ReadRefusal::Truncated);
    }
}

// A TIFF page's directory, read for its size and where its data lie.
class TiffPage {
public:
    TiffPage(BlockReader& r, bool bigEndian) : r_(r), bigEndian_(bigEndian) {}

    // Reads the first page's directory; false when it is not in the bytes.
    bool Read() {
        uint8_t b[12];
        if (!r_.Get(4, b, 4)) return false;
        const int64_t ifd = U32(b);
        if (!r_.Get(ifd, b, 2)) return false;
        const int64_t count = U16(b);
        for (int64_t i = 0; i < count && r_.Get(ifd + 2 + 12 * i, b, 12); ++i) {
            const uint16_t tag = U16(b), type = U16(b + 2);
            if (type != 3 && type != 4) continue;
            const int64_t n = U32(b + 4), valueBytes = type == 3 ? 2 : 4;
            // Up to four bytes of values lie in the entry, more at its offset.
            entries_.push_back({tag, type, n, n * valueBytes <= 4 ? ifd + 2 + 12 * i + 8 : U32(b + 8)});
        }
        return true;
    }
    // The tag's value number `k`, `fallback` when it has none.
    int64_t Value(uint16_t tag, int64_t k = 0, int64_t fallback = 0) {
        for (const Entry& e : entries_) {
            if (e.tag != tag || k >= e.count) continue;
            uint8_t v[4];
            const int64_t bytes = e.type == 3 ? 2 : 4;
            if (!r_.Get(e.at + k * bytes, v, bytes)) return fallback;
            return e.type == 3 ? U16(v) : U32(v);
        }
        return fallback;
    }
    int64_t Count(uint16_t tag) const {
        for (const Entry& e : entries_)
            if (e.tag == tag) return e.count;
        return 0;
    }

private:
    struct Entry {
        uint16_t tag, type;
        int64_t count, at;
    };
    int64_t U16(const uint8_t* p) const { return bigEndian_ ? ReadBE16(p) : ReadLE16(p); }
    int64_t U32(const uint8_t* p) const { return bigEndian_ ? ReadBE32(p) : ReadLE32(p); }

    BlockReader& r_;
    bool bigEndian_;
    std::vector<Entry> entries_;
};

// The first page: ImageWidth (256) and ImageLength (257), and its strips
// or tiles against what their coding can hold. Data outside the file are a
// picture cut short; uncompressed data must be all there, PackBits, LZW and
// deflate hold what their largest expansion gives, other coding (fax,
// JPEG) bounds no size.
void ReadTiff(BlockReader& r, bool bigEndian, Found& found) {
    TiffPage page(r, bigEndian);
    if (!page.Read()) return;
    const int64_t w = page.Value(256), h = page.Value(257);
    found.Note(w, h);
    if (w < 1 || h < 1 || !FitsPictureBudget(w, h)) return;
    const int64_t samples = page.Value(277, 0, 1);
    int64_t bits = 0;  // per pixel
    for (int64_t k = 0; k < std::max<int64_t>(1, page.Count(258)) && k < samples; ++k) bits += page.Value(258, k, 1);
    if (page.Count(258) <= 1) bits *= samples;
    const bool tiled = page.Count(324) > 0;
    const uint16_t offsetsTag = tiled ? 324 : 273, countsTag = tiled ? 325 : 279;
    const int64_t pieces = page.Count(offsetsTag);
    if (pieces == 0 || page.Count(countsTag) < pieces || bits < 1 || bits > 256) return;
    const int64_t unpacked = (w * bits + 7) / 8 * h;  // rows padded to a byte, tiles' padding aside
    const int64_t compression = page.Value(259, 0, 1);
    int64_t held = 0;
    for (int64_t i = 0; i < pieces; ++i) {
        const int64_t at = page.Value(offsetsTag, i), n = page.Value(countsTag, i);
        if (at >= r.size() || n > r.size() - at) {
            found.Refuse(ReadRefusal::Truncated);
            return;
        }
        switch (compression) {
            case 1: held += n; break;
            case 5: held += LzwMostValues(n, 8); break;
            case 8:
            case 32946: held += n * kDeflateMaxExpansion; break;
            case 32773: held += n * kPackBitsMaxExpansion; break;
            default: held = -1; break;
        }
        if (held < 0) break;
    }
    if (held < 0) {
        if (w * h > kPixelsAnyDataMayDeclare) found.Refuse(ReadRefusal::TooLarge);
    } else if (held < unpacked) {
        found.Refuse(compression == 1 ? ReadRefusal::Truncated : ReadRefusal::TooLarge);
    }
}

// Every entry whose data lies in the file: a PNG by its header (and its
// rows against its data), a bitmap by its DIB header.
void ReadIcon(BlockReader& r, Found& found) {
    uint8_t b[16];
    if (!r.Get(4, b, 2)) return;
    const int64_t count = ReadLE16(b);
    int64_t inside = 0;
    for (int64_t i = 0; i < count && r.Get(6 + 16 * i, b, 16); ++i) {
        const int64_t length = ReadLE32(b + 8), offset = ReadLE32(b + 12);
        if (length < 12 || offset > r.size() - length) continue;
        ++inside;
        uint8_t head[8];
        if (!r.Get(offset, head, 8)) continue;
        if (std::memcmp(head, kPngSignature, 8) == 0) {
            found.Refuse(ReadPng(r, offset, length, found));
        } else {
            ReadDibHeader(r, offset, true, found);
        }
    }
    if (count > 0 && inside == 0) found.Refuse(ReadRefusal::Truncated);  // no entry's data in the file
}

Found Walk(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    Found found;
    if (StartsWith(r, reinterpret_cast<const char*>(kPngSignature), 8)) found.Refuse(ReadPng(r, 0, size, found));
    else if (StartsWith(r, "\xFF\xD8\xFF", 3)) ReadJpeg(r, found);
    else if (StartsWith(r, "GIF87a", 6) || StartsWith(r, "GIF89a", 6)) ReadGif(r, found);
    else if (StartsWith(r, "BM", 2)) ReadBitmap(r, found);
    else if (StartsWith(r, "II*\0", 4)) ReadTiff(r, false, found);
    else if (StartsWith(r, "MM\0*", 4)) ReadTiff(r, true, found);
    else if (StartsWith(r, "\0\0\1\0", 4) || StartsWith(r, "\0\0\2\0", 4)) ReadIcon(r, found);
    return found;
}
}  // namespace

std::optional<DeclaredSize> LargestDeclaredSize(int64_t size, const ReadBytesAt& read) {
    return Walk(size, read).largest;
}

ReadRefusal DeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    const Found found = Walk(size, read);
    if (found.largest && !FitsPictureBudget(found.largest->width, found.largest->height)) return ReadRefusal::TooLarge;
    return found.data;
}

ReadRefusal DeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return DeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}

ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    Found found;
    return ReadPng(r, 0, size, found);
}

ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes) {
    return PngDeclaredSizeRefusal(static_cast<int64_t>(bytes.size()), ReadFromBytes(bytes));
}
