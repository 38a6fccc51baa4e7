// The question before a picture replaces a file, as the program installs it:
// the prompt and title of the language file in force (texts 245 and 422),
// Yes and No with No the default; No keeps the old file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ProgramValuesGuard.h"
#include "app/TempFolder_win.h"
#include "app/modLanguage.h"
#include "base/WideText_win.h"
#include "forms/DialogRecorder_win.h"
#include "image/SaveQuestions_win.h"
#include "image/c32bppDIB.h"
#include "mainwindow/OverwriteQuestion_win.h"

namespace {
std::string Contents(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(OverwriteQuestion, AsksInTheLanguageFilesTexts) {
    const ProgramValuesGuard keep;
    TempFolder dir;
    dir.Write(L"language.ini", "245 Replace the picture that is there?\r\n422 Same name\r\n");
    LoadLanguageTexts(ToU16(dir.path()), u"Quillmara 1.0 beta", u"Quillmara");
    InstallOverwriteQuestion();
    DialogRecorder dialogs;
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    const std::wstring target = dir / L"old.png";
    dir.Write(L"old.png", "old");

    dialogs.messageAnswers = {IDNO, IDYES};
    EXPECT_FALSE(image.SaveToFile_PNG(target));
    EXPECT_EQ(Contents(target), "old");
    EXPECT_TRUE(image.SaveToFile_PNG(target));
    EXPECT_EQ(Contents(target).substr(1, 3), "PNG");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.text, L"Replace the picture that is there?");
        EXPECT_EQ(m.caption, L"Same name");
        EXPECT_EQ(m.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    }

    // Without a language file, the built-in texts.
    LoadLanguageTexts(ToU16(dir / L"none"), u"Quillmara 1.0 beta", u"Quillmara");
    dialogs.messageAnswers = {IDNO};
    EXPECT_FALSE(image.SaveToFile_PNG(target));
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].text, L"存在同名文件，是否覆盖已经存在的文件？");
    EXPECT_EQ(dialogs.messages[2].caption, L"确认操作");
    OverrideOverwriteQuestion(nullptr);
}
