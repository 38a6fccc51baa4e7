// Helpers for the pixel effect tests: pictures as top-down lists of stored
// blue, green, red, alpha bytes.
#pragma once
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "image/c32bppDIB.h"
#include "image/ImageTestUtil.h"
#include "render/effects/modImageEffect.h"

struct Bgra {
    uint8_t b = 0, g = 0, r = 0, a = 255;
    bool operator==(const Bgra&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Bgra& p) {
    return os << "(b" << int(p.b) << " g" << int(p.g) << " r" << int(p.r) << " a" << int(p.a) << ")";
}

inline Bgra Grey(uint8_t v, uint8_t a = 255) { return Bgra{v, v, v, a}; }

// Grey opaque pixels from rows of values, top row first.
inline std::vector<Bgra> Greys(const std::vector<std::vector<uint8_t>>& rows) {
    std::vector<Bgra> out;
    for (const auto& row : rows)
        for (uint8_t v : row) out.push_back(Grey(v));
    return out;
}

// Fills a picture of w x h from pixels listed row by row from the top.
inline void FillPicture(c32bppDIB& image, int32_t w, int32_t h, const std::vector<Bgra>& pixels) {
    image.InitializeDIB(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const Bgra& p = pixels[static_cast<size_t>(y) * w + x];
            StorePixel(image, x, y, p.b, p.g, p.r, p.a);
        }
}

inline std::vector<Bgra> PicturePixels(const c32bppDIB& image) {
    std::vector<Bgra> out;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            const auto p = StoredPixel(image, x, y);
            out.push_back(Bgra{p[0], p[1], p[2], p[3]});
        }
    return out;
}

// Effect `index` on a w x h picture, through a module of its own.
inline std::vector<Bgra> AfterEffect(int16_t index, int32_t w, int32_t h, const std::vector<Bgra>& pixels) {
    c32bppDIB image(HeapPixelAllocator());
    FillPicture(image, w, h, pixels);
    modImageEffect module;
    module.ApplyImageEffect(image, index, false);
    return PicturePixels(image);
}

inline Bgra AfterEffect(int16_t index, Bgra pixel) { return AfterEffect(index, 1, 1, {pixel})[0]; }

// Pixels as a row-by-row picture of 'B' (black), 'W' (white), '.'
// (transparent) and '?' (anything else).
inline std::vector<std::string> BlackWhiteRows(const std::vector<Bgra>& pixels, int32_t w) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % w == 0) rows.emplace_back();
        const Bgra& p = pixels[i];
        rows.back() += p.a == 0 ? '.' : p == Grey(0) ? 'B' : p == Grey(255) ? 'W' : '?';
    }
    return rows;
}

// Random opaque pixels; with withTransparent a third of them get alpha 0 or
// a random alpha.
inline std::vector<Bgra> RandomPixels(int32_t count, uint32_t seed, bool withTransparent) {
    std::mt19937 rng(seed);
    std::vector<Bgra> px(count);
    for (Bgra& p : px) {
        p = Bgra{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255};
        if (withTransparent && rng() % 3 == 0) p.a = rng() % 2 ? 0 : uint8_t(rng());
    }
    return px;
}
