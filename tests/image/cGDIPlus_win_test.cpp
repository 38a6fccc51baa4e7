/*
 * Checks that cGDIPlus decodes a PNG into a premultiplied 32-bit image, from a file path or from
 * bytes in memory, and that GDI+ tokens are handled as asked. Both loading tests compare the
 * result with the same hand-worked samples. A token made by a caller is used as given and must
 * live until the last load that relies on it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "TestPaths.h"
#include "base/ByteOrder.h"
#include "image/ImageTestUtil.h"
#include "image/cGDIPlus.h"

namespace {

std::vector<uint8_t> ReadFixture(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

const std::string kRgbaPng = std::string(QM_FIXTURE_DIR) + "/pngsuite/basn6a08.png";

// Expected samples of basn6a08.png as stored in the file (zlib and the PNG
// filters undone by hand, no gamma applied: GDI+ ignores gAMA here):
// (31,0) = RGBA 255,0,8,255; (0,0) alpha 0; (16,16) = 4,255,0,131.
void ExpectBasn6a08(const c32bppDIB& image) {
    ASSERT_EQ(image.Width(), 32);
    ASSERT_EQ(image.Height(), 32);
    EXPECT_EQ(image.ImageType(), 10);
    EXPECT_EQ(image.Alpha(), 2);
    // Stored pixels run blue, green, red, alpha, so the file's RGBA 255,0,8,255 appears as
    // 8,0,255,255.
    EXPECT_EQ(StoredPixel(image, 31, 0), (std::array<uint8_t, 4>{8, 0, 255, 255}));
    EXPECT_EQ(StoredPixel(image, 0, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    const auto p = StoredPixel(image, 16, 16);
    EXPECT_NEAR(p[0], 0, 1);
    EXPECT_NEAR(p[1], 131, 1);
    // Colours are multiplied by alpha / 255: green 255 becomes 131, and red 4 becomes 4 * 131 /
    // 255 = 2 in whole numbers. The margin of 1 allows for different rounding.
    EXPECT_NEAR(p[2], 4 * 131 / 255, 1);
    EXPECT_EQ(p[3], 131);
}

TEST(GdiPlusBridge, LoadsAFileWithPremultipliedAlpha) {
    cGDIPlus bridge;
    c32bppDIB image;
    const std::string path = kRgbaPng;
    ASSERT_TRUE(bridge.LoadWithGdiPlus(std::u16string(path.begin(), path.end()), {}, image, 0));
    ExpectBasn6a08(image);
}

TEST(GdiPlusBridge, LoadsBytesAndRefusesGarbage) {
    const std::vector<uint8_t> bytes = ReadFixture(kRgbaPng);
    ASSERT_FALSE(bytes.empty());
    c32bppDIB image;
    // This token serves both bridges below and is given back only after the last load.
    uintptr_t token = image.CreateGDIplusToken();
    {
        cGDIPlus bridge;
        ASSERT_TRUE(bridge.LoadWithGdiPlus(u"", bytes, image, token));
        ExpectBasn6a08(image);
        EXPECT_EQ(bridge.OwnToken(), 0u) << "a given token is used, no own start";
    }
    cGDIPlus bridge;
    std::vector<uint8_t> junk(300, 0x42);
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    EXPECT_FALSE(bridge.LoadWithGdiPlus(u"", junk, image, token));
    EXPECT_FALSE(bridge.LoadWithGdiPlus(u"", {}, image, token));
    image.DestroyGDIplusToken(token);
}

TEST(GdiPlusBridge, OkProbeLeavesNoTokenUnlessKept) {
    cGDIPlus bridge;
    uintptr_t token = 0;
    EXPECT_TRUE(bridge.isGDIplusOk(token, false));
    EXPECT_EQ(token, 0u);
    EXPECT_TRUE(bridge.isGDIplusOk(token, true));
    EXPECT_NE(token, 0u);
    // A probe that keeps its token leaves GDI+ started, so the caller has to end it with that
    // token.
    bridge.GdiPlusStartStop(token, true);
}

}  // namespace

