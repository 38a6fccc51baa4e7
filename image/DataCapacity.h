// The most picture a format's coded data can hold, so that a header that
// declares more than its data could ever give is refused before anything is
// allocated for it: a few hundred bytes may declare 16384 x 16384.
#pragma once
#include <cstdint>

// A picture of at most this many pixels (4096 x 4096, 64 MB at 4 bytes)
// stays cheap through GDI+'s copies and a composition's layers, so it is
// decoded whatever its data hold. Up to this size and no further, data may
// leave areas uncoded (a bitmap's run-length skips, a GIF's screen around
// its frames), and coding whose data bound no size (arithmetic coding, fax,
// JPEG inside TIFF) may declare what it likes.
inline constexpr int64_t kPixelsAnyDataMayDeclare = int64_t{4096} * 4096;

// Deflate's largest expansion: one bit for a 258-byte match and one for its
// distance, 258 bytes from 2 bits, so 1032 bytes of output for each byte.
inline constexpr int64_t kDeflateMaxExpansion = 1032;
// PackBits: two bytes repeat one byte 128 times.
inline constexpr int64_t kPackBitsMaxExpansion = 64;

// The most values `dataBytes` of LZW codes give: codes start a bit wider
// than `minCodeSize` (a GIF's code size; 8 in TIFF) and grow to 12 bits, and
// the n-th code after a clear gives at most n values, as its table entry is
// at most one longer than the one before.
int64_t LzwMostValues(int64_t dataBytes, int32_t minCodeSize);

// The most pixels bitmap run-length data (RLE8, RLE4) of `dataBytes` set: a
// pair of bytes sets 255 at the most.
inline int64_t RunLengthMostPixels(int64_t dataBytes) { return 255 * ((dataBytes + 1) / 2); }

// Whether data that set at most `capacity` pixels may declare `pixels`,
// where they may leave the rest uncoded.
inline bool MayDeclareBeyondData(int64_t pixels, int64_t capacity) {
    return pixels <= kPixelsAnyDataMayDeclare || pixels <= capacity;
}

// Work that no size shows, bounded where a file could ask for it without
// end. A progressive JPEG's scans after the first of each coefficient cost
// a pass over their blocks in a few bytes of end-of-block runs: together
// they may pass over the frame's blocks this many times (a coder's usual
// script passes over each component four to six times), or as often as 16
// passes over a 4096 x 4096 grey picture when that is more.
inline constexpr int64_t kMostScanPassesPerBlock = 16;
inline constexpr int64_t kScanBlocksAnyPictureMay = kMostScanPassesPerBlock * (kPixelsAnyDataMayDeclare / 64);
// A PNG's ancillary chunks, of which its text chunks, and what its
// compressed text and colour profile (zTXt, iTXt, iCCP) inflate to all
// together: decoders keep each such chunk and inflate its text whole.
inline constexpr int64_t kMostPngAncillaryChunks = 1024;
inline constexpr int64_t kMostPngTextChunks = 256;
inline constexpr int64_t kMostPngInflatedText = int64_t{8} << 20;
// TIFF pages read, and directory entries over all of them.
inline constexpr int64_t kMostTiffPages = 1024;
inline constexpr int64_t kMostTiffEntries = int64_t{1} << 20;
