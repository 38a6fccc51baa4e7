// The editable GIF picture's reader on any bytes; a picture it reads is
// written and read back with the same number of frames, and optimised.
// Seeds: gif anigif hostile
#include <span>

#include "palette/gif/GifOptimiser.h"
#include "palette/gif/cGIF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cGIF gif;
    if (!gif.LoadFromStream(std::span<const uint8_t>(data, size))) {
        if (gif.FramesCount() != 0) __builtin_trap();
        return 0;
    }
    int64_t pixels = 0;
    for (int16_t n = 1; n <= gif.FramesCount(); ++n)
        pixels += int64_t{gif.Frame(n)->xorImage.Width()} * gif.Frame(n)->xorImage.Height();
    if (pixels > (int64_t{1} << 20)) return 0;
    if (const auto bytes = gif.SaveToBytes()) {
        cGIF back;
        if (!back.LoadFromStream(*bytes) || back.FramesCount() != gif.FramesCount()) __builtin_trap();
    }
    OptimizeGIF(gif, size > 0 ? data[size - 1] & 1 : 1, true, true);
    (void)gif.SaveToBytes();
    return 0;
}
