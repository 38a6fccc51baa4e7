/*
 * Checks language files on disk: clsReadString reads and writes them, and LoadLanguageTexts turns
 * a folder's language.ini into the texts that UiText and Language give out. Those texts are shared
 * by the whole program, so the tests that load them hold a ProgramValuesGuard. A file that cannot
 * be read leaves a clsReadString table as it was, whereas LoadLanguageTexts goes back to the
 * built-in texts.
 */
#include "app/clsReadString.h"

#include <gtest/gtest.h>

#include "TempFolder_win.h"
#include "app/ProgramValuesGuard.h"
#include "base/WideText_win.h"
#include "app/modLanguage.h"

// The Chinese texts expected below come from bytes in code page 936, so a process running in
// another page is reported here by itself.
TEST(LanguageFile, RunsInTheChineseCodePage) { EXPECT_EQ(GetACP(), 936u); }

TEST(LanguageFile, ReadsCodePage936) {
    const ProgramValuesGuard keep;
    TempFolder dir;
    // 124 关于 / 365 取消, 返回 / "366 确定, 取消" / 999 亮|暗 in code page 936
    dir.Write(L"language.ini",
              "124 \xb9\xd8\xd3\xda\r\n"
              "365 \xc8\xa1\xcf\xfb, x\r\n"
              "\"366 \xc8\xb7\xb6\xa8, \xc8\xa1\xcf\xfb\"\r\n"
              "999 \xc1\xc1\x7c\xb0\xb5\r\n");
    clsReadString file;
    // LoadResFile returns an optional error, so an empty result means success.
    ASSERT_FALSE(file.LoadResFile(ToU16(dir / L"language.ini")));
    EXPECT_EQ(file.GetResString(124, u""), u"关于");
    EXPECT_EQ(file.GetResString(365, u""), u"取消");
    EXPECT_EQ(file.GetResString(366, u""), u"确定, 取消");
    EXPECT_EQ(file.Count(), 4);

    LoadLanguageTexts(ToU16(dir.path()), u"Quillmara 1.0 beta", u"Quillmara");
    EXPECT_EQ(UiText(124), u"关于");
    EXPECT_EQ(UiText(101), u"确定");  // not in the file: built in
    // The file names only two effects under 999; the list is still filled up to its full 118.
    ASSERT_EQ(Language().EffectNames.size(), 118u);
    EXPECT_EQ(Language().EffectNames[1], u"暗");
}

TEST(LanguageFile, MissingOrHiddenFile) {
    const ProgramValuesGuard keep;
    TempFolder dir;
    clsReadString file;
    file.AddResString(1, u"kept");
    const auto err = file.LoadResFile(ToU16(dir / L"none.ini"));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->number, 9);
    EXPECT_EQ(err->description, u"File Not Found:\r\n" + ToU16(dir / L"none.ini"));
    EXPECT_EQ(file.GetResString(1, u""), u"kept");

    // Without a file the built-in texts apply.
    LoadLanguageTexts(ToU16(dir.path()), u"T", u"Quillmara");
    EXPECT_EQ(UiText(101), u"确定");
    EXPECT_EQ(Language().EffectNames.size(), 118u);

    // A hidden file exists but cannot be read: the built-in texts.
    dir.Write(L"language.ini", "101 OK\r\n");
    SetFileAttributesW((dir / L"language.ini").c_str(), FILE_ATTRIBUTE_HIDDEN);
    LoadLanguageTexts(ToU16(dir.path()), u"T", u"Quillmara");
    EXPECT_EQ(UiText(101), u"确定");
    EXPECT_EQ(Language().EffectNames.size(), 118u);
    SetFileAttributesW((dir / L"language.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What a start reads is bounded: a file of kLanguageFileLimit bytes is read
// whole (its last text included), one byte more is not read at all.
TEST(LanguageFile, ReadUpToItsLimit) {
    const ProgramValuesGuard keep;
    TempFolder dir;
    // Builds a file of exactly the given size: 8 bytes of head, 4 for "102 ", 13 of tail, and x
    // for the rest. Entry 124 lies at the very end, so a read cut short would lose it. Sizes below
    // 25 would make the unsigned subtraction wrap.
    auto fileOf = [&](size_t bytes) {
        const std::string head = "101 OK\r\n", tail = "\r\n124 About\r\n";
        std::string text = head + "102 " + std::string(bytes - head.size() - 4 - tail.size(), 'x') + tail;
        EXPECT_EQ(text.size(), bytes);
        dir.Write(L"language.ini", text);
    };
    fileOf(kLanguageFileLimit);
    LoadLanguageTexts(ToU16(dir.path()), u"T", u"Quillmara");
    EXPECT_EQ(UiText(101), u"OK");
    EXPECT_EQ(UiText(124), u"About");
    fileOf(kLanguageFileLimit + 1);
    clsReadString file;
    file.AddResString(1, u"kept");
    const auto err = file.LoadResFile(ToU16(dir / L"language.ini"), kLanguageFileLimit);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->number, 7);
    EXPECT_EQ(file.GetResString(1, u""), u"kept");
    // The load at the limit had set 101 to OK. Getting the built-in text now shows that a refused
    // file does not leave the previous file's texts in place.
    LoadLanguageTexts(ToU16(dir.path()), u"T", u"Quillmara");
    EXPECT_EQ(UiText(101), u"确定");
    EXPECT_EQ(UiText(124), u"关于");
}

TEST(LanguageFile, SaveWritesIdBlankTextLines) {
    TempFolder dir;
    clsReadString table;
    table.AddResString(124, u"关于");
    // Saved without quotes, so reading it back gives the fields "5 a" and "b"; the second has no
    // number and is lost.
    table.AddResString(5, u"a, b");
    ASSERT_TRUE(table.SaveResTable(ToU16(dir / L"out.ini")));
    clsReadString back;
    back.LoadResFile(ToU16(dir / L"out.ini"));
    EXPECT_EQ(back.GetResString(124, u""), u"关于");
    EXPECT_EQ(back.GetResString(5, u""), u"a");  // an unquoted comma ends the field
}
