// Small helpers for image tests: raw pixel bytes by picture coordinates.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "image/c32bppDIB.h"

// Stored bytes (blue, green, red, alpha) of the pixel at x, y (y from the top).
inline std::array<uint8_t, 4> StoredPixel(const c32bppDIB& image, int32_t x, int32_t y) {
    const uint8_t* p = image.BitsPointer() + image.PixelOffset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline void StorePixel(c32bppDIB& image, int32_t x, int32_t y, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    uint8_t* p = image.BitsPointer() + image.PixelOffset(x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
}

// A picture from stored pixel bytes given top row first.
#include <memory>
#include <vector>
inline std::unique_ptr<c32bppDIB> MakeTestImage(int32_t w, int32_t h, const std::vector<std::array<uint8_t, 4>>& topFirst) {
    auto image = std::make_unique<c32bppDIB>();
    if (!image->InitializeDIB(w, h)) return image;
    for (int32_t i = 0; i < w * h && static_cast<size_t>(i) < topFirst.size(); ++i) {
        const std::array<uint8_t, 4>& p = topFirst[static_cast<size_t>(i)];
        StorePixel(*image, i % w, i / w, p[0], p[1], p[2], p[3]);
    }
    return image;
}

// The stored pixel bytes of a picture, top row first.
inline std::vector<std::array<uint8_t, 4>> StoredPixels(const c32bppDIB& image) {
    std::vector<std::array<uint8_t, 4>> out;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) out.push_back(StoredPixel(image, x, y));
    return out;
}

// The whole of a fixture file (empty when it cannot be read).
#include <fstream>
#include <iterator>
#include <string>
inline std::vector<uint8_t> ReadTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of `file` with `bytes` written over it from position `at`: a
// malformed variant of a good fixture.
#include <algorithm>
#include <initializer_list>
inline std::vector<uint8_t> Patched(const std::vector<uint8_t>& file, size_t at, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> b = file;
    if (at + bytes.size() <= b.size()) std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}

// Bounding box of the pixels whose alpha is at least minAlpha.
inline PixelRect VisibleBox(const c32bppDIB& image, uint8_t minAlpha = 1) {
    int32_t x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (StoredPixel(image, x, y)[3] >= minAlpha) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
