// The ICO/CUR reader on any bytes, at a few wanted sizes and depths.
// Seeds: ico
#include <span>

#include "fuzz/FuzzSupport.h"
#include "image/c32bppDIB.h"
#include "image/cICOparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const int32_t wanted = size > 0 ? data[0] % 64 : 32;
    for (int32_t depth : {32, 8}) {
        c32bppDIB image(FuzzAllocator());
        cICOparser reader;
        reader.LoadStream(bytes, wanted, wanted, image, 0, static_cast<int64_t>(size), depth, 0);
        for (int32_t i = 0; i <= reader.IconCount() + 1; ++i) {
            reader.Width(i);
            reader.ColorCount(i);
            reader.ColorByteOffset(i);
        }
    }
    return 0;
}
