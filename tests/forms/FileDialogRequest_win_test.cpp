#include "forms/FileDialogRequest_win.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/DialogRecorder_win.h"

namespace {
std::wstring FolderOf(size_t length) {
    std::wstring folder = L"C:\\";
    folder.resize(length, L'f');
    return folder;
}
}  // namespace

TEST(FileDialogRequest, AFolderReachesTheDialogOnlyBelowMaxPath) {
    DialogRecorder dialogs;
    struct Case { size_t length; bool passed; };
    for (const Case c : {Case{3, true}, Case{259, true}, Case{260, false}, Case{280, false}}) {
        SCOPED_TRACE(c.length);
        const std::wstring folder = FolderOf(c.length);
        FileDialogRequest dialog(nullptr, folder);
        EXPECT_FALSE(Dialogs().GetOpenFileName(dialog.Fields()));  // no answer: cancelled
        if (c.passed)
            EXPECT_EQ(dialogs.files.back().initialDir, folder);
        else
            EXPECT_EQ(dialogs.files.back().request.lpstrInitialDir, nullptr);
    }
    FileDialogRequest none(nullptr, L"");
    EXPECT_EQ(none.Fields().lpstrInitialDir, nullptr) << "no folder: the dialog's own";
}

TEST(FileDialogRequest, ThePathChosenComesBackWholeUpToTheLongestPath) {
    DialogRecorder dialogs;
    // The longest path the system knows, and one a file name past it.
    const std::wstring longest = L"\\\\?\\C:\\" + std::wstring(32767 - 7, L'p');
    const std::wstring tooLong = longest + L"q";
    dialogs.fileAnswers = {longest, tooLong, L"C:\\a.png"};
    FileDialogRequest first(nullptr, L"C:\\");
    ASSERT_TRUE(Dialogs().GetSaveFileName(first.Fields()));
    EXPECT_EQ(first.ChosenPath(), longest);
    FileDialogRequest second(nullptr, L"C:\\");
    EXPECT_FALSE(Dialogs().GetSaveFileName(second.Fields())) << "past the buffer: the dialog refuses";
    FileDialogRequest third(nullptr, L"C:\\");
    ASSERT_TRUE(Dialogs().GetOpenFileName(third.Fields()));
    EXPECT_EQ(third.ChosenPath(), L"C:\\a.png");
    EXPECT_EQ(dialogs.files[2].request.nMaxFileTitle, 1024u);
}
