// The list's plain rules: choice lists, the thumbnail fit and colour ramps,
// colour and font texts, and the scroll arithmetic.
#include <gtest/gtest.h>

#include "controls/list/ListChoices.h"
#include "controls/list/ListColorText.h"
#include "controls/list/ListDrawingRules.h"
#include "controls/list/ListScrollMath.h"
#include "render/layers/CropSelection.h"

namespace {
using Texts = std::vector<std::u16string>;
}

TEST(ListRules, ChoicesOfARow) {
    struct Case {
        int32_t mode;
        const char16_t* items;
        RowChoices::Source source;
        size_t count;
        const char16_t* first;
        const char16_t* last;
    };
    using S = RowChoices::Source;
    const std::vector<Case> cases = {
        {1, u"#0-255-5#", S::Listed, 52, u"0", u"255"},
        {1, u"#FontSize#", S::Listed, 18, u"6", u"72"},
        {1, u"#3-3-0#", S::Listed, 1, u"3", u"3"},
        {1, u"#1-12#", S::Listed, 12, u"1", u"12"},
        {1, u"#Percent100#", S::Listed, 101, u"0", u"100"},
        {1, u"#Percent100A5#", S::Listed, 21, u"0", u"100"},
        {1, u"#Percent100A10#", S::Listed, 11, u"0", u"100"},
        {1, u"#Percent10#", S::Listed, 11, u"0", u"10"},
        {1, u"#Boolean#", S::Listed, 2, u"True", u"False"},
        {1, u"#YesNo#", S::Listed, 2, u"Yes", u"No"},
        {1, u"#9-2#", S::Listed, 0, nullptr, nullptr},     // start above end
        {1, u"#abc#", S::Listed, 0, nullptr, nullptr},     // no macro, no range
        {1, u"#boolean#", S::Listed, 0, nullptr, nullptr}, // macros compare exactly
        {1, u"a|b|", S::Listed, 3, u"a", u""},             // a closing bar adds an empty choice
        {1, u"plain", S::Listed, 1, u"plain", u"plain"},
        {1, u"", S::Listed, 1, u"", u""},
        {1, u"#Font#", S::ScreenFonts, 0, nullptr, nullptr},
        {8, u"a|b", S::ScreenFonts, 0, nullptr, nullptr},
        {11, u"x|y", S::Listed, 2, u"x", u"y"},
        {11, u"#WINDOWS#", S::WindowsFolder, 0, nullptr, nullptr},
        {11, u"#Font#", S::Listed, 0, nullptr, nullptr},
        {11, u"plain", S::Listed, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << std::u16string(c.items).size());
        const RowChoices r = ChoicesOfRow(c.mode, c.items);
        EXPECT_EQ(r.source, c.source);
        ASSERT_EQ(r.items.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(r.items.front(), c.first);
            EXPECT_EQ(r.items.back(), c.last);
        }
    }
    EXPECT_EQ(ChoicesOfRow(1, u"#0-10-4#").items, (Texts{u"0", u"4", u"8"}));
    // A range cannot make more choices than a list can hold.
    EXPECT_EQ(ChoicesOfRow(1, u"#0-2000000000#").items.size(), static_cast<size_t>(kMaxRangeChoices));
}

TEST(ListRules, ThumbnailsFitTheirBox) {
    EXPECT_EQ(PlaceThumb(200, 100, 0, 0, 64, 64), (ThumbPlacement{0, 16, 64, 32}));
    EXPECT_EQ(PlaceThumb(16, 16, 10, 20, 64, 48), (ThumbPlacement{18, 20, 48, 48}));  // enlarged
    EXPECT_EQ(FitRatio(0, 50, 64, 64), 1.0);
    EXPECT_EQ(FitRatio(50, 0, 64, 64), 1.0);
    EXPECT_DOUBLE_EQ(FitRatio(100, 50, 50, 50), 0.5);
}

