#include "image/EncodedPictureCheck.h"

#include <cstring>

#include "base/ByteOrder.h"

namespace {
using Bytes = std::span<const uint8_t>;

bool StartsWith(Bytes b, const char* text, size_t n) { return b.size() >= n && std::memcmp(b.data(), text, n) == 0; }

// Chunks from the signature on: the header's size, some picture data, and
// the end chunk, each chunk inside the file.
bool PngHoldsImage(Bytes b, uint32_t width, uint32_t height) {
    size_t at = 8;
    bool header = false, data = false;
    while (at + 12 <= b.size()) {
        const uint32_t length = ReadBE32(&b[at]);
        if (length > b.size() - at - 12) return false;
        const uint8_t* type = &b[at + 4];
        if (std::memcmp(type, "IHDR", 4) == 0)
            header = length >= 8 && ReadBE32(&b[at + 8]) == width && ReadBE32(&b[at + 12]) == height;
        else if (std::memcmp(type, "IDAT", 4) == 0)
            data = data || length > 0;
        else if (std::memcmp(type, "IEND", 4) == 0)
            return header && data;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

// Segments up to the start of the scan: a frame of the size, then a scan,
// and the end marker at the end.
bool JpegHoldsImage(Bytes b, uint32_t width, uint32_t height) {
    if (b.size() < 4 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9) return false;
    size_t at = 2;
    bool frame = false;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = ReadBE16(&b[at + 2]);
        if (length < 2 || length > b.size() - at - 2) return false;
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (length < 8) return false;
            frame = ReadBE16(&b[at + 5]) == height && ReadBE16(&b[at + 7]) == width;
        }
        if (marker == 0xDA) return frame && at + 2 + length < b.size() - 2;
        at += 2 + length;
    }
    return false;
}

// The screen of the size, then blocks up to an image with coded data.
bool GifHoldsImage(Bytes b, uint32_t width, uint32_t height) {
    if (b.size() < 13 || ReadLE16(&b[6]) != width || ReadLE16(&b[8]) != height) return false;
    size_t at = 13;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    // Sub-blocks from `at` to their terminator; the end, or 0 when cut off.
    auto skipSubBlocks = [&](size_t p, bool& anyData) -> size_t {
        while (p < b.size()) {
            const size_t n = b[p];
            if (n == 0) return p + 1;
            anyData = true;
            p += 1 + n;
        }
        return 0;
    };
    while (at < b.size()) {
        bool anyData = false;
        if (b[at] == 0x21) {
            if (at + 2 > b.size()) return false;
            at = skipSubBlocks(at + 2, anyData);
            if (at == 0) return false;
        } else if (b[at] == 0x2C) {
            if (at + 11 > b.size()) return false;
            size_t p = at + 10;
            if (b[at + 9] & 0x80) p += 3u << ((b[at + 9] & 7) + 1);
            if (p + 1 >= b.size()) return false;
            return skipSubBlocks(p + 1, anyData) != 0 && anyData;
        } else {
            return false;  // the trailer, or anything else, before an image
        }
    }
    return false;
}

bool BmpHoldsImage(Bytes b, uint32_t width, uint32_t height) {
    if (b.size() < 26) return false;
    const int32_t h = ReadSignedLE32(&b[22]);
    const uint32_t rows = h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h);
    return ReadLE32(&b[18]) == width && rows == height && ReadLE32(&b[10]) < b.size();
}

// The first directory: the size, and strips that start inside the file.
bool TiffHoldsImage(Bytes b, uint32_t width, uint32_t height) {
    const bool little = b[0] == 'I';
    auto u16 = [&](size_t p) { return little ? ReadLE16(&b[p]) : ReadBE16(&b[p]); };
    auto u32 = [&](size_t p) { return little ? ReadLE32(&b[p]) : ReadBE32(&b[p]); };
    const uint32_t dir = u32(4);
    if (dir > b.size() || b.size() - dir < 2) return false;
    const size_t count = u16(dir);
    if ((b.size() - dir - 2) / 12 < count) return false;
    uint32_t w = 0, h = 0, stripAt = 0;
    bool strips = false;
    for (size_t i = 0; i < count; ++i) {
        const size_t e = dir + 2 + i * 12;
        const uint16_t tag = u16(e), type = u16(e + 2);
        // A single SHORT or LONG value sits in the entry itself.
        const uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
        if (tag == 256) w = value;
        else if (tag == 257) h = value;
        else if (tag == 273) {
            // The strip's offset, or for several strips the offset of their table.
            strips = true;
            stripAt = value;
        }
    }
    return w == width && h == height && strips && stripAt < b.size();
}
}  // namespace

bool EncodedPictureHoldsImage(std::span<const uint8_t> bytes, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return false;
    const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return PngHoldsImage(bytes, w, h);
    if (StartsWith(bytes, "\xFF\xD8", 2)) return JpegHoldsImage(bytes, w, h);
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return GifHoldsImage(bytes, w, h);
    if (StartsWith(bytes, "BM", 2)) return BmpHoldsImage(bytes, w, h);
    if (bytes.size() >= 8 && (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4)))
        return TiffHoldsImage(bytes, w, h);
    return false;
}
