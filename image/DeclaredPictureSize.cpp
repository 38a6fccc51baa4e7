#include "image/DeclaredPictureSize.h"

#include <algorithm>
#include <cstring>

#include "base/ByteOrder.h"
#include "image/ImageLimits.h"
#include "image/PngFormat.h"

namespace {
// What a walk found: the largest size, and whether a PNG (also one inside
// an icon) declares more than its data can hold.
struct Found {
    std::optional<DeclaredSize> largest;
    ReadRefusal png = ReadRefusal::None;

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

// The frame headers (SOF0 to SOF15 but DHT, JPG and DAC) up to the first
// scan; bytes between segments are skipped to the next marker, as the
// decoder does.
void ReadJpeg(BlockReader& r, Found& found) {
    for (int64_t at = 2; at < r.size();) {
        if (r.Byte(at) != 0xFF) {
            ++at;
            continue;
        }
        const int marker = r.Byte(at + 1);
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) return;  // the end, or the first scan
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            ++at;  // fill, a stuffed byte or a marker without a segment
            continue;
        }
        uint8_t seg[7];  // length, then a frame header's precision, height and width
        if (!r.Get(at + 2, seg, 2)) return;
        const int64_t length = ReadBE16(seg);
        if (length < 2) return;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && r.Get(at + 2, seg, 7)) found.Note(ReadBE16(seg + 5), ReadBE16(seg + 3));
        at += 2 + length;
    }
}

// Skips the sub-blocks from `at`; the position after the terminator, -1
// when the data ends first.
int64_t SkipSubBlocks(BlockReader& r, int64_t at) {
    for (;;) {
        const int n = r.Byte(at);
        if (n < 0) return -1;
        at += 1 + n;
        if (n == 0) return at;
    }
}

int64_t ColourTableBytes(int flags) { return (flags & 0x80) ? 3 * (int64_t{2} << (flags & 7)) : 0; }

void ReadGif(BlockReader& r, Found& found) {
    uint8_t screen[7];
    if (!r.Get(6, screen, 7)) return;
    found.Note(ReadLE16(screen), ReadLE16(screen + 2));
    for (int64_t at = 13 + ColourTableBytes(screen[4]); at >= 0;) {
        const int kind = r.Byte(at);
        if (kind == 0x2C) {
            uint8_t d[9];
            if (!r.Get(at + 1, d, 9)) return;
            found.Note(ReadLE16(d + 4), ReadLE16(d + 6));
            at = SkipSubBlocks(r, at + 10 + ColourTableBytes(d[8]) + 1);  // past the LZW code size
        } else if (kind == 0x21) {
            at = SkipSubBlocks(r, at + 2);
        } else {
            return;  // the trailer, or not a block
        }
    }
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

// The first page: ImageWidth (256) and ImageLength (257), SHORT or LONG.
void ReadTiff(BlockReader& r, bool bigEndian, Found& found) {
    const auto u16 = [bigEndian](const uint8_t* p) { return bigEndian ? ReadBE16(p) : ReadLE16(p); };
    const auto u32 = [bigEndian](const uint8_t* p) { return bigEndian ? ReadBE32(p) : ReadLE32(p); };
    uint8_t b[12];
    if (!r.Get(4, b, 4)) return;
    const int64_t ifd = u32(b);
    if (!r.Get(ifd, b, 2)) return;
    const int64_t count = u16(b);
    int64_t w = 0, h = 0;
    for (int64_t i = 0; i < count && r.Get(ifd + 2 + 12 * i, b, 12); ++i) {
        const uint16_t tag = u16(b), type = u16(b + 2);
        if ((tag != 256 && tag != 257) || (type != 3 && type != 4)) continue;
        const int64_t value = type == 3 ? u16(b + 8) : u32(b + 8);
        (tag == 256 ? w : h) = value;
    }
    found.Note(w, h);
}

// Every entry whose data lies in the file: a PNG by its header (and its
// rows against its data), a bitmap by its DIB header.
void ReadIcon(BlockReader& r, Found& found) {
    uint8_t b[16];
    if (!r.Get(4, b, 2)) return;
    const int64_t count = ReadLE16(b);
    for (int64_t i = 0; i < count && r.Get(6 + 16 * i, b, 16); ++i) {
        const int64_t length = ReadLE32(b + 8), offset = ReadLE32(b + 12);
        if (length < 12 || offset > r.size() - length) continue;
        uint8_t head[8];
        if (!r.Get(offset, head, 8)) continue;
        if (std::memcmp(head, kPngSignature, 8) == 0) {
            if (const ReadRefusal why = ReadPng(r, offset, length, found); why != ReadRefusal::None) found.png = why;
        } else {
            ReadDibHeader(r, offset, true, found);
        }
    }
}

Found Walk(int64_t size, const ReadBytesAt& read) {
    BlockReader r(size, read);
    Found found;
    if (StartsWith(r, reinterpret_cast<const char*>(kPngSignature), 8)) found.png = ReadPng(r, 0, size, found);
    else if (StartsWith(r, "\xFF\xD8\xFF", 3)) ReadJpeg(r, found);
    else if (StartsWith(r, "GIF87a", 6) || StartsWith(r, "GIF89a", 6)) ReadGif(r, found);
    else if (StartsWith(r, "BM", 2)) ReadDibHeader(r, 14, false, found);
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
    if (found.png != ReadRefusal::None) return found.png;
    if (found.largest && !FitsPictureBudget(found.largest->width, found.largest->height)) return ReadRefusal::TooLarge;
    return ReadRefusal::None;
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
