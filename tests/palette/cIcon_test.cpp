/*
 * Tests an icon container from its image list to file bytes and back: images are added under a key
 * of width, height and depth, written behind a directory, read again and compared. An image is a
 * pair of bitmaps, one for colour and a 1-bit mask, both reached by index. Adding with sorting can
 * move images, so an index has to be looked up again or follow from the key order. Later tests
 * reduce a 32-bit picture to 8 bits and hand the saved file to external tools.
 */
#include "base/ByteOrder.h"
#include "palette/icon/cIcon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "PaletteTestUtil.h"
#include "palette/dib/DibPixels.h"
#include "palette/icon/modCreateIcon.h"

TEST(cIcon, AddFormatKeysAndSorting) {
    cIcon icon;
    // The result is the index where the image landed, or -1 when the key is already present or the
    // depth is refused. The order of these calls matters, since an insertion further up raises the
    // indexes after it: 48 x 48 moves from 1 to 2 once 16 x 16 is in.
    EXPECT_EQ(icon.AddFormat(32, 32, 32), 0);
    EXPECT_EQ(icon.AddFormat(32, 32, 32), -1);
    EXPECT_EQ(icon.Count(), 1);
    EXPECT_EQ(icon.AddFormat(48, 48, 32), 1);
    EXPECT_EQ(icon.AddFormat(16, 16, 32), 0);
    EXPECT_EQ(icon.GetFormatIndex(48, 48, 32), 2);
    EXPECT_EQ(icon.AddFormat(16, 16, 8), 0);  // "01601608" before "01601632"
    EXPECT_EQ(icon.GetFormatIndex(16, 16, 32), 1);
    EXPECT_EQ(icon.GetFormatIndex(24, 24, 32), -1);
    EXPECT_EQ(icon.AddFormat(8, 8, 7), -1);
    EXPECT_EQ(icon.Count(), 4);
    // Without sorting the new image goes last.
    EXPECT_EQ(icon.AddFormat(4, 4, 1, false), 4);
    // The key of the 4 x 4 image starts with 004, below 016, so sorting brings it from index 4 to
    // 0. The offsets are checked after this move and must follow the new order, starting at 6 + 16
    // * 5 = 86.
    icon.SortByFormat();
    EXPECT_EQ(icon.GetFormatIndex(4, 4, 1), 0);
    // Offsets run on from the directory in image order.
    uint32_t offset = 6 + 16 * 5;
    for (int16_t i = 0; i < icon.Count(); ++i) {
        EXPECT_EQ(icon.Entry(i)->imageOffset, offset);
        offset += icon.Entry(i)->bytesInResource;
    }
    EXPECT_EQ(icon.ImagesSize(), static_cast<int32_t>(offset - 6 - 16 * 5));
}

