// The rule for paths taken from records, settings and scripts: plain local
// files only.
#include <gtest/gtest.h>

#include <string>

#include "ProcessScratch.h"
#include "base/BinaryFile.h"

namespace {
// Whether a path is plain is decided by more than its prefix. The device cases look at each folder
// as well as the last name, ignore letter case, and compare only the part before the first dot
// with trailing blanks dropped, so "Aux .txt" and "lpt1.tar.gz" count as devices. The digit must
// be a single 1 to 9 or a superscript such as U+00B9, hence COM0 and LPT10 pass. A path ending in
// a backslash names no file and is refused.
TEST(PlainLocalPath, DriveLetterPathsOnly) {
    struct Case {
        std::u16string path;
        bool plain;
    };
    const Case cases[] = {
        {u"C:\\a.png", true},
        {u"Z:\\t.jpg", true},  // a drive the user mapped
        {u"c:\\Pictures\\My shots\\a b.jpeg", true},
        {u"C:\\x\\con.d\\a.png", false},  // a device name with an extension, as a folder too
        {u"C:\\x\\console.png", true},
        {u"C:\\x\\COM0.png", true},
        {u"C:\\x\\LPT10.png", true},
        {u"\\\\host\\s\\a.png", false},
        {u"\\\\?\\C:\\a.png", false},
        {u"\\\\.\\COM1", false},
        {u"C:\\x\\nul.png", false},
        {u"C:\\x\\NUL", false},
        {u"C:\\x\\Aux .txt", false},
        {u"C:\\CONOUT$", false},
        {u"C:\\com7\\a.png", false},
        {u"C:\\x\\lpt1.tar.gz", false},
        {u"C:\\x\\COM\u00B9.png", false},
        {u"C:\\a.png:s", false},
        {u"C:\\a.png:s:$DATA", false},
        {u"http://x/a.png", false},
        {u"file:///C:/a.png", false},
        {u"C:a.png", false},
        {u"a.png", false},
        {u"\\a.png", false},
        {u"C:\\", false},
        {u"C:\\x\\", false},
        {u"1:\\a.png", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainLocalPath(c.path), c.plain) << std::string(c.path.begin(), c.path.end());
}
}  // namespace

#include "base/BinaryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;

// Gives each test an empty folder of its own and lifts the free-space override afterwards.
class ReplaceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = ProcessScratchDir() / (std::string("qm-replace-") + info->name());
        // Clears what a run that ended before TearDown may have left, since Files() compares the
        // whole folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The override outlasts the test that set it. Lifting it here also covers a test that an
        // ASSERT ended early.
        OverrideFreeDiskSpace(std::nullopt);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A file that cannot be opened also reads as empty, so an emptiness check needs Files() beside
    // it to show that the file exists.
    std::vector<uint8_t> Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is unspecified, hence the sort. Folders are listed too, and a leftover
    // partial copy would show up as an extra name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

// Two different seeds give different bytes at every index: seed 1 starts 1, 8, 15 and seed 9
// starts 9, 16, 23. Even one byte of the wrong content is therefore noticed.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + seed);
    return b;
}

TEST_F(ReplaceFolder, ANewFileReplacesTheOldWholly) {
    const fs::path file = dir / "picture.bin";
    ASSERT_TRUE(ReplaceWholeFile(file, Pattern(20000, 1)));
    ASSERT_TRUE(ReplaceWholeFile(file, Pattern(5, 2)));
    EXPECT_EQ(Read(file), Pattern(5, 2)) << "a shorter file keeps no tail";
    ASSERT_TRUE(ReplaceWholeFile(file, {}));
    EXPECT_TRUE(Read(file).empty());
    EXPECT_EQ(Files(), std::vector<std::string>{"picture.bin"});
}

// The full disk of a save: whatever the writer got onto it, the old file
// stays byte for byte and the partial copy is removed.
TEST_F(ReplaceFolder, AFullDiskLeavesTheOldFile) {
    const fs::path file = dir / "picture.bin";
    ASSERT_TRUE(ReplaceWholeFile(file, Pattern(20000, 1)));
    // No room at all, room for one byte, and one byte short of the 20000 needed.
    for (const uint64_t room : {uint64_t{0}, uint64_t{1}, uint64_t{19999}}) {
        OverrideFreeDiskSpace(room);
        EXPECT_FALSE(ReplaceWholeFile(file, Pattern(20000, 9))) << room;
        OverrideFreeDiskSpace(std::nullopt);
        EXPECT_EQ(Read(file), Pattern(20000, 1)) << room;
        EXPECT_EQ(Files(), std::vector<std::string>{"picture.bin"}) << room;
    }
    OverrideFreeDiskSpace(20000);
    EXPECT_TRUE(ReplaceWholeFile(file, Pattern(20000, 9))) << "exactly enough room";
    EXPECT_EQ(Read(file), Pattern(20000, 9));
}

TEST_F(ReplaceFolder, TargetsThatCannotBeWritten) {
    // The missing parent is not created either: the listing at the end holds only "folder".
    EXPECT_FALSE(ReplaceWholeFile(dir / "missing-folder" / "x.bin", Pattern(10, 0)));
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(ReplaceWholeFile(dir / "folder", Pattern(10, 0))) << "a folder is never replaced";
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(ReplaceWholeFile(fs::path(), Pattern(10, 0)));
    EXPECT_EQ(Files(), std::vector<std::string>{"folder"});
}

// Windows drops a trailing dot or blank and keeps device names for devices,
// so such names from a file's content would land elsewhere or collide.
TEST(IsPlainFileName, RefusesNamesWindowsWouldChange) {
    // The text before the first dot decides, so "con.x.y" is refused, while ".hidden" has nothing
    // there and passes.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"photo.png", true},  {u"x9", true},        {u"CONSOLE", true},     {u"COM0", true},
        {u"LPT10", true},      {u"con.x.y", false},  {u"com1.txt", false},   {u"CON", false},
        {u"prn", false},       {u"Aux.png", false},  {u"nul", false},        {u"COM9", false},
        {u"lpt1", false},      {u"NUL .txt", false}, {u"x9.", false},        {u"x9 ", false},
        {u"..", false},        {u".", false},        {u"", false},           {u"a:b", false},
        {u"a\\b", false},      {u"a/b", false},      {u"tab\there", false},  {u".hidden", true},
    };
    for (const auto& [name, plain] : cases) {
        const std::u16string n(name);
        EXPECT_EQ(IsPlainFileName(n), plain) << std::string(n.begin(), n.end());
    }
}

}  // namespace
