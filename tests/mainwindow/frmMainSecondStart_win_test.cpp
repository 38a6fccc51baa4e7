// The running window's answer to a handed-over command line, raised as the
// guard's event: window state, crop mode, pictures, template packages and
// the help and about switches. The window is loaded in the test process
// with a program folder of its own, the dialogs recorded.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
#include "forms/TextBox_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "MainWindowInTest.h"
#include "../forms/FormsTestUtil_win.h"
#include "../forms/RealInput_win.h"

namespace {
// Closes a box the keys did not close, so that a failing test ends.
void CloseIfStillOpen(HWND box, WPARAM button) {
    for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(20);
    if (IsWindow(box)) PostMessageW(box, WM_COMMAND, button, 0);
}

// The first shown message box of `thread` other than `notThis`, waited for
// up to `ms`.
HWND WaitForBox(DWORD thread, HWND notThis, int ms) {
    struct Find {
        HWND notThis, found = nullptr;
    } find{notThis};
    for (int waited = 0; waited < ms; waited += 20) {
        EnumThreadWindows(
            thread,
            [](HWND w, LPARAM lp) {
                auto& f = *reinterpret_cast<Find*>(lp);
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                if (w == f.notThis || !IsWindowVisible(w) || std::wstring(cls) != L"#32770") return TRUE;
                f.found = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&find));
        if (find.found) return find.found;
        Sleep(20);
    }
    return nullptr;
}

// A person answering the next box of `thread` (other than `notThis`) by
// Enter: the box, its owner and the window in front while it was shown.
struct SeenBox {
    HWND box = nullptr, owner = nullptr, front = nullptr;
};
SeenBox AnswerNextBox(DWORD thread, HWND notThis) {
    SeenBox seen;
    seen.box = WaitForBox(thread, notThis, 5000);
    if (!seen.box) return seen;
    Sleep(100);
    seen.owner = GetWindow(seen.box, GW_OWNER);
    seen.front = GetForegroundWindow();
    Sleep(150);
    real_input::Tap(VK_RETURN);
    CloseIfStillOpen(seen.box, IDOK);
    return seen;
}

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
    // What a later start does: the command line into the guard's hidden
    // window, then its message posted.
    void HandOver(const std::wstring& command) {
        cPrevInstance* guard = form->PrevInstanceGuard();
        ASSERT_TRUE(guard);
        guard->SetReady(true);
        SetWindowTextW(guard->HiddenWindow(), command.c_str());
        PostMessageW(guard->HiddenWindow(), guard->MessageNumber(), 0, 0);
    }
    // The window maximised in front with the keyboard, as the user left it.
    void MaximiseInFront() {
        ShowWindow(form->hWnd(), SW_MAXIMIZE);
        SetForegroundWindow(form->hWnd());
        real_input::Settle(200);
        ASSERT_TRUE(IsZoomed(form->hWnd()));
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
    App().Window.Set(WindowState::Loading);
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

// A later start while a modal form of ours runs over the maximised window
// (the template picker, the save options, ...): the window stays maximised
// and held, the modal form keeps the activation and the keyboard, the
// refusal box of a broken package goes over the modal form; the window is
// put back to normal once the modal form has ended. Real keys answer the
// box and close the form.
TEST_F(SecondStart, OverAModalFormTheFormKeepsTheKeyboardAndTheRestoreWaits) {
    RecordOpens();
    dialogs.reset();  // the real boxes
    std::vector<int16_t> mainKeys;
    form->Context()->hooks.keyDown = [&](int16_t& key, int16_t) { mainKeys.push_back(key); };
    const std::wstring picture = source / L"a.png";
    source.Write(L"a.png", "a picture");
    const std::wstring broken = source / L"broken.spz";
    source.Write(L"broken.spz", "no package");
    MaximiseInFront();

    TextBox* field = nullptr;
    TestForm modal([&](TestForm& f) {
        field = f.Children().Add<TextBox>(u"txtField");
        field->Move(10, 10, 200, 24);
        f.SetKeyPreview(true);
    }, u"frmModalTest");
    modal.onKeyDown = [&](int16_t& key, int16_t) {
        if (key == VK_ESCAPE) modal.Unload();
    };
    ASSERT_TRUE(modal.Load());
    MoveWindow(modal.hWnd(), 200, 200, 400, 300, FALSE);
    SeenBox refusal;
    const HWND modalWnd = modal.hWnd(), fieldWnd = field->hWnd();
    bool zoomedWhileOpen = false, heldWhileOpen = false, closedByEsc = false;
    HWND activeAfterBox = nullptr, focusAfterBox = nullptr;
    modal.RunModal(form->hWnd(), [&] {
        field->SetFocus();
        std::atomic<bool> answered{false};
        std::thread person([&] {
            refusal = AnswerNextBox(GetWindowThreadProcessId(form->hWnd(), nullptr), nullptr);
            answered = true;
        });
        HandOver(L"\"" + picture + L"\" \"" + broken + L"\"");
        real_input::RunUntil([&] { return answered.load(); }, 8000);
        person.join();
        real_input::Settle(200);
        zoomedWhileOpen = IsZoomed(form->hWnd()) != FALSE;
        heldWhileOpen = !IsWindowEnabled(form->hWnd());
        activeAfterBox = GetForegroundWindow();
        focusAfterBox = GetFocus();
        real_input::Key(VK_ESCAPE, false);
        real_input::Settle(100);
        real_input::Key(VK_ESCAPE, true);
        closedByEsc = real_input::RunUntil([&] { return !modal.Loaded(); }, 3000);
        if (modal.Loaded()) modal.Unload();
    });
    real_input::Settle(300);
    EXPECT_EQ(opened.size(), 1u) << "the picture was opened";
    ASSERT_TRUE(refusal.box);
    EXPECT_EQ(refusal.owner, modalWnd) << "the refusal box goes over the modal form";
    EXPECT_EQ(refusal.front, refusal.box);
    EXPECT_TRUE(zoomedWhileOpen) << "not restored in front of the modal form";
    EXPECT_TRUE(heldWhileOpen) << "the box did not enable the held window";
    EXPECT_EQ(activeAfterBox, modalWnd);
    EXPECT_EQ(focusAfterBox, fieldWnd);
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(mainKeys.empty()) << "the window saw key " << (mainKeys.empty() ? 0 : mainKeys[0]);
    EXPECT_FALSE(IsZoomed(form->hWnd())) << "put back to normal after the modal form";
    EXPECT_TRUE(IsWindowEnabled(form->hWnd()));
}

// The same over a system dialog (a message box here, as the save dialog or
// the folder browser): the dialog keeps the activation, the refusal box
// goes over it, the window stays maximised until the dialog has ended.
TEST_F(SecondStart, OverASystemDialogTheDialogKeepsTheActivation) {
    RecordOpens();
    dialogs.reset();
    std::vector<int16_t> mainKeys;
    form->Context()->hooks.keyDown = [&](int16_t& key, int16_t) { mainKeys.push_back(key); };
    const std::wstring broken = source / L"broken.spz";
    source.Write(L"broken.spz", "no package");
    MaximiseInFront();
    HWND dialog = nullptr, activeAfter = nullptr;
    SeenBox refusal;
    bool zoomedWhileOpen = false, heldWhileOpen = false, dialogClosedByEsc = false;
    const DWORD thread = GetCurrentThreadId();
    std::thread person([&] {
        dialog = WaitForBox(thread, nullptr, 5000);
        if (!dialog) return;
        HandOver(L"\"" + broken + L"\"");
        refusal = AnswerNextBox(thread, dialog);
        Sleep(200);
        zoomedWhileOpen = IsZoomed(form->hWnd()) != FALSE;
        heldWhileOpen = !IsWindowEnabled(form->hWnd());
        activeAfter = GetForegroundWindow();
        real_input::Tap(VK_ESCAPE);  // closes the first dialog, nothing more
        Sleep(200);
        dialogClosedByEsc = !IsWindow(dialog);
        CloseIfStillOpen(dialog, IDCANCEL);
    });
    MessageBoxW(form->hWnd(), L"a system dialog", L"dialog", MB_OKCANCEL);
    person.join();
    real_input::Settle(300);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(refusal.box);
    EXPECT_EQ(refusal.owner, dialog);
    EXPECT_EQ(refusal.front, refusal.box);
    EXPECT_TRUE(zoomedWhileOpen);
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_EQ(activeAfter, dialog);
    EXPECT_TRUE(dialogClosedByEsc);
    EXPECT_TRUE(mainKeys.empty()) << "the window saw key " << (mainKeys.empty() ? 0 : mainKeys[0]);
    EXPECT_FALSE(IsZoomed(form->hWnd())) << "put back to normal after the dialog";
}

// A command line handed over while a save holds it is taken once the save
// has ended, in the order the lines came.
TEST_F(SecondStart, AHandOverDuringASaveIsTakenAfterIt) {
    RecordOpens();
    source.Write(L"a.png", "a");
    source.Write(L"b.png", "b");
    {
        const frmMain::HandOverHold save(*form);
        {
            const frmMain::HandOverHold nested(*form);
            HandOver(L"\"" + (source / L"a.png") + L"\"");
            real_input::Settle(100);
        }
        HandOver(L"\"" + (source / L"b.png") + L"\"");
        real_input::Settle(100);
        EXPECT_TRUE(opened.empty()) << "nothing taken while the save runs";
    }
    real_input::Settle(100);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, source / L"a.png");
    EXPECT_EQ(opened[1].first, source / L"b.png");
}
