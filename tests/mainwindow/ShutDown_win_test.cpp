// The main window's shut-down on the window loaded in the test process,
// with the dialog seam answering the exit question: what stays, what is
// written to the settings key and to Action.spt, and the end of the session.
#include "mainwindow/menus/ShutDown_win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ElementsWindowFixture_win.h"
#include "ProcessScratch.h"
#include "app/CipherKey_win.h"
#include "app/ProgramValuesGuard.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
namespace fs = std::filesystem;

// Reads the bytes without line-end translation, so a comparison is exact. A file that cannot be
// opened gives an empty string.
std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Loads the main window with its own script folder and registers the shut-down on it. The tests
// close the window through form->Unload() or the session messages, then look at the recorded
// dialogs, the stored values and the script file.
struct ShutDownOnTheWindow : ElementsWindowTest {
    fs::path dir = ProcessScratchDir() / "shut-down";
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    fs::path script = dir / "Action.spt";

    // The program values and the script path are set before the base set-up, and form is used only
    // once that has finished without a fatal failure.
    void SetUp() override {
        App().AppTitleText = u"Quillmara 1.0 beta";
        App().ListSeparator = u"||";
        App().BatchIdle = true;
        fs::create_directories(dir);
        App().ActionScriptPath = script.u16string();
        ElementsWindowTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterShutDown(*form->Context());
        // The exit question depends on a stored version that is not older than the program's.
        // Without this value the window would close unasked.
        Store(L"Version", L"10000");
        // Any close tried while the window is Loading is refused without a question, so the tests
        // start from Idle.
        App().Window.Set(WindowState::Idle);
    }
    // A test may leave the window loaded, as after a No. The queued Yes answers the exit question
    // should the base tear-down close it. The folder goes last, and a failure to remove it does
    // not fail the test.
    void TearDown() override {
        dialogs.messageAnswers.push_back(IDYES);
        ElementsWindowTest::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::wstring Stored(const wchar_t* name) { return window.Stored(name); }
    void Store(const wchar_t* name, const std::wstring& value) { window.Store(name, value); }
    // The answer must be queued before Unload, which asks during the call. The result is true when
    // the window has closed and false when it stays.
    bool CloseAnswering(int32_t answer) {
        dialogs.messageAnswers.push_back(answer);
        return form->Unload();
    }
};
}  // namespace

