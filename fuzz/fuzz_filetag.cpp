// The program-info trailer read from the end of any file.
// Seeds: app
#include "FuzzFile.h"
#include "app/modFileTAG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FileTagRead(FuzzInputFile(data, size));
    return 0;
}
