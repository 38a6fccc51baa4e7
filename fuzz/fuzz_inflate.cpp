// The built-in inflater on any bytes, checked against zlib: whatever zlib
// inflates completely within the limit, the built-in inflater must inflate to
// the same bytes. The first two input bytes give the output limit.
// Seeds: png hostile pngsuite
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "image/InflateBuiltIn.h"
#include "image/ZlibBinding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t limit = static_cast<size_t>(data[0]) << 8 | data[1];
    const std::vector<uint8_t> input(data + 2, data + size);
    std::vector<uint8_t> own(limit, 0xAA);
    const bool ok = InflateBuiltIn(own, input);
    static std::optional<ZlibBinding> zlib = ZlibBinding::BindZlibForReading();
    if (!zlib) return 0;
    std::vector<uint8_t> ref(limit + 1);
    size_t length = 0;
    if (zlib->Uncompress(ref, length, input) == 0 && length <= limit) {
        if (!ok || std::memcmp(own.data(), ref.data(), length) != 0) std::abort();
        for (size_t i = length; i < limit; ++i)
            if (own[i] != 0) std::abort();
    }
    return 0;
}
