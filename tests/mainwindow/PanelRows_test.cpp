/*
 * Checks the row lists that fill the effect and pen panels, without a window. Language texts and
 * stored settings go in, and rows with key, text, title and style come out for comparison. The
 * fixture feeds both: a language file is parsed from a string into the shared Language() texts,
 * and Reader() answers from an in-memory map. As Language() outlives a test, the built-in texts
 * are put in force before and after each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/clsReadString.h"
#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "mainwindow/menus/EffectPanelRows.h"
#include "mainwindow/menus/PenPanelRows.h"

namespace {
// The texts in force for one test, the built-in ones again afterwards.
class PanelRows : public ::testing::Test {
protected:
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara"); }
    void TearDown() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara"); }
    void UseLanguageFile(std::u16string_view contents) {
        clsReadString file;
        file.LoadResText(std::u16string(contents));
        FillLanguageTexts(Language(), &file, u"Quillmara 1.0", u"Quillmara");
    }
    // The returned function looks into stored at each call and holds the fixture's pointer, so it
    // must not outlive the test. A name that isn't stored gives the caller's fallback, which is
    // how the default values reach the rows.
    StoredSettingReader Reader() {
        return [this](std::u16string_view name, std::u16string_view fallback) {
            auto it = stored.find(std::u16string(name));
            return it == stored.end() ? std::u16string(fallback) : it->second;
        };
    }
    std::map<std::u16string, std::u16string> stored;
};
}  // namespace

// Two rows precede the effects, the title and Cancel, so effect n sits at row n + 1: ImageEffect3
// at 4, ImageEffect118 at 119, 120 rows in all.
TEST_F(PanelRows, EffectListWithBuiltInNames) {
    stored = {{u"ImageEffect3", u"True"}, {u"ImageEffect118", u"True"}, {u"ImageEffect5", u"true"}};
    const EffectPanelContent c = EffectPanelRows(Language().EffectNames, Reader());
    ASSERT_EQ(c.rows.size(), 120u);
    EXPECT_EQ(c.rows[0], (PanelRow{.key = u"0", .title = u"图片效果", .modeStyle = 100}));
    EXPECT_EQ(c.rows[1], (PanelRow{.key = u"Cancel", .text = u"关闭", .modeStyle = 7}));
    EXPECT_EQ(c.rows[2], (PanelRow{.key = u"ImageEffect1", .text = u"001. 亮"}));
    EXPECT_EQ(c.rows[119], (PanelRow{.key = u"ImageEffect118", .text = u"118. 卡通画", .checked = true}));
    EXPECT_TRUE(c.rows[4].checked);
    EXPECT_FALSE(c.rows[6].checked);  // only the exact text "True" is on
    EXPECT_EQ(c.checkedCount, 2);
    EXPECT_EQ(c.tip, u"启用 2 图片效果");
    // The flag adds one row height: 11 times 25 against 10 times 25.
    EXPECT_EQ(EffectPanelHeight(25, true), 275);
    EXPECT_EQ(EffectPanelHeight(25, false), 250);
    EXPECT_EQ(EffectPanelSetup().toolMode, 2);
    EXPECT_TRUE(EffectPanelSetup().showCheckBox);
}

// A language file without the effect names still lists every effect the
// composition applies, by its built-in name; names it gives are shown.
TEST_F(PanelRows, EffectNamesFromTheLanguageFile) {
    const std::u16string kSecond(BuiltinEffectNames()[1]);
    const struct {
        std::u16string_view file;
        std::u16string first, second, last;
    } cases[] = {
        {u"106 on\r\n164 effects\r\n", u"001. 亮", u"002. " + kSecond, u"118. 卡通画"},
        {u"106 on\r\n164 effects\r\n999 Bright||\r\n", u"001. Bright", u"002. " + kSecond, u"118. 卡通画"},
    };
    // Text 999 holds the effect names separated by bars. An empty or absent name falls back to the
    // built-in one, so Bright replaces only the first. The tip joins text 106, the count and text
    // 164.
    for (const auto& c : cases) {
        UseLanguageFile(c.file);
        stored = {{u"ImageEffect2", u"True"}};
        const EffectPanelContent content = EffectPanelRows(Language().EffectNames, Reader());
        ASSERT_EQ(content.rows.size(), 120u);
        EXPECT_EQ(content.rows[2].text, c.first);
        EXPECT_EQ(content.rows[3].text, c.second);
        EXPECT_TRUE(content.rows[3].checked);
        EXPECT_EQ(content.rows[119].text, c.last);
        EXPECT_EQ(content.tip, u"on 1 effects");
        EXPECT_EQ(EffectsSwitchedOn(Reader()), std::vector<int32_t>{2});
    }
}

// Effects are returned by number, counting from 1. The stored 119 lies beyond the last effect and
// is ignored, as is the False of 7.
TEST_F(PanelRows, EffectsSwitchedOnReadsEveryEffect) {
    EXPECT_TRUE(EffectsSwitchedOn(Reader()).empty());
    stored = {{u"ImageEffect1", u"True"}, {u"ImageEffect118", u"True"}, {u"ImageEffect119", u"True"},
              {u"ImageEffect7", u"False"}};
    EXPECT_EQ(EffectsSwitchedOn(Reader()), (std::vector<int32_t>{1, 118}));
}

TEST_F(PanelRows, PenPanelRowsAndDefaults) {
    const std::vector<PanelRow> rows = PenPanelRows(Reader());
    ASSERT_EQ(rows.size(), 13u);
    const char16_t* keys[] = {u"0",           u"DrawPen1",     u"DrawPen2",       u"DrawPen3",     u"DrawPen4",
                              u"DrawPen5",    u"0",            u"DrawPenColor",   u"DrawPenWidth", u"DrawPenOpacity",
                              u"0",           u"DrawPenClear", u"Cancel"};
    const int16_t modes[] = {100, 7, 7, 7, 7, 7, 9, 2, 1, 1, 9, 7, 7};
    // Rows are compared by position, because key 0 occurs three times and can't identify one.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, keys[i]) << i;
        EXPECT_EQ(rows[i].modeStyle, modes[i]) << i;
    }
    EXPECT_EQ(rows[0].title, u"手工绘制");
    EXPECT_EQ(rows[3].text, u"线条");
    EXPECT_EQ(rows[7], (PanelRow{.key = u"DrawPenColor", .text = u"0", .title = u"颜色", .modeStyle = 2}));
    EXPECT_EQ(rows[8].text, u"5");
    EXPECT_EQ(rows[8].comboItems, u"1|2|3|4|5|6|7|8|9|10|12|15|20|30");
    EXPECT_EQ(rows[9].text, u"100");
    EXPECT_EQ(rows[9].title, u"透明度");
    EXPECT_EQ(rows[11].text, u"清除");
    // 350 is 14 times 25, one row height more than the 13 rows take.
    EXPECT_EQ(PenPanelHeight(13, 25, true), 350);
    stored = {{u"DrawPenColor", u"FF"}, {u"DrawPenWidth", u"12"}, {u"DrawPenOpacity", u"35"}};
    const std::vector<PanelRow> kept = PenPanelRows(Reader());
    EXPECT_EQ(kept[7].text, u"FF");
    EXPECT_EQ(kept[8].text, u"12");
    EXPECT_EQ(kept[9].text, u"35");
}

TEST_F(PanelRows, CurrentPenByExactText) {
    // The lookup goes by the pen's shown text and yields its key and the tip: 线条 is the text of
    // row 3, whose key is DrawPen3.
    EXPECT_EQ(CurrentPen(u"线条"), (PenChoice{u"DrawPen3", u"线条 启用"}));
    EXPECT_EQ(CurrentPen(u"点"), (PenChoice{u"DrawPen1", u"点 启用"}));
    EXPECT_FALSE(CurrentPen(u"Line"));   // stored under another language
    EXPECT_FALSE(CurrentPen(u"线条 "));  // character for character
    EXPECT_FALSE(CurrentPen(u""));
}
