/*
 * Turns one frame into premultiplied 32-bit pixels and lays it, scaled, over a 32-bit target.
 * FromCanvas or FromStripFrame fills pixels_; DrawOnto then gets the weights of both directions
 * from MakeTaps, combines source rows into blueRed_ and greenAlpha_, and combines the columns of
 * these into each target pixel. A width_ or height_ of 0 means there is no frame, and DrawOnto
 * then does nothing. The weights and row buffers are members reused by each draw, so one object
 * must not draw on two threads at once.
 */
#include "palette/anigif/AniGifResample.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// Both passes together scale a channel by 1024 x 1024 = 2^20, so 255 becomes 267386880, which fits
// one 32-bit half even with the rounding half added.
constexpr int32_t kOne = 1024;  // weights per target pixel
}  // namespace

// Old pixel values may remain after resizing, so a caller that gets true must write the whole
// frame. False means there is nothing to fill, be it for an empty size or for lack of memory.
bool AniGifResampler::Resize(int32_t width, int32_t height) {
    // A large canvas may not get its copy: the frame is then not drawn,
    // as with any surface that cannot be made.
    try {
        pixels_.resize(size_t(std::max(width, 0)) * size_t(std::max(height, 0)));
    } catch (const std::bad_alloc&) {
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<uint32_t>().swap(pixels_);
        width = height = 0;
    }
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    return width_ > 0 && height_ > 0;
}

void AniGifResampler::FromCanvas(const PixelPlane& canvas, const PixelPlane* mask) {
    if (!Resize(canvas.width, canvas.height)) return;
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* c = canvas.Row(y);
        // A mask of another width is ignored, and rows below a shorter mask count as opaque.
        const uint8_t* m = mask && mask->width == width_ && y < mask->height ? mask->Row(y) : nullptr;
        uint32_t* out = pixels_.data() + size_t(y) * width_;
        for (int32_t x = 0; x < width_; ++x) {
            // The leftmost pixel sits in the highest bit: x = 10 is bit 5 of byte 1.
            const bool clear = m && ((m[x >> 3] >> (7 - (x & 7))) & 1);
            out[x] = clear ? 0 : 0xFF000000u | uint32_t(c[x * 3 + 2]) << 16 | uint32_t(c[x * 3 + 1]) << 8 | c[x * 3];
        }
    }
}

void AniGifResampler::FromStripFrame(const PixelPlane& strip, const AniFrame& f, const AniColorTable& table) {
    // A frame that does not lie wholly in the strip becomes an empty picture, so the row reads
    // below stay inside it.
    const bool inside = f.DataPos >= 0 && f.Width > 0 && f.Height > 0 && f.DataPos + f.Width <= strip.width &&
                        f.Height <= strip.height;
    if (!Resize(inside ? f.Width : 0, inside ? f.Height : 0)) return;
    // Strip bytes can be up to 255 while a table may be shorter. The full 256 zeroed entries make
    // an index past the table transparent.
    uint32_t colors[256] = {};
    for (size_t i = 0; i < table.size() && i < 256; ++i) colors[i] = 0xFF000000u | uint32_t(table[i]);
    // Must follow the table loop, which would otherwise make the transparent index opaque again.
    if (f.Transparent) colors[f.TransIndex] = 0;
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* row = strip.Row(y) + f.DataPos;
        uint32_t* out = pixels_.data() + size_t(y) * width_;
        for (int32_t x = 0; x < width_; ++x) out[x] = colors[row[x]];
    }
}

// Lists, for the target pixels from `from` up to but not including `to`, the source pixels each
// covers and their weights. With 3 source pixels on 2 target pixels the scale is 1.5: target 0
// spans 0 to 1.5 and takes weights 683 and 341 from source pixels 0 and 1.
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
        // A span ending exactly on a pixel border leaves the next pixel out: x1 = 2.0 gives 1. The
        // clamp keeps at least one tap and stops rounding errors from reaching past the source.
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

namespace {
// Two channels of a pixel side by side in the 32-bit halves of one 64-bit
// value, so that one multiplication weighs both: a channel times the
// weights of both passes stays below 2^28 and never carries into the
// other half.
inline uint64_t BlueRed(uint32_t p) { return (p & 0xFF) | (uint64_t{p & 0xFF0000} << 16); }
// Green lands in bits 0 to 7 and alpha in bits 32 to 39, as blue and red do above.
inline uint64_t GreenAlpha(uint32_t p) { return (p >> 8 & 0xFF) | (uint64_t{p & 0xFF000000} << 8); }
}  // namespace

