// What a picture file declares of its size, read from its headers alone
// before a pixel is decoded: PNG, JPEG (its frame headers), GIF (the screen
// and every frame), BMP, TIFF (the first page) and ICO/CUR (every entry),
// and whether its data can hold that (DataCapacity.h). GDI+ decodes a whole
// picture as it opens it, before its size can be asked, and the own
// readers hand it what they refuse: a picture over the budget is refused on
// this before anything is allocated for it, and so is one whose data
// cannot hold what it declares (a few hundred bytes may claim 16384 x
// 16384) or end before the picture does.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "image/HeaderReader.h"
#include "image/ReadRefusal.h"

struct DeclaredSize {
    int64_t width = 0, height = 0;
    bool operator==(const DeclaredSize&) const = default;
};

// The largest picture (by pixels) that the `size` bytes `read` reads
// declare: a frame, a page or an icon entry. Nothing when the bytes are none
// of the formats above, or end before any size; sizes below 1 (a JPEG whose
// height comes later, a bitmap of no width) count as none.
std::optional<DeclaredSize> LargestDeclaredSize(int64_t size, const ReadBytesAt& read);

// TooLarge when that size is over the picture budget, or more than the
// data can hold: a PNG's rows (also one inside an icon) against its image
// data at deflate's largest expansion; a baseline, progressive or lossless
// JPEG's blocks against the scans' entropy-coded bytes (a Huffman code is a
// bit at the least); a GIF frame's pixels against its LZW data; bitmap
// run-length data, TIFF strips by their compression. Pictures whose data
// bound nothing (arithmetic-coded JPEG, fax) and data that leave parts
// uncoded (run-length skips, a GIF's screen) may declare
// kPixelsAnyDataMayDeclare. Truncated when the data end before the picture
// does: a JPEG without its end marker or a component's scan, a GIF frame's
// data, uncompressed bitmap rows, TIFF strips outside the file, an icon
// none of whose entries lies in it. Else None; the decoders refuse the rest
// for what it is.
ReadRefusal DeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);
ReadRefusal DeclaredSizeRefusal(std::span<const uint8_t> bytes);

// The PNG part of that walk, for the PNG reader: TooLarge when the header
// of the PNG (signature first) declares a picture over the budget, or more
// inflated rows than its image data can hold at deflate's largest
// expansion; else None. Bytes that are not PNG, or whose chunks cannot be
// walked, are None too: the reader refuses those for what they are.
ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);
ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes);
