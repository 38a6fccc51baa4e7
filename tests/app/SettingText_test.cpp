/*
 * Checks the conversions between setting texts and values. The TextTo functions take the text as a
 * whole and give no value when part of it doesn't fit, while the LeadingNumber functions and Val
 * read as far as a number goes and give 0 when there is none. DecimalNumberText goes the other
 * way, from a double to its text, and NumbersAroundX reads a pair of numbers split by an "x".
 */
#include "app/SettingText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SettingText, LongConversions) {
    struct Case { std::u16string text; std::optional<int32_t> value; };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Hex digits are taken as
    // a 32-bit pattern, which makes &HFFFFFFFF -1, while a ninth digit is refused. &HE1D6D5 is 225
    // * 65536 + 214 * 256 + 213 = 14800597.
    const Case cases[] = {
        {u"&HE1D6D5", 14800597}, {u"&he1d6d5", 14800597}, {u"14800597", 14800597},
        {u" 42 ", 42}, {u"-7", -7}, {u"2.5", 2}, {u"3.5", 4}, {u"-2.5", -2},
        {u"1e3", 1000}, {u"&HFFFFFFFF", -1}, {u"&O17", 15},
        {u"", std::nullopt}, {u"abc", std::nullopt}, {u"12abc", std::nullopt}, {u"&H", std::nullopt},
        {u"&H1FFFFFFFF", std::nullopt}, {u"&HG1", std::nullopt}, {u"3000000000", std::nullopt},
        {u".", std::nullopt}, {u"1e", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = TextToLong(c.text);
        EXPECT_EQ(v, c.value) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(SettingText, IntegerRangeAndSingle) {
    EXPECT_EQ(TextToInteger(u"32767"), int16_t{32767});
    EXPECT_EQ(TextToInteger(u"32768"), std::nullopt);
    EXPECT_EQ(TextToInteger(u"-32768"), int16_t{-32768});
    EXPECT_EQ(TextToSingle(u"0.6"), 0.6f);
    // The largest float is about 3.4e38, so 1e39 has no value as a Single.
    EXPECT_EQ(TextToSingle(u"1e39"), std::nullopt);
}

TEST(SettingText, Flags) {
    EXPECT_EQ(TextToFlag(u"True"), true);
    EXPECT_EQ(TextToFlag(u"FALSE"), false);
    EXPECT_EQ(TextToFlag(u"0"), false);
    EXPECT_EQ(TextToFlag(u"-1"), true);
    EXPECT_EQ(TextToFlag(u"yes"), std::nullopt);
    EXPECT_EQ(FlagText(true), u"True");
    EXPECT_EQ(FlagText(false), u"False");
}

TEST(SettingText, LeadingNumbers) {
    struct Case { std::u16string text; std::optional<int32_t> value; };
    // Blanks between digits are skipped, so " 1 2 " reads 12. "1.5.9" stops at the second point
    // and rounds 1.5 to 2; "1d-1" is 0.1 and rounds to 0. The hex prefix isn't understood here,
    // unlike in TextToLong.
    const Case cases[] = {
        {u"12px", 12}, {u"", 0}, {u"px12", 0}, {u" 1 2 ", 12}, {u"- 7", -7}, {u"+3", 3},
        {u"2.5", 2}, {u"3.5", 4}, {u"-2.5", -2}, {u".5", 0}, {u"1.5.9", 2}, {u"1e3", 1000},
        {u"1e", 1}, {u"1ex", 1}, {u"1E+2", 100}, {u"1d-1", 0}, {u"&H10", 0}, {u"-", 0}, {u".", 0},
        {u"3000000000", std::nullopt}, {u"1e400", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumberToLong(c.text), c.value) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(LeadingNumberToInteger(u"32767.4"), int16_t{32767});
    // The range is checked after rounding: 32767.5 becomes 32768, one too many for 16 bits.
    EXPECT_EQ(LeadingNumberToInteger(u"32767.5"), std::nullopt);
    EXPECT_EQ(LeadingNumberToSingle(u"12.5deg"), 12.5f);
    EXPECT_EQ(LeadingNumberToSingle(u"-0.25"), -0.25f);
    EXPECT_EQ(LeadingNumberToSingle(u"1e39"), std::nullopt);
    // Val itself: the unrounded number, 0 without one.
    EXPECT_EQ(Val(u"33.5%"), 33.5);
    EXPECT_EQ(Val(u"-0.25x"), -0.25);
    EXPECT_EQ(Val(u"x5"), 0);
    // Val lets an overflow through as infinity; LeadingNumberToLong gives no value for the same
    // text.
    EXPECT_TRUE(std::isinf(Val(u"1e400")));
}

// Numbers written into rows and records: whole numbers bare, others with up
// to 15 significant digits, "." whatever the locale, no "-0".
TEST(SettingText, DecimalNumberTexts) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {
        {80, u"80"},
        {37.5, u"37.5"},
        {250.0 / 3, u"83.3333333333333"},
        {62.5, u"62.5"},
        {-0.0, u"0"},
        {-12.25, u"-12.25"},
        {1e20, u"1E+20"},
        {0.1 + 0.2, u"0.3"},  // 0.30000000000000004 has 17 digits
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalNumberText(c.value), c.text) << c.value;
}

TEST(SettingText, NumbersAroundTheX) {
    // The "x" is a separator even in "0x-1", which isn't read as hex. Percent signs are ignored,
    // and a side without a number counts as 0.
    const struct {
        const char16_t* text;
        double first, second;
    } cases[] = {
        {u"120x45", 120, 45}, {u"0x-1", 0, -1}, {u"15%x10%", 15, 10}, {u"中心", 0, 0}, {u"100", 100, 0},
        {u"x30", 0, 30},      {u"", 0, 0},
    };
    for (const auto& c : cases) {
        const NumberPair n = NumbersAroundX(c.text);
        EXPECT_EQ(n.first, c.first);
        EXPECT_EQ(n.second, c.second);
    }
}
