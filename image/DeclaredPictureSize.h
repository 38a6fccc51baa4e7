// What a picture file declares of its size, read from its headers alone
// before a pixel is decoded: PNG, JPEG (its frame headers), GIF (the screen
// and every frame), BMP, TIFF (the first page) and ICO/CUR (every entry).
// GDI+ decodes a whole picture as it opens it, before its size can be
// asked, and the own readers hand it what they refuse: a picture over the
// budget is refused on this before anything is allocated for it, and so is
// a PNG whose header declares more rows than its image data can hold (a
// 142-byte file may claim 16384 x 16384).
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "image/HeaderReader.h"
#include "image/ReadRefusal.h"

// Deflate's largest expansion: one bit for a 258-byte match and one for its
// distance, 258 bytes from 2 bits, so 1032 bytes of output for each byte.
inline constexpr int64_t kDeflateMaxExpansion = 1032;

struct DeclaredSize {
    int64_t width = 0, height = 0;
    bool operator==(const DeclaredSize&) const = default;
};

// The largest picture (by pixels) that the `size` bytes `read` reads
// declare: a frame, a page or an icon entry. Nothing when the bytes are none
// of the formats above, or end before any size; sizes below 1 (a JPEG whose
// height comes later, a bitmap of no width) count as none.
std::optional<DeclaredSize> LargestDeclaredSize(int64_t size, const ReadBytesAt& read);

// TooLarge when that size is over the picture budget, or when a PNG (also
// one inside an icon) declares rows its image data cannot hold; else None.
// The decoders refuse the rest for what it is.
ReadRefusal DeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);
ReadRefusal DeclaredSizeRefusal(std::span<const uint8_t> bytes);

// The PNG part of that walk, for the PNG reader: TooLarge when the header
// of the PNG (signature first) declares a picture over the budget, or more
// inflated rows than its image data can hold at deflate's largest
// expansion; else None. Bytes that are not PNG, or whose chunks cannot be
// walked, are None too: the reader refuses those for what they are.
ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);
ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes);
