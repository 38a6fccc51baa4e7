// The thirteen kinds' starting rows, the text-size rule over a measurer
// that answers what the test says, the picture and badge sizes.
#include "mainwindow/elements/ElementKinds.h"

#include <gtest/gtest.h>

#include <map>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "base/Text.h"
#include "controls/ListboxTestSupport.h"
#include "mainwindow/elements/ElementEditorRows.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "render/layers/ElementRecord.h"

namespace {
// Checks which editor rows an element kind overwrites, how pictures and badges get their sizes,
// and how a text's size follows from the extents of its lines. The fixture fills a fake list
// control with the starting values and lets one kind write over them, so a test can tell written
// rows from rows left alone. The language texts have to be filled first, because captions, titles
// and row words are compared as texts. The text-size tests use no control: a scripted measurer
// supplies the extents and keeps the font and lines it was handed, so no result depends on
// installed fonts.
struct ElementKindsTest : ::testing::Test {
    ProgramValuesGuard keep;
    FakeListbox editor;
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara"); }
    // The editor after kind `index` wrote its rows over the starting values.
    void Kind(int16_t index, int32_t pointY = -1, int32_t outputWidth = 240) {
        // The panel is filled again on every call, so a test that loops over kinds does not see
        // rows left by the kind before.
        FillElementPanel(editor, u"", {u"Quillmara", FontSpec{}});
        WriteElementKind(index, editor, pointY, outputWidth);
    }
    std::u16string Title() {
        // Two rows decide the title. Word art has no shape word of its own, so kind 1 gets its
        // title 彩虹字 from the font style row.
        return ElementRowTitle(editor.ListFromKey(u"ElementsShape"), editor.ListFromKey(u"ElementsFontStyle"));
    }
};

// Rows a kind writes, as "key=value"; every other row keeps its start.
using Rows = std::map<std::u16string, std::u16string>;
// Shared by kinds 3, 4, 6 and 7, which add their shape, size and corner radius through With.
const Rows kGrey{{u"ElementsText", u""},          {u"ElementsColorStyle", u"垂直渐变色"},
                 {u"ElementsColor", u"FFFFFF"},   {u"ElementsColor1", u"6D6D6D"},
                 {u"ElementsColor2", u"2E2E2E"}};
// The base is taken by value, so kGrey stays unchanged. Assigning through the index lets a key
// present in both maps take its value from more, where an insert would keep the base's.
Rows With(Rows rows, const Rows& more) {
    for (const auto& [k, v] : more) rows[k] = v;
    return rows;
}

// Caption and title are separate because they can differ: kind 4 is captioned 圆角矩形 but titled 矩形,
// and kind 8 is captioned 五角星 but titled 徽章.
struct KindCase {
    int16_t index;
    const char16_t* caption;
    const char16_t* title;
    Rows rows;
};
// Kind 9 is left out because its rows need a picture's path and size; PictureKind covers it. The
// 0x45 and 240x30 of kind 11 come from the arguments the test passes, not from fixed values.
const std::vector<KindCase> kKinds{
    {0, u"文字", u"文字",
     {{u"ElementsText", u"请修改文字内容"}, {u"ElementsShape", u"无"}, {u"ElementsSize", u"100x100"},
      {u"ElementsFont", u"Trebuchet MS, 16, False, False, 0, False, False, 400"},
      {u"ElementsColorStyle", u"垂直渐变色"}, {u"ElementsFrameWidth", u"0"}, {u"ElementsFontStyle", u"无"},
      {u"ElementsColor", u"0"}, {u"ElementsColor1", u"FFFFFF"}, {u"ElementsColor3", u"0"}}},
    {1, u"彩虹字", u"彩虹字",
     {{u"ElementsText", u"请修改文字内容"}, {u"ElementsSize", u"100x100"},
      {u"ElementsFont", u"Trebuchet MS, 16, False, False, 0, False, False, 700"},
      {u"ElementsColorStyle", u"垂直渐变色"}, {u"ElementsFrameWidth", u"0"}, {u"ElementsFontStyle", u"彩虹字"},
      {u"ElementsColor", u"FFFF"}, {u"ElementsColor1", u"FF"}, {u"ElementsColor3", u"0"}}},
    {2, u"徽章", u"徽章",
     {{u"ElementsText", u""}, {u"ElementsShape", u"徽章"}, {u"ElementsSize", u"100x100"},
      {u"ElementsColor", u"FFFFFF"}, {u"ElementsTouch", u"30"}, {u"ElementsTouchSize", u"6"}}},
    {3, u"矩形", u"矩形",
     With(kGrey, {{u"ElementsShape", u"矩形"}, {u"ElementsSize", u"180x30"}, {u"ElementsRadiusSize", u"0"}})},
    {4, u"圆角矩形", u"矩形",
     With(kGrey, {{u"ElementsShape", u"矩形"}, {u"ElementsSize", u"110x110"}, {u"ElementsRadiusSize", u"10"}})},
    {5, u"圆形", u"圆形",
     {{u"ElementsText", u""}, {u"ElementsShape", u"圆形"}, {u"ElementsSize", u"110x110"},
      {u"ElementsColor", u"FFFFFF"}, {u"ElementsColorStyle", u"对角渐变色1"}}},
    {6, u"三角形", u"三角形",
     With(kGrey, {{u"ElementsShape", u"三角形"}, {u"ElementsSize", u"90x90"}, {u"ElementsRadiusSize", u"0"}})},
    {7, u"箭头", u"箭头",
     With(kGrey, {{u"ElementsShape", u"箭头"}, {u"ElementsSize", u"90x90"}, {u"ElementsRadiusSize", u"0"}})},
    {8, u"五角星", u"徽章",
     {{u"ElementsText", u""}, {u"ElementsShape", u"徽章"}, {u"ElementsSize", u"35x35"},
      {u"ElementsColor", u"FFFFFF"}, {u"ElementsTouch", u"5"}, {u"ElementsTouchSize", u"25"}}},
    {10, u"月历", u"月历1",
     {{u"ElementsText", u"2009-1-1"}, {u"ElementsShape", u"月历1"}, {u"ElementsSize", u"230x150"},
      {u"ElementsFont", u"Trebuchet MS, 10, False, False, 0, False, False, 400"}, {u"ElementsColor", u"FFFFFF"},
      {u"ElementsColor1", u"C0C0C0"}, {u"ElementsColor2", u"FFFFFF"}, {u"ElementsColor3", u"FF"},
      {u"ElementsShadowStyle", u"阴影"}, {u"ElementsShadowColor", u"0"}, {u"ElementsTouch", u"5"},
      {u"ElementsTouchSize", u"20"}}},
    {11, u"透明条", u"矩形",
     {{u"ElementsText", u""}, {u"ElementsShape", u"矩形"}, {u"ElementsSize", u"240x30"}, {u"ElementsPos", u"0x45"},
      {u"ElementsAngel", u"0"}, {u"ElementsColor", u"FFFFFF"}, {u"ElementsColor1", u"FFFFFF"},
      {u"ElementsColor2", u"FFFFFF"}, {u"ElementsColor3", u"FFFFFF"}, {u"ElementsRadiusSize", u"0"},
      {u"ElementsOpacity", u"30"}}},
    {12, u"按钮", u"按钮",
     {{u"ElementsText", u"请修改文字内容"}, {u"ElementsShape", u"按钮"}, {u"ElementsSize", u"150x30"},
      {u"ElementsColorStyle", u"按钮渐变色1"}, {u"ElementsColor", u"FFFFFF"}, {u"ElementsColor1", u"CDCDCD"},
      {u"ElementsColor2", u"2B2B2B"}, {u"ElementsColor3", u"0"}, {u"ElementsRadiusSize", u"3"},
      {u"ElementsShadowStyle", u"扩散"}, {u"ElementsShadowDepth", u"2"}}},
};
}  // namespace

