/*
 * Feeds PNG streams, taken from the PNG suite or built in memory, to the reader's own decoder and
 * compares stored pixels, alpha mode and refusal reason with expected values. The tests run once
 * with zlib and once without, since the two runs differ in CRC checking and in which inflater
 * reads the data. Two results are kept apart throughout: the return value of a load says whether
 * the reader claimed the bytes as a PNG, and HasImage says whether a picture came out. A broken
 * PNG is therefore claimed but leaves no image, while foreign bytes are not claimed at all.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "image/ImageTestUtil.h"
#include "image/PngTestUtil.h"
#include "image/ZlibBinding.h"
#include "image/c32bppDIB.h"
#include "image/cPNGparser.h"

namespace {
using pngtest::Header;
using pngtest::PngFile;
using pngtest::SimplePng;
using pngtest::StoredZlib;
using Px = std::array<uint8_t, 4>;  // stored blue, green, red, alpha

const std::string kSuite = std::string(QM_FIXTURE_DIR) + "/pngsuite";

enum class Zlib { Present, Absent };

// Runs each test with and without a zlib library.
class PngReader : public ::testing::TestWithParam<Zlib> {
protected:
    void SetUp() override {
        // An empty list leaves no library name to try, so binding fails even on a machine that has
        // zlib. The override outlives the test object, which is why TearDown must reset it.
        if (GetParam() == Zlib::Absent) OverrideZlibLibraryNames(std::vector<std::string>{});
    }
    void TearDown() override { OverrideZlibLibraryNames(std::nullopt); }
    bool zlib() const { return GetParam() == Zlib::Present; }

    // Loads through the own decoder; returns the claim, and the reader's
    // reason when asked.
    static bool Load(const std::vector<uint8_t>& bytes, c32bppDIB& image, ReadRefusal* why = nullptr) {
        cPNGparser parser;
        // With GDI+ left on, the pixels could come from there and the checks would say nothing
        // about the own decoder.
        parser.SetSkipGdiPlus(true);
        const bool claimed = parser.LoadStream(bytes, image, 0, static_cast<int64_t>(bytes.size()), 0);
        if (why) *why = parser.Refusal();
        return claimed;
    }
};

INSTANTIATE_TEST_SUITE_P(Zlib, PngReader, ::testing::Values(Zlib::Present, Zlib::Absent),
                         [](const auto& info) { return info.param == Zlib::Present ? "WithZlib" : "BuiltIn"; });

TEST_P(PngReader, ZlibIsFoundOrNotAsTheTestAsks) {
    // The other tests rely on this: if the override had no effect, both runs would take the same
    // path and still look like two.
    EXPECT_EQ(ZlibBinding::BindZlibForReading().has_value(), zlib());
    EXPECT_EQ(c32bppDIB(HeapPixelAllocator()).isZlibEnabled(), zlib());
}

// Every file of the PNG suite against libpng's pixels (see
// fixtures/png/pngsuite_expected.c). libpng refuses every x* file; two of
// them (bad IHDR and IDAT CRCs, otherwise valid) it decodes once CRC checks
// are off, and so must we when no zlib is there to check CRCs.
TEST_P(PngReader, DecodesThePngSuiteLikeLibpng) {
    ASSERT_TRUE(std::filesystem::is_directory(kSuite)) << "PNG suite missing at " << kSuite;
    std::ifstream table(std::string(QM_FIXTURE_DIR) + "/png/pngsuite-expected.txt");
    ASSERT_TRUE(table) << "expected-pixel table missing";
    std::string line;
    int files = 0;
    while (std::getline(table, line)) {
        // A table row has one of three forms: name and "refused"; name, "badcrc", width, height
        // and hash; or name, width, height and hash. In the last form the word read as the kind is
        // already the width, so it is converted instead of read again.
        std::istringstream row(line);
        std::string name, kind;
        row >> name >> kind;
        const bool refused = kind == "refused";
        const bool badCrc = kind == "badcrc";
        int32_t w = 0, h = 0;
        std::string hash;
        if (badCrc) {
            row >> w >> h >> hash;
        } else if (!refused) {
            w = std::stoi(kind);
            row >> h >> hash;
        }
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = pngtest::ReadFile(kSuite + "/" + name);
        ASSERT_FALSE(bytes.empty());
        static const uint8_t sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
        // The claim is expected to follow the eight signature bytes alone, so suite files with a
        // damaged signature must be turned down and not merely fail to decode.
        const bool isPng = bytes.size() >= 8 && std::memcmp(bytes.data(), sig, 8) == 0;
        c32bppDIB image(HeapPixelAllocator());
        ReadRefusal why = ReadRefusal::None;
        EXPECT_EQ(Load(bytes, image, &why), isPng);
        // A file with a bad CRC decodes only in the run without zlib; with zlib the same file must
        // be refused as BadChecksum.
        const bool shouldDecode = !refused && !(badCrc && zlib());
        ASSERT_EQ(image.HasImage(), shouldDecode);
        EXPECT_EQ(why == ReadRefusal::None, shouldDecode) << ReadRefusalName(why);
        if (badCrc && zlib()) {
            EXPECT_EQ(why, ReadRefusal::BadChecksum);
        }
        if (shouldDecode) {
            EXPECT_EQ(image.Width(), w);
            EXPECT_EQ(image.Height(), h);
            // Sixteen hex digits and the terminating zero; the padding with zeros keeps the text
            // comparable with the hash in the table.
            char got[17];
            std::snprintf(got, sizeof got, "%016llx", static_cast<unsigned long long>(pngtest::PixelHash(image)));
            EXPECT_EQ(got, hash);
            EXPECT_EQ(image.ImageType(), 10);
        }
        ++files;
    }
    // Guards against a cut or empty table, with which the loop would pass after checking little or
    // nothing.
    EXPECT_GT(files, 170);
}

TEST_P(PngReader, GreyDepthOneWithAndWithoutTransparentLevel) {
    // Samples are packed from the high bit down, so 0x80 holds a 1 in the only pixel. At depth 1
    // that is the brightest level and widens to 255.
    const std::vector<uint8_t> rows = {0, 0x80};  // filter 0, sample 1
    c32bppDIB plain(HeapPixelAllocator()), keyed(HeapPixelAllocator());
    ASSERT_TRUE(Load(SimplePng(Header(1, 1, 1, 0), rows), plain));
    // The tRNS level is a two-byte big-endian number, here 1. It equals the sample, so the pixel
    // is cleared completely, colour as well as alpha.
    ASSERT_TRUE(Load(SimplePng(Header(1, 1, 1, 0), rows, {{"tRNS", {0, 1}}}), keyed));
    EXPECT_EQ(StoredPixel(plain, 0, 0), (Px{255, 255, 255, 255}));
    EXPECT_EQ(plain.Alpha(), 0);
    EXPECT_EQ(StoredPixel(keyed, 0, 0), (Px{0, 0, 0, 0}));
    EXPECT_EQ(keyed.Alpha(), 1);
}

TEST_P(PngReader, PaletteWithShortTransparencyTable) {
    // Entries: red, green, blue, white; tRNS for the first three only.
    const std::vector<uint8_t> plte = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    // The first byte is the row's filter type; the five palette indices follow.
    const std::vector<uint8_t> rows = {0, 0, 1, 2, 3, 7};  // index 7 lies beyond the PLTE
    c32bppDIB image(HeapPixelAllocator());
    ASSERT_TRUE(Load(SimplePng(Header(5, 1, 8, 3), rows, {{"PLTE", plte}, {"tRNS", {128, 0, 255}}}), image));
    // Stored colours are multiplied by their alpha: red 255 at alpha 128 becomes 255 * 128 / 255 =
    // 128. At alpha 0, as in the next pixel, no colour is left.
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 128, 128}));
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{0, 0, 0, 0}));
    EXPECT_EQ(StoredPixel(image, 2, 0), (Px{255, 0, 0, 255}));
    // Entry 3 has no tRNS byte and so stays opaque.
    EXPECT_EQ(StoredPixel(image, 3, 0), (Px{255, 255, 255, 255}));
    // An index beyond the palette does not spoil the picture; it gives opaque black.
    EXPECT_EQ(StoredPixel(image, 4, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(image.Alpha(), 1);
}

TEST_P(PngReader, SixteenBitSamplesKeepTheirHighByte) {
    // RGBA 16: red 0x1234, green 0, blue 0, alpha 0xFFFF; then alpha 0x8000.
    const std::vector<uint8_t> rows = {0, 0x12, 0x34, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0x40, 0x40, 0x80, 0x00};
    c32bppDIB image(HeapPixelAllocator());
    ASSERT_TRUE(Load(SimplePng(Header(2, 1, 16, 6), rows), image));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{0, 0, 0x12, 255}));
    // Alpha 0x8000 is cut to 128 before the multiplication. Blue 0x40 is then stored as 64 * 128 /
    // 255 = 32 in whole numbers, and red 255 as 128.
    EXPECT_EQ(StoredPixel(image, 1, 0), (Px{0x40 * 128 / 255, 0, 255 * 128 / 255, 128}));
    // A picture with partly transparent pixels from an alpha channel reports 2, where the tests
    // with tRNS transparency expect 1.
    EXPECT_EQ(image.Alpha(), 2);
}

TEST_P(PngReader, ColourKeysMakeOnlyExactMatchesTransparent) {
    struct Case {
        const char* what;
        std::vector<uint8_t> ihdr, rows, trns;
        // One flag for each pixel of the single row; its length also sets how many pixels are
        // checked.
        std::vector<bool> clear;
    };
    // Keys hold two bytes for each channel whatever the depth, so {0, 0, 0, 255, 0, 0} is green
    // 255 at depth 8. The other pixels miss the key in one channel only. In the depth 4 case the
    // byte 0x56 packs the samples 5 and 6, and only the first matches key 5.
    const Case cases[] = {
        {"RGB 8, key pure green", Header(3, 1, 8, 2), {0, 0, 255, 0, 0, 255, 1, 255, 255, 0}, {0, 0, 0, 255, 0, 0},
         {true, false, false}},
        // The whole 16-bit sample counts, not only its high byte.
        {"RGB 16, key (0, 0xFF00, 0)", Header(2, 1, 16, 2), {0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0x01, 0, 0},
         {0, 0, 0xFF, 0, 0, 0}, {true, false}},
        {"grey 16, key 0x1200", Header(2, 1, 16, 0), {0, 0x12, 0x00, 0x12, 0x01}, {0x12, 0x00}, {true, false}},
        {"grey 4, key 5", Header(2, 1, 4, 0), {0, 0x56}, {0, 5}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB image(HeapPixelAllocator());
        ASSERT_TRUE(Load(SimplePng(c.ihdr, c.rows, {{"tRNS", c.trns}}), image));
        ASSERT_TRUE(image.HasImage());
        for (size_t x = 0; x < c.clear.size(); ++x)
            EXPECT_EQ(StoredPixel(image, static_cast<int32_t>(x), 0)[3], c.clear[x] ? 0 : 255) << "pixel " << x;
        EXPECT_EQ(image.Alpha(), 1);
    }
}

// Adam7 data (filter 0 rows) of an 8-bit RGBA image given top-down.
std::vector<uint8_t> Adam7Rows(int32_t w, int32_t h, const std::vector<Px>& rgba, uint8_t filterOfFirstRow = 0) {
    // Each pass lists first row, first column, row step and column step. The second pass, {0, 4,
    // 8, 8}, takes columns 4, 12 and so on from rows 0, 8 and so on.
    static const int32_t pass[7][4] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                       {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};
    std::vector<uint8_t> out;
    bool first = true;
    for (const auto& p : pass) {
        for (int32_t y = p[0]; y < h; y += p[2]) {
            // A pass that has no columns must not write filter bytes either, or the data after it
            // would shift. At width 1 this drops the passes that start at columns 4, 2 and 1.
            if (p[1] >= w) break;
            out.push_back(first ? filterOfFirstRow : 0);
            first = false;
            for (int32_t x = p[1]; x < w; x += p[3]) out.insert(out.end(), rgba[y * w + x].begin(), rgba[y * w + x].end());
        }
    }
    return out;
}

TEST_P(PngReader, InterlacedImagesMatchTheirPixels) {
    // The sizes differ in which passes are empty: 1 x 1 uses the first alone, 2 x 3 skips the
    // second, third and fourth, 3 x 3 brings in the fourth, and 9 x 10 fills all seven, with two
    // columns and two rows in the first.
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {3, 3}, {9, 10}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::vector<Px> rgba;
        // Green is 255 - i and i stays below 90, so no two pixels of a picture are equal and a
        // misplaced one shows. Red and blue may wrap around.
        for (int32_t i = 0; i < w * h; ++i)
            rgba.push_back(Px{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3), 255});
        c32bppDIB image(HeapPixelAllocator());
        ASSERT_TRUE(Load(SimplePng(Header(w, h, 8, 6, 1), Adam7Rows(w, h, rgba)), image));
        ASSERT_TRUE(image.HasImage());
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const Px& s = rgba[y * w + x];
                EXPECT_EQ(StoredPixel(image, x, y), (Px{s[2], s[1], s[0], 255})) << x << "," << y;
            }
    }
}

TEST_P(PngReader, FilterTypeFiveIsIgnoredOnlyWithoutInterlace) {
    c32bppDIB plain(HeapPixelAllocator()), interlaced(HeapPixelAllocator());
    // PNG defines filter types 0 to 4. In a plain picture a row marked 5 is taken as unfiltered,
    // so its bytes arrive unchanged.
    ASSERT_TRUE(Load(SimplePng(Header(1, 1, 8, 6), {5, 10, 20, 30, 255}), plain));
    EXPECT_EQ(StoredPixel(plain, 0, 0), (Px{30, 20, 10, 255}));
    // The same marker in interlaced data makes decoding fail: the stream is still claimed, but no
    // picture is left.
    EXPECT_TRUE(Load(SimplePng(Header(1, 1, 8, 6, 1), Adam7Rows(1, 1, {Px{10, 20, 30, 255}}, 5)), interlaced));
    EXPECT_FALSE(interlaced.HasImage());
}

TEST_P(PngReader, FiltersAreUndoneIncludingPaethTies) {
    // Two RGB rows of two pixels, (10,20,30) (15,25,35) over (12,22,32)
    // (20,30,40); row 0 Sub, row 1 Paeth, Up or Average, worked by hand.
    // Paeth, second pixel: left 12, above 15, upper-left 10 -> above.
    const std::vector<uint8_t> paeth = {1, 10, 20, 30, 5, 5, 5, 4, 2, 2, 2, 5, 5, 5};
    // Up adds the byte above: red is 10 + 2 = 12 in the first pixel and 15 + 5 = 20 in the second.
    // Row 0 uses Sub, where the second red is 10 + 5 = 15.
    const std::vector<uint8_t> up = {1, 10, 20, 30, 5, 5, 5, 2, 2, 2, 2, 5, 5, 5};
    // Average: first pixel (0 + 10) / 2 = 5 -> 7; second (12 + 15) / 2 = 13 -> 7.
    const std::vector<uint8_t> average = {1, 10, 20, 30, 5, 5, 5, 3, 7, 12, 17, 7, 7, 7};
    for (const auto* rows : {&paeth, &up, &average}) {
        c32bppDIB image(HeapPixelAllocator());
        ASSERT_TRUE(Load(SimplePng(Header(2, 2, 8, 2), *rows), image));
        EXPECT_EQ(StoredPixel(image, 0, 0), (Px{30, 20, 10, 255}));
        EXPECT_EQ(StoredPixel(image, 1, 0), (Px{35, 25, 15, 255}));
        EXPECT_EQ(StoredPixel(image, 0, 1), (Px{32, 22, 12, 255}));
        EXPECT_EQ(StoredPixel(image, 1, 1), (Px{40, 30, 20, 255}));
    }
    // Paeth ties, grey rows [1 0 1 3] over [3 10 0 20]: at x = 1 left 3,
    // above 0, upper-left 1 tie between left and upper-left (left wins); at
    // x = 3 left 0, above 3, upper-left 1 tie between above and upper-left
    // (above wins).
    c32bppDIB grey(HeapPixelAllocator());
    // Row 1 works out as 2 + 1 = 3, 7 + 3 = 10, 246 + 10 = 256, which wraps to 0, and 17 + 3 = 20.
    // Taking the upper-left value in a tie would give 8 at x = 1 and 18 at x = 3.
    ASSERT_TRUE(Load(SimplePng(Header(4, 2, 8, 0), {0, 1, 0, 1, 3, 4, 2, 7, 246, 17}), grey));
    const uint8_t expected[4] = {3, 10, 0, 20};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(StoredPixel(grey, x, 1)[0], expected[x]) << "x " << x;
}

TEST_P(PngReader, ImageDataSplitOverManyChunks) {
    const std::vector<uint8_t> rows = {0, 1, 2, 3, 0, 4, 5, 6};
    const std::vector<uint8_t> z = StoredZlib(rows);
    PngFile f;
    f.Add("IHDR", Header(1, 2, 8, 2));
    // Each byte of the zlib stream gets a chunk of its own with an empty one before it, so the
    // stream header, the block header and the checksum are all split across chunks.
    for (uint8_t b : z) f.Add("IDAT", {}).Add("IDAT", {b});
    f.Add("IDAT", {}).End();
    f.bytes.insert(f.bytes.end(), {1, 2, 3});  // data after IEND
    c32bppDIB image(HeapPixelAllocator());
    ASSERT_TRUE(Load(f.bytes, image));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{3, 2, 1, 255}));
    EXPECT_EQ(StoredPixel(image, 0, 1), (Px{6, 5, 4, 255}));
}

// Image data that zlib's row-by-row inflate cannot take as it is: zlib reads
// the rows it can, and the built-in inflater takes over where zlib gives up.
TEST_P(PngReader, ImageDataZlibCannotReadToTheEnd) {
    // A 1 x 3 RGB image, rows (1,2,3) (4,5,6) (7,8,9), unfiltered.
    const std::vector<uint8_t> rows = {0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9};
    const std::vector<Px> all = {Px{3, 2, 1, 255}, Px{6, 5, 4, 255}, Px{9, 8, 7, 255}};
    auto png = [](std::vector<uint8_t> z) { return PngFile().Add("IHDR", Header(1, 3, 8, 2)).Add("IDAT", z).End().bytes; };
    std::vector<uint8_t> badAdler = StoredZlib(rows);
    // Only the checksum after the data is changed. The rows are intact, so all three must still be
    // delivered.
    badAdler.back() ^= 1;
    std::vector<uint8_t> badHeaderCheck = StoredZlib(rows);
    badHeaderCheck[1] = 0x02;  // 0x7802 is not a multiple of 31
    // The first row in a stored block that is not the last, then a block of
    // the reserved type.
    std::vector<uint8_t> brokenAfterRowOne = {0x78, 0x01, 0, 4, 0, 0xFB, 0xFF, 0, 1, 2, 3, 0x07, 0};
    std::vector<uint8_t> longer = rows;
    longer.insert(longer.end(), {0, 10, 11, 12});  // a fourth row the image has no room for
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<Px> pixels;  // empty: no image
        bool builtInToo;         // false: only zlib reads it
    };
    // A stream that ends early but properly still gives a picture, whose missing rows are opaque
    // black. One that breaks midway gives none, although its first row could be read.
    const Case cases[] = {
        {"stream ends after the first row", png(StoredZlib({0, 1, 2, 3})), {all[0], Px{0, 0, 0, 255}, Px{0, 0, 0, 255}}, true},
        {"wrong Adler-32", png(badAdler), all, true},
        {"wrong header check", png(badHeaderCheck), all, true},
        {"broken after the first row", png(brokenAfterRowOne), {}, true},
        {"data beyond the last row", png(StoredZlib(longer)), all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case is skipped, not expected to fail, so the run without zlib says nothing about
        // data beyond the last row.
        if (!zlib() && !c.builtInToo) continue;
        c32bppDIB image(HeapPixelAllocator());
        ReadRefusal why = ReadRefusal::None;
        EXPECT_TRUE(Load(c.bytes, image, &why));
        ASSERT_EQ(image.HasImage(), !c.pixels.empty());
        if (c.pixels.empty()) {
            EXPECT_EQ(why, ReadRefusal::BadData) << ReadRefusalName(why);
            continue;
        }
        for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(StoredPixel(image, 0, y), c.pixels[y]) << "row " << y;
    }
}

TEST_P(PngReader, ChunkCrcsCountOnlyWithZlib) {
    // The grey level 77 equals the tRNS key, so alpha shows whether that chunk was used: 0 when it
    // was, 255 when it was dropped.
    const std::vector<uint8_t> good = SimplePng(Header(1, 1, 8, 0), {0, 77}, {{"tRNS", {0, 77}}});
    auto corrupt = [&](const char* type) {
        std::vector<uint8_t> b = good;
        // A chunk is a four-byte length, four type letters, the data and a four-byte CRC. The
        // search finds the letters, so the length lies 4 bytes before them and the CRC starts 4 +
        // len after. For tRNS with its 2 data bytes that is at + 6.
        const auto at = std::search(b.begin(), b.end(), type, type + 4) - b.begin();
        const uint32_t len = ReadBE32(&b[at - 4]);
        b[at + 4 + len] ^= 0xFF;  // first CRC byte
        return b;
    };
    struct Case {
        const char* chunk;
        bool loadsWithZlib;
        int32_t alphaWithZlib;
    };
    // With zlib a bad CRC in IHDR or IDAT costs the whole picture, but in tRNS it costs only that
    // chunk, and the pixel comes out opaque. Without zlib all three load and the key still
    // applies.
    for (const Case& c : {Case{"IHDR", false, 0}, Case{"IDAT", false, 0}, Case{"tRNS", true, 255}}) {
        SCOPED_TRACE(c.chunk);
        c32bppDIB image(HeapPixelAllocator());
        ReadRefusal why = ReadRefusal::None;
        EXPECT_TRUE(Load(corrupt(c.chunk), image, &why));
        ASSERT_EQ(image.HasImage(), zlib() ? c.loadsWithZlib : true);
        EXPECT_EQ(why, image.HasImage() ? ReadRefusal::None : ReadRefusal::BadChecksum);
        if (image.HasImage()) {
            EXPECT_EQ(StoredPixel(image, 0, 0)[3], zlib() ? c.alphaWithZlib : 0);
        }
    }
    // A stored CRC of 0 is never checked.
    std::vector<uint8_t> zeroCrc = good;
    const auto at = std::search(zeroCrc.begin(), zeroCrc.end(), "IDAT", "IDAT" + 4) - zeroCrc.begin();
    const uint32_t len = ReadBE32(&zeroCrc[at - 4]);
    std::fill_n(zeroCrc.begin() + at + 4 + len, 4, 0);
    c32bppDIB image(HeapPixelAllocator());
    EXPECT_TRUE(Load(zeroCrc, image));
    EXPECT_TRUE(image.HasImage());
}

TEST_P(PngReader, MalformedFilesAreClaimedAndLeaveNoImage) {
    // The default rows are a filter byte and one black RGB pixel, which suits a 1 x 1 picture at
    // depth 8.
    auto withHeader = [](std::vector<uint8_t> ihdr, std::vector<uint8_t> rows = {0, 0, 0, 0}) {
        return SimplePng(ihdr, rows);
    };
    std::vector<uint8_t> truncated = SimplePng(Header(1, 1, 8, 2), {0, 1, 2, 3});
    // IEND takes 12 bytes, so cutting 6 leaves its length and half of its type letters.
    truncated.resize(truncated.size() - 6);
    std::vector<uint8_t> noIend = SimplePng(Header(1, 1, 8, 2), {0, 1, 2, 3});
    // Removes IEND as a whole: length, type and CRC, with no data between them. The file then ends
    // cleanly after a complete chunk and must still count as Truncated.
    noIend.resize(noIend.size() - 12);
    std::vector<uint8_t> hugeLength = PngFile().Add("IHDR", Header(1, 1, 8, 2)).bytes;
    // PNG limits a chunk length to 2^31 - 1, and this is one more. It is to be reported as
    // BadData, not as a chunk that merely runs past the end.
    hugeLength.insert(hugeLength.end(), {0x80, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
    // The two zlib header bytes are valid. In 0x07 the lowest bit marks the last block and the
    // next two give the reserved type 3, so inflating fails at once.
    std::vector<uint8_t> badInflate = PngFile().Add("IHDR", Header(1, 1, 8, 2)).Add("IDAT", {0x78, 0x01, 0x07, 0}).End().bytes;
    using R = ReadRefusal;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ReadRefusal why;
    };
    // Bytes 10 and 11 of IHDR are the compression and filter methods, for which PNG defines only
    // 0. Depth and colour type are also judged as a pair: depth 4 is valid for grey but not for
    // RGB, and depth 16 not for a palette.
    const Case cases[] = {
        {"width 0", withHeader(Header(0, 1, 8, 2)), R::BadHeader},
        {"height 2^31", withHeader(Header(1, 0x80000000u, 8, 2)), R::BadHeader},
        {"bit depth 3", withHeader(Header(1, 1, 3, 0)), R::BadHeader},
        {"colour type 5", withHeader(Header(1, 1, 8, 5)), R::BadHeader},
        {"interlace 2", withHeader(Header(1, 1, 8, 2, 2)), R::BadHeader},
        {"compression method 1", withHeader([] { auto h = Header(1, 1, 8, 2); h[10] = 1; return h; }()), R::BadHeader},
        {"filter method 1", withHeader([] { auto h = Header(1, 1, 8, 2); h[11] = 1; return h; }()), R::BadHeader},
        {"67108864 pixels", withHeader(Header(8192, 8192, 8, 2)), R::TooLarge},
        {"RGB at depth 4", withHeader(Header(1, 1, 4, 2), {0, 0x12, 0x30}), R::BadHeader},
        {"palette at depth 16", withHeader(Header(1, 1, 16, 3), {0, 0, 0}), R::BadHeader},
        {"PLTE of 4 bytes", SimplePng(Header(1, 1, 8, 3), {0, 0}, {{"PLTE", {1, 2, 3, 4}}}), R::BadData},
        {"IDAT before IHDR", PngFile().Add("IDAT", StoredZlib({0, 1, 2, 3})).Add("IHDR", Header(1, 1, 8, 2)).End().bytes,
         R::BadHeader},
        {"no IDAT", PngFile().Add("IHDR", Header(1, 1, 8, 2)).End().bytes, R::BadData},
        {"chunk past the end", truncated, R::Truncated},
        {"no IEND", noIend, R::Truncated},
        {"length 2^31", hugeLength, R::BadData},
        {"bad deflate data", badInflate, R::BadData},
        {"signature only", {137, 80, 78, 71, 13, 10, 26, 10}, R::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB image(HeapPixelAllocator());
        ReadRefusal why = ReadRefusal::None;
        // The signature is enough for a claim in stream mode, even when nothing follows it.
        EXPECT_TRUE(Load(c.bytes, image, &why));
        EXPECT_FALSE(image.HasImage());
        EXPECT_EQ(why, c.why) << ReadRefusalName(why);
    }
}

TEST_P(PngReader, StreamWindowAndNonPngBytes) {
    const std::vector<uint8_t> png = SimplePng(Header(1, 1, 8, 2), {0, 9, 8, 7});
    // The PNG sits at offset 3 with two more bytes behind it, n + 5 in all, so a load succeeds
    // only if it keeps to the window it is given.
    std::vector<uint8_t> padded = {1, 2, 3};
    padded.insert(padded.end(), png.begin(), png.end());
    padded.insert(padded.end(), {4, 5});
    const int64_t n = static_cast<int64_t>(png.size());
    c32bppDIB image(HeapPixelAllocator());
    cPNGparser parser;
    parser.SetSkipGdiPlus(true);
    ASSERT_TRUE(parser.LoadStream(padded, image, 3, n, 0));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{7, 8, 9, 255}));

    struct Case {
        const char* what;
        int64_t offset, length;
    };
    // The window past the end misses by a single byte: 3 + (n + 3) is n + 6, against the n + 5
    // bytes there are.
    for (const Case& c : {Case{"not at the signature", 0, n}, Case{"negative offset", -1, n},
                          Case{"past the end", 3, n + 3}, Case{"negative length", 3, -1}}) {
        SCOPED_TRACE(c.what);
        c32bppDIB other(HeapPixelAllocator());
        // The container starts with a 2 x 2 picture so that a reader which clears or replaces it
        // before refusing is noticed.
        ASSERT_TRUE(other.InitializeDIB(2, 2));
        cPNGparser p;
        p.SetSkipGdiPlus(true);
        EXPECT_FALSE(p.LoadStream(padded, other, c.offset, c.length, 0));
        EXPECT_EQ(p.Refusal(), ReadRefusal::NotMine);
        EXPECT_EQ(other.Width(), 2) << "a refused stream leaves the container alone";
    }
}

}  // namespace
