/*
 * Turns one entry of an icon or cursor file into a c32bppDIB. LoadStream has ReadDirectory fill
 * entries_ and fileType_, lets ChooseEntry pick by size and depth, then either passes the entry's
 * bytes to cPNGparser or runs ConvertBitmapEntry, which decodes the colours and takes transparency
 * from the alpha bytes or the AND mask. Entries with bitCount 0 stay in the list, so numbering
 * follows the file, but the scoring passes over them. The accessors read the same entries_ and
 * describe the last directory read.
 */
#include "image/cICOparser.h"

#include <cstdlib>
#include <cstring>

#include "image/ByteFields.h"
#include "image/DibDecoder.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/PngFormat.h"
#include "image/Premultiply.h"
#include "image/cPNGparser.h"
#include "image/modParsers.h"

namespace {
constexpr int32_t kIconFile = 1, kCursorFile = 2;
// A marker set by CheckPngEntry. ReadDirectory does not copy the planes field of the directory, so
// a file that stores 255 there is not taken for a PNG.
constexpr int32_t kPngPlanes = 255;

int32_t Side(uint8_t b) { return b == 0 ? 256 : b; }
}  // namespace

// Turns the 1-based Index into an element of entries_, or null when out of range, which the
// accessors report as 0 or false. The pointer is good only until entries_ changes.
const cICOparser::Entry* cICOparser::At(int32_t Index) const {
    if (Index < 1 || Index > IconCount()) return nullptr;
    return &entries_[static_cast<size_t>(Index - 1)];
}

int32_t cICOparser::Width(int32_t Index) const { return At(Index) ? Side(At(Index)->width) : 0; }
int32_t cICOparser::Height(int32_t Index) const { return At(Index) ? Side(At(Index)->height) : 0; }
int32_t cICOparser::BitDepth(int32_t Index) const { return At(Index) ? At(Index)->bitCount : 0; }
bool cICOparser::IsIconPNG(int32_t Index) const { return At(Index) && At(Index)->planes == kPngPlanes; }

// Works the palette size out from what is left of the entry after header, colour rows and mask
// rows, at 4 bytes a colour. A 32 x 32 entry of 4 bits with 744 bytes gives (744 - 512 - 128 - 40)
// / 4 = 16. The result can be negative or too large when the sizes disagree, so ConvertBitmapEntry
// checks its range.
int32_t cICOparser::EntryColorCount(const Entry& e) {
    if (e.bitCount > 8 || e.bitCount < 1) return 0;
    const int64_t colourData = DibRowBytes(e.bitCount, Side(e.width)) * Side(e.height);
    const int64_t maskData = DibRowBytes(1, Side(e.width)) * Side(e.height);
    return static_cast<int32_t>((static_cast<int64_t>(e.bytes) - colourData - maskData - e.headerSize) / 4);
}

int32_t cICOparser::ColorCount(int32_t Index) const { return At(Index) ? EntryColorCount(*At(Index)) : 0; }

// Position of the colour rows from the start of the stream part, assuming a full palette below 16
// bits: offset 22, header 40 and 4 bits give 22 + 40 + 64 = 126.
int32_t cICOparser::ColorByteOffset(int32_t Index) const {
    const Entry* e = At(Index);
    if (!e) return 0;
    int64_t pos = static_cast<int64_t>(e->offset) + e->headerSize;
    if (e->bitCount > 0 && e->bitCount < 16) pos += int64_t{4} << e->bitCount;
    return static_cast<int32_t>(pos);
}