TEST_F(ElementKindsTest, EveryKindsRowsCaptionAndTitle) {
    // A second control filled with the same arguments supplies the expected text for every row
    // that a kind's table entry does not name.
    FakeListbox start;
    FillElementPanel(start, u"", {u"Quillmara", FontSpec{}});
    for (const KindCase& k : kKinds) {
        // Kind 11 puts the 45 into its position and the 240 into its size.
        Kind(k.index, 45, 240);
        EXPECT_EQ(UiText(ElementKindCaptionId(k.index)), k.caption) << k.index;
        EXPECT_EQ(Title(), k.title) << k.index;
        // Going through the starting rows, not just the listed ones, makes a kind fail when it
        // changes a row it should leave alone. Rows are looked up by key, so their order does not
        // matter.
        for (int32_t r = 0; r < start.ListCount(); ++r) {
            const std::u16string key = start.ListKey(r);
            const auto written = k.rows.find(key);
            const std::u16string expected = written != k.rows.end() ? written->second : start.List(r);
            EXPECT_EQ(editor.ListFromKey(key), expected) << "kind " << k.index << " " << U16ToUtf8(key);
        }
    }
    // Kind 9 has no entry in the table, so its caption is checked by number. The indexes just
    // outside 0 to 12 give 0.
    EXPECT_EQ(ElementKindCaptionId(9), 308);
    EXPECT_EQ(ElementKindCaptionId(13), 0);
    EXPECT_EQ(ElementKindCaptionId(-1), 0);
}

