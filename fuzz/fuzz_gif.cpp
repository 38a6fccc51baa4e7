// The GIF reader on any bytes; a picture it reads is written and read back.
// Seeds: gif anigif hostile
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "image/c32bppDIB.h"
#include "image/cGIFparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    c32bppDIB image(FuzzAllocator());
    const bool claimed = cGIFparser().LoadStream(bytes, image, 0, static_cast<int64_t>(size));
    if (!claimed && image.HasImage()) __builtin_trap();
    if (image.HasImage() && static_cast<int64_t>(image.Width()) * image.Height() <= 65536) {
        std::vector<uint8_t> out;
        if (!cGIFparser().SaveAsGIF(image, true, 128, out)) __builtin_trap();
        c32bppDIB back(FuzzAllocator());
        if (!cGIFparser().LoadStream(out, back, 0, 0) || back.Width() != image.Width()) __builtin_trap();
    }
    return 0;
}
