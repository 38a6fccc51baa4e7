// The list file: its text, reading it back, and writing it safely.
#include "controls/list/ListFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ListboxTestSupport.h"
#include "ProcessScratch.h"
#include "base/BinaryFile.h"

namespace fs = std::filesystem;

namespace {
// Turns list rows into text, reads that text back into row arguments, and takes both through real
// files. The early tests work on strings alone; the later ones save and load through a FakeListbox
// or call SaveListFile and LoadListFile directly. Tests that touch the disk create a TempDir
// first, build their file names from it, and lose the folder with its contents when it goes out of
// scope. Bytes reads a file back raw, so a test can tell whether a failed save changed it.
struct TempDir {
    fs::path path;
    TempDir() {
        // The object's own address is part of the name, so two TempDirs alive at once in one
        // process get different folders.
        path = ProcessScratchDir() / ("qm_listfile_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error_code, a failed removal is ignored. The throwing overload would end the
        // whole test run, because an exception must not leave a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::u16string File(const char* name) const { return (path / name).u16string(); }
};

std::string Bytes(const fs::path& file) {
    // Binary mode keeps each \r\n as two bytes. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(ListFile, ARowWritesItsKeysInOrder) {
    ListRows rows;
    rows.Append(MakeListboxItem({.ListKey = u"k", .Text = u"v"}));
    EXPECT_EQ(ListFileText(rows),
              u"[Task1]\r\nKey=k\r\nText=v\r\nValue=0\r\nShowProgressBar=False\r\nShowProgressBarPoint=False\r\n"
              u"ShowComment=False\r\nThumbPictureType=0\r\nChecked=False\r\nValueStartPoint=0\r\nValueEndPoint=0\r\n"
              u"ValueMax=100\r\nItemEnabled=True\r\nItemExpanded=False\r\nItemMode=0\r\nFileFilter=All Files|*.*\r\n"
              u"FileClear=False\r\nForeColor=-1\r\nBackColor=-1\r\n\r\n");
    // A row with only empty texts still has its section and 15 keys.
    ListRows empty;
    // The filter has to be emptied by hand: its default, "All Files|*.*", would be written as a
    // sixteenth key.
    empty.Append(MakeListboxItem({.SelectFileFilter = u""}));
    const std::u16string text = ListFileText(empty);
    // The row above has 18 keys. Key, Text and FileFilter are left out when empty, and 18 - 3 =
    // 15. Counting "=" works because none of the values contains one.
    EXPECT_EQ(std::count(text.begin(), text.end(), u'='), 15);
    EXPECT_EQ(ListFileText(ListRows{}), u"");
}

TEST(ListFile, ValuesConvertAsTheirFields) {
    struct Case {
        const char* line;
        std::function<bool(const ListItemArgs&)> check;
    };
    // Each line is parsed as the only key of its section. Values that cannot be read do not fail:
    // "yes" becomes false and "abc" becomes 0. Halves go to the even number, so 2.5 gives 2 and
    // 3.5 gives 4.
    const std::vector<Case> cases = {
        {"Checked=true", [](const ListItemArgs& a) { return a.ItemChecked; }},
        {"Checked=FALSE", [](const ListItemArgs& a) { return !a.ItemChecked; }},
        {"Checked=1", [](const ListItemArgs& a) { return a.ItemChecked; }},
        {"Checked=0", [](const ListItemArgs& a) { return !a.ItemChecked; }},
        {"Checked=yes", [](const ListItemArgs& a) { return !a.ItemChecked; }},
        {"ThumbPictureType=2.5", [](const ListItemArgs& a) { return a.SelectThumbPictureType == 2; }},
        {"ThumbPictureType=3.5", [](const ListItemArgs& a) { return a.SelectThumbPictureType == 4; }},
        {"ItemMode=abc", [](const ListItemArgs& a) { return a.ModeStyle == 0; }},
        {"BackColor=-1", [](const ListItemArgs& a) { return a.BackColor == -1; }},
        {"checked=True", [](const ListItemArgs& a) { return a.ItemChecked; }},  // keys in any case
        {"Text= padded ", [](const ListItemArgs& a) { return a.Text == u" padded "; }},
        // Missing keys give empty values, not AddItem's defaults.
        {"Key=x", [](const ListItemArgs& a) { return !a.Enable && a.PBMax == 0 && a.SelectFileFilter.empty(); }},
        {"Value=7", [](const ListItemArgs& a) { return a.AddString.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<ListItemArgs> rows = ParseListFile(u"[Task1]\r\n" + Utf8ToU16(c.line) + u"\r\n");
        // This must stop the test on a mismatch, since rows[0] is read next.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(c.check(rows[0]));
    }
}

TEST(ListFile, EverySectionIsARowWholeAndInOrder) {
    ListRows rows;
    // At 1000 characters, row 57 shows whether writing or reading cuts a value short.
    const std::u16string longText(1000, u'长');
    for (int i = 0; i < 100; ++i)
        rows.Append(MakeListboxItem({.ListKey = u"key" + NumberText(i),
                                     .Text = i == 57 ? longText : u"text" + NumberText(i),
                                     .TextComment = i == 1 ? u"" : u"c",
                                     .BackColor = i == 3 ? -1 : 0x123456,
                                     .AddString = u"suffix"}));
    rows.At(5)->Value = 42;
    const std::vector<ListItemArgs> read = ParseListFile(ListFileText(rows));
    ASSERT_EQ(read.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(read[i].ListKey, rows.At(i)->ListKey);
        EXPECT_EQ(read[i].Text, rows.At(i)->Text);
        EXPECT_EQ(read[i].TextComment, rows.At(i)->TextComment);
        EXPECT_EQ(read[i].BackColor, rows.At(i)->BackColor);
        // True and 100 come from the written ItemEnabled and ValueMax keys. Had those keys been
        // lost, the values would be false and 0, as for missing keys in the test above.
        EXPECT_TRUE(read[i].Enable);
        EXPECT_EQ(read[i].PBMax, 100);
        EXPECT_TRUE(read[i].AddString.empty());  // written, not read
    }
    EXPECT_EQ(read[57].Text.size(), 1000u);

    // Sections of any name; a line break in a value ends it.
    const std::vector<ListItemArgs> odd =
        ParseListFile(u"Key=ignored\r\n[Task9]\r\nText=a\r\nText=second\r\n[other]\nText=line\nbreak\r\n[Task9]\r\n");
    // The key before the first section belongs to no row, and the two [Task9] sections stay
    // separate rows. Where a key is repeated, the first one counts, so "second" is dropped. The
    // last section has no keys and is still a row.
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[0].Text, u"a");
    EXPECT_EQ(odd[1].Text, u"line");
    EXPECT_EQ(odd[2].Text, u"");
}

TEST(ListFile, SavingAndLoadingThroughTheList) {
    TempDir dir;
    const std::u16string file = dir.File("list.ini");
    FakeListbox list;
    list.AddItem({.ListKey = u"a", .Text = u"1", .TextComment = u"c"});
    list.AddItem({.ListKey = u"b", .Text = u"2"});
    // This value is written to the file, yet the loaded row below must show 0.
    list.SetValue(0, u"9");
    ASSERT_TRUE(list.SaveListToFile(file));

    FakeListbox other;
    other.AddItem({.ListKey = u"x", .Text = u"kept"});
    // The trace starts after AddItem, so it holds only the events that loading raises.
    EventTrace trace(other);
    ASSERT_TRUE(other.LoadListFromFile(file, false));  // appended after the row it has
    ASSERT_EQ(other.ListCount(), 3);
    EXPECT_EQ(other.ListKey(1), u"a");
    EXPECT_EQ(other.ListComment(2), u"");
    EXPECT_EQ(other.Value(1), u"0");  // a loaded row's value is 0
    // One event per loaded row; its second number matches the count after that append: 1 + 1 = 2,
    // then 3.
    EXPECT_EQ(trace.events, (Trace{{kChange, {-1, 2}}, {kChange, {-1, 3}}}));

    ASSERT_TRUE(other.LoadListFromFile(file, true));
    // Two rows and not five: the three already there are removed first.
    EXPECT_EQ(other.ListCount(), 2);
    // A file that does not exist adds nothing; the list is still emptied.
    EXPECT_FALSE(other.LoadListFromFile(dir.File("missing.ini"), true));
    EXPECT_EQ(other.ListCount(), 0);

    // An empty list writes an empty file in place of the old one.
    FakeListbox empty;
    ASSERT_TRUE(empty.SaveListToFile(file));
    // Zero bytes also means that no byte order mark is written for an empty list.
    EXPECT_EQ(fs::file_size(fs::path(file)), 0u);
}

TEST(ListFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::u16string file = dir.File("list.ini");
    ListRows rows;
    rows.Append(MakeListboxItem({.ListKey = u"k", .Text = u"v"}));
    ASSERT_TRUE(SaveListFile(file, rows));
    const std::string before = Bytes(fs::path(file));
    // A folder where the file should go cannot be replaced.
    fs::create_directories(dir.path / "taken.ini" / "inside");
    // The folder has a subfolder in it, so it is not empty and has to survive the attempt.
    EXPECT_FALSE(SaveListFile(dir.File("taken.ini"), rows));
    EXPECT_TRUE(fs::is_directory(dir.path / "taken.ini"));
    EXPECT_FALSE(SaveListFile((dir.path / "no such folder" / "x.ini").u16string(), rows));
    EXPECT_FALSE(SaveListFile(u"", rows));
    EXPECT_EQ(Bytes(fs::path(file)), before);
    // Only the two known names may be left, so a temporary file that a failed save forgot would be
    // caught here.
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_TRUE(entry.path().filename() == "list.ini" || entry.path().filename() == "taken.ini");
}

TEST(ListFile, ABareNameIsInTheCurrentFolder) {
    TempDir dir;
    const fs::path was = fs::current_path();
    fs::current_path(dir.path);
    ListRows rows;
    rows.Append(MakeListboxItem({.ListKey = u"k", .Text = u"v"}));
    const bool saved = SaveListFile(u"bare.ini", rows);
    const auto loaded = LoadListFile(u"bare.ini");
    // The current folder belongs to the whole process. It is put back before the checks because
    // ASSERT_TRUE can leave the test early, and because Windows does not remove a folder that is
    // still current when TempDir cleans up.
    fs::current_path(was);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::exists(dir.path / "bare.ini"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), 1u);
    // The name is resolved at the time of the call, so it now lands in the restored folder and not
    // in the one the file was saved to.
    EXPECT_EQ(ListFilePath(u"bare.ini").parent_path(), was);
}
