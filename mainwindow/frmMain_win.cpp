#include "mainwindow/frmMain_win.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>

#include "base/BinaryFile.h"
#include "app/CipherKey_win.h"
#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/clsDES.h"
#include "app/modXpThemeSupport_win.h"
#include "compose/TemplatePackage.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/ControlFactory_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/frmMainDesign.h"
#include "mainwindow/MainComposition_win.h"
#include "mainwindow/MainConcerns_win.h"
#include "mainwindow/MainContext_win.h"
#include "windows/frmAbout_win.h"

namespace {
int32_t TwipsToPixels(int32_t twips, int32_t dpi) { return static_cast<int32_t>(static_cast<int64_t>(twips) * dpi / 1440); }

int32_t ReadNumber(const char16_t* name) {
    const auto stored = TextToLong(ToU16(ReadSetting(name)));
    if (stored) return *stored;
    return TextToLong(SettingDefaultText(name, CurrentSettingEnvironment())).value_or(0);
}
}  // namespace

frmMain::frmMain() : Form(u"frmMain"), options_(Menus()) {}

frmMain::~frmMain() = default;

frmMain& frmMain::Instance() {
    static frmMain form;
    return form;
}

bool frmMain::Load() {
    f_cPI = std::make_unique<cPrevInstance>();
    f_cPI->SetHandler([this](const PrevInstanceEvent& e) { f_cPI_PrevInstance(e); });
    if (f_cPI->PrevInstance(L"", L"")) {
        handedOver_ = true;
        f_cPI.reset();
        return false;
    }
    if (!Form::Load()) return false;
    // Ready after ReadyFlag: the queued command lines (the program's own
    // first) reach a window that acts on them instead of one that drops them.
    if (f_cPI) f_cPI->SetReady(TextToFlag(ToU16(ReadSetting(u"PrevInstance"))).value_or(true));
    ShowWindowNow();
    return Loaded();
}

void frmMain::Form_Load() {
    // The kinds the window's design names.
    RegisterControlKind(u"ctlListbox", MakerOf<ctlListbox>());
    RegisterControlKind(u"ctlButton", MakerOf<ctlButton>());
    RegisterControlKind(u"ctlAniGIF", MakerOf<ctlAniGIF>());
    RegisterFieldControl();
    RegisterScrollBarControl();
    LoadLayout(MainWindowLayout());
    listbox1_ = dynamic_cast<ctlListbox*>(FindControl(u"Listbox1"));
    SetCaption(App().AppTitleText);
    SetScaleMode(3);  // the panels are placed in pixels
    // The main window holds no frames or graphical buttons: the fix-up only
    // runs its version check.
    FixThemeSupport({});
    HookMainWindow(*this);
    DragAcceptFiles(hWnd(), TRUE);
    SetUpMenus();
    SetUpHelpMenu();
    BuildSettingsRows();
    Commands().SetReadyCheck([] { return App().ReadyFlag; });
    context_ = &InstallMainComposition(*this);
    if (registersCommands_) {
        RegisterCommands();
        RegisterMainConcerns(*context_);
    }
    RestorePlacement();
    App().ReadyFlag = true;
}

void frmMain::RegisterCommands() {
    // The help commands that stand; the other concerns add theirs as they land.
    Commands().Register(u"mnuHelp", [this](std::u16string_view, int16_t index) {
        if (index == 0) ShowHelp();
        else if (index == 3) ShowAbout();
    });
}

ISettingsRows* frmMain::SettingsRows() const { return listbox1_; }

void frmMain::Form_Resize() {
    if (FormResize) FormResize.Raise();
    else LayOutLeast();
}

void frmMain::LayOutLeast() {
    // Without the layout concern: the panel on the left, the work area right
    // of it, the status bar along the bottom.
    const float w = ScaleWidth(), h = ScaleHeight();
    const float statusH = 22;
    const float bodyH = std::max(h - statusH, 0.0f);
    float left = 0;
    if (listbox1_ && listbox1_->Visible()) {
        listbox1_->Move(listbox1_->Left(), 0, listbox1_->Width(), bodyH);
        left = std::max(listbox1_->Left() + listbox1_->Width(), 0.0f);
    }
    if (Control* bar = FindControl(u"Button1")) {
        if (bar->Visible()) {
            bar->Move(left, 0, 6, bodyH);
            left += 6;
        }
    }
    const float areaW = std::max(w - left, 0.0f);
    if (Control* area = FindControl(u"picDraw")) area->Move(left, 0, areaW, bodyH);
    if (Control* scheme = FindControl(u"Button3")) scheme->Move(std::max(w - 104, left), 4, 100, 32);
    if (Control* splitter = FindControl(u"Button2")) splitter->Move(left, std::max(bodyH - 6, 0.0f), areaW, 6);
    if (Control* status = FindControl(u"Text1")) status->Move(0, bodyH, w, statusH);
}

