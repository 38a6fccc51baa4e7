// The declared-size reader on any bytes: it reads only inside them, a size
// it reports is one it found, at least 1 by 1, a refusal says why and only
// a picture it does not refuse is proven. Its work is bounded by the bytes
// and the bounds of DataCapacity.h, never by a count a file declares: an
// input that takes seconds is a finding.
// Seeds: hostile pngsuite gif bmp ico exif
// Timeout: 2
#include <span>

#include "image/DeclaredPictureSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const int64_t n = static_cast<int64_t>(size);
    const ReadBytesAt inside = [bytes, n](int64_t at, std::span<uint8_t> out) {
        if (at < 0 || at > n || static_cast<int64_t>(out.size()) > n - at) __builtin_trap();
        return ReadFromBytes(bytes)(at, out);
    };
    const DeclaredPicture walked = WalkDeclaredPicture(n, inside);
    if (walked.largest && (walked.largest->width < 1 || walked.largest->height < 1)) __builtin_trap();
    if (walked.reason.empty() != (walked.refusal == ReadRefusal::None)) __builtin_trap();
    if (walked.proven && walked.refusal != ReadRefusal::None) __builtin_trap();
    if (DeclaredSizeRefusal(n, inside) != walked.refusal) __builtin_trap();
    return 0;
}
