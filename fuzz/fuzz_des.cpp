// The program's cipher deciphering any bytes under its key.
// Seeds: app
#include <vector>

#include "app/clsDES.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    clsDES des;
    des.DecryptByte(bytes, kDefaultCipherKeyText);
    return 0;
}
