// The TGA reader on any bytes; a picture it reads is written (compressed)
// and read back to the same pixels.
// Seeds: hostile
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "image/c32bppDIB.h"
#include "image/cTGAparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    c32bppDIB image(FuzzAllocator());
    const bool ok = cTGAparser().LoadStream(bytes, image, 0, static_cast<int64_t>(size));
    if (ok != image.HasImage()) __builtin_trap();
    if (ok && image.Width() <= 0xFFFF && image.Height() <= 0xFFFF) {
        std::vector<uint8_t> out;
        if (!cTGAparser().SaveAsTGA(image, true, true, size > 0 && (data[size - 1] & 1), out)) __builtin_trap();
        c32bppDIB back(FuzzAllocator());
        if (!cTGAparser().LoadStream(out, back, 0, 0)) __builtin_trap();
        const size_t n = static_cast<size_t>(image.Width()) * image.Height() * 4;
        if (std::memcmp(back.BitsPointer(), image.BitsPointer(), n) != 0) __builtin_trap();
    }
    return 0;
}
