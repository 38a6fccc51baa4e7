/*
 * Turns function keys, Esc and the Help menu into actions of the main window. Some keys go on to
 * the command table under a menu handler's name and index, others call a window hook, and three
 * have their own methods here that switch panels, remove the elements or reset the settings. Those
 * three leave crop-region mode first and then test whether the work area is visible, so the order
 * of these two steps matters. Hooks are tested before each call, because other parts of the window
 * install them.
 */
#include "mainwindow/FunctionKeys_win.h"

#include <windows.h>

#include <memory>

#include "app/SettingsStore_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "compose/IComposeHost.h"
#include "forms/CommandTable.h"
#include "forms/Control_win.h"
#include "forms/Dialogs_win.h"
#include "forms/MenuModel.h"
#include "mainwindow/ComposerRequests.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/IElementList.h"

namespace {
constexpr UINT kQuestionStyle = 292;     // Yes and No, question icon, No the default
constexpr UINT kInformationStyle = 64;

std::wstring HelpFileBesideProgram() {
    std::wstring help = GetExePath();
    const size_t dot = help.rfind(L'.');
    // A dot counts as the start of an extension only when no backslash follows it.
    // "C:\app\tool.exe" gives "C:\app\tool.chm", while the dot in "C:\v1.2\tool" is left alone and
    // the result is "C:\v1.2\tool.chm".
    if (dot != std::wstring::npos && help.find(L'\\', dot) == std::wstring::npos) help.resize(dot);
    return help + L".chm";
}

class FunctionKeys {
public:
    // The defaults point into this object (composer_ and this), so it must stay at one address;
    // RegisterFunctionKeys creates it in shared storage and copies only the pointer.
    FunctionKeys(MainContext& context, FunctionKeyServices services)
        : context_(context), services_(std::move(services)), composer_(context.composer) {
        if (!services_.composition) services_.composition = &composer_;
        if (services_.helpFile.empty()) services_.helpFile = HelpFileBesideProgram();
        if (!services_.showAbout) services_.showAbout = [this] { context_.form.ShowAbout(); };
    }

    void KeyDown(int16_t keyCode);
    void Help(int16_t index);

private:
    HWND Owner() const { return context_.form.hWnd(); }
    bool CropViewShown() const { return context_.hooks.cropViewShown && context_.hooks.cropViewShown(); }
    void LeaveCropView() {
        if (CropViewShown() && context_.hooks.endRegionSelect) context_.hooks.endRegionSelect(true);
    }
    // The caller supplies the answer for a form that has no control of that name.
    bool ControlVisible(std::u16string_view name, bool otherwise) const {
        const Control* control = context_.form.FindControl(name);
        return control ? control->Visible() : otherwise;
    }
    // The work area is shown outside crop-region mode.
    bool WorkAreaVisible() const { return ControlVisible(u"picDraw", !CropViewShown()); }
    bool Ask(int32_t textId) const {
        return Dialogs().MessageBox(Owner(), ToWide(UiText(textId)), ToWide(context_.app.ProductName),
                                    kQuestionStyle) == IDYES;
    }
    void SwitchPanels();
    void RemoveElements();
    void ResetSettings();

