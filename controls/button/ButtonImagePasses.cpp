/*
 * Sizes the working picture and runs the passes that give its pixels their alpha. One of the two
 * masking passes has to come first, since it leaves each pixel it covers either 0 or opaque; the
 * shadow pass then reads those alphas and fills only pixels still transparent. The passes share no
 * state and change the caller's pixels in place.
 */
#include "controls/button/ButtonImagePasses.h"

#include <algorithm>

namespace {
uint32_t RgbOf(int32_t color) {
    const uint32_t c = static_cast<uint32_t>(color);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);  // as a pixel's 0x00RRGGBB
}
uint32_t AlphaOf(uint32_t px) { return px >> 24; }
}  // namespace

// A 16 x 16 image with offsets 0 and 3 needs 18 x 20: 16 + 1 + 1 by 16 + 3 + 1.
ImagePictureSize WorkingPictureSize(int32_t w, int32_t h, int32_t xOffset, int32_t yOffset) {
    return {w + ShadowOffset(xOffset) + 1, h + ShadowOffset(yOffset) + 1};
}

void MaskColorToAlpha(std::span<uint32_t> pixels, int32_t maskColor) {
    const uint32_t key = RgbOf(maskColor);
    // The top byte stays out of the comparison, so whatever a copy left there cannot hide a match.
    for (uint32_t& px : pixels) px = (px & 0xFFFFFF) == key ? 0u : (px | 0xFF000000u);
}

void ApplyIconMask(std::span<uint32_t> pixels, std::span<const uint32_t> invertedMask) {
    const size_t n = std::min(pixels.size(), invertedMask.size());
    for (size_t i = 0; i < n; ++i) pixels[i] = (invertedMask[i] & 0xFFFFFF) ? (pixels[i] | 0xFF000000u) : 0u;
}

void AddDropShadow(std::span<uint32_t> pixels, int32_t width, int32_t height, int32_t shadowColor, int32_t opacity,
                   int32_t xOffset, int32_t yOffset) {
    if (width < 1 || height < 1 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    opacity = std::clamp(opacity, 0, 100);
    xOffset = ShadowOffset(xOffset);
    yOffset = ShadowOffset(yOffset);
    const uint32_t rgb = RgbOf(shadowColor);
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const auto at = [&](int32_t x, int32_t row) -> uint32_t& {
        return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    // Source rows run up to the height itself; the row guard keeps their
    // neighbourhoods inside the picture.
    for (int32_t y = yOffset; y <= height; ++y) {
        // Starting at -1 lets the soft edge reach one column further left; x + xOffset stays at 0
        // or more because xOffset is at least 1.
        for (int32_t x = -1; x <= width - xOffset - 1; ++x) {
            uint32_t& target = at(x + xOffset, y - yOffset);
            if (AlphaOf(target) != 0) continue;
            uint32_t sum = 0;
            for (int32_t row = y - 1; row <= y + 1; ++row) {
                if (row < 0 || row >= height) continue;
                for (int32_t col = x - 1; col <= x + 1; ++col)
                    if (col >= 0 && col < width) sum += AlphaOf(at(col, row));
            }
            if (sum == 0) continue;
            // 900 is 9 pixels x 100 percent: nine opaque neighbours sum to 2295, so opacity 50
            // gives 114750 / 900 = 127 and opacity 100 gives 255.
            const uint32_t alpha = static_cast<uint32_t>(opacity) * sum / 900;
            target = (alpha << 24) | ((alpha * r / 255) << 16) | ((alpha * g / 255) << 8) | (alpha * b / 255);
        }
    }
}
