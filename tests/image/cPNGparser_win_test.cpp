#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "base/WinHandles_win.h"
#include "image/ImageTestUtil.h"
#include "image/PngTestUtil.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus.h"
#include "image/cPNGparser.h"

namespace {
using Px = std::array<uint8_t, 4>;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

const std::string kRgba = std::string(QM_FIXTURE_DIR) + "/pngsuite/basn6a08.png";

std::wstring TempPath(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

void WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    UniqueFile f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(f);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr));
}

bool LoadFile(const std::wstring& path, c32bppDIB& image, bool skipGdiPlus) {
    UniqueFile f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f) return false;
    // The reader starts at position 0 whatever the handle's position.
    LARGE_INTEGER middle{};
    middle.QuadPart = 20;
    SetFilePointerEx(f.get(), middle, nullptr, FILE_BEGIN);
    cPNGparser parser;
    parser.SetSkipGdiPlus(skipGdiPlus);
    const std::u16string name(path.begin(), path.end());
    return parser.LoadFile(f.get(), name, image, 0);
}

// Own decoder and GDI+ agree on the suite's RGBA file (no gAMA in it).
TEST(PngReaderFiles, OwnDecoderAndGdiPlusReadAFile) {
    for (bool skipGdiPlus : {true, false}) {
        SCOPED_TRACE(skipGdiPlus ? "own decoder" : "GDI+ first");
        c32bppDIB image;
        ASSERT_TRUE(LoadFile(Wide(kRgba), image, skipGdiPlus));
        ASSERT_TRUE(image.HasImage());
        EXPECT_EQ(image.Width(), 32);
        EXPECT_EQ(image.ImageType(), 10);
        EXPECT_EQ(image.Alpha(), 2);
        EXPECT_EQ(StoredPixel(image, 31, 0), (Px{8, 0, 255, 255}));
        EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 0, 0}));
    }
}

TEST(PngReaderFiles, FileModeDecodesWhatStreamModeDecodes) {
    const std::vector<uint8_t> bytes = pngtest::ReadFile(std::string(QM_FIXTURE_DIR) + "/pngsuite/oi9n2c16.png");
    ASSERT_FALSE(bytes.empty());
    c32bppDIB fromStream(HeapPixelAllocator()), fromFile;
    cPNGparser parser;
    parser.SetSkipGdiPlus(true);
    ASSERT_TRUE(parser.LoadStream(bytes, fromStream, 0, static_cast<int64_t>(bytes.size()), 0));
    ASSERT_TRUE(LoadFile(Wide(std::string(QM_FIXTURE_DIR) + "/pngsuite/oi9n2c16.png"), fromFile, true));
    ASSERT_TRUE(fromFile.HasImage());
    EXPECT_EQ(pngtest::PixelHash(fromFile), pngtest::PixelHash(fromStream));
}

TEST(PngReaderFiles, FileClaims) {
    const std::wstring notPng = TempPath(L"qm_png_not.bin");
    const std::wstring broken = TempPath(L"qm_png_broken.png");
    const std::wstring tiny = TempPath(L"qm_png_tiny.png");
    WriteBytes(notPng, std::vector<uint8_t>(100, 'x'));
    std::vector<uint8_t> b = pngtest::SimplePng(pngtest::Header(1, 1, 8, 2), {0, 1, 2, 3});
    b[19] = 0;  // width 0 in IHDR, CRC left as it was
    b.resize(100, 0);
    WriteBytes(broken, b);
    WriteBytes(tiny, {137, 80, 78, 71, 13, 10, 26, 10});
    c32bppDIB a, c, d;
    EXPECT_FALSE(LoadFile(notPng, a, true));
    EXPECT_TRUE(LoadFile(broken, c, true));
    EXPECT_FALSE(c.HasImage());
    EXPECT_FALSE(LoadFile(tiny, d, true)) << "too short for any PNG: only GDI+ may claim it";
    EXPECT_FALSE(d.HasImage());
    for (const auto& p : {notPng, broken, tiny}) DeleteFileW(p.c_str());
}

}  // namespace

// A PNG whose data cannot hold the rows its header declares, or that declares
// more than the picture budget, is claimed and refused by the reader from a
// file as from bytes, before its own decoder or the GDI+ attempt it makes
// first (tests/decode has every other way in). GDI+ would decode it whole:
// 16384 x 16384 took gigabytes before it gave up.
TEST(PngReaderFiles, ADeclaredSizeTheDataCannotHoldIsRefused) {
    for (const char* name : {"png-2048-one-row.png", "png-16384-one-row.png", "png-over-budget.png"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(QM_FIXTURE_DIR "/hostile/") + name;
        const std::vector<uint8_t> bytes = ReadTestFile(path);
        ASSERT_FALSE(bytes.empty());
        c32bppDIB image;
        cPNGparser parser;
        EXPECT_TRUE(parser.LoadStream(bytes, image, 0, static_cast<int64_t>(bytes.size()), 0));
        EXPECT_EQ(parser.Refusal(), ReadRefusal::TooLarge);
        EXPECT_TRUE(LoadFile(Wide(path), image, false));
        EXPECT_FALSE(image.HasImage());
    }
}
