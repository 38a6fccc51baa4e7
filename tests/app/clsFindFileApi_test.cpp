/*
 * Runs clsFindFileApi over an in-memory folder tree, so result order, sizes and the patterns it
 * asks for can be compared exactly. A test builds the tree, hands it to a finder, searches, and
 * reads the results back by 1-based index. The finder works on the caller's tree, which records
 * the patterns asked for, so the tree has to outlive the finder. A new search on the same finder
 * replaces the earlier results.
 */
#include <gtest/gtest.h>

#include "FakeFileTree.h"
#include "app/clsFindFileApi.h"

namespace {

constexpr int32_t kArchive = 32;

// C:\A holds a.jpg, B and C; B holds D and b.jpg; C holds x.png (a folder)
// and c.JPG; D holds d.jpg and hidden h.jpg; x.png holds inner.jpg.
FakeTree Tree() {
    FakeTree t;
    t.Add(u"C:\\A", u"a.jpg", kArchive, 10);
    t.Add(u"C:\\A", u"B", kFindFolders);
    t.Add(u"C:\\A", u"C", kFindFolders);
    t.Add(u"C:\\A", u"notes.txt", kArchive, 1000);
    t.Add(u"C:\\A\\B", u"D", kFindFolders);
    t.Add(u"C:\\A\\B", u"b.jpg", 0, 20);
    // A folder whose name looks like a picture: a file search for *.png must leave it out, yet its
    // contents still have to be walked, since inner.jpg is expected.
    t.Add(u"C:\\A\\C", u"x.png", kFindFolders);
    t.Add(u"C:\\A\\C", u"c.JPG", kArchive, 30);
    t.Add(u"C:\\A\\B\\D", u"d.jpg", kArchive, 40);
    t.Add(u"C:\\A\\B\\D", u"h.jpg", kArchive | kAttributeHidden, 50);
    t.Add(u"C:\\A\\C\\x.png", u"inner.jpg", kArchive, 60);
    return t;
}

std::vector<std::u16string> Results(const clsFindFileApi& f) {
    std::vector<std::u16string> out;
    // Files(i) is an optional that is empty outside 1 to Count(), so these bounds keep the
    // dereference valid.
    for (int32_t i = 1; i <= f.Count(); ++i) out.push_back(*f.Files(i));
    return out;
}

TEST(clsFindFileApi, BreadthFirstWalkAndOrder) {
    FakeTree tree = Tree();
    clsFindFileApi find(tree);
    find.FindFiles(u"C:\\A", u"*.jpg", kFindFiles, true);
    EXPECT_EQ(Results(find), (std::vector<std::u16string>{
                                 u"C:\\A\\a.jpg", u"C:\\A\\B\\b.jpg", u"C:\\A\\C\\c.JPG", u"C:\\A\\B\\D\\d.jpg",
                                 u"C:\\A\\B\\D\\h.jpg", u"C:\\A\\C\\x.png\\inner.jpg"}));
    EXPECT_EQ(find.Count(), 6);
    // 10 + 20 + 30 + 40 + 50 + 60: the hidden h.jpg counts because the mask asks only for files,
    // while notes.txt with its 1000 does not match.
    EXPECT_EQ(find.Size(), 210u);
    // Folders first walked with "*", then searched with the wildcard, in the same order.
    EXPECT_EQ(tree.patterns, (std::vector<std::u16string>{
                                 u"C:\\A\\*", u"C:\\A\\B\\*", u"C:\\A\\C\\*", u"C:\\A\\B\\D\\*",
                                 u"C:\\A\\C\\x.png\\*", u"C:\\A\\*.jpg", u"C:\\A\\B\\*.jpg", u"C:\\A\\C\\*.jpg",
                                 u"C:\\A\\B\\D\\*.jpg", u"C:\\A\\C\\x.png\\*.jpg"}));
}

TEST(clsFindFileApi, MasksAndFolderTexts) {
    struct Case {
        const char* what;
        std::u16string path;
        std::u16string wildcard;
        int32_t mask;
        bool subFolder;
        std::vector<std::u16string> expected;
    };
    // In the mask, 8 selects files and 16 folders, so 24 takes both; further bits are attributes
    // an entry must have. With 8 | 32, b.jpg drops out because its attributes are 0, and 32 alone
    // selects neither kind.
    const Case cases[] = {
        {"trailing separator gives the same paths", u"C:\\A\\", u"*.jpg", 8, false, {u"C:\\A\\a.jpg"}},
        {"all files, no subfolders", u"C:\\A", u"*.*", 8, false, {u"C:\\A\\a.jpg", u"C:\\A\\notes.txt"}},
        {"folders only", u"C:\\A", u"*", 16, true,
         {u"C:\\A\\B", u"C:\\A\\C", u"C:\\A\\B\\D", u"C:\\A\\C\\x.png"}},
        {"a folder that matches the wildcard is not a file", u"C:\\A\\C", u"*.png", 8, false, {}},
        {"files and folders", u"C:\\A\\C", u"*", 24, false, {u"C:\\A\\C\\x.png", u"C:\\A\\C\\c.JPG"}},
        {"hidden files only", u"C:\\A", u"*", 8 | kAttributeHidden, true, {u"C:\\A\\B\\D\\h.jpg"}},
        {"archive bit required: b.jpg lacks it", u"C:\\A\\B", u"*", 8 | kArchive, false, {}},
        {"missing folder", u"C:\\nothing", u"*", 8, true, {}},
        {"neither bit lists nothing", u"C:\\A", u"*", kArchive, true, {}},
    };
    for (const auto& c : cases) {
        FakeTree tree = Tree();
        clsFindFileApi find(tree);
        find.FindFiles(c.path, c.wildcard, c.mask, c.subFolder);
        EXPECT_EQ(Results(find), c.expected) << c.what;
    }
}

TEST(clsFindFileApi, DefaultsIndexesAndReplacement) {
    FakeTree tree = Tree();
    clsFindFileApi find(tree);
    EXPECT_EQ(find.Count(), 0);
    EXPECT_EQ(find.Size(), 0u);
    EXPECT_FALSE(find.Files(1).has_value());
    find.FindFiles(u"C:\\A");  // "*.*", files, with subfolders
    EXPECT_EQ(find.Count(), 7);
    // The 210 of the *.jpg files plus 1000 for notes.txt, which *.* also matches.
    EXPECT_EQ(find.Size(), 1210u);
    EXPECT_EQ(find.Files(1), u"C:\\A\\a.jpg");
    EXPECT_EQ(find.Files(7), u"C:\\A\\C\\x.png\\inner.jpg");
    EXPECT_FALSE(find.Files(0).has_value());
    EXPECT_FALSE(find.Files(8).has_value());
    // A size of 40 afterwards, not 1250, shows that the total restarts along with the list.
    find.FindFiles(u"C:\\A\\B\\D", u"d*");
    EXPECT_EQ(Results(find), (std::vector<std::u16string>{u"C:\\A\\B\\D\\d.jpg"}));
    EXPECT_EQ(find.Size(), 40u);
}

}  // namespace
