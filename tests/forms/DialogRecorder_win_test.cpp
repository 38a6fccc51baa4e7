#include "forms/DialogRecorder_win.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(DialogRecorder, KeepsWhatTheCallerBuiltAndAnswersFromTheScript) {
    DialogRecorder dialogs;
    EXPECT_EQ(&Dialogs(), &dialogs);

    // The buffer works both ways: it carries the starting name in and the chosen path out. The
    // recorder must therefore keep its copy before it writes the answer.
    wchar_t file[MAX_PATH] = L"start.png";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFilter = L"*.png\0*.png\0*.*\0*.*\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"png";
    ofn.Flags = OFN_EXPLORER;
    dialogs.fileAnswers.push_back(L"C:\\pics\\a.b\\photo.jpg");
    dialogs.fileAnswers.push_back(std::nullopt);
    ASSERT_TRUE(Dialogs().GetOpenFileName(ofn));
    EXPECT_EQ(std::wstring(file), L"C:\\pics\\a.b\\photo.jpg");
    // The name starts at index 12, after "C:\pics\a.b\", and "jpg" at 18, after the last dot. The
    // dot in the folder name must not be taken for the extension's.
    EXPECT_EQ(ofn.nFileOffset, 12);
    EXPECT_EQ(ofn.nFileExtension, 18);
    EXPECT_FALSE(Dialogs().GetSaveFileName(ofn));  // cancelled
    EXPECT_FALSE(Dialogs().GetSaveFileName(ofn));  // no answer left: cancelled
    // Cancelled requests are kept too.
    ASSERT_EQ(dialogs.files.size(), 3u);
    // The filter has nulls inside it, so it's compared as a string literal that knows its length;
    // a plain wide literal would end at the first null.
    EXPECT_EQ(dialogs.files[0].filter, L"*.png\0*.png\0*.*\0*.*\0\0"s);
    EXPECT_EQ(dialogs.files[0].file, L"start.png");
    EXPECT_EQ(dialogs.files[0].defaultExtension, L"png");
    EXPECT_EQ(dialogs.files[0].request.lStructSize, sizeof(OPENFILENAMEW));

    COLORREF custom[16] = {};
    custom[15] = RGB(1, 2, 3);
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    dialogs.colorAnswers.push_back(RGB(255, 0, 0));
    ASSERT_TRUE(Dialogs().ChooseColor(cc));
    EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
    EXPECT_EQ(dialogs.colors[0].customColors[15], RGB(1, 2, 3));
    EXPECT_EQ(dialogs.colors[0].request.Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN));

    LOGFONTW font{};
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.lpLogFont = &font;
    LOGFONTW chosen{};
    chosen.lfHeight = -16;
    dialogs.fontAnswers.push_back(chosen);
    ASSERT_TRUE(Dialogs().ChooseFont(cf));
    // The answer arrives through the caller's own lpLogFont.
    EXPECT_EQ(font.lfHeight, -16);

    dialogs.folderAnswers.push_back(L"C:\\Work");
    EXPECT_EQ(Dialogs().BrowseForFolder(nullptr, L"选择目录", L"C:\\"), L"C:\\Work");
    EXPECT_EQ(dialogs.folders[0].preselect, L"C:\\");
    EXPECT_TRUE(Dialogs().ShellOpen(nullptr, L"open", L"C:\\x.png", L"", L"", SW_SHOWNORMAL));
    Dialogs().MoveSizeLoop(nullptr, HTBOTTOMRIGHT);
    EXPECT_EQ(dialogs.moveSizes[0].hitTest, static_cast<UINT>(HTBOTTOMRIGHT));
    using K = DialogRecorder::Kind;
    // One list holds the order across all kinds of dialog, with both cancelled saves in it.
    EXPECT_EQ(dialogs.order, (std::vector<K>{K::OpenFile, K::SaveFile, K::SaveFile, K::Color, K::Font, K::Folder,
                                             K::Shell, K::MoveSize}));
}

TEST(DialogRecorder, MessageBoxesAnswerTheirDefaultButtonUnlessScripted) {
    DialogRecorder dialogs;
    struct Case {
        UINT style;
        int32_t answer;
    };
    // Without a MB_DEFBUTTON flag the first button is the default, so MB_YESNO gives Yes, and with
    // MB_DEFBUTTON2 it gives No.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {MB_YESNO, IDYES},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
    };
    for (const Case& c : cases) EXPECT_EQ(Dialogs().MessageBox(nullptr, L"退出程序", L"Quillmara", c.style), c.answer);
    // A queued answer outranks the default button, which would be No here.
    dialogs.messageAnswers.push_back(IDYES);
    EXPECT_EQ(Dialogs().MessageBox(nullptr, L"?", L"", MB_YESNO | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(dialogs.messages[1].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(dialogs.messages[0].text, L"退出程序");
}

TEST(DialogRecorder, LeavesTheSystemsSeamBehind) {
    {
        DialogRecorder dialogs;
    }
    // The cast gives null for any other type, so this tells which implementation is in place.
    EXPECT_NE(dynamic_cast<SystemDialogs*>(&Dialogs()), nullptr);
}
