/*
 * Checks the size, resolution, pixel depth and gray flag that clsImageHeader reads from TIFF, JPEG
 * and PNG headers, and its refusal of broken or foreign input. Builder functions assemble small
 * files byte by byte, a temporary file puts them on disk, and a shared check loads each by name
 * and again from memory against the same values. Values are compared after a failed load too,
 * which fixes what such a load leaves in each field.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "base/Text.h"
#include "image/ExifTestUtil.h"
#include "image/clsImageHeader.h"

namespace {

// A file of the bytes in the temporary folder for as long as it lives.
class TempFile {
public:
    TempFile(const std::string& leaf, const std::vector<uint8_t>& bytes)
        : path_(::testing::TempDir() + "qm_probe_" + leaf) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the constructor returns.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::remove(path_.c_str()); }
    // Copying is off because the destructor of each copy would remove the same file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::u16string Path() const { return Utf8ToU16(path_); }

private:
    std::string path_;
};

// Width and height are signed 16-bit, so 32767 is the largest expected size; the 40000 and 70000
// cases expect a failed load with 0 for both.
struct Expect {
    bool ok;
    int16_t width, height, dpi;
    uint8_t bits;
    bool gray;
};

void ExpectValues(const clsImageHeader& h, const Expect& e) {
    EXPECT_EQ(h.Width(), e.width);
    EXPECT_EQ(h.Height(), e.height);
    EXPECT_EQ(h.DPI(), e.dpi);
    EXPECT_EQ(h.BitsPerPixel(), e.bits);
    EXPECT_EQ(h.IsGray(), e.gray);
}

// The file by name, and the same bytes from memory, give the same values.
void Check(const std::u16string& file, const Expect& e) {
    clsImageHeader h;
    EXPECT_EQ(h.Load(file), e.ok);
    ExpectValues(h, e);
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    // When the file cannot be opened, only the load by name is compared.
    if (!in) return;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    clsImageHeader fromBytes;
    EXPECT_EQ(fromBytes.LoadFromBytes(bytes), e.ok) << "from memory";
    ExpectValues(fromBytes, e);
}

// A little-endian TIFF header and directory; XResolution's rational after it.
std::vector<uint8_t> Tiff(uint32_t width, uint32_t height, uint32_t num, uint32_t den, int32_t unit) {
    // Each entry is tag, type, count and data: width is a 32-bit LONG, height a 16-bit SHORT, and
    // XResolution one RATIONAL made of two 32-bit numbers, hence count 1.
    std::vector<ExifEntry> e = {{256, 4, 1, U32s({width})}, {257, 3, 1, U16s({height})},
                                {282, 5, 1, U32s({num, den})}};
    // A negative unit leaves tag 296 out of the directory.
    if (unit >= 0) e.push_back({296, 3, 1, U16s({static_cast<uint32_t>(unit)})});
    return TiffBlock(e);
}

std::vector<uint8_t> Jpeg(uint8_t units, uint16_t density, uint16_t w, uint16_t h, uint8_t components) {
    // The APP0 length 16 counts itself (2), the name with its zero (5), version (2), units (1),
    // two densities (4) and the thumbnail size (2).
    std::vector<uint8_t> j = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, units};
    PutU16(j, density, true);
    PutU16(j, density, true);
    j.insert(j.end(), {0, 0, 0xFF, 0xC0});
    // The frame length is 8 fixed bytes, its own two included, plus 3 per component: 17 for three,
    // 11 for one. Height comes before width in this segment.
    PutU16(j, 8 + 3u * components, true);
    j.push_back(8);
    PutU16(j, h, true);
    PutU16(j, w, true);
    j.push_back(components);
    for (uint8_t c = 0; c < components; ++c) j.insert(j.end(), {uint8_t(c + 1), 0x11, 0});
    j.insert(j.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0x3F, 0, 0x12, 0x34, 0xFF, 0xD9});
    return j;
}

// The length is big-endian and counts the data alone, without type and CRC; type must point to at
// least four characters.
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> c;
    PutU32(c, static_cast<uint32_t>(data.size()), true);
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    c.insert(c.end(), {0, 0, 0, 0});  // CRC, not checked
    return c;
}

// A negative ppm leaves the pHYs chunk out; the 64-bit type leaves room for that beside the full
// range of 32-bit densities.
std::vector<uint8_t> Png(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, int64_t ppm) {
    std::vector<uint8_t> p = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, w, true);
    PutU32(ihdr, h, true);
    ihdr.insert(ihdr.end(), {depth, colour, 0, 0, 0});
    const auto add = [&](const std::vector<uint8_t>& c) { p.insert(p.end(), c.begin(), c.end()); };
    add(Chunk("IHDR", ihdr));
    if (ppm >= 0) {
        std::vector<uint8_t> phys;
        PutU32(phys, static_cast<uint32_t>(ppm), true);
        PutU32(phys, static_cast<uint32_t>(ppm), true);
        phys.push_back(1);
        add(Chunk("pHYs", phys));
    }
    add(Chunk("IDAT", {0x78, 0x9C}));
    add(Chunk("IEND", {}));
    return p;
}

TEST(clsImageHeader, HandMadeHeaders) {
    // Rounding differs by format: 118 per cm is 299.72 DPI, which TIFF truncates to 299 and JPEG
    // rounds to 300. PNG gives 11800 x 0.0254 = 299.72, also 300. Alpha does not count in the
    // depth, so RGBA is 24 bits and gray with alpha is 8.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Expect expect;
    } cases[] = {
        {"tiff_cm.tif", Tiff(640, 480, 118, 1, 3), {true, 640, 480, 299, 1, false}},  // 299.72 truncated
        {"tiff_inch.tif", Tiff(640, 480, 601, 2, 2), {true, 640, 480, 300, 1, false}},  // 300.5 to even
        {"tiff_nounit.tif", Tiff(10, 20, 151, 2, -1), {true, 10, 20, 76, 1, false}},  // 75.5 to even
        {"tiff_den0.tif", Tiff(10, 20, 72, 0, 2), {false, 10, 20, 0, 0, false}},
        {"tiff_wide.tif", Tiff(40000, 20, 72, 1, 2), {false, 0, 0, 0, 0, false}},
        {"tiff_mm.tif", {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0}, {false, 0, 0, 0, 0, false}},
        {"jpeg_cm.jpg", Jpeg(2, 118, 320, 200, 3), {true, 320, 200, 300, 24, false}},
        {"jpeg_inch.jpg", Jpeg(1, 96, 320, 200, 1), {true, 320, 200, 96, 24, true}},
        {"jpeg_aspect.jpg", Jpeg(0, 1, 5, 7, 3), {true, 5, 7, 1, 24, false}},
        {"jpeg_tall.jpg", Jpeg(1, 72, 5, 40000, 3), {false, 0, 0, 72, 0, false}},
        {"jpeg_cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'}, {false, 0, 0, 0, 0, false}},
        {"jpeg_soi.jpg", {0xFF, 0xD8}, {true, 0, 0, 1, 24, false}},  // no segments: only defaults
        {"png_rgba.png", Png(64, 32, 8, 6, 11800), {true, 64, 32, 300, 24, false}},
        {"png_gray16.png", Png(64, 32, 16, 0, -1), {true, 64, 32, 0, 16, false}},
        {"png_graya.png", Png(3, 2, 8, 4, 3780), {true, 3, 2, 96, 8, true}},
        {"png_wide.png", Png(70000, 2, 8, 2, -1), {false, 0, 0, 0, 0, false}},
        {"png_badsig.png", {0x89, 'P', 'N', 'X', 0x0D, 0x0A, 0x1A, 0x0A}, {false, 0, 0, 0, 0, false}},
        {"png_nochunk.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, {false, 0, 0, 0, 0, false}},
        {"png_huge.png", [] {
             std::vector<uint8_t> p = Png(4, 4, 8, 2, -1);
             // Keeps the 8 signature bytes and the 25 of IHDR: 4 length, 4 type, 13 data, 4 CRC.
             // The load must fail at the next chunk, while size and depth from IHDR remain.
             p.resize(8 + 25);  // IHDR only, then a chunk claiming 4 GB
             p.insert(p.end(), {0xFF, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't'});
             return p;
         }(), {false, 4, 4, 0, 24, false}},
        {"bmp.bmp", {'B', 'M', 0, 0}, {false, 0, 0, 0, 0, false}},
        {"empty.bin", {}, {false, 0, 0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFile file(c.name, c.bytes);
        Check(file.Path(), c.expect);
    }
    clsImageHeader h;
    EXPECT_FALSE(h.Load(u"")) << "no file";
    EXPECT_FALSE(h.Load(Utf8ToU16(::testing::TempDir()))) << "a folder";
}

// Files written by other programs: cjpeg (JFIF units 0) and the PNG suite.
TEST(clsImageHeader, FilesOfOtherPrograms) {
    // For cdun2c08.png, 1000 x 0.0254 = 25.4 DPI, which becomes 25.
    struct Case {
        const char* path;
        Expect expect;
    } cases[] = {
        {QM_FIXTURE_DIR "/exif/plain.jpg", {true, 16, 8, 1, 24, false}},
        {QM_FIXTURE_DIR "/exif/exif-mm.jpg", {true, 16, 8, 1, 24, false}},  // an EXIF block is skipped
        {QM_FIXTURE_DIR "/pngsuite/basn0g08.png", {true, 32, 32, 0, 8, true}},
        {QM_FIXTURE_DIR "/pngsuite/basn2c08.png", {true, 32, 32, 0, 24, false}},
        {QM_FIXTURE_DIR "/pngsuite/basn6a08.png", {true, 32, 32, 0, 24, false}},
        {QM_FIXTURE_DIR "/pngsuite/basn4a08.png", {true, 32, 32, 0, 8, true}},
        {QM_FIXTURE_DIR "/pngsuite/basn0g16.png", {true, 32, 32, 0, 16, false}},
        {QM_FIXTURE_DIR "/pngsuite/basn3p08.png", {true, 32, 32, 0, 8, false}},
        {QM_FIXTURE_DIR "/pngsuite/cdun2c08.png", {true, 32, 32, 25, 24, false}},  // 1000 per metre
        {QM_FIXTURE_DIR "/pngsuite/cdfn2c08.png", {true, 8, 32, 0, 24, false}},   // unit 0: no DPI
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Check(Utf8ToU16(c.path), c.expect);
    }
}

}  // namespace
