// Small PNG pictures for the picture-file and resized-loading tests.
#pragma once
#include <cstdint>
#include <vector>

#include "image/c32bppDIB.h"

// A w x h PNG, red; with `transparentLeft` its left half transparent.
inline std::vector<uint8_t> PngOf(int32_t w, int32_t h, bool transparentLeft) {
    c32bppDIB image;
    image.InitializeDIB(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = transparentLeft ? w / 2 : 0; x < w; ++x) image.SetPixel(x, y, 0x0000FF);
    image.SetAlpha(transparentLeft ? 1 : 0);
    std::vector<uint8_t> png;
    image.SaveToStream_PNG(png);
    return png;
}
