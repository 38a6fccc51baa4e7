// The element editor's rows: the fill from a record, the record and display
// text built back from the rows, and the write-back into the selected
// element row. The editor and the element list are the list control itself
// with its window side played by plain fields.
#include "mainwindow/elements/ElementEditorRows.h"

#include <gtest/gtest.h>

#include <map>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "base/Text.h"
#include "controls/ListboxTestSupport.h"
#include "render/layers/ElementRecord.h"
#include "mainwindow/elements/SelectedElement.h"

namespace {
// The tests fill the editor with FillElementPanel, change rows by key as a user would, and read
// the result back as a record or as display text.
struct ElementEditorTest : ::testing::Test {
    // Puts the program's values back after each test, so a test may overwrite language texts
    // without affecting the next.
    ProgramValuesGuard keep;
    FakeListbox editor;
    ElementEditorStart start{u"Quillmara", FontSpec{}};
    // Writes the editor's change handling would make; it acts only while
    // the editor repaints.
    int32_t handled = 0;

    void SetUp() override {
        // Has to come before any fill, because row titles and starting values such as the
        // direction are taken from the language texts.
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
        editor.ItemChange.Connect([this](int32_t, int32_t) {
            // A write made while refresh is off is not counted, so this number shows how many
            // changes the editor would have acted on.
            if (editor.Refresh()) ++handled;
        });
    }
    std::vector<std::u16string> RecordFields() { return SplitText(EditorRecordText(editor), u"||"); }
};

// The starting values as the editor shows them, row by row.
const std::vector<std::pair<std::u16string, std::u16string>> kStartingRows{
    {u"0", u""},
    {u"ElementsPos", u"0x0"},
    {u"ElementsPos2", u"XxY"},
    {u"ElementsText", u"Quillmara"},
    {u"ElementsShape", u"无"},
    {u"ElementsSize", u"75x75"},
    {u"ElementsAngel", u"0"},
    {u"ElementsDirection", u"右面"},
    {u"ElementsFontStyle", u"无"},
    {u"ElementsFont", u"Trebuchet MS, 8.25, False, False, 0, False, False, 400"},
    {u"ElementsAlignment", u"中心"},
    {u"ElementsColorStyle", u"对角渐变色1"},
    {u"ElementsColor", u"FFFFFF"},
    {u"ElementsColor1", u"A6A6FF"},
    {u"ElementsColor2", u"FF"},
    {u"ElementsColor3", u"0"},
    {u"ElementsImageFile", u""},
    {u"ElementsFrameWidth", u"1"},
    {u"ElementsRadiusSize", u"5"},
    {u"ElementsTouch", u"20"},
    {u"ElementsTouchSize", u"5"},
    {u"ElementsShadowStyle", u"无"},
    {u"ElementsShadowColor", u"0"},
    {u"ElementsShadowDepth", u"1"},
    {u"ElementsReflection", u"否"},
    {u"ElementsOpacity", u"100"},
};
}  // namespace