TEST_F(ElementKindsTest, StripFollowsThePointAndOutputWidth) {
    Kind(11, -1, 400);
    EXPECT_EQ(editor.ListFromKey(u"ElementsPos"), u"0x-1") << "no point: one pixel above the top";
    // The width follows the output, 400 here against 240 in the table, while the height stays 30.
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"400x30");
    // An index outside the kinds writes nothing.
    Kind(13);
    // Kind filled the panel before the index was looked at, so an editor that still gives the
    // starting record shows that nothing was written.
    EXPECT_EQ(EditorRecordText(editor), ElementRecordText(StartingElementRecord(u"Quillmara")));
}

TEST_F(ElementKindsTest, PictureKind) {
    Kind(9);
    // The width is a third of the output width and the height keeps the picture's proportions: 240
    // / 3 = 80, 80 x 768 / 1024 = 60. The result may be dereferenced here because both picture
    // dimensions are above zero.
    WritePictureKind(editor, u"C:\\p\\a.png", *PictureElementSize(240, 1024, 768));
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"80x60");
    EXPECT_EQ(editor.ListFromKey(u"ElementsShape"), u"图片");
    EXPECT_EQ(editor.ListFromKey(u"ElementsImageFile"), u"C:\\p\\a.png");
    EXPECT_EQ(editor.ListFromKey(u"ElementsText"), u"");
    EXPECT_EQ(editor.ListFromKey(u"ElementsFrameWidth"), u"0");
    EXPECT_EQ(editor.ListFromKey(u"ElementsRadiusSize"), u"0");
    EXPECT_EQ(Title(), u"图片");
    // Fractions are kept: 250 / 3 = 83.33..., and three quarters of that is 62.5.
    EXPECT_EQ(PictureElementSize(250, 1024, 768), u"83.3333333333333x62.5");
    EXPECT_EQ(PictureElementSize(240, 0, 0), std::nullopt) << "a file that gives no size";
    EXPECT_EQ(PictureElementSize(240, 100, 0), std::nullopt);
}

// An empty result means there is nothing to write back: the badge is square already, the shape is
// not a badge, or the size has no second number. Fractions carry over, so 12.5x3 becomes
// 12.5x12.5.
TEST(SquareBadges, FirstNumberTwice) {
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
    EXPECT_EQ(SquareBadgeSize(u"徽章", u"100x75"), u"100x100");
    EXPECT_EQ(SquareBadgeSize(u"徽章", u"12.5x3"), u"12.5x12.5");
    EXPECT_EQ(SquareBadgeSize(u"徽章", u"35x35"), std::nullopt);
    EXPECT_EQ(SquareBadgeSize(u"矩形", u"100x75"), std::nullopt);
    EXPECT_EQ(SquareBadgeSize(u"徽章", u"75"), std::nullopt) << "no two numbers to compare";
}

// The text-size rule.
namespace {
struct ScriptedMeasurer : ILineMeasurer {
    // May hold fewer extents than the lines asked for; one test relies on that.
    std::vector<LineExtent> answer;
    ElementLogFont font;
    std::vector<std::u16string> lines;
    std::vector<LineExtent> MeasureLines(const ElementLogFont& f, const std::vector<std::u16string>& l) override {
        font = f;
        lines = l;
        return answer;
    }
};
}  // namespace

