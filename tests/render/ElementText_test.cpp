// The text of elements: the font text, line breaks, the style and alignment
// tables against the UI texts in force, the guides of each word-art style,
// and the word art set up from them (laid out on synthetic glyphs).
#include "render/ElementTestSupport.h"

#include <set>

#include "render/layers/ElementText.h"
#include "render/wordart/cWordArt.h"
#include "render/wordart/PathModel.h"

namespace {
using ElementTextTest = ElementTest;

TEST_F(ElementTextTest, FontTextParts) {
    const ElementFont bold = ElementFontFromText(u"Trebuchet MS, 16, False, False, 0, False, False, 700");
    EXPECT_EQ(bold.Name, u"Trebuchet MS");
    EXPECT_EQ(bold.Size, 16);
    EXPECT_EQ(bold.Weight, 700) << "the weight comes after Bold False";
    EXPECT_TRUE(bold.Bold());
    EXPECT_EQ(bold.Charset, 0);

    // Bold is the third part, italic the fourth, the character set the fifth, strikethrough the
    // seventh and the weight the eighth. The weight wins over the bold word, so True followed by
    // 400 is not bold.
    const ElementFont f = ElementFontFromText(u"宋体, 8.25, True, True, 134, True, True, 400");
    EXPECT_EQ(f, (ElementFont{u"宋体", 8.25, 400, true, true, true, 134})) << "weight 400 after Bold True";
    EXPECT_FALSE(f.Bold());

    // Missing and unreadable parts keep the defaults.
    const ElementFont start;
    EXPECT_EQ(ElementFontFromText(u""), start);
    EXPECT_EQ(ElementFontFromText(u"Tahoma"), (ElementFont{u"Tahoma", start.Size, start.Weight}));
    // The size and the bold word are unreadable and the character set 99999 is too large. Each
    // falls back by itself, and the parts after it are still read, as Italic shows.
    const ElementFont odd = ElementFontFromText(u"Tahoma, big, maybe, True, 99999, x, False");
    EXPECT_EQ(odd.Size, start.Size);
    EXPECT_EQ(odd.Weight, start.Weight);
    EXPECT_TRUE(odd.Italic);
    EXPECT_EQ(odd.Charset, start.Charset) << "beyond 16 bits";
    EXPECT_FALSE(odd.Strikethrough);
    // With no weight part, bold True decides alone and stands for 700. A negative size is treated
    // like an unreadable one.
    EXPECT_EQ(ElementFontFromText(u"Tahoma, 10, True").Weight, 700);
    EXPECT_EQ(ElementFontFromText(u"Tahoma, -3").Size, start.Size);
    // Only ", " separates: "a,b" is one name.
    EXPECT_EQ(ElementFontFromText(u"a,b, 12").Name, u"a,b");
}

// The mark is two characters, a backslash and an n, and becomes a carriage return and a line feed.
// A backslash at the end or before the letter t stays as it is.
TEST_F(ElementTextTest, LineBreakMarks) {
    EXPECT_EQ(ElementTextLines(u"A\\nB"), u"A\r\nB");
    EXPECT_EQ(ElementTextLines(u"\\n\\nA"), u"\r\n\r\nA");
    EXPECT_EQ(ElementTextLines(u"A\\"), u"A\\");
    EXPECT_EQ(ElementTextLines(u"a\\tb"), u"a\\tb");
}

TEST_F(ElementTextTest, StyleAndAlignmentTables) {
    struct Case {
        std::u16string text;
        std::optional<int16_t> style;
    };
    // Of these texts, one means no word art and gives no style. A partial or empty text falls back
    // to style 0, unlike an alignment text that is not recognised, which gives no value.
    const Case cases[] = {{u"无", std::nullopt}, {u"彩虹字", 0},     {u"彩虹圆圈字", 1}, {u"彩虹波浪字", 2},
                          {u"彩虹膨胀字", 3},    {u"彩虹拱型字", 4}, {u"彩虹空间字1", 5}, {u"彩虹空间字2", 6},
                          {u"彩虹", 0},          {u"", 0}};
    for (const Case& c : cases) EXPECT_EQ(WordArtStyleFromText(c.text), c.style) << Narrow(c.text);
    EXPECT_EQ(ElementAlignmentFromText(u"中心"), ElementAlignment::Centre);
    EXPECT_EQ(ElementAlignmentFromText(u"左面"), ElementAlignment::Left);
    EXPECT_EQ(ElementAlignmentFromText(u"右面"), ElementAlignment::Right);
    EXPECT_EQ(ElementAlignmentFromText(u"上面"), std::nullopt);
    // The same alignment has different numbers for plain text and for word art: 2 is right in the
    // first and centre in the second, so the two results cannot be exchanged.
    EXPECT_EQ(PlainTextAlignmentFlag(ElementAlignment::Centre), 6);
    EXPECT_EQ(PlainTextAlignmentFlag(ElementAlignment::Right), 2);
    EXPECT_EQ(PlainTextAlignmentFlag(ElementAlignment::Left), 0);
    EXPECT_EQ(WordArtAlignment(ElementAlignment::Centre), 2);
    EXPECT_EQ(WordArtAlignment(ElementAlignment::Right), 1);
    EXPECT_EQ(WordArtAlignment(ElementAlignment::Left), 0);

    // A language file's texts are the ones compared.
    Language().UiTexts[348 - 101] = u"Rainbow";
    Language().UiTexts[260 - 101] = u"Centre";
    EXPECT_EQ(WordArtStyleFromText(u"彩虹圆圈字"), 1);
    EXPECT_EQ(WordArtStyleFromText(u"Rainbow"), 0);
    EXPECT_EQ(ElementAlignmentFromText(u"Centre"), ElementAlignment::Centre);
    EXPECT_EQ(ElementAlignmentFromText(u"中心"), std::nullopt);
}

TEST_F(ElementTextTest, GuidesOfTheSevenStyles) {
    using K = GuideKind;
    auto line = [](float x, float y, float x2, float y2) { return WordArtGuide{K::Line, x, y, x2, y2}; };
    WordArtGuide wave0 = line(0, 0, 200, 0), wave60 = line(0, 60, 200, 60);
    wave0.kind = wave60.kind = K::Wave;
    wave0.crest = wave60.crest = -20;
    const WordArtGuide ellipse{K::EllipseSplit, 0, 0, 0, 0, 200, 100};
    // The row number is the style. In the 200 x 100 box, style 1 uses the width for both axes and
    // insets its inner circle by 30 on each side, 200 - 60 = 140. Style 5 widens from a gap of 40
    // on the left to 100 on the right, and style 6 does the reverse.
    const WordArtGuides expected[] = {
        {0, 0, line(0, 0, 200, 0), line(0, 100, 200, 100)},
        {0, 0, {K::Circle, 0, 0, 0, 0, 200, 200}, {K::Circle, 30, 30, 0, 0, 140, 140}},
        {0, 0, wave0, wave60},
        {60, 60, ellipse, ellipse},
        {20, 20, {K::Arc, 0, -60, 0, 0, 200, 100, 180, 180}, {K::Arc, 0, 0, 0, 0, 200, 100, 180, 180}},
        {0, 0, line(0, 20, 200, 0), line(0, 60, 200, 100)},
        {0, 0, line(0, 0, 200, 20), line(0, 100, 200, 60)},
    };
    for (int16_t style = 0; style < 7; ++style) {
        const WordArtGuides g = WordArtGuidesFor(style, 200, 100);
        EXPECT_EQ(g.indentLeft, expected[style].indentLeft) << style;
        EXPECT_EQ(g.indentRight, expected[style].indentRight) << style;
        EXPECT_EQ(g.top, expected[style].top) << style;
        EXPECT_EQ(g.bottom, expected[style].bottom) << style;
    }
    // The crest is a fifth of the height: 100 gives -20, and 52 gives -10.4, kept as the whole
    // number -10.
    EXPECT_EQ(WordArtGuidesFor(2, 200, 52).top.crest, -10) << "-10.4";
}

// Glyphs 10 wide on a 12-unit advance, 20 high, one marked figure each.
class BlockGlyphs : public IGlyphOutliner {
public:
    // Font name, size and style are ignored, so the boxes depend on the position and the character
    // count alone. Two characters at X 0 give boxes from 0 to 10 and from 12 to 22.
    bool AppendString(PathModel& path, float X, float Y, std::u16string_view text, std::u16string_view, float,
                      int32_t) override {
        for (size_t i = 0; i < text.size(); ++i) {
            path.AddRectangle(X + 12 * static_cast<float>(i), Y, 10, 20);
            path.SetMarker();
        }
        return true;
    }
};

TEST_F(ElementTextTest, WordArtSetUpFromTheElement) {
    BlockGlyphs glyphs;
    cWordArt art(glyphs);
    WordArtText w;
    w.text = u"A\\nB";
    w.width = 199;
    w.height = 99;
    w.alignment = 2;
    w.fillColor1 = 0xFF;
    w.fillColor2 = 0xFF0000;
    w.outlineWidth = 0;
    w.fillStyle = 8;
    CaptionFont font;
    font.Name = u"Blocks";
    PrepareWordArt(art, w, font);
    EXPECT_EQ(art.Caption(), u"A\r\nB");
    EXPECT_EQ(art.LineSpacing(), 3);
    EXPECT_EQ(art.CharacterSpacing(), 1);
    const auto fill = art.Brush(u"Fill");
    EXPECT_TRUE(fill->HasFill()) << "style 8 is a solid fill in the first colour";
    EXPECT_EQ(fill->GradientStyle(), 8);
    EXPECT_FALSE(fill->HasOutline());
    ASSERT_EQ(art.LayoutGlyphs(), cWordArt::kDrawn);
    // Two lines: the glyphs fall into two bands, one above the other.
    const PathModel* m = art.TextOutline();
    ASSERT_NE(m, nullptr);
    std::set<int> bands;
    // 49.5 is half the height of 99. The set keeps each half once however many points fall in it,
    // so size 2 means that both halves hold points.
    for (const PathPoint& p : m->points) bands.insert(p.y < 49.5f ? 0 : 1);
    EXPECT_EQ(bands.size(), 2u);

    cWordArt outlined(glyphs);
    w.outlineWidth = 3;
    w.fillStyle = 1;
    w.outlineColor = 0x123456;
    PrepareWordArt(outlined, w, font);
    const auto brush = outlined.Brush(u"Fill");
    ASSERT_TRUE(brush->HasOutline());
    EXPECT_EQ(brush->GetOutlineAttributes().Width, 3);
    EXPECT_EQ(brush->GradientStyle(), 1);
}
}  // namespace
