/*
 * Checks the Windows file helpers against real files in a temporary folder, plus a few that ask
 * the system for its own paths. The helpers report failure through plain return values: false, an
 * empty result or a non-zero code. Several treat hidden files and folders as absent, so a file on
 * disk can still count as not present.
 */
#include "app/modCommon_win.h"

#include <gtest/gtest.h>

#include "TempFolder_win.h"

TEST(FileHelpers, FolderTests) {
    TempFolder dir;
    EXPECT_TRUE(DirectoryExists(dir.path()));
    EXPECT_TRUE(DirectoryExists(dir.path() + L"\\"));
    EXPECT_FALSE(DirectoryExists(dir / L"missing"));
    EXPECT_FALSE(DirectoryExists(L""));
    // The same empty path fails DirectoryExists above, so the two tests cannot be swapped for each
    // other.
    EXPECT_TRUE(FolderExists(L""));  // the root of the current drive
    EXPECT_TRUE(FolderExists(dir.path()));
}

TEST(FileHelpers, FileIsPresentSkipsFoldersAndHiddenFiles) {
    TempFolder dir;
    dir.Write(L"a.jpg", "x");
    dir.Write(L"h.jpg", "x");
    SetFileAttributesW((dir / L"h.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryW((dir / L"sub.jpg").c_str(), nullptr);
    EXPECT_TRUE(FileIsPresent(dir / L"a.jpg"));
    // A pattern is accepted and is true as soon as one visible file matches; here only a.jpg does,
    // as h.jpg is hidden and sub.jpg is a folder.
    EXPECT_TRUE(FileIsPresent(dir / L"*.jpg"));
    EXPECT_FALSE(FileIsPresent(dir / L"h.jpg"));
    EXPECT_FALSE(FileIsPresent(dir / L"sub.jpg"));
    EXPECT_FALSE(FileIsPresent(dir / L"*.png"));
    // h.jpg holds one byte, yet reads as empty. An empty result therefore stands for hidden,
    // missing or truly empty, and a caller cannot tell which.
    EXPECT_TRUE(ReadFileBytes(dir / L"h.jpg").empty());
}

TEST(FileHelpers, ReadAndWriteFiles) {
    TempFolder dir;
    EXPECT_TRUE(ReadFileBytes(dir / L"missing.bin").empty());
    dir.Write(L"empty.bin", "");
    EXPECT_TRUE(ReadFileBytes(dir / L"empty.bin").empty());
    // The length is given because the first byte is zero; without it the string would end there.
    dir.Write(L"bytes.bin", std::string("\x00\x01\xff", 3));
    EXPECT_EQ(ReadFileBytes(dir / L"bytes.bin"), (std::vector<uint8_t>{0, 1, 255}));
    ASSERT_TRUE(WriteTextFile(dir / L"t.txt", L"line"));
    ASSERT_TRUE(WriteTextFile(dir / L"t.txt", L"ok"));  // replaces
    const std::vector<uint8_t> text = ReadFileBytes(dir / L"t.txt");
    // The text is stored one byte per character here, with a line end added by the helper.
    EXPECT_EQ(std::string(text.begin(), text.end()), "ok\r\n");
}

TEST(FileHelpers, CreateFolderTreeMakesEveryLevel) {
    TempFolder dir;
    const std::wstring deep = dir / L"a\\b\\c\\";
    CreateFolderTree(deep);
    EXPECT_TRUE(DirectoryExists(deep));
    CreateFolderTree(deep);  // existing: nothing changes, no failure
    EXPECT_TRUE(DirectoryExists(dir / L"a\\b"));
}

TEST(FileHelpers, TempFileNames) {
    // Passed in empty, the folder is filled with the system's temporary folder; a folder already
    // set is used and left unchanged, as checked below.
    std::wstring folder;
    const std::wstring name = MakeTempFileName(L"", folder, u"Quillmara 1.0 beta");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(folder, GetTempFolder());
    EXPECT_EQ(folder.back(), L'\\');
    // The system takes the first three characters of the prefix.
    EXPECT_EQ(name.rfind(folder + L"Qui", 0), 0u) << name;
    EXPECT_TRUE(FileIsPresent(name));
    // Making the name also creates the file, and this one lies outside the test's own folder, so
    // it is deleted by hand.
    DeleteFileW(name.c_str());

    TempFolder dir;
    std::wstring mine = dir.path();
    const std::wstring inDir = MakeTempFileName(L"ab", mine, u"Quillmara 1.0 beta");
    EXPECT_EQ(mine, dir.path());
    EXPECT_EQ(inDir.rfind(dir / L"ab", 0), 0u) << inDir;
}

TEST(FileHelpers, ProgramPathsAndSpecialFolders) {
    const std::wstring exe = GetExePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.substr(exe.size() - 4), L".exe");
    // The program folder comes without a trailing backslash, so one is added before the file name.
    EXPECT_EQ(GetProgramFolder() + L"\\" + exe.substr(exe.rfind(L'\\') + 1), exe);
    const std::wstring desktop = GetSpecialFolderPath(nullptr, L"16");
    EXPECT_FALSE(desktop.empty());
    EXPECT_NE(desktop.back(), L'\\');
    // The folder is chosen by a number given as text; text that is no number gives an empty path.
    EXPECT_TRUE(GetSpecialFolderPath(nullptr, L"x").empty());
}

TEST(FileHelpers, SaveResourceToFileReportsAMissingResource) {
    TempFolder dir;
    EXPECT_NE(SaveResourceToFile(101, L"CUSTOM", dir / L"player.exe"), 0u);
}
