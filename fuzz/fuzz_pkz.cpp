// The PKZ archive on any bytes: its index, and the first entries read out.
// Seeds: app
#include <vector>

#include "FuzzFile.h"
#include "app/clsFilePKZ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> shared;
    clsFilePKZ pkz(&shared);
    pkz.FileName(FuzzInputFile(data, size));
    if (!pkz.OpenAchive()) return 0;
    const int32_t count = pkz.FileCount();
    for (int32_t i = 0; i < 8 && i < count; ++i) {
        pkz.GetFileInfo(i);
        pkz.GetFileLength(i);
        pkz.ExtractFile(i);
    }
    pkz.CloseAchive();
    return 0;
}
