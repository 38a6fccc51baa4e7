// The header walk's reader of BMP files and of the bitmaps in icons and
// cursors, weighed against what their data can hold (DeclaredPictureSize.h).
#include "image/DeclaredPictureWalk.h"

#include <cstring>

#include "base/ByteOrder.h"
#include "image/PngFormat.h"

namespace declared_walk {
namespace {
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

}  // namespace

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
    int64_t pngBytes = 0;  // the PNG entries' bytes walked so far
    for (int64_t i = 0; i < count && r.Get(6 + 16 * i, b, 16); ++i) {
        const int64_t length = ReadLE32(b + 8), offset = ReadLE32(b + 12);
        if (length < 12 || offset > r.size() - length) {
            found.Refuse(ReadRefusal::Truncated, Say("entry ", i + 1, " lies past the end"));
            continue;
        }
        uint8_t head[8];
        if (!r.Get(offset, head, 8)) continue;
        if (std::memcmp(head, kPngSignature, 8) == 0) {
            // Entries laid over the same data would have the chunks walked
            // (and their text inflated) once an entry: the walk goes over
            // no more PNG bytes than the file holds.
            pngBytes = Plus(pngBytes, length);
            if (pngBytes > r.size()) {
                found.Refuse(ReadRefusal::TooLarge, Say("entry ", i + 1, ": PNG entries of ", pngBytes,
                                                        " bytes together, more than the file holds (", r.size(),
                                                        "): entries laid over the same data"));
                return;
            }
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

}  // namespace declared_walk
