#include "mainwindow/frmMain_win.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shellapi.h>

#include <algorithm>

#include "base/WideText_win.h"
#include "app/modCommon_win.h"
#include "app/modMain.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/Dialogs_win.h"
#include "compose/Composition.h"
#include "mainwindow/MainContext_win.h"
#include "windows/frmAbout_win.h"

frmMain::frmMain() : Form(u"frmMain"), options_(Menus()) {}

frmMain::~frmMain() = default;

frmMain& frmMain::Instance() {
    static frmMain form;
    return form;
}

bool frmMain::Load() {
    if (!Form::Load()) return false;
    // The load ended early: the window stays hidden and unused.
    return Loaded() && !handedOver_ && Visible();
}

std::wstring frmMain::ProgramFolder() const {
    return seams_.programFolder.empty() ? GetProgramFolder() : seams_.programFolder;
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
    // The bars keep their design sizes: the layout concern reads them later.
    const float w = ScaleWidth(), h = ScaleHeight();
    Control* status = FindControl(u"Text1");
    const float statusH = status ? status->Height() : 23;
    const float bodyH = std::max(h - statusH, 0.0f);
    float left = 0;
    if (listbox1_ && listbox1_->Visible()) {
        listbox1_->Move(listbox1_->Left(), 0, listbox1_->Width(), bodyH);
        left = std::max(listbox1_->Left() + listbox1_->Width(), 0.0f);
    }
    if (Control* bar = FindControl(u"Button1")) {
        if (bar->Visible()) {
            bar->Move(left, 0, bar->Width(), bodyH);
            left += bar->Width();
        }
    }
    const float areaW = std::max(w - left, 0.0f);
    if (Control* area = FindControl(u"picDraw")) {
        area->Move(left, 0, areaW, bodyH);
        // The picture is centred on the work area it was composed for.
        const RECT r = area->PixelRect();
        const std::pair<int32_t, int32_t> size{r.right - r.left, r.bottom - r.top};
        if (size != workAreaSize_) {
            workAreaSize_ = size;
            if (App().ReadyFlag() && context_) context_->composer.CreateImage();
        }
    }
    if (Control* scheme = FindControl(u"Button3"))
        scheme->Move(std::max(w - scheme->Width() - 4, left), 4, scheme->Width(), scheme->Height());
    if (Control* splitter = FindControl(u"Button2"))
        splitter->Move(left, std::max(bodyH - splitter->Height(), 0.0f), areaW, splitter->Height());
    if (status) status->Move(0, bodyH, w, statusH);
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
    if (!App().ReadyFlag()) {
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
        Dialogs().ShellOpen(hWnd(), L"open", help, L"", L"", SW_SHOWNORMAL);
}

// The shut-down concern decides and saves; without it closing is refused
// only while the window is not ready or a batch runs.
void frmMain::Form_Unload(bool& cancel) {
    if (context_ && context_->hooks.unload) context_->hooks.unload(cancel);
    else if (!App().Window.Runs(Request::Close) || !App().BatchIdle) cancel = true;
}

LRESULT frmMain::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (HandleSecondStartMessage(msg, wp)) return 0;
    if (msg == WM_DESTROY) {
        App().Window.Set(WindowState::Closing);
        f_cPI.reset();
        if (App().GdiplusToken) {
            Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(App().GdiplusToken));
            App().GdiplusToken = 0;
        }
        if (endsMessageLoop_) PostQuitMessage(0);
    }
    return Form::OnMessage(msg, wp, lp);
}
