// The size limits of pictures, in one place. They differ on purpose: each
// reader keeps what it has always accepted, and none accepts more than the
// container holds.
#pragma once
#include <cstdint>

// A c32bppDIB's pixels (width x height x 4 bytes) and every working buffer
// of its renderer fit in 31 bits: 536,870,911 pixels.
inline constexpr int64_t kMaxImageBytes = 2147483647;

// The PNG reader's limit, that of its decoding buffer: width x height at 32
// bits per pixel in 31 bits of bits, 67,108,863 pixels.
inline constexpr int64_t kMaxPngImageBits = 2147483647;

// The pixel memory of one palette image (cDIB).
inline constexpr int64_t kMaxDibBytes = int64_t{1} << 30;

// The fuzz targets' allocator refuses more pixels than this, so a header
// that claims a huge size is refused instead of exhausting memory.
inline constexpr int64_t kMaxFuzzPixels = int64_t{1} << 24;

// Whether width x height pixels of `bytesPerPixel` fit in `limitBytes`
// (sizes below 1 never fit).
inline bool FitsByteLimit(int64_t width, int64_t height, int64_t bytesPerPixel, int64_t limitBytes) {
    return width > 0 && height > 0 && bytesPerPixel > 0 && width <= limitBytes / bytesPerPixel / height;
}
