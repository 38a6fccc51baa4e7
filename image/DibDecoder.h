// Decoding of device-independent bitmap pixel data, shared by the BMP and
// ICO/CUR readers: core and information headers, 1 to 32 bits per pixel,
// colour tables, bit-field masks, run-length compression (RLE4, RLE8) and
// top-down rows. The result is opaque blue, green, red: what the system's
// own bitmap conversion gives, so these readers behave alike everywhere.
#pragma once
#include <cstdint>

#include "image/ByteFields.h"
#include "image/ReadRefusal.h"

class c32bppDIB;

struct DibInfo {
    int64_t headerPos = 0;      // where the header starts in the bytes
    int32_t headerSize = 0;     // 12 (core) or 40 and more
    int32_t width = 0;
    int32_t height = 0;         // negative: rows from the top down
    int32_t bitCount = 0;
    int32_t compression = 0;    // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 6 bit fields with alpha
    int32_t colorsUsed = 0;
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue for bit fields

    bool core() const { return headerSize == 12; }
    int32_t rows() const { return height < 0 ? -height : height; }
    // Colour-table entries stored for this header (0 above 8 bits).
    int32_t PaletteEntries() const;
    int32_t PaletteEntryBytes() const { return core() ? 3 : 4; }
    // Where the colour table starts: after the header and any masks.
    int64_t PalettePos() const;
};

// Bytes of one stored row (padded to 4), in 64 bits so no width overflows.
int64_t DibRowBytes(int32_t bitCount, int32_t width);

// Reads and checks the header at `pos`: a known header size, width 1 or
// more, height not 0, a bit count of 1, 4, 8, 16, 24 or 32 and a compression
// that fits it (else BadHeader; Truncated when it does not fit in the
// bytes). Masks that follow a 40-byte header are read too.
ReadRefusal ReadDibInfo(const ByteFields& f, int64_t pos, DibInfo& info);

// What DecodeDibPixels would refuse before the image is made: TooLarge past
// the picture budget (ImageLimits.h) or past what run-length data can set
// (DataCapacity.h: they may leave pixels unset only up to a size any data
// may declare), Truncated when the colour table or the uncompressed rows do
// not fit in the bytes.
ReadRefusal CheckDibSize(const ByteFields& f, const DibInfo& info, int64_t palettePos, int32_t paletteEntries,
                         int64_t bitsPos);

// Decodes the rows at `bitsPos` into `image`, which must already be
// info.width x info.rows(). The colour table is read from `palettePos` with
// `paletteEntries` entries; an index past it gives black. Every alpha byte
// becomes 255. Truncated when the data do not fit in the bytes
// (uncompressed) or the colour table does not; run-length data that end
// early leave the remaining pixels black. TooLarge when `image` was not
// made at the size.
ReadRefusal DecodeDibPixels(const ByteFields& f, const DibInfo& info, int64_t palettePos, int32_t paletteEntries,
                            int64_t bitsPos, c32bppDIB& image);