bool cICOparser::CheckPngEntry(std::span<const uint8_t> data, Entry& e) {
    e.planes = kPngPlanes;
    const ByteFields f{data};
    // 26 bytes reach through the bit depth (24) and colour type (25) of the IHDR chunk, the last
    // fields read below.
    if (!f.Has(0, 26) || std::memcmp(data.data(), kPngSignature, 8) != 0 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) {
        e.bitCount = 0;
        return false;
    }
    auto side = [&](uint32_t v, uint8_t& b) {
        if (v == 256) b = 0;
        else if (v >= 1 && v <= 255) b = static_cast<uint8_t>(v);
        else e.bitCount = 0;
    };
    side(f.BE32(16), e.width);
    side(f.BE32(20), e.height);
    // A bit count from the directory wins; otherwise IHDR supplies it. At depth 8, colour type 2
    // gives 24, types 4 and 6 give 32, and the other types keep 8.
    if (e.bitCount == 0) {
        const int32_t depth = f.U8(24), colourType = f.U8(25);
        if (depth == 16) e.bitCount = 32;
        else if (depth != 0) e.bitCount = colourType == 2 ? 24 : (colourType == 4 || colourType == 6) ? 32 : depth;
    }
    return e.bitCount > 0;
}

bool cICOparser::ReadDirectory(std::span<const uint8_t> inStream, int64_t streamOffset, int64_t streamLength) {
    // Cleared first, and refilled only at the end, so a refused file leaves an empty directory
    // rather than the previous one.
    entries_.clear();
    fileType_ = 0;
    StartLoad();
    const ByteFields f{StreamPart(inStream, streamOffset, streamLength)};
    if (!f.Has(0, 6)) return Refuse(ReadRefusal::Truncated);
    if (f.LE16(0) != 0) return Refuse(ReadRefusal::NotMine);
    const int32_t type = f.LE16(2), count = f.LE16(4);
    if (type != kIconFile && type != kCursorFile) return Refuse(ReadRefusal::NotMine);
    if (count < 1) return Refuse(ReadRefusal::BadHeader);
    const int64_t directoryEnd = 6 + 16 * static_cast<int64_t>(count);
    if (directoryEnd > f.size()) return Refuse(ReadRefusal::Truncated);
    int64_t total = directoryEnd;
    // Adds up the sizes as if no entries shared data. The 64-bit total cannot overflow with at
    // most 65535 entries of 32-bit size.
    for (int32_t i = 0; i < count; ++i) total += f.LE32(6 + 16 * i + 8);
    if (total > f.size()) return Refuse(ReadRefusal::Truncated);

    // An entry that cannot be used (its data outside the file, no bit
    // count, a bad PNG) is dropped from the choice; the file is refused
    // only when no entry is left.
    bool anyUsable = false;
    std::vector<Entry> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int64_t d = 6 + 16 * static_cast<int64_t>(i);
        Entry& e = entries[static_cast<size_t>(i)];
        e.width = f.U8(d);
        e.height = f.U8(d + 1);
        e.planes = 1;
        e.bitCount = f.LE16(d + 6);
        e.bytes = f.LE32(d + 8);
        e.offset = f.LE32(d + 12);
        const std::span<const uint8_t> data = f.Sub(e.offset, e.bytes);
        // The bit count of a bitmap header sits at bytes 14 and 15, so a shorter entry cannot be
        // examined.
        if (data.size() < 16) {
            e.bitCount = 0;
            continue;
        }
        const ByteFields entry{data};
        // Dropping the top bit keeps the value from turning negative as int32_t;
        // ConvertBitmapEntry checks the real range.
        e.headerSize = static_cast<int32_t>(entry.LE32(0) & 0x7FFFFFFF);
        // In a PNG these two bytes are the "DR" of "IHDR", which reads as 0x5244 in little-endian
        // order. In a bitmap they are the bit count, which overrides the directory's unless it is
        // 0.
        const int32_t own = entry.LE16(14);
        if (own == 0x5244) {
            CheckPngEntry(data, e);
        } else if (own != 0) {
            e.bitCount = own;
        }
        anyUsable |= e.bitCount != 0;
    }
    if (!anyUsable) return Refuse(ReadRefusal::BadData);
    entries_ = std::move(entries);
    fileType_ = type;
    return true;
}

