// Reading the image settings from the settings rows and from a template's
// settings script.
#include "compose/ReadImageSettings.h"

#include <functional>
#include <type_traits>
#include <variant>

#include "ComposeTestSupport.h"
#include "app/clsReadString.h"

namespace {
// Every field away from zero, so that a reading that keeps a field shows.
ImageSettings Start() {
    ImageSettings s;
    // Walks the same field table as the production code provides, so a field added to that table
    // gets a start value here without an edit.
    for (const ImageSettingField& f : ImageSettingFields())
        std::visit([&](auto member) {
            using T = std::remove_reference_t<decltype(s.*member)>;
            // The branch must be resolved at compile time, because a number cannot be cast to a
            // string. Integers become 7 and real numbers 7.0.
            if constexpr (std::is_same_v<T, std::u16string>) s.*member = u"start";
            else s.*member = static_cast<T>(7);
        }, f.member);
    return s;
}

// Builds one script line, for example "ScriptSetting###ImageSize###640x480" and a line break. The
// break is required, as a line without one is not read. The value is not escaped, so a "###"
// inside it acts as a separator, which one test below relies on.
std::u16string SettingLine(std::u16string_view key, std::u16string_view value) {
    return u"ScriptSetting###" + std::u16string(key) + u"###" + std::u16string(value) + u"\r\n";
}

// Holds the state that a reading changes, an empty row list and a handler that collects tips.
// Every field starts at its Start() value, so a kept field can be told from one read as zero or
// empty.
class ReadImageSettingsTest : public ComposeTest {
protected:
    CompositionState state;
    KeyedRows noRows;
    std::vector<std::u16string> tips;
    ScriptTipHandler collectTips = [this](const std::u16string& tip) { tips.push_back(tip); };

    void SetUp() override {
        ComposeTest::SetUp();
        state.Settings = Start();
    }
    // A script that is not empty is read in place of the rows: the fields it does not name keep
    // their values, although noRows has no row for them. An empty text makes ReadImageSettings
    // read the rows instead, so pass that directly when the rows are meant.
    void ReadScript(std::u16string_view text) { ReadImageSettings(state, noRows, text, collectTips); }
};

struct ReadingCase {
    std::u16string key, value;
    std::function<void(ImageSettings&)> expect;  // applied to Start(); none: unchanged
};
}  // namespace

