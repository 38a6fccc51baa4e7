// What a PNG declares before a pixel is decoded, read from its chunk
// headers alone: the size in its header and the bytes of its image data. A
// picture over the program's budget, or rows the data could not hold, are
// refused on this before any decoder (the own one or GDI+) allocates for
// them: a 142-byte file may claim 16384 x 16384.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "image/ReadRefusal.h"

// Deflate's largest expansion: one bit for a 258-byte match and one for its
// distance, 258 bytes from 2 bits, so 1032 bytes of output for each byte.
inline constexpr int64_t kDeflateMaxExpansion = 1032;

// Reads `out.size()` bytes at `offset`; false when they cannot be read.
using ReadBytesAt = std::function<bool(int64_t offset, std::span<uint8_t> out)>;
// The reads over bytes in memory (which must outlive it).
ReadBytesAt ReadFromBytes(std::span<const uint8_t> bytes);

// TooLarge when the header of the PNG (whose `size` bytes `read` reads,
// signature first) declares a picture over the picture budget, or more
// inflated rows than its image data can hold at deflate's largest
// expansion; else None. Bytes that are not PNG, or whose chunks cannot be
// walked, are None too: the decoders refuse those for what they are.
ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);

// The same over bytes in memory.
ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes);
