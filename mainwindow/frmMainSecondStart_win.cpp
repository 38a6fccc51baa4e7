// The running window's answer to a command line of its own first start or
// of a later one: the window state back to normal, the crop view left, then
// the pictures opened, the template packages offered for installation and
// the help and about switches, in that order. A modal window open meanwhile
// (ours or the system's) keeps the activation: the window is put back to
// the normal state once it has ended, and the boxes go over it. A save under
// way takes the command line after it.
#include <windows.h>

#include "app/CipherKey_win.h"
#include "app/SettingsStore_win.h"
#include "app/clsDES.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/CompositionState.h"
#include "compose/IComposeHost.h"
#include "compose/TemplatePackage.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/Dialogs_win.h"
#include "forms/ModalWindows_win.h"
#include "mainwindow/MainContext_win.h"
#include "render/layers/CropSelection.h"
#include "mainwindow/SecondStart.h"
#include "mainwindow/frmMain_win.h"

namespace {
std::wstring SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result = n && text ? std::wstring(text, n) : L"Error " + std::to_wstring(code);
    if (text) LocalFree(text);
    while (!result.empty() && (result.back() == L'\r' || result.back() == L'\n')) result.pop_back();
    return result;
}

std::vector<std::u16string> ToU16All(const std::vector<std::wstring>& texts) {
    std::vector<std::u16string> out;
    out.reserve(texts.size());
    for (const std::wstring& t : texts) out.push_back(ToU16(t));
    return out;
}

// Posted once a modal window no longer holds the main window.
constexpr UINT kRestoreAfterModal = WM_APP + 0x3F1;
// Posted when the last hold has ended: the held command lines run from the
// loop the save command returned to.
constexpr UINT kTakeHeldHandOvers = WM_APP + 0x3F2;
}  // namespace

frmMain::HandOverHold::HandOverHold(frmMain& form) : form_(form) { ++form_.handOverHolds_; }

frmMain::HandOverHold::~HandOverHold() {
    if (--form_.handOverHolds_ == 0 && !form_.heldHandOvers_.empty() && form_.hWnd())
        PostMessageW(form_.hWnd(), kTakeHeldHandOvers, 0, 0);
}

void frmMain::TakeHeldHandOvers() {
    if (handOverHolds_ > 0) return;  // a new hold began: its end posts again
    std::vector<PrevInstanceEvent> waiting;
    waiting.swap(heldHandOvers_);
    for (const PrevInstanceEvent& e : waiting) f_cPI_PrevInstance(e);
}

void frmMain::RestoreAfterModalWindow() {
    if (!restoreAfterModal_ || !hWnd() || HeldByModalWindow(hWnd())) return;
    restoreAfterModal_ = false;
    if (WindowState() != 0) SetWindowState(0);
}

bool frmMain::HandleSecondStartMessage(UINT msg, WPARAM wp) {
    // Enabled again: the modal window has ended, or another one follows it
    // at once (Save as opens the save dialog after the options), which the
    // posted message then finds holding the window.
    if (msg == WM_ENABLE && wp && restoreAfterModal_) PostMessageW(hWnd(), kRestoreAfterModal, 0, 0);
    if (msg == kTakeHeldHandOvers) {
        TakeHeldHandOvers();
        return true;
    }
    if (msg != kRestoreAfterModal) return false;
    RestoreAfterModalWindow();
    return true;
}

void frmMain::f_cPI_PrevInstance(const PrevInstanceEvent& e) {
    // Only a notice that a command line was queued: it comes again once ready.
    if (!e.bReady) return;
    if (handOverHolds_ > 0) {
        heldHandOvers_.push_back(e);
        return;
    }
    // Hidden (the first start), the state set here is the one shown. Shown
    // under a modal window, the restore would bring the window in front of
    // it with the keyboard: it waits for that window to end.
    if (WindowState() != 0) {
        if (Visible() && HeldByModalWindow(hWnd())) restoreAfterModal_ = true;
        else SetWindowState(0);
    }
    if (!App().ReadyFlag()) return;
    if (context_ && context_->host.CropViewShown()) context_->host.EndRegionSelect(true);
    using K = SecondStartAction::Kind;
    for (const SecondStartAction& action : PlanSecondStart(ToU16All(e.Files), ToU16All(e.Parameters))) {
        switch (action.kind) {
        case K::OfferTemplate: OfferTemplate(ToWide(action.path), action.name); break;
        case K::OpenPicture: OpenImage(ToWide(action.path), false, false); break;
        case K::ShowHelp: Commands().Dispatch(u"mnuHelp", 0); break;
        case K::ShowAbout: Commands().Dispatch(u"mnuHelp", 3); break;
        }
    }
}

void frmMain::OfferTemplate(const std::wstring& package, const std::u16string& name) {
    const std::wstring caption = ToWide(App().ProductName);
    // A broken or foreign file must not replace an installed template.
    clsDES cipher;
    if (!IsTemplatePackage(ToU16(package), cipher, CipherKeyText())) {
        Dialogs().MessageBox(hWnd(), ToWide(UiText(107) + UiText(444)) + L"\r\n" + package, caption,
                             MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::wstring question = ToWide(UiText(447)) + L"\r\n" + ToWide(name);
    if (Dialogs().MessageBox(hWnd(), question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;

    const std::wstring folder = ProgramFolder() + L"\\Mask";
    DWORD error = 0;
    if (!FolderExists(folder)) {
        SetLastError(0);
        CreateFolderTree(folder);
        error = GetLastError();
    }
    bool installed = false;
    if (FolderExists(folder)) {
        SetLastError(0);
        installed = InstallTemplatePackage(ToU16(package), ToU16(folder) + u"\\");
        error = GetLastError();
    }
    // Not copied: the current template, the rows and the picture stay, and
    // the user learns why.
    if (!installed) {
        Dialogs().MessageBox(hWnd(), SystemErrorText(error ? error : ERROR_WRITE_FAULT), caption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (ToU16(ReadSetting(u"ImageMask")) == name || !context_) return;  // copied again only
    WriteSetting(u"ImageMask", ToWide(name));
    ctlListbox* rows = listbox1_;
    if (rows) rows->SetRefresh(false);
    context_->rows.SetListFromKey(u"ImagePos", u"0x0");
    context_->rows.SetListFromKey(u"ImageSize2", u"0x0");
    context_->rows.SetListFromKey(u"ImageRotate", u"0");
    context_->rows.SetListFromKey(u"ImageCanvasRotate", u"0");
    context_->rows.SetListFromKey(u"ImageFlip", UiText(249));
    ClearCropSelection(context_->state.CropRegion, &context_->host.ElementList());
    context_->composer.CreateImage();
    if (rows) rows->SetRefresh(true);
}