TEST(ListRules, ColorRampsStepEveryChannel) {
    // A four-line ramp from black to white: 255 / 4 = 63.75 a step.
    const std::vector<int32_t> ramp = ColorRamp(4, 0x000000, 0xFFFFFF);
    EXPECT_EQ(ramp, (std::vector<int32_t>{0x000000, 0x404040, 0x808080, 0xBFBFBF, 0xFFFFFF}));
    // Channels step on their own and downward too.
    EXPECT_EQ(ColorRamp(2, 0x0000FF, 0x00FF00), (std::vector<int32_t>{0x0000FF, 0x008080, 0x00FF00}));
    EXPECT_EQ(ColorRamp(3, 0x102030, 0x102030), (std::vector<int32_t>(4, 0x102030)));
    EXPECT_EQ(ColorRamp(0, 0x102030, 0xFFFFFF), (std::vector<int32_t>{0x102030}));
    EXPECT_EQ(SafeDivide(0, 5), 0.0f);
    EXPECT_EQ(SafeDivide(5, 0), 0.0f);
    EXPECT_EQ(SafeDivide(1, 3), 1.0f / 3.0f);
}

TEST(ListRules, ColorTextsRoundTrip) {
    EXPECT_EQ(ColorToHex(0), u"0");
    EXPECT_EQ(ColorToHex(0x0000FF), u"FF");
    EXPECT_EQ(ColorToHex(0xFFFFFF), u"FFFFFF");
    EXPECT_EQ(ColorToHex(0x0A0B0C), u"A0B0C");
    EXPECT_EQ(ColorToHex(-1), u"FFFFFFFF");
    for (int32_t c = 0; c <= 0xFFFFFF; ++c) {
        if (ColorTextToColor(ColorToHex(c)) != c) {
            ADD_FAILURE() << "colour " << c;
            break;
        }
    }
}

TEST(ListRules, FontTexts) {
    EXPECT_EQ(FontText({u"宋体", 105, 400, false, 134, false, false}),
              u"宋体, 10.5, False, False, 134, False, False, 400");
    EXPECT_EQ(FontText({u"Arial", 120, 700, true, 0, true, true}), u"Arial, 12, True, True, 0, True, True, 700");
    EXPECT_EQ(FontText({u"Arial", 120, 600, false, 0, false, false}), u"Arial, 12, False, False, 0, False, False, 600");

    const FontSpec f = FontFromText(u"Arial, 11.5pt, True, 1, 2, False, True, 700");
    EXPECT_EQ(f.name, u"Arial");
    EXPECT_EQ(f.size, 11.5f);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);  // a number other than 0 reads as True
    EXPECT_EQ(f.charset, 2);
    EXPECT_FALSE(f.strikethrough);
    EXPECT_TRUE(f.underline);
    EXPECT_EQ(f.weight, 700);
    // Missing and unreadable parts keep what the new font has.
    FontSpec start;
    start.size = 9;
    const FontSpec partial = FontFromText(u"Verdana, big, maybe", start);
    EXPECT_EQ(partial.name, u"Verdana");
    EXPECT_EQ(partial.size, 9.0f);
    EXPECT_FALSE(partial.bold);
    EXPECT_EQ(FontFromText(u"", start).name, start.name);
}

