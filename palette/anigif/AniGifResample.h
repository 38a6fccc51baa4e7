// Drawing a frame scaled: the frame as premultiplied BGRA pixels at its own
// size (transparent pixels 0), laid over 32-bit pixels with an area-averaged
// resampling, the smoothing a halftone stretch gives, composited by each
// pixel's coverage. Buffers are kept between frames.
#pragma once
#include <cstdint>
#include <vector>

#include "palette/anigif/AniGifFrames.h"
#include "palette/anigif/AniGifIndex.h"
#include "palette/anigif/AniGifPlayback.h"

class AniGifResampler {
public:
    // The composed canvas (24 bits) where the mask (1 bit, 1 transparent;
    // none: all opaque) lets it show.
    void FromCanvas(const PixelPlane& canvas, const PixelPlane* mask);
    // Frame f of the strip through its colour table, its transparent index
    // (when it has one) transparent.
    void FromStripFrame(const PixelPlane& strip, const AniFrame& f, const AniColorTable& table);
    // Lays the frame over `target` (32 bits, bytes blue, green, red, x) into
    // `rect`, which may reach past the target's edges.
    void DrawOnto(const PixelPlane& target, const AniRect& rect);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // 0xAARRGGBB, premultiplied.
    uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[size_t(y) * width_ + x]; }

private:
    struct Taps {
        std::vector<int32_t> first;   // per target index: the first source index
        std::vector<int32_t> count;   // and how many follow
        std::vector<int32_t> weights; // per tap, summing to kOne per target index
        std::vector<int32_t> offset;  // where the target index's weights start
    };
    bool Resize(int32_t width, int32_t height);
    static void MakeTaps(int32_t sourceLength, int32_t targetLength, int32_t from, int32_t to, Taps& taps);

    int32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    Taps across_, down_;
    // One source row resampled down: blue and red, green and alpha.
    std::vector<uint64_t> blueRed_, greenAlpha_;
    std::vector<uint32_t> pairWeights_;  // across, when no target pixel takes more than two
};