TEST_F(ReadImageSettingsTest, EachReadingOfAScriptSetting) {
    // The limits follow the field types. 40000 is above the 32767 of a 16-bit size, 3000000000
    // above the 2147483647 of a 32-bit width, and 1e39 above the largest float, about 3.4e38, so
    // these keep the field. Halves go to the even neighbour, 12.5 to 12 and 13.5 to 14. Colours
    // are hexadecimal: "CE" is 12 * 16 + 14 = 206, and the "ZZ" pair counts as 00.
    const std::vector<ReadingCase> cases = {
        // mirror letters: lower-cased, whole text
        {u"ImageFlip", u"XY", [](auto& s) { s.ImageFlip = 3; }},
        {u"ImageFlip", u"xY", [](auto& s) { s.ImageFlip = 3; }},
        {u"ImageFlip", u"x", [](auto& s) { s.ImageFlip = 1; }},
        {u"ImageFlip", u"Y", [](auto& s) { s.ImageFlip = 2; }},
        {u"ImageFlip", u"X Y", [](auto& s) { s.ImageFlip = 0; }},
        {u"ImageFlip", u"YX", [](auto& s) { s.ImageFlip = 0; }},
        {u"ImageFlip", u"无", [](auto& s) { s.ImageFlip = 0; }},
        // styles: exact texts in force; no match keeps the field
        {u"ImageRadiusTL", u"直角", [](auto& s) { s.ImageRadiusTL = 1; }},
        {u"ImageRadiusBR", u"圆折角", [](auto& s) { s.ImageRadiusBR = 3; }},
        {u"ImageRadiusTL", u"直角 ", nullptr},
        {u"ImageRadiusTL", u"", nullptr},
        {u"ImageBackShapeColorStyle", u"按钮渐变色2", [](auto& s) { s.ImageBackShapeColorStyle = 6; }},
        {u"ImageBackShapeColorStyle", u"中心渐变色", [](auto& s) { s.ImageBackShapeColorStyle = 8; }},
        {u"ImageBackShapeColorStyle", u"按钮渐变色", nullptr},
        {u"ImageShadowStyle", u"扩散", [](auto& s) { s.ImageShadowStyle = 2; }},
        // numbers: the leading number, halves to even, out of range keeps
        {u"ImageRadiusSize1", u"12.5", [](auto& s) { s.ImageRadiusSize1 = 12; }},
        {u"ImageRadiusSize1", u"13.5", [](auto& s) { s.ImageRadiusSize1 = 14; }},
        {u"ImageRadiusSize1", u"40000", nullptr},
        {u"ImageRadiusSize1", u"-32768", [](auto& s) { s.ImageRadiusSize1 = -32768; }},
        {u"ImageFrameWidth", u"12px", [](auto& s) { s.ImageFrameWidth = 12; }},
        {u"ImageFrameWidth", u"", [](auto& s) { s.ImageFrameWidth = 0; }},
        {u"ImageFrameWidth", u"px", [](auto& s) { s.ImageFrameWidth = 0; }},
        {u"ImageFrameWidth", u" 1 2", [](auto& s) { s.ImageFrameWidth = 12; }},
        {u"ImageFrameWidth", u"-3.5e1", [](auto& s) { s.ImageFrameWidth = -35; }},
        {u"ImageFrameWidth", u"3000000000", nullptr},
        // strict numbers: the whole text or nothing
        {u"ImageOpacity", u" 60 ", [](auto& s) { s.ImageOpacity = 60; }},
        {u"ImageOpacity", u"60%", nullptr},
        {u"ImageOpacity", u"", nullptr},
        {u"ImageTornEdge3", u"2.5", [](auto& s) { s.ImageTornEdge3 = 2; }},
        // read as strict numbers only from the rows
        {u"ImageShadowDepth", u"", [](auto& s) { s.ImageShadowDepth = 0; }},
        {u"ImageTagRadiusSize", u"80px", [](auto& s) { s.ImageTagRadiusSize = 80; }},
        {u"ImageTagRadiusOpacity", u"x", [](auto& s) { s.ImageTagRadiusOpacity = 0; }},
        // real numbers, unrounded
        {u"ImageRotate", u"12.5", [](auto& s) { s.ImageRotate = 12.5f; }},
        {u"ImageCanvasRotate", u"-350deg", [](auto& s) { s.ImageCanvasRotate = -350.0f; }},
        {u"ImageRotate", u"1e39", nullptr},
        // colour texts: the last six digits blue, green, red
        {u"ImageFrameColor", u"1234567", [](auto& s) { s.ImageFrameColor = 0x234567; }},
        {u"ImageShadowColor", u"ZZ4567", [](auto& s) { s.ImageShadowColor = 0x004567; }},
        {u"ImageTagRadiusColor", u"CE", [](auto& s) { s.ImageTagRadiusColor = 206; }},
        {u"ImageBorderColor", u"", [](auto& s) { s.ImageBorderColor = 0; }},
        // plain texts
        {u"ImageSize", u"640x480", [](auto& s) { s.ImageSize = u"640x480"; }},
        {u"ImageTagRadius", u"左上角", [](auto& s) { s.ImageTagRadius = u"左上角"; }},
        {u"ImagePos", u"", [](auto& s) { s.ImagePos = u""; }},
    };
    for (const ReadingCase& c : cases) {
        // Reset for each case, or a value read by one case would pass for a kept or changed field
        // in the next.
        state.Settings = Start();
        ReadScript(SettingLine(c.key, c.value));
        ImageSettings expected = Start();
        // Calling an empty std::function throws, so a case with nullptr skips this and expects
        // Start() unchanged.
        if (c.expect) c.expect(expected);
        // The whole structure is compared, so a key that also changes a second field fails too.
        EXPECT_EQ(state.Settings, expected) << testing::PrintToString(c.key) << " = " << testing::PrintToString(c.value);
    }
}

