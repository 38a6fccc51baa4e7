#include "palette/anigif/AniGifResample.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t kOne = 1024;  // weights per target pixel
}  // namespace

void AniGifResampler::FromCanvas(const PixelPlane& canvas, const PixelPlane* mask) {
    width_ = canvas.width;
    height_ = canvas.height;
    pixels_.resize(size_t(width_) * height_);
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* c = canvas.Row(y);
        const uint8_t* m = mask && mask->width == width_ && y < mask->height ? mask->Row(y) : nullptr;
        uint32_t* out = pixels_.data() + size_t(y) * width_;
        for (int32_t x = 0; x < width_; ++x) {
            const bool clear = m && ((m[x >> 3] >> (7 - (x & 7))) & 1);
            out[x] = clear ? 0 : 0xFF000000u | uint32_t(c[x * 3 + 2]) << 16 | uint32_t(c[x * 3 + 1]) << 8 | c[x * 3];
        }
    }
}

void AniGifResampler::FromStripFrame(const PixelPlane& strip, const AniFrame& f, const AniColorTable& table) {
    const bool inside = f.DataPos >= 0 && f.Width > 0 && f.Height > 0 && f.DataPos + f.Width <= strip.width &&
                        f.Height <= strip.height;
    width_ = inside ? f.Width : 0;
    height_ = inside ? f.Height : 0;
    pixels_.resize(size_t(width_) * height_);
    uint32_t colors[256] = {};
    for (size_t i = 0; i < table.size() && i < 256; ++i) colors[i] = 0xFF000000u | uint32_t(table[i]);
    if (f.Transparent) colors[f.TransIndex] = 0;
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* row = strip.Row(y) + f.DataPos;
        uint32_t* out = pixels_.data() + size_t(y) * width_;
        for (int32_t x = 0; x < width_; ++x) out[x] = colors[row[x]];
    }
}

void AniGifResampler::MakeTaps(int32_t sourceLength, int32_t targetLength, int32_t from, int32_t to, Taps& taps) {
    taps.first.clear();
    taps.count.clear();
    taps.weights.clear();
    taps.offset.clear();
    const double scale = double(sourceLength) / targetLength;
    for (int32_t d = from; d < to; ++d) {
        // The source span of target pixel d, and how much of each source
        // pixel it covers.
        const double x0 = d * scale, x1 = (d + 1) * scale;
        const int32_t s0 = std::clamp(static_cast<int32_t>(std::floor(x0)), 0, sourceLength - 1);
        const int32_t s1 = std::clamp(static_cast<int32_t>(std::ceil(x1)) - 1, s0, sourceLength - 1);
        taps.first.push_back(s0);
        taps.count.push_back(s1 - s0 + 1);
        taps.offset.push_back(static_cast<int32_t>(taps.weights.size()));
        int32_t sum = 0;
        for (int32_t s = s0; s <= s1; ++s) {
            const double cover = std::min(x1, s + 1.0) - std::max(x0, double(s));
            const int32_t w = static_cast<int32_t>(std::lround(std::max(cover, 0.0) / scale * kOne));
            taps.weights.push_back(w);
            sum += w;
        }
        // Rounding may leave the sum off by a little: the largest tap takes it.
        auto first = taps.weights.end() - (s1 - s0 + 1);
        *std::max_element(first, taps.weights.end()) += kOne - sum;
    }
}

void AniGifResampler::DrawOnto(const PixelPlane& target, const AniRect& rect) {
    if (!target || target.bitsPerPixel != 32 || width_ < 1 || height_ < 1 || rect.w < 1 || rect.h < 1) return;
    const int32_t x0 = std::max(rect.x, 0), x1 = std::min<int64_t>(int64_t{rect.x} + rect.w, target.width);
    const int32_t y0 = std::max(rect.y, 0), y1 = std::min<int64_t>(int64_t{rect.y} + rect.h, target.height);
    if (x1 <= x0 || y1 <= y0) return;
    MakeTaps(width_, rect.w, x0 - rect.x, x1 - rect.x, across_);
    MakeTaps(height_, rect.h, y0 - rect.y, y1 - rect.y, down_);
    column_.resize(size_t(width_) * 4);
    for (int32_t ty = y0; ty < y1; ++ty) {
        const size_t t = size_t(ty - y0);
        // Down first: one row of source width, channels scaled by kOne.
        std::fill(column_.begin(), column_.end(), 0);
        for (int32_t k = 0; k < down_.count[t]; ++k) {
            const uint32_t w = static_cast<uint32_t>(down_.weights[size_t(down_.offset[t] + k)]);
            if (w == 0) continue;
            const uint32_t* src = pixels_.data() + size_t(down_.first[t] + k) * width_;
            for (int32_t x = 0; x < width_; ++x) {
                const uint32_t p = src[x];
                if (p == 0) continue;
                uint32_t* c = column_.data() + size_t(x) * 4;
                c[0] += (p & 0xFF) * w;
                c[1] += (p >> 8 & 0xFF) * w;
                c[2] += (p >> 16 & 0xFF) * w;
                c[3] += (p >> 24) * w;
            }
        }
        uint8_t* out = target.Row(ty) + size_t(x0) * 4;
        for (int32_t tx = x0; tx < x1; ++tx, out += 4) {
            const size_t i = size_t(tx - x0);
            uint32_t b = 0, g = 0, r = 0, a = 0;
            for (int32_t k = 0; k < across_.count[i]; ++k) {
                const uint32_t w = static_cast<uint32_t>(across_.weights[size_t(across_.offset[i] + k)]);
                const uint32_t* c = column_.data() + size_t(across_.first[i] + k) * 4;
                b += c[0] * w;
                g += c[1] * w;
                r += c[2] * w;
                a += c[3] * w;
            }
            constexpr uint32_t kHalf = uint32_t(kOne) * kOne / 2;
            constexpr int kShift = 20;  // kOne x kOne
            a = (a + kHalf) >> kShift;
            if (a == 0) continue;
            b = (b + kHalf) >> kShift;
            g = (g + kHalf) >> kShift;
            r = (r + kHalf) >> kShift;
            const uint32_t keep = 255 - a;  // premultiplied: the colour is already scaled
            out[0] = static_cast<uint8_t>(std::min<uint32_t>(b + (out[0] * keep + 127) / 255, 255));
            out[1] = static_cast<uint8_t>(std::min<uint32_t>(g + (out[1] * keep + 127) / 255, 255));
            out[2] = static_cast<uint8_t>(std::min<uint32_t>(r + (out[2] * keep + 127) / 255, 255));
        }
    }
}
