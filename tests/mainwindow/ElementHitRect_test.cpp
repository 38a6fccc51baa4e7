// The hit rectangle of an element row: pixels, percentages, the edges the
// counting rule names, words placed as the renderer places them, and the
// strict bounds one pixel in.
#include "mainwindow/canvas/ElementHitRect.h"

#include <gtest/gtest.h>

#include <string>

#include "app/modLanguage.h"
#include "render/layers/ElementRecord.h"

TEST(ElementHitRect, PositionsSizesAndRules) {
    const struct {
        const char16_t *pos, *size, *rule;
        int32_t w, h;
        ElementHitBox expected;
    } cases[] = {
        // 240 x 15 / 100 = 36, 180 x 10 / 100 = 18.
        {u"15%x10%", u"50x40", u"XxY", 240, 180, {36, 18, 50, 40, true}},
        // 240 - 10 - 50 = 180, 180 - 20 - 40 = 120.
        {u"10x20", u"50x40", u"-Xx-Y", 240, 180, {180, 120, 50, 40, true}},
        {u"10x20", u"50x40", u"-XxY", 240, 180, {180, 20, 50, 40, true}},
        {u"10x20", u"50x40", u"Xx-y", 240, 180, {10, 120, 50, 40, true}},
        // Percent from the far edges; 12.5 % is taken to 12 (halves even).
        {u"12.5%x50%", u"20x20", u"-Xx-Y", 200, 100, {200 - 24 - 20, 100 - 50 - 20, 20, 20, true}},
        // The remainder is dropped: 250 x 15 / 100 = 37.5 gives 37.
        {u"15%x15%", u"10x10", u"XxY", 250, 250, {37, 37, 10, 10, true}},
        // Sizes and pixel positions are taken to whole numbers, halves even.
        {u"2.5x3.5", u"80.5x61.5", u"XxY", 240, 180, {2, 4, 80, 62, true}},
        // Leading numbers only: "12px" reads 12, a word 0; a size without
        // "x" has no height.
        {u"12px-3", u"abcx30", u"XxY", 240, 180, {12, -3, 0, 30, true}},
        {u"0x0", u"75", u"XxY", 240, 180, {0, 0, 75, 0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pos, c.pos + std::char_traits<char16_t>::length(c.pos)));
        EXPECT_EQ(ElementHitRect(c.pos, c.size, c.rule, c.w, c.h), c.expected);
    }
}

TEST(ElementHitRect, WordsFollowTheRenderersPlacement) {
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
    // 中心 centres a 40 x 20 element on 240 x 180; 右下角 puts it in the
    // bottom-right corner; the tile text starts at the top-left corner.
    EXPECT_EQ(ElementHitRect(u"中心", u"40x20", u"XxY", 240, 180), (ElementHitBox{100, 80, 40, 20, false}));
    EXPECT_EQ(ElementHitRect(u"右下角", u"40x20", u"XxY", 240, 180), (ElementHitBox{200, 160, 40, 20, false}));
    EXPECT_EQ(ElementHitRect(u"平铺", u"40x20", u"XxY", 240, 180), (ElementHitBox{0, 0, 40, 20, false}));
}

TEST(ElementHitRect, FromARecordAndFromAShortOne) {
    std::vector<std::u16string> f(kElementFieldCount);
    f[0] = u"10x20";
    f[3] = u"50x40";
    f[26] = u"-Xx-Y";
    EXPECT_EQ(ElementHitRect(JoinElementFields(f), 240, 180), (ElementHitBox{180, 120, 50, 40, true}));
    // A record of four fields has no rule: counted from the left and top.
    EXPECT_EQ(ElementHitRect(u"10x20||t||无||50x40", 240, 180), (ElementHitBox{10, 20, 50, 40, true}));
}

TEST(ElementHitRect, HitsOnlyFromTwoPixelsIn) {
    const ElementHitBox b{10, 20, 50, 40, true};
    const struct {
        int32_t u, v;
        bool hit;
    } cases[] = {{11, 30, false}, {12, 30, true}, {60, 30, true}, {61, 30, false},
                 {30, 21, false}, {30, 22, true}, {30, 60, true}, {30, 61, false}};
    for (const auto& c : cases) EXPECT_EQ(ElementHitRectHolds(b, c.u, c.v), c.hit) << c.u << "," << c.v;
    EXPECT_FALSE(ElementHitRectHolds({0, 0, 0, 30, true}, 1, 5));
}
