/*
 * Opens the window that saves a show as a program and checks its rows, its stored settings and
 * whole builds. The settings go to a registry key of the test's own, while the output and
 * temporary files go to a scratch folder. The fake element list and the scratch system reach the
 * form through ProgramWindowServices, and message boxes are answered from the recorder's queue. A
 * build runs inside the click on the first button, so its results can be checked as soon as the
 * click returns.
 */
#include "windows/frmProgram_win.h"

#include <gtest/gtest.h>

#include "ClosingButton_win.h"
#include "SlideshowTestSupport.h"
#include "app/ProgramValuesGuard.h"
#include "app/SettingsStore_win.h"
#include "app/clsFilePKZ.h"
#include "base/WideText_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"

namespace {
class ProgramWindowTest : public ::testing::Test {
protected:
    ProgramValuesGuard keep;
    // The process number keeps test runs at the same time out of each other's settings.
    std::wstring parent = L"Software\\Brantwyk\\QuillmaraProgramTest" + std::to_wstring(GetCurrentProcessId());
    DialogRecorder dialogs;
    ScratchFolder dir;
    ScratchSystem system{dir};
    FakeElementList elements;
    // Declared last and so destroyed first: the form holds pointers to elements and system. system
    // in turn is built from dir, which must come before it.
    std::unique_ptr<frmProgram> form;

