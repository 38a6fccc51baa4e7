/*
 * Checks how icon and cursor files become 32-bit pictures, and what is reported about them.
 * Fixture files go through LoadStream into a c32bppDIB, whose stored pixels are compared with raw
 * RGBA references converted to the same premultiplied layout. Where a fixture would hide which
 * rule applied, BitmapEntry and MakeIcon build a small file in memory, and single bytes of it are
 * then changed to reach one refusal at a time. The last tests load through c32bppDIB itself and
 * ask it for the source sizes. No test depends on another's state.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "base/ByteOrder.h"
#include "image/ImageTestUtil.h"
#include "image/cICOparser.h"

namespace {

using Px = std::array<uint8_t, 4>;
using Bytes = std::vector<uint8_t>;

Bytes Fixture(const std::string& name) { return ReadTestFile(std::string(QM_FIXTURE_DIR) + "/ico/" + name); }

// A reference RGBA file as premultiplied stored pixels, top row first.
std::vector<Px> Reference(const std::string& name) {
    // Premultiplying truncates like integer division: red 200 at alpha 128 gives 200 * 128 / 255 =
    // 100. Red and blue change places because stored pixels run blue, green, red, alpha. The
    // comparison is exact, so rounding differently here would fail the tests.
    const Bytes rgba = Fixture(name);
    std::vector<Px> out;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const uint32_t a = rgba[i + 3];
        out.push_back({static_cast<uint8_t>(rgba[i + 2] * a / 255), static_cast<uint8_t>(rgba[i + 1] * a / 255),
                       static_cast<uint8_t>(rgba[i] * a / 255), static_cast<uint8_t>(a)});
    }
    return out;
}

TEST(cICOparser, ReadsEntriesLikeIcotool) {
    struct Case {
        const char* file;
        int32_t wantW, wantH, wantDepth;
        const char* reference;
        int32_t type, alpha;
    };
    // Type and alpha are the values expected from the image after loading. In this table masked
    // entries give type 3 for icons and 5 for cursors, while 32-bit entries give 8 and 12. The
    // mask files are asked for 32 x 32 but yield their 8 x 4 entry, so the wanted size only
    // selects and does not scale.
    const Case cases[] = {
        {"sizes.ico", 32, 32, 32, "sizes_2_32x32x32.rgba", 8, 2},
        {"sizes.ico", 16, 16, 1, "sizes_1_16x16x1.rgba", 3, 0},
        {"sizes.ico", 48, 48, 1, "sizes_3_48x48x1.rgba", 3, 0},
        {"mask8.ico", 32, 32, 32, "mask8_1_8x4x8.rgba", 3, 1},
        {"mask4.ico", 32, 32, 32, "mask4_1_8x4x4.rgba", 3, 1},
        {"mask.cur", 32, 32, 32, "mask_1_8x4x4.rgba", 5, 1},
        {"arrow.cur", 32, 32, 32, "arrow_1_32x32x32.rgba", 12, 2},
    };
    for (const Case& c : cases) {
        const Bytes file = Fixture(c.file);
        // Stops on an empty fixture, so that a missing file is reported as such and not as a
        // parser failure.
        ASSERT_FALSE(file.empty()) << c.file;
        c32bppDIB image;
        ASSERT_TRUE(cICOparser().LoadStream(file, c.wantW, c.wantH, image, 0, 0, c.wantDepth, 0)) << c.file;
        ASSERT_TRUE(image.HasImage()) << c.file << " " << c.wantW;
        EXPECT_EQ(StoredPixels(image), Reference(c.reference)) << c.file << " " << c.wantW;
        EXPECT_EQ(image.ImageType(), c.type) << c.file;
        EXPECT_EQ(image.Alpha(), c.alpha) << c.file;
    }
}

TEST(cICOparser, PngEntry) {
    const Bytes file = Fixture("png256.ico");
    cICOparser reader;
    ASSERT_TRUE(reader.ReadDirectory(file, 0, 0));
    ASSERT_EQ(reader.IconCount(), 2);
    EXPECT_TRUE(reader.IsIconPNG(1));
    EXPECT_FALSE(reader.IsIconPNG(2));
    EXPECT_EQ(reader.Width(1), 256);
    EXPECT_EQ(reader.BitDepth(1), 32);
    c32bppDIB image;
    ASSERT_TRUE(reader.LoadStream(file, 256, 256, image, 0, 0, 32, 0));
    ASSERT_TRUE(image.HasImage());
    EXPECT_EQ(image.Width(), 256);
    EXPECT_EQ(image.ImageType(), 11);
    const Px p = StoredPixel(image, 100, 100);
    EXPECT_EQ(p[3], 204);
    // The source pixel has blue 30 and red 10 at alpha 204, so about 24 and 8 are stored; the
    // tolerance of 1 allows for either rounding.
    EXPECT_NEAR(p[0], 30 * 204 / 255, 1);
    EXPECT_NEAR(p[2], 10 * 204 / 255, 1);
    // A PNG entry the PNG reader refuses is not claimed.
    Bytes broken = file;
    // The first entry's data offset field starts at 6 + 12 = 18, low byte first. Its top byte is
    // ignored, so the fixture's first entry must start below 16 MiB.
    const uint32_t offset = broken[18] | broken[19] << 8 | broken[20] << 16;
    broken[offset + 33] ^= 0xFF;  // inside the header chunk: its check fails
    broken[offset + 29] = 0;      // width 0 in the same chunk
    c32bppDIB none;
    cICOparser().LoadStream(broken, 256, 256, none, 0, 0, 32, 0);
    EXPECT_FALSE(none.HasImage());
}

// --- hand-made icons: one 32-bit or 8-bit bitmap entry per size, each
// filled with its own grey level so the chosen one can be told apart.
struct EntrySpec {
    // Only 8 gets a palette and index bytes; any other bit count is written with four bytes per
    // pixel, so use 8 or 32.
    int32_t w, h, bits;
    uint8_t level;
};

// Builds one entry: a 40-byte header, the palette if there is one, the colour rows, then the 1-bit
// mask. The header height is doubled because it counts colour and mask rows together.
Bytes BitmapEntry(const EntrySpec& s) {
    Bytes d(40, 0);
    auto put32 = [&](size_t at, uint32_t v) { WriteLE32(d.data() + at, v); };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(s.w));
    put32(8, static_cast<uint32_t>(s.h * 2));
    d[12] = 1;
    d[14] = static_cast<uint8_t>(s.bits);
    // Rows are padded to 4 bytes: 8 bits at width 5 need 40 bits, which become 8 bytes. Only the
    // 8-bit branch needs this, as 32-bit rows are already aligned.
    const size_t rowBytes = static_cast<size_t>((s.bits * s.w + 31) / 32 * 4);
    if (s.bits == 8) {
        // Palette entry i is grey i, so a pixel index equal to the level shows that same grey.
        for (int i = 0; i < 256; ++i) d.insert(d.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0});
        d.insert(d.end(), rowBytes * static_cast<size_t>(s.h), s.level);
    } else {
        for (int i = 0; i < s.w * s.h; ++i) d.insert(d.end(), {s.level, s.level, s.level, 255});
    }
    d.insert(d.end(), static_cast<size_t>((s.w + 31) / 32 * 4 * s.h), 0);  // mask: all opaque
    return d;
}

// Lays out a 6-byte header, one 16-byte record per entry, then the entries' data in the same
// order. The type and count keep only their low byte, sizes and offsets three bytes, and a width
// or height of 256 is written as 0.
Bytes MakeIcon(const std::vector<EntrySpec>& specs, uint16_t type = 1) {
    Bytes out = {0, 0, static_cast<uint8_t>(type), 0, static_cast<uint8_t>(specs.size()), 0};
    std::vector<Bytes> data;
    // Data starts after the whole directory: with two entries the first offset is 6 + 32 = 38.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * specs.size());
    for (const EntrySpec& s : specs) {
        data.push_back(BitmapEntry(s));
        const uint32_t n = static_cast<uint32_t>(data.back().size());
        out.insert(out.end(), {static_cast<uint8_t>(s.w & 255), static_cast<uint8_t>(s.h & 255), 0, 0, 1, 0,
                               static_cast<uint8_t>(s.bits), 0, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                               static_cast<uint8_t>(n >> 16), 0, static_cast<uint8_t>(offset),
                               static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset >> 16), 0});
        offset += n;
    }
    for (const Bytes& d : data) out.insert(out.end(), d.begin(), d.end());
    return out;
}

TEST(cICOparser, ChoosesTheEntryForTheWantedSizeAndDepth) {
    struct Case {
        const char* what;
        std::vector<EntrySpec> entries;
        int32_t w, depth;
        uint8_t chosenLevel;
    };
    // The bracketed numbers fit a score, lower being better, of twice the size difference plus the
    // depth difference: 48 at 8 bits against 32 at 32 bits gives 2 * 16 + 24 = 56. The second pass
    // applies when every entry is smaller than wanted, and there a tie goes to the later entry
    // instead of the earlier.
    const Case cases[] = {
        {"exact size wins", {{16, 16, 32, 1}, {32, 32, 32, 2}, {48, 48, 32, 3}}, 32, 32, 2},
        {"48 (32) beats 64 (64)", {{48, 48, 32, 1}, {64, 64, 32, 2}}, 32, 32, 1},
        {"only smaller: the second pass takes 24", {{16, 16, 32, 1}, {24, 24, 32, 2}}, 32, 32, 2},
        {"at 48, 32 bits (32) beat 8 bits (56)", {{48, 48, 8, 1}, {48, 48, 32, 2}}, 32, 32, 2},
        {"equal scores: the earlier", {{48, 48, 32, 1}, {48, 48, 32, 2}}, 32, 32, 1},
        {"equal scores in the second pass: the later", {{16, 16, 32, 1}, {16, 16, 32, 2}}, 32, 32, 2},
        {"wanted depth 8", {{32, 32, 32, 1}, {32, 32, 8, 2}}, 32, 8, 2},
        {"second pass compares with 32 bits", {{16, 16, 8, 1}, {16, 16, 32, 2}}, 32, 8, 2},
        {"wanted size 0 counts as 32", {{16, 16, 32, 1}, {32, 32, 32, 2}}, 0, 32, 2},
    };
    for (const Case& c : cases) {
        const Bytes file = MakeIcon(c.entries);
        c32bppDIB image;
        ASSERT_TRUE(cICOparser().LoadStream(file, c.w, c.w, image, 0, 0, c.depth, 0)) << c.what;
        ASSERT_TRUE(image.HasImage()) << c.what;
        // One channel identifies the entry, since the pixels are grey and opaque and
        // premultiplying leaves the level as it is.
        EXPECT_EQ(StoredPixel(image, 0, 0)[0], c.chosenLevel) << c.what;
    }
}

TEST(cICOparser, DirectoryProperties) {
    const Bytes file = MakeIcon({{16, 16, 8, 1}, {32, 32, 32, 2}});
    cICOparser reader;
    ASSERT_TRUE(reader.ReadDirectory(file, 0, 0));
    ASSERT_EQ(reader.IconCount(), 2);
    EXPECT_EQ(reader.Width(1), 16);
    EXPECT_EQ(reader.BitDepth(1), 8);
    EXPECT_EQ(reader.ColorCount(1), 256);
    EXPECT_EQ(reader.ColorCount(2), 0);
    // Entry numbers start at 1. The colour bytes of the first follow the file header, two
    // directory records, the bitmap header and 256 palette entries of 4 bytes: 1102.
    EXPECT_EQ(reader.ColorByteOffset(1), 6 + 32 + 40 + 1024);
    // A number past the last entry gives 0.
    EXPECT_EQ(reader.Width(3), 0);
}

TEST(cICOparser, RefusesOrDropsBadFiles) {
    const Bytes good = MakeIcon({{4, 4, 32, 9}});
    // Offsets below 6 hit the file header, 6 + n the directory record and 6 + 16 + n the bitmap
    // header. The good file has 142 bytes, so a count of 9 needs 6 + 9 * 16 = 150 and runs past
    // the end.
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) { return Patched(good, at, bytes); };
    using Why = ReadRefusal;
    struct Case {
        const char* what;
        Bytes file;
        bool claimed;
        ReadRefusal why;
    };
    const Case cases[] = {
        {"reserved not 0", with(0, {1}), false, Why::NotMine},
        {"type 3", with(2, {3}), false, Why::NotMine},
        {"count 0", with(4, {0}), false, Why::BadHeader},
        {"directory past the end", with(4, {9}), false, Why::Truncated},
        {"entry sizes past the end", with(6 + 8, {0xFF, 0xFF}), false, Why::Truncated},
        {"entry data outside the file", with(6 + 12, {0xFF, 0xFF, 0xFF}), false, Why::BadData},
        {"five bytes", Bytes(good.begin(), good.begin() + 5), false, Why::Truncated},
        // Claimed, but no picture comes out.
        {"header width differs from the directory", with(6 + 16 + 4, {5}), true, Why::BadHeader},
        {"bit count 7 in the header", with(6 + 16 + 14, {7}), true, Why::BadHeader},
    };
    for (const Case& c : cases) {
        c32bppDIB image;
        cICOparser reader;
        // A true result only means the data was taken as an icon; whether a picture came out must
        // be asked of the image. The reader is kept in a variable so its refusal can be read
        // afterwards.
        const bool claimed = reader.LoadStream(c.file, 32, 32, image, 0, 0, 32, 0);
        EXPECT_EQ(claimed, c.claimed) << c.what;
        EXPECT_FALSE(image.HasImage()) << c.what;
        EXPECT_EQ(reader.Refusal(), c.why) << c.what << ": " << ReadRefusalName(reader.Refusal());
    }
    // The header's own bit count stands in for a directory without one.
    {
        c32bppDIB image;
        EXPECT_TRUE(cICOparser().LoadStream(with(6 + 6, {0}), 32, 32, image, 0, 0, 32, 0));
        EXPECT_TRUE(image.HasImage());
    }
    // An 8-bit entry's mask cut short gives no picture.
    Bytes eight = MakeIcon({{4, 4, 8, 9}});
    // The full entry has 1096 bytes. Only the size field is lowered to 1080, and the mask bytes
    // stay in the file, so the refusal shows that the directory's size is the limit.
    eight[6 + 8] = static_cast<uint8_t>(40 + 1024 + 16);  // colour data only, mask missing
    eight[6 + 9] = static_cast<uint8_t>((40 + 1024 + 16) >> 8);
    c32bppDIB image;
    cICOparser reader;
    EXPECT_TRUE(reader.LoadStream(eight, 32, 32, image, 0, 0, 32, 0));
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(reader.Refusal(), ReadRefusal::Truncated);
}

TEST(cICOparser, ThirtyTwoBitsWithoutAlphaAreClear) {
    Bytes file = MakeIcon({{2, 2, 32, 7}});
    // Pixels start at 62, so this clears the alpha bytes at 65, 69, 73 and 77 and leaves the
    // colour level 7.
    for (size_t i = 6 + 16 + 40 + 3; i < 6 + 16 + 40 + 16; i += 4) file[i] = 0;
    c32bppDIB image;
    ASSERT_TRUE(cICOparser().LoadStream(file, 32, 32, image, 0, 0, 32, 0));
    // The mask marks these pixels opaque, yet they come out clear: a 32-bit entry with zero alpha
    // does not fall back to its mask.
    EXPECT_EQ(StoredPixels(image), std::vector<Px>(4, Px{0, 0, 0, 0}));
    EXPECT_EQ(image.Alpha(), 0);
    EXPECT_EQ(image.ImageType(), 8);
}

}  // namespace

namespace {

// The container lists the entries of the icon file it was read from.
TEST(SourceIconSizes, ListsKeptIconEntriesInFileOrder) {
    // Expected fields are width, height, bit depth and colour count, with -1 as the count for 32
    // bits.
    struct Case {
        const char* file;
        std::vector<IconSourceSize> expected;
    } cases[] = {
        {"sizes.ico", {{16, 16, 1, 2}, {32, 32, 32, -1}, {48, 48, 1, 2}}},
        {"mask4.ico", {{8, 4, 4, 16}}},
        {"mask8.ico", {{8, 4, 8, 256}}},
        {"arrow.cur", {{32, 32, 32, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c32bppDIB image;
        // The last argument keeps the source bytes, which the full list of entries needs; the next
        // test loads without it.
        ASSERT_TRUE(image.LoadPicture_Stream(Fixture(c.file), 32, 32, 0, 0, true));
        EXPECT_EQ(image.SourceIconSizes(), c.expected);
    }
}

TEST(SourceIconSizes, WithoutKeptBytesOrForOtherPictures) {
    c32bppDIB image;
    EXPECT_TRUE(image.SourceIconSizes().empty());  // no picture
    ASSERT_TRUE(image.LoadPicture_Stream(Fixture("sizes.ico"), 48, 48));  // bytes not kept
    // Without the bytes, the loaded picture describes itself: one 48 x 48 entry at 32 bits,
    // although the file holds that size at 1 bit.
    EXPECT_EQ(image.SourceIconSizes(), (std::vector<IconSourceSize>{{48, 48, 32, -1}}));

    c32bppDIB plain;
    ASSERT_TRUE(plain.InitializeDIB(4, 4));  // ImageType 0
    EXPECT_TRUE(plain.SourceIconSizes().empty());
}

}  // namespace
