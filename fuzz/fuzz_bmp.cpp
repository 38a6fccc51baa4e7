// The BMP reader on any bytes; a picture it reads is written and read back.
// Seeds: bmp hostile
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "image/c32bppDIB.h"
#include "image/cBMPparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    c32bppDIB image(FuzzAllocator());
    const bool ok = cBMPparser().LoadStream(bytes, image, 0, static_cast<int64_t>(size));
    if (ok != image.HasImage()) __builtin_trap();
    if (ok) {
        std::vector<uint8_t> out;
        if (!cBMPparser().SaveAsBMP(image, true, 0xFFFFFF, out)) __builtin_trap();
        c32bppDIB back(FuzzAllocator());
        if (!cBMPparser().LoadStream(out, back, 0, 0) || back.Height() != image.Height()) __builtin_trap();
    }
    return 0;
}
