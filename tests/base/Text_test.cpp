/*
 * Checks that splitting and joining undo each other and that text survives the trip from UTF-8 to
 * UTF-16 and back.
 */
#include <gtest/gtest.h>

#include "base/Text.h"

TEST(Text, SplitKeepsEmptyFieldsAndJoinReverses) {
    // Three separators make four fields: "a", empty, "b", empty.
    const auto f = SplitText(u"a||||b||", u"||");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], u"a");
    EXPECT_EQ(f[1], u"");
    EXPECT_EQ(f[2], u"b");
    EXPECT_EQ(f[3], u"");
    EXPECT_EQ(JoinText(f, u"||"), u"a||||b||");
    EXPECT_EQ(SplitText(u"", u"###").size(), 1u);
}

TEST(Text, Utf8RoundTripIncludingChineseAndSurrogates) {
    const std::string s = "退出程序 \xF0\x9F\x98\x80 x";
    const std::u16string u = Utf8ToU16(s);
    EXPECT_EQ(u.substr(0, 4), u"退出程序");
    EXPECT_EQ(U16ToUtf8(u), s);
    // A sequence cut off at the end becomes one replacement character.
    EXPECT_EQ(Utf8ToU16("a\xE4\xB8"), std::u16string(u"a\uFFFD"));
}
