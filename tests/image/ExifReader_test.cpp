/*
 * Checks how EXIF items and the metadata byte order are read out of JPEG and TIFF bytes. Most
 * inputs are assembled in memory: TiffBlock lays out one directory, JpegWithExif wraps it in an
 * APP1 segment, and the result goes straight to ReadJpegExifItems or MetadataBigEndian. Blocks
 * that TiffBlock can't express, such as linked directories, are written byte by byte. The last
 * test works on two fixture files instead, damaging them at each position in turn.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "image/ExifReader.h"
#include "image/ExifTestUtil.h"

namespace {

// Gives the first item with the tag, or nullptr. The pointer goes into the caller's vector, so it
// holds only while that vector lives unchanged.
const GDIPPropertyItem* FindItem(const std::vector<GDIPPropertyItem>& items, uint32_t tag) {
    for (const GDIPPropertyItem& i : items)
        if (i.ID() == tag) return &i;
    return nullptr;
}

TEST(ExifReader, ValuesAreHandedOnLittleEndian) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        // TiffBlock orders only the directory's own numbers, so each multi-byte value has to be
        // built with the same flag.
        const auto items = ReadJpegExifItems(JpegWithExif(TiffBlock(
            {
                {0x8827, 3, 2, U16s({51200, 7}, big)},           // SHORT x2, inline
                {0x0100, 4, 1, U32s({0x01020304}, big)},         // LONG, inline
                {0x829A, 5, 2, U32s({1, 250, 7, 3}, big)},       // RATIONAL x2, after the directory
                {0x010F, 2, 4, Text("Cam")},                      // ASCII: bytes as they are
                {0x9000, 7, 4, {'0', '2', '3', '0'}},             // UNDEFINED
            },
            big)));
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0].ID(), 0x8827u);
        // 51200 is 0xC800, so its low byte 0x00 comes first, whichever order the block had.
        EXPECT_EQ(items[0].Value(), (std::vector<uint8_t>{0x00, 0xC8, 0x07, 0x00}));
        EXPECT_EQ(items[1].Value(), (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
        // U32s defaults to little endian here. Two RATIONALs are four 32-bit numbers, hence the 16
        // bytes below.
        EXPECT_EQ(items[2].Value(), U32s({1, 250, 7, 3}));
        EXPECT_EQ(items[2].Length(), 16);
        EXPECT_EQ(items[3].Value(), Text("Cam"));
        EXPECT_EQ(items[3].Length(), 4) << "ASCII counts its NUL, as GDI+ reports it";
        EXPECT_EQ(items[4].ParseString(), u"0230");
    }
}

TEST(ExifReader, FollowsTheExifAndGpsDirectoriesOnce) {
    // Main directory at 8 with two pointers; the EXIF directory points back
    // to the main one and to itself; the GPS one is beyond the end.
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    PutU16(b, 3, false);
    // Header 8, entry count 2, three entries of 12 and the next-directory offset 4 put the second
    // directory at byte 50. Adding an entry above must change this sum too.
    const uint32_t exifAt = 8 + 2 + 3 * 12 + 4;
    b.insert(b.end(), {0x0F, 0x01, 2, 0, 2, 0, 0, 0, 'A', 0, 0, 0});           // Make "A"
    b.insert(b.end(), {0x69, 0x87, 4, 0, 1, 0, 0, 0});                         // EXIF pointer
    PutU32(b, exifAt, false);
    // Offset 0xFFF0 is 65520, while the finished block has 92 bytes.
    b.insert(b.end(), {0x25, 0x88, 4, 0, 1, 0, 0, 0, 0xF0, 0xFF, 0, 0});       // GPS pointer, far away
    PutU32(b, 0, false);
    PutU16(b, 3, false);
    b.insert(b.end(), {0x27, 0x88, 3, 0, 1, 0, 0, 0, 100, 0, 0, 0});           // ISO 100
    b.insert(b.end(), {0x69, 0x87, 4, 0, 1, 0, 0, 0});                         // back to itself
    PutU32(b, exifAt, false);
    b.insert(b.end(), {0x0F, 0x01, 2, 0, 2, 0, 0, 0, 'B', 0, 0, 0});           // Make again
    PutU32(b, 0, false);
    const auto items = ReadJpegExifItems(JpegWithExif(b));
    ASSERT_TRUE(FindItem(items, 0x8827));
    EXPECT_EQ(FindItem(items, 0x8827)->ParseShort(1), 100);
    EXPECT_EQ(FindItem(items, 0x010F)->ParseString(), u"A") << "the first of a tag wins";
    // Six entries are stored, but the second Make and the second EXIF pointer repeat tags already
    // taken.
    EXPECT_EQ(items.size(), 4u);  // Make, the two pointers, ISO
}

TEST(ExifReader, HostileBlocksGiveWhatIsSafe) {
    const std::vector<uint8_t> ok = TiffBlock({{0x010F, 2, 3, Text("OK")}});
    // The items field is the exact number expected, so a bad entry must be dropped without losing
    // a good one after it. In the overflow case 0x20000001 values of 8 bytes make 0x100000008,
    // which would wrap to a harmless-looking 8 in 32 bits.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        size_t items;
    } cases[] = {
        {"no JPEG", {'I', 'I', 42, 0}, 0},
        {"SOI only", {0xFF, 0xD8}, 0},
        {"APP1 longer than the file", {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x', 'i', 'f', 0, 0}, 0},
        {"APP1 length 0", {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x00, 'E', 'x', 'i', 'f', 0, 0}, 0},
        {"bad byte order", JpegWithExif({'X', 'X', 42, 0, 8, 0, 0, 0}), 0},
        {"bad magic", JpegWithExif({'I', 'I', 43, 0, 8, 0, 0, 0}), 0},
        {"directory beyond the block", JpegWithExif({'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0xFF}), 0},
        {"65535 entries, none there", JpegWithExif({'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF}), 0},
        {"value offset beyond the block", JpegWithExif(TiffBlock({{0x010F, 2, 16, {0xF0, 0xFF, 0xFF, 0xFF}}})), 0},
        {"count overflows 32 bits", JpegWithExif(TiffBlock({{0x829A, 5, 0x20000001, {8, 0, 0, 0}}})), 0},
        {"unknown type", JpegWithExif(TiffBlock({{0x0100, 99, 1, {1, 0, 0, 0}}})), 0},
        {"good entry after bad ones",
         JpegWithExif(TiffBlock({{0x0100, 0, 1, {}}, {0x0101, 4, 100, {0, 0, 0, 0x7F}}, {0x010F, 2, 3, Text("OK")}})), 1},
        {"no Exif header (XMP first)", [&] {
             // The segment length 6 counts its own two bytes and the four letters, so the next
             // marker follows directly.
             std::vector<uint8_t> j = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x06, 'h', 't', 't', 'p'};
             std::vector<uint8_t> e = JpegWithExif(ok);
             // Skips the SOI of the second stream, as j already has one.
             j.insert(j.end(), e.begin() + 2, e.end());
             return j;
         }(), 1},
        {"metadata after the scan is not read", [&] {
             // An SOS marker with an empty header; the reader has to stop here although a valid
             // APP1 follows.
             std::vector<uint8_t> j = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
             std::vector<uint8_t> e = JpegWithExif(ok);
             j.insert(j.end(), e.begin() + 2, e.end());
             return j;
         }(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadJpegExifItems(c.file).size(), c.items) << c.what;
}

TEST(ExifReader, MetadataByteOrderOfTiffFilesAndJpegBlocks) {
    const std::vector<uint8_t> ii = TiffBlock({{0x010F, 2, 3, Text("OK")}}, false),
                               mm = TiffBlock({{0x010F, 2, 3, Text("OK")}}, true);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        // No value means that no byte order was found, which is distinct from false for little
        // endian.
        std::optional<bool> big;
    } cases[] = {
        {"TIFF II", ii, false},
        {"TIFF MM", mm, true},
        {"JPEG II", JpegWithExif(ii), false},
        {"JPEG MM", JpegWithExif(mm), true},
        {"JPEG without EXIF", {0xFF, 0xD8, 0xFF, 0xD9}, std::nullopt},
        {"bad magic", JpegWithExif({'M', 'M', 0, 43, 0, 0, 0, 8}), std::nullopt},
        {"TIFF header cut", {'M', 'M', 0, 42}, std::nullopt},
        {"PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MetadataBigEndian(c.file), c.big) << c.what;
}

TEST(ExifReader, EveryTruncationOfARealFileIsSafe) {
    for (const char* name : {"exif-ii.jpg", "exif-mm.jpg"}) {
        std::string path = std::string(QM_FIXTURE_DIR "/exif/") + name;
#ifdef _WIN32
        path = path.substr(2);
#endif
        std::ifstream f(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A file that failed to open would give an empty vector, and the loop below would then
        // pass without running.
        ASSERT_GT(bytes.size(), 1000u);
        const size_t all = ReadJpegExifItems(bytes).size();
        EXPECT_GT(all, 20u);
        for (size_t n = 0; n < bytes.size(); ++n) {
            // Cut, and with the cut part replaced by a constant.
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
            // A prefix may lose items but must not gain any; n = 0 covers the empty input.
            EXPECT_LE(ReadJpegExifItems(cut).size(), all);
            std::vector<uint8_t> flipped = bytes;
            // Inverts the eight bits of this one byte and keeps the length, so counts, offsets and
            // markers each get damaged in turn.
            flipped[n] ^= 0xFF;
            // The count isn't compared, since a changed byte may alter it either way; the call
            // only has to return.
            ReadJpegExifItems(flipped);
        }
    }
}

}  // namespace
