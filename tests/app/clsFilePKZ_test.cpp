/*
 * Exercises clsFilePKZ on real files in a scratch folder: exact bytes on disk, entry names,
 * extraction, deletion, damaged input and archives embedded in a larger file. A name is set with
 * FileName, the archive is created or opened, entries are added or read by zero-based index, and
 * CloseAchive ends the work. Adding an entry changes the counts in memory at once, but the header
 * on disk only follows with UpDateHeader. Extraction without a destination goes into a buffer that
 * the caller owns and passes to the constructor. Most tests build their input with WriteArchive
 * and compare whole files afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/AnsiCodePage.h"
#include "app/clsFilePKZ.h"
#include "base/BinaryFile.h"
#include "TestFiles.h"

namespace {

// The 14-byte header, numbers low byte first: three signature bytes, a version byte, the entry
// count at offset 4, the data start at offset 8 and the total data length at offset 10. The data
// start is 15 although the first record lies at offset 14, so it counts from one.
const std::vector<uint8_t> kEmptyArchive = FromHex("50 4B 5A 01 00000000 0F00 00000000");

// An archive of the given (name, data) entries, written the way the
// program's writers do: create, add, update the header, close.
std::vector<uint8_t> WriteArchive(const ScratchFolder& dir, const char* file,
                                  const std::vector<std::pair<std::u16string, std::string>>& entries) {
    clsFilePKZ pkz;
    pkz.FileName(dir.Text(file));
    // The checks here are EXPECT because ASSERT works only in functions that return void.
    // UpDateHeader has to come before CloseAchive, and the file is read back only once it is
    // closed.
    EXPECT_TRUE(pkz.CreateAchive());
    for (const auto& [name, data] : entries) EXPECT_TRUE(pkz.AddByteFile(name, Bytes(data)));
    EXPECT_TRUE(pkz.UpDateHeader());
    pkz.CloseAchive();
    return ReadAll(dir.dir() / file);
}

TEST(clsFilePKZ, WritesTheExactLayout) {
    ScratchFolder dir;
    EXPECT_EQ(WriteArchive(dir, "empty.pkz", {}), kEmptyArchive);

    WriteAll(dir.dir() / "a.txt", Bytes("abc"));
    clsFilePKZ pkz;
    pkz.FileName(dir.Text("one.pkz"));
    ASSERT_TRUE(pkz.CreateAchive());
    ASSERT_TRUE(pkz.AddFile(dir.Text("a.txt")));
    EXPECT_EQ(pkz.FileCount(), 1);
    EXPECT_EQ(pkz.FileLength(), 3);
    pkz.CloseAchive();  // without UpDateHeader the header still says nothing
    // A record is a two-byte name length, the name, a four-byte data length and the data: 2 + 5 +
    // 4 + 3 = 14 bytes here, which with the header gives the 28 checked below.
    const std::vector<uint8_t> entry = FromHex("0500 612E747874 03000000 616263");
    std::vector<uint8_t> expected = kEmptyArchive;
    expected.insert(expected.end(), entry.begin(), entry.end());
    EXPECT_EQ(ReadAll(dir.dir() / "one.pkz"), expected);

    pkz.FileName(dir.Text("updated.pkz"));
    ASSERT_TRUE(pkz.CreateAchive());
    ASSERT_TRUE(pkz.AddFile(dir.Text("a.txt")));
    ASSERT_TRUE(pkz.UpDateHeader());
    pkz.CloseAchive();
    // The two header fields UpDateHeader fills in: one entry at offset 4 and three data bytes at
    // offset 10. Both fit in the low byte, so the other bytes stay zero.
    expected[4] = 1;
    expected[10] = 3;
    EXPECT_EQ(ReadAll(dir.dir() / "updated.pkz"), expected);
    EXPECT_EQ(expected.size(), 28u);
}

TEST(clsFilePKZ, EntryNames) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.dir() / "x" / "y");
    WriteAll(dir.dir() / "x" / "y" / "pic.png", Bytes("png"));
    WriteAll(dir.dir() / "bare.png", Bytes("b"));
    clsFilePKZ pkz;
    pkz.FileName(dir.Text("names.pkz"));
    ASSERT_TRUE(pkz.CreateAchive());
    ASSERT_TRUE(pkz.AddFile(dir.Text("x/y/pic.png")));
    // Makes the scratch folder current so that a path without any folder part can be opened.
    // AddFile stores just the last part of a path, while AddByteFile keeps the name as given.
    std::filesystem::current_path(dir.dir());
    ASSERT_TRUE(pkz.AddFile(u"bare.png"));
    ASSERT_TRUE(pkz.AddByteFile(u"keep\\the\\folders.txt", Bytes("k")));
    ASSERT_TRUE(pkz.AddByteFile(u"图片.png", Bytes("c")));
    // Leaves the scratch folder again, since Windows does not remove a folder that is a process's
    // current one.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(pkz.GetFileInfo(0), u"pic.png");
    EXPECT_EQ(pkz.GetFileInfo(1), u"bare.png");
    EXPECT_EQ(pkz.GetFileInfo(2), u"keep\\the\\folders.txt");
    EXPECT_EQ(pkz.GetFileInfo(3), u"图片.png");
    EXPECT_EQ(pkz.GetFileLength(0), 3);
    // The stored name is the ANSI form, its length the number of bytes.
    pkz.CloseAchive();
    const auto bytes = ReadAll(dir.dir() / "names.pkz");
    const auto ansi = ToAnsiBytes(u"图片.png");
    // Counts back from the end of the file over one data byte, the four-byte data length, the name
    // and its two-byte length. With an eight-byte name the record starts 15 bytes before the end.
    const size_t lastRecord = bytes.size() - 1 - 4 - ansi.size() - 2;
    EXPECT_EQ(bytes[lastRecord], ansi.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + lastRecord + 2, bytes.begin() + lastRecord + 2 + ansi.size()), ansi);
}

TEST(clsFilePKZ, ExtractIntoTheSharedBufferAndFiles) {
    ScratchFolder dir;
    WriteArchive(dir, "t.spz", {{u"Quillmara.spt", "script bytes"}, {u"empty", ""}, {u"mask.png", "mask"}});
    // The archive object only holds a pointer to this buffer, so the buffer must outlive it.
    // Extraction replaces the old content rather than adding to it.
    std::vector<uint8_t> shared = Bytes("previous");
    clsFilePKZ pkz(&shared);
    pkz.FileName(dir.Text("t.spz"));
    ASSERT_TRUE(pkz.OpenAchive());
    EXPECT_EQ(pkz.Signature(), u"PKZ");
    EXPECT_EQ(pkz.Version(), 1);
    EXPECT_EQ(pkz.FileCount(), 3);
    EXPECT_EQ(pkz.FileLength(), 16);

    EXPECT_TRUE(pkz.ExtractFile(2));
    EXPECT_EQ(shared, Bytes("mask"));
    EXPECT_TRUE(pkz.ExtractFile(1)) << "an empty entry leaves the buffer alone";
    EXPECT_EQ(shared, Bytes("mask"));
    EXPECT_TRUE(pkz.ExtractFile(0));
    EXPECT_EQ(shared, Bytes("script bytes"));

    // A destination file is replaced completely, even when it was longer.
    WriteAll(dir.dir() / "out.png", Bytes("a much longer old content"));
    EXPECT_TRUE(pkz.ExtractFile(2, dir.Text("out.png")));
    EXPECT_EQ(ReadAll(dir.dir() / "out.png"), Bytes("mask"));

    // Valid indexes are 0 to 2. A refused index must also leave the shared buffer as the last good
    // extraction filled it.
    for (int32_t bad : {-1, 3, 1000}) {
        EXPECT_FALSE(pkz.ExtractFile(bad)) << bad;
        EXPECT_FALSE(pkz.GetFileInfo(bad).has_value()) << bad;
        EXPECT_FALSE(pkz.GetFileLength(bad).has_value()) << bad;
    }
    EXPECT_EQ(shared, Bytes("script bytes"));

    pkz.CloseAchive();
    EXPECT_EQ(pkz.Signature(), u"   ");
    EXPECT_EQ(pkz.FileCount(), 0);
    EXPECT_FALSE(pkz.IsOpen());
    EXPECT_FALSE(pkz.ExtractFile(0));
    EXPECT_FALSE(pkz.GetFileInfo(0).has_value());
    EXPECT_FALSE(pkz.UpDateHeader());
    EXPECT_FALSE(pkz.AddByteFile(u"x", Bytes("x")));

    // No shared buffer given: extraction without a destination fails.
    clsFilePKZ noBuffer;
    noBuffer.FileName(dir.Text("t.spz"));
    ASSERT_TRUE(noBuffer.OpenAchive());
    EXPECT_FALSE(noBuffer.ExtractFile(0));
}

TEST(clsFilePKZ, ExtractAllStaysInsideTheFolder) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.dir() / "out");
    WriteArchive(dir, "all.pkz",
                 {{u"a", "A"},
                  {u"sub\\b", "B"},
                  {u"..\\escape1", "X"},
                  {u"../escape2", "X"},
                  {u"..", "X"},
                  {u"C:escape3", "X"},
                  {u"", "X"},
                  {u"zero", ""}});
    clsFilePKZ pkz;
    std::vector<std::pair<int32_t, int32_t>> events;
    pkz.SetExtractingHandler([&](int32_t i, int32_t n) { events.emplace_back(i, n); });
    pkz.FileName(dir.Text("all.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    // Takes the separator out of a longer path, so the folder ends in whatever separator the
    // platform's paths use.
    const std::u16string out = dir.Text("out") + dir.Text("x").substr(dir.Text().size(), 1);
    EXPECT_FALSE(pkz.ExtractAll(out)) << "the unsafe names are reported";
    EXPECT_EQ(ReadAll(dir.dir() / "out" / "a"), Bytes("A"));
    EXPECT_EQ(ReadAll(dir.dir() / "out" / "b"), Bytes("B"));
    std::vector<std::string> written;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.dir()))
        written.push_back(std::filesystem::relative(e.path(), dir.dir()).generic_string());
    std::sort(written.begin(), written.end());
    // Only the last part of an entry name is used, so "..\\escape1" lands in the folder as
    // "escape1". The names "..", "C:escape3" and the empty one are refused, and "zero" has no data
    // and leaves no file. The list is sorted because directory order is unspecified.
    EXPECT_EQ(written, (std::vector<std::string>{"all.pkz", "out", "out/a", "out/b", "out/escape1", "out/escape2"}));
    ASSERT_EQ(events.size(), 8u);
    // Refused and empty entries count as well, so the handler sees a number from 1 to 8 for each
    // entry.
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(events[static_cast<size_t>(i)], std::make_pair(i + 1, 8));

    // Two safe entries: all written, true, events (1, 2) and (2, 2).
    WriteArchive(dir, "two.pkz", {{u"a", "1"}, {u"b", "2"}});
    events.clear();
    pkz.CloseAchive();
    pkz.FileName(dir.Text("two.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    EXPECT_TRUE(pkz.ExtractAll(out));
    EXPECT_EQ(events, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}}));
    // The "a" left by the first extraction is replaced: files from an earlier run are no obstacle,
    // unlike a repeated name within one run.
    EXPECT_EQ(ReadAll(dir.dir() / "out" / "a"), Bytes("1"));
}

TEST(clsFilePKZ, CreateReplacesAnExistingFile) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "old.pkz", std::vector<uint8_t>(100, 0xEE));
    EXPECT_EQ(WriteArchive(dir, "old.pkz", {}), kEmptyArchive);
}

TEST(clsFilePKZ, DeleteEntryRewritesTheArchive) {
    ScratchFolder dir;
    WriteArchive(dir, "d.pkz", {{u"first", "11"}, {u"second", "2222"}, {u"third", "333"}});
    const auto expected = WriteArchive(dir, "expected.pkz", {{u"first", "11"}, {u"third", "333"}});
    std::vector<std::u16string> errors;
    clsFilePKZ pkz;
    pkz.SetErrorHandler([&](const std::u16string& m) { errors.push_back(m); });
    pkz.FileName(dir.Text("d.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    EXPECT_FALSE(pkz.DeleteEntry(3));
    EXPECT_FALSE(pkz.DeleteEntry(-1));
    // The index counts entries from zero, so this removes "second". The archive stays open on the
    // rewritten file, and the total drops from 9 to 5. The refused indexes above raise no error
    // message.
    ASSERT_TRUE(pkz.DeleteEntry(1));
    EXPECT_TRUE(pkz.IsOpen());
    EXPECT_EQ(pkz.FileCount(), 2);
    EXPECT_EQ(pkz.FileLength(), 5);
    EXPECT_EQ(pkz.GetFileInfo(1), u"third");
    pkz.CloseAchive();
    EXPECT_EQ(ReadAll(dir.dir() / "d.pkz"), expected);
    EXPECT_FALSE(std::filesystem::exists(dir.dir() / "d.pkz.tmp"));
    EXPECT_TRUE(errors.empty());

    // A damaged archive (its last entry cut short) is left as it was, with a message.
    auto damaged = ReadAll(dir.dir() / "d.pkz");
    damaged.pop_back();
    WriteAll(dir.dir() / "d.pkz", damaged);
    ASSERT_TRUE(pkz.OpenAchive());
    // The cut entry is "third", not the one to delete, but the rewrite has to copy it and so
    // fails. Opening still works, because the header is whole.
    EXPECT_FALSE(pkz.DeleteEntry(0));
    pkz.CloseAchive();
    EXPECT_EQ(ReadAll(dir.dir() / "d.pkz"), damaged);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, 20), u"Error:DeleteFile()\r\n");
}

TEST(clsFilePKZ, ForeignFilesOpenButYieldNothing) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "short", Bytes("PKZ\x01"));
    WriteAll(dir.dir() / "text", Bytes("GIF89a and some more bytes"));
    clsFilePKZ pkz;
    pkz.FileName(dir.Text("short"));
    EXPECT_FALSE(pkz.OpenAchive()) << "shorter than the header";
    EXPECT_FALSE(pkz.IsOpen());
    pkz.FileName(dir.Text("missing"));
    EXPECT_FALSE(pkz.OpenAchive());
    pkz.FileName(dir.Text("text"));
    // Opening checks the size against the header but not the signature, so a caller that needs a
    // real archive has to compare Signature itself.
    ASSERT_TRUE(pkz.OpenAchive());
    EXPECT_EQ(pkz.Signature(), u"GIF");
}

// Every way of cutting or corrupting an archive ends in a clean result.
// Run under the sanitizers, this also shows that nothing outside the file
// or the buffers is touched.
TEST(clsFilePKZ, DamagedArchivesFailCleanly) {
    ScratchFolder dir;
    const auto good = WriteArchive(dir, "good.pkz", {{u"one", "first entry"}, {u"two", ""}, {u"three", "xyz"}});
    // Runs every kind of access on one damaged file. Opening may fail, and most results are
    // ignored, since the point is that each call returns. The indexes -1 to 3 reach one past both
    // ends of the three entries. DeleteEntry comes last because it may rewrite the file.
    auto probe = [&](const std::vector<uint8_t>& bytes) {
        WriteAll(dir.dir() / "bad.pkz", bytes);
        std::vector<uint8_t> shared;
        clsFilePKZ pkz(&shared);
        pkz.FileName(dir.Text("bad.pkz"));
        if (!pkz.OpenAchive()) return;
        for (int32_t i = -1; i <= 3; ++i) {
            if (pkz.ExtractFile(i)) {
                EXPECT_LE(shared.size(), bytes.size());
            }
            pkz.GetFileInfo(i);
            pkz.GetFileLength(i);
        }
        pkz.ExtractAll(dir.Text("x-"));
        pkz.DeleteEntry(0);
        pkz.CloseAchive();
    };
    for (size_t cut = 0; cut < good.size(); ++cut) {
        probe(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
    // Lengths and counts that promise far more than the file holds.
    struct Patch {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // Each patch overwrites bytes in place, so the file keeps its size while a field lies. The
    // first data length sits at 14 + 2 + 3: header, name length and the name "one".
    const Patch patches[] = {
        {4, FromHex("FFFFFF7F")},           // count
        {8, FromHex("FF7F")},               // data start beyond the end
        {8, FromHex("0000")},               // data start 0
        {8, FromHex("0100")},               // data start inside the header
        {14, FromHex("FFFF")},              // first name length
        {14 + 2 + 3, FromHex("FFFFFF7F")},  // first data length
        {14 + 2 + 3, FromHex("FFFFFFFF")},  // negative data length
    };
    for (const auto& p : patches) {
        auto bytes = good;
        std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p.offset));
        probe(bytes);
    }
    // A fixed seed makes the 200 rounds the same on every run, so a failure can be repeated. Up to
    // three bytes change per round, as an offset may come up twice.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        auto bytes = good;
        for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        probe(bytes);
    }
}

}  // namespace

namespace {
std::vector<std::string> FilesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A disk with only `bytes` left for the test's duration.
struct FullDisk {
    // The override is global and ends with the object, even when an ASSERT leaves the test early.
    // The destructor clears it instead of restoring an earlier value, so two of these must not be
    // nested.
    explicit FullDisk(uint64_t bytes) { OverrideFreeDiskSpace(bytes); }
    ~FullDisk() { OverrideFreeDiskSpace(std::nullopt); }
};
}  // namespace

// A template on a read-only medium must still apply: reading never asks
// for write access.
TEST(clsFilePKZ, AReadOnlyArchiveOpensAndExtracts) {
    ScratchFolder dir;
    WriteArchive(dir, "ro.pkz", {{u"a", "AAA"}});
    const auto file = dir.dir() / "ro.pkz";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::vector<uint8_t> shared;
    clsFilePKZ pkz(&shared);
    pkz.FileName(dir.Text("ro.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    ASSERT_TRUE(pkz.ExtractFile(0));
    EXPECT_EQ(shared, Bytes("AAA"));
    pkz.CloseAchive();
    // Adds the write permission back to the existing ones, because a read-only file can resist
    // removal on Windows.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// The directory is read once per open: every index answers from it, entries
// added after opening included.
TEST(clsFilePKZ, ManyEntriesByIndex) {
    ScratchFolder dir;
    std::vector<std::pair<std::u16string, std::string>> entries;
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        entries.emplace_back(std::u16string(n.begin(), n.end()), std::string(static_cast<size_t>(i % 7), 'x'));
    }
    WriteArchive(dir, "many.pkz", entries);
    clsFilePKZ pkz;
    pkz.FileName(dir.Text("many.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    // Going from the last index to the first means no answer can come from simply reading on after
    // the previous one. The lengths i % 7 include empty entries.
    for (int32_t i = 999; i >= 0; --i) {
        ASSERT_EQ(pkz.GetFileInfo(i), entries[static_cast<size_t>(i)].first) << i;
        ASSERT_EQ(pkz.GetFileLength(i), i % 7) << i;
    }
    EXPECT_FALSE(pkz.GetFileInfo(1000).has_value());
    ASSERT_TRUE(pkz.AddByteFile(u"late", Bytes("L")));
    EXPECT_EQ(pkz.GetFileInfo(1000), u"late");
    pkz.CloseAchive();
}

// Extraction never writes over the archive it reads, nor lets a later entry
// of the same name (as Windows compares names) replace an earlier one.
TEST(clsFilePKZ, ExtractionNeverOverwritesTheArchiveOrAnEarlierEntry) {
    ScratchFolder dir;
    const auto archive =
        WriteArchive(dir, "self.pkz", {{u"Twin.txt", "first"}, {u"twin.TXT", "second"}, {u"self.pkz", "evil"}});
    std::vector<uint8_t> shared;
    clsFilePKZ pkz(&shared);
    pkz.FileName(dir.Text("self.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    EXPECT_FALSE(pkz.ExtractFile(2, dir.Text("self.pkz"))) << "the archive is no destination";
    // Extracts into the archive's own folder, where two entries must be refused: "twin.TXT"
    // matches "Twin.txt" when case is ignored, and "self.pkz" would hit the archive being read.
    // The call goes on past refusals but returns false.
    EXPECT_FALSE(pkz.ExtractAll(dir.Text() + dir.Text("x").substr(dir.Text().size(), 1)))
        << "the result says entries were refused";
    pkz.CloseAchive();
    EXPECT_EQ(ReadAll(dir.dir() / "self.pkz"), archive);
    EXPECT_EQ(ReadAll(dir.dir() / "Twin.txt"), Bytes("first"));
    EXPECT_EQ(FilesOf(dir.dir()), (std::vector<std::string>{"Twin.txt", "self.pkz"}));
}

// The copy goes under a name of its own: a user's file named like the old
// fixed temporary name survives, and a failed copy leaves nothing behind.
TEST(clsFilePKZ, DeleteEntryKeepsOtherFilesAndSurvivesAFullDisk) {
    ScratchFolder dir;
    const auto archive = WriteArchive(dir, "a.pkz", {{u"one", "1111"}, {u"two", "22"}});
    WriteAll(dir.dir() / "a.pkz.tmp", Bytes("the user's own file"));
    std::vector<std::u16string> errors;
    clsFilePKZ pkz;
    pkz.SetErrorHandler([&](const std::u16string& m) { errors.push_back(m); });
    pkz.FileName(dir.Text("a.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    {
        // The archive without "one" needs 14 + 11 = 25 bytes, more than the 10 left, so the copy
        // fails. The braces end the shortage before the second attempt, which must succeed on the
        // same open archive.
        FullDisk disk(10);
        EXPECT_FALSE(pkz.DeleteEntry(0));
    }
    EXPECT_TRUE(pkz.IsOpen());
    EXPECT_EQ(pkz.FileCount(), 2);
    EXPECT_EQ(ReadAll(dir.dir() / "a.pkz"), archive);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(FilesOf(dir.dir()), (std::vector<std::string>{"a.pkz", "a.pkz.tmp"}));

    ASSERT_TRUE(pkz.DeleteEntry(0));
    EXPECT_EQ(pkz.GetFileInfo(0), u"two");
    pkz.CloseAchive();
    EXPECT_EQ(ReadAll(dir.dir() / "a.pkz.tmp"), Bytes("the user's own file"));
    EXPECT_EQ(FilesOf(dir.dir()), (std::vector<std::string>{"a.pkz", "a.pkz.tmp"}));
}

namespace {
// An archive carried between a leading and a trailing block of other bytes,
// as a slideshow program carries its payload.
struct CarriedArchive {
    ScratchFolder dir;
    std::vector<uint8_t> archive;
    uint64_t start = 5;
    // Builds 5 + 43 + 8 = 56 bytes: filler, the archive, then a tail that looks like a header. A
    // reader that ignored its window would run into the tail. The scratch folder is a member, so
    // the files last as long as the object.
    CarriedArchive() {
        archive = WriteArchive(dir, "inner.pkz", {{u"a.txt", "abc"}, {u"b.txt", "defg"}});
        std::vector<uint8_t> file(start, 0xEE);
        file.insert(file.end(), archive.begin(), archive.end());
        const std::vector<uint8_t> tail = FromHex("50 4B 5A 01 FFFFFF7F");  // a header-like tail outside
        file.insert(file.end(), tail.begin(), tail.end());
        WriteAll(dir.dir() / "carrier.bin", file);
    }
};
}  // namespace

TEST(clsFilePKZ, AnArchiveInsideAnotherFileReadsFromItsWindowOnly) {
    CarriedArchive c;
    std::vector<uint8_t> shared;
    clsFilePKZ pkz(&shared);
    pkz.FileName(c.dir.Text("carrier.bin"));
    ASSERT_TRUE(pkz.OpenAchiveAt(c.start, c.archive.size()));
    EXPECT_EQ(pkz.Signature(), u"PKZ");
    EXPECT_EQ(pkz.FileCount(), 2);
    EXPECT_EQ(pkz.GetFileInfo(1), u"b.txt");
    ASSERT_TRUE(pkz.ExtractFile(1));
    EXPECT_EQ(shared, Bytes("defg"));
    // Nothing is written into the carrier.
    EXPECT_FALSE(pkz.AddByteFile(u"c.txt", Bytes("x")));
    EXPECT_FALSE(pkz.UpDateHeader());
    EXPECT_FALSE(pkz.DeleteEntry(0));
    pkz.CloseAchive();
    EXPECT_EQ(ReadAll(c.dir.dir() / "carrier.bin").size(), c.start + c.archive.size() + 8);

    // A window one byte short cuts the last entry's data: it cannot be read.
    ASSERT_TRUE(pkz.OpenAchiveAt(c.start, c.archive.size() - 1));
    EXPECT_TRUE(pkz.ExtractFile(0));
    EXPECT_FALSE(pkz.ExtractFile(1));
    pkz.CloseAchive();
    // Windows that leave the file, or hold less than a header, fail.
    const uint64_t size = c.start + c.archive.size() + 8;
    // With 56 bytes in the file, these start past the end, run past the end (5 + 56 = 61), cover
    // only the 8-byte tail, and overflow: UINT64_MAX + 2 wraps to 1, which a plain check of the
    // sum would accept.
    for (auto [start, length] : std::vector<std::pair<uint64_t, uint64_t>>{
             {size + 1, 0}, {c.start, size}, {size - 8, 8}, {UINT64_MAX, 2}})
        EXPECT_FALSE(pkz.OpenAchiveAt(start, length)) << start << " " << length;
    // A plain open afterwards reads the file from its start again.
    pkz.FileName(c.dir.Text("inner.pkz"));
    ASSERT_TRUE(pkz.OpenAchive());
    // Succeeds, so neither the window nor its ban on writing carries over into an ordinary open.
    EXPECT_TRUE(pkz.AddByteFile(u"c.txt", Bytes("x")));
}
