// The text of a script's tip box: broken and cut to the room the screen
// gives it, whatever the tip's length.
#include "compose/TipText.h"

#include <gtest/gtest.h>

namespace {
// Ten pixels a character, "i" two; counts the characters it measures.
struct TenPixels {
    size_t measured = 0;
    size_t operator()(std::u16string_view text, int32_t width) {
        measured += text.size();
        int32_t used = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            used += text[i] == u'i' ? 2 : 10;
            if (used > width) return i;
        }
        return text.size();
    }
};

std::u16string Fitted(std::u16string_view tip, int32_t width, int32_t lines) {
    TenPixels pixels;
    return FittedTipText(tip, {width, lines}, [&](std::u16string_view t, int32_t w) { return pixels(t, w); });
}
}  // namespace

TEST(TipText, LinesBreakAtTheirLastSpaceThatFitsAndAreCutToTheRoom) {
    struct Case {
        std::u16string tip;
        int32_t width, lines;
        std::u16string shown;
    };
    const Case cases[] = {
        // A tip that fits is as it is, its own line ends too.
        {u"short\nsecond\r", 100, 5, u"short\nsecond\r"},
        {u"", 100, 5, u""},
        // 50 pixels hold five characters: a break after the last space
        // that fits, the spaces at it dropped.
        {u"aaa bbb ccc", 50, 5, u"aaa\r\nbbb\r\nccc"},
        {u"aaaaa bb", 50, 5, u"aaaaa\r\nbb"},
        {u"ab    cd", 30, 5, u"ab\r\ncd"},
        {u"iiiiiiiiiiiiiiiiiiiiiiiii b", 50, 5, u"iiiiiiiiiiiiiiiiiiiiiiiii\r\nb"},
        // A word wider than the room breaks after its last character that fits.
        {u"abcdefghij", 40, 5, u"abcd\r\nefgh\r\nij"},
        {u"ab abcdefghij", 40, 5, u"ab\r\nabcd\r\nefgh\r\nij"},
        // Not even one character fits: one a line.
        {u"abc", 5, 5, u"a\r\nb\r\nc"},
        // More lines than the room: the last one kept ends in an ellipsis,
        // giving up what it must to hold it.
        {u"aaaa\r\nbbbb\r\ncccc", 50, 2, u"aaaa\r\nbbbb\u2026"},
        {u"aaaa\r\nbbbbb\r\ncccc", 50, 2, u"aaaa\r\nbbbb\u2026"},
        {u"aaa bbb ccc ddd", 50, 2, u"aaa\r\nbbb\u2026"},
        {u"a\r\n\r\n\r\n", 50, 2, u"a\r\n\u2026"},
        // A surrogate pair stays whole: a line is cut before it.
        {u"a\U0001F600b", 20, 5, u"a\r\n\U0001F600\r\nb"},
        {u"\U0001F600\U0001F600", 15, 5, u"\U0001F600\r\n\U0001F600"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fitted(c.tip, c.width, c.lines), c.shown)
            << testing::PrintToString(c.tip) << " in " << c.width << " x " << c.lines;
}

TEST(TipText, ALineOfAMegabyteCostsWhatTheRoomHolds) {
    for (const std::u16string& tip :
         {std::u16string(1u << 20, u'x'), std::u16string(1u << 20, u'x').insert(0, u"y "), [] {
              std::u16string lines;
              while (lines.size() < (1u << 20)) lines += u"line\r\n";
              return lines;
          }()}) {
        TenPixels pixels;
        const std::u16string shown =
            FittedTipText(tip, {640, 30}, [&](std::u16string_view t, int32_t w) { return pixels(t, w); });
        size_t lines = 1;
        for (size_t i = 0; i + 1 < shown.size(); ++i) lines += shown.compare(i, 2, u"\r\n") == 0 ? 1 : 0;
        EXPECT_LE(lines, 30u);
        EXPECT_EQ(shown.back(), u'\u2026') << shown.size();
        EXPECT_EQ(shown[0], tip[0]);
        // Each line measured on no more than the room's width in characters,
        // and the last once more for the ellipsis.
        EXPECT_LT(pixels.measured, 31u * 642u * 2);
    }
    // Spaces at a break are dropped however many: nothing that shows is
    // left out.
    EXPECT_EQ(Fitted(std::u16string(1u << 20, u' ').insert(0, u"y"), 640, 30), u"y");
}
