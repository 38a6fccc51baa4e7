#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "TestPaths.h"
#include "ProcessScratch.h"
#include "base/ScopeGuard.h"
#include "image/JpegTestUtil.h"
#include "image/PngTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/cJPGWriter.h"

namespace {

std::vector<uint8_t> Encode(const c32bppDIB& image, int32_t quality, int32_t fill = 0xFFFFFF) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(EncodeJpeg(image, quality, fill, out));
    return out;
}

void Fill(c32bppDIB& image, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) StorePixel(image, x, y, b, g, r, a);
}

const JpegSegment* Find(const std::vector<JpegSegment>& segs, uint8_t marker, size_t nth = 0) {
    for (const JpegSegment& s : segs)
        if (s.marker == marker && nth-- == 0) return &s;
    return nullptr;
}

// Decodes with the reference decoder (djpeg -strict); any warning fails.
// Only the native build can start it.
bool DecodeWithDjpeg(const std::vector<uint8_t>& jpeg, RgbPicture& pic) {
#ifdef _WIN32
    (void)jpeg;
    (void)pic;
    return false;
#else
    const std::string base =
        (ProcessScratchDir() / (std::string("qm_jpeg_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    const ScopeExit removeFiles([&] {
        for (const char* ext : {".jpg", ".ppm", ".err"}) std::remove((base + ext).c_str());
    });
    std::ofstream(base + ".jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    const std::string cmd = "djpeg -strict -pnm '" + base + ".jpg' > '" + base + ".ppm' 2> '" + base + ".err'";
    if (std::system(cmd.c_str()) != 0) return false;
    std::ifstream err(base + ".err");
    const std::string warnings((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(warnings, "");
    return warnings.empty() && ReadPpm(base + ".ppm", pic);
#endif
}

#ifdef _WIN32
#define NEEDS_DJPEG() GTEST_SKIP() << "djpeg runs in the native build"
#else
#define NEEDS_DJPEG() (void)0
#endif

TEST(cJPGWriter, FixedSegmentsAreByteExact) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(300, 2));
    Fill(image, 10, 20, 30, 255);
    const std::vector<uint8_t> s = Encode(image, 75);
    const std::vector<uint8_t> head = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46,
                                       0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    ASSERT_GE(s.size(), head.size() + 2);
    EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.begin() + head.size()), head);
    EXPECT_EQ(s[s.size() - 2], 0xFF);
    EXPECT_EQ(s[s.size() - 1], 0xD9);

    const auto segs = JpegSegments(s);
    std::vector<uint8_t> order;
    for (const auto& g : segs) order.push_back(g.marker);
    EXPECT_EQ(order, (std::vector<uint8_t>{0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA}));
    const JpegSegment* sof = Find(segs, 0xC0);
    ASSERT_TRUE(sof);
    // precision 8, height 2, width 300 (0x012C), three components 1x1
    EXPECT_EQ(sof->body, (std::vector<uint8_t>{0x08, 0x00, 0x02, 0x01, 0x2C, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11,
                                               0x01, 0x03, 0x11, 0x01}));
    const JpegSegment* sos = Find(segs, 0xDA);
    ASSERT_TRUE(sos);
    EXPECT_EQ(sos->body, (std::vector<uint8_t>{0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00}));
    std::vector<uint8_t> dhtClasses;
    for (size_t i = 0; i < 4; ++i) dhtClasses.push_back(Find(segs, 0xC4, i)->body.at(0));
    EXPECT_EQ(dhtClasses, (std::vector<uint8_t>{0x00, 0x10, 0x01, 0x11}));
}

