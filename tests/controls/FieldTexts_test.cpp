/*
 * Checks the rules that turn field texts into values and back: choice lists, colours, font
 * descriptions, file paths and digits typed into a time. Most cases sit in tables that a loop runs
 * through one function, with the input in the failure message. The tests share no state; the font
 * test also writes a description and reads it back, so its writer and parser must agree on the
 * order of the parts.
 */
#include <gtest/gtest.h>

#include "base/Text.h"
#include "controls/text/FieldChoiceList.h"
#include "controls/text/FieldValueTexts.h"
#include "controls/text/TimeMask.h"

using Items = std::vector<std::u16string>;

namespace {
// Both ends are included, so Numbers(0, 100, 10) gives 11 items, "0" to "100". The step must be
// above 0, or the loop never gets past `to`.
Items Numbers(int from, int to, int step) {
    Items out;
    for (int v = from; v <= to; v += step) out.push_back(NumberText(v));
    return out;
}
}  // namespace

TEST(FieldChoiceList, MacrosRangesAndPlainLists) {
    // Deliberately unsorted, with two names that differ only in case. The "#Font#" case expects
    // plain code unit order: "10" before "9" because '1' is below '9', "Arial" before "arial", and
    // both names kept.
    const Items fonts{u"arial", u"Arial", u"宋体", u"10", u"9"};
    struct Case {
        const char16_t* items;
        Items want;
    };
    const Case cases[] = {
        {u"#FontSize#", {u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20", u"22", u"24", u"26",
                         u"28", u"36", u"48", u"72"}},
        {u"#Percent100A10#", Numbers(0, 100, 10)},
        {u"#Percent100A5#", Numbers(0, 100, 5)},
        {u"#Percent100#", Numbers(0, 100, 1)},
        {u"#Percent10#", Numbers(0, 10, 1)},
        {u"#percent10#", {}},  // other case: neither macro nor range
        {u"#Boolean#", {u"True", u"False"}},
        {u"a|#YesNo#", {u"a", u"#YesNo#"}},
        {u"x||y|", {u"x", u"", u"y", u""}},
        {u"plain", {u"plain"}},
        {u"#10-1#", {}},
        {u"#3-3#", {u"3"}},
        {u"#1-10-0#", Numbers(1, 10, 1)},
        {u"#5-10#", Numbers(5, 10, 1)},
        {u"#0-100-25#", {u"0", u"25", u"50", u"75", u"100"}},
        {u"#a-3#", {u"0", u"1", u"2", u"3"}},  // a part that does not convert counts 0
        {u"#Font#", {u"10", u"9", u"Arial", u"arial", u"宋体"}},
    };
    for (const Case& c : cases) {
        const auto got = ExpandChoiceList(c.items, fonts);
        // Must stop the test, as the next line dereferences the optional. The {} rows want a list
        // that is present but empty, which is not the same as no value.
        ASSERT_TRUE(got.has_value()) << U16ToUtf8(c.items);
        EXPECT_EQ(*got, c.want) << U16ToUtf8(c.items);
    }
    // Only the empty text gives no list at all; a backward range such as "#10-1#" gives an empty
    // one.
    EXPECT_FALSE(ExpandChoiceList(u"", fonts).has_value());
    // The range spans 2,000,000,001 numbers, so the cap has to hold while the list is built, or
    // the memory would run out.
    EXPECT_EQ(ExpandChoiceList(u"#0-2000000000#", fonts)->size(), kMaxRangeItems);
}

TEST(FieldValueTexts, ColourText) {
    EXPECT_EQ(TextToColor(u""), 0);
    // Short text fills from the low end: "ff" is the lowest byte. Of longer text the last six
    // digits count, so "&H00FF8000" below reads as FF8000.
    EXPECT_EQ(TextToColor(u"ff"), 0x0000FF);
    EXPECT_EQ(TextToColor(u"zz0000"), 0);
    EXPECT_EQ(TextToColor(u"zzFF00"), 0x00FF00);  // only the bad pair reads 0
    EXPECT_EQ(TextToColor(u"&H00FF8000"), 0xFF8000);
    EXPECT_EQ(TextToColor(u"0000FF"), 0x0000FF);
    EXPECT_EQ(ColorToText(0x0000FF), u"FF");
    EXPECT_EQ(ColorToText(0), u"0");
    EXPECT_EQ(ColorToText(0xFFFFFF), u"FFFFFF");
    // Leading zeros are dropped, even half of a pair: 0x0A0B0C becomes five digits.
    EXPECT_EQ(ColorToText(0x0A0B0C), u"A0B0C");
}