// Plain text takes the widest line and 1.5 times the summed heights: lines of 100 x 20 and 60 x 25
// give 100 and 45 x 1.5 = 67.5. Word art takes 0.75 of the width and builds H by rounding after
// each line; the circle style uses its width for both sides.
TEST(ElementTextSize, SizesFromMeasuredLines) {
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
    const struct {
        std::vector<LineExtent> lines;
        const char16_t* style;
        const char16_t* size;
    } cases[] = {
        {{{147, 24}}, u"无", u"147x36"},
        {{{147, 25}}, u"无", u"147x37.5"},
        {{{100, 20}, {60, 25}}, u"无", u"100x67.5"},
        // 0.75 x 200 = 150; H = round(22.5) = 22, then round(22 + 22.5) = 44.
        {{{200, 30}, {100, 30}}, u"彩虹字", u"150x44"},
        {{{200, 30}, {100, 30}}, u"彩虹圆圈字", u"150x150"},
        // Other word art: 1.5 H.
        {{{200, 30}, {100, 30}}, u"彩虹波浪字", u"150x66"},
        {{{30, 18}}, u"彩虹字", u"22x14"},  // round(22.5) = 22, round(13.5) = 14
        {{}, u"无", u"0x0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ElementSizeOfLines(c.lines, c.style), c.size) << U16ToUtf8(c.size);
}

TEST(ElementTextSize, LinesAndFontHandedToTheMeasurer) {
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
    ScriptedMeasurer m;
    // The text holds a backslash and an n as two characters, which mark a line break, so two
    // extents are needed. The width is the larger, 80, and the height (20 + 20) x 1.5 = 60.
    m.answer = {{80, 20}, {0, 20}};
    EXPECT_EQ(MeasuredElementSize(u"Hi\\n", u"Trebuchet MS, 16, False, True, 134, True, False, 700", u"无", m, 15),
              u"80x60");
    EXPECT_EQ(m.lines, (std::vector<std::u16string>{u"Hi", u""})) << "a trailing marker is one more, empty line";
    // In the font text the sixth part is strikeout and the seventh underline. They are given
    // different values here so that swapping them would show.
    ElementLogFont expected{.lfHeight = -21, .lfWeight = 700, .lfItalic = 1, .lfUnderline = 0, .lfStrikeOut = 1,
                            .lfCharSet = 134, .lfQuality = 6, .lfFaceName = u"Trebuchet MS"};
    EXPECT_EQ(m.font, expected);
    // A measurer that answers fewer lines: the rest count 0 x 0.
    m.answer = {{10, 10}};
    EXPECT_EQ(MeasuredElementSize(u"a\\nb\\nc", u"Arial, 9", u"无", m, 15), u"10x15");
}

TEST(ElementTextSize, FontFields) {
    // The height is points x 20 / twips per pixel with the fraction dropped, and negative: 16 x 20
    // / 15 = 21.33 gives -21, and 10 x 20 / 12 = 16.67 gives -16. Windows reads a negative height
    // as the character height without the internal leading.
    EXPECT_EQ(ElementLogFontFor(u"Trebuchet MS, 16, False, False, 0, False, False, 400", 15).lfHeight, -21);
    EXPECT_EQ(ElementLogFontFor(u"Trebuchet MS, 10, False, False, 0, False, False, 400", 15).lfHeight, -13);
    EXPECT_EQ(ElementLogFontFor(u"Trebuchet MS, 10, False, False, 0, False, False, 400", 12).lfHeight, -16);
    // The weight decides, not the bold flag.
    EXPECT_EQ(ElementLogFontFor(u"Arial, 9, True, False, 0, False, False, 400", 15).lfWeight, 400);
    // Missing parts take the element renderer's defaults (Arial, 9 points,
    // character set 1), so the size fits what is drawn.
    const ElementLogFont bare = ElementLogFontFor(u"", 15);
    EXPECT_EQ(bare.lfFaceName, u"Arial");
    EXPECT_EQ(bare.lfHeight, -12);
    EXPECT_EQ(bare.lfCharSet, 1);
    EXPECT_EQ(bare.lfWeight, 400);
    // A face from a file ends within the description's 32 units.
    const std::u16string longName(40, u'W');
    // 31 characters are kept because the last of the 32 units holds the terminating zero.
    EXPECT_EQ(ElementLogFontFor(longName + u", 9", 15).lfFaceName, longName.substr(0, 31));
    // An inch has 1440 twips: 1440 / 96 = 15 and 1440 / 120 = 12. A resolution of 0 falls back to
    // 15 instead of dividing by zero.
    EXPECT_EQ(TwipsPerPixel(96), 15);
    EXPECT_EQ(TwipsPerPixel(120), 12);
    EXPECT_EQ(TwipsPerPixel(0), 15);
}