// The JFIF density fields (units, x, y) for a resolution: dots per inch,
// rounded half to even and kept to 16 bits; either value 0 gives the aspect
// ratio 1:1 alone.
TEST(cJPGWriter, ResolutionFillsTheDensityFields) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(8, 8));
    Fill(image, 10, 20, 30, 255);
    const struct {
        float x, y;
        std::vector<uint8_t> fields;  // APP0 bytes 13..17
    } cases[] = {
        {0, 0, {0x00, 0x00, 0x01, 0x00, 0x01}},
        {300, 0, {0x00, 0x00, 0x01, 0x00, 0x01}},
        {300, 300, {0x01, 0x01, 0x2C, 0x01, 0x2C}},
        {72, 96.5f, {0x01, 0x00, 0x48, 0x00, 0x60}},
        {0.2f, 70000, {0x01, 0x00, 0x01, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> s;
        ASSERT_TRUE(EncodeJpeg(image, 75, 0, c.x, c.y, s));
        EXPECT_EQ(std::vector<uint8_t>(s.begin() + 13, s.begin() + 18), c.fields) << c.x << " x " << c.y;
        // The rest of the stream does not depend on the resolution.
        std::vector<uint8_t> plain = Encode(image, 75, 0);
        std::copy(c.fields.begin(), c.fields.end(), plain.begin() + 13);
        EXPECT_EQ(s, plain);
    }
}

TEST(cJPGWriter, QuantisationTablesFollowQuality) {
    // Expected entries worked by hand from the example tables in zigzag order
    // (16 11 12 14 12 10 16 14 / 17 18 18 24 21 24 47 26) with
    // round-half-even((base * S + 50) / 100), clamped to 1..255.
    struct Case {
        int32_t quality;
        std::array<uint8_t, 8> luminance, chrominance;
    } cases[] = {
        {85, {5, 4, 4, 5, 4, 4, 5, 5}, {6, 6, 6, 8, 7, 8, 15, 8}},            // S = 30
        {50, {16, 12, 12, 14, 12, 10, 16, 14}, {18, 18, 18, 24, 22, 24, 48, 26}},  // S = 100: x.5 to even
        {10, {80, 56, 60, 70, 60, 50, 80, 70}, {86, 90, 90, 120, 106, 120, 236, 130}},  // S = 500: all halves
        {100, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {101, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {255, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {1, {255, 255, 255, 255, 255, 255, 255, 255}, {255, 255, 255, 255, 255, 255, 255, 255}},
    };
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(8, 8));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        const auto segs = JpegSegments(Encode(image, c.quality));
        const JpegSegment* lum = Find(segs, 0xDB, 0);
        const JpegSegment* chr = Find(segs, 0xDB, 1);
        ASSERT_TRUE(lum && chr);
        ASSERT_EQ(lum->body.size(), 65u);
        ASSERT_EQ(chr->body.size(), 65u);
        EXPECT_EQ(lum->body[0], 0x00);
        EXPECT_EQ(chr->body[0], 0x01);
        EXPECT_TRUE(std::equal(c.luminance.begin(), c.luminance.end(), lum->body.begin() + 1));
        EXPECT_TRUE(std::equal(c.chrominance.begin(), c.chrominance.end(), chr->body.begin() + 1));
        if (c.quality >= 100 || c.quality == 1) {
            for (int i = 1; i < 65; ++i) ASSERT_EQ(lum->body[i], c.luminance[0]);
            for (int i = 1; i < 65; ++i) ASSERT_EQ(chr->body[i], c.chrominance[0]);
        }
    }
    // The last luminance entry (99 at S = 100) is 99.5 -> 100.
    const auto segs = JpegSegments(Encode(image, 50));
    EXPECT_EQ(Find(segs, 0xDB, 0)->body[64], 100);
}

TEST(cJPGWriter, RefusesWhatItCannotEncode) {
    c32bppDIB image;
    std::vector<uint8_t> out{7};
    EXPECT_FALSE(EncodeJpeg(image, 75, 0, out)) << "no pixels";
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    for (int32_t q : {0, -1, 256}) EXPECT_FALSE(EncodeJpeg(image, q, 0, out)) << q;
    EXPECT_EQ(out, std::vector<uint8_t>{7}) << "a failed encode leaves the output alone";
    ASSERT_TRUE(image.InitializeDIB(65536, 1));
    EXPECT_FALSE(EncodeJpeg(image, 75, 0, out)) << "the frame's width is a 16-bit field";
    ASSERT_TRUE(image.InitializeDIB(65535, 1));
    EXPECT_TRUE(EncodeJpeg(image, 75, 0, out));
}

TEST(cJPGWriter, HuffmanCodeLengths) {
    // Counts 5, 2, 1 and the reserved symbol (1): merging gives lengths
    // 1, 2, 3 and 3 for the reserved one, whose code is then dropped.
    std::array<int64_t, 256> counts{};
    counts[0] = 5;
    counts[1] = 2;
    counts[2] = 1;
    JpegHuffmanSpec spec = JpegHuffmanFromCounts(counts);
    EXPECT_EQ(spec.bits, (std::array<uint8_t, 16>{1, 1, 1}));
    EXPECT_EQ(spec.values, (std::vector<uint8_t>{0, 1, 2}));

    // One symbol alone gets a 1-bit code.
    counts = {};
    counts[0x42] = 1000;
    spec = JpegHuffmanFromCounts(counts);
    EXPECT_EQ(spec.bits, (std::array<uint8_t, 16>{1}));
    EXPECT_EQ(spec.values, std::vector<uint8_t>{0x42});

    // Fibonacci counts make a tree 30 deep: limited to 16 bits, every symbol
    // keeps a code and the all-ones code stays free (Kraft sum below 1).
    counts = {};
    int64_t a = 1, b = 1;
    for (int s = 0; s < 30; ++s) {
        counts[s * 7] = a;
        const int64_t n = a + b;
        a = b;
        b = n;
    }
    spec = JpegHuffmanFromCounts(counts);
    int total = 0;
    double kraft = 0;
    for (int len = 1; len <= 16; ++len) {
        total += spec.bits[len - 1];
        kraft += spec.bits[len - 1] / std::pow(2.0, len);
    }
    EXPECT_EQ(total, 30);
    EXPECT_EQ(spec.values.size(), 30u);
    EXPECT_LT(kraft, 1.0);
    std::vector<uint8_t> sorted = spec.values;
    std::sort(sorted.begin(), sorted.end());
    for (int s = 0; s < 30; ++s) EXPECT_EQ(sorted[s], s * 7);
}

TEST(cJPGWriter, SingleColourGivesEobOnlyAcTables) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(24, 16));
    Fill(image, 40, 120, 200, 255);
    const auto segs = JpegSegments(Encode(image, 75));
    for (size_t i : {1u, 3u}) {  // the AC tables of slots 0 and 1
        const JpegSegment* dht = Find(segs, 0xC4, i);
        ASSERT_TRUE(dht);
        ASSERT_EQ(dht->body.size(), 18u);
        EXPECT_EQ(dht->body[1], 1) << "one code of length 1";
        EXPECT_EQ(dht->body[17], 0x00) << "EOB";
    }
}

