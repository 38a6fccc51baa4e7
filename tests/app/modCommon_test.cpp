/*
 * Checks the text helpers for paths, which work on strings without touching the disk, and the
 * mapping from a system version to a generation number. The path tests fix what comes back when
 * the separator is absent or the text is empty. The version test replaces the version the program
 * sees and has to put it back at the end.
 */
#include "app/modCommon.h"

#include <gtest/gtest.h>

#include "base/SystemVersion.h"

TEST(PathTexts, BackslashRules) {
    struct Case { std::u16string in, withBackslash, appended; };
    // The two helpers differ only for empty text: WithBackslash gives a lone backslash,
    // AppendBackslash leaves it empty.
    const Case cases[] = {
        {u"", u"\\", u""},
        {u"C:", u"C:\\", u"C:\\"},
        {u"C:\\", u"C:\\", u"C:\\"},
        {u"C:\\a\\b", u"C:\\a\\b\\", u"C:\\a\\b\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithBackslash(c.in), c.withBackslash);
        std::u16string s = c.in;
        AppendBackslash(s);
        EXPECT_EQ(s, c.appended);
    }
}

TEST(PathTexts, TextAfterLastAndBefore) {
    EXPECT_EQ(TextAfterLast(u"C:\\a\\b.jpg", u'\\'), u"b.jpg");
    EXPECT_EQ(TextAfterLast(u"b.tar.gz", u'.'), u"gz");
    EXPECT_EQ(TextAfterLast(u"none", u'.'), u"none");
    // The flag picks the separator to cut at: true the last one, false the first.
    EXPECT_EQ(TextBefore(u"a\\b\\c", u'\\', true), u"a\\b");
    EXPECT_EQ(TextBefore(u"a\\b\\c", u'\\', false), u"a");
    EXPECT_EQ(TextBefore(u"abc", u'\\', true), u"abc");
}

TEST(PathTexts, GetBaseName) {
    struct Case { std::u16string in; char16_t sep; std::u16string out; };
    const Case cases[] = {
        {u"C:\\a\\b.c.jpg", u'.', u"b.c"},
        {u"C:\\a\\file", u'.', u"C:\\a\\file"},
        {u"C:\\my.dir\\file", u'.', u"dir\\file"},
        {u"b.jpg", u'.', u"b"},
        {u".hidden", u'.', u""},
        {u"a|b|c", u'|', u"a|b"},
        {u"abc", u'|', u"abc"},
    };
    // The cast makes a failure print the separator's character code, such as 46 for a dot.
    for (const Case& c : cases) EXPECT_EQ(GetBaseName(c.in, c.sep), c.out) << static_cast<int>(c.sep);
}

TEST(PathTexts, WindowsGenerationFollowsTheSystemVersion) {
    struct Case { int32_t platform, major, minor, generation; };
    // 5.1 and 5.2 give 1 and 6.0 gives 2; the others give 0, including 5.1 on platform 1, so the
    // platform is checked as well.
    const Case cases[] = {{2, 5, 0, 0}, {2, 5, 1, 1}, {2, 5, 2, 1}, {2, 6, 0, 2}, {2, 6, 1, 0}, {2, 10, 0, 0},
                          {1, 5, 1, 0}};
    for (const Case& c : cases) {
        SystemVersion v;
        v.platformId = c.platform;
        v.major = c.major;
        v.minor = c.minor;
        OverrideSystemVersion(v);
        EXPECT_EQ(GetWindowsGeneration(), c.generation) << c.major << "." << c.minor;
    }
    // The override outlasts the test body, so without this later tests would see version 5.1 on
    // platform 1.
    OverrideSystemVersion(std::nullopt);
}
