// The readers' regression set: small files that once made a reader take
// memory it had no business with, decode a wrong picture or accept what it
// must refuse (tests/fixtures/hostile/README.md says what each holds).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "image/ImageLimits.h"
#include "image/ImageTestUtil.h"
#include "image/PixelAllocator.h"
#include "image/c32bppDIB.h"
#include "image/cBMPparser.h"
#include "image/cGIFparser.h"
#include "image/cPNGparser.h"
#include "image/cTGAparser.h"

namespace {
using Px = std::array<uint8_t, 4>;  // stored blue, green, red, alpha

enum class Reader { Bmp, Png, Tga, Gif };

// Heap memory that notes every picture asked for: a refused file must be
// refused before any.
class RecordingAllocator : public IPixelAllocator {
public:
    PixelBuffer Allocate(int32_t width, int32_t height) override {
        requests.emplace_back(width, height);
        return HeapPixelAllocator().Allocate(width, height);
    }
    void Release(PixelBuffer& buffer) override { HeapPixelAllocator().Release(buffer); }
    std::vector<std::pair<int32_t, int32_t>> requests;
};

// Loads through one own reader (GDI+ left out); the claim, and why no picture.
bool Load(Reader reader, const std::vector<uint8_t>& bytes, c32bppDIB& image, ReadRefusal& why) {
    const int64_t n = static_cast<int64_t>(bytes.size());
    const auto refusalOf = [&why](const auto& parser, bool claimed) {
        why = parser.Refusal();
        return claimed;
    };
    switch (reader) {
        case Reader::Bmp: {
            cBMPparser p;
            return refusalOf(p, p.LoadStream(bytes, image, 0, n));
        }
        case Reader::Png: {
            cPNGparser p;
            p.SetSkipGdiPlus(true);
            return refusalOf(p, p.LoadStream(bytes, image, 0, n, 0));
        }
        case Reader::Tga: {
            cTGAparser p;
            return refusalOf(p, p.LoadStream(bytes, image, 0, n));
        }
        case Reader::Gif: {
            cGIFparser p;
            return refusalOf(p, p.LoadStream(bytes, image, 0, n));
        }
    }
    return false;
}

TEST(HostileFiles, RefusedOrDecodedRight) {
    const Px kClear{0, 0, 0, 0};
    struct Case {
        const char* file;
        Reader reader;
        bool claimed;
        ReadRefusal why;
        std::vector<Px> pixels;  // top row first; empty: no picture
    };
    const Case cases[] = {
        // 23170 x 23170 x 4 bytes is just under 2^31: within 31 bits, far past
        // what a 32-bit program can hold. Refused before any memory is taken.
        {"bmp-rle8-23170.bmp", Reader::Bmp, false, ReadRefusal::TooLarge, {}},
        {"bmp-short-rows.bmp", Reader::Bmp, false, ReadRefusal::Truncated, {}},
        {"bmp-short-palette.bmp", Reader::Bmp, false, ReadRefusal::Truncated, {}},
        {"png-two-ihdr.png", Reader::Png, true, ReadRefusal::BadHeader, {}},
        {"png-huge-ihdr.png", Reader::Png, true, ReadRefusal::TooLarge, {}},
        // One row of data for thousands: at deflate's largest expansion,
        // 1032 bytes for each byte, the few bytes of image data cannot hold
        // the rows the header declares.
        {"png-2048-one-row.png", Reader::Png, true, ReadRefusal::TooLarge, {}},
        {"png-8000-one-row.png", Reader::Png, true, ReadRefusal::TooLarge, {}},
        {"png-16384-one-row.png", Reader::Png, true, ReadRefusal::TooLarge, {}},
        {"png-over-budget.png", Reader::Png, true, ReadRefusal::TooLarge, {}},
        // Grey and alpha, by hand from the TGA 2.0 layout; the transparent
        // pixel is premultiplied to all zeros.
        {"tga-grey16.tga", Reader::Tga, true, ReadRefusal::None,
         {{128, 128, 128, 255}, {200, 200, 200, 255}, kClear}},
        {"tga-grey16-rle.tga", Reader::Tga, true, ReadRefusal::None,
         {{128, 128, 128, 255}, {200, 200, 200, 255}, kClear}},
        {"gif-65535.gif", Reader::Gif, true, ReadRefusal::TooLarge, {}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = ReadTestFile(std::string(QM_FIXTURE_DIR "/hostile/") + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        RecordingAllocator memory;
        c32bppDIB image(memory);
        ReadRefusal why = ReadRefusal::None;
        EXPECT_EQ(Load(c.reader, bytes, image, why), c.claimed) << c.file;
        EXPECT_EQ(why, c.why) << c.file << ": " << ReadRefusalName(why);
        if (c.pixels.empty()) {
            EXPECT_FALSE(image.HasImage()) << c.file;
            EXPECT_TRUE(memory.requests.empty()) << c.file << ": refused only after taking memory";
            continue;
        }
        ASSERT_TRUE(image.HasImage()) << c.file;
        EXPECT_EQ(image.Width(), 3) << c.file;
        EXPECT_EQ(image.Height(), 1) << c.file;
        EXPECT_EQ(StoredPixels(image), c.pixels) << c.file;
    }
}

// The budget itself: the container makes nothing past it, in 64-bit
// arithmetic whatever the sides.
TEST(HostileFiles, TheContainerKeepsToThePictureBudget) {
    const struct { int32_t w, h; bool fits; } cases[] = {
        {16384, 16384, true}, {16384, 16385, false}, {23170, 23170, false},
        {65535, 65535, false}, {0x7FFFFFFF, 1, false}, {1, 0x7FFFFFFF, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitsPictureBudget(c.w, c.h), c.fits) << c.w << " x " << c.h;
        if (c.fits) continue;
        c32bppDIB image;
        EXPECT_FALSE(image.InitializeDIB(c.w, c.h)) << c.w << " x " << c.h;
    }
}

}  // namespace
