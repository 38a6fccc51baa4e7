/*
 * Follows language text through its stages: raw text is split into delimited fields, a field is
 * parsed into a number and a text, and clsReadString keeps the parsed entries in a table. The
 * first two tests check the free functions alone, the others the table built on them. Loading and
 * adding treat duplicates differently: a load keeps them and lookups give the first, while
 * AddResString refuses them.
 */
#include "app/clsReadString.h"

#include <gtest/gtest.h>

TEST(LanguageFileFields, DelimitedInputRules) {
    // Commas and line ends separate fields, and quotes protect a comma. An empty line gives no
    // field, an unclosed quote ends with its line, and text between a closing quote and the next
    // comma is lost.
    const std::u16string text =
        u"124 关于\r\n"
        u"365 取消, 返回\r\n"
        u"  \"366 a, b\"  ,  367 c\n"
        u"\r\n"
        u"\"368 unterminated, still one field\n"
        u"\"369 x\"dropped,370 y";
    const std::vector<std::u16string> expected = {
        u"124 关于", u"365 取消", u"返回", u"366 a, b", u"367 c",
        u"368 unterminated, still one field", u"369 x", u"370 y"};
    EXPECT_EQ(ReadDelimitedFields(text), expected);
    EXPECT_TRUE(ReadDelimitedFields(u"").empty());
}

TEST(LanguageFileFields, EntryFromField) {
    struct Case { std::u16string field; bool ok; int16_t id; std::u16string text; };
    // The number must fit int16_t, so 99999 fails (the largest is 32767), and 104.6 becomes 105.
    // Only one blank after the number is taken away.
    const Case cases[] = {
        {u"101 OK", true, 101, u"OK"},
        {u"101   OK", true, 101, u"  OK"},  // blanks after the first stay
        {u"  102 two words  ", true, 102, u"two words"},
        {u"+103 signed", true, 103, u"signed"},
        {u"104.6 rounded", true, 105, u"rounded"},
        {u"abc def", false, 0, u""},
        {u"101", false, 0, u""},  // only a number
        {u"", false, 0, u""},
        {u"99999 too big", false, 0, u""},
    };
    for (const Case& c : cases) {
        const auto e = ParseResField(c.field);
        ASSERT_EQ(e.has_value(), c.ok) << std::string(c.field.begin(), c.field.end());
        if (e) {
            EXPECT_EQ(e->id, c.id);
            EXPECT_EQ(e->text, c.text);
        }
    }
}

TEST(ReadString, LoadFindsTheFirstOfDuplicateIds) {
    clsReadString table;
    std::vector<int16_t> raised;
    // Set before the load, because the callback is raised during it, once per entry and for
    // duplicates too.
    table.EmumResTable = [&](int16_t id, const std::u16string&) { raised.push_back(id); };
    table.LoadResText(u"101 OK\r\n101 Yes\r\nnot a number\r\n102 No\r\n");
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(raised, (std::vector<int16_t>{101, 101, 102}));
    EXPECT_EQ(table.GetResString(101, u"-"), u"OK");
    // Positions are 0-based and count the duplicate: 101, 101, 102 puts 102 at 2.
    EXPECT_EQ(table.FindResID(102), 2);
    EXPECT_EQ(table.GetResString(103, u"-"), u"-");
}

TEST(ReadString, CountAndEditingMembers) {
    clsReadString table;
    // -1 means a table without entries that was never loaded or cleared, or whose last entry was
    // removed; after ClearResTable or loading empty text the count is 0.
    EXPECT_EQ(table.Count(), -1);
    EXPECT_EQ(table.FindResID(1), -1);
    EXPECT_FALSE(table.AddResString(1, u"one"));
    EXPECT_EQ(table.Count(), 1);
    const auto dup = table.AddResString(1, u"again");
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->number, 9);
    EXPECT_EQ(dup->description, u"ID already exsits in the table. [1]");
    EXPECT_EQ(table.Count(), 1);
    table.AddResString(2, u"two");
    table.SetResString(2, u"TWO");
    table.SetResString(7, u"absent");
    EXPECT_EQ(ResTableText(table.Entries()), u"1 one\r\n2 TWO\r\n");
    table.RemoveResString(1);
    // Removing entry 1 moves the later entry down from position 1 to 0, so a position does not
    // survive a removal.
    EXPECT_EQ(table.FindResID(2), 0);
    table.RemoveResString(2);
    EXPECT_EQ(table.Count(), -1);
    table.RemoveResString(2);
    EXPECT_EQ(table.Count(), -1);
    table.ClearResTable();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.FindResID(1), -1);
}

TEST(ReadString, EmptyTextGivesNoEntries) {
    clsReadString table;
    table.LoadResText(u"");
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Entries().empty());
}
