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