TEST(cIcon, NewFormatsStartBlackAndTransparent) {
    cIcon icon;
    for (int bpp : {1, 4, 8, 24, 32}) ASSERT_GE(icon.AddFormat(20, 3, bpp), 0);
    for (int bpp : {1, 4, 8, 24, 32}) {
        const int16_t i = icon.GetFormatIndex(20, 3, bpp);
        const cDIB& x = *icon.oXORDIB(i);
        const cDIB& a = *icon.oANDDIB(i);
        for (int32_t k = 0; k < x.Size(); ++k) ASSERT_EQ(x.lpBits()[k], 0) << bpp;
        // The mask is read pixel by pixel because 20 pixels fill only part of a 4-byte row; the 12
        // padding bits are left out of the check.
        for (int y = 0; y < 3; ++y)
            for (int px = 0; px < 20; ++px) ASSERT_EQ(GetPackedIndex(a.Row(y), px, 1), 1) << bpp;
        EXPECT_EQ(a.GetPalette(), (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
    }
    // Default tables: 4 bits the standard colours, 8 bits the spectrum.
    const std::vector<uint8_t> ega = icon.oXORDIB(icon.GetFormatIndex(20, 3, 4))->GetPalette();
    // A table entry takes four bytes with blue first, so + 2 reads red here and + 1 reads green
    // below.
    EXPECT_EQ(ega[9 * 4 + 2], 255);  // entry 9 pure red
    const std::vector<uint8_t> spectrum = icon.oXORDIB(icon.GetFormatIndex(20, 3, 8))->GetPalette();
    EXPECT_EQ(spectrum[16 * 4 + 1], 217);  // entry 16 (255, 217, 217)
}

TEST(cIcon, SavedFileLayout) {
    cIcon icon;
    ASSERT_EQ(icon.AddFormat(32, 32, 32), 0);
    const std::vector<uint8_t> file = icon.SaveToBytes();
    // 6 + 16 bytes of header and directory, 40 of bitmap header, 32 * 32 * 4 = 4096 of colour and
    // 32 * 4 = 128 of mask add up to 4286.
    ASSERT_EQ(file.size(), 4286u);
    EXPECT_EQ(ReadLE16(&file[0]), 0);
    EXPECT_EQ(ReadLE16(&file[2]), 1);
    EXPECT_EQ(ReadLE16(&file[4]), 1);
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    EXPECT_EQ(ReadLE16(&file[10]), 1);
    EXPECT_EQ(ReadLE16(&file[12]), 32);
    EXPECT_EQ(ReadLE32(&file[14]), 4264u);
    EXPECT_EQ(ReadLE32(&file[18]), 22u);
    EXPECT_EQ(ReadLE32(&file[22]), 40u);
    EXPECT_EQ(ReadLE32(&file[26]), 32u);
    // The bitmap header counts colour and mask rows together, 32 + 32, while the directory byte
    // above holds the plain height.
    EXPECT_EQ(ReadLE32(&file[30]), 64u);
    EXPECT_EQ(ReadLE16(&file[36]), 32);
    EXPECT_EQ(file[22 + 40 + 4096], 0xFF);  // the mask after the colour rows

    cIcon big;
    ASSERT_EQ(big.AddFormat(256, 256, 32), 0);
    ASSERT_EQ(big.AddFormat(300, 16, 8), 1);
    const std::vector<uint8_t> bigFile = big.SaveToBytes();
    // A side has one byte in the directory, so 256 and above become 0. The second entry starts at
    // 6 + 16 = 22.
    EXPECT_EQ(bigFile[6], 0);  // 256
    EXPECT_EQ(bigFile[7], 0);
    EXPECT_EQ(bigFile[22], 0);   // 300 is written as 0 too, not 44
    EXPECT_EQ(bigFile[23], 16);

    cIcon empty;
    EXPECT_TRUE(empty.SaveToBytes().empty());
    EXPECT_FALSE(empty.SaveToFile((TestTempDir() / "empty.ico").u16string()));
}

TEST(cIcon, CursorsAndRemoval) {
    cIcon cursor;
    cursor.SetResourceType(2);
    ASSERT_EQ(cursor.AddFormat(32, 32, 1), 0);
    EXPECT_EQ(cursor.HotSpotX(0), 0);
    EXPECT_EQ(cursor.HotSpotY(0), 0);
    cursor.SetHotSpotX(0, 5);
    cursor.SetHotSpotY(0, 9);
    const std::vector<uint8_t> file = cursor.SaveToBytes();
    EXPECT_EQ(ReadLE16(&file[2]), 2);
    // A cursor's directory entry keeps the hot spot in the two fields that hold planes and bit
    // depth for an icon, so bytes 10 and 12 read 5 and 9 instead of 1 and 32.
    EXPECT_EQ(ReadLE16(&file[10]), 5);
    EXPECT_EQ(ReadLE16(&file[12]), 9);
    // The only image left cannot be removed.
    EXPECT_FALSE(cursor.RemoveFormat(0));

    cIcon icon;
    icon.AddFormat(16, 16, 32);
    icon.AddFormat(32, 32, 32);
    icon.AddFormat(48, 48, 32);
    // With three entries the first image starts at 6 + 16 * 3 = 54. After the removal the
    // directory ends at 38, which leaves a gap of 16 bytes, so the reader must follow the stored
    // offsets and not expect data right behind the directory.
    const uint32_t firstOffset = icon.Entry(0)->imageOffset;
    ASSERT_TRUE(icon.RemoveFormat(0));
    EXPECT_EQ(icon.Count(), 2);
    EXPECT_EQ(icon.GetFormatIndex(16, 16, 32), -1);
    EXPECT_EQ(icon.Width(0), 32);
    // The offsets still leave room for the removed entry: a readable file.
    EXPECT_EQ(icon.Entry(0)->imageOffset, firstOffset);
    cIcon back;
    ASSERT_TRUE(back.LoadFromBytes(icon.SaveToBytes()));
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Width(1), 48);
}

TEST(cIcon, RoundTripKeepsEveryByte) {
    std::mt19937 random(11);
    cIcon icon;
    for (int bpp : {1, 4, 8, 24, 32}) {
        // The widths 6, 9, 13, 29 and 37 rise with the depth, so each image sorts last and the
        // indexes already handed out stay valid.
        const int16_t i = icon.AddFormat(static_cast<int16_t>(5 + bpp), 7, bpp);
        ASSERT_GE(i, 0);
        // The fill covers the whole buffer, row padding included, so padding lost on the way
        // through the file would show in the byte comparison.
        for (cDIB* d : {icon.oXORDIB(i), icon.oANDDIB(i)})
            for (int32_t k = 0; k < d->Size(); ++k) d->lpBits()[k] = static_cast<uint8_t>(random());
    }
    const auto file = TestTempDir() / "round.ico";
    ASSERT_TRUE(icon.SaveToFile(file.u16string()));
    cIcon back;
    ASSERT_TRUE(back.LoadFromFile(file.u16string()));
    ASSERT_EQ(back.Count(), 5);
    EXPECT_EQ(back.SaveToBytes(), icon.SaveToBytes());
    for (int16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back.oXORDIB(i)->GetPalette(), icon.oXORDIB(i)->GetPalette());
        EXPECT_EQ(back.BPP(i), icon.BPP(i));
    }
}

