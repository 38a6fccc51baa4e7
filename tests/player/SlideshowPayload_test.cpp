/*
 * Builds small slideshow programs in a scratch folder and checks that SlideshowPayload finds the
 * archive behind the player or refuses the file with the fitting reason. Archive writes the
 * entries through clsFilePKZ, ProgramFile joins the result to the player and stores it as
 * album.exe, and the tests open that file whole, cut short or with one field overwritten. The last
 * four bytes of a program are the length field that leads to the archive.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/TestFiles.h"
#include "app/clsFilePKZ.h"
#include "base/ByteOrder.h"
#include "player/SlideshowPayload.h"
#include "windows/SlideshowWriter.h"

namespace {
using Entries = std::vector<std::pair<std::u16string, std::string>>;

// The damage test computes an offset from the first three entries, so changing their names or data
// here moves the field it overwrites.
const Entries kSlideshow = {{u"cfg.tmp", "enciphered"}, {u"cfg.tmp", "enciphered"}, {u"Quillmara.png", "picture"},
                            {u"a.jpg", "slide one"},    {u"b.jpg", "slide two!"}};

std::vector<uint8_t> Archive(const ScratchFolder& dir, const Entries& entries) {
    clsFilePKZ pkz;
    pkz.FileName(dir.Text("payload.pkz"));
    EXPECT_TRUE(pkz.CreateAchive());
    for (const auto& [name, data] : entries) EXPECT_TRUE(pkz.AddByteFile(name, Bytes(data)));
    // The header is updated after the last entry, and the archive closed before its file is read
    // back.
    EXPECT_TRUE(pkz.UpDateHeader());
    pkz.CloseAchive();
    return ReadAll(dir.dir() / "payload.pkz");
}

// A program file as the builder writes it, around a stand-in player of
// 40 bytes (its last one the pad byte).
struct ProgramFile {
    ScratchFolder dir;
    std::vector<uint8_t> player = std::vector<uint8_t>(40, 'M');
    std::vector<uint8_t> payload;
    std::vector<uint8_t> bytes;
    explicit ProgramFile(const Entries& entries = kSlideshow) {
        payload = Archive(dir, entries);
        bytes = AssembleSlideshowProgram(player, payload);
        Write(bytes);
    }
    // Replaces album.exe on disk only; bytes keeps the undamaged program for the tests to copy
    // from.
    void Write(const std::vector<uint8_t>& content) const { WriteAll(dir.dir() / "album.exe", content); }
    std::u16string Path() const { return dir.Text("album.exe"); }
};
}  // namespace

TEST(SlideshowPayload, ABuiltProgramReadsBackWhole) {
    ProgramFile f;
    // The archive starts on the player's last byte and four length bytes follow: 40 - 1 + payload
    // + 4, so 3 more than the two parts together.
    ASSERT_EQ(f.bytes.size(), f.player.size() + f.payload.size() + 3);
    SlideshowPayload payload;
    ASSERT_EQ(payload.Open(f.Path()), PayloadRefusal::None);
    ASSERT_EQ(payload.Count(), static_cast<int32_t>(kSlideshow.size()));
    for (int32_t i = 0; i < payload.Count(); ++i) {
        EXPECT_EQ(payload.Name(i), kSlideshow[i].first);
        EXPECT_EQ(payload.Read(i), Bytes(kSlideshow[i].second)) << i;
    }
    // Valid indexes run from 0 to Count() - 1; one step outside on either side gives no data.
    EXPECT_FALSE(payload.Read(payload.Count()).has_value());
    EXPECT_FALSE(payload.Read(-1).has_value());
}

TEST(SlideshowPayload, EveryTruncationOfTheTailIsRefused) {
    ProgramFile f;
    // Cutting anything from the end moves the length field into the data.
    for (size_t cut = 1; cut <= f.payload.size() + 4; ++cut) {
        // The longest cut takes the archive and the length field whole and leaves the 39 player
        // bytes before the pad.
        f.Write(std::vector<uint8_t>(f.bytes.begin(), f.bytes.end() - static_cast<std::ptrdiff_t>(cut)));
        SlideshowPayload payload;
        EXPECT_NE(payload.Open(f.Path()), PayloadRefusal::None) << "cut " << cut;
        EXPECT_FALSE(payload.IsOpen());
    }
}

TEST(SlideshowPayload, DamagedFieldsAreRefusedWithoutReadingOutside) {
    ProgramFile f;
    const size_t archiveAt = f.player.size() - 1;
    // The field counts from 1: with the archive at offset 39 it holds 40.
    const size_t lengthAt = f.bytes.size() - 4;
    // The record of entry 2 (after the header and the two 10-byte entries
    // named "cfg.tmp"): name length, 13 name bytes, data length.
    const size_t entry2Length = archiveAt + 14 + 2 * (2 + 7 + 4 + 10) + 2 + 13;
    // The sum above is 39 + 14 + 46 + 15 = 114. Checking the name just before that offset makes a
    // changed layout show up here, not as damage to some other field.
    ASSERT_EQ(std::memcmp(f.bytes.data() + entry2Length - 13, "Quillmara.png", 13), 0);
    const uint32_t size = static_cast<uint32_t>(f.bytes.size());
    // L of size - 16 puts the archive at offset size - 17, which leaves 13 bytes before the length
    // field where the header takes 14. The counts 6 and 2 stand against five entries written and a
    // least number of three.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        PayloadRefusal expected;
    } cases[] = {
        {"L of 0", lengthAt, 0, PayloadRefusal::BadLength},
        {"L negative", lengthAt, 0x80000000u, PayloadRefusal::BadLength},
        {"L past the end", lengthAt, size + 10, PayloadRefusal::BadLength},
        {"L leaving less than a header", lengthAt, size - 4 - 12, PayloadRefusal::BadLength},
        {"L one byte late", lengthAt, static_cast<uint32_t>(f.player.size() + 1), PayloadRefusal::NotAnArchive},
        {"a count above the entries", archiveAt + 4, 6, PayloadRefusal::Damaged},
        {"a huge count", archiveAt + 4, 0x7FFFFFFF, PayloadRefusal::Damaged},
        {"fewer than three entries", archiveAt + 4, 2, PayloadRefusal::Damaged},
        {"a length past the end", entry2Length, size, PayloadRefusal::Damaged},
        {"a negative length", entry2Length, 0xFFFFFFF0u, PayloadRefusal::Damaged},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one case's damage does not carry into the next.
        std::vector<uint8_t> bytes = f.bytes;
        WriteLE32(bytes.data() + c.at, c.value);
        f.Write(bytes);
        SlideshowPayload payload;
        EXPECT_EQ(payload.Open(f.Path()), c.expected) << c.what;
    }
}

TEST(SlideshowPayload, FilesThatAreNoSlideshowAreRefused) {
    ScratchFolder dir;
    SlideshowPayload payload;
    EXPECT_EQ(payload.Open(dir.Text("missing.exe")), PayloadRefusal::Unreadable);
    // These are 11 bytes, fewer than the archive header's 14.
    WriteAll(dir.dir() / "short.exe", FromHex("50 4B 5A 01 00000000 0F00 00"));
    EXPECT_EQ(payload.Open(dir.Text("short.exe")), PayloadRefusal::TooShort);
    // The player alone, without a payload, ends in code bytes.
    WriteAll(dir.dir() / "player.exe", std::vector<uint8_t>(4096, 0x90));
    // The last four bytes read as 0x90909090, far past the end of a 4096-byte file.
    EXPECT_EQ(payload.Open(dir.Text("player.exe")), PayloadRefusal::BadLength);
}
