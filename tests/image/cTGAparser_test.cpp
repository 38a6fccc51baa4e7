/*
 * Checks cTGAparser in both directions. For reading, MakeTga turns a TgaSpec into file bytes,
 * which are loaded and compared with the expected pixels or the expected reason for refusal. For
 * writing, Save encodes an image from MakeTestImage, and the tests look at header bytes, packets,
 * colour map, extension area and footer by their offsets. The last test joins the halves by
 * loading what was saved. Pixels are given with the top row first, while the file's rows run
 * bottom-up unless the descriptor says otherwise.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "base/ByteOrder.h"
#include "image/ImageTestUtil.h"
#include "image/cTGAparser.h"

namespace {

using Px = std::array<uint8_t, 4>;
using Bytes = std::vector<uint8_t>;

// The defaults describe a 1 x 1 uncompressed 24-bit true-colour file with bottom-up rows, so a
// test names just the fields it changes. Designated initialisers must follow the order of
// declaration.
struct TgaSpec {
    uint8_t mapType = 0, type = 2;
    uint16_t mapFirst = 0, mapLength = 0;
    uint8_t mapBits = 0;
    uint16_t width = 1, height = 1;
    uint8_t depth = 24, descriptor = 0;
    Bytes id = {}, map = {}, pixels = {}, extension = {};
    bool footer = true;
};

// Fields and payload are written as given, without a check that they agree, which lets a test
// build broken files such as a colour map of length 0.
Bytes MakeTga(const TgaSpec& s) {
    Bytes b{static_cast<uint8_t>(s.id.size()), s.mapType, s.type};
    AppendLE16(b, s.mapFirst);
    AppendLE16(b, s.mapLength);
    b.push_back(s.mapBits);
    AppendLE16(b, 0);
    AppendLE16(b, 0);
    AppendLE16(b, s.width);
    AppendLE16(b, s.height);
    b.push_back(s.depth);
    b.push_back(s.descriptor);
    b.insert(b.end(), s.id.begin(), s.id.end());
    b.insert(b.end(), s.map.begin(), s.map.end());
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    // The extension area is found by its offset from the start of the file, and 0 stands for none.
    // Without a footer nothing points to the area.
    uint32_t ext = 0;
    if (!s.extension.empty()) {
        ext = static_cast<uint32_t>(b.size());
        b.insert(b.end(), s.extension.begin(), s.extension.end());
    }
    if (s.footer) {
        AppendLE16(b, ext & 0xFFFF);
        AppendLE16(b, ext >> 16);
        for (int i = 0; i < 4; ++i) b.push_back(0);
        const char sig[] = "truevision-xfile.";  // case does not matter
        // sizeof takes the final zero byte along: 17 characters and 1 zero, after 8 offset bytes,
        // make the 26-byte footer.
        b.insert(b.end(), sig, sig + sizeof(sig));
    }
    return b;
}

// An extension area whose attributes type is `attributes`.
Bytes Extension(uint8_t attributes) {
    // The area is 495 bytes long and starts with its own size, 0x01EF in little-endian order; the
    // attributes type is its last byte.
    Bytes e(495, 0);
    e[0] = 0xEF;
    e[1] = 0x01;
    e[494] = attributes;
    return e;
}

// Pixels are in stored order, blue, green, red, alpha, with premultiplied colours.
constexpr Px kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlue{255, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr Px kClear{0, 0, 0, 0};

struct ReadCase {
    const char* what;
    TgaSpec spec;
    std::vector<Px> want;  // top row first; empty: not read
    // Expected alpha kind: 0 where every pixel loads opaque, 1 where the others are all fully
    // transparent, 2 where partial alpha occurs.
    int32_t alpha = 0;
    ReadRefusal why = ReadRefusal::None;
};
using Why = ReadRefusal;

TEST(cTGAparser, ReadsEveryTypeUpright) {
    // 2 x 2 true colour, file rows bottom first: bottom row red, green; top row blue, white.
    const Bytes bgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    // 16-bit values: 0x7C00 red, 0x03E0 green, 0x801F blue with bit 15 set.
    const Bytes rgb16 = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80, 0xFF, 0x7F};
    // In a packet's count byte the low seven bits hold the length less one and the top bit marks a
    // run. In the two-row case 0x82 is a run of 3 red that fills the bottom row, then 0x00 is one
    // raw blue and 0x81 a run of 2 green. Straight alpha is scaled with rounding down: 200 * 128 /
    // 255 = 100. With first index 5, pixels 5 and 6 pick map entries 0 and 1, and 9 lies beyond
    // both.
    const ReadCase cases[] = {
        {"24-bit bottom-up", {.width = 2, .height = 2, .pixels = bgr}, {kBlue, kWhite, kRed, kGreen}},
        {"top-down", {.width = 2, .height = 2, .descriptor = 0x20, .pixels = bgr}, {kRed, kGreen, kBlue, kWhite}},
        {"right-to-left", {.width = 2, .height = 2, .descriptor = 0x10, .pixels = bgr},
         {kWhite, kBlue, kGreen, kRed}},
        {"no footer", {.width = 2, .height = 2, .pixels = bgr, .footer = false}, {kBlue, kWhite, kRed, kGreen}},
        {"image id skipped", {.width = 2, .height = 2, .id = {9, 9, 9}, .pixels = bgr}, {kBlue, kWhite, kRed, kGreen}},
        {"true colour skips a colour map",
         {.mapType = 1, .mapLength = 2, .mapBits = 24, .width = 2, .height = 2, .map = Bytes(6, 7), .pixels = bgr},
         {kBlue, kWhite, kRed, kGreen}},
        {"grey", {.type = 3, .width = 3, .height = 1, .depth = 8, .pixels = {0, 128, 255}},
         {{0, 0, 0, 255}, {128, 128, 128, 255}, kWhite}},
        {"16-bit without attribute bits is opaque", {.width = 4, .height = 1, .depth = 16, .pixels = rgb16},
         {kRed, kGreen, kBlue, kWhite}},
        {"16-bit with attribute bits: bit 15 set is transparent",
         {.width = 4, .height = 1, .depth = 16, .descriptor = 1, .pixels = rgb16}, {kRed, kGreen, kClear, kWhite}, 1},
        {"16-bit: extension area type 2 says no alpha",
         {.width = 4, .height = 1, .depth = 16, .descriptor = 1, .pixels = rgb16, .extension = Extension(2)},
         {kRed, kGreen, kBlue, kWhite}},
        {"16-bit: extension area type 3 keeps alpha",
         {.width = 4, .height = 1, .depth = 16, .descriptor = 1, .pixels = rgb16, .extension = Extension(3)},
         {kRed, kGreen, kClear, kWhite}, 1},
        {"15-bit widening 5 to 8 bits: 1 -> 9, 17 -> 137",
         {.width = 1, .height = 1, .depth = 15, .pixels = {0x21, 0x02}},
         {{9, 137, 0, 255}}},
        {"32-bit straight alpha is premultiplied", {.width = 2, .height = 1, .depth = 32,
                                                    .pixels = {200, 100, 50, 128, 10, 20, 30, 0}},
         {{100, 50, 25, 128}, kClear}, 2},
        {"32-bit all alpha 0 loads opaque", {.width = 1, .height = 1, .depth = 32, .pixels = {1, 2, 3, 0}},
         {{1, 2, 3, 255}}},
        {"colour-mapped with a first index; an index outside the map is black (no alpha anywhere)",
         {.mapType = 1, .type = 1, .mapFirst = 5, .mapLength = 2, .mapBits = 24, .width = 3, .height = 1, .depth = 8,
          .map = {0, 0, 255, 255, 0, 0}, .pixels = {5, 6, 9}},
         {kRed, kBlue, {0, 0, 0, 255}}},
        {"colour-mapped 32-bit entries keep their alpha",
         {.mapType = 1, .type = 1, .mapLength = 2, .mapBits = 32, .width = 2, .height = 1, .depth = 8,
          .map = {0, 0, 255, 255, 255, 0, 0, 0}, .pixels = {0, 1}},
         {kRed, kClear}, 1},
        {"colour-mapped 16-bit entries, run-length",
         {.mapType = 1, .type = 9, .mapLength = 2, .mapBits = 16, .width = 4, .height = 1, .depth = 8,
          .map = {0x00, 0x7C, 0xE0, 0x03}, .pixels = {0x82, 1, 0x00, 0}},
         {kGreen, kGreen, kGreen, kRed}},
        {"run-length true colour: run and raw packets, two rows",
         {.type = 10, .width = 3, .height = 2, .pixels = {0x82, 0, 0, 255, 0x00, 255, 0, 0, 0x81, 0, 255, 0}},
         {kBlue, kGreen, kGreen, kRed, kRed, kRed}},
        {"run-length grey", {.type = 11, .width = 2, .height = 1, .depth = 8, .pixels = {0x81, 255}},
         {kWhite, kWhite}},
        {"run-length packet across the row end", {.type = 10, .width = 2, .height = 2,
                                                  .pixels = {0x82, 0, 0, 255, 0x80, 1, 1, 1}}, {}, 0, Why::BadData},
        {"run-length data cut short", {.type = 10, .width = 2, .height = 2, .pixels = {0x81, 0, 0, 255, 0x81, 0}},
         {}, 0, Why::Truncated},
        {"truncated pixels", {.width = 2, .height = 2, .pixels = Bytes(11, 0)}, {}, 0, Why::Truncated},
        {"type 4", {.type = 4, .width = 1, .height = 1, .pixels = Bytes(3, 0)}, {}, 0, Why::NotMine},
        {"depth 12", {.width = 1, .height = 1, .depth = 12, .pixels = Bytes(3, 0)}, {}, 0, Why::NotMine},
        {"width 0", {.width = 0, .height = 1, .pixels = Bytes(3, 0)}, {}, 0, Why::NotMine},
        {"colour-mapped without a map", {.type = 1, .width = 1, .height = 1, .depth = 8, .pixels = {0}}, {}, 0,
         Why::NotMine},
        {"colour-mapped 24-bit pixels", {.mapType = 1, .type = 1, .mapLength = 1, .mapBits = 24, .width = 1,
                                         .height = 1, .map = Bytes(3, 0), .pixels = Bytes(3, 0)}, {}, 0, Why::NotMine},
        {"map entry size 20", {.mapType = 1, .type = 1, .mapLength = 1, .mapBits = 20, .width = 1, .height = 1,
                               .depth = 8, .map = Bytes(3, 0), .pixels = {0}}, {}, 0, Why::NotMine},
        {"map length 0", {.mapType = 1, .type = 1, .mapBits = 24, .width = 1, .height = 1, .depth = 8,
                          .pixels = {0}}, {}, 0, Why::NotMine},
        {"huge size claimed by a tiny run-length file", {.type = 10, .width = 65535, .height = 65535,
                                                         .pixels = {0xFF, 1, 2, 3}}, {}, 0, Why::Truncated},
    };
    for (const ReadCase& c : cases) {
        const Bytes file = MakeTga(c.spec);
        c32bppDIB image;
        cTGAparser reader;
        const bool ok = reader.LoadStream(file, image, 0, static_cast<int64_t>(file.size()));
        // The refusal is compared after successful loads as well, where it has to be None.
        EXPECT_EQ(reader.Refusal(), c.why) << c.what << ": " << ReadRefusalName(reader.Refusal());
        if (c.want.empty()) {
            EXPECT_FALSE(ok) << c.what;
            // A refused file must leave the image empty, not partly filled.
            EXPECT_FALSE(image.HasImage()) << c.what;
            continue;
        }
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(image.ImageType(), 128) << c.what;
        EXPECT_EQ(image.Alpha(), c.alpha) << c.what;
        EXPECT_EQ(StoredPixels(image), c.want) << c.what;
    }
}

TEST(cTGAparser, ReadsFromAnOffsetAndNeverPastTheLength) {
    // Without a footer the file ends at its last pixel byte, after 18 + 3 = 21 bytes. A length one
    // byte shorter therefore cuts into the pixel, although the stream still has that byte.
    const Bytes tga = MakeTga({.width = 1, .height = 1, .pixels = {1, 2, 3}, .footer = false});
    Bytes stream(7, 0xAA);
    stream.insert(stream.end(), tga.begin(), tga.end());
    stream.push_back(0xAA);
    c32bppDIB image;
    ASSERT_TRUE(cTGAparser().LoadStream(stream, image, 7, static_cast<int64_t>(tga.size())));
    EXPECT_EQ(StoredPixel(image, 0, 0), (Px{1, 2, 3, 255}));
    // One byte short of the pixel data.
    EXPECT_FALSE(cTGAparser().LoadStream(stream, image, 7, static_cast<int64_t>(tga.size()) - 1));
    EXPECT_FALSE(cTGAparser().LoadStream(Bytes(18, 0), image, 0, 18));
}

// --- writer

Bytes Save(const c32bppDIB& image, bool premultiplied, bool compress, bool reduce) {
    Bytes out;
    EXPECT_TRUE(cTGAparser().SaveAsTGA(image, premultiplied, compress, reduce, out));
    return out;
}

// Cuts off the 18-byte header and the 26-byte footer plus what the caller names, which presumes a
// file without an image id.
Bytes PixelData(const Bytes& file, size_t mapBytes, size_t extensionBytes) {
    return Bytes(file.begin() + 18 + static_cast<std::ptrdiff_t>(mapBytes),
                 file.end() - 26 - static_cast<std::ptrdiff_t>(extensionBytes));
}

TEST(cTGAparser, RunLengthPackets) {
    const Px a{1, 1, 1, 255}, b{2, 2, 2, 255}, c{3, 3, 3, 255}, d{4, 4, 4, 255};
    struct Case {
        const char* what;
        std::vector<Px> row;
        Bytes packets;  // empty: written uncompressed (type 2)
    };
    // In A B C C D C C C the single pixels go into raw packets and the repeats into runs: 7 + 4 +
    // 4 + 4 = 19 bytes instead of 24. Four different pixels would need 1 + 12 = 13 bytes against
    // 12, so that row is written uncompressed.
    const Case cases[] = {
        {"130 equal: run of 128 and run of 2", std::vector<Px>(130, a), {0xFF, 1, 1, 1, 0x81, 1, 1, 1}},
        {"129 equal: run of 128 and raw 1", std::vector<Px>(129, a), {0xFF, 1, 1, 1, 0x00, 1, 1, 1}},
        {"A B C C D C C C", {a, b, c, c, d, c, c, c},
         {0x01, 1, 1, 1, 2, 2, 2, 0x81, 3, 3, 3, 0x00, 4, 4, 4, 0x82, 3, 3, 3}},
        {"equal pair at the start", {a, a, b}, {0x81, 1, 1, 1, 0x00, 2, 2, 2}},
        {"no gain stays uncompressed", {a, b, c, d}, {}},
    };
    for (const Case& t : cases) {
        const int32_t w = static_cast<int32_t>(t.row.size());
        const Bytes file = Save(*MakeTestImage(w, 1, t.row), true, true, false);
        if (t.packets.empty()) {
            EXPECT_EQ(file[2], 2) << t.what;
            continue;
        }
        EXPECT_EQ(file[2], 10) << t.what;
        EXPECT_EQ(PixelData(file, 0, 0), t.packets) << t.what;
    }
    // A raw packet holds at most 128 pixels, and rows are packed one by one.
    std::vector<Px> ramp;
    for (int i = 0; i < 200; ++i) ramp.push_back({static_cast<uint8_t>(i), 0, 0, 255});
    // With the last ramp pixel these 20 copies make a run of 21; the 199 pixels before it split
    // into raw packets of 128 and 71.
    for (int i = 0; i < 20; ++i) ramp.push_back(ramp.back());
    std::vector<Px> twoRows = ramp;
    twoRows.insert(twoRows.end(), ramp.begin(), ramp.end());
    const Bytes file = Save(*MakeTestImage(220, 2, twoRows), true, true, false);
    const Bytes data = PixelData(file, 0, 0);
    // Each row packs to 385 + 214 + 4 = 603 bytes. Its count bytes lie at 0, 385 and 599, and the
    // second row starts at 603 with the same first packet.
    ASSERT_EQ(data.size(), 2u * (1 + 128 * 3 + 1 + 71 * 3 + 1 + 3));
    EXPECT_EQ(data[0], 0x7F);
    EXPECT_EQ(data[1 + 128 * 3], 70);
    EXPECT_EQ(data[2 + 199 * 3], 0x80 | 20);
    EXPECT_EQ(data[data.size() / 2], 0x7F);
}

TEST(cTGAparser, NarrowPicturesAreNeverCompressed) {
    // Packing would save space here, four runs of 4 bytes against 24, so it is the width of 2 that
    // keeps type 2. A row of 3 pixels is packed in the test above.
    const Bytes file = Save(*MakeTestImage(2, 4, std::vector<Px>(8, kRed)), true, true, false);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file.size(), 18u + 8 * 3 + 26);
}

TEST(cTGAparser, WritesHeaderExtensionAndFooter) {
    const std::vector<Px> px = {kRed, {0, 0, 64, 128}, kClear, kBlue};  // premultiplied
    const auto imagePtr = MakeTestImage(4, 1, px);
    const c32bppDIB& image = *imagePtr;
    const std::time_t before = std::time(nullptr);
    const Bytes pre = Save(image, true, false, false);
    ASSERT_EQ(pre.size(), 18u + 16 + 495 + 26);
    EXPECT_EQ(pre[1], 0);
    EXPECT_EQ(pre[2], 2);
    EXPECT_EQ(pre[12] | pre[13] << 8, 4);
    EXPECT_EQ(pre[14] | pre[15] << 8, 1);
    EXPECT_EQ(pre[16], 32);
    // Eight alpha bits, with the row-order bits clear: rows run bottom-up and left to right.
    EXPECT_EQ(pre[17], 8);
    EXPECT_EQ(Bytes(pre.begin() + 18, pre.begin() + 34),
              (Bytes{0, 0, 255, 255, 0, 0, 64, 128, 0, 0, 0, 0, 255, 0, 0, 255}));
    // The area follows the pixels at 18 + 16 = 34, and the footer must point there.
    const size_t ext = 34;
    const size_t footer = pre.size() - 26;
    EXPECT_EQ(pre[footer] | pre[footer + 1] << 8 | pre[footer + 2] << 16, static_cast<int>(ext));
    EXPECT_EQ(std::string(pre.begin() + static_cast<std::ptrdiff_t>(footer) + 8, pre.end()),
              std::string("TRUEVISION-XFILE.\0", 18));
    EXPECT_EQ(pre[ext] | pre[ext + 1] << 8, 495);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&pre[ext + 426])), "Quenrik c32bppDIB Suite");
    EXPECT_EQ(pre[ext + 467], 3);
    EXPECT_EQ(pre[ext + 469], 1);
    EXPECT_EQ(Bytes(pre.begin() + ext + 470, pre.begin() + ext + 474), Bytes(4, 0xFF));
    // Attributes type 4 tells a reader that the colours are premultiplied.
    EXPECT_EQ(pre[ext + 494], 4);
    std::tm now{};
    const std::time_t t = before;
#ifdef _WIN32
    localtime_s(&now, &t);
#else
    localtime_r(&t, &now);
#endif
    // tm_mon counts from 0 but the file's months from 1, and tm_year counts from 1900.
    EXPECT_EQ(pre[ext + 367], now.tm_mon + 1);
    EXPECT_EQ(pre[ext + 371] | pre[ext + 372] << 8, now.tm_year + 1900);

    // Straight colours are saved without an extension area, so both footer offsets must be 0.
    const Bytes straight = Save(image, false, false, false);
    ASSERT_EQ(straight.size(), 18u + 16 + 26);
    EXPECT_EQ(straight[17], 8);
    // 64 at alpha 128 un-premultiplies to 64 * 255 / 128 = 127.
    EXPECT_EQ(Bytes(straight.begin() + 18, straight.begin() + 34),
              (Bytes{0, 0, 255, 255, 0, 0, 127, 128, 0, 0, 0, 0, 255, 0, 0, 255}));
    EXPECT_EQ(Bytes(straight.end() - 26, straight.end() - 18), Bytes(8, 0));

    // With no transparency the alpha byte is dropped: 24 bits, descriptor 0 and no extension area,
    // even though premultiplied is true.
    const Bytes opaque = Save(*MakeTestImage(1, 2, {kRed, kBlue}), true, false, false);
    EXPECT_EQ(opaque[16], 24);
    EXPECT_EQ(opaque[17], 0);
    EXPECT_EQ(PixelData(opaque, 0, 0), (Bytes{255, 0, 0, 0, 0, 255}));  // bottom row first

    // Starts with a byte in it, so the check below shows that a failed save clears the buffer.
    Bytes none{1};
    c32bppDIB empty;
    EXPECT_FALSE(cTGAparser().SaveAsTGA(empty, true, true, true, none));
    EXPECT_TRUE(none.empty());
}

TEST(cTGAparser, ReducesBitDepth) {
    // Grey pixels become their own 8-bit level, so no map is needed and the levels come out in
    // picture order.
    const Px grey1{10, 10, 10, 255}, grey2{200, 200, 200, 255};
    const Bytes grey = Save(*MakeTestImage(2, 1, {grey2, grey1}), true, false, true);
    EXPECT_EQ(grey[2], 3);
    EXPECT_EQ(grey[16], 8);
    EXPECT_EQ(PixelData(grey, 0, 0), (Bytes{200, 10}));

    // Colours sorted by their stored value: blue (FF0000FF as bytes 255,0,0,255)
    // sorts after red (0,0,255,255) and green in signed order of the 32-bit value.
    const Bytes mapped = Save(*MakeTestImage(3, 1, {kBlue, kRed, kGreen}), true, false, true);
    EXPECT_EQ(mapped[1], 1);
    EXPECT_EQ(mapped[2], 1);
    EXPECT_EQ(mapped[5], 3);
    EXPECT_EQ(mapped[7], 24);
    EXPECT_EQ(mapped[16], 8);
    // Values as int32: red 0xFFFF0000, green 0xFF00FF00, blue 0xFF0000FF -> ascending blue, green, red.
    EXPECT_EQ(Bytes(mapped.begin() + 18, mapped.begin() + 27), (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255}));
    // Blue, red, green in the picture become their positions in the sorted map, after its 3
    // entries of 3 bytes.
    EXPECT_EQ(PixelData(mapped, 9, 0), (Bytes{0, 2, 1}));

    std::vector<Px> many;
    // Blue wraps to 0 at 256, but green is then 1, so all 257 colours differ and are one too many
    // for an 8-bit index.
    for (int i = 0; i < 257; ++i) many.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i / 256), 7, 255});
    const Bytes full = Save(*MakeTestImage(257, 1, many), true, false, true);
    EXPECT_EQ(full[2], 2);
    EXPECT_EQ(full[16], 24);

    // Alpha is never reduced.
    const Bytes withAlpha = Save(*MakeTestImage(2, 1, {kRed, kClear}), true, false, true);
    EXPECT_EQ(withAlpha[16], 32);
}

TEST(cTGAparser, SavedFilesReadBack) {
    std::vector<Px> px;
    // A fixed seed and wrapping unsigned arithmetic give the same pixels on each run.
    uint32_t seed = 7;
    for (int i = 0; i < 37 * 5; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t v = static_cast<uint8_t>((seed >> 16) % 3 * 100);  // few values: runs happen
        const uint8_t a = (seed >> 24) % 4 == 0 ? 0 : 255;
        // Pixels are either opaque or wholly zero, so nothing is rounded and each file must read
        // back exactly, with alpha kind 1.
        px.push_back(a ? Px{v, static_cast<uint8_t>(v / 2), 9, 255} : kClear);
    }
    const auto imagePtr = MakeTestImage(37, 5, px);
    const c32bppDIB& image = *imagePtr;
    for (bool compress : {false, true}) {
        for (bool reduce : {false, true}) {
            const Bytes file = Save(image, true, compress, reduce);
            c32bppDIB back;
            // A length of 0 has to load the entire file here.
            ASSERT_TRUE(cTGAparser().LoadStream(file, back, 0, 0));
            EXPECT_EQ(StoredPixels(back), px) << compress << reduce;
            EXPECT_EQ(back.Alpha(), 1);
        }
    }
}

}  // namespace
