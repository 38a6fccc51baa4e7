/*
 * Turns dots per inch into whole pixels per metre and patches both values into a BMP held in
 * memory.
 */
#include "render/primitives/BitmapResolution.h"

#include <cmath>

// 96 dpi gives 3779.52, which is stored as 3779.
int32_t PixelsPerMetre(float dpi) { return static_cast<int32_t>(std::floor(static_cast<double>(dpi) * 39.37)); }

void SetBitmapResolutionBytes(std::vector<uint8_t>& bmp, float xDPI, float yDPI) {
    if (bmp.size() <= 46) return;
    auto put = [&](size_t at, int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(u >> (8 * i));
    };
    put(38, PixelsPerMetre(xDPI));
    put(42, PixelsPerMetre(yDPI));
}
