// The PNG reader on any bytes, with zlib (last input byte even) or with the
// built-in inflater (odd); a decoded picture is written back as PNG. The PNG
// suite files are good seeds as they stand (data after IEND is ignored).
// Seeds: png hostile pngsuite
#include <cstdint>
#include <vector>

#include "image/ZlibBinding.h"
#include "image/c32bppDIB.h"
#include "image/cPNGparser.h"
#include "image/cPNGwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[size - 1];
    const bool withZlib = (mode & 1) == 0;
    const std::vector<uint8_t> bytes(data, data + size);
    // Keep the memory per input small: pictures above 4 Mpixel are left out.
    if (bytes.size() >= 24) {
        const uint64_t w = uint64_t{bytes[16]} << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19];
        const uint64_t h = uint64_t{bytes[20]} << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23];
        if (w * h > (1u << 22)) return 0;
    }
    if (!withZlib) OverrideZlibLibraryNames(std::vector<std::string>{});
    c32bppDIB image(HeapPixelAllocator());
    cPNGparser reader;
    reader.SetSkipGdiPlus(true);
    reader.LoadStream(bytes, image, 0, static_cast<int64_t>(bytes.size()), 0);
    OverrideZlibLibraryNames(std::nullopt);
    if (image.HasImage() && image.Width() * static_cast<int64_t>(image.Height()) <= 65536) {
        cPNGwriter writer;
        writer.SetFilterChoice(mode >> 1);
        std::vector<uint8_t> out;
        writer.WritePng(image, out);
    }
    return 0;
}
