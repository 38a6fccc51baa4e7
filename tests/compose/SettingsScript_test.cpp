// Writing the settings script as an enciphered file and loading a script
// into the element list and the settings rows.
#include "compose/SettingsScript.h"

#include <filesystem>

#include "ComposeTestSupport.h"
#include "app/TestFiles.h"
#include "app/clsDES.h"
#include "base/AnsiCodePage.h"
#include "base/Text.h"
#include "compose/ScriptFormat.h"

namespace {
// Checks that element rows and settings rows survive the way into an enciphered script file and
// back. Saving turns the rows into tagged lines with ### between the fields, encodes them as ANSI
// bytes and enciphers them; loading takes the deciphered text and fills lists that the test
// supplies. The mode picks which kinds of line take part in either direction. Other tests feed
// hand-written text straight to the loader, to pin down how it treats damaged, older or oversized
// scripts.
constexpr std::u16string_view kKey = u"tWemxoLab7";

// An element record of 27 fields with the given shape (field 2) and word-art
// style (field 23).
std::u16string Record(std::u16string_view shape, std::u16string_view fontStyle, std::u16string_view text = u"t") {
    // Indices count from 0, and unset fields hold "1". Record(u"无", u"彩虹字", u"乙") gives
    // 0x0||乙||无||1 and so on, with 彩虹字 at index 23 and three more "1" fields after it.
    std::vector<std::u16string> fields(27, u"1");
    fields[0] = u"0x0";
    fields[1] = std::u16string(text);
    fields[2] = std::u16string(shape);
    fields[23] = std::u16string(fontStyle);
    return JoinText(fields, u"||");
}

// Holds three element rows and a set of settings rows as the source for saving. Tests that load
// pass their own lists, so the source stays available for comparison.
class SettingsScriptTest : public ComposeTest {
protected:
    ScratchFolder folder;
    clsDES cipher;
    ElementRows elements;
    // Two header rows with key "0" and one row with an empty key sit among the real settings, so a
    // save has something to leave out.
    KeyedRows settings{{{u"0", u""}, {u"ImageSize", u"原始尺寸"}, {u"ImageFrameWidth", u"5"}, {u"", u"keyless"},
                        {u"0", u""}, {u"ImageFlip", u"XY"}}};
    std::vector<std::u16string> tips;
    // Captures the fixture, so tips gather in the member above; a test that loads repeatedly
    // clears it between loads.
    ScriptTipHandler collectTips = [this](const std::u16string& tip) { tips.push_back(tip); };

    void SetUp() override {
        ComposeTest::SetUp();
        int32_t n = 0;
        // A predictable sequence from 1000 upwards replaces the random words, so a second cipher
        // given the same sequence produces the same bytes. The counter lives inside the lambda.
        cipher.SetRandomWords([n]() mutable { return 1000 + n++; });
        // Each title in these rows is what the loader derives from the record: the shape, else the
        // word-art style, else 文字. Without that match, comparing whole rows after a round trip
        // would fail.
        elements.AddItem(u"ScriptElements", u"绘制位置<0x0> 文字<甲>", Record(u"无", u"无", u"甲"), true, u"文字");
        elements.AddItem(u"ScriptElements", u"绘制位置<10x10> 文字<乙>", Record(u"无", u"彩虹字", u"乙"), false, u"彩虹字");
        elements.AddItem(u"ScriptElements", u"绘制位置<中心> 文字<>", Record(u"矩形", u"无", u""), true, u"矩形");
    }
    std::u16string Path() const { return folder.Text(u"Action.spt"); }
    // Always writes to the same path, so a second save in a test replaces the first.
    bool Save(ScriptMode mode, std::u16string_view tip = {}) {
        return SaveScriptFile(Path(), mode, tip, elements, settings, cipher, kKey);
    }
    // Deciphers with a fresh cipher object, so nothing left over from writing can help the
    // reading. A failure comes back as visible text that no expectation matches.
    std::u16string Saved() {
        clsDES reader;
        return reader.DecryptFileToString(Path(), kKey).value_or(u"(unreadable)");
    }
    // Spells out the expected line independently of the code under test. It does no escaping, so
    // it suits only rows without ### or line breaks in their texts.
    static std::u16string ElementLine(const ElementRow& r) {
        return u"ScriptElements###" + r.text + u"###" + (r.checked ? u"True" : u"False") + u"###" + r.other + u"\r\n";
    }
};
}  // namespace