TEST(cIcon, HostileFilesFailAndKeepTheType) {
    cIcon source;
    source.AddFormat(16, 16, 8);
    const std::vector<uint8_t> good = source.SaveToBytes();
    // Gives a copy of the good file with some bytes replaced, so a case differs from a readable
    // file in one field. The replacement must fit inside the file, as the copy does not check it.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + at);
        return b;
    };
    const size_t image = 22;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Fields are little-endian: {0, 0, 1, 0} is a width of 65536 and {0xE0, 0xFF, 0xFF, 0xFF} a
    // height of -32. As the header height covers colour and mask, a height of 1 leaves no full row
    // for either.
    const Case cases[] = {
        {"too short", {0, 0, 1}},
        {"directory past the end", with(4, {9, 0})},
        {"offset past the end", with(18, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"size past the end", with(14, {0xFF, 0xFF, 0, 0})},
        {"size smaller than the image", with(14, {40, 0, 0, 0})},
        {"header not 40 bytes", with(image, {12, 0, 0, 0})},
        {"zero width", with(image + 4, {0, 0, 0, 0})},
        {"huge width", with(image + 4, {0, 0, 1, 0})},
        {"negative height", with(image + 8, {0xE0, 0xFF, 0xFF, 0xFF})},
        {"height 1", with(image + 8, {1, 0, 0, 0})},
        {"depth 3", with(image + 14, {3, 0})},
        {"compressed", with(image + 16, {1, 0, 0, 0})},
        {"PNG image", with(image, {0x89, 'P', 'N', 'G'})},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
    };
    for (const Case& c : cases) {
        cIcon icon;
        // Type 2 and one image are set beforehand, so the checks show that a failed load drops the
        // old image but does not take over type 1 from the file.
        icon.SetResourceType(2);
        icon.AddFormat(8, 8, 32);
        EXPECT_FALSE(icon.LoadFromBytes(c.bytes)) << c.what;
        EXPECT_EQ(icon.Count(), 0) << c.what;
        EXPECT_EQ(icon.ResourceType(), 2) << c.what;
    }
    cIcon ok;
    EXPECT_TRUE(ok.LoadFromBytes(good));
    EXPECT_FALSE(ok.LoadFromFile((TestTempDir() / "missing.ico").u16string()));
}