void AniGifResampler::DrawOnto(const PixelPlane& target, const AniRect& rect) {
    if (!target || target.bitsPerPixel != 32 || width_ < 1 || height_ < 1 || rect.w < 1 || rect.h < 1) return;
    // The sum is taken in 64 bits, since x plus width may pass the 32-bit range before the
    // target's edge cuts it.
    const int32_t x0 = std::max(rect.x, 0), x1 = std::min<int64_t>(int64_t{rect.x} + rect.w, target.width);
    const int32_t y0 = std::max(rect.y, 0), y1 = std::min<int64_t>(int64_t{rect.y} + rect.h, target.height);
    if (x1 <= x0 || y1 <= y0) return;
    // The scale comes from the whole rectangle and only the range is cut to the visible part, so
    // clipping neither shifts nor rescales the picture.
    MakeTaps(width_, rect.w, x0 - rect.x, x1 - rect.x, across_);
    MakeTaps(height_, rect.h, y0 - rect.y, y1 - rect.y, down_);
    const bool twoTaps = *std::max_element(across_.count.begin(), across_.count.end()) <= 2;
    if (twoTaps) {
        // Zero-filled, so a target pixel with a single tap has weight 0 for its second source
        // pixel.
        pairWeights_.assign(across_.count.size() * 2, 0);
        for (size_t i = 0; i < across_.count.size(); ++i)
            for (int32_t k = 0; k < across_.count[i]; ++k)
                pairWeights_[2 * i + size_t(k)] = static_cast<uint32_t>(across_.weights[size_t(across_.offset[i] + k)]);
    }
    blueRed_.resize(size_t(width_));
    greenAlpha_.resize(size_t(width_));
    constexpr uint64_t kHalf = uint64_t(kOne) * kOne / 2;
    constexpr int kShift = 20;  // kOne x kOne
    for (int32_t ty = y0; ty < y1; ++ty) {
        const size_t t = size_t(ty - y0);
        // Down first: one row of source width, channels scaled by kOne.
        // Locals, since the byte writes below could alias the members.
        uint64_t* br0 = blueRed_.data();
        uint64_t* ga0 = greenAlpha_.data();
        const int32_t* weights = down_.weights.data() + down_.offset[t];
        const int32_t taps = down_.count[t];
        const uint32_t* row = pixels_.data() + size_t(down_.first[t]) * width_;
        const uint64_t w0 = static_cast<uint32_t>(weights[0]);
        // Enlarged rows inside one source row repeat the row before.
        const bool same = t > 0 && taps == 1 && down_.count[t - 1] == 1 && down_.first[t - 1] == down_.first[t];
        // When `same` holds, both branches are skipped and the buffers still carry the sums of the
        // row above.
        if (!same && taps == 2) {  // enlarging: one pass over both rows
            const uint32_t* next = row + width_;
            const uint64_t w1 = static_cast<uint32_t>(weights[1]);
            for (int32_t x = 0; x < width_; ++x) {
                br0[x] = BlueRed(row[x]) * w0 + BlueRed(next[x]) * w1;
                ga0[x] = GreenAlpha(row[x]) * w0 + GreenAlpha(next[x]) * w1;
            }
        } else if (!same) {
            // The first tap assigns and the later ones add, so the buffers need no clearing
            // between rows.
            for (int32_t x = 0; x < width_; ++x) {
                br0[x] = BlueRed(row[x]) * w0;
                ga0[x] = GreenAlpha(row[x]) * w0;
            }
            for (int32_t k = 1; k < taps; ++k) {
                const uint64_t w = static_cast<uint32_t>(weights[k]);
                const uint32_t* src = row + size_t(k) * width_;
                for (int32_t x = 0; x < width_; ++x) {
                    br0[x] += BlueRed(src[x]) * w;
                    ga0[x] += GreenAlpha(src[x]) * w;
                }
            }
        }
        const int32_t* firsts = across_.first.data();
        const uint32_t* pairs = pairWeights_.data();
        const int32_t lastColumn = width_ - 1;
        uint8_t* out = target.Row(ty) + size_t(x0) * 4;
        for (int32_t tx = x0; tx < x1; ++tx, out += 4) {
            const size_t i = size_t(tx - x0);
            const int32_t first = firsts[i];
            uint64_t br, ga;
            if (twoTaps) {  // enlarging: at most two source pixels, no loop
                const uint64_t w0 = pairs[2 * i], w1 = pairs[2 * i + 1];
                // On the last column the second pixel would lie past the row. Its weight is 0
                // there, so reading the last column again changes nothing.
                const int32_t second = std::min(first + 1, lastColumn);
                br = br0[first] * w0 + br0[second] * w1;
                ga = ga0[first] * w0 + ga0[second] * w1;
            } else {
                const int32_t* w = across_.weights.data() + across_.offset[i];
                const int32_t count = across_.count[i];
                br = ga = 0;
                for (int32_t k = 0; k < count; ++k) {
                    br += br0[first + k] * static_cast<uint32_t>(w[k]);
                    ga += ga0[first + k] * static_cast<uint32_t>(w[k]);
                }
            }
            const uint32_t a = static_cast<uint32_t>(((ga >> 32) + kHalf) >> kShift);
            // Nothing covers this pixel, so the target keeps its bytes.
            if (a == 0) continue;
            const uint32_t b = static_cast<uint32_t>(((br & 0xFFFFFFFFu) + kHalf) >> kShift);
            const uint32_t g = static_cast<uint32_t>(((ga & 0xFFFFFFFFu) + kHalf) >> kShift);
            const uint32_t r = static_cast<uint32_t>(((br >> 32) + kHalf) >> kShift);
            if (a == 255) {
                out[0] = static_cast<uint8_t>(b);
                out[1] = static_cast<uint8_t>(g);
                out[2] = static_cast<uint8_t>(r);
                continue;
            }
            const uint32_t keep = 255 - a;  // premultiplied: the colour is already scaled
            // A half-covered white pixel has a = b = 128. Over a target byte of 100, keep is 127,
            // the old part (12700 + 127) / 255 = 50, and the result 178.
            out[0] = static_cast<uint8_t>(std::min<uint32_t>(b + (out[0] * keep + 127) / 255, 255));
            out[1] = static_cast<uint8_t>(std::min<uint32_t>(g + (out[1] * keep + 127) / 255, 255));
            out[2] = static_cast<uint8_t>(std::min<uint32_t>(r + (out[2] * keep + 127) / 255, 255));
        }
    }
}