TEST_F(ReadImageSettingsTest, MissingRowsZeroNumbersColoursMirrorAndTextsButKeepStrictNumbersAndStyles) {
    // Both the rows and the script are empty here, which selects the reading from rows and finds
    // none of them.
    ReadImageSettings(state, noRows, u"", collectTips);
    ImageSettings expected = Start();
    for (std::u16string* text : {&expected.ImageSize, &expected.ImageSize2, &expected.ImagePos, &expected.ImageTagRadius})
        text->clear();
    // These use the lenient number and colour readings, where no text means 0. ImagePNGOpacity is
    // among them, while ImageOpacity is a strict number and stays 7.
    for (int32_t* number : {&expected.ImageFrameWidth, &expected.ImagePNGOpacity, &expected.ImageBorderFrameWidth,
                            &expected.ImageBackShapeFrameWidth, &expected.ImageFrameColor, &expected.ImageBorderColor,
                            &expected.ImageBackShapeColor1, &expected.ImageBackShapeColor2,
                            &expected.ImageBackShapeColor3, &expected.ImageShadowColor, &expected.ImageTagRadiusColor,
                            &expected.ImageTagRadiusBorderColor})
        *number = 0;
    // A list of its own because these sizes are 16-bit, and one initializer list cannot mix the
    // two pointer types.
    for (int16_t* size : {&expected.ImageRadiusSize1, &expected.ImageRadiusSize2, &expected.ImageRadiusSize3,
                          &expected.ImageRadiusSize4})
        *size = 0;
    expected.ImageCanvasRotate = expected.ImageRotate = expected.ImageFlip = 0;
    // Whatever was not cleared above must still hold its start value, which is how the strict
    // numbers and the styles are checked.
    EXPECT_EQ(state.Settings, expected);
}

TEST_F(ReadImageSettingsTest, RowsAreReadByKeyWithTheirOwnReadings) {
    // ImageShadowDepth appears twice, with 5 before 9, to show which row counts. "80px" is the
    // same text that gives 80 from a script, but a row reads this key strictly and so keeps the 7.
    KeyedRows rows({{u"0", u""}, {u"ImageShadowDepth", u"5"}, {u"ImageTagRadiusSize", u"80px"},
                    {u"ImageRadiusTR", u"方折角"}, {u"ImageRotate", u"-12.25"}, {u"ImageShadowDepth", u"9"}});
    ReadImageSettings(state, rows, u"", collectTips);
    EXPECT_EQ(state.Settings.ImageShadowDepth, 5) << "the first row of a key counts";
    EXPECT_EQ(state.Settings.ImageTagRadiusSize, 7) << "a strict number in a row";
    EXPECT_EQ(state.Settings.ImageRadiusTR, 2);
    // -12.25 has an exact float form, so comparing for equality is sound.
    EXPECT_EQ(state.Settings.ImageRotate, -12.25f);
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(rows.refreshLog.empty()) << "reading leaves the list's painting alone";
}

TEST_F(ReadImageSettingsTest, StyleTextsAreThoseOfTheLanguageInForce) {
    clsReadString file;
    // Only two texts are loaded. The gradient style's text comes without its digit, so "Button" is
    // enough for "Button3" to be recognised below.
    file.LoadResText(u"143 Square\r\n342 Button\r\n");
    FillLanguageTexts(Language(), &file, u"Quillmara 3.9.7 beta", u"Quillmara");
    // The Chinese text named a style under the earlier language. It matches nothing now, so the
    // field keeps its 7.
    ReadScript(SettingLine(u"ImageRadiusTL", u"直角"));
    EXPECT_EQ(state.Settings.ImageRadiusTL, 7);
    ReadScript(SettingLine(u"ImageRadiusTL", u"Square") + SettingLine(u"ImageBackShapeColorStyle", u"Button3"));
    EXPECT_EQ(state.Settings.ImageRadiusTL, 1);
    EXPECT_EQ(state.Settings.ImageBackShapeColorStyle, 7);
    // The file lacks 142: its empty text is no choice an empty value picks.
    ReadScript(SettingLine(u"ImageRadiusTL", u""));
    EXPECT_EQ(state.Settings.ImageRadiusTL, 1);
}

