/*
 * Checks the BMP reader and writer against pixels known in advance. Input comes either from
 * fixture files or from MakeBmp, which assembles a file in memory so that a test can vary one
 * header field, colour table or row at a time. Loaded pictures are compared through StoredPixels
 * as premultiplied blue, green, red, alpha, top row first, together with the image type and alpha
 * kind the reader assigns. Refused files must leave the image empty and give the expected reason.
 * The writer is checked byte by byte and then by reading its output back.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "base/ByteOrder.h"
#include "image/ImageTestUtil.h"
#include "image/cBMPparser.h"

namespace {

using Px = std::array<uint8_t, 4>;
using Bytes = std::vector<uint8_t>;

// Byte order is blue, green, red, alpha, as the image stores it, so red is {0, 0, 255, 255}.
constexpr Px R{0, 0, 255, 255}, G{0, 255, 0, 255}, B{255, 0, 0, 255}, W{255, 255, 255, 255}, K{0, 0, 0, 255};

// The pictures the fixture files were written from (see fixtures/bmp/README.md).
const std::vector<Px> kFive = {R, G, B, W, R, K, R, R, G, B, B, B, B, B, W};
// Two rows of nine pixels, so a 1-bit row spills into a second byte; kFive is three rows of five.
const std::vector<Px> kNine = {K, W, K, K, W, W, K, W, K, W, K, K, W, K, K, K, K, W};

// A BMP with an information header, an optional colour table or masks and
// the given pixel rows.
Bytes MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression, const Bytes& table,
              const Bytes& rows) {
    Bytes b{'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte information header.
    AppendLE32(b, static_cast<uint32_t>(54 + table.size() + rows.size()));
    AppendLE32(b, 0);
    // The pixel data starts right after the table, so a palette of 8 bytes gives an offset of 62.
    AppendLE32(b, static_cast<uint32_t>(54 + table.size()));
    AppendLE32(b, 40);
    AppendLE32(b, static_cast<uint32_t>(width));
    // The cast keeps the bit pattern, so a height of -2 is written as FE FF FF FF and read back as
    // a negative, top-down height.
    AppendLE32(b, static_cast<uint32_t>(height));
    AppendLE16(b, 1);
    AppendLE16(b, bits);
    AppendLE32(b, compression);
    AppendLE32(b, static_cast<uint32_t>(rows.size()));
    AppendLE32(b, 0);
    AppendLE32(b, 0);
    // Entries take 4 bytes each. An empty table gives 0, which BMP defines as the full palette for
    // the bit depth; the refusal test relies on that. Masks in 16-bit and 32-bit files are not
    // counted as colours.
    AppendLE32(b, bits <= 8 ? static_cast<uint32_t>(table.size() / 4) : 0);  // colours used
    AppendLE32(b, 0);
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

TEST(cBMPparser, ReadsFilesWrittenByImageMagick) {
    struct Case {
        const char* file;
        int32_t width;
        const std::vector<Px>* want;
    };
    for (const Case& c : {Case{"pal1.bmp", 9, &kNine}, Case{"pal4.bmp", 5, &kFive}, Case{"pal8.bmp", 5, &kFive},
                          Case{"rle8.bmp", 5, &kFive}, Case{"rgb565.bmp", 5, &kFive}, Case{"rgb24.bmp", 5, &kFive},
                          Case{"core4.bmp", 5, &kFive}, Case{"core24.bmp", 5, &kFive}}) {
        const Bytes file = ReadTestFile(std::string(QM_FIXTURE_DIR) + "/bmp/" + c.file);
        // Tells a missing fixture apart from a file the reader refuses.
        ASSERT_FALSE(file.empty()) << c.file;
        c32bppDIB image;
        // The length is given explicitly here; the tests on built files pass 0 and still get the
        // whole stream read.
        ASSERT_TRUE(cBMPparser().LoadStream(file, image, 0, static_cast<int64_t>(file.size()))) << c.file;
        EXPECT_EQ(image.Width(), c.width) << c.file;
        EXPECT_EQ(StoredPixels(image), *c.want) << c.file;
        // Type 1 with alpha 0 is the result for an opaque picture, whatever its bit depth or
        // compression.
        EXPECT_EQ(image.ImageType(), 1) << c.file;
        EXPECT_EQ(image.Alpha(), 0) << c.file;
    }
}

TEST(cBMPparser, ThirtyTwoBitAlphaRules) {
    struct Case {
        const char* what;
        int32_t height;
        uint32_t compression;
        Bytes rows;             // bottom row first unless the height is negative
        std::vector<Px> want;   // top row first
        // In these rows alpha is 0 for opaque, 1 for only 0 and 255, and 2 for values in between.
        // Type 6 marks straight alpha that had to be converted, 7 alpha that was already
        // premultiplied, and 1 no alpha.
        int32_t type, alpha;
    };
    // In the first row blue 200 exceeds its alpha 128, which premultiplied data cannot do, so the
    // colours are scaled: 200 * 128 / 255 gives 100, 100 gives 50 and 50 gives 25. In the second
    // row no colour exceeds its alpha, so nothing is scaled.
    const Case cases[] = {
        {"straight alpha is premultiplied", 1, 0, {200, 100, 50, 128, 9, 9, 9, 255}, {{100, 50, 25, 128}, {9, 9, 9, 255}}, 6, 2},
        {"premultiplied stays as it is", 1, 0, {100, 50, 25, 128, 0, 0, 0, 0}, {{100, 50, 25, 128}, {0, 0, 0, 0}}, 7, 2},
        {"only 0 and 255", 1, 0, {1, 2, 3, 255, 0, 0, 0, 0}, {{1, 2, 3, 255}, {0, 0, 0, 0}}, 7, 1},
        {"all alpha 0 is opaque", 1, 0, {1, 2, 3, 0, 4, 5, 6, 0}, {{1, 2, 3, 255}, {4, 5, 6, 255}}, 1, 0},
        {"bottom-up rows", 2, 0, {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255},
         {{3, 3, 3, 255}, {4, 4, 4, 255}, {1, 1, 1, 255}, {2, 2, 2, 255}}, 1, 0},
        {"top-down rows come out upright", -2, 0, {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255},
         {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}}, 1, 0},
    };
    for (const Case& c : cases) {
        const Bytes file = MakeBmp(2, c.height, 32, c.compression, {}, c.rows);
        c32bppDIB image;
        ASSERT_TRUE(cBMPparser().LoadStream(file, image, 0, 0)) << c.what;
        EXPECT_EQ(StoredPixels(image), c.want) << c.what;
        EXPECT_EQ(image.ImageType(), c.type) << c.what;
        EXPECT_EQ(image.Alpha(), c.alpha) << c.what;
    }
}

TEST(cBMPparser, OtherVariantsAreOpaque) {
    Bytes masks;  // 32-bit bit fields: the alpha byte is not used
    // Written in the order red, green, blue. The masks sit between header and pixels, so they are
    // passed as the table.
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) AppendLE32(masks, m);
    // Each entry is blue, green, red and an unused byte.
    const Bytes palette2 = {255, 0, 0, 0, 0, 0, 255, 0};  // 0 blue, 1 red
    struct Case {
        const char* what;
        Bytes file;
        std::vector<Px> want;
    };
    // Rows are stored bottom first. In the RLE4 case the run 3, 0x10 gives the bottom row 1, 0, 1
    // and the absolute run of 3 takes 0, 1, 0 from the next two bytes. In the delta case one red
    // pixel is drawn, then the position moves 1 right and 1 up to column 2 of the top row, where
    // one blue pixel lands. RLE data that ends early is still accepted, unlike uncompressed rows.
    const Case cases[] = {
        {"32-bit bit fields", MakeBmp(1, 1, 32, 3, masks, {1, 2, 3, 128}), {{1, 2, 3, 255}}},
        // 0x7C00 red, 0x03E0 green, 0x0210 = green 16 blue 16: 5 bits widen to 132.
        {"16-bit 5-5-5", MakeBmp(3, 1, 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03, 0x10, 0x02, 0, 0}),
         {R, G, {132, 16 * 8 + 16 / 4, 0, 255}}},
        {"24-bit top-down", MakeBmp(1, -2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}), {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        {"8-bit index past the colour table is black", MakeBmp(3, 1, 8, 0, palette2, {1, 0, 7, 0}), {R, B, K}},
        // RLE4: 3 pixels alternating 1,0; end of line; absolute 2 pixels 0,1; end of bitmap.
        {"RLE4", MakeBmp(3, 2, 4, 2, palette2, {3, 0x10, 0, 0, 0, 3, 0x01, 0x00, 0, 1}), {B, R, B, R, B, R}},
        {"RLE8 delta skips pixels, which stay black",
         MakeBmp(3, 2, 8, 1, palette2, {1, 1, 0, 2, 1, 1, 1, 0, 0, 1}), {K, K, B, R, K, K}},
        {"RLE8 cut short", MakeBmp(2, 1, 8, 1, palette2, {1, 1}), {R, K}},
    };
    for (const Case& c : cases) {
        c32bppDIB image;
        ASSERT_TRUE(cBMPparser().LoadStream(c.file, image, 0, 0)) << c.what;
        EXPECT_EQ(StoredPixels(image), c.want) << c.what;
        EXPECT_EQ(image.ImageType(), 1) << c.what;
        EXPECT_EQ(image.Alpha(), 0) << c.what;
    }
}

TEST(cBMPparser, RefusesBadFiles) {
    // Two rows of 6 bytes padded to 8 make 16 pixel bytes and a 70-byte file. It is valid as it
    // stands, so a refusal comes from the patch alone.
    const Bytes good = MakeBmp(2, 2, 24, 0, {}, Bytes(16, 0));
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) { return Patched(good, at, bytes); };
    using Why = ReadRefusal;
    struct Case {
        const char* what;
        Bytes file;
        ReadRefusal why;
    };
    // Patched offsets: 10 is the pixel offset, 14 the header size, 18 the width, 22 the height, 28
    // the bit count and 30 the compression. The 8-bit file without a table claims the full 256
    // entries and so runs past its end. The huge width is also far beyond the data present, yet
    // must be reported as TooLarge, not Truncated.
    const Case cases[] = {
        {"no signature", with(0, {'B', 'A'}), Why::NotMine},
        {"width 0", with(18, {0, 0, 0, 0}), Why::BadHeader},
        {"negative width", with(18, {0xFF, 0xFF, 0xFF, 0xFF}), Why::BadHeader},
        {"height 0", with(22, {0, 0, 0, 0}), Why::BadHeader},
        {"bit count 7", with(28, {7}), Why::BadHeader},
        {"JPEG compression", with(30, {4}), Why::BadHeader},
        {"RLE8 on 24 bits", with(30, {1}), Why::BadHeader},
        {"header size 20", with(14, {20}), Why::BadHeader},
        {"pixel data cut short", Bytes(good.begin(), good.end() - 1), Why::Truncated},
        {"pixel offset past the end", with(10, {0xFF, 0xFF, 0, 0}), Why::Truncated},
        {"colour table past the end", MakeBmp(1, 1, 8, 0, {}, {}), Why::Truncated},
        {"32-bit rows past the end", MakeBmp(2, 2, 32, 0, {}, Bytes(15, 0)), Why::Truncated},
        {"huge size", with(18, {0xFF, 0xFF, 0xFF, 0x7F}), Why::TooLarge},
        {"header only", Bytes(good.begin(), good.begin() + 40), Why::Truncated},
    };
    for (const Case& c : cases) {
        c32bppDIB image;
        // The reader is kept in a variable because the reason is asked for after the failed load.
        cBMPparser reader;
        EXPECT_FALSE(reader.LoadStream(c.file, image, 0, 0)) << c.what;
        EXPECT_FALSE(image.HasImage()) << c.what;
        EXPECT_EQ(reader.Refusal(), c.why) << c.what << ": " << ReadRefusalName(reader.Refusal());
    }
}

TEST(cBMPparser, ReadsFromAnOffset) {
    const Bytes bmp = MakeBmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
    Bytes stream = {9, 9, 9};
    stream.insert(stream.end(), bmp.begin(), bmp.end());
    c32bppDIB image;
    ASSERT_TRUE(cBMPparser().LoadStream(stream, image, 3, static_cast<int64_t>(bmp.size())));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{1, 2, 3, 255}));
    // The file is 54 + 4 = 58 bytes long. With 57 allowed the load must fail although the last
    // byte is there in the stream, so the length is a hard limit.
    EXPECT_FALSE(cBMPparser().LoadStream(stream, image, 3, static_cast<int64_t>(bmp.size()) - 1));
}

TEST(cBMPparser, Writes24And32Bits) {
    // 3 x 1: opaque red, half-transparent premultiplied grey, transparent.
    const auto alpha = MakeTestImage(3, 1, {R, {64, 64, 64, 128}, {0, 0, 0, 0}});
    struct Case {
        const char* what;
        // Borrowed pointer; the two test images have to outlive the table.
        const c32bppDIB* image;
        bool keep32;
        uint16_t bits;
        Bytes pixels;
    };
    const auto opaque = MakeTestImage(3, 2, {R, G, B, W, K, R});
    // For the grey pixel the matte adds 17 * 127 / 255 = 8 to blue, 34 * 127 / 255 = 16 to green
    // and 51 * 127 / 255 = 25 to red, giving 72, 80 and 89. The transparent pixel turns into the
    // matte itself.
    const Case cases[] = {
        // 12-byte rows (9 + 3 padding), bottom row first.
        {"no alpha: 24 bits even when 32 are allowed", opaque.get(), true, 24,
         {255, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}},
        // Matte 0x00112233: blue 0x11, green 0x22, red 0x33. Grey 64 + matte * 127 / 255.
        {"alpha flattened onto the matte", alpha.get(), false, 24,
         {0, 0, 255, 64 + 0x11 * 127 / 255, 64 + 0x22 * 127 / 255, 64 + 0x33 * 127 / 255, 0x11, 0x22, 0x33, 0, 0, 0}},
        {"alpha kept as 32 bits", alpha.get(), true, 32, {0, 0, 255, 255, 64, 64, 64, 128, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes out;
        ASSERT_TRUE(cBMPparser().SaveAsBMP(*c.image, c.keep32, 0x00112233, out)) << c.what;
        ASSERT_EQ(out.size(), 54 + c.pixels.size()) << c.what;
        Bytes header;
        header.push_back('B');
        header.push_back('M');
        AppendLE32(header, static_cast<uint32_t>(out.size()));
        AppendLE32(header, 0);
        AppendLE32(header, 54);
        AppendLE32(header, 40);
        AppendLE32(header, 3);
        // A positive height, so the rows are written bottom-up.
        AppendLE32(header, static_cast<uint32_t>(c.image->Height()));
        AppendLE16(header, 1);
        AppendLE16(header, c.bits);
        AppendLE32(header, 0);
        AppendLE32(header, static_cast<uint32_t>(c.pixels.size()));
        for (int i = 0; i < 4; ++i) AppendLE32(header, 0);  // resolutions and colour counts are 0
        EXPECT_EQ(Bytes(out.begin(), out.begin() + 54), header) << c.what;
        EXPECT_EQ(Bytes(out.begin() + 54, out.end()), c.pixels) << c.what;
    }
    // The 32-bit file reads back as the same premultiplied picture.
    Bytes out;
    ASSERT_TRUE(cBMPparser().SaveAsBMP(*alpha, true, 0, out));
    c32bppDIB back;
    ASSERT_TRUE(cBMPparser().LoadStream(out, back, 0, 0));
    EXPECT_EQ(StoredPixels(back), StoredPixels(*alpha));
    // Type 7, not 6: the grey 64 lies below its alpha 128, so the reader takes the colours as
    // premultiplied and does not scale them a second time.
    EXPECT_EQ(back.ImageType(), 7);

    c32bppDIB empty;
    // Filled beforehand to show that a failed save empties the buffer.
    out = {1};
    EXPECT_FALSE(cBMPparser().SaveAsBMP(empty, false, 0, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
