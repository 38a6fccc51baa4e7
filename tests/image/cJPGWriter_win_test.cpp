/*
 * Writes a small bitmap as a JPEG file and requires the bytes on disk to equal those of the
 * in-memory encoder. Calls that fail must neither change a file that exists nor create one that
 * does not. A photo is then encoded in memory, decoded through GDI+ and compared with its source.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "image/JpegTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus.h"
#include "image/cJPGWriter_win.h"

namespace {

std::vector<uint8_t> ReadBack(const std::wstring& name) {
    // A file that cannot be opened reads as an empty vector, which then differs from the expected
    // JPEG bytes.
    std::ifstream f(std::string(name.begin(), name.end()), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::wstring TempName(const wchar_t* leaf) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + leaf;
}

TEST(cJPGWriterFile, WritesTheStreamOrLeavesTheOldFile) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(20, 10));
    const std::wstring name = TempName(L"qm_jpeg_file.jpg");
    std::vector<uint8_t> expect;
    ASSERT_TRUE(EncodeJpeg(image, 80, 0, expect));
    ASSERT_TRUE(EncodeJpegToFile(name, image, 80, 0));
    EXPECT_EQ(ReadBack(name), expect);

    // Quality 0 cannot be encoded: the file written before stays.
    EXPECT_FALSE(EncodeJpegToFile(name, image, 0, 0));
    EXPECT_EQ(ReadBack(name), expect);
    // The file must be gone before the next check, or its attributes would be found whatever the
    // failing call did.
    DeleteFileW(name.c_str());

    c32bppDIB none;
    EXPECT_FALSE(EncodeJpegToFile(name, none, 80, 0));
    EXPECT_EQ(GetFileAttributesW(name.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing is opened without pixels";
}

// Wine's GDI+ decodes JPEG with libjpeg: a second reference decoder.
TEST(cJPGWriterFile, GdiPlusDecodesThePhoto) {
    RgbPicture photo;
    ASSERT_TRUE(ReadPpm(std::string(QM_FIXTURE_DIR "/jpeg/chelsea-crop.ppm").substr(2), photo));
    c32bppDIB image;
    ASSERT_TRUE(ImageFromPicture(photo, image));
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(image, 75, 0, jpeg));
    c32bppDIB decoded;
    cGDIPlus bridge;
    ASSERT_TRUE(bridge.LoadWithGdiPlus(u"", jpeg, decoded, 0));
    ASSERT_EQ(decoded.Width(), photo.width);
    ASSERT_EQ(decoded.Height(), photo.height);
    RgbPicture got{photo.width, photo.height, {}};
    for (int32_t y = 0; y < photo.height; ++y)
        for (int32_t x = 0; x < photo.width; ++x) {
            const auto p = StoredPixel(decoded, x, y);
            got.rgb.insert(got.rgb.end(), {p[2], p[1], p[0]});
        }
    // JPEG is lossy, so the test asks for a signal-to-noise ratio rather than equal pixels.
    EXPECT_GT(Compare(got, photo).psnr, 30.0);
}

}  // namespace