// Each picture is built so that every 8x8 block (after the edge repeat) is
// flat, so the decoded colours must match the source within the rounding of
// colour conversion and of one DC quantiser step.
TEST(cJPGWriter, SmallSizesDecodeCleanlyAndEdgesRepeat) {
    NEEDS_DJPEG();
    struct Case {
        int32_t w, h;
    } cases[] = {{1, 1}, {9, 9}, {17, 13}, {8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        c32bppDIB image;
        ASSERT_TRUE(image.InitializeDIB(c.w, c.h));
        RgbPicture expect{c.w, c.h, std::vector<uint8_t>(static_cast<size_t>(c.w) * c.h * 3)};
        for (int32_t y = 0; y < c.h; ++y)
            for (int32_t x = 0; x < c.w; ++x) {
                // Colour by block: the last column and the last row (past
                // the full blocks) get colours of their own.
                const int32_t bx = x / 8, by = y / 8;
                const uint8_t r = static_cast<uint8_t>(200 - 90 * bx), g = static_cast<uint8_t>(30 + 100 * by),
                              bl = static_cast<uint8_t>(90 + 50 * ((bx + by) % 2));
                StorePixel(image, x, y, bl, g, r, 255);
                uint8_t* e = expect.rgb.data() + (static_cast<size_t>(y) * c.w + x) * 3;
                e[0] = r;
                e[1] = g;
                e[2] = bl;
            }
        RgbPicture got;
        ASSERT_TRUE(DecodeWithDjpeg(Encode(image, 75), got));
        ASSERT_EQ(got.width, c.w);
        ASSERT_EQ(got.height, c.h);
        EXPECT_LE(Compare(got, expect).maxError, 3);
    }
}

TEST(cJPGWriter, TransparencyIsComposedOverTheFillColour) {
    NEEDS_DJPEG();
    struct Case {
        uint8_t stored, alpha;
        int32_t fill;     // 0x00BBGGRR
        uint8_t r, g, b;  // expected
    } cases[] = {
        {0, 0, 0x5A28C8, 200, 40, 90},          // transparent: the fill colour
        {64, 128, 0xFFFFFF, 191, 191, 191},     // 64 + 255 * 127 / 255
        {64, 128, 0x000000, 64, 64, 64},        // over black: the stored value
        {30, 255, 0x00FF00, 30, 30, 30},        // opaque: the fill is not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alpha));
        c32bppDIB image;
        ASSERT_TRUE(image.InitializeDIB(16, 8));
        Fill(image, c.stored, c.stored, c.stored, c.alpha);
        RgbPicture got;
        ASSERT_TRUE(DecodeWithDjpeg(Encode(image, 90, c.fill), got));
        RgbPicture expect{16, 8, {}};
        for (int i = 0; i < 16 * 8; ++i) expect.rgb.insert(expect.rgb.end(), {c.r, c.g, c.b});
        EXPECT_LE(Compare(got, expect).maxError, 2);
    }
}

TEST(cJPGWriter, PhotoKeepsItsQuality) {
    NEEDS_DJPEG();
    RgbPicture photo;
    ASSERT_TRUE(ReadPpm(QM_FIXTURE_DIR "/jpeg/chelsea-crop.ppm", photo));
    c32bppDIB image;
    ASSERT_TRUE(ImageFromPicture(photo, image));
    // Quality 75 must stay above 30 dB; higher qualities only improve, and
    // quality 100 (all quantisers 1) is close to lossless.
    struct Case {
        int32_t quality;
        double minPsnr;
    } cases[] = {{75, 30.0}, {90, 35.0}, {100, 45.0}, {1, 15.0}};
    size_t previousSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        const std::vector<uint8_t> jpeg = Encode(image, c.quality);
        RgbPicture got;
        ASSERT_TRUE(DecodeWithDjpeg(jpeg, got));
        EXPECT_GT(Compare(got, photo).psnr, c.minPsnr);
        if (c.quality != 1) {
            EXPECT_GT(jpeg.size(), previousSize);
        }
        previousSize = jpeg.size();
    }
}

