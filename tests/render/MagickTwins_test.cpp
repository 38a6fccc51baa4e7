// Effects that ImageMagick also has, compared with what it made of the same
// random opaque picture (tests/fixtures/effects/make-fixtures.sh).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "render/EffectTestUtil.h"

namespace {

// A channel of ImageMagick's 16-bit result in 8-bit units.
struct Sample {
    double value;
    int Nearest() const { return static_cast<int>(value + 0.5); }
    // Within one 16-bit step of a half: ImageMagick's quantum cannot tell
    // which way the exact value rounds.
    bool AtAHalf() const { return std::abs(value - std::floor(value) - 0.5) < 1.0 / 257; }
};

struct Picture {
    int32_t w = 0, h = 0;
    std::vector<std::array<Sample, 3>> rgb;
};

// Binary PPM (P6) with maxval 255 or 65535 (big-endian samples).
Picture ReadPpm(const std::string& name) {
    std::ifstream f(std::string(QM_FIXTURE_DIR) + "/effects/" + name, std::ios::binary);
    std::string magic;
    int maxval = 0;
    Picture p;
    f >> magic >> p.w >> p.h >> maxval;
    f.get();
    if (!f || magic != "P6" || (maxval != 255 && maxval != 65535) || p.w <= 0 || p.h <= 0) return {};
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t sampleBytes = maxval == 255 ? 1 : 2;
    if (bytes.size() != static_cast<size_t>(p.w) * p.h * 3 * sampleBytes) return {};
    for (size_t i = 0; i < bytes.size(); i += 3 * sampleBytes) {
        std::array<Sample, 3> px;
        for (size_t c = 0; c < 3; ++c) {
            const uint8_t* s = &bytes[i + c * sampleBytes];
            px[c].value = sampleBytes == 1 ? s[0] : (s[0] * 256 + s[1]) / 257.0;
        }
        p.rgb.push_back(px);
    }
    return p;
}

std::vector<Bgra> OpaquePixels(const Picture& p) {
    std::vector<Bgra> out;
    for (const auto& s : p.rgb)
        out.push_back(Bgra{uint8_t(s[2].Nearest()), uint8_t(s[1].Nearest()), uint8_t(s[0].Nearest()), 255});
    return out;
}

TEST(MagickTwins, EffectsMatchImageMagick) {
    const Picture source = ReadPpm("random.ppm");
    ASSERT_FALSE(source.rgb.empty());
    const std::vector<Bgra> pixels = OpaquePixels(source);
    struct Twin {
        int16_t index;
        bool neighbourhood;  // compared only away from the border
    };
    const Twin twins[] = {{17, false}, {18, false}, {19, false}, {20, false}, {21, false}, {6, false},
                          {7, false},  {46, false}, {47, false}, {48, false}, {49, false}, {43, false},
                          {44, false}, {45, false}, {50, false}, {35, false}, {36, false}, {37, false},
                          {38, false}, {39, false}, {40, false}, {41, false}, {42, false}, {68, false},
                          // dilate, erode, Laplacian edge, image less its erosion
                          {95, true},  {96, true},  {72, true},  {73, true}};
    for (const auto& [index, neighbourhood] : twins) {
        const Picture expected = ReadPpm("effect-" + std::to_string(index) + ".ppm");
        ASSERT_EQ(expected.rgb.size(), pixels.size()) << "effect " << index;
        const std::vector<Bgra> ours = AfterEffect(index, source.w, source.h, pixels);
        int mismatches = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            const int32_t x = static_cast<int32_t>(i % source.w), y = static_cast<int32_t>(i / source.w);
            if (neighbourhood && (x == 0 || y == 0 || x == source.w - 1 || y == source.h - 1)) continue;
            const int mine[3] = {ours[i].r, ours[i].g, ours[i].b};
            for (int c = 0; c < 3; ++c) {
                const Sample& s = expected.rgb[i][c];
                // At an exact half our rounding goes to the even neighbour.
                const int allowed = s.AtAHalf() ? 1 : 0;
                if (std::abs(mine[c] - s.Nearest()) > allowed && mismatches++ < 3)
                    ADD_FAILURE() << "effect " << index << ", pixel " << i << " channel " << "rgb"[c] << ": "
                                  << mine[c] << " against " << s.value;
            }
        }
        EXPECT_EQ(mismatches, 0) << "effect " << index;
    }
}

}  // namespace