TEST_F(ElementEditorTest, EmptyRecordGivesTheStartingRows) {
    // Set before the fill so that the check further down shows the fill selects no row of its own.
    editor.SetListIndex(-1);
    FillElementPanel(editor, u"", start);
    // Row 0 is the title, which leaves 25 rows with values. The record has 27 fields because two
    // of them, 7 and 8, have no row.
    ASSERT_EQ(editor.ListCount(), 26);
    for (int32_t i = 0; i < 26; ++i) {
        EXPECT_EQ(editor.ListKey(i), kStartingRows[i].first) << i;
        EXPECT_EQ(editor.List(i), kStartingRows[i].second) << i;
        EXPECT_TRUE(editor.Row(i)->Enable);
        EXPECT_FALSE(editor.Row(i)->ItemChecked);
    }
    EXPECT_EQ(editor.TitleText(0), u"编辑元素");
    EXPECT_EQ(editor.Row(0)->ModeStyle, 100);
    EXPECT_EQ(editor.ListIndex(), -1);
    // The fill turns refresh off while it works. Left off, the editor would ignore the user's
    // later changes.
    EXPECT_TRUE(editor.Refresh());
    // Kinds and the file row's dialog.
    const std::map<std::u16string, int32_t> kinds{{u"ElementsText", 0}, {u"ElementsFont", 5},
                                                  {u"ElementsImageFile", 3}, {u"ElementsColor", 2},
                                                  {u"ElementsShadowColor", 2}, {u"ElementsShape", 1}};
    for (const auto& [key, kind] : kinds) EXPECT_EQ(editor.Row(editor.ListIndexFromKey(key))->ModeStyle, kind);
    const ListboxItem& file = *editor.Row(editor.ListIndexFromKey(u"ElementsImageFile"));
    EXPECT_EQ(file.SelectFileFilter, u"*.jpg; *.bmp; *.png; *.gif; *.ico|*.jpg; *.bmp; *.png; *.gif; *.ico");
    EXPECT_TRUE(file.SelectFileClear);
    EXPECT_EQ(editor.TitleTextFromKey(u"ElementsPos"), u"绘制位置");
    EXPECT_EQ(editor.TitleTextFromKey(u"ElementsReflection"), u"倒影");
}

TEST_F(ElementEditorTest, ChoiceLists) {
    FillElementPanel(editor, u"", start);
    // Choices are split at a single "|", while record fields are split at "||".
    const auto choices = [&](std::u16string_view key) {
        return SplitText(editor.Row(editor.ListIndexFromKey(key))->ComboBoxItems, u"|");
    };
    EXPECT_EQ(choices(u"ElementsPos"), (std::vector<std::u16string>{u"平铺", u"0x0", u"35x35", u"15%x10%"}));
    const auto shapes = choices(u"ElementsShape");
    ASSERT_EQ(shapes.size(), 12u);
    EXPECT_EQ(shapes[8], u"图片");
    EXPECT_EQ(shapes[11], u"月历3");
    EXPECT_EQ(choices(u"ElementsSize").size(), 46u);
    const auto angles = choices(u"ElementsAngel");
    ASSERT_EQ(angles.size(), 24u);
    // 24 steps of 15 degrees make the full circle, so the last choice is 23 * 15 = 345.
    EXPECT_EQ(angles.back(), u"345");
    const auto styles = choices(u"ElementsColorStyle");
    ASSERT_EQ(styles.size(), 9u);
    EXPECT_EQ(styles[5], u"按钮渐变色1");
    EXPECT_EQ(styles[8], u"中心渐变色");
    EXPECT_EQ(choices(u"ElementsDirection"), (std::vector<std::u16string>{u"右面", u"下面", u"左面", u"上面"}));
    EXPECT_EQ(choices(u"ElementsReflection"), (std::vector<std::u16string>{u"是", u"否"}));
    EXPECT_EQ(choices(u"ElementsFontStyle").size(), 8u);
    EXPECT_EQ(choices(u"ElementsOpacity").front(), u"5");
    EXPECT_EQ(editor.Row(editor.ListIndexFromKey(u"ElementsColor"))->ComboBoxItems, u"");
}

TEST_F(ElementEditorTest, StartingRecordHasTwentySevenFields) {
    FillElementPanel(editor, u"", start);
    const std::u16string record = EditorRecordText(editor);
    size_t separators = 0;
    // Each search resumes two characters on, just past the separator found. 26 separators mean 27
    // fields.
    for (size_t at = record.find(u"||"); at != std::u16string::npos; at = record.find(u"||", at + 2)) ++separators;
    EXPECT_EQ(separators, 26u);
    const auto fields = RecordFields();
    ASSERT_EQ(fields.size(), 27u);
    // These two fields hold their own names as fixed text. They keep later fields at their
    // numbers, so dropping them would shift everything after field 6.
    EXPECT_EQ(fields[7], u"ElementsLight");
    EXPECT_EQ(fields[8], u"ElementsLightValue");
    EXPECT_EQ(fields[1], u"Quillmara");
    EXPECT_EQ(fields[6], u"Trebuchet MS, 8.25, False, False, 0, False, False, 400");
    // The second position is the last field although it is the second row with a value: record
    // order and row order differ, so a row number cannot be used as a field number.
    EXPECT_EQ(fields[26], u"XxY");
    // The editor's starting values are the record the renderer completes
    // short records with.
    EXPECT_EQ(record, ElementRecordText(StartingElementRecord(u"Quillmara")));
}