namespace {
// A 32 x 32 picture: an opaque red-to-blue gradient with a transparent
// left half of the first 8 rows and alpha 127 / 128 at two probe pixels.
cDIB SamplePicture() {
    cDIB dib;
    // EXPECT is needed here because ASSERT returns without a value, which a function returning a
    // cDIB cannot do.
    EXPECT_TRUE(dib.Create(32, 32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The products peak at 248 and 124, so no channel wraps. Pixel (30, 30) becomes red
            // 240, green 120, blue 15, the values that later checks compare with.
            const uint8_t a = (y < 8 && x < 16) ? 0 : 255;
            Put32(dib, x, y, static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(255 - x * 8),
                  a);
        }
    Put32(dib, 20, 20, 10, 200, 30, 127);
    Put32(dib, 21, 20, 10, 200, 30, 128);
    return dib;
}
}  // namespace

TEST(cIcon, EightBitFormatFromAPicture) {
    cIcon icon;
    ASSERT_EQ(icon.AddFormat(32, 32, 32), 0);
    const cDIB picture = SamplePicture();
    picture.CloneTo(*icon.oXORDIB(0));
    // The key ending in 08 sorts ahead of the one ending in 32, so the new image takes index 0 and
    // the picture moves to 1. The bitmaps are therefore fetched after this call.
    ASSERT_EQ(icon.AddFormat(32, 32, 8), 0);
    const int16_t i32 = icon.GetFormatIndex(32, 32, 32);
    ASSERT_EQ(i32, 1);
    cDIB& xor8 = *icon.oXORDIB(0);
    cDIB& and8 = *icon.oANDDIB(0);
    Make8bppIconFormat(xor8, and8, *icon.oXORDIB(i32));

    const std::vector<uint8_t> table = xor8.GetPalette();
    // The table is sorted brightest first; the transparent pixels use the
    // entry nearest black, and both alpha probes land on the right side.
    EXPECT_EQ(GetPackedIndex(and8.Row(20), 20, 1), 1);
    EXPECT_EQ(GetPackedIndex(and8.Row(20), 21, 1), 0);
    EXPECT_EQ(GetPackedIndex(and8.Row(3), 3, 1), 1);
    EXPECT_EQ(GetPackedIndex(and8.Row(3), 20, 1), 0);
    // Both probes have the same colour, so only alpha decides: 127 sets the mask bit, 128 leaves
    // it clear. The table bytes are joined with |, which gives 0 only when all three are 0.
    const uint8_t black = xor8.Row(20)[20];
    EXPECT_EQ(table[black * 4] | table[black * 4 + 1] | table[black * 4 + 2], 0);
    EXPECT_EQ(xor8.Row(3)[3], black);
    // Opaque pixels are near their colour (dithered into 255 colours).
    const uint8_t k = xor8.Row(30)[30];
    EXPECT_NEAR(table[k * 4 + 2], 240, 24);
    EXPECT_NEAR(table[k * 4], 15, 24);
    // The 32-bit picture is not changed by the reduction.
    EXPECT_EQ(Get32(*icon.oXORDIB(i32), 20, 20), (std::array<uint8_t, 4>{10, 200, 30, 127}));
}

#ifndef _WIN32
TEST(cIcon, ReferenceToolsReadOurFiles) {
    REQUIRE_TOOL("icotool");
    REQUIRE_TOOL("convert");
    cIcon icon;
    ASSERT_EQ(icon.AddFormat(32, 32, 32), 0);
    // Picture rows lie bottom row first: memory row 31 - y is picture row y.
    const cDIB picture = SamplePicture();
    cDIB& x32 = *icon.oXORDIB(0);
    for (int y = 0; y < 32; ++y) std::memcpy(x32.Row(31 - y), picture.Row(y), 128);
    // A new mask starts with every bit set, which would mark the whole picture as transparent;
    // clearing it leaves transparency to the alpha channel.
    icon.oANDDIB(0)->Cls(0);
    ASSERT_EQ(icon.AddFormat(32, 32, 8), 0);
    Make8bppIconFormat(*icon.oXORDIB(0), *icon.oANDDIB(0), *icon.oXORDIB(1));
    // The 16 x 16 image sorts first, which puts the 8-bit image at 1 and the 32-bit one at 2, the
    // numbers used in the convert calls below.
    ASSERT_EQ(icon.AddFormat(16, 16, 4), 0);
    const auto file = TestTempDir() / "tools.ico";
    ASSERT_TRUE(icon.SaveToFile(file.u16string()));

    const auto listing = RunTool("icotool -l " + file.string());
    ASSERT_TRUE(listing.has_value());
    EXPECT_NE(listing->find("--width=16 --height=16 --bit-depth=4"), std::string::npos) << *listing;
    EXPECT_NE(listing->find("--width=32 --height=32 --bit-depth=8"), std::string::npos) << *listing;
    EXPECT_NE(listing->find("--width=32 --height=32 --bit-depth=32"), std::string::npos) << *listing;

    // ImageMagick decodes the 32-bit image to our pixels, upright; the 8-bit
    // image shows the alpha threshold through its mask.
    const auto rgba = RunTool("convert 'ICO:" + file.string() + "[2]' -depth 8 rgba:-");
    ASSERT_TRUE(rgba.has_value());
    ASSERT_EQ(rgba->size(), 32u * 32u * 4u);
    auto px = [&](const std::string& data, int x, int y) {
        const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + (y * 32 + x) * 4;
        return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(*rgba, 31, 31), Get32(picture, 31, 31));
    EXPECT_EQ(px(*rgba, 0, 0)[3], 0);
    EXPECT_EQ(px(*rgba, 21, 20), (std::array<uint8_t, 4>{10, 200, 30, 128}));

    const auto rgba8 = RunTool("convert 'ICO:" + file.string() + "[1]' -depth 8 rgba:-");
    ASSERT_TRUE(rgba8.has_value());
    ASSERT_EQ(rgba8->size(), 32u * 32u * 4u);
    EXPECT_EQ(px(*rgba8, 20, 20)[3], 0);
    EXPECT_EQ(px(*rgba8, 21, 20)[3], 255);
    EXPECT_EQ(px(*rgba8, 3, 3)[3], 0);
    // Row 12 lies below the eight rows with the transparent left half, so the same column is
    // opaque here.
    EXPECT_EQ(px(*rgba8, 3, 12)[3], 255);
    EXPECT_NEAR(px(*rgba8, 30, 30)[0], 240, 24);

    // And our reader takes what icotool writes.
    const auto png = TestTempDir() / "tools.png";
    ASSERT_TRUE(RunTool("convert -size 24x20 xc:'rgba(10,20,30,1)' -type TrueColorAlpha PNG32:" + png.string()));
    const auto made = TestTempDir() / "made.ico";
    ASSERT_TRUE(RunTool("icotool -c -o " + made.string() + " " + png.string()).has_value());
    cIcon theirs;
    const std::vector<uint8_t> theirBytes = ReadBytes(made);
    if (theirs.LoadFromBytes(theirBytes)) {
        EXPECT_EQ(theirs.Width(0), 24);
        // icotool stores one colour as a 1-bit image with a two-entry table.
        const cDIB& x = *theirs.oXORDIB(0);
        ASSERT_LE(x.BPP(), 8);
        // The tool picks the depth, so the index is unpacked with the depth that was read and then
        // looked up in the table.
        const uint8_t k = GetPackedIndex(x.Row(5), 5, x.BPP());
        const std::vector<uint8_t> table = x.GetPalette();
        EXPECT_EQ(table[k * 4 + 2], 10);
        EXPECT_EQ(table[k * 4 + 1], 20);
        EXPECT_EQ(table[k * 4], 30);
        EXPECT_EQ(GetPackedIndex(theirs.oANDDIB(0)->Row(5), 5, 1), 0);
    } else {
        ADD_FAILURE() << "icotool's file was refused";
    }
}
#endif
