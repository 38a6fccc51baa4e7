/*
 * Builds small images in memory, encodes them with cPNGwriter and takes the result apart to check
 * chunk order, colour type, palette, transparency, row filters and metadata. MakeImage stores
 * premultiplied pixels, Write encodes them and Chunks splits the file, after which Find, Types and
 * RowFilters look into the chunks. CheckWithReferenceTools hands the file to outside programs as a
 * second opinion, and some tests also read it back through cPNGparser. Properties have to be set
 * on the writer before the image is written, since they shape the chunks it produces.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "image/ImageTestUtil.h"
#include "image/PngTestUtil.h"
#include "image/ZlibBinding.h"
#include "image/c32bppDIB.h"
#include "image/cPNGparser.h"
#include "image/cPNGwriter.h"

namespace {

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
};

// The chunks of a PNG in file order; the CRCs are checked on the way.
std::vector<PngChunk> Chunks(const std::vector<uint8_t>& png) {
    std::vector<PngChunk> out;
    // The 8-byte PNG signature is stepped over without being compared. Each chunk then takes 12
    // bytes besides its payload: length, type and CRC of 4 bytes each.
    size_t pos = 8;
    while (pos + 12 <= png.size()) {
        const uint32_t len = ReadBE32(&png[pos]);
        EXPECT_LE(pos + 12 + len, png.size());
        // EXPECT_LE records a failure but does not stop, so this break is what keeps the reads
        // below inside the buffer when a length is too large.
        if (pos + 12 + len > png.size()) break;
        PngChunk c{std::string(png.begin() + pos + 4, png.begin() + pos + 8),
                   std::vector<uint8_t>(png.begin() + pos + 8, png.begin() + pos + 8 + len)};
        // The CRC covers type and payload but not the length, hence len + 4 bytes starting at pos
        // + 4.
        EXPECT_EQ(ReadBE32(&png[pos + 8 + len]), pngtest::Crc32(&png[pos + 4], len + 4)) << c.type;
        out.push_back(std::move(c));
        pos += 12 + len;
    }
    return out;
}

// Returns the first chunk of that type, or null. The pointer leads into the caller's vector, so a
// result from a temporary vector has to be used up within the same expression.
const PngChunk* Find(const std::vector<PngChunk>& chunks, const std::string& type) {
    for (const PngChunk& c : chunks)
        if (c.type == type) return &c;
    return nullptr;
}

std::vector<std::string> Types(const std::vector<PngChunk>& chunks) {
    std::vector<std::string> t;
    for (const PngChunk& c : chunks) t.push_back(c.type);
    return t;
}

// The filter byte of every row, from the inflated IDAT.
std::vector<uint8_t> RowFilters(const std::vector<PngChunk>& chunks, size_t rowBytes, size_t rows) {
    // Every row has one filter byte in front of its rowBytes sample bytes. For 5 palette pixels in
    // 4 rows that is 24 bytes, with the filters at 0, 6, 12 and 18.
    std::vector<uint8_t> raw((rowBytes + 1) * rows);
    size_t length = 0;
    std::optional<ZlibBinding> zlib = ZlibBinding::BindZlibForReading();
    EXPECT_TRUE(zlib);
    // Inflates the first IDAT alone, so the file must hold its whole pixel stream in one IDAT
    // chunk.
    EXPECT_EQ(zlib->Uncompress(raw, length, Find(chunks, "IDAT")->data), 0);
    std::vector<uint8_t> filters;
    for (size_t r = 0; r < rows; ++r) filters.push_back(raw[r * (rowBytes + 1)]);
    return filters;
}

// An image filled by a function of (x, y) giving straight RGBA.
void MakeImage(c32bppDIB& image, int32_t w, int32_t h, int32_t alphaKind,
               const std::function<std::array<uint8_t, 4>(int32_t, int32_t)>& rgba) {
    EXPECT_TRUE(image.InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const auto c = rgba(x, y);
            const uint32_t a = c[3];
            // Premultiplies with rounding down: 90 at alpha 128 is stored as 90 * 128 / 255 = 45.
            // At alpha 0 all three colours become 0.
            auto pm = [&](uint8_t v) { return static_cast<uint8_t>(a == 255 ? v : v * a / 255); };
            StorePixel(image, x, y, pm(c[2]), pm(c[1]), pm(c[0]), c[3]);
        }
    // The alpha kind comes from the caller and not from the pixels, so a test can mark an opaque
    // image as having alpha.
    image.SetAlpha(alphaKind);
}

// Takes the caller's writer so that filter choice, texts and other properties set on it beforehand
// reach the file.
std::vector<uint8_t> Write(const c32bppDIB& image, cPNGwriter& writer) {
    std::vector<uint8_t> png;
    EXPECT_TRUE(writer.WritePng(image, png));
    return png;
}

std::vector<uint8_t> Write(const c32bppDIB& image) {
    cPNGwriter writer;
    return Write(image, writer);
}

// Checks a written file with the reference tools (natively, where they are
// installed): pngcheck accepts it and ImageMagick decodes it to the straight
// values c * 255 \ a of the image (colour compared where alpha is not 0).
void CheckWithReferenceTools(const std::vector<uint8_t>& png, const c32bppDIB& image) {
#ifndef _WIN32
    if (std::system("pngcheck -q /dev/null >/dev/null 2>&1; convert -version >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "pngcheck or ImageMagick missing";
        return;
    }
    // One name per test, as CTest runs the tests side by side.
    const std::string base = testing::TempDir() + "qm_writer_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string file = base + ".png", raw = base + ".rgba";
    {
        // The block closes the file, which flushes it before the tools open it. A failed ASSERT
        // leaves only this helper, not the calling test.
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(std::system(("pngcheck -v " + file + " >/dev/null").c_str()), 0) << "pngcheck refuses the file";
    ASSERT_EQ(std::system(("convert " + file + " -depth 8 rgba:" + raw).c_str()), 0);
    const std::vector<uint8_t> px = pngtest::ReadFile(raw);
    ASSERT_EQ(px.size(), static_cast<size_t>(image.Width()) * image.Height() * 4);
    int mismatches = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            const auto s = StoredPixel(image, x, y);
            const uint32_t a = image.Alpha() == 0 ? 255 : s[3];
            const uint8_t* d = &px[(static_cast<size_t>(y) * image.Width() + x) * 4];
            bool same = d[3] == a;
            // Stored pixels run blue, green, red and decoded ones red, green, blue, hence 2 - c.
            // The expected value comes from the stored byte: a grey of 90 at alpha 128, stored as
            // 45, must decode as 45 * 255 / 128 = 89 and not 90.
            if (a != 0)
                for (int c = 0; c < 3; ++c) same = same && d[c] == (a == 255 ? s[2 - c] : s[2 - c] * 255 / a);
            // Reports the first four wrong pixels at most, so that a wholly wrong image does not
            // flood the log.
            if (!same && ++mismatches < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " decodes as " << int(d[0]) << "," << int(d[1]) << ","
                              << int(d[2]) << "," << int(d[3]);
        }
    std::remove(file.c_str());
    std::remove(raw.c_str());
#else
    (void)png;
    (void)image;
#endif
}

TEST(PngWriter, TwoOpaqueColoursMakeATwoEntryPalette) {
    c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 5, 4, 0, [](int32_t x, int32_t y) {
        return (x + y) % 2 ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 255};
    });
    const std::vector<uint8_t> png = Write(image);
    const auto chunks = Chunks(png);
    EXPECT_EQ(Types(chunks), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    // IHDR has the bit depth at byte 8, the colour type at 9 and the interlace method at 12. Two
    // colours would fit in 1 bit, but 8 are expected, so a row is 5 bytes.
    const PngChunk* ihdr = Find(chunks, "IHDR");
    EXPECT_EQ(ihdr->data[8], 8);
    EXPECT_EQ(ihdr->data[9], 3);
    EXPECT_EQ(ihdr->data[12], 0);
    EXPECT_EQ(Find(chunks, "PLTE")->data.size(), 6u);
    EXPECT_EQ(RowFilters(chunks, 5, 4), (std::vector<uint8_t>(4, 0)));
    CheckWithReferenceTools(png, image);
}

// The 21 grey levels would fit in a palette, yet greyscale must win. The image is marked with
// alpha kind 2, but each pixel has alpha 255, so no tRNS may appear.
TEST(PngWriter, OpaqueGreyImageIsWrittenGrey) {
    c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 7, 3, 2, [](int32_t x, int32_t y) {
        const uint8_t v = static_cast<uint8_t>(x * 30 + y);
        return std::array<uint8_t, 4>{v, v, v, 255};
    });
    const auto chunks = Chunks(Write(image));
    EXPECT_EQ(Types(chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(Find(chunks, "IHDR")->data[9], 0);
    CheckWithReferenceTools(Write(image), image);
}

TEST(PngWriter, GreyWithTransparentPixelsGetsAFreeGreyLevelAsKey) {
    // Levels 0, 1 and 3 are visible: the key is level 2.
    c32bppDIB image(HeapPixelAllocator());
    // The transparent pixel is stored as black, the same colour as the visible level 0. With 0 as
    // the key the visible black pixels would vanish too, so the transparent pixel must be given
    // another level.
    MakeImage(image, 4, 2, 1, [](int32_t x, int32_t y) {
        const uint8_t levels[4] = {0, 1, 3, 3};
        return y == 1 && x == 2 ? std::array<uint8_t, 4>{0, 0, 0, 0}
                                : std::array<uint8_t, 4>{levels[x], levels[x], levels[x], 255};
    });
    const std::vector<uint8_t> png = Write(image);
    const auto chunks = Chunks(png);
    EXPECT_EQ(Find(chunks, "IHDR")->data[9], 0);
    ASSERT_TRUE(Find(chunks, "tRNS"));
    // The grey key is one 16-bit big-endian value. Levels 4 to 255 are free as well, so this also
    // pins down that the lowest free level is taken.
    EXPECT_EQ(Find(chunks, "tRNS")->data, (std::vector<uint8_t>{0, 2}));
    CheckWithReferenceTools(png, image);
    // A partly transparent grey cannot be a key: a palette takes it.
    c32bppDIB half(HeapPixelAllocator());
    MakeImage(half, 2, 1, 2, [](int32_t x, int32_t) {
        return x ? std::array<uint8_t, 4>{90, 90, 90, 128} : std::array<uint8_t, 4>{10, 10, 10, 255};
    });
    const std::vector<uint8_t> halfPng = Write(half);
    EXPECT_EQ(Find(Chunks(halfPng), "IHDR")->data[9], 3);
    CheckWithReferenceTools(halfPng, half);
}

TEST(PngWriter, ManyColoursWithSimpleTransparencyUseAKeyColour) {
    // 300 opaque colours, none with blue 0, and transparent pixels.
    c32bppDIB image(HeapPixelAllocator());
    // Red and green together encode i, so the 300 colours differ and are too many for 256 palette
    // entries. Pixels 300 to 319, the whole last row, are transparent.
    MakeImage(image, 20, 16, 1, [](int32_t x, int32_t y) {
        const int32_t i = y * 20 + x;
        if (i >= 300) return std::array<uint8_t, 4>{0, 0, 0, 0};
        return std::array<uint8_t, 4>{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 256),
                                      static_cast<uint8_t>(1 + i % 200), 255};
    });
    cPNGwriter unfiltered;
    unfiltered.SetFilterChoice(1);  // rows as they are, so the IDAT shows the samples
    const std::vector<uint8_t> png = Write(image, unfiltered);
    const auto chunks = Chunks(png);
    EXPECT_EQ(Find(chunks, "IHDR")->data[9], 2);
    ASSERT_TRUE(Find(chunks, "tRNS"));
    // Three 16-bit samples of 0. Black is free as a key because blue, 1 + i % 200, is at least 1
    // in every opaque pixel.
    EXPECT_EQ(Find(chunks, "tRNS")->data, (std::vector<uint8_t>(6, 0)));
    // Transparent pixels are written as the key colour (0, 0, 0).
    std::vector<uint8_t> raw(16 * (20 * 3 + 1));
    size_t length = 0;
    ASSERT_EQ(ZlibBinding::BindZlibForReading()->Uncompress(raw, length, Find(chunks, "IDAT")->data), 0);
    EXPECT_EQ(std::vector<uint8_t>(raw.end() - 3, raw.end()), (std::vector<uint8_t>{0, 0, 0}));
    c32bppDIB decoded(HeapPixelAllocator());
    cPNGparser parser;
    parser.SetSkipGdiPlus(true);
    ASSERT_TRUE(parser.LoadStream(png, decoded, 0, static_cast<int64_t>(png.size()), 0));
    EXPECT_EQ(StoredPixel(decoded, 19, 15), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    CheckWithReferenceTools(png, image);
}

TEST(PngWriter, PartialAlphaAmongManyColoursIsRgba) {
    c32bppDIB image(HeapPixelAllocator());
    // All 320 pixels differ, as red and green hold i, so no palette is possible. The alpha of 128
    // at (0, 0) rules out a key colour.
    MakeImage(image, 20, 16, 2, [](int32_t x, int32_t y) {
        if (x == 0 && y == 0) return std::array<uint8_t, 4>{255, 0, 0, 128};
        const int32_t i = y * 20 + x;
        return std::array<uint8_t, 4>{static_cast<uint8_t>(i), static_cast<uint8_t>(i / 256), 7, 255};
    });
    // 255 * 128 / 255 = 128 is the stored red; the file must hold 255 again, as PNG samples are
    // not premultiplied.
    EXPECT_EQ(StoredPixel(image, 0, 0), (std::array<uint8_t, 4>{0, 0, 128, 128}));
    const std::vector<uint8_t> png = Write(image);
    const auto chunks = Chunks(png);
    EXPECT_EQ(Find(chunks, "IHDR")->data[9], 6);
    EXPECT_FALSE(Find(chunks, "tRNS"));
    // Default filter of true colour rows: Paeth.
    EXPECT_EQ(RowFilters(chunks, 80, 16), (std::vector<uint8_t>(16, 4)));
    CheckWithReferenceTools(png, image);  // (0,0) decodes as 255, 0, 0, 128
}

TEST(PngWriter, PaletteStartsWithItsNonOpaqueColours) {
    c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 3, 2, 2, [](int32_t x, int32_t y) {
        if (x == 0) return std::array<uint8_t, 4>{0, 0, 0, 0};
        if (x == 1) return std::array<uint8_t, 4>{0, 255, 0, 128};
        return y ? std::array<uint8_t, 4>{1, 2, 3, 255} : std::array<uint8_t, 4>{9, 9, 200, 255};
    });
    const std::vector<uint8_t> png = Write(image);
    const auto chunks = Chunks(png);
    EXPECT_EQ(Find(chunks, "IHDR")->data[9], 3);
    ASSERT_TRUE(Find(chunks, "tRNS"));
    // Colours are listed by their pixel value (alpha in the top byte) as a
    // signed number: alpha 128 sorts before alpha 0.
    EXPECT_EQ(Find(chunks, "tRNS")->data, (std::vector<uint8_t>{128, 0}));
    const std::vector<uint8_t>& plte = Find(chunks, "PLTE")->data;
    ASSERT_EQ(plte.size(), 12u);
    // Green 128 * 255 \ 128 (premultiplied 128), then transparent black,
    // then the opaque colours in reverse order.
    EXPECT_EQ(plte, (std::vector<uint8_t>{0, 255, 0, 0, 0, 0, 9, 9, 200, 1, 2, 3}));
    CheckWithReferenceTools(png, image);
}

TEST(PngWriter, FilterChoices) {
    // Row 0 a ramp, row 1 the same: adaptive picks Sub, then Paeth (which
    // predicts the row above exactly and wins the tie with Up).
    c32bppDIB image(HeapPixelAllocator());
    // Red repeats after 256 pixels, but green then differs, so a row has 300 colours and is
    // written as true colour with 900 bytes.
    MakeImage(image, 300, 2, 0, [](int32_t x, int32_t) {
        return std::array<uint8_t, 4>{static_cast<uint8_t>(x), static_cast<uint8_t>(x / 2), static_cast<uint8_t>(x / 256 * 50), 255};
    });
    struct Case {
        int32_t choice;
        std::vector<uint8_t> filters;
    };
    // Choice 1 gives filter 0 (None), 3 gives 2 (Up), 5 gives 4 (Paeth) and 6 decides row by row,
    // while 0, 9 and -1 give the default, Paeth. In row 0 the row above counts as zeros, so Paeth
    // predicts the left neighbour just as Sub does; the expected 1 shows that Sub wins that tie.
    for (const Case& c : {Case{0, {4, 4}}, Case{1, {0, 0}}, Case{3, {2, 2}}, Case{5, {4, 4}}, Case{6, {1, 4}},
                          Case{9, {4, 4}}, Case{-1, {4, 4}}}) {
        SCOPED_TRACE(c.choice);
        cPNGwriter writer;
        writer.SetFilterChoice(c.choice);
        const std::vector<uint8_t> png = Write(image, writer);
        EXPECT_EQ(RowFilters(Chunks(png), 900, 2), c.filters);
        c32bppDIB back(HeapPixelAllocator());
        cPNGparser parser;
        parser.SetSkipGdiPlus(true);
        ASSERT_TRUE(parser.LoadStream(png, back, 0, static_cast<int64_t>(png.size()), 0));
        EXPECT_EQ(pngtest::PixelHash(back), pngtest::PixelHash(image));
    }
    cPNGwriter adaptive;
    adaptive.SetFilterChoice(6);
    CheckWithReferenceTools(Write(image, adaptive), image);
}

TEST(PngWriter, TextTimeAndBackgroundChunksInOrder) {
    c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 2, 1, 0, [](int32_t x, int32_t) {
        return x ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 255};
    });
    cPNGwriter writer;
    writer.SetTextProperty(kPngComment, u"c\r\nd");
    writer.SetTextProperty(kPngAuthor, u"Wu");
    writer.SetTextProperty(kPngSoftware, u"");
    writer.SetTextProperty(kPngCustomText, u"short", u"Note");
    // 1025 characters must go into a compressed zTXt while 1024 stay in a plain tEXt, so the two
    // lengths sit on either side of the limit.
    writer.SetTextProperty(kPngCustomText, std::u16string(1025, u'x'), u"Long");
    writer.SetTextProperty(kPngCustomText, std::u16string(1024, u'y'), u"Edge");
    writer.SetTimeProperty(PngDate{2024, 2, 29, 23, 59, 30});
    writer.SetBackgroundColor(0x00FF0000);  // blue: a palette entry already
    const std::vector<uint8_t> png = Write(image, writer);
    const auto chunks = Chunks(png);
    // The order is the writer's own: Comment was set first, yet Author leads. In a palette image
    // bKGD holds an index into PLTE, so it has to follow PLTE, and it must precede IDAT.
    EXPECT_EQ(Types(chunks), (std::vector<std::string>{"IHDR", "tEXt", "PLTE", "bKGD", "IDAT", "tIME", "tEXt", "tEXt",
                                                       "tEXt", "zTXt", "tEXt", "IEND"}));
    auto text = [](const PngChunk& c) { return std::string(c.data.begin(), c.data.end()); };
    EXPECT_EQ(text(chunks[1]), std::string("Author\0Wu", 9));
    // An empty text is still written, as keyword and separator: 8 + 1 bytes.
    EXPECT_EQ(text(chunks[6]), std::string("Software\0", 9));
    EXPECT_EQ(text(chunks[7]), std::string("Comment\0c\nd", 11));
    EXPECT_EQ(text(chunks[8]), std::string("Note\0short", 10));
    EXPECT_EQ(text(chunks[10]).size(), 5 + 1024u);
    // The year is big-endian: 0x07E8 = 7 * 256 + 232 = 2024.
    EXPECT_EQ(Find(chunks, "tIME")->data, (std::vector<uint8_t>{0x07, 0xE8, 2, 29, 23, 59, 30}));
    const std::vector<uint8_t>& plte = Find(chunks, "PLTE")->data;
    // Follows the index into the palette and reads the blue byte there, so the check does not
    // depend on where blue sits.
    EXPECT_EQ(plte[Find(chunks, "bKGD")->data[0] * 3 + 2], 255);
    // zTXt: keyword, 0, method 0, the text deflated.
    const std::vector<uint8_t>& z = chunks[9].data;
    ASSERT_EQ(std::string(z.begin(), z.begin() + 6), std::string("Long\0\0", 6));
    std::vector<uint8_t> inflated(1025);
    size_t length = 0;
    ASSERT_EQ(ZlibBinding::BindZlibForReading()->Uncompress(
                  inflated, length, std::span<const uint8_t>(z.data() + 6, z.size() - 6)), 0);
    EXPECT_EQ(inflated, std::vector<uint8_t>(1025, 'x'));
    CheckWithReferenceTools(png, image);

    // A background colour not in a palette is appended; true colour writes
    // three 16-bit values.
    cPNGwriter green;
    // Red is in the lowest byte, so this is green; the 0x12 in the top byte must have no effect.
    green.SetBackgroundColor(0x1200FF00);
    const auto greenChunks = Chunks(Write(image, green));
    EXPECT_EQ(Find(greenChunks, "PLTE")->data.size(), 9u);
    // The two image colours hold indexes 0 and 1, so the appended one is 2 and PLTE grows from 6
    // to 9 bytes.
    EXPECT_EQ(Find(greenChunks, "bKGD")->data, (std::vector<uint8_t>{2}));
    c32bppDIB many(HeapPixelAllocator());
    MakeImage(many, 300, 1, 0, [](int32_t x, int32_t) {
        return std::array<uint8_t, 4>{static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), 0, 255};
    });
    EXPECT_EQ(Find(Chunks(Write(many, green)), "bKGD")->data, (std::vector<uint8_t>{0, 0, 0, 255, 0, 0}));
}

TEST(PngWriter, PropertyStore) {
    cPNGwriter store;
    EXPECT_EQ(store.GetBackgroundColor(), -1);
    EXPECT_EQ(store.GetTimeProperty(), PngDate{});
    // The caption is trimmed and matched without case against the predefined keywords, so this
    // sets the title; the exact flag value below shows that no custom entry was made.
    EXPECT_TRUE(store.SetTextProperty(kPngCustomText, u"T", u"  title "));
    EXPECT_EQ(store.PropertyFlags(), kPngTitle);
    EXPECT_EQ(store.GetTextProperty(kPngTitle), u"T");
    // Inner runs of blanks shrink to one and lookups ignore case, so the entry is found as "my odd
    // key".
    EXPECT_TRUE(store.SetTextProperty(kPngCustomText, u"v", u"  My   odd  key "));
    EXPECT_EQ(store.GetTextProperty(kPngCustomText, u"my odd key"), u"v");
    EXPECT_TRUE(store.SetTextProperty(kPngCustomText, u"w", u"MY ODD KEY")) << "replaces, keeping one entry";
    EXPECT_EQ(store.GetTextProperty(kPngCustomText, u"My odd key"), u"w");
    EXPECT_FALSE(store.RemoveTextProperty(kPngCustomText, u"my odd key")) << "removal matches case";

    struct Refused {
        const char* what;
        int32_t id;
        std::u16string caption;
    };
    for (const Refused& r : {Refused{"ID 3", 3, u""}, Refused{"ID 2048 as text", kPngTime, u""},
                             Refused{"empty keyword", kPngCustomText, u"   "},
                             Refused{"keyword with a control", kPngCustomText, u"a\tb"},
                             Refused{"keyword beyond Latin-1", kPngCustomText, u"\u6807\u9898"}}) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(store.SetTextProperty(r.id, u"x", r.caption));
    }
    EXPECT_TRUE(store.SetTextProperty(kPngComment, u"bell\a"));
    EXPECT_EQ(store.GetTextProperty(kPngComment), u"") << "a text that fails cleaning is stored empty";
    EXPECT_TRUE(store.PropertyFlags() & kPngComment);
    EXPECT_TRUE(store.SetTextProperty(kPngDescription, u"\u6807"));
    EXPECT_EQ(store.GetTextProperty(kPngDescription), u"");
    // A lone \r and a \r\n pair each become one \n. The tab survives in a text, although it made
    // the keyword above invalid.
    EXPECT_EQ(cPNGwriter::CleanPropertyText(u"a\rb\r\nc\td"), u"a\nb\nc\td");
    // 79 characters is PNG's limit for a keyword; a longer one is cut, not refused.
    EXPECT_EQ(cPNGwriter::CleanKeyword(std::u16string(100, u'k')).size(), 79u);

    // Custom entries: removing one moves the last into its slot.
    cPNGwriter c;
    for (const char16_t* k : {u"A", u"B", u"C"}) c.SetTextProperty(kPngCustomText, k, k);
    EXPECT_TRUE(c.RemoveTextProperty(kPngCustomText, u"A"));
    c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 1, 1, 0, [](int32_t, int32_t) { return std::array<uint8_t, 4>{1, 1, 1, 255}; });
    std::vector<std::string> keys;
    for (const PngChunk& ch : Chunks(Write(image, c)))
        if (ch.type == "tEXt") keys.emplace_back(ch.data.begin(), ch.data.begin() + 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(c.RemoveTextProperty(kPngCustomText, u"B"));
    EXPECT_TRUE(c.RemoveTextProperty(kPngCustomText, u"C"));
    EXPECT_EQ(c.PropertyFlags(), 0);
    EXPECT_FALSE(c.RemoveTextProperty(kPngCustomText, u"C"));

    c.SetFilterChoice(6);
    // The top byte is cut off, so -1 is stored as white. A -1 from the getter means that no
    // background is set, which is reached by removing the property and not by setting -1.
    c.SetBackgroundColor(-1);
    EXPECT_EQ(c.GetBackgroundColor(), 0xFFFFFF);
    EXPECT_TRUE(c.RemoveTextProperty(kPngFilter));
    EXPECT_EQ(c.FilterChoice(), 0);
    EXPECT_TRUE(c.RemoveTextProperty(kPngBackground));
    EXPECT_EQ(c.GetBackgroundColor(), -1);
    EXPECT_FALSE(c.SetTimeProperty(PngDate{2024, 13, 1, 0, 0, 0}));
    // Month 13 was refused without being stored, so there is no time to remove.
    EXPECT_FALSE(c.RemoveTextProperty(kPngTime));
}

TEST(PngWriter, RefusesWithoutZlibOrImage) {
    c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 1, 1, 0, [](int32_t, int32_t) { return std::array<uint8_t, 4>{1, 2, 3, 255}; });
    cPNGwriter writer;
    std::vector<uint8_t> out = {1, 2, 3};
    OverrideZlibLibraryNames(std::vector<std::string>{});
    EXPECT_FALSE(writer.WritePng(image, out));
    EXPECT_TRUE(out.empty());
    // Brings the normal library names back, so that the second refusal can be put down to the
    // empty image alone.
    OverrideZlibLibraryNames(std::nullopt);
    c32bppDIB empty(HeapPixelAllocator());
    out = {1};
    EXPECT_FALSE(writer.WritePng(empty, out));
    EXPECT_TRUE(out.empty());
}

// What the writer writes, the reader reads back to the same pixels, for each
// colour type the writer picks.
TEST(PngWriter, RoundTripThroughTheReader) {
    struct Case {
        const char* what;
        int32_t alphaKind;
        std::function<std::array<uint8_t, 4>(int32_t, int32_t)> rgba;
    };
    const Case cases[] = {
        {"palette with alpha", 2, [](int32_t x, int32_t y) { return std::array<uint8_t, 4>{uint8_t(x * 40), uint8_t(y * 40), 9, uint8_t(x == 1 ? 77 : 255)}; }},
        {"RGBA", 2, [](int32_t x, int32_t y) { return std::array<uint8_t, 4>{uint8_t(x * 13), uint8_t(y * 17), uint8_t(x * y), uint8_t(x == y ? 0 : 200 + x)}; }},
        {"RGB", 0, [](int32_t x, int32_t y) { return std::array<uint8_t, 4>{uint8_t(x * 13), uint8_t(y * 17), uint8_t(x ^ y), 255}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB image(HeapPixelAllocator());
    MakeImage(image, 19, 17, c.alphaKind, c.rgba);
        const std::vector<uint8_t> png = Write(image);
        c32bppDIB back(HeapPixelAllocator());
        cPNGparser parser;
        parser.SetSkipGdiPlus(true);
        ASSERT_TRUE(parser.LoadStream(png, back, 0, static_cast<int64_t>(png.size()), 0));
        ASSERT_TRUE(back.HasImage());
        // Straight values round down, so premultiplying again may differ by one.
        for (int32_t y = 0; y < 17; ++y)
            for (int32_t x = 0; x < 19; ++x) {
                // Red 40 at alpha 77 shows the loss: it is stored as 40 * 77 / 255 = 12, written
                // as 12 * 255 / 77 = 39 and, rounded down again, premultiplied to 11. Alpha is not
                // scaled and must match exactly.
                const auto a = StoredPixel(image, x, y), b = StoredPixel(back, x, y);
                EXPECT_EQ(a[3], b[3]);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1) << x << "," << y;
            }
        CheckWithReferenceTools(png, image);
    }
}

}  // namespace