// Colour style, direction and reflection are stored as the zero-based place of the shown text
// among the row's choices, not as the text. "否" is second of two and gives 1; a text that is no
// choice, such as "maybe", gives -1.
TEST_F(ElementEditorTest, PositionFieldsHoldTheChoicePosition) {
    FillElementPanel(editor, u"", start);
    const struct {
        const char16_t* key;
        const char16_t* shown;
        size_t field;
        const char16_t* held;
    } cases[] = {
        {u"ElementsColorStyle", u"对角渐变色1", 14, u"3"}, {u"ElementsColorStyle", u"透明", 14, u"0"},
        {u"ElementsColorStyle", u"中心渐变色", 14, u"8"},   {u"ElementsDirection", u"右面", 24, u"0"},
        {u"ElementsDirection", u"上面", 24, u"3"},          {u"ElementsReflection", u"否", 25, u"1"},
        {u"ElementsReflection", u"是", 25, u"0"},           {u"ElementsReflection", u"maybe", 25, u"-1"},
    };
    for (const auto& c : cases) {
        editor.SetListFromKey(c.key, c.shown);
        EXPECT_EQ(RecordFields()[c.field], c.held) << U16ToUtf8(c.shown);
    }
}

// The display text takes only the position and text rows, each as its title followed by the value
// in angle brackets.
TEST_F(ElementEditorTest, DisplayText) {
    FillElementPanel(editor, u"", start);
    editor.SetListFromKey(u"ElementsText", u"请修改文字内容");
    EXPECT_EQ(EditorDisplayText(editor), u"绘制位置<0x0> 文字<请修改文字内容>");
    editor.SetListFromKey(u"ElementsPos", u"中心");
    EXPECT_EQ(EditorDisplayText(editor), u"绘制位置<中心> 文字<请修改文字内容>");
}

TEST_F(ElementEditorTest, RecordShownInTheRows) {
    // Starting from a complete record means each field changed below is the only reason for its
    // row to differ from the start.
    std::vector<std::u16string> fields = SplitText(ElementRecordText(StartingElementRecord(u"x")), u"||");
    fields[0] = u"12x34";
    fields[2] = u"星星";  // not one of the shapes: shown as it is
    fields[14] = u"3";
    // Position 1 in the direction choices is "下面", the second entry.
    fields[24] = u"1";
    fields[25] = u"0";
    FillElementPanel(editor, JoinText(fields, u"||"), start);
    EXPECT_EQ(editor.ListFromKey(u"ElementsPos"), u"12x34");
    EXPECT_EQ(editor.ListFromKey(u"ElementsShape"), u"星星");
    EXPECT_EQ(editor.ListFromKey(u"ElementsText"), u"x");
    EXPECT_EQ(editor.ListFromKey(u"ElementsColorStyle"), u"对角渐变色1");
    EXPECT_EQ(editor.ListFromKey(u"ElementsDirection"), u"下面");
    EXPECT_EQ(editor.ListFromKey(u"ElementsReflection"), u"是");
    // A position that is no choice leaves the starting value.
    for (const char16_t* bad : {u"5", u"-1", u"abc", u"0.5"}) {
        // "5" lies past the two choices, "-1" is what the editor itself writes for an unknown
        // text, and the other two are not whole numbers. Each fill rebuilds the rows, so the "是"
        // shown before does not survive either.
        fields[25] = bad;
        FillElementPanel(editor, JoinText(fields, u"||"), start);
        EXPECT_EQ(editor.ListFromKey(u"ElementsReflection"), u"否") << U16ToUtf8(bad);
    }
    // A typed "|" comes back whole.
    editor.SetListFromKey(u"ElementsText", u"x||y|");
    const std::u16string record = EditorRecordText(editor);
    FillElementPanel(editor, record, start);
    EXPECT_EQ(editor.ListFromKey(u"ElementsText"), u"x||y|");
    EXPECT_EQ(editor.ListFromKey(u"ElementsShape"), u"星星");
}