TEST(ListRules, ScrollArithmetic) {
    // Five rows of 25 in a list 100 high with the drawn strip.
    ScrollState s{40, 0};
    UpdateScrollState(s, 5, 25, 100, 0);
    EXPECT_EQ(s.maxOffset, 26);
    EXPECT_EQ(s.offset, 26);
    UpdateScrollState(s, 4, 25, 100, 0);
    EXPECT_EQ(s.maxOffset, 0);
    EXPECT_EQ(s.offset, 0);
    s = {12, 30};
    UpdateScrollState(s, 0, 25, 100, 0);
    EXPECT_EQ(s.offset, 12);  // no rows: only the maximum goes
    EXPECT_EQ(s.maxOffset, 0);

    EXPECT_FALSE(RowsOverflow(4, 25, 100, 0));
    EXPECT_TRUE(RowsOverflow(5, 25, 100, 0));
    EXPECT_FALSE(RowsOverflow(101, 1, 100, 0));
    EXPECT_TRUE(RowsOverflow(102, 1, 100, 0));
    EXPECT_EQ(ThumbLengthFor(5, 25, 100, 0), 80);
    EXPECT_EQ(ThumbLengthFor(10000, 25, 100, 0), 25);

    const auto top = StripThumbBox(200, 100, 0, 6, 80, 0, 26);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->left, 195);
    EXPECT_EQ(top->right, 198);
    EXPECT_EQ(top->top, 2);
    EXPECT_EQ(top->bottom, 80);
    const auto end = StripThumbBox(200, 100, 0, 6, 80, 26, 26);
    EXPECT_EQ(end->top, 19);
    EXPECT_EQ(end->bottom, 98);
    EXPECT_FALSE(StripThumbBox(200, 100, 0, 6, 80, 0, 0));

    EXPECT_EQ(ThumbDragOffset(45, 80, 100, 0, 26), 6);  // 6.5 to even
    EXPECT_EQ(ThumbDragOffset(60, 80, 100, 0, 26), 26);
    EXPECT_EQ(ThumbDragOffset(30, 80, 100, 0, 26), 0);
    EXPECT_EQ(ThumbDragOffset(50, 100, 100, 0, 26), 0);  // no track

    EXPECT_EQ(ScrollBarValueOf(325, 801), 4057);
    EXPECT_EQ(ScrollBarValueOf(325, 0), std::nullopt);
    EXPECT_EQ(ScrollBarValueOf(900, 801), std::nullopt);
    EXPECT_EQ(OffsetOfScrollBarValue(4057, 801), 325);
    EXPECT_EQ(ScrollBarSmallStep(3), 3333);
    EXPECT_EQ(ScrollBarSmallStep(40000), 1);

    // A wheel step of the full height in five ticks: 20, 16, 12, 8, 4.
    std::vector<int32_t> steps;
    for (int32_t left = 5; left >= 1; --left) steps.push_back(SmoothScrollStep(0, 200, 200, 0, left, 5));
    EXPECT_EQ(steps, (std::vector<int32_t>{20, 16, 12, 8, 4}));
    EXPECT_EQ(SmoothScrollStep(0, 25, 25, 25, 1, 1), 0);  // no view

    EXPECT_EQ(RowAtY(30, 0, 25, 4), 1);
    EXPECT_EQ(RowAtY(30, 80, 25, 4), -1);
    EXPECT_EQ(RowAtY(24.5f, 0, 25, 4), 0);   // 24.5 rounds to 24
    EXPECT_EQ(RowAtY(25.5f, 0, 25, 4), 1);   // 25.5 rounds to 26
}

TEST(ListRules, VisibleRows) {
    // 40 rows of 25 in 200 pixels at offset 325: rows 13 to 22 are visited,
    // 13 (top at y 1) to 19 fully visible (20 ends exactly on the edge).
    const VisibleRows v = VisibleRowsOf(40, 25, 200, 0, 325, 0);
    EXPECT_EQ(v.first, 13);
    EXPECT_EQ(v.last, 22);
    EXPECT_EQ(v.firstVisible, 13);
    EXPECT_EQ(v.lastVisible, 19);
    const VisibleRows end = VisibleRowsOf(3, 25, 200, 0, 0, 0);
    EXPECT_EQ(end.last, 2);
    EXPECT_EQ(end.lastVisible, 2);
    // No row ends inside: the last one found before stays.
    const VisibleRows tall = VisibleRowsOf(3, 300, 200, 0, 0, 7);
    EXPECT_EQ(tall.lastVisible, 7);
}
