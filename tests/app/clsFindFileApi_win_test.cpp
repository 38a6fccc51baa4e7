/*
 * Runs clsFindFileApi against real folders on disk through the system's own file listing. The
 * fixture creates the same small tree before each test, including a folder and a file with Chinese
 * names, and the tests compare full paths. The order inside one folder is up to the file system,
 * so names are compared sorted and only the order between depths is checked.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/clsFindFileApi_win.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Holds the tree of one test: root_ is the folder A inside scratch_, and the expected paths are
// built from it.
class SearchTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test runs in a process of its own, in parallel: a folder per test.
        root_ = scratch_.dir() / L"A";
        for (const wchar_t* d : {L"B\\D", L"C\\x.png", L"图片"}) fs::create_directories(root_ / d);
        const std::pair<const wchar_t*, size_t> files[] = {
            {L"a.jpg", 10}, {L"notes.txt", 5}, {L"B\\b.jpg", 20}, {L"B\\D\\d.jpg", 40},
            {L"C\\c.jpg", 30}, {L"C\\x.png\\inner.jpg", 60}, {L"图片\\照片.jpg", 7}};
        // The stream is a temporary, so the file is closed at the end of the statement and has its
        // full size before a search reads it.
        for (const auto& [name, size] : files) std::ofstream(root_ / name, std::ios::binary) << std::string(size, 'x');
    }

    std::u16string Root() const { return root_.u16string(); }
    static std::vector<std::u16string> Results(const clsFindFileApi& f) {
        std::vector<std::u16string> out;
        for (int32_t i = 1; i <= f.Count(); ++i) out.push_back(*f.Files(i));
        return out;
    }
    // Counts separators as the depth of a path. The compared paths share one root, so a difference
    // comes from the folders below it.
    static size_t Depth(std::u16string_view p) { return static_cast<size_t>(std::count(p.begin(), p.end(), u'\\')); }

    ScratchFolder scratch_;
    fs::path root_;
};

TEST_F(SearchTree, FindsFilesBreadthFirstWithTheSystemListing) {
    clsFindFileApi find(SystemFileEnumerator());
    find.FindFiles(Root(), u"*.jpg", kFindFiles, true);
    const auto found = Results(find);
    const std::u16string r = Root() + u"\\";
    std::vector<std::u16string> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::u16string> expected = {r + u"a.jpg", r + u"B\\b.jpg", r + u"B\\D\\d.jpg", r + u"C\\c.jpg",
                                            r + u"C\\x.png\\inner.jpg", r + u"图片\\照片.jpg"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    ASSERT_FALSE(found.empty());
    // a.jpg is the only match directly in the root, so its place is fixed whatever order the
    // system lists in.
    EXPECT_EQ(found.front(), r + u"a.jpg");
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                               [](const auto& a, const auto& b) { return Depth(a) < Depth(b); }))
        << "shallower folders come first";
    EXPECT_EQ(find.Size(), 10u + 20 + 40 + 30 + 60 + 7);

    clsFindFileApi again(SystemFileEnumerator());
    again.FindFiles(r, u"*.jpg", kFindFiles, true);
    EXPECT_EQ(Results(again), found) << "with a trailing separator";
}

TEST_F(SearchTree, FoldersOnlyAndNoSubfolders) {
    clsFindFileApi find(SystemFileEnumerator());
    find.FindFiles(Root(), u"*", kFindFolders, true);
    auto folders = Results(find);
    std::sort(folders.begin(), folders.end());
    const std::u16string r = Root() + u"\\";
    EXPECT_EQ(folders, (std::vector<std::u16string>{r + u"B", r + u"B\\D", r + u"C", r + u"C\\x.png", r + u"图片"}));

    find.FindFiles(Root(), u"*.*", kFindFiles, false);
    auto top = Results(find);
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::u16string>{r + u"a.jpg", r + u"notes.txt"}));

    // The finder still holds two results from the search before; a missing folder must clear them
    // rather than leave them standing.
    find.FindFiles(Root() + u"\\missing", u"*.*", kFindFiles, true);
    EXPECT_EQ(find.Count(), 0);
    EXPECT_EQ(find.Size(), 0u);
}

}  // namespace
