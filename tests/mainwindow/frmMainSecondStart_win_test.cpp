// The running window's answer to a handed-over command line, raised as the
// guard's event: window state, crop mode, pictures, template packages and
// the help and about switches. The window is loaded in the test process
// with a program folder of its own, the dialogs recorded.
#include <gtest/gtest.h>

#include "app/CipherKey_win.h"
#include "app/ProgramValuesGuard.h"
#include "app/TempFolder_win.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/AnsiCodePage.h"
#include "base/WideText_win.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ScriptFormat.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "MainWindowInTest.h"

namespace {
bool FileThere(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

struct SecondStart : ::testing::Test {
    ProgramValuesGuard keep;
    TempFolder program;  // the program folder, holding Mask
    TempFolder source;   // where the handed-over files lie
    MainWindowInTest window{L"QuillmaraSecondTest"};
    std::unique_ptr<frmMain>& form = window.form;
    std::unique_ptr<DialogRecorder> dialogs;
    std::vector<std::pair<std::wstring, bool>> opened;  // path, reset placement
    std::vector<int16_t> helps;
    int32_t cropLeft = 0;
    bool cropShown = false;

    void SetUp() override {
        App().ActionScriptPath = ToU16(program / L"Action.spt");
        window.Store(L"ShowTip", L"0");
        dialogs = std::make_unique<DialogRecorder>();
        ASSERT_TRUE(LoadWindow());
        MainContext& c = *form->Context();
        c.hooks.cropViewShown = [this] { return cropShown; };
        c.hooks.endRegionSelect = [this](bool showWorkArea) {
            EXPECT_TRUE(showWorkArea);
            cropShown = false;
            ++cropLeft;
        };
        form->Commands().Register(u"mnuHelp", [this](std::u16string_view, int16_t index) { helps.push_back(index); });
        dialogs->messages.clear();
    }
    bool LoadWindow() {
        form = std::make_unique<frmMain>();
        form->SetEndsMessageLoop(false);
        MainLoadSeams seams;
        seams.programFolder = program.path();
        seams.ownCommand = L"";
        form->SetLoadSeams(std::move(seams));
        const bool loaded = form->Load();
        DoEvents();
        return loaded;
    }
    void TearDown() override {
        if (form) form->SetOpenImageHook(nullptr);
        window.Unload();
        dialogs.reset();
    }
    void RecordOpens() {
        form->SetOpenImageHook([this](const std::wstring& path, bool, bool reset) { opened.emplace_back(path, reset); });
    }
    void Raise(std::vector<std::wstring> files, std::vector<std::wstring> folders = {},
               std::vector<std::wstring> parameters = {}, bool ready = true) {
        PrevInstanceEvent e;
        e.bReady = ready;
        e.Files = std::move(files);
        e.Folders = std::move(folders);
        e.Parameters = std::move(parameters);
        form->f_cPI_PrevInstance(e);
        DoEvents();
    }
    int32_t Compositions() const { return dynamic_cast<HeadlessComposeHost&>(form->Context()->host).keptPictures; }
    std::wstring ImageMask() const { return window.Stored(L"ImageMask"); }
    std::u16string Row(const char16_t* key) const { return form->Context()->rows.ListFromKey(key); }
    // A template package: an archive whose first entry is an enciphered
    // settings script.
    void WritePackage(const std::wstring& path) const {
        std::vector<uint8_t> script = ToAnsiBytes(ScriptLine({kScriptVersionTag, u"1.0.000"}) +
                                                  ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"5"}));
        clsDES cipher;
        ASSERT_TRUE(cipher.EncryptByte(script, CipherKeyText()));
        clsFilePKZ pkz;
        pkz.FileName(ToU16(path));
        ASSERT_TRUE(pkz.CreateAchive());
        ASSERT_TRUE(pkz.AddByteFile(u"Quillmara.spt", script));
        ASSERT_TRUE(pkz.UpDateHeader());
        pkz.CloseAchive();
    }
    // Written as other windows write rows: with the panel's Refresh off.
    void SetPlacementRows() {
        MainContext& c = *form->Context();
        form->Listbox1()->SetRefresh(false);
        c.rows.SetListFromKey(u"ImagePos", u"5x5");
        c.rows.SetListFromKey(u"ImageSize2", u"9x9");
        c.rows.SetListFromKey(u"ImageRotate", u"90");
        c.rows.SetListFromKey(u"ImageCanvasRotate", u"45");
        c.rows.SetListFromKey(u"ImageFlip", u"x");
        form->Listbox1()->SetRefresh(true);
    }
};
}  // namespace

TEST_F(SecondStart, NoArgumentsRestoresTheWindowAndLeavesCropModeOnly) {
    RecordOpens();
    for (const int showCommand : {SW_MINIMIZE, SW_MAXIMIZE}) {
        ShowWindow(form->hWnd(), showCommand);
        DoEvents();
        cropShown = true;
        Raise({});
        EXPECT_FALSE(IsIconic(form->hWnd()));
        EXPECT_FALSE(IsZoomed(form->hWnd()));
        EXPECT_FALSE(cropShown);
    }
    EXPECT_EQ(cropLeft, 2);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs->order.empty());
    EXPECT_TRUE(helps.empty());
}

TEST_F(SecondStart, NoticesAndNotReadyDoNothing) {
    RecordOpens();
    ShowWindow(form->hWnd(), SW_MAXIMIZE);
    Raise({L"C:\\a.png"}, {}, {}, false);  // a queued notice
    EXPECT_TRUE(IsZoomed(form->hWnd()));
    App().ReadyFlag = false;
    Raise({L"C:\\a.png"});
    EXPECT_FALSE(IsZoomed(form->hWnd())) << "the state is reset before the readiness test";
    EXPECT_TRUE(opened.empty());
}