TEST(cJPGWriter, NoisePicturesNeedByteStuffing) {
    NEEDS_DJPEG();
    // Random pixels give long codes and many FF bytes in the coded data.
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(40, 24));
    uint32_t seed = 12345;
    RgbPicture src{40, 24, {}};
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            uint8_t px[3];
            for (uint8_t& v : px) {
                seed = seed * 1103515245u + 12345u;
                v = static_cast<uint8_t>(seed >> 16);
            }
            StorePixel(image, x, y, px[2], px[1], px[0], 255);
            src.rgb.insert(src.rgb.end(), {px[0], px[1], px[2]});
        }
    const std::vector<uint8_t> jpeg = Encode(image, 100);
    RgbPicture got;
    ASSERT_TRUE(DecodeWithDjpeg(jpeg, got));
    EXPECT_GT(Compare(got, src).psnr, 40.0);
}

// Pictures the byte-identity table encodes: noise from a fixed sequence
// (long codes, FF stuffing, blocks coded to their last coefficient), a
// smooth integer pattern (long zero runs and end-of-blocks) and the pattern
// half transparent.
void FillNoise(c32bppDIB& image, uint32_t seed) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            uint8_t px[3];
            for (uint8_t& v : px) {
                seed = seed * 1103515245u + 12345u;
                v = static_cast<uint8_t>(seed >> 16);
            }
            StorePixel(image, x, y, px[0], px[1], px[2], 255);
        }
}
void FillPattern(c32bppDIB& image, bool seeThrough) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            const int32_t a = seeThrough ? (x * 5 + y * 3) % 256 : 255;
            const int32_t r = (x * 3 + y) % 256, g = (x * x / 7 + y * y / 5) % 256, b = (x * y / 11) % 256;
            // Stored premultiplied.
            StorePixel(image, x, y, static_cast<uint8_t>(b * a / 255), static_cast<uint8_t>(g * a / 255),
                       static_cast<uint8_t>(r * a / 255), static_cast<uint8_t>(a));
        }
}

