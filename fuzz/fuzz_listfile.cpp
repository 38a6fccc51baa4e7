// The list file of the list control, as its text is read back into rows.
// Seeds: fuzz/listfile
#include "base/AnsiCodePage.h"
#include "controls/list/ListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseListFile(FromAnsiBytes(std::span<const uint8_t>(data, size)));
    return 0;
}