TEST_F(SettingsScriptTest, ElementsOnlyIsTheVersionLineAndOneLinePerRowEnciphered) {
    ASSERT_TRUE(Save(ScriptMode::Elements));
    // The expected text ends after the third element line: in this mode no setting may appear,
    // although the fixture has some.
    const std::u16string text = u"ScriptVersion###39007\r\n" + ElementLine(elements.rows[0]) +
                                ElementLine(elements.rows[1]) + ElementLine(elements.rows[2]);
    EXPECT_EQ(Saved(), text);
    // The file is the cipher's frame of exactly that text, nothing else.
    clsDES same;
    int32_t n = 0;
    // Restarts the sequence at 1000, as the fixture's cipher had it before its first encryption;
    // any other start could change the frame.
    same.SetRandomWords([n]() mutable { return 1000 + n++; });
    std::vector<uint8_t> frame = ToAnsiBytes(text);
    // Enciphers in place, so the vector holds the finished frame when it is compared with the
    // file.
    ASSERT_TRUE(same.EncryptByte(frame, kKey));
    EXPECT_EQ(ReadAll(folder.dir() / "Action.spt"), frame);
}

// The headers with key "0" and the keyless row yield no line, so six settings rows become three
// lines.
TEST_F(SettingsScriptTest, BothAddsTheSettingRowsInRowOrderAndTheTipLast) {
    ASSERT_TRUE(Save(ScriptMode::Both, u"请先打开图片"));
    EXPECT_EQ(Saved(), u"ScriptVersion###39007\r\n" + ElementLine(elements.rows[0]) + ElementLine(elements.rows[1]) +
                           ElementLine(elements.rows[2]) +
                           u"ScriptSetting###ImageSize###原始尺寸\r\n"
                           u"ScriptSetting###ImageFrameWidth###5\r\n"
                           u"ScriptSetting###ImageFlip###XY\r\n"
                           u"ScriptTip###请先打开图片\r\n");
    // Saved again without a tip, so neither element lines nor a tip line may be left from the
    // larger file before.
    ASSERT_TRUE(Save(ScriptMode::Settings));
    EXPECT_EQ(Saved(), u"ScriptVersion###39007\r\n"
                       u"ScriptSetting###ImageSize###原始尺寸\r\n"
                       u"ScriptSetting###ImageFrameWidth###5\r\n"
                       u"ScriptSetting###ImageFlip###XY\r\n");
}

TEST_F(SettingsScriptTest, ReadingBothRebuildsTheElementListAndTheRows) {
    ASSERT_TRUE(Save(ScriptMode::Both));
    // A copy taken before loading, as the yardstick for order and content.
    const std::vector<ElementRow> written = elements.rows;
    ElementRows loaded;
    // A row from before the load, which must be gone afterwards instead of standing ahead of the
    // loaded ones.
    loaded.AddItem(u"ScriptElements", u"old", Record(u"无", u"无"), true, u"文字");
    // The rows stand in another order than in the script and hold other values, so a match by
    // position instead of by key would show.
    KeyedRows rows({{u"0", u""}, {u"ImageFlip", u"无"}, {u"ImageSize", u"640x480"}, {u"ImageFrameWidth", u"0"}});
    LoadScriptIntoLists(Saved(), ScriptMode::Both, loaded, rows, collectTips);
    EXPECT_EQ(loaded.rows, written) << "order, check boxes, texts, records and titles";
    EXPECT_EQ(rows.ListFromKey(u"ImageSize"), u"原始尺寸");
    EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"5");
    EXPECT_EQ(rows.ListFromKey(u"ImageFlip"), u"XY");
    EXPECT_EQ(rows.ListFromKey(u"0"), u"") << "headers take no value";
    // Painting goes off once and on once for the whole load, not once per row, and must end
    // switched on.
    EXPECT_EQ(loaded.refreshLog, (std::vector<bool>{false, true}));
    EXPECT_EQ(rows.refreshLog, (std::vector<bool>{false, true}));
}

