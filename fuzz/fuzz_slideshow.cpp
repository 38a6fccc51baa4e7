// A slideshow program's tail as the player reads it: the payload, then the
// configuration of entry 0.
// Seeds: app
#include <vector>

#include "FuzzFile.h"
#include "player/SlideshowConfig.h"
#include "player/SlideshowPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SlideshowPayload payload;
    if (payload.Open(FuzzInputFile(data, size)) != PayloadRefusal::None) return 0;
    for (int32_t i = 0; i < 4 && i < payload.Count(); ++i) {
        payload.Name(i);
        const std::optional<std::vector<uint8_t>> entry = payload.Read(i);
        if (i == 0 && entry) ReadSlideshowConfig(*entry);
    }
    return 0;
}