    MainContext& context_;
    FunctionKeyServices services_;
    ComposerRequests composer_;
};

// Keys are ignored until the window is ready. The code is taken by value, so the caller's key code
// is left unchanged and the key is not swallowed here.
void FunctionKeys::KeyDown(int16_t keyCode) {
    if (!context_.app.ReadyFlag()) return;
    CommandTable& commands = context_.commands;
    switch (keyCode) {
    case VK_F2: SwitchPanels(); break;
    case VK_F3: commands.Dispatch(u"mnuImageOption", 11); break;
    case VK_F5:
        if (WorkAreaVisible()) commands.Dispatch(u"mnuRefresh", kNoIndex);
        break;
    case VK_F6: commands.Dispatch(u"mnuAction", 11); break;
    case VK_F7:
        if (context_.hooks.randomMask) context_.hooks.randomMask();
        break;
    case VK_F9: RemoveElements(); break;
    case VK_F10: ResetSettings(); break;
    case VK_F12:
        LeaveCropView();
        commands.Dispatch(u"mnuCapture", 1);
        break;
    case VK_ESCAPE:
        // With the work area visible Esc exits; in crop-region mode it only leaves that mode, so a
        // second press is needed to exit.
        if (WorkAreaVisible()) commands.Dispatch(u"mnuExit", kNoIndex);
        else LeaveCropView();
        break;
    default: break;
    }
}

void FunctionKeys::SwitchPanels() {
    LeaveCropView();
    const bool editMode = context_.form.Options().Checked(OptionMark::RefreshNow);
    if (!WorkAreaVisible() || !editMode) return;
    // Read before the toggle, which may change what is visible.
    const bool settingsShown = ControlVisible(u"Listbox1", context_.host.SettingsPanelVisible());
    if (context_.hooks.toggleElementPanel) context_.hooks.toggleElementPanel();
    if (settingsShown) return;
    // The toggle has closed the element panel or opened it; the settings
    // panel slides in when it is hidden now.
    if (context_.hooks.slideSettingsPanel)
        context_.hooks.slideSettingsPanel(ControlVisible(u"Listbox1", context_.host.SettingsPanelVisible()));
}

void FunctionKeys::RemoveElements() {
    LeaveCropView();
    IElementList& elements = context_.host.ElementList();
    // An empty list returns before the question, so the user is not asked to confirm nothing.
    if (!WorkAreaVisible() || elements.ListCount() < 1) return;
    if (!Ask(328)) return;
    elements.Clear();
    const std::wstring script = ToWide(context_.app.ActionScriptPath);
    // The saved script goes along with the list, before the picture is composed anew without its
    // elements; a missing file is no error.
    if (!script.empty() && GetFileAttributesW(script.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(script.c_str());
    services_.composition->CreateImage(u"", false);
}

void FunctionKeys::ResetSettings() {
    LeaveCropView();
    if (!WorkAreaVisible() || !Ask(246)) return;
    // The unload finds no stored version, so it asks no exit question, and
    // the next start begins from the defaults.
    RegRemoveKey(HKEY_CURRENT_USER, ToWide(context_.app.SettingsKey));
    Dialogs().MessageBox(Owner(), ToWide(UiText(247)), ToWide(context_.app.ProductName), kInformationStyle);
    context_.form.Unload();
}

// Index 0 opens the help file, 1 the home page and 3 the about box; others do nothing. A missing
// help file returns before crop-region mode is left, so the view stays as it was.
void FunctionKeys::Help(int16_t index) {
    if (index == 0) {
        if (GetFileAttributesW(services_.helpFile.c_str()) == INVALID_FILE_ATTRIBUTES) return;
        LeaveCropView();
        Dialogs().ShellOpen(Owner(), L"open", services_.helpFile, L"", L"", SW_SHOWNORMAL);
    } else if (index == 1) {
        Dialogs().ShellOpen(Owner(), L"open", ReadSetting(u"HomePage"), L"", L"", SW_SHOWNORMAL);
    } else if (index == 3) {
        services_.showAbout();
    }
}
}  // namespace

void RegisterFunctionKeys(MainContext& context) { RegisterFunctionKeys(context, FunctionKeyServices{}); }

void RegisterFunctionKeys(MainContext& context, FunctionKeyServices services) {
    auto keys = std::make_shared<FunctionKeys>(context, std::move(services));
    // The hook serves the controls and the event below serves the form itself; both lead to the
    // same object, which they keep alive together.
    context.hooks.keyDown = [keys](int16_t& keyCode, int16_t) { keys->KeyDown(keyCode); };
    context.form.FormKeyDown.Connect([keys](int16_t& keyCode, int16_t) { keys->KeyDown(keyCode); });
    // The second start runs help and about before the window is ready too.
    context.commands.Register(
        u"mnuHelp", [keys](std::u16string_view, int16_t index) { keys->Help(index); }, Request::Choice);
}
