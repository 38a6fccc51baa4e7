// The animated-GIF player's frame index and strip on any bytes: parse,
// plan the surfaces, decode every frame into the strip, mirror them, and
// write each frame as a file of its own that parses back as one frame, and
// draw frames and the canvas scaled by sizes the bytes choose.
// Seeds: gif anigif hostile
#include <span>
#include <vector>

#include "palette/anigif/AniGifFrameFile.h"
#include "palette/anigif/AniGifFrames.h"
#include "palette/anigif/AniGifIndex.h"
#include "palette/anigif/AniGifResample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    AniGifIndex index = ParseGIF(bytes);
    if (index.FrameCount() == 0) return 0;
    for (const AniFrame& f : index.frames)
        if (f.Left + f.Width > index.logicalWidth || f.Top + f.Height > index.logicalHeight || f.Disposal > 3 ||
            !index.HasTable(f.TableIndex))
            __builtin_trap();
    const auto plan = PlanSurfaces(index);
    if (!plan) return 0;
    // Keep each run quick; the limit itself is a unit test's matter.
    if (int64_t{plan->stripWidth} * plan->stripHeight > (int64_t{1} << 18)) return 0;
    const int64_t stride = DibRowBytes(plan->stripWidth, 8);
    std::vector<uint8_t> memory(static_cast<size_t>(stride * plan->stripHeight));
    const PixelPlane strip{memory.data(), stride, plan->stripWidth, plan->stripHeight, 8};
    DecodeFramesIntoStrip(bytes, index, 1, plan->stripFrames, strip);
    OrientStripFrames(index, 1, plan->stripFrames, data[size - 1] & 3, strip);
    for (int32_t i = 1; i <= plan->stripFrames && i <= 16; ++i) {
        const std::vector<uint8_t> file = WriteFrameGif(index, i, strip);
        if (file.empty()) continue;
        if (ParseGIF(file).FrameCount() != 1) __builtin_trap();
    }
    // Scaled drawing onto a 32 x 24 target, at sizes and places from the
    // last bytes (reaching past the target's edges too).
    std::vector<uint8_t> target(32 * 24 * 4);
    const PixelPlane onto{target.data(), 32 * 4, 32, 24, 32};
    const AniRect rect{int8_t(data[size - 1]) / 4, int8_t(size > 1 ? data[size - 2] : 0) / 4,
                       1 + (size > 2 ? data[size - 3] % 97 : 0), 1 + (size > 3 ? data[size - 4] % 61 : 0)};
    AniGifResampler resampler;
    for (int32_t i = 1; i <= plan->stripFrames && i <= 4; ++i) {
        const AniFrame& f = index.frames[static_cast<size_t>(i - 1)];
        resampler.FromStripFrame(strip, f, index.tables[static_cast<size_t>(f.TableIndex)]);
        resampler.DrawOnto(onto, rect);
    }
    if (plan->canvas && int64_t{index.logicalWidth} * index.logicalHeight <= (int64_t{1} << 18)) {
        const int64_t canvasStride = DibRowBytes(index.logicalWidth, 24);
        std::vector<uint8_t> canvas(static_cast<size_t>(canvasStride * index.logicalHeight));
        const PixelPlane plane{canvas.data(), canvasStride, index.logicalWidth, index.logicalHeight, 24};
        for (const AniFrame& f : index.frames) RestoreRect(plane, SaveRect(plane, f.Left, f.Top, f.Width, f.Height));
        OrientPlane(plane, 3);
        resampler.FromCanvas(plane, nullptr);
        resampler.DrawOnto(onto, rect);
    }
    return 0;
}