TEST_F(ShutDownOnTheWindow, NoOrEnterKeepsTheWindowAndWritesNothing) {
    // Enter answers the default button, which is No.
    EXPECT_FALSE(form->Unload());
    // The recorder keeps every message, so the count proves that a single question was asked by
    // the first attempt.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"退出程序");
    EXPECT_EQ(dialogs.messages[0].caption, L"Quillmara 1.0 beta");
    EXPECT_EQ(dialogs.messages[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_FALSE(CloseAnswering(IDNO));
    EXPECT_TRUE(form->Loaded());
    EXPECT_EQ(Stored(L"ActionEnabled"), L"<none>");
    EXPECT_EQ(Stored(L"WindowState"), L"<none>");
    // The guard is still there, so a second start is still handed over.
    EXPECT_NE(form->PrevInstanceGuard(), nullptr);
}

// Each reason to refuse is tried alone: the first round is Loading with no batch running, the
// second is a batch running while the window is Idle.
TEST_F(ShutDownOnTheWindow, BusyStaysUnaskedAndAResetClosesUnasked) {
    for (const bool batch : {false, true}) {
        App().BatchIdle = !batch;
        App().Window.Set(batch ? WindowState::Idle : WindowState::Loading);
        EXPECT_FALSE(form->Unload());
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Stored(L"WindowState"), L"<none>");
    App().BatchIdle = true;
    App().Window.Set(WindowState::Idle);
    // After the settings reset no version is stored: nothing is asked.
    window.ClearKey();
    EXPECT_TRUE(form->Unload());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Stored(L"WindowState"), L"0");
    EXPECT_EQ(Stored(L"Version"), L"<none>") << "the shut-down never writes the version";
}

// Changes one row, three marks, the placement and the toolbar, so the stored values can be traced
// to the window's state at the close.
TEST_F(ShutDownOnTheWindow, YesWritesRowsMarksAndPlacementInTwips) {
    form->Options().SetChecked(OptionMark::ActionEnabled, true);
    form->Options().SetChecked(OptionMark::ShowExif, false);
    form->Options().SetChecked(OptionMark::HighQuality, true);
    ASSERT_NE(form->Listbox1(), nullptr);
    form->Listbox1()->SetListFromKey(u"ImageSize", u"321x123");
    SetWindowPos(form->hWnd(), nullptr, 100, 50, 900, 600, SWP_NOZORDER);
    // The Toolbar value follows the visibility of picTop.
    if (Control* top = form->FindControl(u"picTop")) top->SetVisible(true);
    ASSERT_TRUE(CloseAnswering(IDYES));
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(Stored(L"ImageSize"), L"321x123");
    EXPECT_EQ(Stored(L"ActionEnabled"), L"True");
    EXPECT_EQ(Stored(L"ShowExif"), L"False");
    EXPECT_EQ(Stored(L"HighQuality"), L"True");
    EXPECT_EQ(Stored(L"WindowState"), L"0");
    EXPECT_EQ(Stored(L"Toolbar"), L"True");
    HDC screen = GetDC(nullptr);
    // A twip is 1/1440 inch, so 1440 / dpi gives twips per pixel. At 96 dpi that is 15, and a left
    // edge of 100 is stored as 1500. Taking the screen's own dpi keeps the test independent of the
    // display setting.
    const int32_t tx = 1440 / GetDeviceCaps(screen, LOGPIXELSX), ty = 1440 / GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(Stored(L"WindowPosX"), std::to_wstring(100 * tx));
    EXPECT_EQ(Stored(L"WindowPosY"), std::to_wstring(50 * ty));
    EXPECT_EQ(Stored(L"WindowWidth"), std::to_wstring(900 * tx));
    EXPECT_EQ(Stored(L"WindowHeight"), std::to_wstring(600 * ty));
    EXPECT_EQ(Stored(L"0"), L"<none>") << "group headers write nothing";
    // The guard is released by a completed close, whereas a refused one keeps it.
    EXPECT_EQ(form->PrevInstanceGuard(), nullptr);
}

// Maximising needs a window manager, which Xvfb has not; the maximised
// state's values are checked in the plan's own test.
TEST_F(ShutDownOnTheWindow, MinimisedKeepsThePlacementStoredBefore) {
    // The odd value shows whether the close touches the placement: it must survive, and the width,
    // never stored, must stay absent.
    Store(L"WindowPosX", L"777");
    form->SetWindowState(1);
    // Lets the pending window messages run before the state is checked.
    DoEvents();
    ASSERT_EQ(form->WindowState(), 1);
    ASSERT_TRUE(CloseAnswering(IDYES));
    EXPECT_EQ(Stored(L"WindowState"), L"1");
    EXPECT_EQ(Stored(L"WindowPosX"), L"777");
    EXPECT_EQ(Stored(L"WindowWidth"), L"<none>");
}

TEST_F(ShutDownOnTheWindow, ElementsGoToActionSptOnlyWhenThereAreAny) {
    { std::ofstream(script, std::ios::binary) << "kept bytes"; }
    // No element was added, so the list is empty and the close must not even rewrite the script.
    ASSERT_TRUE(CloseAnswering(IDYES));
    EXPECT_EQ(FileText(script), "kept bytes") << "an empty list leaves the file byte for byte";
}

// A line holds the row's key, text, check mark and third field, joined by "###". The "||" belongs
// to the field itself, and the shown title such as 圆形 is not saved.
TEST_F(ShutDownOnTheWindow, ElementRowsAreKeptEnciphered) {
    list->AddItem(u"ScriptElements", u"a", u"1x1||t", true, u"圆形");
    list->AddItem(u"ScriptElements", u"b", u"2x2||t", false, u"矩形");
    ASSERT_TRUE(CloseAnswering(IDYES));
    clsDES des;
    // Reading the file back takes the same key text as the close used; an empty result means it
    // could not be deciphered.
    const auto text = des.DecryptFileToString(script.u16string(), CipherKeyText());
    ASSERT_TRUE(text);
    const std::vector<std::u16string> lines = SplitText(*text, u"\r\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"ScriptVersion###10000");
    EXPECT_EQ(lines[1], u"ScriptElements###a###True###1x1||t");
    EXPECT_EQ(lines[2], u"ScriptElements###b###False###2x2||t");
}

// The element is needed here, since an empty list would skip the write and nothing could fail.
TEST_F(ShutDownOnTheWindow, AnActionSptThatCannotBeWrittenIsToldAndTheCloseGoesOn) {
    // Its folder is gone: the write fails, the user hears of it with the
    // path, and the window still closes.
    const fs::path unwritable = dir / "gone" / "Action.spt";
    App().ActionScriptPath = unwritable.u16string();
    list->AddItem(u"ScriptElements", u"a", u"1x1||t", true, u"圆形");
    ASSERT_TRUE(CloseAnswering(IDYES));
    EXPECT_FALSE(fs::exists(unwritable));
    // The first message is the exit question, the second the failed write.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, ToWide(UiText(499) + u"\r\n" + unwritable.u16string()));
    // The icon flags share bits: the question icon is 0x20 and the exclamation 0x30, so the masked
    // value must equal the whole flag and not merely differ from zero.
    EXPECT_EQ(dialogs.messages[1].style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(Stored(L"WindowState"), L"0") << "the rest of the close is done";
}

// Windows first asks with WM_QUERYENDSESSION, where FALSE refuses, and then reports the outcome
// with WM_ENDSESSION. Saving waits for the second message with TRUE, because another program may
// still stop the log-off after this one agreed.
TEST_F(ShutDownOnTheWindow, LoggingOffAsksAndTheSessionsEndCloses) {
    dialogs.messageAnswers.push_back(IDNO);
    EXPECT_EQ(SendMessageW(form->hWnd(), WM_QUERYENDSESSION, 0, 0), FALSE);
    App().BatchIdle = false;
    EXPECT_EQ(SendMessageW(form->hWnd(), WM_QUERYENDSESSION, 0, 0), FALSE);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "a batch run refuses unasked";
    App().BatchIdle = true;
    dialogs.messageAnswers.push_back(IDYES);
    EXPECT_EQ(SendMessageW(form->hWnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(Stored(L"WindowState"), L"<none>") << "asking writes nothing";
    SendMessageW(form->hWnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(Stored(L"WindowState"), L"<none>") << "a session that goes on";
    // The process may be ended once this message has been handled, so the values, the guard and
    // GDI+ must all be dealt with before SendMessageW returns.
    SendMessageW(form->hWnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(Stored(L"WindowState"), L"0");
    EXPECT_EQ(form->PrevInstanceGuard(), nullptr);
    EXPECT_EQ(App().GdiplusToken, 0u);
}