TEST_F(ElementEditorTest, ShortRecordsLeaveTheRestAtTheStart) {
    std::u16string record;
    // Builds "f0||f1||" and so on up to "f19", so each value names the field it came from and the
    // record stops after field 19.
    for (int i = 0; i < 20; ++i) record += (i ? u"||" : u"") + (u"f" + NumberText(i));
    FillElementPanel(editor, record, start);
    EXPECT_EQ(editor.ListFromKey(u"ElementsShadowColor"), u"f19");
    EXPECT_EQ(editor.ListFromKey(u"ElementsPos"), u"f0");
    // These rows are filled from fields 20 and up, which the record does not have, so they must
    // keep their starting values.
    const std::map<std::u16string, std::u16string> untouched{
        {u"ElementsShadowDepth", u"1"}, {u"ElementsOpacity", u"100"},   {u"ElementsImageFile", u""},
        {u"ElementsFontStyle", u"无"},  {u"ElementsDirection", u"右面"}, {u"ElementsReflection", u"否"},
        {u"ElementsPos2", u"XxY"}};
    for (const auto& [key, value] : untouched) EXPECT_EQ(editor.ListFromKey(key), value) << U16ToUtf8(key);
    // "f14" is no position: the colour style keeps its start.
    EXPECT_EQ(editor.ListFromKey(u"ElementsColorStyle"), u"对角渐变色1");
    // No separator at all: the whole text is the position.
    FillElementPanel(editor, u"中心", start);
    EXPECT_EQ(editor.ListFromKey(u"ElementsPos"), u"中心");
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"75x75");
}

TEST_F(ElementEditorTest, AFillPaintsOnceAndActsOnNoChange) {
    const std::u16string record = ElementRecordText(StartingElementRecord(u"other"));
    // The second round fills an editor that already has rows. A count of 26 again, not 52, shows
    // that the old rows are removed first.
    for (int round = 0; round < 2; ++round) {
        editor.paints = 0;
        FillElementPanel(editor, record, start);
        EXPECT_EQ(editor.ListCount(), 26) << "replaced, not appended";
        // A single paint for 26 rows means refresh stays off until the last row is in.
        EXPECT_EQ(editor.paints, 1);
    }
    // The handler counts only writes made with refresh on, so zero means a fill never looks like a
    // user's edit.
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(editor.ListFromKey(u"ElementsText"), u"other");
}

TEST_F(ElementEditorTest, TitlesFollowTheTextsInForce) {
    // As a language file would put them (the guard puts the table back).
    const_cast<std::u16string&>(UiText(196)) = u"Position";
    // UiText returns a reference to the table's own entry, so the cast writes into the table
    // itself.
    const_cast<std::u16string&>(UiText(340)) = u"Diagonal";
    // A record of 15 fields whose last, number 14, is the colour style's position 3. Since the
    // position is stored and not the name, the record still finds its style after the language
    // changes.
    FillElementPanel(editor, u"0x0||t||无||75x75||0||中心||f||ElementsLight||ElementsLightValue||0||1||5||20||5||3",
                     start);
    EXPECT_EQ(editor.TitleTextFromKey(u"ElementsPos"), u"Position");
    EXPECT_EQ(editor.ListFromKey(u"ElementsColorStyle"), u"Diagonal") << "position 3 in the new texts";
}

