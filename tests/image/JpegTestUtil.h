// Helpers for tests of the JPEG encoder: marker segments of a stream and
// binary PPM (P6) pictures, as the reference decoder djpeg writes them.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/ImageTestUtil.h"

struct JpegSegment {
    uint8_t marker = 0;
    std::vector<uint8_t> body;  // without marker and length
};

// The marker segments from SOI up to and including SOS.
inline std::vector<JpegSegment> JpegSegments(const std::vector<uint8_t>& s) {
    std::vector<JpegSegment> out;
    size_t p = 2;
    while (p + 4 <= s.size() && s[p] == 0xFF) {
        const size_t len = static_cast<size_t>(s[p + 2]) << 8 | s[p + 3];
        if (len < 2 || p + 2 + len > s.size()) break;
        out.push_back({s[p + 1], std::vector<uint8_t>(s.begin() + p + 4, s.begin() + p + 2 + len)});
        if (s[p + 1] == 0xDA) break;
        p += 2 + len;
    }
    return out;
}

struct RgbPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int32_t x, int32_t y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

inline bool ReadPpm(const std::string& path, RgbPicture& pic) {
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    f >> magic >> pic.width >> pic.height >> maxval;
    if (!f || magic != "P6" || maxval != 255) return false;
    f.get();
    pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
    f.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
    return static_cast<size_t>(f.gcount()) == pic.rgb.size();
}

// An opaque image of the picture's pixels.
inline bool ImageFromPicture(const RgbPicture& pic, c32bppDIB& image) {
    if (!image.InitializeDIB(pic.width, pic.height)) return false;
    for (int32_t y = 0; y < pic.height; ++y)
        for (int32_t x = 0; x < pic.width; ++x) {
            const uint8_t* p = pic.At(x, y);
            StorePixel(image, x, y, p[2], p[1], p[0], 255);
        }
    return true;
}

// PSNR (dB) and largest channel difference of two pictures of one size.
struct PictureDifference {
    double psnr = 0;
    int32_t maxError = 0;
};
inline PictureDifference Compare(const RgbPicture& a, const RgbPicture& b) {
    PictureDifference d;
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) {
        const int32_t e = static_cast<int32_t>(a.rgb[i]) - b.rgb[i];
        sum += static_cast<double>(e) * e;
        if (std::abs(e) > d.maxError) d.maxError = std::abs(e);
    }
    const double mse = sum / static_cast<double>(a.rgb.size());
    d.psnr = mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
    return d;
}