// In Settings mode the element line is skipped, yet the three old rows still go, leaving 0. In
// Elements mode the setting keeps its 5 and the tip is not reported.
TEST_F(SettingsScriptTest, ModeDecidesWhichLinesAreReadButTheElementListIsAlwaysEmptied) {
    const std::u16string script = u"ScriptVersion###39007\r\n" + ElementLine(elements.rows[0]) +
                                  u"ScriptSetting###ImageFrameWidth###9\r\nScriptTip###注意\r\n";
    struct Case { ScriptMode mode; size_t elementRows; std::u16string width; size_t tipCount; };
    const Case cases[] = {
        {ScriptMode::Elements, 1, u"5", 0},
        {ScriptMode::Settings, 0, u"9", 1},
        {ScriptMode::Both, 1, u"9", 1},
    };
    for (const Case& c : cases) {
        // Starts each case with three rows, so that a list left alone is distinguishable from an
        // emptied one.
        ElementRows list = elements;
        KeyedRows rows({{u"ImageFrameWidth", u"5"}});
        tips.clear();
        LoadScriptIntoLists(script, c.mode, list, rows, collectTips);
        EXPECT_EQ(list.rows.size(), c.elementRows) << static_cast<int>(c.mode);
        EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), c.width) << static_cast<int>(c.mode);
        EXPECT_EQ(tips.size(), c.tipCount) << static_cast<int>(c.mode);
    }
}

// The check field takes True and False in more than one letter case, and numbers, where 0 is
// unchecked and -1 checked. Other text, or none, drops the whole line instead of falling back to
// unchecked.
TEST_F(SettingsScriptTest, ElementLinesNeedABooleanCheckFieldAndFourFields) {
    struct Case { std::u16string check; bool added; bool checked; };
    const Case cases[] = {
        {u"True", true, true}, {u"False", true, false}, {u"true", true, true}, {u"0", true, false},
        {u"-1", true, true},   {u"maybe", false, false}, {u"", false, false},
    };
    for (const Case& c : cases) {
        ElementRows list;
        KeyedRows rows;
        LoadScriptIntoLists(u"ScriptElements###text###" + c.check + u"###" + Record(u"无", u"无") + u"\r\n",
                            ScriptMode::Both, list, rows, collectTips);
        // An assertion, because the next step reads rows[0].
        ASSERT_EQ(list.rows.size(), c.added ? 1u : 0u) << testing::PrintToString(c.check);
        if (c.added) {
            EXPECT_EQ(list.rows[0].checked, c.checked) << testing::PrintToString(c.check);
        }
    }
    ElementRows list;
    KeyedRows rows;
    // One line stops after the check field and the other is a bare tag; both are too short to
    // become a row.
    LoadScriptIntoLists(u"ScriptElements###text###True\r\nScriptElements\r\n", ScriptMode::Both, list, rows, collectTips);
    EXPECT_TRUE(list.rows.empty());
}

// A shape other than 无 wins, even over a word-art style; then comes a style other than 无; failing
// both, the title is 文字. So 矩形 with 彩虹字 is titled 矩形. A record too short to hold a field counts as
// lacking it and still loads.
TEST_F(SettingsScriptTest, TitleIsTheShapeOrTheWordArtStyleOrText) {
    struct Case { std::u16string record; std::u16string title; };
    const Case cases[] = {
        {Record(u"无", u"无"), u"文字"},
        {Record(u"无", u"彩虹波浪字"), u"彩虹波浪字"},
        {Record(u"矩形", u"彩虹字"), u"矩形"},
        {Record(u"月历2", u"无"), u"月历2"},
        {u"0x0||t", u"文字"},           // no shape field
        {u"0x0||t||无||75x75", u"文字"},  // no font-style field
        {u"", u"文字"},
    };
    for (const Case& c : cases) {
        ElementRows list;
        KeyedRows rows;
        LoadScriptIntoLists(u"ScriptElements###x###True###" + c.record + u"\r\n", ScriptMode::Elements, list, rows,
                            collectTips);
        ASSERT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.rows[0].title, c.title) << testing::PrintToString(c.record);
        EXPECT_EQ(list.rows[0].key, u"ScriptElements");
    }
}

TEST_F(SettingsScriptTest, SettingLinesWriteOnlyRowsThatCarryASetting) {
    KeyedRows rows({{u"0", u""}, {u"ImageFrameWidth", u"5"}});
    ElementRows list;
    // Four lines that must change nothing: a header's key, a key with no row, a line without a
    // value field, and an empty key. The third must not be read as an empty value, which would
    // wipe the 5.
    LoadScriptIntoLists(u"ScriptSetting###0###header\r\nScriptSetting###NoSuchRow###1\r\n"
                        u"ScriptSetting###ImageFrameWidth\r\nScriptSetting######2\r\n",
                        ScriptMode::Settings, list, rows, collectTips);
    EXPECT_EQ(rows.ListFromKey(u"0"), u"");
    EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"5");
}

