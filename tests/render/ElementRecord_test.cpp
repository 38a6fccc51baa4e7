// The element record: its 27 fields, their keys, and records of fewer fields.
#include "render/ElementTestSupport.h"

#include "base/Text.h"

namespace {
using ElementRecordTest = ElementTest;

TEST_F(ElementRecordTest, StartingRecordJoinsTwentySevenFields) {
    const ElementRecord r = StartingElementRecord(u"Quillmara");
    const std::u16string text = ElementRecordText(r);
    const auto fields = SplitText(text, u"||");
    ASSERT_EQ(fields.size(), 27u);
    EXPECT_EQ(fields[0], u"0x0");
    EXPECT_EQ(fields[1], u"Quillmara");
    EXPECT_EQ(fields[2], u"无");
    EXPECT_EQ(fields[7], u"ElementsLight");
    EXPECT_EQ(fields[8], u"ElementsLightValue");
    EXPECT_EQ(fields[14], u"3") << "the position of 对角渐变色1";
    EXPECT_EQ(fields[24], u"0") << "the position of 右面";
    EXPECT_EQ(fields[25], u"1") << "the position of 否: no reflection";
    EXPECT_EQ(fields[26], u"XxY");
    EXPECT_EQ(ParseElementRecord(text, ElementRecord{}), r) << "a record reads back whole";
}

TEST_F(ElementRecordTest, KeysFollowTheFieldOrder) {
    const auto& f = ElementFields();
    EXPECT_EQ(f[0].key, u"ElementsPos");
    EXPECT_EQ(f[9].key, u"ElementsAngel");
    EXPECT_EQ(f[13].key, u"ElementsTouchSize");
    EXPECT_EQ(f[22].key, u"ElementsImageFile");
    EXPECT_EQ(f[26].key, u"ElementsPos2");
    EXPECT_TRUE(f[7].key.empty() && f[8].key.empty());
    // Every member exactly once.
    ElementRecord r;
    for (size_t i = 0; i < f.size(); ++i) r.*f[i].member = NumberText(static_cast<long long>(i));
    const auto fields = SplitText(ElementRecordText(r), u"||");
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i], NumberText(static_cast<long long>(i)));
}

TEST_F(ElementRecordTest, ShortRecordKeepsTheStartingValues) {
    const ElementRecord start = StartingElementRecord(u"Quillmara");
    // 20 fields: 0..19 given, 20..26 from the editor's starting values.
    std::u16string text;
    for (int i = 0; i < 20; ++i) text += (i ? u"||" : u"") + (u"f" + NumberText(i));
    const ElementRecord r = ParseElementRecord(text, start);
    EXPECT_EQ(r.ElementsPos, u"f0");
    EXPECT_EQ(r.ElementsShadowColor, u"f19");
    EXPECT_EQ(r.ElementsShadowDepth, u"1");
    EXPECT_EQ(r.ElementsOpacity, u"100");
    EXPECT_EQ(r.ElementsImageFile, u"");
    EXPECT_EQ(r.ElementsReflection, u"1");
    EXPECT_EQ(r.ElementsPos2, u"XxY");
    // No separator at all: the whole text is the position.
    EXPECT_EQ(ParseElementRecord(u"中心", start).ElementsPos, u"中心");
    EXPECT_EQ(ParseElementRecord(u"中心", start).ElementsSize, u"75x75");
    // Fields beyond the 27th are dropped.
    EXPECT_EQ(ParseElementRecord(ElementRecordText(start) + u"||extra", ElementRecord{}), start);
}
}  // namespace

namespace {
// A "|" in a field would shift every later field when read; each one is kept
// as a stand-in that splitting turns back, and old records read as before.
TEST_F(ElementRecordTest, BarsInFieldsRoundTrip) {
    for (const std::u16string typed : {u"a|", u"x||y", u"|", u"||", u"|a|b|"}) {
        ElementRecord r = StartingElementRecord(u"Quillmara");
        r.ElementsText = typed;
        r.ElementsImageFile = typed;
        const std::u16string text = ElementRecordText(r);
        ASSERT_EQ(SplitText(text, u"||").size(), 27u) << "no extra separator";
        EXPECT_EQ(ParseElementRecord(text, ElementRecord{}), r);
        const auto fields = SplitElementFields(text);
        ASSERT_EQ(fields.size(), 27u);
        EXPECT_EQ(fields[1], typed);
        EXPECT_EQ(fields[22], typed);
        EXPECT_EQ(fields[23], u"无") << "the field after it stays in place";
    }
    // A record written before the stand-in: split exactly as before.
    const std::u16string old = u"0x0||Hi||无||75x75";
    EXPECT_EQ(SplitElementFields(old), SplitText(old, u"||"));
    EXPECT_EQ(JoinElementFields(SplitElementFields(old)), old);
}

TEST_F(ElementRecordTest, RowTitleRule) {
    EXPECT_EQ(ElementRowTitle(u"圆形", u"彩虹字"), u"圆形");
    EXPECT_EQ(ElementRowTitle(u"无", u"彩虹字"), u"彩虹字");
    EXPECT_EQ(ElementRowTitle(u"无", u"无"), u"文字");
    EXPECT_EQ(ElementRowTitle(u"月历1", u"无"), u"月历1");
}
}  // namespace