TEST_F(ReadImageSettingsTest, LinesThatChangeNothing) {
    const std::u16string scripts[] = {
        u"ScriptSetting###ImageFrameWidth###5",  // no line break: no line at all
        u"ScriptSetting###NoSuchKey###5\r\n",
        u"ScriptSetting###imageframewidth###5\r\n",  // keys compare exactly
        u"ScriptSetting###ImageFrameWidth\r\n",
        u"ScriptVersion###39007\r\nOther###ImageFrameWidth###5\r\n\r\n",
        u"ScriptTip\r\n",
    };
    // The state is not reset between scripts, because each must leave it at Start(). Even the
    // first one, which holds no complete line, counts as a script: had the rows been read instead,
    // the numbers would have dropped to 0.
    for (const std::u16string& script : scripts) {
        ReadScript(script);
        EXPECT_EQ(state.Settings, Start()) << testing::PrintToString(script);
    }
    // A ScriptTip line without a text raises no tip, not even an empty one.
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(state.ScriptElementLines.empty());
}

TEST_F(ReadImageSettingsTest, ScriptNamesOnlyWhatItChangesAndValuesAreCutAtASeparator) {
    // The version line is passed over, and the lines after it are still read.
    ReadScript(u"ScriptVersion###39007\r\n" + SettingLine(u"ImageSize", u"A###B") + SettingLine(u"ImageOpacity", u"40"));
    ImageSettings expected = Start();
    expected.ImageSize = u"A";  // an unescaped "###" ends the value
    expected.ImageOpacity = 40;
    EXPECT_EQ(state.Settings, expected);
    // Each escape character followed by H stands for one "#", so three of them put "###" into the
    // value without ending it. In the literal, H is no hexadecimal digit and therefore ends the
    // \x1B before it.
    ReadScript(SettingLine(u"ImageSize", u"A\x1BH\x1BH\x1BHB"));
    EXPECT_EQ(state.Settings.ImageSize, u"A###B") << "escaped hashes come back";
}

TEST_F(ReadImageSettingsTest, ElementLinesAreAppendedWholeAndTipsShownAtOnceAtEveryReading) {
    // The width is set to 5 before the tip and to 9 after it, so the value seen by the handler
    // tells when it was called. One element line is malformed on purpose, since reading collects
    // these lines without checking them.
    const std::u16string script = SettingLine(u"ImageFrameWidth", u"5") + u"ScriptTip###欢迎\r\n" +
                                  u"ScriptElements###malformed\r\n" + SettingLine(u"ImageFrameWidth", u"9") +
                                  u"ScriptElements###t###True###r\x1BH\r\n";
    std::vector<int32_t> widthAtTip;
    const ScriptTipHandler tip = [&](const std::u16string& text) {
        tips.push_back(text);
        widthAtTip.push_back(state.Settings.ImageFrameWidth);
    };
    ReadImageSettings(state, noRows, script, tip);
    // The second reading starts with the width at 9 and sets it back to 5 before the tip, so both
    // entries are 5.
    ReadImageSettings(state, noRows, script, tip);
    EXPECT_EQ(tips, (std::vector<std::u16string>{u"欢迎", u"欢迎"}));
    EXPECT_EQ(widthAtTip, (std::vector<int32_t>{5, 5})) << "the tip shows before the lines after it are read";
    EXPECT_EQ(state.Settings.ImageFrameWidth, 9);
    const std::vector<std::u16string> lines = {u"ScriptElements###malformed", u"ScriptElements###t###True###r\x1BH"};
    // Two lines from each of two readings make four: the list grows with every reading, and a
    // caller that wants one set must clear it in between. Unlike a setting's value, the line keeps
    // its escape sequence.
    EXPECT_EQ(state.ScriptElementLines, (std::vector<std::u16string>{lines[0], lines[1], lines[0], lines[1]}));
    // Without a handler the tip is skipped and the rest still read.
    ReadImageSettings(state, noRows, u"ScriptTip###x\r\n" + SettingLine(u"ImageFrameWidth", u"4"), nullptr);
    EXPECT_EQ(state.Settings.ImageFrameWidth, 4);
}