TEST_F(SettingsScriptTest, AnyTextSurvivesAWriteAndARead) {
    elements.rows.clear();
    // The hard cases for a format split at ### and line breaks: the separator itself, a line break
    // inside, a trailing # that would run into the separator that follows, and a lone line feed at
    // the end.
    const std::u16string tricky[] = {u"A###B", u"第一行\r\n第二行", u"C#", u"无\n"};
    for (const std::u16string& t : tricky)
        elements.AddItem(u"ScriptElements", t, Record(u"无", u"无", t), true, u"文字");
    // Settings and the tip get the same treatment, since their lines are split in the same way.
    settings = KeyedRows({{u"ImageSize", u"A###B"}, {u"ImagePos", u"1\r\n2"}});
    ASSERT_TRUE(Save(ScriptMode::Both, u"提示###\r\n完"));
    ElementRows list;
    KeyedRows rows({{u"ImageSize", u""}, {u"ImagePos", u""}});
    LoadScriptIntoLists(Saved(), ScriptMode::Both, list, rows, collectTips);
    // Compares whole rows, so the texts inside the records must come back as well as the display
    // texts.
    EXPECT_EQ(list.rows, elements.rows);
    EXPECT_EQ(rows.ListFromKey(u"ImageSize"), u"A###B");
    EXPECT_EQ(rows.ListFromKey(u"ImagePos"), u"1\r\n2");
    EXPECT_EQ(tips, std::vector<std::u16string>{u"提示###\r\n完"});
}

// The cipher has no check value: a frame deciphered under another key, or a
// damaged one, gives text with no script line, which must not empty the
// lists the user has.
TEST_F(SettingsScriptTest, TextWithoutAScriptLineChangesNothing) {
    // Enciphers a valid script by hand, so that only the differing key makes the text unusable.
    std::vector<uint8_t> frame = ToAnsiBytes(u"ScriptVersion###39007\r\nScriptSetting###ImageFrameWidth###9\r\n");
    clsDES writer;
    ASSERT_TRUE(writer.EncryptByte(frame, kKey));
    clsDES reader;
    std::vector<uint8_t> wrongKey = frame;
    // The wrong key may make the cipher refuse or may yield meaningless bytes. The test accepts
    // either, and puts in a fixed junk text when there is no output.
    const bool deciphered = reader.DecryptByte(wrongKey, u"otherkey");
    const std::u16string garbage = deciphered ? FromAnsiBytes(wrongKey) : u"\x7F\x01 no script\r\n";
    // Besides the junk, an empty text and one whose line merely begins like a tag must count as
    // holding no script line.
    for (const std::u16string& text : {garbage, std::u16string(), std::u16string(u"Script###x\r\nhello\r\n")}) {
        ElementRows list = elements;
        KeyedRows rows({{u"ImageFrameWidth", u"5"}});
        EXPECT_FALSE(LoadScriptIntoLists(text, ScriptMode::Both, list, rows, collectTips));
        EXPECT_EQ(list.rows, elements.rows);
        EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"5");
        // An equal log means the check for script lines comes before the list is touched at all.
        EXPECT_EQ(list.refreshLog, elements.refreshLog) << "not even painting was switched off";
    }
}

TEST_F(SettingsScriptTest, AScriptWrittenBeforeTheEscapeReadsAsBefore) {
    // Then a "###" inside a text shifted the fields: that element was lost,
    // and a setting's value was cut at the "###".
    const std::u16string old = u"ScriptVersion###39007\r\n"
                               u"ScriptElements###A###B###True###" + Record(u"无", u"无") + u"\r\n"
                               u"ScriptElements###文字<C#>###False###" + Record(u"徽章", u"无") + u"\r\n"
                               u"ScriptSetting###ImageSize###A###B\r\n";
    ElementRows list;
    KeyedRows rows({{u"ImageSize", u""}});
    LoadScriptIntoLists(old, ScriptMode::Both, list, rows, collectTips);
    // The first element line splits into ScriptElements, A, B, True and the record. B then stands
    // in the check field, is no boolean and drops the line; only the second element is left.
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0], (ElementRow{u"ScriptElements", u"文字<C#>", Record(u"徽章", u"无"), false, u"徽章"}));
    // The value is the third field alone, so A###B gives A and the rest is ignored.
    EXPECT_EQ(rows.ListFromKey(u"ImageSize"), u"A");
}

