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
    EXPECT_EQ(StoredPixel(image, 31, 0), (std::array<uint8_t, 4>{8, 0, 255, 255}));
    EXPECT_EQ(StoredPixel(image, 0, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    const auto p = StoredPixel(image, 16, 16);
    EXPECT_NEAR(p[0], 0, 1);
    EXPECT_NEAR(p[1], 131, 1);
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
    bridge.GdiPlusStartStop(token, true);
}

}  // namespace

// A picture whose header declares more than the picture budget reaches no
// GDI+ decoder, from bytes or from its file, and the loading chain gives no
// picture: GDI+ would decode it whole as it opens it (this JPEG of 159
// bytes at 16385 x 16384, 805 MB; one of 65000 x 65000 took the program
// past 2 GB). The same bytes with a frame header of 16 x 16 decode.
TEST(GdiPlusBridge, APictureDeclaredOverTheBudgetReachesNoDecoder) {
    const std::string path = std::string(QM_FIXTURE_DIR) + "/hostile/jpeg-over-budget.jpg";
    const std::u16string name(path.begin(), path.end());
    std::vector<uint8_t> bytes = ReadFixture(path);
    ASSERT_EQ(bytes.size(), 159u);
    cGDIPlus bridge;
    c32bppDIB image;
    EXPECT_FALSE(bridge.LoadWithGdiPlus(u"", bytes, image, 0));
    EXPECT_FALSE(bridge.LoadWithGdiPlus(name, {}, image, 0));
    EXPECT_FALSE(image.LoadPicture_Stream(bytes));
    EXPECT_FALSE(image.LoadPicture_File(std::wstring(path.begin(), path.end())));
    EXPECT_FALSE(image.HasImage());

    // The frame header (SOF0): length, precision, then height and width.
    const uint8_t kSof0[] = {0xFF, 0xC0};
    const auto sof = std::search(bytes.begin(), bytes.end(), std::begin(kSof0), std::end(kSof0));
    ASSERT_NE(sof, bytes.end());
    const size_t at = static_cast<size_t>(sof - bytes.begin());
    ASSERT_EQ(ReadBE16(&bytes[at + 5]), 16384);
    ASSERT_EQ(ReadBE16(&bytes[at + 7]), 16385);
    bytes[at + 5] = 0, bytes[at + 6] = 16, bytes[at + 7] = 0, bytes[at + 8] = 16;
    ASSERT_TRUE(bridge.LoadWithGdiPlus(u"", bytes, image, 0));
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(image.Height(), 16);
}
