/*
 * Checks how a command line is taken apart: SplitCommand sorts its pieces into files, folders and
 * parameters, CommandTail cuts the program off the front, and DefaultAppId forms an id from a file
 * name and two version numbers. SplitCommand gets FakeKind as its view of the disk, so the results
 * don't depend on the machine.
 */
#include "app/PrevInstanceCommand.h"

#include <gtest/gtest.h>

#include <map>

namespace {
using List = std::vector<std::u16string>;

// A small file system: C:\Pics holds "a b.jpg" and "c.jpg".
PathKind FakeKind(const std::u16string& path) {
    // Lookup is by exact text, so the folder stands here both with and without its closing
    // backslash; the cases below write it both ways.
    static const std::map<std::u16string, PathKind> known = {
        {u"C:\\Pics\\a b.jpg", PathKind::File},
        {u"C:\\Pics\\c.jpg", PathKind::File},
        {u"C:\\Pics", PathKind::Folder},
        {u"C:\\Pics\\", PathKind::Folder},
    };
    // A path that isn't listed is Missing, and a Missing piece ends up among the parameters.
    const auto it = known.find(path);
    return it == known.end() ? PathKind::Missing : it->second;
}

struct SplitCase {
    const char16_t* line;
    List files;
    List folders;
    List parameters;
};
}  // namespace

TEST(PrevInstanceCommand, SplitsIntoFilesFoldersAndParameters) {
    // Folders come back with a closing backslash whether or not the line had one. Quoted pieces of
    // nothing but blanks are dropped.
    const SplitCase cases[] = {
        {u"\"C:\\Pics\\a b.jpg\" \"C:\\Pics\\c.jpg\"", {u"C:\\Pics\\a b.jpg", u"C:\\Pics\\c.jpg"}, {}, {}},
        // Without quotes the line is one piece that names nothing.
        {u"C:\\Pics\\a b.jpg C:\\Pics\\c.jpg", {}, {}, {u"C:\\Pics\\a", u"b.jpg", u"C:\\Pics\\c.jpg"}},
        // No quote-blank-quote: the switch and the quoted file stay one piece.
        {u"-h \"C:\\Pics\\c.jpg\"", {}, {}, {u"-h", u"C:\\Pics\\c.jpg"}},
        {u"C:\\Pics", {}, {u"C:\\Pics\\"}, {}},
        {u"\"C:\\Pics\\\"", {}, {u"C:\\Pics\\"}, {}},
        {u"\" \" \"  \"", {}, {}, {}},
        {u"", {}, {}, {}},
        {u"  -a   -about ", {}, {}, {u"-a", u"-about"}},
        {u"\"C:\\Pics\\c.jpg\" \"-h\" \"C:\\Pics\"", {u"C:\\Pics\\c.jpg"}, {u"C:\\Pics\\"}, {u"-h"}},
    };
    for (const auto& c : cases) {
        const CommandLists got = SplitCommand(c.line, FakeKind);
        SCOPED_TRACE(std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line)));
        EXPECT_EQ(got.Files, c.files);
        EXPECT_EQ(got.Folders, c.folders);
        EXPECT_EQ(got.Parameters, c.parameters);
    }
}

TEST(PrevInstanceCommand, ApplicationIdJoinsNameAndVersion) {
    // The two numbers are joined without a separator, and only the last extension goes:
    // "my.tool.exe" keeps "my.tool".
    EXPECT_EQ(DefaultAppId(u"editor.exe", 3, 9), u"editor39");
    EXPECT_EQ(DefaultAppId(u"editor.exe", 3, 12), u"editor312");
    EXPECT_EQ(DefaultAppId(u"my.tool.exe", 1, 0), u"my.tool10");
    EXPECT_EQ(DefaultAppId(u"noext", 0, 0), u"noext00");
}

TEST(PrevInstanceCommand, CommandTailIsTheArgumentText) {
    struct Case {
        const char16_t* line;
        const char16_t* tail;
    };
    // Blanks before the first argument are dropped, those after the last one stay. A quote that is
    // never closed leaves no tail.
    const Case cases[] = {
        {u"\"C:\\Program Files\\q.exe\" \"a b.jpg\" c.jpg", u"\"a b.jpg\" c.jpg"},
        {u"C:\\q.exe -about", u"-about"},
        {u"q.exe", u""},
        {u"\"C:\\q.exe\"", u""},
        {u"\"C:\\q.exe\"   x  ", u"x  "},
        {u"\"C:\\unclosed.exe x", u""},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandTail(c.line), c.tail);
}
