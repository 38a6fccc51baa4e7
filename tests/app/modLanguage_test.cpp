/*
 * Checks how the program's texts are put together from a built-in table and an optional language
 * file. Fill runs FillLanguageTexts on a fresh LanguageTexts, with a null file meaning built-in
 * texts only, and Entry looks up the result by id. Some ids are not copied as they stand: the
 * title, the product name or a marker is joined to them. Effect names come from one entry, split
 * at the bars.
 */
#include "app/modLanguage.h"

#include <gtest/gtest.h>

#include "app/clsReadString.h"
#include "app/modLanguageTexts.h"

namespace {
const std::u16string kTitle = u"Quillmara 3.9.7 beta";
const std::u16string kProduct = u"Quillmara";

LanguageTexts Fill(const clsReadString* file) {
    LanguageTexts t;
    FillLanguageTexts(t, file, kTitle, kProduct);
    return t;
}

// Slots start at id 101, and 306 has none of its own: it shares the slot of 302, index 201. The
// reference points into t and is valid only as long as t is.
const std::u16string& Entry(const LanguageTexts& t, int32_t id) { return t.UiTexts[(id == 306 ? 302 : id) - 101]; }
}  // namespace

TEST(BuiltinTexts, TableShape) {
    const auto texts = BuiltinTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().id, 101);
    EXPECT_EQ(texts.back().id, 508);
    // Strictly rising, so an id given twice fails as well as one out of order.
    for (size_t i = 1; i < texts.size(); ++i) EXPECT_LT(texts[i - 1].id, texts[i].id);
    EXPECT_EQ(BuiltinEffectNames().size(), 118u);
    EXPECT_EQ(BuiltinEffectNames()[0], u"亮");
    EXPECT_EQ(BuiltinEffectNames()[117], u"卡通画");
}

TEST(LanguageTexts, BuiltinWithoutFile) {
    const LanguageTexts t = Fill(nullptr);
    EXPECT_EQ(Entry(t, 101), u"确定");
    EXPECT_EQ(Entry(t, 124), u"关于");
    EXPECT_EQ(Entry(t, 113), kTitle + u" 使用问题&body=请提出建议或详细描述错误情况：");
    EXPECT_EQ(Entry(t, 357), u"打开自 Quillmara");
    EXPECT_EQ(Entry(t, 189), u"个性图片素材");
    EXPECT_EQ(Entry(t, 302), u"元素");
    // The slot exists but stays empty, so asking for an unused id gives an empty text.
    EXPECT_EQ(Entry(t, 102), u"");  // an id nothing shows
    ASSERT_EQ(t.EffectNames.size(), 118u);
    EXPECT_EQ(t.EffectNames[97], u"StuckiBW 10");
}

// A file replaces the texts it gives; every other id keeps its built-in
// text, and the effect names it lacks stay built in.
TEST(LanguageTexts, FileReplacesTheTextsItGives) {
    clsReadString file;
    // Entry 999 splits into three names: Bright, Dark and an empty one after the last bar. The
    // empty one replaces its built-in name too; indexes 3 to 117 were not given and stay built in.
    file.LoadResText(u"101 OK\r\n113 help\r\n357 Open with\r\n189 material\r\n302 first\r\n"
                     u"999 Bright|Dark|\r\n");
    const LanguageTexts t = Fill(&file);
    const LanguageTexts builtin = Fill(nullptr);
    EXPECT_EQ(Entry(t, 101), u"OK");
    EXPECT_EQ(Entry(t, 113), kTitle + u" help");
    EXPECT_EQ(Entry(t, 357), u"Open with Quillmara");
    // Only a text from the file gets this prefix, which is a backslash and the letter n as two
    // characters, not a real line break.
    EXPECT_EQ(Entry(t, 189), u"\\nmaterial");
    EXPECT_EQ(Entry(t, 302), u"first") << "302 from the file, no 306: the file's text";
    for (int32_t id : {104, 142, 249, 255, 424, 508}) EXPECT_EQ(Entry(t, id), Entry(builtin, id)) << id;
    EXPECT_EQ(Entry(t, 104), u"是");
    ASSERT_EQ(t.EffectNames.size(), 118u);
    EXPECT_EQ(t.EffectNames[0], u"Bright");
    EXPECT_EQ(t.EffectNames[1], u"Dark");
    EXPECT_EQ(t.EffectNames[2], u"");  // given, empty
    EXPECT_EQ(t.EffectNames[3], builtin.EffectNames[3]);
    EXPECT_EQ(t.EffectNames[117], u"卡通画");
}

TEST(LanguageTexts, FileWithoutTheseIds) {
    clsReadString file;
    file.LoadResText(u"101 OK\r\n306 shared\r\n");
    const LanguageTexts t = Fill(&file);
    EXPECT_EQ(t.EffectNames, Fill(nullptr).EffectNames);
    EXPECT_EQ(Entry(t, 302), u"shared");
    // Without 189 the built-in text, without the line-break marker.
    EXPECT_EQ(Entry(t, 189), u"个性图片素材");
    EXPECT_EQ(Entry(t, 113), kTitle + u" 使用问题&body=请提出建议或详细描述错误情况：");
    clsReadString both;
    // 306 stands first here, so a rule where the later line wins would give "first"; the choice
    // depends on the id, not on the order in the file.
    both.LoadResText(u"306 second\r\n302 first\r\n");
    EXPECT_EQ(Entry(Fill(&both), 302), u"second") << "306 wins over 302";
}