// Returns a 1-based entry number, or 0 when the only entry is unusable. The first pass takes the
// lowest positive score, the second the smallest distance among what is left. For 32 x 32 at 32
// bits, a 48 x 48 entry of 32 bits scores 32 and a 16 x 16 one -64, so the larger wins although it
// is listed later.
int32_t cICOparser::ChooseEntry(int32_t w, int32_t h, int32_t depth) const {
    const int32_t count = IconCount();
    if (count == 1) return entries_[0].bitCount != 0 ? 1 : 0;
    std::vector<int32_t> scores(static_cast<size_t>(count), 0);
    int32_t best = 0, bestScore = 10000;
    for (int32_t i = 1; i <= count; ++i) {
        const Entry& e = entries_[static_cast<size_t>(i - 1)];
        if (e.bitCount == 0) continue;
        int32_t dw = Side(e.width) - w, dh = Side(e.height) - h;
        // A side that is too small counts double and stays negative, which tends to push smaller
        // entries out of the first pass.
        if (dw < 0) dw *= 2;
        if (dh < 0) dh *= 2;
        // Above 32 bits the score is -10000, which fails the first pass and, as 10000 or more,
        // also the limit of the second.
        const int32_t score = e.bitCount > 32 ? -10000 : dw + dh + std::abs(depth - e.bitCount);
        scores[static_cast<size_t>(i - 1)] = score;
        if (score == 0) return i;
        if (score > 0 && score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best != 0) return best;
    bestScore = 10000;
    // Reached when no score was positive. Going backwards with a strict comparison, the later
    // entry wins a tie, while in the first pass the earlier one does.
    for (int32_t i = count; i >= 1; --i) {
        const Entry& e = entries_[static_cast<size_t>(i - 1)];
        if (e.bitCount == 0) continue;
        const int32_t score = std::abs(32 - e.bitCount) + std::abs(scores[static_cast<size_t>(i - 1)]);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best != 0 ? best : 1;
}

void cICOparser::ApplyMask(c32bppDIB& image, const uint8_t* maskRows, int32_t maskRowBytes, bool cursor) {
    const PixelView view = image.View();
    for (int32_t r = 0; r < view.rows; ++r) {
        const uint8_t* mask = maskRows + static_cast<size_t>(r) * maskRowBytes;
        uint8_t* p = view.row(r);
        for (int32_t x = 0; x < image.Width(); ++x, p += 4) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            // Pixels kept become fully opaque, so their colours need no premultiplying.
            if ((mask[x >> 3] >> (7 - (x & 7))) & 1) std::memset(p, 0, 4);
            else p[3] = 255;
        }
    }
    int32_t alphaState = 0, kind = 0;
    ValidateAlphaChannel(view, false, alphaState, kind);
    image.SetAlpha(alphaState);
    c32bppDIBInternal::SetImageType(image, cursor ? kImageTypeMaskedCursor : kImageTypeMaskedIcon);
}

ReadRefusal cICOparser::ConvertBitmapEntry(std::span<const uint8_t> file, const Entry& e, c32bppDIB& cHost) const {
    const ByteFields f{ByteFields{file}.Sub(e.offset, e.bytes)};
    const int32_t w = Side(e.width), h = Side(e.height);
    // A copy of the header as the conversion sees it: the stored height
    // counts colour and mask rows, so the directory's height replaces it, and
    // a header without a bit count takes the directory's.
    if (e.headerSize < 40 || e.headerSize > 124) return ReadRefusal::BadHeader;
    if (!f.Has(0, e.headerSize)) return ReadRefusal::Truncated;
    std::vector<uint8_t> header(f.bytes.begin(), f.bytes.begin() + e.headerSize);
    WriteLE32(header.data() + 8, static_cast<uint32_t>(h));
    if (ByteFields{header}.LE16(14) == 0) WriteLE16(header.data() + 14, static_cast<uint16_t>(e.bitCount));
    DibInfo info;
    if (const ReadRefusal why = ReadDibInfo(ByteFields{header}, 0, info); why != ReadRefusal::None) return why;
    // The image is sized from the directory, so a header with another width would not fit it.
    if (info.width != w) return ReadRefusal::BadHeader;
    const int32_t full = e.bitCount <= 8 ? 1 << e.bitCount : 0;
    const int32_t colours = EntryColorCount(e);
    // The computed count is used only when it lies within 1 to the full table, 16 for 4 bits;
    // otherwise the full table is assumed.
    const int32_t paletteEntries = (colours >= 1 && colours <= full) ? colours : full;
    const int64_t colourPos = info.headerSize + (e.bitCount < 16 ? 4 * int64_t{full} : 0);
    if (!cHost.InitializeDIB(w, h)) return ReadRefusal::TooLarge;
    if (const ReadRefusal why = DecodeDibPixels(f, info, info.headerSize, paletteEntries, colourPos, cHost);
        why != ReadRefusal::None)
        return why;
    const PixelView view = cHost.View();
    const bool cursor = fileType_ == kCursorFile;
    if (e.bitCount == 32) {
        // The picture's own alpha decides; the mask is not used.
        const int64_t rowBytes = int64_t{w} * 4;
        for (int32_t r = 0; r < h; ++r) {
            const uint8_t* src = f.bytes.data() + colourPos + rowBytes * r;
            uint8_t* p = view.row(r);
            for (int32_t x = 0; x < w; ++x, p += 4) {
                p[3] = src[x * 4 + 3];
                PremultiplyPixelTruncated(p);
            }
        }
        int32_t alphaState = 0, kind = 0;
        ValidateAlphaChannel(view, false, alphaState, kind);
        cHost.SetAlpha(alphaState);
        c32bppDIBInternal::SetImageType(cHost, cursor ? kImageTypeAlphaCursor : kImageTypeAlphaIcon);
        return ReadRefusal::None;
    }
    const int64_t maskRowBytes = DibRowBytes(1, w);
    // The mask is found from the end of the entry, so spare bytes between colours and mask do no
    // harm. The check after it keeps the mask from overlapping the colour rows.
    const int64_t maskPos = f.size() - maskRowBytes * h;
    if (maskPos < colourPos + DibRowBytes(e.bitCount, w) * h) return ReadRefusal::Truncated;  // mask cut short
    ApplyMask(cHost, f.bytes.data() + maskPos, static_cast<int32_t>(maskRowBytes), cursor);
    return ReadRefusal::None;
}

bool cICOparser::LoadStream(std::span<const uint8_t> inStream, int32_t desiredWidth, int32_t desiredHeight,
                            c32bppDIB& cHost, int64_t streamOffset, int64_t streamLength, int32_t icoBitDepth,
                            uintptr_t GlobalToken) {
    if (!ReadDirectory(inStream, streamOffset, streamLength)) return false;
    const std::span<const uint8_t> file = StreamPart(inStream, streamOffset, streamLength);
    if (desiredWidth < 1) desiredWidth = 32;
    if (desiredHeight < 1) desiredHeight = 32;
    const int32_t chosen = ChooseEntry(desiredWidth, desiredHeight, icoBitDepth);
    const Entry* e = At(chosen);
    // The file is recognised but has nothing to show, so the bytes are claimed without a picture.
    if (!e || e->bitCount == 0) {
        NoteRefusal(ReadRefusal::BadData);
        return true;
    }
    if (e->planes == kPngPlanes) {
        // Entry offsets count from the start of the stream part, but the PNG reader is given the
        // whole of inStream, so the part's own position is added.
        const int64_t base = static_cast<int64_t>(file.data() - inStream.data());
        cPNGparser png;
        const bool claimed = png.LoadStream(inStream, cHost, base + e->offset, e->bytes, GlobalToken);
        if (cHost.HasImage()) c32bppDIBInternal::SetImageType(cHost, kImageTypeIconPng);
        else if (!claimed) return Refuse(ReadRefusal::BadData);  // an entry that only looked like a PNG
        else NoteRefusal(png.Refusal());
        return claimed;
    }
    if (const ReadRefusal why = ConvertBitmapEntry(file, *e, cHost); why != ReadRefusal::None) {
        // Decoding may have filled part of the image before it failed; the caller must see no
        // picture.
        cHost.DestroyDIB();
        NoteRefusal(why);
    }
    return true;
}
