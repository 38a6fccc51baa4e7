// The size limits of pictures, in one place. The readers' own limits differ
// on purpose: each keeps what it has always accepted, and none accepts more
// than the program's budget below.
#pragma once
#include <cstdint>

// The largest picture the program accepts, in one budget that every reader
// and the container check a header's size against, in 64-bit arithmetic,
// before allocating anything for it: what a DIB section of the 32-bit build
// can hold. Its 2 GB of address space also hold the program, its libraries
// and the other pictures of a composition, so 1 GiB is the most one section
// can be counted on to get: 268,435,456 pixels (16384 x 16384) at 4 bytes.
inline constexpr int64_t kMaxPictureBytes = int64_t{1} << 30;
inline constexpr int64_t kMaxPicturePixels = kMaxPictureBytes / 4;

// What one composition may hold at once, its layers and the work area
// together: in the 32-bit build the same 1 GiB (the rest of its address
// space is the program's), in the 64-bit build 4 GiB, half the memory of an
// ordinary machine, so a composition never pages the system to a halt.
inline constexpr int64_t kMaxCompositionBytes = sizeof(void*) >= 8 ? int64_t{4} << 30 : kMaxPictureBytes;

// The PNG reader's limit, that of its decoding buffer: width x height at 32
// bits per pixel in 31 bits of bits, 67,108,863 pixels.
inline constexpr int64_t kMaxPngImageBits = 2147483647;

// The pixel memory of one palette image (cDIB), a DIB section too.
inline constexpr int64_t kMaxDibBytes = kMaxPictureBytes;

// The writers' limits: the largest side each format can record. JPEG
// frames, GIF screens and TGA headers keep their sizes in 16-bit fields.
inline constexpr int32_t kMaxJpegSide = 65535;
inline constexpr int32_t kMaxGifSide = 65535;
inline constexpr int32_t kMaxTgaSide = 65535;
// Icon images could record more, but the icon reader refuses sides above
// this (as the system's icon loading does not go beyond it), so the writer
// refuses them too: an icon saved larger could not be opened again.
inline constexpr int32_t kMaxIconSide = 4096;

// The fuzz targets' allocator refuses more pixels than this, so a header
// that claims a huge size is refused instead of exhausting memory.
inline constexpr int64_t kMaxFuzzPixels = int64_t{1} << 24;

// Whether width x height pixels of `bytesPerPixel` fit in `limitBytes`
// (sizes below 1 never fit).
inline bool FitsByteLimit(int64_t width, int64_t height, int64_t bytesPerPixel, int64_t limitBytes) {
    return width > 0 && height > 0 && bytesPerPixel > 0 && width <= limitBytes / bytesPerPixel / height;
}

// Whether a picture of width x height pixels is within the budget.
inline bool FitsPictureBudget(int64_t width, int64_t height) {
    return FitsByteLimit(width, height, 4, kMaxPictureBytes);
}
