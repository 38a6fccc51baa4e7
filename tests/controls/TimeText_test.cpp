/*
 * Checks the conversion between milliseconds and the twelve-character text hh:mm:ss,mmm, and the
 * editing built on that layout. The caret is a position from 0 to 12 that picks one of four parts;
 * navigation, stepping and typing all start from it. Keys are Windows virtual key codes, 38 for Up
 * and 40 for Down. A std::nullopt means there is no part to go to or no time within the range.
 */
#include "controls/button/TimeText.h"

#include <gtest/gtest.h>

TEST(TimeText, PatternConversionsAndRoundTrip) {
    // 1 x 3600000 + 2 x 60000 + 3 x 1000 + 4 = 3723004.
    EXPECT_EQ(MsToTimeText(3723004), u"01:02:03,004");
    EXPECT_EQ(TimeTextToMs(u"01:02:03,004"), 3723004.0);
    EXPECT_EQ(MsToTimeText(0), u"00:00:00,000");
    EXPECT_EQ(MsToTimeText(kLargestTimeMs), u"99:59:59,999");
    // Beyond 99 hours the hours take a third digit and no longer match.
    EXPECT_EQ(MsToTimeText(kLargestTimeMs + 1), u"100:00:00,000");
    for (const char16_t* bad : {u"1:23:45,678", u"12:34:56.789", u"", u"12:34:56,78a", u"12-34:56,789"}) {
        EXPECT_FALSE(IsTimeText(bad)) << std::u16string_view(bad).size();
        // Unreadable text gives 0, just as 00:00:00,000 does, so IsTimeText is needed to tell the
        // two apart.
        EXPECT_EQ(TimeTextToMs(bad), 0.0);
    }
}

TEST(TimeText, PartsAndNavigationByCaret) {
    const struct {
        int32_t caret;
        // Start and length. A caret right behind a part's last digit still belongs to that part: 2
        // gives {0, 2}, while 3 is past the colon and gives {3, 2}.
        TextSelection part;
    } parts[] = {{0, {0, 2}}, {2, {0, 2}}, {3, {3, 2}}, {5, {3, 2}}, {6, {6, 2}}, {8, {6, 2}}, {9, {9, 3}}, {12, {9, 3}}};
    for (const auto& c : parts) EXPECT_EQ(TimePartAt(c.caret), c.part) << c.caret;

    const struct {
        int32_t key, caret;
        std::optional<TextSelection> part;
    } moves[] = {
        {36, 7, TextSelection{0, 2}}, {35, 0, TextSelection{9, 3}},  // Home, End
        {37, 1, std::nullopt},        {37, 4, TextSelection{0, 2}},  // Left
        {37, 7, TextSelection{3, 2}}, {37, 12, TextSelection{6, 2}},
        {39, 2, TextSelection{3, 2}}, {39, 5, TextSelection{6, 2}},  // Right
        {39, 8, TextSelection{9, 3}}, {39, 9, std::nullopt},
    };
    for (const auto& c : moves) EXPECT_EQ(TimeNavigation(c.key, c.caret), c.part) << c.key << " at " << c.caret;
}

TEST(TimeText, UpAndDownStepThePartUnderTheCaretWithinTheRange) {
    const struct {
        const char16_t* text;
        int32_t caret, key;
        // Bits: 1 for Shift, 2 for Ctrl, so 3 is both held.
        int16_t shift;
        std::optional<std::u16string> result;
    } cases[] = {
        {u"", 0, 38, 0, u"01:00:00,000"},                           // an empty field starts from 0
        {u"00:00:00,005", 10, 40, 1, std::nullopt},                 // -10 ms below 0
        {u"00:00:00,005", 10, 40, 0, u"00:00:00,004"},
        {u"99:00:00,000", 0, 38, 0, std::nullopt},                  // would need a third hours digit
        {u"98:59:59,999", 1, 38, 0, u"99:59:59,999"},
        {u"00:00:59,000", 7, 38, 0, u"00:01:00,000"},               // seconds carry into minutes
        {u"00:10:00,000", 4, 40, 1, u"00:00:00,000"},               // Shift alone: ten minutes
        {u"00:10:00,000", 4, 40, 3, u"00:09:00,000"},               // Shift with Ctrl: one
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedTimeText(c.text, c.caret, c.key, c.shift), c.result)
            << std::u16string_view(c.text).size() << " caret " << c.caret << " key " << c.key;
}

TEST(TimeText, TypedDigitsOverwriteOrAreRefused) {
    const std::u16string t = u"12:34:56,789";
    // A 6 is refused as the tens digit of hours, minutes and seconds. At 2 and 5 the caret is on a
    // separator, so the digit is judged for the place after it.
    for (int32_t p : {0, 2, 3, 5, 6}) EXPECT_EQ(TimeFieldKeyPress(t, p, u'6').kind, TimeKeyPress::Kind::InputError) << p;
    const struct {
        int32_t p;
        const char16_t* text;
        int32_t caret;
    } written[] = {
        {1, u"16:34:56,789", 3},  {4, u"12:36:56,789", 6},  {7, u"12:34:56,789", 9},  // second digits jump
        {9, u"12:34:56,689", 10}, {11, u"12:34:56,786", 12},
        {2, u"12:34:56,789", 4},  // a low digit on the separator goes after it
    };
    for (const auto& c : written) {
        // From 2 the digit lands on position 3, where a 6 is refused, so this case types a 3. It
        // overwrites the 3 of 34, which leaves the text equal and moves just the caret, to 4.
        const char16_t digit = c.p == 2 ? u'3' : u'6';
        const TimeKeyPress r = TimeFieldKeyPress(t, c.p, digit);
        EXPECT_EQ(r.kind, TimeKeyPress::Kind::Written) << c.p;
        EXPECT_EQ(r.text, c.text) << c.p;
        EXPECT_EQ(r.caret, c.caret) << c.p;
    }
    // After the last digit, in an empty field, or not a digit: swallowed.
    EXPECT_EQ(TimeFieldKeyPress(t, 12, u'1').kind, TimeKeyPress::Kind::Swallowed);
    EXPECT_EQ(TimeFieldKeyPress(u"", 0, u'1').kind, TimeKeyPress::Kind::Swallowed);
    EXPECT_EQ(TimeFieldKeyPress(t, 0, u'a').kind, TimeKeyPress::Kind::Swallowed);
}
