/*
 * Reads DIB headers and decodes palette, masked, plain and run-length pixels into four bytes each:
 * blue, green, red and an alpha of 255. ReadDibInfo fills and checks the DibInfo on which the
 * later steps rely. CheckDibSize weighs that size against the budget and the data, and
 * DecodeDibPixels then writes into an image that must already have the same size. The caller
 * passes the palette and pixel positions to both, so they must be the same in each call.
 */
#include "image/DibDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "base/DevAssert.h"

#include "image/DataCapacity.h"
#include "image/ImageLimits.h"
#include "image/c32bppDIB.h"
#include "image/modParsers.h"

namespace {

constexpr int32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// A colour channel described by a bit mask, widened to 8 bits by repeating
// its bits (5-bit 31 -> 255, 16 -> 132), as the system's conversion does.
struct Channel {
    int32_t shift = 0;
    int32_t bits = 0;
    explicit Channel(uint32_t mask) {
        // An empty mask keeps bits at 0, which Get answers with 0; going on would shift by 32,
        // which is undefined.
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        // Only the lowest unbroken run of ones counts: 0xF0F0 gives shift 4 and 4 bits.
        bits = std::countr_one(mask >> shift);
    }
    uint8_t Get(uint32_t pixel) const {
        if (bits == 0) return 0;
        // A mask of all 32 bits is taken apart because 1u << 32 is undefined.
        uint32_t v = (pixel >> shift) & ((bits >= 32) ? 0xFFFFFFFFu : ((1u << bits) - 1));
        // Wide channels keep their top 8 bits: 512 of a 10-bit channel becomes 128.
        if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
        uint32_t out = 0;
        // For 5 bits, 16 is first moved to the top of the byte, 128; the second pass adds 128 >> 5
        // = 4, giving 132.
        for (int32_t filled = 0; filled < 8; filled += bits) out |= (v << 8 >> bits) >> filled;
        return static_cast<uint8_t>(out);
    }
};

struct Palette {
    std::vector<uint8_t> bgr;  // 3 bytes per entry
    void Put(int32_t index, uint8_t* out) const {
        const size_t at = static_cast<size_t>(index) * 3;
        // Pixel data may name an entry the table lacks, such as 12 in a palette of 10; that pixel
        // becomes black.
        if (at + 3 <= bgr.size()) std::memcpy(out, &bgr[at], 3);
        else out[0] = out[1] = out[2] = 0;
        out[3] = 255;
    }
};

int32_t UsedPaletteEntries(const DibInfo& info, int32_t entries) {
    return info.bitCount > 8 ? 0 : std::clamp(entries, 0, 256);
}

bool PaletteFits(const ByteFields& f, const DibInfo& info, int64_t pos, int32_t entries) {
    entries = UsedPaletteEntries(info, entries);
    return entries == 0 || f.Has(pos, static_cast<int64_t>(entries) * info.PaletteEntryBytes());
}

// Keeps the first three bytes of each entry, already in the output's blue, green, red order, and
// drops a fourth where there is one.
bool ReadPalette(const ByteFields& f, const DibInfo& info, int64_t pos, int32_t entries, Palette& pal) {
    if (info.bitCount > 8) return true;
    entries = UsedPaletteEntries(info, entries);
    const int32_t size = info.PaletteEntryBytes();
    const std::span<const uint8_t> table = f.Sub(pos, static_cast<int64_t>(entries) * size);
    if (table.empty() && entries > 0) return false;
    pal.bgr.resize(static_cast<size_t>(entries) * 3);
    for (int32_t i = 0; i < entries; ++i) std::memcpy(&pal.bgr[static_cast<size_t>(i) * 3], &table[static_cast<size_t>(i) * size], 3);
    return true;
}

bool DecodeRows(const ByteFields& f, const DibInfo& info, const Palette& pal, int64_t bitsPos, const PixelView& view) {
    const int32_t w = info.width, h = info.rows();
    const int64_t rowBytes = DibRowBytes(info.bitCount, w);
    // This one check covers every row with its padding, so the loops below read through raw
    // pointers without further tests.
    if (!f.Has(bitsPos, rowBytes * h)) return false;
    uint32_t masks[3] = {info.masks[0], info.masks[1], info.masks[2]};
    // ReadDibInfo reads no masks for kRgb, so the fixed layout is set here: at 16 bits, five bits
    // a channel with the top bit unused.
    if (info.compression == kRgb && info.bitCount == 16) {
        masks[0] = 0x7C00; masks[1] = 0x03E0; masks[2] = 0x001F;
    } else if (info.compression == kRgb) {
        masks[0] = 0xFF0000; masks[1] = 0x00FF00; masks[2] = 0x0000FF;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* src = f.bytes.data() + bitsPos + rowBytes * r;
        // The view's row 0 is the bottom one, as in the usual DIB. A negative height means rows
        // stored from the top, so with 3 rows, data row 0 goes to view row 2.
        uint8_t* dst = view.row(info.height < 0 ? h - 1 - r : r);
        for (int32_t x = 0; x < w; ++x, dst += 4) {
            switch (info.bitCount) {
                // The leftmost pixel sits in the highest bit: x = 9 reads bit 6 of the second
                // byte.
                case 1: pal.Put((src[x >> 3] >> (7 - (x & 7))) & 1, dst); break;
                case 4: pal.Put((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15, dst); break;
                case 8: pal.Put(src[x], dst); break;
                default: {
                    uint32_t v;
                    if (info.bitCount == 16) v = ReadLE16(src + x * 2);
                    else if (info.bitCount == 24) v = ReadLE16(src + x * 3) | static_cast<uint32_t>(src[x * 3 + 2]) << 16;
                    else v = ReadLE32(src + static_cast<size_t>(x) * 4);
                    // Plain 24 and 32-bit pixels are copied bytewise, and the fourth byte of the
                    // latter is not taken as alpha.
                    if (info.bitCount == 24 || (info.bitCount == 32 && info.compression == kRgb)) {
                        dst[0] = static_cast<uint8_t>(v);
                        dst[1] = static_cast<uint8_t>(v >> 8);
                        dst[2] = static_cast<uint8_t>(v >> 16);
                    } else {
                        dst[0] = blue.Get(v);
                        dst[1] = green.Get(v);
                        dst[2] = red.Get(v);
                    }
                    dst[3] = 255;
                }
            }
        }
    }
    return true;
}

// RLE8 and RLE4: rows from the bottom up; pixels the data never reach stay
// black. Pixels that would land outside the picture are dropped.
void DecodeRunLength(const ByteFields& f, const DibInfo& info, const Palette& pal, int64_t pos, const PixelView& view) {
    const int32_t w = info.width, h = info.rows();
    const bool four = info.compression == kRle4;
    int32_t x = 0, y = 0;
    auto put = [&](int32_t index) {
        if (x < w && y < h) pal.Put(index, view.row(y) + static_cast<size_t>(x) * 4);
        // Advances for dropped pixels too. A run never wraps: past the right edge, pixels are
        // dropped until an end of line resets x.
        ++x;
    };
    while (f.Has(pos, 2) && y < h) {
        const int32_t count = f.U8(pos), value = f.U8(pos + 1);
        pos += 2;
        if (count > 0) {
            // In RLE4 the two halves of the byte alternate, high one first: count 5 with value
            // 0x12 gives 1, 2, 1, 2, 1.
            for (int32_t i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) {          // end of line
            x = 0;
            ++y;
        } else if (value == 1) {   // end of bitmap
            break;
        } else if (value == 2) {   // delta
            if (!f.Has(pos, 2)) break;
            x += f.U8(pos);
            y += f.U8(pos + 1);
            pos += 2;
        } else {                   // absolute run of `value` pixels, padded to 16 bits
            const int32_t bytes = four ? (value + 1) / 2 : value;
            // A run cut short ends decoding with none of its pixels written.
            if (!f.Has(pos, bytes)) break;
            for (int32_t i = 0; i < value; ++i) {
                const uint8_t b = f.U8(pos + (four ? i / 2 : i));
                put(four ? ((i & 1) ? b & 15 : b >> 4) : b);
            }
            // Five RLE4 pixels take 3 bytes, and the position moves on by 4.
            pos += (bytes + 1) & ~1;
        }
    }
}

}  // namespace

int64_t DibRowBytes(int32_t bitCount, int32_t width) {
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, 15 bytes, and give 16. The
    // product is taken in 64 bits so that a wide row cannot overflow it.
    return (static_cast<int64_t>(bitCount) * width + 31) / 32 * 4;
}

int32_t DibInfo::PaletteEntries() const {
    if (bitCount > 8) return 0;
    const int32_t full = 1 << bitCount;
    // A count that is absent, not positive or too large means the full table: at 4 bits, 10 stays
    // 10, while 0 and 20 both give 16.
    return (core() || colorsUsed <= 0 || colorsUsed > full) ? full : colorsUsed;
}

int64_t DibInfo::PalettePos() const {
    int64_t pos = headerPos + headerSize;
    // After a 40-byte header the masks lie between header and palette, three or four of 4 bytes
    // each; longer headers are not followed by extra masks here.
    if (headerSize == 40 && compression == kBitFields) pos += 12;
    if (headerSize == 40 && compression == kAlphaBitFields) pos += 16;
    return pos;
}

ReadRefusal ReadDibInfo(const ByteFields& f, int64_t pos, DibInfo& info) {
    info = DibInfo{};
    info.headerPos = pos;
    info.headerSize = static_cast<int32_t>(f.LE32(pos));
    if (!f.Has(pos, 4)) return ReadRefusal::Truncated;
    if (info.headerSize == 12) {
        // This short header stores its sides as unsigned 16-bit values, so the height is never
        // negative and the rows run from the bottom up.
        if (!f.Has(pos, 12)) return ReadRefusal::Truncated;
        info.width = f.LE16(pos + 4);
        info.height = f.LE16(pos + 6);
        info.bitCount = f.LE16(pos + 10);
    } else if (info.headerSize >= 40 && info.headerSize <= 124) {
        if (!f.Has(pos, info.headerSize)) return ReadRefusal::Truncated;
        info.width = static_cast<int32_t>(f.LE32(pos + 4));
        info.height = static_cast<int32_t>(f.LE32(pos + 8));
        info.bitCount = f.LE16(pos + 14);
        info.compression = static_cast<int32_t>(f.LE32(pos + 16));
        info.colorsUsed = static_cast<int32_t>(f.LE32(pos + 32));
        // The masks start 40 bytes in, whether a longer header contains them or they follow a
        // 40-byte one, hence the separate length check.
        const int64_t maskPos = pos + 40;
        if (info.compression == kBitFields || info.compression == kAlphaBitFields) {
            if (!f.Has(maskPos, 12)) return ReadRefusal::Truncated;
            for (int i = 0; i < 3; ++i) info.masks[i] = f.LE32(maskPos + i * 4);
        }
    } else {
        return ReadRefusal::BadHeader;
    }
    // INT32_MIN is refused because its negation, the row count of a picture stored from the top,
    // does not fit in 32 bits.
    if (info.width < 1 || info.height == 0 || info.height == INT32_MIN) return ReadRefusal::BadHeader;
    bool fits = false;
    switch (info.compression) {
        case kRgb:
            fits = info.bitCount == 1 || info.bitCount == 4 || info.bitCount == 8 || info.bitCount == 16 ||
                   info.bitCount == 24 || info.bitCount == 32;
            break;
        // Run-length pictures must have a positive height, as DecodeRunLength writes its rows
        // without flipping them.
        case kRle8: fits = info.bitCount == 8 && info.height > 0; break;
        case kRle4: fits = info.bitCount == 4 && info.height > 0; break;
        case kBitFields:
        case kAlphaBitFields: fits = info.bitCount == 16 || info.bitCount == 32; break;
        default: break;
    }
    return fits ? ReadRefusal::None : ReadRefusal::BadHeader;
}

ReadRefusal CheckDibSize(const ByteFields& f, const DibInfo& info, int64_t palettePos, int32_t paletteEntries,
                         int64_t bitsPos) {
    // Comes first, so that the products below are only formed for sides within the budget.
    if (!FitsPictureBudget(info.width, info.rows())) return ReadRefusal::TooLarge;
    if (!PaletteFits(f, info, palettePos, paletteEntries)) return ReadRefusal::Truncated;
    if (info.compression == kRle8 || info.compression == kRle4) {
        // Run-length data have no fixed length to demand, so the pixel count is weighed against
        // the most the remaining bytes could give; a position outside the data counts as no bytes.
        const int64_t data = bitsPos >= 0 && bitsPos <= f.size() ? f.size() - bitsPos : 0;
        return MayDeclareBeyondData(int64_t{info.width} * info.rows(), RunLengthMostPixels(data))
                   ? ReadRefusal::None
                   : ReadRefusal::TooLarge;
    }
    const int64_t rowBytes = DibRowBytes(info.bitCount, info.width);
    return f.Has(bitsPos, rowBytes * info.rows()) ? ReadRefusal::None : ReadRefusal::Truncated;
}

ReadRefusal DecodeDibPixels(const ByteFields& f, const DibInfo& info, int64_t palettePos, int32_t paletteEntries,
                            int64_t bitsPos, c32bppDIB& image) {
    // The readers make the image at the header's size before decoding.
    QM_DEV_ASSERT(!image.HasImage() || (image.Width() == info.width && image.Height() == info.rows()));
    // Decoding writes by the header's width and rows, so any other image size would put pixels
    // outside its memory.
    if (!image.HasImage() || image.Width() != info.width || image.Height() != info.rows()) return ReadRefusal::TooLarge;
    Palette pal;
    if (!ReadPalette(f, info, palettePos, paletteEntries, pal)) return ReadRefusal::Truncated;
    const PixelView view = image.View();
    if (info.compression == kRle8 || info.compression == kRle4) {
        // Run-length data may skip pixels, so alpha is set for the whole picture beforehand; the
        // colours of skipped pixels stay as the image held them.
        for (int32_t r = 0; r < view.rows; ++r) {
            uint8_t* p = view.row(r);
            for (int32_t x = 0; x < info.width; ++x) p[x * 4 + 3] = 255;
        }
        DecodeRunLength(f, info, pal, bitsPos, view);
        // Data that end early are no failure here: what was decoded stands.
        return ReadRefusal::None;
    }
    return DecodeRows(f, info, pal, bitsPos, view) ? ReadRefusal::None : ReadRefusal::Truncated;
}