void frmMain::Form_KeyDown(int16_t& keyCode, int16_t shift) { FormKeyDown.Raise(keyCode, shift); }

void frmMain::OpenImage(const std::wstring& path, bool crop, bool resetPlacement) {
    if (openImage_) openImage_(path, crop, resetPlacement);
}

void frmMain::DropFile(HDROP hDrop) {
    if (context_ && context_->hooks.dropFile) {
        context_->hooks.dropFile(hDrop);
        return;
    }
    if (!App().ReadyFlag) {
        DragFinish(hDrop);
        return;
    }
    wchar_t name[MAX_PATH + 1] = {};
    DragQueryFileW(hDrop, 0, name, MAX_PATH);
    DragFinish(hDrop);
    if (name[0] != L'\0') OpenImage(name, false, true);
}

void frmMain::ShowAbout() { frmAbout::ShowModal(hWnd()); }

void frmMain::ShowHelp() {
    // The help file is named as the program, with the extension ".chm".
    std::wstring help = GetExePath();
    const size_t dot = help.rfind(L'.');
    if (dot != std::wstring::npos && help.find(L'\\', dot) == std::wstring::npos) help.resize(dot);
    help += L".chm";
    if (GetFileAttributesW(help.c_str()) != INVALID_FILE_ATTRIBUTES)
        ShellExecuteW(hWnd(), L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void frmMain::InstallTemplate(const std::wstring& package) {
    // A broken or foreign file must not replace an installed template.
    clsDES cipher;
    if (!IsTemplatePackage(ToU16(package), cipher, CipherKeyText())) {
        const std::wstring text = ToWide(UiText(107) + UiText(444)) + L"\r\n" + package;
        MessageBoxW(hWnd(), text.c_str(), ToWide(App().ProductName).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::wstring question = ToWide(UiText(447)) + L"\r\n" + package;
    if (MessageBoxW(hWnd(), question.c_str(), ToWide(App().ProductName).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::wstring folder = GetProgramFolder() + L"\\Mask\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    InstallTemplatePackage(ToU16(package), ToU16(folder));
}

void frmMain::f_cPI_PrevInstance(const PrevInstanceEvent& e) {
    if (!e.bReady) return;
    if (hWnd() && (IsIconic(hWnd()) || IsZoomed(hWnd()))) ShowWindow(hWnd(), SW_RESTORE);
    if (!App().ReadyFlag) return;
    for (const std::wstring& file : e.Files) {
        std::wstring ext = file.size() >= 4 ? file.substr(file.size() - 4) : std::wstring();
        for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
        if (ext == L".spz") InstallTemplate(file);
        else OpenImage(file, false, true);
    }
    for (const std::wstring& parameter : e.Parameters) {
        std::wstring p = parameter;
        for (wchar_t& c : p) c = static_cast<wchar_t>(std::towlower(c));
        if (p == L"-h" || p == L"-help") Commands().Dispatch(u"mnuHelp", 0);
        else if (p == L"-a" || p == L"-about") Commands().Dispatch(u"mnuHelp", 3);
    }
}

void frmMain::RestorePlacement() {
    // Sizes are stored in twips; the position and size only for the normal state.
    const int32_t state = TextToLong(ToU16(ReadSetting(u"WindowState"))).value_or(0);
    int dpiX = 96, dpiY = 96;
    if (const WindowDC screen(nullptr); screen.get()) {
        dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
        dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    if (state == 0) {
        const int32_t w = TwipsToPixels(ReadNumber(u"WindowWidth"), dpiX);
        const int32_t h = TwipsToPixels(ReadNumber(u"WindowHeight"), dpiY);
        const int32_t x = TwipsToPixels(ReadNumber(u"WindowPosX"), dpiX);
        const int32_t y = TwipsToPixels(ReadNumber(u"WindowPosY"), dpiY);
        if (w > 0 && h > 0) SetWindowPos(hWnd(), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowState(state == 0 ? 0 : state == 1 ? 1 : 2);
}

void frmMain::ShowWindowNow() {
    Show();
    UpdateWindow(hWnd());
}

bool frmMain::QueryUnload() const { return App().ReadyFlag && App().BatchIdle; }

void frmMain::Form_QueryUnload(bool& cancel, UnloadMode) {
    if (!QueryUnload()) cancel = true;
}

LRESULT frmMain::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        App().ReadyFlag = false;
        f_cPI.reset();
        if (endsMessageLoop_) PostQuitMessage(0);
    }
    return Form::OnMessage(msg, wp, lp);
}