TEST(FontSpecText, ShortestSize) {
    EXPECT_EQ(FontSpecText(FontSpec{}), u"Trebuchet MS, 8.25, False, False, 0, False, False, 400");
    FontSpec f{.name = u"宋体", .size = 9.0f, .bold = true, .italic = true, .charset = 134, .underline = true,
               .weight = 700};
    EXPECT_EQ(FontSpecText(f), u"宋体, 9, True, True, 134, False, True, 700");
    f.size = 10.1f;  // a single's own shortest form, not its double expansion
    // Eight characters: two for the name, two for the comma and space, four for "10.1".
    EXPECT_EQ(FontSpecText(f).substr(0, 8), u"宋体, 10.1");
}

// The write-back into the selected element row.
namespace {
// Adds the element list, whose row keeps display text in List and the full record in ListOther.
// The write-back has to renew both from the editor.
struct WriteBackTest : ElementEditorTest {
    FakeListbox list;
    SelectedElement selected;
    int32_t compositions = 0;
    std::vector<bool> refreshDuringWrites;
    void SetUp() override {
        ElementEditorTest::SetUp();
        FillElementPanel(editor, u"", start);
        // The text "shown" is deliberately unlike any display text, so a row that was not
        // rewritten is easy to tell.
        list.AddItem(u"ScriptElements", u"shown", EditorRecordText(editor), true, u"文字");
        // Connected after the row is added, so the vector holds one entry for each later write,
        // telling whether the list was repainting at that moment.
        list.ItemChange.Connect([this](int32_t, int32_t) { refreshDuringWrites.push_back(list.Refresh()); });
    }
    void Update() {
        UpdateSelectedElement(list, editor, selected, [this] { ++compositions; });
    }
};
}  // namespace

TEST_F(WriteBackTest, ChangedShapeRewritesTextAndRecord) {
    list.SetListIndex(0);
    editor.SetListFromKey(u"ElementsShape", u"圆形");
    editor.SetListFromKey(u"ElementsPos", u"120x45");
    // Reset after the selection is made, so that only paints of the write-back are counted.
    list.paints = 0;
    Update();
    EXPECT_EQ(list.List(0), u"绘制位置<120x45> 文字<Quillmara>");
    EXPECT_EQ(SplitText(list.ListOther(0), u"||")[2], u"圆形");
    // The record and text kept in selected must match what went into the row, or the two would
    // describe different elements.
    EXPECT_EQ(list.ListOther(0), selected.SelectedElementRecord);
    EXPECT_EQ(list.List(0), selected.SelectedElementText);
    EXPECT_EQ(list.TitleText(0), u"文字") << "the kind name it was made with";
    EXPECT_TRUE(list.ListIndexChecked(0));
    // Two writes, both with refresh off. The list then repaints once, not once per write.
    EXPECT_EQ(refreshDuringWrites, (std::vector<bool>{false, false})) << "text, then record, list off";
    EXPECT_TRUE(list.Refresh());
    EXPECT_EQ(list.paints, 1);
    EXPECT_EQ(compositions, 1);
}

// The editor's rows were never changed, so the record comes out identical, yet a composition is
// still asked for: the write-back does not compare old and new.
TEST_F(WriteBackTest, UnchangedRowsStillComposeOnce) {
    list.SetListIndex(0);
    const std::u16string before = list.ListOther(0);
    Update();
    EXPECT_EQ(list.ListOther(0), before);
    EXPECT_EQ(compositions, 1);
}

// Two ways to have no element: no selected row at all, and a selected row whose key is not
// "ScriptElements". Both must return before any write and before the composition callback.
TEST_F(WriteBackTest, NoElementRowSelectedDoesNothing) {
    Update();  // nothing selected
    list.AddItem(u"Other", u"x", u"y", false, u"t");
    list.SetListIndex(1);
    Update();  // not an element row
    EXPECT_EQ(compositions, 0);
    EXPECT_TRUE(refreshDuringWrites.empty());
    // The editor holds a valid record during both calls, so an unchanged "y" shows that the row's
    // key was checked before anything was written.
    EXPECT_EQ(list.ListOther(1), u"y");
}