TEST_F(SettingsScriptTest, AFailedWriteReportsFalseAndLeavesNoFileBehind) {
    // The target is a folder holding a file: the new script cannot take its place.
    std::filesystem::create_directories(folder.dir() / "Action.spt" / "inside");
    // Fails at the replacing step, because a folder that is not empty stands where the file should
    // go.
    EXPECT_FALSE(Save(ScriptMode::Elements));
    EXPECT_TRUE(std::filesystem::is_directory(folder.dir() / "Action.spt" / "inside"));
    size_t entries = 0;
    // Counts the top level only: the Action.spt folder makes one entry, and a leftover temporary
    // file would make two.
    for (const auto& e : std::filesystem::directory_iterator(folder.dir())) entries += e.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1u) << "no temporary copy stays beside it";
    // Here the parent folder does not exist, so the failure comes from the path and not from an
    // occupied target.
    EXPECT_FALSE(SaveScriptFile(folder.Text(u"missing/folder/x.spt"), ScriptMode::Elements, {}, elements, settings,
                                cipher, kKey));
}

// Action.spt is read at every start: a script of more elements than a script
// may carry is not loaded, and the lists stay as they are.
TEST_F(SettingsScriptTest, AScriptOfMoreElementsThanAScriptCarriesChangesNothing) {
    // Builds a script whose setting line stands before the elements. A loader that applied lines
    // as it met them would already have written the 9 before finding too many elements.
    const auto script = [](size_t count) {
        std::u16string text = u"ScriptVersion###39007\r\nScriptSetting###ImageFrameWidth###9\r\n";
        for (size_t i = 0; i < count; ++i)
            text += ScriptLine({kScriptElementsTag, u"A" + Utf8ToU16(std::to_string(i)), u"True", Record(u"无", u"无")});
        return text;
    };
    {
        ElementRows list = elements;
        KeyedRows rows({{u"ImageFrameWidth", u"5"}});
        // One element over the limit refuses the whole script, settings included, instead of
        // loading the elements that would fit.
        EXPECT_FALSE(LoadScriptIntoLists(script(kMaxScriptElements + 1), ScriptMode::Both, list, rows, collectTips));
        EXPECT_EQ(list.rows, elements.rows);
        EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"5");
        EXPECT_EQ(list.refreshLog, elements.refreshLog);
    }
    ElementRows list = elements;
    KeyedRows rows({{u"ImageFrameWidth", u"5"}});
    // Exactly the limit still loads, which pins the boundary from the other side.
    EXPECT_TRUE(LoadScriptIntoLists(script(kMaxScriptElements), ScriptMode::Both, list, rows, collectTips));
    ASSERT_EQ(list.rows.size(), kMaxScriptElements);
    // Numbering starts at A0, so a last row of A999 means 1000 elements were loaded.
    EXPECT_EQ(list.rows.back().text, u"A999");
    EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"9");
}

TEST_F(SettingsScriptTest, AScriptFileOfMoreBytesThanAScriptFileHasIsNotRead) {
    ASSERT_TRUE(Save(ScriptMode::Both, u"tip"));
    clsDES reader;
    // Reads through the function that checks the size, and compares with the fixture's direct
    // deciphering to show that both give the same text.
    const std::optional<std::u16string> read = ReadScriptFile(Path(), reader, kKey);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Saved());
    // A missing file gives no value, which differs from a file that holds an empty text.
    EXPECT_FALSE(ReadScriptFile(folder.Text(u"missing.spt"), reader, kKey));
    // Grown by a tail the cipher reads over (the frame holds its length):
    // up to the bound the script reads as it was, past it not at all.
    std::filesystem::resize_file(folder.dir() / "Action.spt", kMaxScriptFileBytes);
    // At exactly the bound the file still reads and gives the same text as before it grew.
    EXPECT_EQ(ReadScriptFile(Path(), reader, kKey), read);
    std::filesystem::resize_file(folder.dir() / "Action.spt", kMaxScriptFileBytes + 8);
    // The script at the front is still intact, so only the file's size can cause the refusal.
    EXPECT_FALSE(ReadScriptFile(Path(), reader, kKey));
}