    void SetUp() override {
        App().SettingsKey = ToU16(parent + L"\\Settings");
        App().ProductName = u"Quillmara";
        App().AppTitleText = u"Quillmara 1.0 beta";
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    }
    void TearDown() override {
        if (form && form->Loaded()) {
            // The first button is disabled during a build; it is put back to its idle state before
            // unloading. The registry tree goes after the window, because closing writes settings.
            form->ctlButton1[0]->SetEnabled(true);
            form->Unload();
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str());
    }
    // May be called again in one test to show what was stored. The new form then replaces the old
    // one, and a reference from the earlier call must no longer be used.
    frmProgram& Open() {
        form = std::make_unique<frmProgram>(ProgramWindowServices{
            .elements = &elements,
            .elementKey = [this](int32_t i) { return elements.Key(i); },
            .pictureRect = {20, 20, 360, 260},
            .system = &system});
        EXPECT_TRUE(form->Load());
        return *form;
    }
    std::u16string Output() const { return dir.Text("album.exe"); }
};

bool EndsWith(std::u16string_view s, std::u16string_view p) {
    // The size is compared first, since the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
}  // namespace

TEST_F(ProgramWindowTest, FirstOpeningAndTheButtonRows) {
    elements.rows = {
        {u"ScriptElements", true, ElementRecordText(u"10x20", u"开始", u"按钮", u"75x75")},
        {u"ScriptElements", false, ElementRecordText(u"1x1", u"off", u"按钮", u"5x5")},
    };
    frmProgram& f = Open();
    EXPECT_EQ(f.Caption(), u"保存为卡片程序");
    EXPECT_EQ(f.Listbox1->ListCount(), 23);
    EXPECT_EQ(f.Listbox1->ListFromKey(u"CreateProgramImageStyle"), u"自动");
    // Only the ending is compared, because the test does not fix the folder.
    EXPECT_TRUE(EndsWith(f.Text2->Text(), u"\\Quillmara Pellago Player.exe")) << U16ToUtf8(f.Text2->Text());
    EXPECT_EQ(f.Text2->FileFilter(), u"*.exe|*.exe");
    EXPECT_TRUE(f.Listbox2->Enabled());
    ASSERT_EQ(f.Listbox2->ListCount(), 2);
    // The element's position and size are joined into one value, 10x20 and 75x75 giving
    // 10x20x75x75, while the comment shows them apart.
    EXPECT_EQ(f.Listbox2->ListOther(1), u"10x20x75x75");
    EXPECT_EQ(f.Listbox2->ListComment(1), u"绘制位置: 10x20 尺寸: 75x75");
    EXPECT_EQ(f.Listbox2->List(1), ToU16(ReadSetting(u"HomePage")));
    EXPECT_EQ(f.ctlButton1[0]->Caption(), u"确定");
    EXPECT_EQ(f.ctlButton1[1]->Caption(), u"退出");
    // The status bar along the bottom, the buttons above it.
    RECT client{};
    GetClientRect(f.hWnd(), &client);
    EXPECT_EQ(f.Text1->PixelRect().bottom, client.bottom);
    EXPECT_LE(f.ctlButton1[0]->PixelRect().bottom, f.Text1->PixelRect().top);
}

TEST_F(ProgramWindowTest, ModeAndLayerOrderChangeTheFieldAndTheButtons) {
    frmProgram& f = Open();
    f.Text2->SetText(u"C:\\shows\\album.exe");
    // A change of mode swaps the extension and the filter but keeps folder and name, so going back
    // to the album restores the first path.
    f.Listbox1->SetComboListIndexFromKey(kProgramModeKey, kProgramScreenSaver);
    EXPECT_EQ(f.Text2->Text(), u"C:\\shows\\album.scr");
    EXPECT_EQ(f.Text2->FileFilter(), u"*.scr|*.scr");
    EXPECT_FALSE(f.Listbox2->Enabled());
    f.Listbox1->SetComboListIndexFromKey(kProgramModeKey, kProgramAlbum);
    EXPECT_EQ(f.Text2->Text(), u"C:\\shows\\album.exe");
    EXPECT_TRUE(f.Listbox2->Enabled());
    // The picture order alone also disables the element list, even though the mode is still the
    // album.
    f.Listbox1->SetListFromKey(kProgramImageArrangeKey, u"背景显示");
    EXPECT_FALSE(f.Listbox2->Enabled());
    // Choosing a picture folder switches the picture show on without the user touching that row.
    f.Listbox1->SetListFromKey(kProgramImageFolderKey, u"C:\\photos");
    EXPECT_EQ(f.Listbox1->ListFromKey(kProgramEnableImageShowKey), u"是");
}

TEST_F(ProgramWindowTest, ClosingStoresTheRowsAndThePathAndTheNextOpeningShowsThem) {
    frmProgram& f = Open();
    f.Listbox1->SetListFromKey(kProgramTitleKey, u"Holiday");
    f.Listbox1->SetListFromKey(kProgramImageTimeKey, u"10");
    f.Text2->SetText(Output());
    f.ctlButton1_Click(1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(ReadSetting(u"CreateProgramTitle"), L"Holiday");
    // The mode was not touched in this test; rows left at their defaults are stored as well, and
    // as their shown text.
    EXPECT_EQ(ReadSetting(u"CreateProgramMode"), L"电子相册");
    EXPECT_EQ(ToU16(ReadSetting(kProgramFileNameKey)), Output());
    frmProgram& again = Open();
    EXPECT_EQ(again.Listbox1->ListFromKey(kProgramImageTimeKey), u"10");
    EXPECT_EQ(again.Text2->Text(), Output());
}

TEST_F(ProgramWindowTest, ExitClosesThroughTheButtonsOwnPressAndRelease) {
    frmProgram& f = Open();
    f.Text2->SetText(Output());
    // Goes through the button's own input instead of calling ctlButton1_Click, so the window
    // closes while the button's click is being handled.
    PressAndReleaseToClose(*f.ctlButton1[1], 20, 12);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(ToU16(ReadSetting(kProgramFileNameKey)), Output());
}

TEST_F(ProgramWindowTest, ABuildAsksRefusesClosingAndOffersTheProgram) {
    frmProgram& f = Open();
    f.Text2->SetText(Output());
    std::filesystem::create_directories(dir.dir() / "photos");
    WriteAll(dir.dir() / "photos" / "a.jpg", Bytes("a"));
    f.Listbox1->SetListFromKey(kProgramImageFolderKey, dir.Text("photos"));
    std::vector<bool> closedDuringBuild;
    std::vector<bool> inputsDuringBuild;
    // Runs from within the build, the only moment at which the locked state can be seen. Each call
    // adds one value, so the expected one-element vectors also show that this small build pumps
    // once.
    system.progress.onPump = [&] {
        // False only if all three controls are disabled.
        inputsDuringBuild.push_back(f.Listbox1->Enabled() || f.Text2->Enabled() || f.ctlButton1[1]->Enabled());
        closedDuringBuild.push_back(f.Unload(UnloadMode::ControlMenu));
    };
    // One answer is enough: album.exe does not exist yet, so the overwrite question is not asked
    // and Yes goes to the offer to open the file.
    dialogs.messageAnswers = {IDYES};
    f.ctlButton1_Click(0);
    EXPECT_EQ(closedDuringBuild, std::vector<bool>{false});
    EXPECT_EQ(inputsDuringBuild, std::vector<bool>{false});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"文件已保存，点击这里打开。\r\n" + ToWide(Output()));
    // The mask ignores icon and other bits. Together the two flags are 0x104, and No as the
    // default button means that a stray Enter does not start the new program.
    EXPECT_EQ(dialogs.messages[0].style & (MB_YESNO | MB_DEFBUTTON2), static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    ASSERT_EQ(dialogs.shells.size(), 1u);
    EXPECT_EQ(dialogs.shells[0].verb, L"Open");
    EXPECT_EQ(dialogs.shells[0].file, ToWide(Output()));
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
    EXPECT_TRUE(f.ctlButton1[0]->Enabled());
    EXPECT_TRUE(f.Listbox2->Enabled());
    // The output is longer than the player alone, so the show's data has been added to it.
    EXPECT_GT(ReadAll(dir.dir() / "album.exe").size(), system.player.size());

    // An existing file: No changes nothing; an empty path asks nothing.
    dialogs.messages.clear();
    dialogs.messageAnswers = {IDNO};
    f.ctlButton1_Click(0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"存在同名文件，是否覆盖已经存在的文件？\r\n" + ToWide(Output()));
    // Still the one call from the first build: after No nothing is built and nothing is offered
    // for opening.
    EXPECT_EQ(dialogs.shells.size(), 1u);
    f.Text2->SetText(u"");
    f.ctlButton1_Click(0);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(ProgramWindowTest, ATargetHeldOpenKeepsItsBytesAndTheFailureIsShown) {
    frmProgram& f = Open();
    WriteAll(dir.dir() / "album.exe", Bytes("old program"));
    f.Text2->SetText(Output());
    // Share mode 0 makes other attempts to open the file fail until the handle is closed, so the
    // build cannot replace its target.
    HANDLE held = CreateFileW(ToWide(Output()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Yes answers the overwrite question; the second message is then the failure, text 499 with
    // the path below it.
    dialogs.messageAnswers = {IDYES};
    f.ctlButton1_Click(0);
    CloseHandle(held);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, ToWide(UiText(499)) + L"\r\n" + ToWide(Output()));
    EXPECT_TRUE(dialogs.shells.empty());
    EXPECT_EQ(ReadAll(dir.dir() / "album.exe"), Bytes("old program"));
    // A failed build also removes its temporary files, and the first button is enabled again for
    // another try.
    EXPECT_TRUE(std::filesystem::is_empty(system.temp));
    EXPECT_TRUE(f.ctlButton1[0]->Enabled());
}