TEST_F(SecondStart, FoldersAreIgnoredSwitchesInAnyCase) {
    RecordOpens();
    Raise({}, {source.path() + L"\\"}, {L"-ABOUT", L"-Help", L"-x", L"-a", L"-h"});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(helps, (std::vector<int16_t>{3, 0, 3, 0}));
}

TEST_F(SecondStart, HelpSwitchOpensTheHelpFileThroughTheShell) {
    // The real help command: the help file beside the program, by the
    // program's own name.
    std::wstring help = GetExePath();
    help = help.substr(0, help.rfind(L'.')) + L".chm";
    HANDLE f = CreateFileW(help.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(f);
    // A window of its own, with its own help handler.
    form->Unload();
    ASSERT_TRUE(LoadWindow());
    dialogs->shells.clear();
    Raise({}, {}, {L"-h"});
    DeleteFileW(help.c_str());
    ASSERT_EQ(dialogs->shells.size(), 1u);
    EXPECT_EQ(dialogs->shells[0].file, help);
    EXPECT_EQ(dialogs->shells[0].verb, L"open");
}

TEST_F(SecondStart, PicturesOpenInOrderThenTheAboutBox) {
    RecordOpens();
    std::vector<std::wstring> events;
    form->SetOpenImageHook([&](const std::wstring& path, bool, bool reset) {
        EXPECT_FALSE(reset) << "the placement rows stay";
        events.push_back(path);
    });
    form->Commands().Register(u"mnuHelp", [&](std::u16string_view, int16_t index) {
        events.push_back(L"help " + std::to_wstring(index));
    });
    Raise({L"C:\\a.png", L"C:\\b.jpg"}, {}, {L"-about"});
    EXPECT_EQ(events, (std::vector<std::wstring>{L"C:\\a.png", L"C:\\b.jpg", L"help 3"}));
}

TEST_F(SecondStart, InstallingATemplatePackage) {
    const std::wstring package = source / L"t.SPZ";
    WritePackage(package);
    source.Write(L"t.jpg", "preview");
    SetPlacementRows();
    window.Store(L"ImageMask", L"old.png");

    // No: nothing changes.
    dialogs->messageAnswers.push_back(IDNO);
    int32_t before = Compositions();
    Raise({package});
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, ToWide(UiText(447)) + L"\r\nt.SPZ");
    EXPECT_EQ(dialogs->messages[0].caption, L"Quillmara");
    EXPECT_EQ(dialogs->messages[0].style, 292u);
    EXPECT_FALSE(FileThere(program / L"Mask\\t.SPZ"));
    EXPECT_EQ(ImageMask(), L"old.png");
    EXPECT_EQ(Row(u"ImagePos"), u"5x5");
    EXPECT_EQ(Compositions(), before);

    // Yes: copied with its preview, the current template, the placement
    // reset, one composition.
    dialogs->messageAnswers.push_back(IDYES);
    Raise({package});
    EXPECT_TRUE(FileThere(program / L"Mask\\t.SPZ"));
    EXPECT_TRUE(FileThere(program / L"Mask\\t.jpg"));
    EXPECT_EQ(ImageMask(), L"t.SPZ");
    EXPECT_EQ(Row(u"ImagePos"), u"0x0");
    EXPECT_EQ(Row(u"ImageSize2"), u"0x0");
    EXPECT_EQ(Row(u"ImageRotate"), u"0");
    EXPECT_EQ(Row(u"ImageCanvasRotate"), u"0");
    EXPECT_EQ(Row(u"ImageFlip"), UiText(249));
    EXPECT_EQ(Compositions(), before + 1);
    EXPECT_EQ(dialogs->messages.size(), 2u);

    // The same package again: copied, not composed; the installed copy
    // itself counts as copied, no error box.
    SetPlacementRows();
    for (const std::wstring& again : {package, program / L"Mask\\t.SPZ"}) {
        dialogs->messageAnswers.push_back(IDYES);
        Raise({again});
        EXPECT_EQ(Compositions(), before + 1);
        EXPECT_EQ(Row(u"ImagePos"), u"5x5");
    }
    EXPECT_EQ(dialogs->messages.size(), 4u) << "only the two questions";
}

TEST_F(SecondStart, APackageThatCannotBeCopiedChangesNothing) {
    const std::wstring package = source / L"t.spz";
    WritePackage(package);
    program.Write(L"Mask", "a file where the folder belongs");
    SetPlacementRows();
    window.Store(L"ImageMask", L"old.png");
    const int32_t before = Compositions();
    dialogs->messageAnswers.push_back(IDYES);
    Raise({package});
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1].caption, L"Quillmara");
    EXPECT_FALSE(dialogs->messages[1].text.empty());
    EXPECT_EQ(ImageMask(), L"old.png");
    EXPECT_EQ(Row(u"ImagePos"), u"5x5");
    EXPECT_EQ(Compositions(), before);
}

TEST_F(SecondStart, APathWithSlashesInstallsUnderItsLastName) {
    CreateDirectoryW((source / L"q").c_str(), nullptr);
    WritePackage(source / L"t.spz");
    dialogs->messageAnswers.push_back(IDYES);
    Raise({source.path() + L"\\q/../t.spz"});
    EXPECT_EQ(dialogs->messages[0].text, ToWide(UiText(447)) + L"\r\nt.spz");
    EXPECT_TRUE(FileThere(program / L"Mask\\t.spz"));
    EXPECT_EQ(ImageMask(), L"t.spz");
}