// Whole streams, by length and CRC-32, as the encoder wrote them when its
// output was checked against djpeg; any changed byte fails, and both builds
// must give the same bytes. The large noise pictures need more than one
// chunk of symbols; the pictures come in an order that makes later encodes
// reuse the earlier ones' memory and output buffer.
TEST(cJPGWriter, StreamsKeepTheirBytes) {
    RgbPicture photoPixels;
    ASSERT_TRUE(ReadPpm(QM_FIXTURE_DIR "/jpeg/chelsea-crop.ppm", photoPixels));
    c32bppDIB photo, noise, bigNoise, pattern, oddPattern, seeThrough;
    ASSERT_TRUE(ImageFromPicture(photoPixels, photo));
    ASSERT_TRUE(noise.InitializeDIB(40, 24));
    FillNoise(noise, 12345);
    ASSERT_TRUE(bigNoise.InitializeDIB(640, 400));
    FillNoise(bigNoise, 777);
    ASSERT_TRUE(pattern.InitializeDIB(256, 192));
    FillPattern(pattern, false);
    ASSERT_TRUE(oddPattern.InitializeDIB(203, 77));
    FillPattern(oddPattern, false);
    ASSERT_TRUE(seeThrough.InitializeDIB(64, 40));
    FillPattern(seeThrough, true);
    const struct {
        const char* name;
        const c32bppDIB& image;
        int32_t quality, fill;
        size_t size;
        uint32_t crc;
    } cases[] = {
        {"photo", photo, 1, 0xFFFFFF, 500, 0xB6C17966},
        {"photo", photo, 30, 0xFFFFFF, 1561, 0xF6EFEB94},
        {"photo", photo, 75, 0xFFFFFF, 3229, 0xD6CD578A},
        {"photo", photo, 90, 0xFFFFFF, 5277, 0xE794299B},
        {"photo", photo, 100, 0xFFFFFF, 16649, 0x2EAA9D27},
        {"big noise", bigNoise, 100, 0xFFFFFF, 747811, 0x3916885F},
        {"noise", noise, 100, 0xFFFFFF, 3111, 0xABBAFD4A},
        {"noise", noise, 50, 0xFFFFFF, 1060, 0x4CDAE22D},
        {"big noise", bigNoise, 90, 0xFFFFFF, 413891, 0xD41DB64B},
        {"pattern", pattern, 75, 0xFFFFFF, 42276, 0x7FA6F3D8},
        {"pattern", pattern, 95, 0xFFFFFF, 80838, 0x3446A514},
        {"odd pattern", oddPattern, 85, 0xFFFFFF, 16239, 0x0C10D8DC},
        {"see-through", seeThrough, 75, 0x5A28C8, 1125, 0x6D1AD0A3},
        {"big noise", bigNoise, 100, 0xFFFFFF, 747811, 0x3916885F},
    };
    // One output buffer for the whole table, as a caller that saves again
    // keeps it: no stream keeps bytes of a longer one written before it.
    std::vector<uint8_t> s;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.quality));
        ASSERT_TRUE(EncodeJpeg(c.image, c.quality, c.fill, s));
        EXPECT_EQ(s.size(), c.size);
        EXPECT_EQ(pngtest::Crc32(s.data(), s.size()), c.crc);
    }
}

}  // namespace
