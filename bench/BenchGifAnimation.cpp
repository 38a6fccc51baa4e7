/*
 * Builds an animated GIF from picture files, saves it plainly, optimises it in place and saves it
 * again, timing that whole sequence once per run. Reading and flipping the frames comes before the
 * clock starts, and the two output files are written after it from the last run's bytes. The
 * frames share the palette made for the first one.
 */
#include "bench/BenchGifAnimation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "bench/PamFile.h"
#include "image/c32bppDIB.h"
#include "palette/dib/cDIB.h"
#include "palette/gif/GifOptimiser.h"
#include "palette/gif/cGIF.h"
#include "palette/color/cPal8bpp.h"
#include "palette/color/mDither8bpp.h"

namespace {
// The picture's rows top first, as the GIF side keeps them.
bool ToTopDown(const c32bppDIB& picture, cDIB& dib) {
    if (!dib.Create(picture.Width(), picture.Height(), 32)) return false;
    // The source rows run the other way: in a picture 3 rows high, target row 0 takes source row
    // 2. The cast keeps the offset from overflowing 32 bits.
    for (int32_t y = 0; y < picture.Height(); ++y)
        std::memcpy(dib.Row(y), picture.BitsPointer() + static_cast<int64_t>(picture.Height() - 1 - y) * picture.scanWidth(),
                    static_cast<size_t>(picture.scanWidth()));
    return true;
}

// The frames reduced to 8 bits with the first frame's adapted palette, on
// one global table.
bool Build(const std::vector<cDIB>& frames, int delay, cGIF& gif) {
    InitDitherTables();
    SetPaletteMode(1);
    cPal8bpp palette;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames are numbered from 1.
        const auto n = static_cast<int16_t>(i + 1);
        if (!gif.FrameInsert(n, static_cast<int16_t>(frames[i].Width()), static_cast<int16_t>(frames[i].Height())))
            return false;
        GifFrame& f = *gif.Frame(n);
        // The last argument is false for the first frame, which fills the palette, and true for
        // the rest, which reuse it; the frames must therefore go in order.
        if (!DitherTo8bpp(frames[i], f.xorImage, palette, i > 0)) return false;
        std::memcpy(f.localPalette.data(), palette.lpPalette(), palette.Entries() * 4u);
        f.localPaletteEntries = palette.Entries();
        f.delay = static_cast<uint16_t>(delay);
    }
    SetPaletteMode(0);
    std::memcpy(gif.lpGlobalPalette(), palette.lpPalette(), palette.Entries() * 4u);
    gif.SetGlobalPaletteExists(true);
    gif.SetGlobalPaletteEntries(palette.Entries());
    gif.SetScreenPixelAspectRatio(1.0f);
    return true;
}
}  // namespace

int GifAnimationCommand(const std::vector<std::string>& args, int delay, int repeat) {
    if (args.size() < 3) return 2;
    std::vector<cDIB> frames;
    for (size_t i = 2; i < args.size(); ++i) {
        std::vector<uint8_t> bytes;
        c32bppDIB picture;
        std::string error;
        frames.emplace_back();
        if (!ReadWholeFile(args[i], bytes) || !ReadPam(bytes, picture, error) || !ToTopDown(picture, frames.back())) {
            std::fprintf(stderr, "imgbench: cannot read %s %s\n", args[i].c_str(), error.c_str());
            return 1;
        }
    }
    std::optional<std::vector<uint8_t>> plain, optimised;
    std::vector<double> ms;
    for (int run = 0; run < std::max(1, repeat); ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        // A new GIF for each run, because OptimizeGIF changes it and the next plain copy must
        // start unoptimised.
        cGIF gif;
        if (!Build(frames, delay, gif) || !(plain = gif.SaveToBytes())) {
            std::fprintf(stderr, "imgbench: the animation could not be built\n");
            return 1;
        }
        OptimizeGIF(gif, 1, true, true);
        optimised = gif.SaveToBytes();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!optimised) return 1;
    }
    if (!WriteWholeFile(args[0], *plain) || !WriteWholeFile(args[1], *optimised)) {
        std::fprintf(stderr, "imgbench: cannot write the animations\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("plain %zu bytes, optimised %zu bytes\n", plain->size(), optimised->size());
    // With an even count this is the upper of the two middle times: of 4 runs, the third smallest.
    std::printf("median %.3f ms over %zu runs\n", ms[ms.size() / 2], ms.size());
    return 0;
}