TEST(FieldValueTexts, FontDescription) {
    FontSpec f;
    f.size = 10;
    // The parts are name, size, bold, italic, charset, strikethrough, underline and weight. Those
    // not set above show the defaults of FontSpec.
    EXPECT_EQ(FontDescriptionText(f), u"Trebuchet MS, 10, False, False, 0, False, False, 400");
    f.size = 8.25f;
    f.bold = true;
    f.weight = 700;
    f.charset = 134;
    EXPECT_EQ(FontDescriptionText(f), u"Trebuchet MS, 8.25, True, False, 134, False, False, 700");

    FontSpec start;
    start.name = u"Start";
    const FontSpec parsed = ParseFontDescription(u"宋体, 12, True, True, 134, True, False, 500", start);
    EXPECT_EQ(parsed.name, u"宋体");
    EXPECT_EQ(parsed.size, 12.0f);
    // Strikethrough comes before underline: the sixth part is True and the seventh False. Swapping
    // the two in the parser would fail here.
    EXPECT_TRUE(parsed.italic && parsed.strikethrough && !parsed.underline);
    EXPECT_EQ(parsed.charset, 134);
    EXPECT_EQ(parsed.weight, 500);  // the weight, given after bold, wins
    // Missing or unreadable parts leave the start's.
    const FontSpec partial = ParseFontDescription(u"Arial, big, yes", start);
    EXPECT_EQ(partial.name, u"Arial");
    EXPECT_EQ(partial.size, start.size);
    EXPECT_EQ(partial.bold, start.bold);
    EXPECT_EQ(ParseFontDescription(u"", start), start);
    // What the text of a description reads back to.
    EXPECT_EQ(ParseFontDescription(FontDescriptionText(f), start), f);
}

TEST(FieldValueTexts, FontDialogNumbers) {
    // The argument is in tenths of a point, and halves go to the even number: 10.5 becomes 10,
    // while 11.5 becomes 12 and 9.5 becomes 10.
    EXPECT_EQ(WholePoints(105), 10);
    EXPECT_EQ(WholePoints(115), 12);
    EXPECT_EQ(WholePoints(95), 10);
    EXPECT_EQ(PointTenths(10.5f), 105);
    EXPECT_EQ(FontCellHeight(10, 96), 13);   // 13.33
    EXPECT_EQ(FontCellHeight(9, 96), 12);
    // The size is not rounded to whole points first: 4.5 * 96 / 72 is 6, whereas 4 points would
    // give 5.
    EXPECT_EQ(FontCellHeight(4.5f, 96), 6);
}

TEST(FieldValueTexts, GetFilePath) {
    struct Case {
        const char16_t *path, *delimiter, *want;
    };
    // The backslash cuts the last part off and keeps the folder; the dot keeps the file name
    // without its extension. Only a dot after the last backslash counts, so "C:\a.b\c" gives "c",
    // and the last such dot is the cut, so "c.d.e" gives "c.d". Text without the delimiter comes
    // back whole.
    const Case cases[] = {
        {u"C:\\a\\b.txt", u"\\", u"C:\\a"}, {u"C:\\a\\b.txt", u".", u"b"}, {u"b.txt", u".", u"b"},
        {u"C:\\a.b\\c", u".", u"c"},        {u"C:\\a\\b", u".", u"b"},     {u"abc", u"\\", u"abc"},
        {u"C:\\a.b\\c.d.e", u".", u"c.d"},  {u"C:\\", u"\\", u"C:"},       {u"", u".", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFilePath(c.path, c.delimiter), c.want) << U16ToUtf8(c.path) << " " << U16ToUtf8(c.delimiter);
}

TEST(TimeMask, DigitsOverwriteInPlace) {
    using O = TimeMaskResult::Outcome;
    struct Case {
        int32_t caret;
        char16_t key;
        O outcome;
        const char16_t* text;  // null: not written
        int32_t newCaret;
    };
    // A digit typed on a colon goes to the place after it: caret 2 with '4' overwrites index 3 and
    // leaves the caret at 4. From caret 1 the colon is stepped over, to 3. A tens digit out of
    // range, such as 7 for hours or 6 for minutes, is an InputError, while letters, backspace and
    // a caret past the end are merely Dropped.
    const Case cases[] = {
        {0, u'7', O::InputError, nullptr, 0}, {0, u'2', O::Accepted, u"22:34:56", 1},
        {1, u'9', O::Accepted, u"19:34:56", 3}, {2, u'4', O::Accepted, u"12:44:56", 4},
        {2, u'6', O::InputError, nullptr, 0}, {3, u'6', O::InputError, nullptr, 0},
        {4, u'0', O::Accepted, u"12:30:56", 6}, {5, u'1', O::Accepted, u"12:34:16", 7},
        {7, u'9', O::Accepted, u"12:34:59", 9}, {8, u'1', O::Dropped, nullptr, 0},
        {0, u'a', O::Dropped, nullptr, 0},     {3, u'\b', O::Dropped, nullptr, 0},
    };
    for (const Case& c : cases) {
        const TimeMaskResult r = ApplyTimeMask(u"12:34:56", c.caret, c.key);
        EXPECT_EQ(r.outcome, c.outcome) << c.caret << " " << static_cast<char>(c.key);
        EXPECT_EQ(r.written, c.text != nullptr) << c.caret;
        if (c.text) {
            EXPECT_EQ(r.text, c.text) << c.caret;
        }
        if (c.outcome == O::Accepted) {
            EXPECT_EQ(r.caret, c.newCaret) << c.caret;
        }
    }
    // A separator at the last position: the caret moves, nothing is written.
    const TimeMaskResult end = ApplyTimeMask(u"12:", 2, u'3');
    EXPECT_EQ(end.outcome, TimeMaskResult::Outcome::Accepted);
    EXPECT_FALSE(end.written);
    EXPECT_EQ(end.caret, 4);
}
