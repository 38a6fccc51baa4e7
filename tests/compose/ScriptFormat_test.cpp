// The script's lines and fields, and the escape that lets a field hold any
// text while scripts written without it read as before.
#include "compose/ScriptFormat.h"

#include <gtest/gtest.h>

TEST(ScriptFormat, AnyFieldSurvivesALine) {
    const std::u16string escape = u"\x1B";
    const std::u16string fields[] = {
        u"", u"plain", u"A###B", u"####", u"C#", u"#start", u"a##b", u"two\r\nlines", u"\r", u"\n",
        u"文字<请修改文字内容>", escape, escape + u"E", escape + u"H", u"x" + escape, u"#" + escape + u"#",
    };
    for (const std::u16string& a : fields)
        for (const std::u16string& b : fields) {
            const std::u16string line = ScriptLine({u"Tag", a, b});
            ASSERT_EQ(ScriptLines(line).size(), 1u) << testing::PrintToString(line);
            EXPECT_EQ(ScriptLineFields(ScriptLines(line)[0]), (std::vector<std::u16string>{u"Tag", a, b}))
                << testing::PrintToString(line);
        }
}

TEST(ScriptFormat, OnlyWhatWouldBreakALineIsEscaped) {
    struct Case { std::u16string plain, written; };
    const Case cases[] = {
        {u"C# and ##1", u"C# and ##1"},
        {u"A###B", u"A\x1BH\x1BH\x1BHB"},
        {u"C#", u"C\x1BH"},
        {u"a\r\nb", u"a\x1BR\x1BNb"},
        {u"\x1B", u"\x1B" u"E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeScriptField(c.plain), c.written) << testing::PrintToString(c.plain);
        EXPECT_EQ(UnescapeScriptField(c.written), c.plain) << testing::PrintToString(c.written);
    }
}

TEST(ScriptFormat, TextWithoutEscapesReadsAsBefore) {
    // An escape character followed by no known letter, or at the end, stays.
    for (const std::u16string& text : {std::u16string(u"绘制位置<0x0>||无||75x75"), std::u16string(u"a\x1BZ"),
                                       std::u16string(u"end\x1B"), std::u16string(u"#")})
        EXPECT_EQ(UnescapeScriptField(text), text) << testing::PrintToString(text);
    EXPECT_EQ(ScriptLineFields(u"ScriptElements###A###B###True"),
              (std::vector<std::u16string>{u"ScriptElements", u"A", u"B", u"True"}));
}

TEST(ScriptFormat, LinesAreTheRunsEndedByCrLf) {
    struct Case { std::u16string text; std::vector<std::u16string_view> lines; };
    const Case cases[] = {
        {u"", {}},
        {u"no line end", {}},
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\r\nrest", {u"a"}},
        {u"a\nb\r\r\n\r\n", {u"a\nb\r", u""}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// A script is read whole at every start (Action.spt) and at every
// composition (a template's): the lines that cost the most are counted.
TEST(ScriptFormat, AScriptCarriesAThousandElementsAndTenTipsAtTheMost) {
    const auto script = [](size_t elements, size_t tips, size_t settings, std::u16string_view elementTag) {
        std::u16string text = u"ScriptVersion###39007\r\n";
        for (size_t i = 0; i < elements; ++i) text += std::u16string(elementTag) + u"###A###B###True###x\r\n";
        for (size_t i = 0; i < tips; ++i) text += u"ScriptTip###hello\r\n";
        for (size_t i = 0; i < settings; ++i) text += u"ScriptSetting###ImageFrameWidth###5\r\n";
        return text;
    };
    struct Case { size_t elements, tips, settings; std::u16string_view tag; bool within; };
    const Case cases[] = {
        {0, 0, 0, u"ScriptElements", true},
        {1000, 10, 0, u"ScriptElements", true},
        {1001, 0, 0, u"ScriptElements", false},
        {0, 11, 0, u"ScriptElements", false},
        {1001, 11, 0, u"ScriptElements", false},
        // Settings only write rows that exist: any number costs little.
        {1000, 10, 20000, u"ScriptElements", true},
        // A line whose first field is no tag is no element.
        {5000, 0, 0, u"ScriptElement", true},
        {5000, 0, 0, u"ScriptElementsX", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptWithinBounds(script(c.elements, c.tips, c.settings, c.tag)), c.within)
            << c.elements << " elements, " << c.tips << " tips, " << c.settings << " settings";
    // Counted by their lines: a line without its end is no line.
    EXPECT_TRUE(ScriptWithinBounds(script(1000, 0, 0, u"ScriptElements") + u"ScriptElements###A###B###True###x"));
    EXPECT_FALSE(ScriptWithinBounds(script(1000, 0, 0, u"ScriptElements") + u"ScriptElements###A###B###True###x\r\n"));
}
