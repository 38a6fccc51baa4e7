// The declared-size reader on any bytes: it reads only inside them, and a
// size it reports is one it found, at least 1 by 1.
// Seeds: hostile pngsuite gif bmp ico exif
#include <span>

#include "image/DeclaredPictureSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const int64_t n = static_cast<int64_t>(size);
    const ReadBytesAt inside = [bytes, n](int64_t at, std::span<uint8_t> out) {
        if (at < 0 || at > n || static_cast<int64_t>(out.size()) > n - at) __builtin_trap();
        return ReadFromBytes(bytes)(at, out);
    };
    const std::optional<DeclaredSize> largest = LargestDeclaredSize(n, inside);
    if (largest && (largest->width < 1 || largest->height < 1)) __builtin_trap();
    DeclaredSizeRefusal(n, inside);
    return 0;
}
