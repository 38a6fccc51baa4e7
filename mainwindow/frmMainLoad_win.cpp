// The main window's load, step by step. Everything up to step 25 happens
// while the window is hidden and its drawing is locked, so the user first
// sees it complete, with its first picture composed. A step that fails is
// passed over and the next one runs; only the single-instance guard and
// GDI+ end the load early.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shellapi.h>

#include "app/CipherKey_win.h"
#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modWindowServices_win.h"
#include "base/FileUnicode_win.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "compose/ScriptTipBox_win.h"
#include "compose/SettingsScript.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/ControlFactory_win.h"
#include "forms/Dialogs_win.h"
#include "mainwindow/MainComposition_win.h"
#include "mainwindow/MainConcerns_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/MainWindowHook_win.h"
#include "mainwindow/RestoredState.h"
#include "mainwindow/frmMainDesign.h"
#include "mainwindow/frmMain_win.h"

namespace {
int32_t SystemGdiplusStartup(uintptr_t& token) {
    Gdiplus::GdiplusStartupInput input;  // version 1, everything else zero
    ULONG_PTR t = 0;
    const Gdiplus::Status status = Gdiplus::GdiplusStartup(&t, &input, nullptr);
    token = static_cast<uintptr_t>(t);
    return static_cast<int32_t>(status);
}

void RegisterDesignKinds() {
    RegisterControlKind(u"ctlListbox", MakerOf<ctlListbox>());
    RegisterControlKind(u"ctlButton", MakerOf<ctlButton>());
    RegisterControlKind(u"ctlAniGIF", MakerOf<ctlAniGIF>());
    RegisterFieldControl();
    RegisterScrollBarControl();
}
}  // namespace

void frmMain::Step(int32_t number) {
    if (seams_.stepBegins) seams_.stepBegins(number);
}

void frmMain::Form_Load() {
    // The controls of the window's design exist before its load begins.
    RegisterDesignKinds();
    LoadLayout(MainWindowLayout());
    listbox1_ = dynamic_cast<ctlListbox*>(FindControl(u"Listbox1"));

    Step(1);
    if (!CheckSingleInstance()) return;
    Step(2);
    LockWindowUpdate(hWnd());
    Step(3);
    SetScaleMode(3);  // controls are placed in pixels; the window's own size stays in twips
    Step(4);
    if (!StartGdiplus()) return;
    Step(5);
    // The main window holds no frames or graphical buttons: the fix-up only
    // runs its version check.
    ApplyThemeFix();
    Step(6);
    HookMainWindow(*this);
    Step(7);
    DragAcceptFiles(hWnd(), TRUE);
    Step(8);
    SetUpMenus();
    Step(9);
    ReadMaskKind();
    Step(10);
    SetUpHelpMenu();

    // The concerns connect their handlers once the menus and controls stand;
    // the radio handlers of step 16 are theirs.
    Commands().SetAnswers([](Request kind) { return App().Window.Ask(kind); });
    context_ = &InstallMainComposition(*this);
    if (registersCommands_) {
        RegisterCommands();
        RegisterMainConcerns(*context_);
    }

    Step(11);
    SetUpButtonsAndFields();
    Step(12);
    BuildSettingsRows();
    Step(13);
    SetUpListsAndLayering();
    Step(14);
    RestorePlacement();
    Step(15);
    RestoreCheckMarks();
    Step(16);
    RestoreRadioChoices();
    Step(17);
    ShowEditModeItems();
    Step(18);
    KeepDrawings();
    Step(19);
    RefreshLists();
    Step(20);
    RestoreElements();
    Step(21);
    ComposeFirstPicture();
    Step(22);
    HandOverCommandLines();
    Step(23);
    LockWindowUpdate(nullptr);
    Step(24);
    App().Window.Set(WindowState::Idle);
    Step(25);
    Show();
    UpdateWindow(hWnd());
    Step(26);
    ShowSettingsPanelAtStart();
    Step(27);
    ShowWelcome();
}

bool frmMain::CheckSingleInstance() {
    f_cPI = std::make_unique<cPrevInstance>(seams_.ownCommand);
    f_cPI->SetHandler([this](const PrevInstanceEvent& e) { f_cPI_PrevInstance(e); });
    if (!f_cPI->PrevInstance(L"", L"")) return true;
    // The running instance has this start's command line: nothing is shown,
    // nothing written.
    handedOver_ = true;
    f_cPI.reset();
    if (seams_.endProcess) seams_.endProcess(0);
    else ExitProcess(0);
    return false;
}

bool frmMain::StartGdiplus() {
    uintptr_t token = 0;
    const int32_t status = seams_.gdiplusStartup ? seams_.gdiplusStartup(token) : SystemGdiplusStartup(token);
    if (status == 0) {
        App().GdiplusToken = token;
        return true;
    }
    // The box closes itself after five seconds; then the program ends
    // without showing the window or writing a setting.
    SetTimer(hWnd(), kMessageBoxTimerId, 5000, &MessageBoxTimerProc);
    Dialogs().MessageBox(hWnd(), ToWide(UiText(244)), ToWide(App().ProductName), MB_OK | MB_ICONQUESTION | MB_TASKMODAL);
    if (seams_.endProcess) seams_.endProcess(1);
    else ExitProcess(1);
    return false;
}

void frmMain::ReadMaskKind() {
    const std::u16string maskFolder = ToU16(ProgramFolder()) + u"\\Mask\\";
    App().MaskKind = MaskKindOf(ToU16(ReadSetting(u"ImageMask")), maskFolder, [](const std::u16string& path) {
        return FileExistsUnicode(ToWide(path).c_str(), false);
    });
}

void frmMain::RestoreElements() {
    const std::wstring script = ToWide(App().ActionScriptPath);
    if (script.empty() || !FileExistsUnicode(script.c_str(), false)) return;
    clsDES cDES;
    const std::optional<std::u16string> text = ReadScriptFile(App().ActionScriptPath, cDES, CipherKeyText());
    if (!text || !context_) return;
    // A text that is no script leaves the lists as they are.
    LoadScriptIntoLists(*text, ScriptMode::Both, context_->host.ElementList(), context_->rows, &ShowScriptTipBox);
}

void frmMain::ComposeFirstPicture() {
    if (context_ && context_->hooks.applyThemeColor) {
        context_->hooks.applyThemeColor(true);
        return;
    }
    // Without the theme concern: every button and list repaints from now
    // on, one composition, then the drawing lock is released.
    LockWindowUpdate(hWnd());
    for (Control* c : Controls()) {
        if (auto* button = dynamic_cast<ctlButton*>(c)) button->SetRefresh(true);
        else if (auto* list = dynamic_cast<ctlListbox*>(c)) list->SetRefresh(true);
    }
    if (context_) context_->composer.CreateImage();
    LockWindowUpdate(nullptr);
}

void frmMain::HandOverCommandLines() {
    if (!f_cPI) return;
    // Only a Boolean text releases the queue; anything else keeps it shut.
    f_cPI->SetReady(TextToFlag(ToU16(ReadSetting(u"PrevInstance"))).value_or(false));
}

void frmMain::ShowSettingsPanelAtStart() {
    if (!listbox1_ || !listbox1_->Visible() || !context_) return;
    if (!Options().Checked(OptionMark::RefreshNow) || App().MaskKind > -1) context_->host.SlideSettingsPanel(true);
}

void frmMain::ShowWelcome() {
    if (ToU16(ReadSetting(u"ShowTip")) != u"1") return;
    if (context_ && context_->hooks.showWelcome) context_->hooks.showWelcome();
}
